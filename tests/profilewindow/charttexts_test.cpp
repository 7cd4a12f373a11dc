// The texts of the profile chart at the busy shipped files, as the window
// draws them: every text the chart prints is there, whole inside the
// picture, clear of every other text; each number on a ground of its own
// that hides no data, clear of every line, but where the chart is crowded
// and a few go over the data as a last resort.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/windcolumn.h"
#include "platform/controls.h"
#include "platform/pictureboxwidget.h"
#include "profilewindow/commandline.h"
#include "profilewindow/snapshot.h"
#include "tests/chart/chart_texts.h"
#include "tests/common/contrast_check.h"
#include "tests/common/text_check.h"
#include "tests/profilewindow/window_fixture.h"

namespace ondrik {
namespace {

using testing::Ctl;

// What a text left out is: a member's momentum wind, a level marker, the
// convective temperature (its mark, its value, or its value beyond the
// edge), a number (a wind's, a lake index's, the strip's), or another.
std::string LeftOutKind(const std::string& text) {
  const auto only = [&](const char* chars) { return text.find_first_not_of(chars) == std::string::npos; };
  if (text.starts_with(" --->")) return "momentum labels";
  if (testing::MarkerTally::Marker(text)) return "markers";
  if (text == "v" || (only("<> -.0123456789") && text.find('.') != std::string::npos)) return "convective temperatures";
  if (only(" -0123456789/")) return "numbers";
  return "others";
}

class ChartTextsTest : public testing::ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    for (const char* f : {"NAM_KOKC.ond", "NAM_KDEN.ond", "NAM_KMSP.ond", "NAM_KBOS.ond", "SREF_KOKC.ond",
                          "GFS_KBOS.ond", "GFS_KOKC.ond", "GFS_KMSP.ond", "RUC_KDEN.ond", "RUC_KBOS.ond"})
      std::filesystem::copy_file(std::filesystem::path(ONDRIK_DATA_DIR) / f, folder_ / f,
                                 std::filesystem::copy_options::overwrite_existing);
    PictureBox::RecordPrintedTexts(true);
  }
  void TearDown() override {
    PictureBox::RecordPrintedTexts(false);
    gOverlayAll = false;
    ProfileWindowTest::TearDown();
  }
};

