#include "chart/labels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <utility>


namespace ondrik {

namespace {

using Move = TextPlacement::Move;
using Labels = TextPlacement::Labels;

// How far (text lines) a label of a level that points at nothing (the
// momentum winds, which start at their level's point) may slide right
// along its row from its point, away from it (short of the wind column's
// numbers by a warm point). Left it may go back over the trace as far as
// its row reaches: its row says its level wherever it stands (where every
// member's mixed layer tops out by the surface, their labels share one
// row). One that points keeps to its side of its point instead.
constexpr double kLevelOnLines = 12;
// How far (text lines) a value at a point looks for a clear place; it
// never stands farther than a line from its point.
constexpr double kPointReachLines = 1;
// How far (text lines) a temperature axis number may rise from its place
// under its tick: hardly, lest it stand over the surface line among the
// traces.
constexpr double kAxisNumberUpLines = 0.25;
// How far (pixels) a temperature axis number may stand to either side of
// its place: a pixel or two of rounding; farther it would read as another
// temperature.
constexpr double kAxisNumberSlidePx = 2;
// How far (text lines) left of its place a mark by the wind column may
// stand (or its own width, where that is more): past the numbers of its row
// it reads as a trace's.
constexpr double kByColumnLines = 3;

// The order in which the kinds of text find their places: those with the
// least room first.
int Rank(LabelPlace place, bool shown, TextPlacement::Side side) {
  if (!shown) return 10 + Rank(place, true, side);
  switch (place) {
    case LabelPlace::Title:  // the title, which names what the chart shows, at its one place
      return 0;
    case LabelPlace::AtPoint:  // a value by its point has the least room of all
      return 1;
    case LabelPlace::Column:  // the winds: a number beside another level's ring would read as true
    case LabelPlace::ColumnLeft:
    case LabelPlace::Strip:  // the strip's values stand once; the axis's numbers repeat and give way
      return 2;
    case LabelPlace::UnderAxis:
      return 3;
    case LabelPlace::AlongRow:  // a caption of a level stands once
    case LabelPlace::ByColumn:
      return 5;
    case LabelPlace::HeightAxis:  // its numbers repeat up the axis and give way to it
      return 6;
    case LabelPlace::AtLevel:  // a marker that points at its level's point keeps to a few lines of it
      return side == TextPlacement::Side::Any ? 7 : 4;
    case LabelPlace::AtLevels:
      return side == TextPlacement::Side::Any ? 7 : 4;
  }
  return 8;
}

// A marker that points at its level's point ("<LCL"; not one of the ways
// of printing a value).
bool Marker(LabelPlace place, TextPlacement::Side side) {
  return (place == LabelPlace::AtLevel || place == LabelPlace::AtLevels) && side != TextPlacement::Side::Any;
}

bool OfALevel(LabelPlace place) {
  switch (place) {
    case LabelPlace::Column:
    case LabelPlace::ColumnLeft:
    case LabelPlace::ByColumn:
    case LabelPlace::Strip:
    case LabelPlace::AtLevel:
    case LabelPlace::HeightAxis:
    case LabelPlace::AlongRow:
      return true;
    case LabelPlace::AtPoint:
    case LabelPlace::AtLevels:
    case LabelPlace::UnderAxis:
    case LabelPlace::Title:
      return false;
  }
  return false;
}

}  // namespace

void ChartLabels::Begin(const PictureBox& pic, double coveredTopPx) {
  collecting_ = true;
  shown_ = true;
  amongWinds_ = false;
  onceByPoint_ = false;
  kin_ = 0;
  ground_ = std::nullopt;
  rimOverData_ = false;
  blocks_ = 0;
  way_ = -1;
  wayOverData_ = false;
  topPx_ = std::max(coveredTopPx, 0.0);
  kept_.clear();
  printed_.clear();
  place_.Begin(pic);
  groundLines_ = place_.NewTag();
  if (coveredTopPx > 0) place_.Hold(QRectF(0, 0, pic.PixelWidth(), coveredTopPx));
}

void ChartLabels::GroundBox(PictureBox& pic, double x1, double y1, double x2, double y2, Color colour) {
  pic.Box(x1, y1, x2, y2, colour, true);
  if (!collecting_) return;
  const double ax = pic.XToPixel(x1), bx = pic.XToPixel(x2), ay = pic.YToPixel(y1), by = pic.YToPixel(y2);
  if (!std::isfinite(ax) || !std::isfinite(bx) || !std::isfinite(ay) || !std::isfinite(by)) return;
  // Its pixels and one round them, for the rounding of its corners; the
  // rows the picture holds.
  const auto cell = [](double v, double lo, double hi) { return static_cast<int>(std::clamp(v, lo, hi)); };
  const double W = pic.PixelWidth(), H = pic.PixelHeight();
  const int x0 = cell(std::floor(std::min(ax, bx)) - 1, -1, W), x1px = cell(std::ceil(std::max(ax, bx)) + 1, -1, W);
  const int y0 = cell(std::floor(std::min(ay, by)) - 1, -1, H), y1px = cell(std::ceil(std::max(ay, by)) + 1, -1, H);
  for (int y = y0; y <= y1px; ++y) place_.GroundInColour(y, x0, x1px, colour);
}

void ChartLabels::GroundLine(PictureBox& pic, double x1, double y1, double x2, double y2) {
  pic.Line(x1, y1, x2, y2);
  if (!collecting_) return;
  const QPointF a(pic.XToPixel(x1), pic.YToPixel(y1)), b(pic.XToPixel(x2), pic.YToPixel(y2));
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
  // One line of its own for all of them, which every text may stand on but
  // those on a ground of their own.
  place_.Segment(a, b, pic.DrawWidth, groundLines_);
}

bool ChartLabels::Make(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, double lo, double hi,
                       TextPlacement::Text& t, TextPlacement::Side side) const {
  t = TextPlacement::Text::At(pic, text);
  t.kin = kin_;
  if (!ground_) t.tag = groundLines_;
  // The members' winds over the traces (their own and the others'): a
  // rim, where one asks it, over the marks of their colour only, so that
  // the other traces keep every pixel.
  t.rimOverOwnColourOnly = kin_ != 0;
  if (!std::isfinite(t.x) || !std::isfinite(t.y)) return false;
  if (ground_) {
    t.ground = TextPlacement::Ground::Rim;
    t.rimColour = ground_;
  }
  if (rimOverData_) t.lastResortGround = TextPlacement::Ground::Rim;
  const double line = pic.TextHeightPx(text), width = pic.TextWidthPx(text);
  const double W = pic.PixelWidth(), H = pic.PixelHeight();
  const QPointF at(pic.XToPixel(of.x()), pic.YToPixel(of.y()));
  const QRectF ink = pic.TextInkPx(text);
  // Where its strokes may stand: below what lies over the top with its
  // margin round them, and a picture pixel in from the picture's edges and
  // a device pixel more, for the rounding of its corner.
  const double slack = 1 / pic.DeviceScale();
  const double top = topPx_ > 0 ? topPx_ + t.margin : 1 + slack, bottom = H - 1 - slack;
  const double left = 1 + slack, right = W - 1 - slack;
  if (place != LabelPlace::Title && !std::isfinite(at.y())) return false;
  // Handed over where its strokes stand inside: it stands there or moves
  // as its kind says, and a last resort stands where it was handed over.
  t.x = std::clamp(t.x, left - ink.left(), std::max(left - ink.left(), right - ink.right()));
  const double meantY = t.y;
  t.y = std::clamp(t.y, top - ink.top(), std::max(top - ink.top(), bottom - ink.bottom()));
  double loPx = 0, hiPx = W;
  if (lo != 0 || hi != 0) {
    loPx = std::min(pic.XToPixel(lo), pic.XToPixel(hi));
    hiPx = std::max(pic.XToPixel(lo), pic.XToPixel(hi));
  }
  if (OfALevel(place)) {
    // Along its row, a level at the chart's top or bottom edge read as the
    // row beside it that holds the text whole.
    t.labels = Labels::Row;
    t.of = QPointF(t.x, at.y());
    t.rowRoom = QRectF(0, top, W, bottom - top);
    t.move = Move::AlongRow;
    t.lo = loPx;
    t.hi = std::max(loPx, hiPx - width);
  } else if (place != LabelPlace::Title) {
    t.labels = Labels::Point;
    t.of = at;
  }
  // A text whose row or point has no room for it there (a level of a
  // zoomed chart above its top or under what lies over it, a point beyond
  // the picture) has nothing to stand by; one moved in from an edge keeps
  // a device pixel to spare either way for the rounding of its corner.
  if (place != LabelPlace::Title) {
    const QRectF in = ink.translated(t.x, t.y);
    const double spare = t.y != meantY ? slack : 0;
    for (const double by : {-spare, spare})
      if (!TextPlacement::ReadsAsItsOwn(t, in.translated(0, by), line, pic.DeviceScale())) return false;
  }
  switch (place) {
    case LabelPlace::Column:
      // A wind's number that its room at the chart's edge does not hold
      // reads there smaller (the picture's edge bounds it, whatever its
      // size).
      t.hi = std::max(loPx, hiPx);
      // Over the data as a last resort, on a rim of the picture's black:
      // a white level mark through a yellow number would make a "0" an "8".
      t.lastResortGround = TextPlacement::Ground::Rim;
      break;
    case LabelPlace::HeightAxis: {
      // It marks its level's tick: beside it, at most a blank along its
      // row either way (never up against another text on its row, to read
      // as one with it). It repeats up the axis: where a text that stands
      // once (a caption of a level, a temperature number) or a trace
      // leaves it no clear place there, it gives way.
      t.leaveOut = TextPlacement::LeaveOut::UnlessClear;
      const double blank = pic.TextWidthPx(" ");
      t.lo = std::max(loPx, t.x - blank);
      t.hi = std::max(t.lo, std::min(t.hi, t.x + blank));
      break;
    }
    case LabelPlace::ColumnLeft:
      // (A wind's direction as its speed.)
      t.lastResortGround = TextPlacement::Ground::Rim;
      break;
    case LabelPlace::AlongRow:
      break;
    case LabelPlace::ByColumn:
      // By the column: right of the numbers of its row, or a little left of
      // its place, never out among the traces.
      t.lo = std::max(t.lo, t.x - std::max(width, kByColumnLines * line));
      t.hi = std::max(t.lo, t.hi);
      break;
    case LabelPlace::Strip:
      // Another dataset's value in the strip stands where it is clear: the
      // shown dataset's covers it where they meet.
      if (!shown_) t.leaveOut = TextPlacement::LeaveOut::UnlessClear;
      break;
    case LabelPlace::AtLevel:
      // Over the data as a last resort, on a rim of the picture's black,
      // so that it reads among the traces.
      t.lastResortGround = TextPlacement::Ground::Rim;
      if (side == TextPlacement::Side::Any) {
        t.hi = std::max(t.lo, std::min(t.hi, t.x + kLevelOnLines * line));
        break;
      }
      {
        // Its pointing edge at most a few pixels past its point and a few
        // of its lines short of it: where the corner stands with the edge
        // on the point, and that far either way.
        using Side = TextPlacement::Side;
        t.side = side;
        t.of.setX(at.x());
        const double onPoint = at.x() - (side == Side::RightOf ? ink.left() : ink.right());
        const double past = PictureBox::kPointerPastPx, reach = PictureBox::kPointerReachLines * line;
        t.lo = side == Side::RightOf ? onPoint - past : onPoint - reach;
        t.hi = side == Side::RightOf ? onPoint + reach : onPoint + past;
        // Between lo and hi too, where given (and they leave it a place).
        if ((lo != 0 || hi != 0) && std::max(t.lo, loPx) <= std::min(t.hi, hiPx - width)) {
          t.lo = std::max(t.lo, loPx);
          t.hi = std::min(t.hi, hiPx - width);
        }
      }
      break;
    case LabelPlace::UnderAxis: {
      // It marks its tick: under it, or down along it by a line at most,
      // and at most a pixel or two to either side, so that it never reads
      // as a neighbour's number or as one with a text beside it. It repeats
      // along the axis: where a value that stands once (the strip's, a
      // wind's), its neighbour or the data (the wind column's) leave that
      // room no clear place, it gives way.
      t.leaveOut = TextPlacement::LeaveOut::UnlessClear;
      t.move = Move::Region;
      t.apartBlanks = 1;  // two blanks from a text beside it, with the one that keeps
      t.region = ink.translated(t.x, t.y).adjusted(-kAxisNumberSlidePx, -kAxisNumberUpLines * line, kAxisNumberSlidePx,
                                                   kPointReachLines * line);
      // Its strokes between lo and hi, where given (short of the wind
      // column).
      if (lo != 0 || hi != 0) t.region = t.region.intersected(QRectF(loPx, 0, hiPx - loPx, H));
      break;
    }
    case LabelPlace::AtLevels:  // (one that points, on its side of its point)
      t.side = side;
      [[fallthrough]];
    case LabelPlace::AtPoint:
      // By its point, along its row first.
      t.move = Move::Nearest;
      t.reach = kPointReachLines * line;
      t.lo = t.x - width;
      t.hi = t.x + width;
      break;
    case LabelPlace::Title:
      // At its place in its one size (its face chosen for the picture's
      // width, not the hour's data): over the data there, when they run
      // there.
      t.move = Move::Fixed;
      t.mayShrink = false;
      // (On a rim of the picture's black there, so that it reads over a
      // band or trace of its white.)
      t.lastResortGround = TextPlacement::Ground::Rim;
      break;
  }
  return true;
}

void ChartLabels::Print(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, double lo, double hi,
                        TextPlacement::Side side) {
  if (!collecting_) {
    pic.Print(text, false);
    return;
  }
  TextPlacement::Text t;
  if (!Make(pic, text, place, of, lo, hi, t, side)) return;
  const double once = place == LabelPlace::ByColumn ? pic.TextHeightPx(text) : 0;
  Kept k{Rank(place, shown_, side), std::move(t), amongWinds_ && shown_, std::nullopt, once};
  k.markerLine = Marker(place, side) ? pic.TextHeightPx(text) : 0;
  k.pointScale = pic.DeviceScale();
  if (place == LabelPlace::AtPoint && onceByPoint_) k.pointLine = pic.TextHeightPx(text);
  Keep(std::move(k));
}

void ChartLabels::PrintAmong(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of,
                             const Among& among) {
  if (!collecting_) {
    pic.Print(text, false);
    return;
  }
  TextPlacement::Text t;
  if (!Make(pic, text, place, of, 0, 0, t)) return;
  t.move = Move::AmongPlaces;
  for (const double x : among.xs) t.places.emplace_back(pic.XToPixel(x), t.y);
  t.awayFrom = among.awayFrom;
  t.fartherOnlyByTraces = among.fartherOnlyByTraces;
  t.lastResortFrom = among.lastResortFrom;
  t.beyond = among.beyond;
  t.awayPx = pic.TextHeightPx(text);
  t.awayPastX = pic.XToPixel(of.x());
  Kept k{Rank(place, shown_, TextPlacement::Side::Any), t, amongWinds_ && shown_};
  if (among.bySurface && shown_) {
    // Its places on its row, then a picture pixel above and below it, and
    // so on, a quarter of its line at most: those that may stand by a trace
    // before those that stand only away from the traces.
    TextPlacement::Text off = std::move(t);
    off.beyond = static_cast<std::size_t>(-1);
    const std::vector<QPointF> onRow = std::move(off.places);
    const std::size_t near = std::min(off.awayFrom, onRow.size());
    const int most = static_cast<int>(std::floor(0.25 * pic.TextHeightPx(text)));
    off.places.clear();
    for (const auto& [from, to] : {std::pair{std::size_t{0}, near}, std::pair{near, onRow.size()}}) {
      if (from == near && near < onRow.size()) off.awayFrom = off.places.size();
      off.places.insert(off.places.end(), onRow.begin() + static_cast<std::ptrdiff_t>(from),
                        onRow.begin() + static_cast<std::ptrdiff_t>(to));
      for (int dy = 1; dy <= most; ++dy)
        for (const int sign : {-1, 1})
          for (std::size_t j = from; j < to; ++j) off.places.emplace_back(onRow[j].x(), onRow[j].y() + sign * dy);
    }
    // Where the texts among the winds leave it no place in its column, its
    // places past the columns on its row, away from the traces: it makes
    // room for them there rather than be left out.
    if (off.fartherOnlyByTraces && off.awayFrom < off.places.size()) {
      TextPlacement::Text farther = off;
      farther.places.erase(farther.places.begin(), farther.places.begin() + static_cast<std::ptrdiff_t>(off.awayFrom));
      farther.awayFrom = 0;
      farther.fartherOnlyByTraces = false;
      k.farther = std::move(farther);
      off.leaveOut = TextPlacement::LeaveOut::Unrecorded;
    }
    k.offRow = std::move(off);
  }
  Keep(std::move(k));
}

void ChartLabels::PrintBlock(PictureBox& pic, const std::vector<Line>& lines, LabelPlace place, QPointF of, double lo,
                             double hi, TextPlacement::Side side) {
  if (lines.size() == 1 || !collecting_) {
    for (const Line& l : lines) {
      pic.CurrentX = l.x;
      pic.CurrentY = l.y;
      Print(pic, l.text, place, l.of.value_or(of), lo, hi, side);
    }
    return;
  }
  std::vector<TextPlacement::Text> block;
  std::vector<TextPlacement::Text> alone;
  std::vector<std::optional<TextPlacement::Text>> single;
  std::map<std::size_t, TextPlacement::Text> pinned;  // by line
  const bool markers = Marker(place, side);
  const double markerLine = markers ? pic.TextHeightPx(lines.front().text) : 0;  // (one font for all)
  for (const Line& l : lines) {
    pic.CurrentX = l.x;
    pic.CurrentY = l.y;
    TextPlacement::Text t;
    if (!Make(pic, l.text, place, l.of.value_or(of), lo, hi, t, side)) return;  // the block whole or not at all
    if (amongWinds_ && shown_) alone.push_back(Alone(pic, t, l));
    if (amongWinds_ && shown_ && l.first) {
      // A mark that points stays at its point, over the data there on a
      // rim where it must: the numbers by it give way along their rows.
      TextPlacement::Text at = t;
      at.move = Move::Fixed;
      at.lastResortGround = TextPlacement::Ground::Rim;
      pinned.emplace(block.size(), std::move(at));
    }
    if (markers) {
      // Alone, its strokes' middle on its level's row; where the block
      // finds no place it is tried so (not recorded as left out before).
      const QPointF at = l.of.value_or(of);
      pic.CurrentX = l.x;
      pic.CurrentY = pic.PixelToY(pic.YToPixel(at.y()) - pic.TextInkPx(l.text).center().y());
      TextPlacement::Text own;
      single.push_back(Make(pic, l.text, LabelPlace::AtLevel, at, lo, hi, own, side) ? std::optional(std::move(own))
                                                                                     : std::nullopt);
      if (single.back()) t.leaveOut = TextPlacement::LeaveOut::Unrecorded;
    }
    block.push_back(std::move(t));
  }
  // They move as one along the row of the first, as far as each still
  // stands by what it labels (a long line by its point as long as its
  // strokes reach within its reach of it).
  const int id = ++blocks_;
  const TextPlacement::Text lead = block.front();
  double widest = 0;
  for (const Line& l : lines) widest = std::max(widest, pic.TextWidthPx(l.text));
  for (std::size_t i = 0; i < block.size(); ++i) {
    TextPlacement::Text& t = block[i];
    t.together = id;
    if (lead.move == Move::Nearest) {
      t.move = Move::AlongRow;
      t.lo = lead.x - lead.reach - widest;
      t.hi = lead.x + lead.reach;
    }
    Kept k{Rank(place, shown_, side), std::move(t), amongWinds_ && shown_,
           i < alone.size() ? std::optional(std::move(alone[i])) : std::nullopt};
    k.aloneFirst = k.alone && lines[i].first;
    if (const auto p = pinned.find(i); k.aloneFirst && p != pinned.end()) k.pinned = std::move(p->second);
    k.pointScale = pic.DeviceScale();
    if (markers) {
      k.markerLine = markerLine;
      k.single = std::move(single[i]);
    }
    Keep(std::move(k));
  }
}

TextPlacement::Text ChartLabels::Alone(const PictureBox& pic, const TextPlacement::Text& t, const Line& l) {
  if (l.alsoAt.empty()) return t;
  // Its own row first, then the others, each from the middle out by whole
  // picture pixels as far as a value by its point moves along its row.
  TextPlacement::Text a = t;
  a.move = Move::AmongPlaces;
  std::vector<QPointF> rows{{t.x, t.y}};
  for (const QPointF& p : l.alsoAt) rows.emplace_back(pic.XToPixel(p.x()), pic.YToPixel(p.y()));
  const int along = static_cast<int>(std::floor(pic.TextWidthPx(l.text)));
  for (const QPointF& r : rows)
    for (int dx = 0; dx <= along; ++dx)
      for (const int sign : {1, -1})
        if (dx > 0 || sign > 0) a.places.emplace_back(r.x() + sign * dx, r.y());
  return a;
}

void ChartLabels::Keep(Kept k) {
  if (way_ >= 0) {
    k.ways = ways_;
    k.way = way_;
    k.markerLine = 0;
    if (wayOverData_ && k.text.leaveOut == TextPlacement::LeaveOut::Never)
      k.text.leaveOut = TextPlacement::LeaveOut::Unrecorded;
  }
  kept_.push_back(std::move(k));
}

void ChartLabels::FirstWay() {
  ++ways_;
  way_ = 0;
  wayOverData_ = false;
}

void ChartLabels::Otherwise(bool overData) {
  ++way_;
  wayOverData_ = overData;
}

void ChartLabels::EndWays() {
  // Every way but the last only where clear: a later way is there for it.
  for (Kept& k : kept_)
    if (k.ways == ways_ && k.way < way_ && k.text.leaveOut == TextPlacement::LeaveOut::Never)
      k.text.leaveOut = TextPlacement::LeaveOut::UnlessClear;
  way_ = -1;
  wayOverData_ = false;
}

bool ChartLabels::SaySame(const Kept& k, const Kept& other, const QRectF& ink) {
  // (On rows within a quarter of a line, or the other's strokes where
  // they stand read as k's own: by its row, pointing at its point.)
  return k.text.text == other.text.text && k.text.colour == other.text.colour &&
         (std::abs(k.text.of.y() - other.text.of.y()) <= 0.25 * std::max(k.markerLine, other.markerLine) ||
          TextPlacement::ReadsAsItsOwn(k.text, ink, k.markerLine, k.pointScale));
}

bool ChartLabels::SaySameByPoint(const Kept& k, const Kept& other, const QRectF& ink) {
  return other.pointLine > 0 && k.text.text == other.text.text && k.text.colour == other.text.colour &&
         TextPlacement::ReadsAsItsOwn(k.text, ink, k.pointLine, k.pointScale);
}

int ChartLabels::Order(const Kept& k, Winds winds) {
  // Among the winds, before the column's numbers or right after them; in
  // either case before the temperature axis's numbers, which repeat and
  // give way to a text that stands once (a line of a block alone may stand
  // under the surface line, among them).
  const int column = 2 * Rank(LabelPlace::Column, true, TextPlacement::Side::Any);
  if (k.afterMarkers) return 2 * Rank(LabelPlace::AtLevel, true, TextPlacement::Side::RightOf) + 1;
  if (!k.amongWinds) return 2 * k.rank;
  const bool split = winds == Winds::Split || winds == Winds::Pinned;
  return winds == Winds::Before || (split && k.aloneFirst) ? column - 1 : column + 1;
}

int ChartLabels::PlaceKept(TextPlacement& place, const std::vector<Kept>& kept, int from, int to, Winds winds,
                           bool offRow, int* markersOut) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (const int o = Order(kept[i], winds); o >= from && o < to) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Order(kept[a], winds) < Order(kept[b], winds); });
  const std::size_t first = place.Results().size();
  // Of the ways of printing texts: the way handed over last, where its
  // texts went in the placement's results, and whether it stands (each of
  // its texts placed); a later way is handed over only where it does not.
  struct Way {
    int way = 0;
    std::size_t from = 0, to = 0;
    bool stands = false;
  };
  std::map<int, Way> ways;
  std::vector<std::size_t> added;  // the kept text of each handed over
  std::vector<std::size_t> markers;  // of those, the markers' (their places in added)
  // Whether a marker that says the same on its row as k stands already.
  const auto standsFor = [&](const Kept& k) {
    const auto& placed = place.Results();
    return std::any_of(markers.begin(), markers.end(), [&](std::size_t j) {
      return first + j < placed.size() && !placed[first + j].leftOut && SaySame(k, kept[added[j]], placed[first + j].ink);
    });
  };
  std::vector<std::size_t> points;  // of those, the values by their points alone (their places in added)
  // Whether a value that says the same by k's point stands already.
  const auto saidByPoint = [&](const Kept& k) {
    const auto& placed = place.Results();
    return std::any_of(points.begin(), points.end(), [&](std::size_t j) {
      return first + j < placed.size() && !placed[first + j].leftOut &&
             SaySameByPoint(k, kept[added[j]], placed[first + j].ink);
    });
  };
  const auto add = [&](const TextPlacement::Text& t, std::size_t i) {
    place.Add(t);
    added.push_back(i);
    if (kept[i].markerLine > 0) markers.push_back(added.size() - 1);
    if (kept[i].pointLine > 0) points.push_back(added.size() - 1);
  };
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t i = order[n];
    const Kept& k = kept[i];
    const TextPlacement::Text& t = winds == Winds::Pinned && k.pinned ? *k.pinned
                                   : winds != Winds::Before && k.alone ? *k.alone
                                   : offRow && k.offRow                 ? *k.offRow
                                                                        : k.text;
    const bool blockEnds = t.together == 0 || n + 1 == order.size() || kept[order[n + 1]].text.together != t.together;
    if (k.markerLine > 0) {
      // Once every marker before it stands where it goes (a block's first
      // line for the block).
      if (t.together == 0 || n == 0 || kept[order[n - 1]].text.together != t.together) place.PlaceNow();
      if (standsFor(k)) continue;
      const TextPlacement::State before = place.Now();
      add(t, i);
      if (!k.shares.empty()) {
        // One for several: only where it reads as each one's own.
        const TextPlacement::Placed p = place.PlaceNow();
        if (p.leftOut || !std::all_of(k.shares.begin(), k.shares.end(), [&](const TextPlacement::Text& own) {
              return TextPlacement::ReadsAsItsOwn(own, p.ink, k.markerLine, k.pointScale);
            })) {
          place.Back(before);
          added.pop_back();
          markers.pop_back();
        }
        continue;
      }
      if (t.together == 0 || !blockEnds) continue;
      // A block of markers that finds no place as one: each line alone.
      std::size_t from = added.size() - 1;
      while (from > 0 && kept[added[from - 1]].text.together == t.together) --from;
      place.PlaceNow();
      if (!place.Results()[first + from].leftOut) continue;
      const std::vector<std::size_t> lines(added.begin() + static_cast<std::ptrdiff_t>(from), added.end());
      for (const std::size_t line : lines) {
        place.PlaceNow();
        if (kept[line].single && !standsFor(kept[line])) add(*kept[line].single, line);
      }
      continue;
    }
    if (k.ways != 0) {
      const std::size_t at = first + added.size();
      const auto [it, fresh] = ways.try_emplace(k.ways, Way{k.way, at, at});
      Way& w = it->second;
      if (!fresh && k.way != w.way) {
        if (!w.stands) {
          place.PlaceNow();
          const auto& placed = place.Results();
          w.stands = std::none_of(placed.begin() + static_cast<std::ptrdiff_t>(w.from),
                                  placed.begin() + static_cast<std::ptrdiff_t>(w.to),
                                  [](const TextPlacement::Placed& p) { return p.leftOut; });
        }
        w.way = k.way;
        w.from = w.to = at;
      }
      if (w.stands) continue;
      w.to = at + 1;
    }
    if (k.pointLine > 0 && !points.empty()) {
      place.PlaceNow();
      if (saidByPoint(k)) continue;
    }
    add(t, i);
    if (k.farther && k.offRow && &t == &*k.offRow) {
      place.PlaceNow();
      if (place.Results().back().leftOut) add(*k.farther, i);
    }
  }
  place.PlaceNow();
  // (A number tried twice is lost where neither stands.)
  const int column = 2 * Rank(LabelPlace::Column, true, TextPlacement::Side::Any);
  std::set<std::size_t> tried, stand, markersTried, markersStand;
  for (std::size_t j = 0; j < added.size(); ++j) {
    const Kept& k = kept[added[j]];
    if (Order(k, winds) == column) {
      tried.insert(added[j]);
      if (!place.Results()[first + j].leftOut) stand.insert(added[j]);
    }
    if (markersOut != nullptr && k.markerLine > 0 && k.rank < 10) {
      markersTried.insert(added[j]);
      if (!place.Results()[first + j].leftOut) markersStand.insert(added[j]);
    }
  }
  if (markersOut != nullptr) *markersOut += static_cast<int>(markersTried.size() - markersStand.size());
  return static_cast<int>(tried.size() - stand.size());
}

