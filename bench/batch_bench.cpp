// The peak resident size of a batch run: the built program saves the chart
// of each of the first hours of a shipped profile file at a picture size
// and ends, run as a child process from a program folder of its own, as a
// job on a server runs it. The counter is the peak (MiB); it should not grow
// with the number of pictures.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace ondrik {
namespace {

namespace fs = std::filesystem;

// The shipped files with the fewest and with the most datasets.
constexpr const char* kFiles[] = {"NAM_KOKC.ond", "SREF_KOKC.ond"};

// A copy of the program with its configuration, time zones and one
// profile file; its saved state stays there.
fs::path MakeProgramFolder(const std::string& file) {
  const fs::path folder = fs::temp_directory_path() / ("ondrik-batch-bench-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "appdata");
  fs::copy_file(ONDRIK_EXE, folder / "Ondrik");
  for (const std::string& f : {std::string("Ondrik.cfg"), std::string("TimeZone.DAT"), file})
    fs::copy_file(fs::path(ONDRIK_DATA_DIR) / f, folder / f);
  return folder;
}

// The peak resident size in kB of one run of the program in its folder,
// or -1 when it did not end with status 0. Without a display, with its
// output let go.
long PeakKb(const fs::path& folder, const std::vector<std::string>& args) {
  const std::string exe = (folder / "Ondrik").string();
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "APPDATA=" + (folder / "appdata").string()};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('='));
    if (name != "QT_QPA_PLATFORM" && name != "APPDATA" && name != "DISPLAY" && name != "WAYLAND_DISPLAY")
      env.push_back(var);
  }
  std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string dir = folder.string();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Only calls safe between fork and exec.
    const int null = open("/dev/null", O_WRONLY);
    if (chdir(dir.c_str()) != 0 || null < 0) _exit(127);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// Arguments: the file (index into kFiles), the pictures saved (hours 0, 1,
// 2 ...) and the picture size in percent.
void BM_BatchPeak(benchmark::State& state) {
  const std::string file = kFiles[state.range(0)];
  const fs::path folder = MakeProgramFolder(file);
  std::string hours = "-PROFILE=";
  for (int h = 0; h < state.range(1); ++h) hours += "A" + std::to_string(h);
  const std::vector<std::string> args = {(folder / file).string(), "-SIZE=" + std::to_string(state.range(2)), hours,
                                         "-CLOSE"};
  long peakKb = 0;
  for (auto _ : state) {
    const long kb = PeakKb(folder, args);
    if (kb < 0) {
      state.SkipWithError("the batch run failed");
      break;
    }
    peakKb = std::max(peakKb, kb);
  }
  fs::remove_all(folder);
  state.counters["peakMiB"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace
}  // namespace ondrik

BENCHMARK(ondrik::BM_BatchPeak)
    ->ArgsProduct({{0, 1}, {20, 85}, {100, 200}})
    ->ArgNames({"file", "pictures", "size%"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