// A few hours of each file: in the first-run view; with the wind directions
// beside the panels that mark levels on the chart, at the first-run and at
// warmer bounds; with every overlay ticked, plain and skewed; at the
// first-run size, drawn finer (a screen scaled by 1.5) and maximised.
TEST_F(ChartTextsTest, EveryTextStandsClear) {
  frmProfile& w = Start();
  const ChartOptions firstRun = w.Chart().opt;
  ChartOptions directions = firstRun;
  directions.chkWindDigital = directions.DigitalWindDirections = true;
  ChartOptions every = directions;
  for (const ChartBoxRow& r : frmProfile::ChartBoxes()) r.field(every) = true;
  every.chkRH[1] = every.chkActiveReadout = every.chkECAPE = false;
  ChartOptions skewed = every;
  skewed.chkSkewT = true;
  // The momentum's labels on their rows among the wind column's numbers.
  ChartOptions momentum = directions;
  momentum.chkMomentum = true;
  ChartOptions pressures = firstRun;
  pressures.VerticalUnit = 0;
  // The convective temperature by the surface among the wind column's
  // numbers, which all stand.
  ChartOptions convective = directions;
  convective.chkConvectiveTemp = true;
  // Inversions in pressures at the batch's -SIZE=50: their bases and the
  // pressure numbers share the chart's left edge.
  ChartOptions inversions = pressures;
  inversions.chkInversions = true;
  const struct {
    const char* name;
    const ChartOptions& options;
    int panel;  // btnDisplay index: 0 Data, 2 Hodograph, 5 Heavy Precip
    Integer tMin, tMax;
    int width, height;  // the picture's, 0: as the window lays it out
    double scale;       // device pixels per picture pixel
    int crowded = 0;    // the most crowded texts over a file's hours (-1: counted only)
    bool numbersStand = false;  // no number of the column or the strip left out
    // Of the hours whose convective temperature lies beyond the chart's
    // edge, the fewest whose value stands by that edge; of those whose
    // temperature lies on it, the fewest whose value stands by its point.
    int beyondEdge = 0;
    int onChart = 0;
  } views[] = {{"first-run", firstRun, 0, -60, 30, 0, 0, 1},
               // (The members' jets on five rows within a few lines at
               // SREF's hour 24, each by the column: one finds no room.)
               {"jet", directions, 5, -60, 30, 0, 0, 1, 1},
               {"layer", directions, 2, -60, 30, 0, 0, 1.5},
               // (The speeds alone by the traces near the ground, drawn finer.)
               {"fine", firstRun, 0, -60, 30, 0, 0, 1.75},    {"warm", directions, 2, -20, 40, 1580, 640, 1},
                {"every", every, 2, -60, 30, 0, 0, 1.5, 31, false, 8, 8},
                {"every-skewed", skewed, 5, -60, 30, 1580, 640, 1, 30, false, 9, 8},
                {"every-fine", every, 5, -60, 30, 0, 0, 1.75, 32, false, 7, 8},
               // (The temperature numbers' row crosses the pressure axis's
               // below the ground: each number by its tick or given way.)
               {"pressures", pressures, 0, -60, 30, 0, 0, 1},
               // (The pressures' numbers over their own lines, an inversion's
               // base where the picture has no room.)
               {"inversions-small", inversions, 0, -60, 30, 254, 328, 1, 2},
               // (Every member's labels on rows close together.)
               {"momentum", momentum, 0, -60, 30, 0, 0, 1, 1},
               // (Where they take its room, its value or its sign is left out.)
               {"convective", convective, 0, -60, 30, 0, 0, 1, 32, true, 8, 7}};
  const struct {
    const char* model;
    const char* site;
    std::vector<Integer> hours;
    const char* view = nullptr;  // in this view only (none: in every view)
  } files[] = {{"NAM", "KMSP", {0, 24, 48}},
               {"NAM", "KOKC", {0, 12, 30, 60}},
               {"NAM", "KDEN", {0, 42}},
               // (The convective temperature beyond the chart's right edge;
               // at 16 the wind column's lowest numbers hold its row.)
               {"NAM", "KBOS", {12}},
               {"NAM", "KBOS", {16}, "convective"},
               {"SREF", "KOKC", {0, 12, 24, 48}}};
  PictureBox& pic = Ctl<PictureBoxWidget>(w, "picData")->Pic();
  std::map<std::string, int> overAtOwnPlace, mostCrowded, beyondEdge, onChart;
  int besideTrace = 0;  // the column's speeds beside a trace, every view
  int farFromRing = 0;  // the column's speeds past the column's reach, every view
  int jets = 0, jetsAway = 0;  // the jet labels, and those more than three lines left of the rings
  std::size_t faint = 0;  // texts under 3:1 against their ground, every view
  std::map<std::string, testing::MarkerTally> markers;
  std::map<std::string, std::map<std::string, int>> leftOut;  // by view, by kind
  const int laidOutWidth = pic.PixelWidth(), laidOutHeight = pic.PixelHeight();
  for (const auto& f : files) {
    w.SelectModelRow(Row(Ctl<QListWidget>(w, "lstoptModel"), f.model));
    w.SelectSiteRow(Row(Ctl<QListWidget>(w, "lstSiteIDs"), f.site));
    if (gDatasetCount > 1 && !gOverlayAll) w.btnEnsemble_Click();  // every member shown
    for (const auto& v : views) {
      if (f.view != nullptr && std::string(f.view) != v.name) continue;
      w.SetChartOptions(v.options);
      gChartTMin = v.tMin;
      gChartTMax = v.tMax;
      pic.Resize(v.width > 0 ? v.width : laidOutWidth, v.height > 0 ? v.height : laidOutHeight, v.scale);
      w.btnDisplay_Click(v.panel);
      for (const Integer hour : f.hours) {
        Ctl<ScrollBar>(w, "hsbHour")->SetValue(hour);
        w.PlotProfile();
        const std::string name = std::string(f.model) + "_" + f.site + "-" + std::to_string(hour) + "-" + v.name;
        // ONDRIK_PICTURE_DIR=<folder> keeps a copy of each picture looked at.
        testing::KeepPicture(pic, name);
        faint += testing::FaintTexts(pic).size();
        int over = 0;
        EXPECT_EQ(testing::ChartFaultLines(pic, testing::ChartChecks(pic, w.Chart(), {.round = true, .apart = true}), over),
                  "")
            << name;
        // A wind's speed that reads as another value: beside a trace only
        // where it finds no place away from them (counted as crowded).
        for (const testing::Fault& fault : testing::WindSpeedFaults(pic, w.Chart())) {
          if (fault.what == "far from its ring") {
            ++farFromRing;
          } else if (testing::Crowded(fault)) {
            ++over;
            besideTrace += fault.what == "beside a trace";
          } else {
            ADD_FAILURE() << name << ": \"" << fault.text << "\" " << fault.what;
          }
        }
        overAtOwnPlace[std::string(f.model) + "_" + f.site + "-" + v.name] += over;
        SetFrameSystem(pic, w.Chart());
        const double ringsPx = pic.XToPixel(kWindRingX - kWindRingRadius);
        for (const auto& t : pic.PrintedTexts())
          if (t.text == "LLJ" || t.text == "LL?") {
            ++jets;
            jetsAway += t.ink.left() < ringsPx - 3 * t.linePx;
          }
        // A temperature number that stands keeps two blanks from every other
        // text of one dataset's on its row: it never reads as one with a
        // wind's ("20 39 13").
        const auto axisNumber = [&](const PictureBox::PrintedText& t) {
          return t.label.kind == PictureBox::TextLabel::Kind::Point && t.label.at.y() > 0.9 * pic.PixelHeight() &&
                 t.text.find_first_not_of(" -0123456789") == std::string::npos;
        };
        for (const auto& a : pic.PrintedTexts())
          for (const auto& b : pic.PrintedTexts())
            if (gDatasetCount == 1 && axisNumber(a) && !axisNumber(b) && b.ink.bottom() > a.ink.top() && b.ink.top() < a.ink.bottom()) {
              EXPECT_GE(std::max(b.ink.left() - a.ink.right(), a.ink.left() - b.ink.right()), 2 * a.spacePx)
                  << name << ": \"" << a.text << "\" beside \"" << b.text << "\"";
            }
        for (const testing::Fault& fault : v.numbersStand ? testing::Faults(pic) : std::vector<testing::Fault>{}) {
          EXPECT_FALSE(fault.what == "left out for want of room" &&
                       fault.text.find_first_not_of(" 0123456789") == std::string::npos)
              << name << ": \"" << fault.text << "\" " << fault.what;
        }
        mostCrowded[std::string(f.model) + "_" + f.site + "-" + v.name] = v.crowded;
        markers[std::string(f.model) + "-" + v.name].Count(pic);
        for (const PictureBox::LeftOutText& t : pic.LeftOutTexts())
          ++leftOut[std::string(f.model) + "-" + v.name][LeftOutKind(t.text)];
        const double ct = gConvTemp(w.Chart().draw.ShownDataset, hour);
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", ct);
        for (const auto& t : pic.PrintedTexts())
          onChart[v.name] += v.options.chkConvectiveTemp && ct >= gChartTMin && ct <= gChartTMax && t.text == value;
        // ("34.8 >", "< 12.3": its sign pointing off the chart.)
        for (const auto& t : pic.PrintedTexts())
          beyondEdge[v.name] += t.text.size() > 2 && (t.text.ends_with(" >") || t.text.starts_with("< ")) &&
                                t.text.find_first_not_of("<> -.0123456789") == std::string::npos;
      }
    }
  }
  // A text left out, hidden or with digits lost where it found no clear
  // place by what it labels: with every box ticked, and a few where the
  // picture is small.
  for (const auto& v : views) {
    EXPECT_GE(beyondEdge[v.name], v.beyondEdge) << v.name << ": the value beyond the edge";
    EXPECT_GE(onChart[v.name], v.onChart) << v.name << ": the value on the chart";
    std::printf("convective temperature's value shown, %s: %d on the chart, %d beyond its edge\n", v.name, onChart[v.name], beyondEdge[v.name]);
  }
  // A speed beside a trace goes past the columns on its row, or smaller
  // (low on its row where a trace runs just over it, right across the
  // column: NAM_KBOS's hour 12), over the data there if it must; it stays
  // beside one only where its row has no place away from them: on the
  // surface line's row in the smallest picture, where every member's
  // traces cross the column by the ground (SREF's hour 12).
  std::printf("wind speeds beside a trace: %d\n", besideTrace);
  EXPECT_LE(besideTrace, 1);
  // A speed whose column places are taken goes along its row only as far
  // as it still reads as its ring's, else over the data on its rim by it;
  // past that only where its places by the ring all lie by a trace (the
  // icing trace's corner right of the column at NAM_KMSP's hour 24), by
  // the surface, where the members' traces meet the column, or where no
  // directions stand and a place by the ring would take a neighbour's.
  std::printf("wind speeds far from their rings: %d\n", farFromRing);
  EXPECT_LE(farFromRing, 21);
  // Each dataset's jet label stands by the column: right of its row's
  // numbers, or a few lines left of the rings at most.
  std::printf("jet labels more than three lines left of the rings: %d of %d\n", jetsAway, jets);
  EXPECT_GT(jets, 0);
  EXPECT_EQ(jetsAway, 0);
  // A text on a light band stands on the picture's black laid over the
  // band round its strokes, and a colour faint on black is made lighter;
  // a level's text over the data stands on a rim; a few still read weakly:
  // last resorts among the members' traces (the ground round them is the
  // traces', kept), and the smallest picture's strokes too thin to reach
  // their colour.
  std::printf("texts that read weakly on their ground: %zu\n", faint);
  EXPECT_LE(faint, 15u);
  // A marker left out stood nowhere by its point, even in its smallest face.
  for (const auto& [view, tally] : markers) {
    std::printf("level markers, %s: %s\n", view.c_str(), tally.Line().c_str());
    EXPECT_EQ(tally.leftWithRoom, 0) << view;
  }
  // The texts left out for want of room, by kind, over every file and view:
  // the members' momentum winds and markers where their rows are full, the
  // convective temperature where the wind column's numbers take its room.
  const struct {
    const char* kind;
    int most;
  } kinds[] = {{"momentum labels", 1}, {"markers", 27}, {"convective temperatures", 156},
               {"numbers", 0},          {"others", 4}};
  std::map<std::string, int> total;
  for (const auto& [view, byKind] : leftOut) {
    std::string line;
    for (const auto& k : kinds) {
      const auto n = byKind.find(k.kind);
      line += std::string(line.empty() ? "" : ", ") + std::to_string(n == byKind.end() ? 0 : n->second) + " " + k.kind;
      total[k.kind] += n == byKind.end() ? 0 : n->second;
    }
    std::printf("left out for want of room, %s: %s\n", view.c_str(), line.c_str());
  }
  for (const auto& k : kinds) EXPECT_LE(total[k.kind], k.most) << k.kind << " left out";
  for (const auto& [view, n] : overAtOwnPlace) {
    std::printf("crowded (left out, hidden, lost digits, over another), %s: %d\n", view.c_str(), n);
    if (mostCrowded[view] >= 0) {
      EXPECT_LE(n, mostCrowded[view]) << view;
    }
  }
}