void ChartLabels::ShareMarkers(PictureBox& pic, std::vector<Kept>& kept) {
  using Side = TextPlacement::Side;
  const auto alone = [](const Kept& k) {
    return k.markerLine > 0 && k.text.together == 0 && k.text.labels == Labels::Row && k.text.side != Side::Any;
  };
  std::vector<bool> taken(kept.size(), false);
  std::vector<std::pair<std::size_t, Kept>> shared;  // each before the first of those it stands for
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (taken[i] || !alone(kept[i])) continue;
    const Kept& a = kept[i];
    // Those that say what it says, of its rank, on rows that one text can
    // stand by at once (within half a line), their rooms along them meeting.
    double top = a.text.of.y(), bottom = top, lo = a.text.lo, hi = a.text.hi, x = a.text.of.x();
    std::vector<std::size_t> group{i};
    for (std::size_t j = i + 1; j < kept.size(); ++j) {
      const Kept& b = kept[j];
      if (taken[j] || !alone(b) || b.rank != a.rank || b.text.text != a.text.text || b.text.colour != a.text.colour ||
          b.text.side != a.text.side || b.markerLine != a.markerLine)
        continue;
      const double y = b.text.of.y();
      if (std::max(bottom, y) - std::min(top, y) > 0.5 * a.markerLine) continue;
      if (std::max(lo, b.text.lo) > std::min(hi, b.text.hi)) continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      lo = std::max(lo, b.text.lo), hi = std::min(hi, b.text.hi);
      x = a.text.side == Side::RightOf ? std::max(x, b.text.of.x()) : std::min(x, b.text.of.x());
      group.push_back(j);
    }
    if (group.size() < 2) continue;
    for (const std::size_t j : group) taken[j] = true;
    // One marker on the middle row, pointing within its reach of every
    // point: where it stands reading as each one's own, they stand once
    // (else it is taken back, and each tries its own).
    Kept k = a;
    for (const std::size_t j : group) k.shares.push_back(kept[j].text);
    const double row = (top + bottom) / 2;
    // (Its strokes' middle on that row, in its font.)
    {
      const TextSettingsGuard font(pic);
      pic.FontName = a.text.fontName, pic.FontSize = a.text.fontSize, pic.FontBold = a.text.fontBold;
      k.text.y = row - pic.TextInkPx(a.text.text).center().y();
    }
    k.text.of = QPointF(x, row);
    k.text.lo = lo, k.text.hi = hi;
    k.text.x = std::clamp(k.text.x, lo, hi);
    k.text.leaveOut = TextPlacement::LeaveOut::Unrecorded;
    shared.emplace_back(i, std::move(k));
  }
  for (auto it = shared.rbegin(); it != shared.rend(); ++it)
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(it->first), std::move(it->second));
}

