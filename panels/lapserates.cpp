#include "panels/lapserates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/levels.h"
#include "core/numberformat.h"
#include "platform/pictureboxwidget.h"

namespace ondrik {

namespace {
constexpr int kStep = 50;  // mb
}  // namespace

Integer LapseTableBase(Single sfcPres) {
  if (!std::isfinite(sfcPres) || sfcPres <= 0) return 0;
  return kStep * static_cast<Integer>(std::floor(sfcPres / kStep));
}

std::optional<Single> LapseRate(Integer hour, Single a, Single b) {
  const Single ta = TempAtPressure(hour, a), tb = TempAtPressure(hour, b);
  if (IsMissing(ta) || IsMissing(tb)) return std::nullopt;
  const Single depthKm = (StdHeightFtOfPressure(b) - StdHeightFtOfPressure(a)) / static_cast<Single>(kFeetPerKm);
  const Single lapse = (ta - tb) / depthKm;
  if (!std::isfinite(lapse)) return std::nullopt;
  return lapse;
}

Color LapseRateColour(Single lapse) {
  if (lapse > 7.95f) return kSteepLapse;
  if (lapse > 6.95f) return kYellow;
  return kGreen;
}

LapseRatesPanel::LapseRatesPanel(PanelHost& host, QWidget* parent) : PicturePanel(host, parent, "picLapse") {
  Picture()->onMouseUp = [this](int, int, double, double) { host_.OpenTrainingLinks("Lapse Rates"); };
}

namespace {

// A number of the table: right-aligned at the end of its column (0 the row
// headings, then the columns of the levels from the lowest up), in a row of
// the table.
struct TableText {
  std::size_t column;
  Integer row;  // its top, mb
  std::string text;
  Color colour;
};

// Where the columns end, in device pixels from the picture's left edge, at
// the picture's font: each as wide as its widest number, a blank between
// one column and the next (so that no two numbers of a row read as one; two
// pixels at the least, as the digits of a number stand a pixel apart) and
// a pixel inside the picture's edges, the room left over shared out
// between the columns; empty when the numbers do not fit across.
std::vector<double> ColumnEnds(PictureBox& pic, const std::vector<TableText>& texts, std::size_t columns) {
  const double s = pic.DeviceScale(), edge = std::ceil(s);
  std::vector<double> widest(columns, 0);
  for (const TableText& t : texts) widest[t.column] = std::max(widest[t.column], std::ceil(pic.TextInkPx(t.text).width() * s));
  const double blank = std::max(2.0, std::ceil(pic.TextWidthPx(" ") * s));
  double needed = 2 * edge + blank * static_cast<double>(columns - 1);
  for (const double w : widest) needed += w;
  const double room = std::floor(pic.PixelWidth() * s) - needed;
  if (room < 0 || columns < 2) return {};
  std::vector<double> ends;
  double at = edge;
  for (std::size_t c = 0; c < columns; ++c) {
    at += widest[c] + (c > 0 ? blank : 0);
    ends.push_back(at + std::floor(room * static_cast<double>(c) / static_cast<double>(columns - 1)));
  }
  return ends;
}

// The font size (points, in whole device pixels) at which every number of
// the table fits across in its columns and a line fits its row; the
// smallest there is when none does. Sets the picture's font to it and
// gives where its columns end (empty when the smallest does not fit).
std::vector<double> TableFont(PictureBox& pic, const std::vector<TableText>& texts, std::size_t columns, double rowPx) {
  const double s = pic.DeviceScale();
  const auto size = [&](int devicePx) { pic.FontSize = devicePx / s * 72.0 / 96.0; };
  const auto fits = [&](int devicePx) {
    size(devicePx);
    return pic.TextHeightPx("0") <= rowPx && !ColumnEnds(pic, texts, columns).empty();
  };
  int lo = 1, hi = static_cast<int>(std::floor(rowPx * s));  // lo fits or is the least
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  size(lo);
  return ColumnEnds(pic, texts, columns);
}

}  // namespace

void LapseRatesPanel::Draw() {
  const Integer H = host_.Hour();
  if (!PanelCanDraw(H)) return;
  const Integer P0 = LapseTableBase(gSfcPres(gCurDataset, H));
  PictureBox& pic = Pic();
  pic.BackColor = kBlack;
  pic.Cls();
  if (P0 < kStep) {
    Update();
    return;
  }
  pic.Scale(P0 + kStep, -kStep, 0, P0 + kStep);
  pic.FontTransparent = true;

  // Row by row from the top: the row heading, then the cells from the
  // lowest level's column up; the column headings make the bottom row.
  // Each number stands right-aligned in its column, so that the points of
  // a column line up.
  std::vector<TableText> texts;
  const auto columnOf = [&](Integer p) { return static_cast<std::size_t>((P0 - p) / kStep) + 1; };
  for (Integer b = P0 - kStep; b >= 0; b -= kStep) {
    texts.push_back({0, b, std::to_string(b), kWhite});
    for (Integer a = P0; a > b; a -= kStep) {
      const std::optional<Single> lapse = LapseRate(H, static_cast<Single>(a), static_cast<Single>(b));
      if (!lapse) continue;  // above the profile: no temperature there
      const std::string text = FormatRight(*lapse, "0.0", 4);
      texts.push_back({columnOf(a), b, text.substr(text.find_first_not_of(' ')), LapseRateColour(*lapse)});
    }
  }
  for (Integer p = P0; p >= kStep; p -= kStep) texts.push_back({columnOf(p), P0, std::to_string(p), kWhite});
  const std::size_t columns = columnOf(kStep) + 1;

  // Twenty columns of numbers in the panel's room: a condensed face whose
  // digits share one width, as large as the room allows, which at a screen
  // scale of 1 is smaller than text is drawn anywhere else (fine print).
  pic.FontName = "DejaVu Sans Condensed";
  pic.FontBold = false;
  pic.FinePrint = true;
  const double rowPx = pic.YToPixel(kStep) - pic.YToPixel(0);
  const std::vector<double> ends = TableFont(pic, texts, columns, rowPx);
  const double tablePt = pic.FontSize;
  // The title in the top row at the smallest legible size, if it fits there.
  pic.FinePrint = false;
  pic.FontSize = 1;
  if (pic.TextHeightPx("0") > rowPx) pic.FinePrint = true, pic.FontSize = tablePt;
  const std::string title = "Lapse Rate °C/km";
  PrintAt(pic, (P0 + kStep) / 2.0 + pic.TextWidth(title) / 2, -kStep, title, kWhite);
  pic.FinePrint = true;
  pic.FontSize = tablePt;
  // (Where not even the smallest face fits across, the columns stand
  // evenly, a number's strokes ending at the end of its column.)
  const auto end = [&](std::size_t c) {
    if (!ends.empty()) return ends[c] / pic.DeviceScale();
    return pic.PixelWidth() * static_cast<double>(c + 1) / static_cast<double>(columns);
  };
  for (const TableText& t : texts)
    PrintAt(pic, pic.PixelToX(end(t.column) - pic.TextInkPx(t.text).right()), t.row, t.text, t.colour);
  pic.FinePrint = false;
  Update();
}

}  // namespace ondrik