// The convective temperature over every other hour of the busy files, in
// the window at its first-run size and drawn finer, in a snapshot at full
// and half size, with the wind directions and with every box: its "v" by
// its point (the wind column's numbers there make room for it on their
// rows), or its value by the edge it lies beyond, pointing off the chart,
// each whole in the finished picture.
TEST_F(ChartTextsTest, ConvectiveTemperatureStandsEveryHour) {
  frmProfile& w = Start();
  ChartOptions convective = w.Chart().opt;
  convective.chkWindDigital = convective.DigitalWindDirections = convective.chkConvectiveTemp = true;
  ChartOptions every = convective;
  for (const ChartBoxRow& r : frmProfile::ChartBoxes()) r.field(every) = true;
  every.chkRH[1] = every.chkActiveReadout = every.chkECAPE = false;
  const struct {
    const char* name;
    const ChartOptions& options;
    double snapshot;  // the scale of a snapshot's chart (0: the window's picture)
    double scale;     // device pixels per picture pixel
    int markLeftOut, edgeLeftOut;  // the most hours without them
    int numbersLost;               // the most numbers left out or hidden
    int markersLeftOut = 0;        // the most level markers left out (all with no room by their points)
    // The most numbers crossed by a line (the 10 m wind's direction in the
    // strip keeps clear of the temperature ticks by the wind column, whose
    // rim would hide them).
    int numbersCrossed = 0;
  } views[] = {{"convective", convective, 0, 1, 0, 1, 0, 0, 0},
               {"convective-fine", convective, 0, 1.5, 0, 0, 0, 0, 0},
               // (Where the column's lowest numbers fill the chart's width
               // by the surface, they keep their places.)
               {"convective-snapshot", convective, 1, 1, 2, 7, 0, 0, 0},
               {"convective-small", convective, 0.5, 1, 40, 0, 0, 0, 0},
               // (Where the lake indices' values and the momentum labels
               // take their rows by their points.)
               {"every", every, 0, 1, 0, 0, 0, 60, 0}};
  PictureBox& pic = Ctl<PictureBoxWidget>(w, "picData")->Pic();
  const int width = pic.PixelWidth(), height = pic.PixelHeight();
  for (const auto& v : views) {
    int onChart = 0, markLeftOut = 0, beyond = 0, edgeLeftOut = 0, numbersLost = 0, offTicks = 0, numbersCrossed = 0, between = 0;
    // The level markers (with every box): each by its point, on its side,
    // or left out only where no place by it is free.
    testing::MarkerTally markers;
    int markersAway = 0;
    for (const auto& [model, site] : {std::pair{"NAM", "KOKC"}, {"NAM", "KMSP"}, {"NAM", "KBOS"}, {"NAM", "KDEN"},
                                      {"GFS", "KBOS"}, {"GFS", "KOKC"}, {"GFS", "KMSP"}, {"RUC", "KDEN"},
                                      {"RUC", "KBOS"}}) {
      w.SelectModelRow(Row(Ctl<QListWidget>(w, "lstoptModel"), model));
      w.SelectSiteRow(Row(Ctl<QListWidget>(w, "lstSiteIDs"), site));
      w.SetChartOptions(v.options);
      const PixelSize snap = SnapshotChartSize(v.snapshot);
      pic.Resize(v.snapshot > 0 ? snap.width : width, v.snapshot > 0 ? snap.height : height, v.scale);
      ScrollBar* hours = Ctl<ScrollBar>(w, "hsbHour");
      const Integer last = std::max<Integer>(hours->Min, hours->Max);
      for (Integer h = std::min<Integer>(hours->Min, hours->Max); h <= last; h += 2) {
        hours->SetValue(h);
        w.PlotProfile();
        const double ct = gConvTemp(w.Chart().draw.ShownDataset, h);
        if (!(ct < 99)) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", ct);
        const bool on = ct >= gChartTMin && ct <= gChartTMax;
        const std::string text = on ? "v" : ct > gChartTMax ? std::string(value) + " >" : "< " + std::string(value);
        const auto mark = std::find_if(pic.PrintedTexts().begin(), pic.PrintedTexts().end(), [&](const auto& t) {
          using namespace testing::text_check_detail;
          return t.text == text && ShownShare(t, pic.Image()) >= kLeastShown;
        });
        const bool stands = mark != pic.PrintedTexts().end();
        (on ? onChart : beyond) += 1;
        (on ? markLeftOut : edgeLeftOut) += !stands;
        // A value beyond the edge over the data stands right at it: a text
        // on its row between them reads as compared with it ("31.2 > 27").
        between += stands && !on && mark->lastResort &&
                   std::any_of(pic.PrintedTexts().begin(), pic.PrintedTexts().end(), [&](const auto& t) {
                     return &t != &*mark && t.ink.bottom() > mark->ink.top() && t.ink.top() < mark->ink.bottom() &&
                            (ct > gChartTMax ? t.ink.left() >= mark->ink.right() : t.ink.right() <= mark->ink.left());
                   });
        if (!stands)
          testing::KeepPicture(pic, std::string(model) + "_" + site + "-" + std::to_string(h) + "-" + v.name);
        // The numbers that make room for it keep their rows: none of them
        // left out or hidden for it.
        // ... nor crossed by a line.
        for (const testing::Fault& f : testing::Faults(pic)) {
          const bool number = f.text.find_first_not_of(" 0123456789") == std::string::npos;
          numbersLost += testing::Crowded(f) && number;
          numbersCrossed += number && f.what.starts_with("crossed by");
          if (testing::MarkerTally::Marker(f.text) && f.what.starts_with("stands ")) {
            ++markersAway;
            ADD_FAILURE() << model << "_" << site << " " << h << " " << v.name << ": \"" << f.text << "\" " << f.what;
          }
        }
        markers.Count(pic);
        // An axis number stands on its tick or gives way there: neither slid
        // along the axis nor standing beside its room.
        std::vector<testing::Fault> off = testing::AxisNumbersOffTheirTicks(pic, w.Chart());
        for (testing::Fault& f : testing::Faults(pic, testing::ChartChecks(pic, w.Chart())))
          if (f.what == "stands off its place") off.push_back(std::move(f));
        offTicks += static_cast<int>(off.size());
        for (const testing::Fault& f : off)
          ADD_FAILURE() << model << " " << site << " hour " << h << ", " << v.name << ": \"" << f.text << "\" " << f.what;
      }
    }
    std::printf("convective temperature, %s: %d of %d hours on the chart without its \"v\", %d of %d beyond its edge "
                "without the edge text; %d numbers left out or hidden, %d crossed by a line, %d axis numbers off "
                "their ticks\n",
                v.name, markLeftOut, onChart, edgeLeftOut, beyond, numbersLost, numbersCrossed, offTicks);
    EXPECT_LE(numbersCrossed, v.numbersCrossed) << v.name;
    EXPECT_LE(markLeftOut, v.markLeftOut) << v.name;
    EXPECT_LE(edgeLeftOut, v.edgeLeftOut) << v.name;
    EXPECT_LE(numbersLost, v.numbersLost) << v.name;
    std::printf("level markers, %s: %s, %d away from their points\n", v.name, markers.Line().c_str(), markersAway);
    EXPECT_EQ(markers.leftWithRoom, 0) << v.name;
    EXPECT_LE(markers.leftOut, v.markersLeftOut) << v.name;
    EXPECT_EQ(between, 0) << v.name << ": hours with a text between the value beyond the edge and the edge";
  }
}