int ChartLabels::PlaceAll() {
  int markersOut = 0;
  constexpr int kFirst = std::numeric_limits<int>::min(), kEnd = std::numeric_limits<int>::max();
  const int column = 2 * Rank(LabelPlace::Column, true, TextPlacement::Side::Any);
  const bool trial =
      std::any_of(kept_.begin(), kept_.end(), [](const Kept& k) { return k.amongWinds; }) &&
      std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return Order(k, Winds::Before) == column; });
  if (!trial) {
    PlaceKept(place_, kept_, kFirst, kEnd, Winds::Before, false, &markersOut);
  } else {
    // The texts among the winds first where the column's numbers all
    // still find a place so (over the data, where crowded, as they may
    // anyway); else the first lines of their blocks alone first (a mark
    // the numbers make room for on their rows) and the rest after the
    // numbers, or all after them: the way that leaves out the fewest of
    // the numbers, the earlier of those alike.
    const TextPlacement::State start = place_.Now();
    const auto place = [&](Winds winds) {
      place_.Back(start);
      return winds == Winds::Before ? PlaceKept(place_, kept_, kFirst, column + 1, winds, true)
                                    : PlaceKept(place_, kept_, kFirst, column + 2, winds, winds != Winds::After);
    };
    Winds best = Winds::Before, last = best;
    int fewest = place(best);
    const bool split = std::any_of(kept_.begin(), kept_.end(), [](const Kept& k) { return k.aloneFirst; });
    for (const Winds winds : {Winds::Split, Winds::Pinned, Winds::After}) {
      if (fewest == 0 || (winds != Winds::After && !split)) continue;
      last = winds;
      if (const int lost = place(winds); lost < fewest) {
        best = winds;
        fewest = lost;
      }
    }
    if (last != best) place(best);
    PlaceKept(place_, kept_, best == Winds::Before ? column + 1 : column + 2, kEnd, best, false, &markersOut);
  }
  return markersOut;
}

