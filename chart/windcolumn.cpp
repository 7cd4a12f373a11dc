// The steps that close each dataset's drawing (wind column, surface strip,
// side-panel marks, jet label, omega profile), the momentum-transfer overlay
// and the title line of the shown dataset.
#include "chart/windcolumn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <exception>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "chart/steps.h"
#include "core/constants.h"
#include "chart/trace_point.h"
#include "platform/picturetext.h"
#include "core/wholenumber.h"

namespace ondrik {

namespace {

constexpr Color kMixedShown = RGB(192, 192, 192);
constexpr Color kMixedOther = RGB(96, 96, 96);
// The kin of the momentum winds' labels among the chart's texts.
constexpr int kMomentumKin = 1;
// A side panel's label (the jet) stands from here (frame x), right of the
// rings, among or past the wind numbers of its row.
constexpr double kMarkLabelX = 94;
constexpr double kRingX = kWindRingX, kRingRadius = kWindRingRadius;
// The digital winds' first column of directions stands this many widths of
// three digits of the chart's face left of the rings.
constexpr double kDirectionColumnDigits = 1.6;
// Picture pixels between the digits of the digital winds of two levels that
// stand in one column.
constexpr double kRowGapPx = 3;
// Where every row has the first column to itself, a direction moves left
// along its row up to two columns of three digits, each this many blanks
// apart.
constexpr double kColumnGapBlanks = 1.5;
// How far past its column's place a speed may go along its row, in widths
// of three digits: farther out it no longer reads as its ring's, and it
// stands over the data by the ring instead.
constexpr double kSpeedReachNumbers = 2;
// How far (text lines) above or below the surface a wind's number stands
// by the convective temperature's texts there: it may give up its exact row
// by a little for them.
constexpr double kBySurfaceLines = 2;
// The 10 m wind's place in the surface strip, frame x: it moves along the
// strip's row no farther left than a little short of it; the temperatures
// take the strip's width up to it.
constexpr double kStripWindX = 86;
constexpr double kStripWindFrom = 82;

using chartpt::UsablePres;

// The highest level of (D) that may be read: the dataset's level count,
// never beyond the store.
int LevelCount(Integer D) { return std::clamp<int>(gNumLevels(D), 0, kMaxLevels); }

// A number as the picture box prints it (" 20 ", "-3 "), or nothing when the
// value is not a number.
std::string NumberText(double rounded) {
  if (!FitsInt(rounded)) return "";
  return ChartNumber(static_cast<long>(rounded));
}

// Int(v + 0.5): rounded half up.
std::string HalfUpText(double v) { return NumberText(std::floor(v + 0.5)); }

// Round(v): nearest whole number, halves to the even one.
std::string RoundEvenText(double v) { return NumberText(std::nearbyint(v)); }

// One part of the closing steps; a failure skips it, not the rest.
template <typename F>
void Guarded(F&& part) {
  try {
    part();
  } catch (const std::exception&) {
  }
}

// Pen colour of a vector wind coloured by speed (knots).
Color SpeedColor(double spd, bool shown) {
  if (spd < 10) return shown ? RGB(255, 255, 255) : RGB(127, 127, 127);
  if (spd < 20) return shown ? RGB(255, 0, 0) : RGB(127, 0, 0);
  if (spd < 30) return shown ? RGB(255, 127, 0) : RGB(127, 63, 0);
  if (spd < 40) return shown ? RGB(255, 255, 0) : RGB(127, 127, 0);
  if (spd < 50) return shown ? RGB(0, 128, 0) : RGB(0, 64, 0);
  if (spd < 60) return shown ? RGB(0, 0, 255) : RGB(0, 0, 127);
  return shown ? RGB(255, 0, 255) : RGB(127, 0, 127);
}

// Middle of the surface strip, between the surface and the chart bottom.
double SurfaceStripY(const ChartState& s) {
  return (s.draw.LnSurfacePres + std::log(static_cast<double>(DrawnChartBottom(s)))) / 2;
}

// Vertical place of wind level e: ln p, or the surface strip for level 0.
bool WindLevelY(Integer D, Integer H, Integer e, double ys, double& y) {
  if (e == 0) {
    y = ys;
    return true;
  }
  const double p = gPres(D, H, e);
  if (!UsablePres(p)) return false;
  y = std::log(p);
  return true;
}

void PlotWindColumn(PictureBox& pic, ChartState& s) {
  const Integer D = gCurDataset;
  const Integer H = s.in.CurHour;
  const bool shown = D == s.draw.ShownDataset;
  const double ys = SurfaceStripY(s);
  const WindLevels lv = ChooseWindLevels(s, D, H);

  if (s.opt.chkWindVector) {
    Color c = kYellow;
    pic.ForeColor = c;
    pic.FillColor = c;
    // y length (ln p units) of one x unit on screen, so that a vector keeps
    // its screen length whatever its direction.
    const double A = (pic.ScaleHeight() / pic.ScaleWidth()) /
                     (static_cast<double>(pic.PixelHeight()) / pic.PixelWidth());
    for (int i = 0; i < lv.count; ++i) {
      const Integer e = lv.level[static_cast<size_t>(i)];
      double y;
      if (!WindLevelY(D, H, e, ys, y)) continue;
      const double dir = gWdir(D, H, e);
      const double spd = gWspd(D, H, e);
      if (s.opt.ColorWindsBySpeed) {
        c = SpeedColor(spd, shown);
        pic.ForeColor = c;
        pic.FillColor = c;
      }
      pic.Circle(kRingX, y, kRingRadius, c);
      const double a = (450.0 - dir) * std::numbers::pi / 180.0;
      const double dx = 0.25 * spd * std::cos(a);
      const double dy = -0.25 * spd * std::sin(a) * A;
      if (std::isfinite(dx) && std::isfinite(dy)) pic.Line(kRingX, y, kRingX + dx, y + dy, c);
      if (e == 0 && s.opt.chk10MWind) {
        // The direction at x 86 and the speed right after it, as one text:
        // where it moves, the two go together, along the strip's row.
        pic.CurrentX = kStripWindX;
        pic.CurrentY = ys - s.draw.HalfTextHeight;
        s.draw.labels.Print(pic, HalfUpText(gWind10Dir(D, H)) + HalfUpText(gWind10m(D, H)), LabelPlace::Strip,
                            QPointF(kStripWindX, ys), kStripWindFrom, 100);
      }
    }
  }

  if (shown && s.opt.chkWindDigital) {
    pic.ForeColor = kYellow;
    const DigitalWindRows lay = LayDigitalWinds(pic, s, D, H);
    struct PictureGround {
      ChartLabels& labels;
      ~PictureGround() { labels.OnGround(std::nullopt); }
    } ground{s.draw.labels};
    const TextSettingsGuard kept(pic);
    const double px = std::fabs(pic.ScaleWidth()) / pic.PixelWidth();  // a picture pixel, in x
    // Where every row has the first column to itself, the direction moves
    // left along its row as far as two columns of three digits.
    const double dirRoom = 2 * (pic.TextWidth("999") + kColumnGapBlanks * pic.TextWidth(" "));
    for (const DigitalWindRows::Row& row : lay.rows) {
      const Integer e = row.e;
      pic.FontName = row.fontName;
      pic.FontSize = row.fontSize;
      const double half = pic.TextHeight("9") / 2;  // of a line in that face
      // The direction's room ends a blank short of the rings; the speed's
      // starts where its digits clear them (its text begins with a blank).
      const double ringLeft = kRingX - kRingRadius - pic.TextWidth(" ");
      const double ringRight = kRingX + kRingRadius + 1.5 * px - pic.TextWidth(" ");
      const std::string speed = RoundEvenText(gWspd(D, H, e));
      const std::string dir = s.opt.DigitalWindDirections ? RoundEvenText(gWdir(D, H, e)) : "";
      const std::string text = lay.together ? dir + speed : speed;
      const QPointF ring(kRingX, row.y);
      // A number moves along its row right of the rings as far as it must
      // (a feather, a mark, a value by its point), the nearest place first;
      // where rows share the column, within its own column, never into
      // another's.
      const double own = row.speedX;
      const double from = lay.crowded ? std::max(ringRight, own - row.slack) : ringRight;
      const double to = lay.crowded ? own + row.slack : 100;
      std::vector<double> places;
      for (double x = from; x <= to; x += px) places.push_back(x);
      std::stable_sort(places.begin(), places.end(),
                       [own](double a, double b) { return std::fabs(a - own) < std::fabs(b - own); });
      places.insert(places.begin(), own);
      // Then farther right along its row, past the columns: where no
      // direction stands left of the rings, as its other places; where one
      // does, only where no trace comes near, whose value it would read as
      // by its own column. Only then its place left of the rings, close by
      // them, never farther out, and only where no trace comes near.
      ChartLabels::Among among{.xs = std::move(places)};
      if (row.e > 0) {
        const std::size_t inColumn = among.xs.size();
        for (double x = to + px; x <= 100; x += px) among.xs.push_back(x);
        among.awayFrom = dir.empty() ? among.xs.size() : inColumn;
        among.fartherOnlyByTraces = !dir.empty();
        // Over the data there too, away from the traces, past the columns
        // of the rows within a line of its own (it takes none of their
        // numbers' room).
        const double rowPx = pic.YToPixel(row.y), linePx = pic.TextHeightPx(text);
        double past = to;
        for (const DigitalWindRows::Row& o : lay.rows)
          if (&o != &row && std::fabs(pic.YToPixel(o.y) - rowPx) < linePx)
            past = std::max(past, o.speedX + pic.TextWidth(" 999 "));
        among.lastResortFrom = inColumn;
        while (among.lastResortFrom < among.xs.size() && among.xs[among.lastResortFrom] < past) ++among.lastResortFrom;
        // Past its reach it no longer reads as its ring's: there only after
        // its last resort over the data by the ring. (Without directions its
        // places by the ring are those the rows above it would take; by the
        // surface the members' traces meet the column there: its places
        // keep their order.)
        const double reach = own + kSpeedReachNumbers * pic.TextWidth("999");
        if (!dir.empty() && std::fabs(s.draw.LnSurfacePres - row.y) > kBySurfaceLines * 2 * half) {
          among.beyond = 0;
          while (among.beyond < among.xs.size() && among.xs[among.beyond] <= reach) ++among.beyond;
        }
        if (dir.empty())
          for (double x = ringLeft - pic.TextWidth(text); x >= lay.directionX; x -= px) among.xs.push_back(x);
      }
      // The 10 m wind's stand in the surface strip without a box, a rim of the
      // picture's black round their strokes where the feathers cross them.
      s.draw.labels.OnGround(row.e == 0 ? std::optional<Color>(kBlack) : std::nullopt);
      pic.CurrentY = row.y - half;
      pic.CurrentX = own;
      among.bySurface = std::fabs(s.draw.LnSurfacePres - row.y) <= kBySurfaceLines * 2 * half;
      s.draw.labels.PrintAmong(pic, text, LabelPlace::Column, ring, among);
      if (lay.together || dir.empty()) continue;
      pic.CurrentX = row.directionX;
      pic.CurrentY = row.y - half;
      // Where the feathers of a westerly wind run: along its row between
      // the rings and two columns of three digits past its own.
      s.draw.labels.Print(pic, dir, LabelPlace::ColumnLeft, ring, row.directionX - dirRoom, ringLeft);
    }
  }
}

// White mark at the right edge for level L of (D, H); nothing for a level
// outside the profile.
void LevelMark(PictureBox& pic, Integer D, Integer H, Integer L) {
  if (L < 0 || L > LevelCount(D)) return;
  const double p = gPres(D, H, L);
  if (!UsablePres(p)) return;
  const double y = std::log(p);
  pic.Line(100, y, 94, y, kWhite);
}

// The side panel's marks for the dataset being drawn: white marks at its
// levels, then its label (the low-level jet of the heavy-precipitation panel).
void PlotPanelMarks(PictureBox& pic, ChartState& s) {
  if (s.events == nullptr) return;
  const Integer D = gCurDataset;
  const Integer H = s.in.CurHour;
  const ChartMarks m = s.events->MarksFor(D, H);
  for (int i = 0; i < std::clamp(m.levelCount, 0, 2); ++i) LevelMark(pic, D, H, m.levels[static_cast<size_t>(i)]);
  if (m.label.empty() || !UsablePres(m.labelPres)) return;
  // In the row of its level, by the wind column, beside the wind numbers
  // that stand there.
  pic.CurrentX = kMarkLabelX;
  pic.CurrentY = std::log(m.labelPres) - pic.TextHeight("I") / 2;
  pic.ForeColor = m.labelColor;
  s.draw.labels.Print(pic, m.label, LabelPlace::ByColumn, QPointF(kMarkLabelX, std::log(m.labelPres)));
}

}  // namespace

DigitalWindRows LayDigitalWinds(const PictureBox& pic, const ChartState& s, Integer D, Integer H) {
  const double ys = SurfaceStripY(s);
  const WindLevels lv = ChooseWindLevels(s, D, H);
  struct Candidate {
    Integer e;
    double y, px;
    std::string speed, dir;
  };
  std::vector<Candidate> rows;
  for (int i = 0; i < lv.count; ++i) {
    const Integer e = lv.level[static_cast<size_t>(i)];
    double y;
    if (!WindLevelY(D, H, e, ys, y)) continue;
    // The 10 m wind's numbers stand there already.
    if (e == 0 && s.opt.chkWindVector && s.opt.chk10MWind) continue;
    rows.push_back({e, y, pic.YToPixel(y), RoundEvenText(gWspd(D, H, e)),
                    s.opt.DigitalWindDirections ? RoundEvenText(gWdir(D, H, e)) : ""});
  }
  const double scale = pic.DeviceScale(), W = pic.PixelWidth();
  const double unitPx = W / std::fabs(pic.ScaleWidth());  // picture pixels of a frame x unit
  const double ringPx = pic.XToPixel(kRingX);
  struct Face {
    const picturetext::FontEntry* f;
    double scale;
    double width(const std::string& t) const { return picturetext::TextIn(*f, t).width / scale; }
    QRectF ink(const std::string& t) const {
      const QRectF r = picturetext::TextIn(*f, t).ink;
      return {r.left() / scale, r.top() / scale, r.width() / scale, r.height() / scale};
    }
    double line() const { return ink("0").height() + kRowGapPx; }
  };
  const auto faceOf = [&](const picturetext::FaceSize& fs) {
    return Face{&picturetext::FontFor(fs.name, fs.pt, pic.FontBold, scale), scale};
  };
  DigitalWindRows out;
  // The rows [first, last) in a face and size: each row in the first column
  // where its speed's strokes keep a gap from those of the rows near it (a
  // line of digits) and stay in the picture; false where a row finds none
  // (unless it may go without).
  const auto lay = [&](const picturetext::FaceSize& fs, std::size_t first, std::size_t last, bool thin,
                       std::vector<DigitalWindRows::Row>& laid) {
    const Face f = faceOf(fs);
    const double w = f.width("999"), linePx = f.line();
    // Columns packed from the rings out, a step of two digits apart, with a
    // blank and the room kept round each between two columns' strokes.
    const double gap = f.width(" ") + 3;
    const double inkLeft = f.ink(" 99 ").left();
    const double speed0 = ringPx + kRingRadius * unitPx + 2 - inkLeft;
    const double step = f.ink("99").width() + gap, dirStep = f.ink("999").width() + gap;
    int columns = 0;
    while (speed0 + columns * step + inkLeft + f.ink("99").width() <= W - 2) ++columns;
    if (columns == 0 && !thin) return false;
    columns = std::max(columns, 1);
    struct Taken {
      double px, left, right;
    };
    std::vector<Taken> taken;
    laid.clear();
    for (std::size_t i = first; i < last; ++i) {
      const Candidate& c = rows[i];
      const QRectF r = f.ink(c.speed);
      int column = 0;
      for (; column < columns; ++column) {
        const double left = speed0 + column * step + r.left(), right = left + r.width();
        if (right > W - 2 && column > 0) continue;
        if (std::none_of(taken.begin(), taken.end(), [&](const Taken& t) {
              return std::fabs(t.px - c.px) < linePx && left < t.right + gap && t.left < right + gap;
            }))
          break;
      }
      if (column == columns) {
        if (!thin) return false;
        out.thinned = true;
        continue;
      }
      const double left = speed0 + column * step;
      taken.push_back({c.px, left + r.left(), left + r.left() + r.width()});
      laid.push_back({c.e, c.y, column, fs.name, fs.pt, pic.PixelToX(left),
                      pic.PixelToX(ringPx - kDirectionColumnDigits * w - column * dirStep), gap / 2 / unitPx});
    }
    return true;
  };
  const std::vector<picturetext::FaceSize> faces =
      picturetext::SizesDownToFloor(pic.FontName, pic.FontSize, pic.FontBold, scale);
  const picturetext::FaceSize own{pic.FontName, pic.FontSize};
  const Face ownFace = faceOf(own);
  out.directionX = pic.PixelToX(ringPx - kDirectionColumnDigits * ownFace.width("999"));
  // Bands of rows, each a line of digits of the picture's face apart from
  // the next: each band in the largest face that holds it, at the floor
  // with the rings that find no column going without.
  const double ownLine = ownFace.line();
  std::vector<DigitalWindRows::Row> laid;
  for (std::size_t first = 0; first < rows.size();) {
    std::size_t last = first + 1;
    while (last < rows.size() && std::fabs(rows[last].px - rows[last - 1].px) < ownLine) ++last;
    bool done = false;
    for (const picturetext::FaceSize& fs : faces)
      if ((done = lay(fs, first, last, false, laid))) break;
    if (!done) lay(faces.empty() ? own : faces.back(), first, last, true, laid);
    for (const DigitalWindRows::Row& r : laid) out.crowded = out.crowded || r.column > 0 || r.fontSize != own.pt || r.fontName != own.name;
    out.rows.insert(out.rows.end(), laid.begin(), laid.end());
    first = last;
  }
  // A single column stands at its own place, 0.4 of three digits right of
  // the rings, where that holds its numbers.
  if (!out.crowded) {
    const double single = pic.PixelToX(ringPx + 0.4 * ownFace.width("999"));
    for (DigitalWindRows::Row& r : out.rows) r.speedX = std::max(r.speedX, single);
  }
  out.together = !out.crowded && s.opt.DigitalWindDirections &&
                 ringPx + kRingRadius * unitPx + ownFace.width(" 999  999 ") <= W;
  return out;
}

WindLevels ChooseWindLevels(const ChartState& s, Integer D, Integer H) {
  WindLevels w;
  const int top = std::min<int>(gTopLevel(D), LevelCount(D));
  // A step below 1 would never advance.
  const int step = s.opt.WindAutoMode ? 1 : std::max<int>(1, s.opt.WindLevelStep);
  const double chartSpan = std::log(static_cast<double>(DrawnChartBottom(s))) -
                           std::log(static_cast<double>(gChartTop));
  const double minGap = 0.015 * s.opt.WindAutoSpacing;
  double lnLast = std::log(9999.0);
  for (int e = 0; e <= top; e += step) {
    if (e >= 1 && s.opt.WindAutoMode) {
      const double p = gPres(D, H, e);
      if (!UsablePres(p)) continue;
      if (chartSpan > 0 && (lnLast - std::log(p)) / chartSpan < minGap) continue;
      lnLast = std::log(p);
    }
    w.level[static_cast<size_t>(w.count++)] = e;
  }
  return w;
}

Integer MixingTopLevel(Integer D, Integer H, Integer xferIndex) {
  const Integer S = kXferDepths[static_cast<size_t>(std::clamp<Integer>(xferIndex, 0, 3))];
  const int n = LevelCount(D);
  Single stableDepth = 0;
  Integer M = 0;
  for (int L = 2; L <= n; ++L) {
    const double p0 = gPres(D, H, L - 1);
    const double p1 = gPres(D, H, L);
    if (!UsablePres(p0) || !UsablePres(p1)) continue;
    const double delta = std::log(p1) - std::log(p0);
    // Two levels at one pressure make no layer: nothing to divide by.
    if (delta == 0) continue;
    const double T0 = gTemp(D, H, L - 1);
    const double T1 = gTemp(D, H, L);
    // (Divided by the power of p0 / p1, which rounds otherwise than
    // DryAdiabatC's product with the power of p1 / p0.)
    const Single dry = static_cast<Single>(
        ((T0 + kKelvin) / std::pow(p0 / p1, kKappa) - (T0 + kKelvin)) / delta);
    const Single env = static_cast<Single>((T1 - T0) / delta);
    if (static_cast<Single>(0.7 * dry) > env) {
      if (stableDepth == 0) M = L - 1;
      stableDepth += static_cast<Single>(p0 - p1);
      if (stableDepth >= S) break;
    } else {
      stableDepth = 0;
    }
  }
  // No stable layer anywhere: nothing caps the mixing that the profile can
  // show, so the layer is taken as the lowest level alone.
  return M >= 1 ? M : 1;
}

std::vector<MomentumLabel> MomentumLabels(Integer D, Integer H, Integer M) {
  std::vector<MomentumLabel> out;
  if (M < 1) return out;
  const auto text = [](double direction, double speed) {
    return " ---> " + HalfUpText(direction) + "\u00B0" + HalfUpText(speed) + "kts";
  };
  out.push_back({M, text(gWdir(D, H, M), gWspd(D, H, M))});
  if (M == 1) return out;
  double sumU = 0, sumV = 0;
  for (int L = 1; L <= M; ++L) {
    sumU += gWindU(D, H, L);
    sumV += gWindV(D, H, L);
  }
  const double U = sumU / M;
  const double V = sumV / M;
  double direction;
  if (U != 0) {
    const double a = std::atan(V / U) * 180.0 / std::numbers::pi;
    direction = U >= 0 ? 270.0 - a : 90.0 - a;
  } else {
    // Due north or south (the limit of the formula above), or calm.
    direction = V > 0 ? 180.0 : (V < 0 ? 360.0 : 0.0);
  }
  out.push_back({M / 2, text(direction, std::sqrt(U * U + V * V) * kKnotsPerMps)});
  return out;
}

void PlotMomentumTransfer(PictureBox& pic, ChartState& s) {
  if (!s.opt.chkMomentum) return;
  const Integer D = gCurDataset;
  const Integer H = s.in.CurHour;
  const int n = LevelCount(D);
  if (n < 1) return;
  const Integer M = std::min<Integer>(MixingTopLevel(D, H, s.opt.gXferIndex), n);

  SetTemperatureSystem(pic, s);
  pic.Style = DrawStyle::Solid;
  if (D == s.draw.ShownDataset) {
    pic.ForeColor = kMixedShown;
    pic.DrawWidth = 3;
  } else {
    pic.ForeColor = kMixedOther;
    pic.DrawWidth = 1;
  }

  // The mixed layer on the temperature trace.
  bool started = false;
  for (int L = 1; L <= M; ++L) {
    const double p = gPres(D, H, L);
    const double t = gTemp(D, H, L);
    if (!UsablePres(p) || !std::isfinite(t)) continue;
    if (!started) pic.PSet(chartpt::X(s, t, p), std::log(p), pic.ForeColor);
    else pic.LineTo(chartpt::X(s, t, p), std::log(p));
    started = true;
  }

  // The top label, then the mean wind's, each 0.66 of a line above its
  // level, from the trace's point there.
  const double hH = pic.TextHeight("H");
  std::vector<ChartLabels::Line> labels;
  for (const MomentumLabel& l : MomentumLabels(D, H, M)) {
    const double p = gPres(D, H, l.level);
    if (!UsablePres(p)) continue;
    const QPointF point(chartpt::X(s, gTemp(D, H, l.level), p), std::log(p));
    labels.push_back({l.text, point.x(), point.y() - 0.66 * hH, point});
  }
  // Side by side on a row, the labels of this dataset or of another read
  // as one wind: each keeps a line from the others there. Two labels
  // whose levels lie closer than a line (a shallow mixed layer) stand as
  // one block, the top label right above the mean's, each as near its
  // level's row as that allows, moving along their rows as one: clear of
  // the data and the other texts; else each on its level's row (a last
  // resort too).
  s.draw.labels.SetKin(kMomentumKin);
  const auto eachOnItsRow = [&] {
    for (const ChartLabels::Line& l : labels) {
      pic.CurrentX = l.x;
      pic.CurrentY = l.y;
      s.draw.labels.Print(pic, l.text, LabelPlace::AtLevel, *l.of);
    }
  };
  if (labels.size() == 2 && std::fabs(labels[1].y - labels[0].y) < hH) {
    std::vector<ChartLabels::Line> block = labels;
    const double spread = (hH - (block[1].y - block[0].y)) / 2;
    block[0].y -= spread;
    block[1].y += spread;
    block[0].of->setY(block[0].of->y() - spread);
    block[1].of->setY(block[1].of->y() + spread);
    s.draw.labels.FirstWay();
    s.draw.labels.PrintBlock(pic, block, LabelPlace::AtLevel, *block[0].of);
    s.draw.labels.Otherwise();
    eachOnItsRow();
    s.draw.labels.EndWays();
  } else {
    eachOnItsRow();
  }
  s.draw.labels.SetKin(0);
  pic.DrawWidth = 1;
}

void PlotWindColumnAndMarks(PictureBox& pic, ChartState& s) {
  const Integer D = gCurDataset;
  const Integer H = s.in.CurHour;
  pic.DrawWidth = 1;
  pic.Style = DrawStyle::Solid;
  SetFrameSystem(pic, s);
  Guarded([&] { PlotWindColumn(pic, s); });
  Guarded([&] { DrawModelPrecipType(pic, s); });
  SetFrameSystem(pic, s);

  if (s.opt.chk10MWind) {
    Guarded([&] {
      pic.ForeColor = kYellow;
      pic.CurrentX = 5;
      pic.CurrentY = SurfaceStripY(s) - s.draw.HalfTextHeight;
      s.draw.labels.Print(pic, HalfUpText(gSfcTemp(D, H)) + "/" + HalfUpText(gSfcDewpt(D, H)), LabelPlace::Strip,
                          QPointF(5, SurfaceStripY(s)), 0, s.opt.chkWindVector ? kStripWindFrom : 100);
    });
  }

  Guarded([&] { PlotPanelMarks(pic, s); });
  if (s.opt.ChkOmega) Guarded([&] { PlotOmegaProfile(pic, s); });
}

void PloteeTitle(PictureBox& pic, ChartState& s) {
  const Integer D = gCurDataset;
  if (D < 1 || D > kMaxDatasets) return;
  const double w = pic.TextWidth("1");
  // Eight characters in from the left, four lines down from the picture's
  // top, in whatever scale is in force (down is the sign of the scale's
  // height): where something lies over the top reaching lower (the omega
  // strip, a snapshot's titles), half a line below it, never farther down
  // the chart. On a chart so narrow that the height labels reach that far,
  // a character right of them (they stand from 8.5 % of the width,
  // " 1000 " the widest). It stands there at one size every hour: where the
  // chart's data run there, it is printed over them, and no other text
  // takes its room.
  const double pxPerUnit = pic.PixelWidth() / std::fabs(pic.ScaleWidth());
  const double labelsEndPx = 0.085 * pic.PixelWidth() + pic.TextWidth(" 1000 ") * pxPerUnit;
  const double leftPx = std::max(8 * w * pxPerUnit, labelsEndPx + w * pxPerUnit);
  const double x = pic.ScaleLeft() + leftPx * pic.ScaleWidth() / pic.PixelWidth();
  const double linePx = pic.TextHeightPx("1");
  const double downPx = std::max(4 * linePx, CoveredTopPx(s) + 0.5 * linePx);
  const double y = pic.ScaleTop() + downPx * std::fabs(pic.ScaleHeight()) / pic.PixelHeight() *
                                        (pic.ScaleHeight() < 0 ? -1 : 1);
  // Its lines end a blank short of the wind column, where it is drawn: its
  // first column of directions in the chart's face, whose numbers (and a
  // speed that finds no room right of its ring) take that room on their
  // rows.
  double endPx = pic.PixelWidth() - 2;
  if (s.opt.chkWindVector || s.opt.chkWindDigital)
    endPx = std::min(endPx, kRingX / 100 * pic.PixelWidth() - kDirectionColumnDigits * pic.TextWidthPx("999") -
                                pic.TextWidthPx(" "));
  pic.ForeColor = kWhite;
  const TextSettingsGuard kept(pic);
  pic.FontName = "Lucida Console";
  pic.FontSize = 11;
  // One line where the picture holds it right of its place; else the title
  // and the label on two lines (a title alone split at the blank nearest
  // its middle), in the narrower face where that is what holds them.
  const std::string title = gDatasetTitle(D), label = gDatasetLabel(D);
  const double roomPx = endPx - leftPx;
  std::vector<std::string> lines = {title + label};
  if (pic.TextWidthPx(lines.front()) > roomPx) {
    if (!label.empty() && !title.empty()) {
      lines = {title, label};
    } else if (const std::size_t mid = lines.front().size() / 2, blank = lines.front().rfind(' ', mid);
               blank != std::string::npos && blank > 0) {
      lines = {lines.front().substr(0, blank + 1), lines.front().substr(blank + 1)};
    }
    const auto widest = [&] {
      double most = 0;
      for (const std::string& l : lines) most = std::max(most, pic.TextWidthPx(l));
      return most;
    };
    if (widest() > roomPx) pic.FontName = picturetext::kCondensedFace;
  }
  std::vector<ChartLabels::Line> block;
  for (std::size_t i = 0; i < lines.size(); ++i)
    block.push_back({lines[i], x, y + static_cast<double>(i) * pic.TextHeightInScale(lines[i])});
  s.draw.labels.PrintBlock(pic, block, LabelPlace::Title, QPointF(x, y));
}

}  // namespace ondrik