// The numbers the chart prints: every text of digits (with its blanks and
// sign), in order.
std::multiset<std::string> Numbers(const PictureBox& pic) {
  std::multiset<std::string> out;
  for (const auto& t : pic.PrintedTexts())
    if (!t.text.empty() && t.text.find_first_not_of(" -0123456789") == std::string::npos) out.insert(t.text);
  return out;
}

// What lies over the chart's top (the omega strip, a snapshot's titles)
// takes no number off it: the chart stands below, with the numbers of a
// chart as much lower.
TEST_F(ChartTextsTest, NothingOverTheTopTakesANumber) {
  frmProfile& w = Start();
  PictureBox& pic = Ctl<PictureBoxWidget>(w, "picData")->Pic();
  const int width = pic.PixelWidth(), height = pic.PixelHeight();
  ChartOptions digital = w.Chart().opt;
  digital.chkWindDigital = digital.DigitalWindDirections = true;
  const auto numbersBelow = [&](int band) {
    pic.Resize(width, height - band, 1);
    w.PlotProfile();
    const std::multiset<std::string> n = Numbers(pic);
    pic.Resize(width, height, 1);
    return n;
  };
  for (const char* site : {"KOKC", "KMSP", "KDEN"}) {
    w.SelectSiteRow(Row(Ctl<QListWidget>(w, "lstSiteIDs"), site));
    for (const Integer hour : {0, 30}) {
      Ctl<ScrollBar>(w, "hsbHour")->SetValue(hour);
      ChartOptions strip = digital;
      strip.ChkOmega = true;
      w.SetChartOptions(strip);
      w.PlotProfile();
      const std::multiset<std::string> under = Numbers(pic);
      w.SetChartOptions(digital);
      EXPECT_EQ(under, numbersBelow(kOmegaStripPx)) << site << " " << hour << " under the omega strip";
      const SnapshotRequest req = *w.ProfileSnapRequest("A");
      const int band = static_cast<int>(SnapshotTitlesBottomPx(pic, SnapshotTitle(req.siteId, req.modelName, req.valid0),
                                                               SnapshotValidLine(req.validCur)));
      w.PlotProfileUnderSnapshotTitles(req);
      const std::multiset<std::string> titled = Numbers(pic);
      EXPECT_EQ(titled, numbersBelow(band)) << site << " " << hour << " under a snapshot's titles";
    }
  }
}