void ChartLabels::PrintAll(PictureBox& pic) {
  collecting_ = false;
  // The marks by the column that say the same on one row (the members'
  // jets at one level): once, the first (the shown dataset's) for all.
  // (By their rank, those of one rank in the order handed over: their
  // places sorted, each text moved once.)
  std::vector<std::size_t> byRank(kept_.size());
  std::iota(byRank.begin(), byRank.end(), std::size_t{0});
  std::stable_sort(byRank.begin(), byRank.end(), [&](std::size_t a, std::size_t b) { return kept_[a].rank < kept_[b].rank; });
  std::vector<Kept> kept;
  kept.reserve(kept_.size());
  for (const std::size_t i : byRank) {
    Kept& k = kept_[i];
    const TextPlacement::Text& t = k.text;
    if (k.onceLine > 0 && std::any_of(kept.begin(), kept.end(), [&](const Kept& o) {
          return o.onceLine > 0 && o.text.text == t.text && o.text.colour == t.colour &&
                 std::abs(o.text.of.y() - t.of.y()) <= 0.25 * k.onceLine;
        }))
      continue;
    kept.push_back(std::move(k));
  }
  kept_ = std::move(kept);
  ShareMarkers(pic, kept_);
  // Where one of the shown dataset's markers finds no place, its values by
  // their points are tried again after the markers (each has room all
  // round its point, where a marker has its row only): that way stands
  // where it leaves more texts standing or clear and none fewer.
  const TextPlacement::State begin = place_.Now();
  const int point = Rank(LabelPlace::AtPoint, true, TextPlacement::Side::Any);
  const bool points = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.rank == point && !k.amongWinds; });
  if (PlaceAll() > 0 && points) {
    const auto count = [&](bool clear) {
      const auto& r = place_.Results();
      return std::count_if(r.begin() + static_cast<std::ptrdiff_t>(begin.placed), r.end(),
                           [&](const TextPlacement::Placed& p) { return !p.leftOut && (!clear || !p.lastResort); });
    };
    const auto standing = count(false), clear = count(true);
    place_.Back(begin);
    for (Kept& k : kept_) k.afterMarkers = k.rank == point && !k.amongWinds;
    PlaceAll();
    const auto standingNow = count(false), clearNow = count(true);
    if (standingNow < standing || clearNow < clear || (standingNow == standing && clearNow == clear)) {
      place_.Back(begin);
      for (Kept& k : kept_) k.afterMarkers = false;
      PlaceAll();
    }
  }
  kept_.clear();
  place_.PrintAll(pic);
  for (const TextPlacement::Placed& p : place_.Results())
    if (!p.leftOut && !p.ink.isEmpty()) printed_.push_back(p.ink);
}

}  // namespace ondrik