// Rows of the ground band (the brown under the surface) down the chart's
// left edge: the bottom as the picture shows it.
int GroundRows(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) n += QColor(img.pixel(1, y)) == QColor(124, 54, 0);
  return n;
}

// The same settings give the same chart, whatever came before: the bottom
// is worked out afresh for the picture it is drawn in, and the user's own
// bound stays as the load set it. Roads, step by step: o and O tick and
// untick Omega, s saves a snapshot, r draws the chart half as high and
// gives it its height back.
TEST_F(ChartTextsTest, TheSameSettingsGiveTheSameBottomOnEveryRoad) {
  PictureBox::RecordPrintedTexts(false);
  for (const int omegaAtEnd : {0, 1}) {
    std::optional<QImage> first;
    for (const std::string road : {"", "oO", "s", "osO", "r", "orO"}) {
      SCOPED_TRACE("road \"" + road + "\", omega " + std::to_string(omegaAtEnd));
      frmProfile& w = Start();
      PictureBoxWidget* chart = Ctl<PictureBoxWidget>(w, "picData");
      const Integer bound = gChartBottom;
      for (const char step : road) {
        if (step == 's') {
          EXPECT_TRUE(w.ProfileSnapStep("A"));
        } else if (step == 'r') {
          const int height = chart->height();
          chart->resize(chart->width(), height / 2);
          w.PlotProfile();
          chart->resize(chart->width(), height);
        } else {
          Ctl<CheckBox>(w, "ChkOmega")->SetValue(step == 'o' ? 1 : 0);
        }
      }
      Ctl<CheckBox>(w, "ChkOmega")->SetValue(omegaAtEnd);
      w.PlotProfile();
      EXPECT_EQ(gChartBottom, bound);
      const QImage shown = chart->Pic().Image().copy();
      if (!first) first = shown;
      EXPECT_GT(GroundRows(shown), 0);
      EXPECT_EQ(GroundRows(shown), GroundRows(*first));
      EXPECT_TRUE(shown == *first);
    }
  }
}

}  // namespace
}  // namespace ondrik
