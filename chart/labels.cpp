#include "chart/labels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>


namespace ondrik {

namespace {

using Move = TextPlacement::Move;
using Labels = TextPlacement::Labels;

// How far (text lines) a label of a level that points at nothing (the
// momentum winds, which start at their level's point) may slide along its
// row from its point: left, back over the trace and well into the chart
// (where the wind column's numbers take its row by a warm point), and
// right, away from it. One that points keeps to its side of its point
// instead.
constexpr double kLevelBackLines = 30;
constexpr double kLevelOnLines = 12;
// How far (text lines) a value at a point looks for a clear place; it
// never stands farther than a line from its point.
constexpr double kPointReachLines = 1;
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
  blocks_ = 0;
  way_ = -1;
  topPx_ = std::max(coveredTopPx, 0.0);
  kept_.clear();
  printed_.clear();
  place_.Begin(pic);
  if (coveredTopPx > 0) place_.Hold(QRectF(0, 0, pic.PixelWidth(), coveredTopPx));
}

bool ChartLabels::Make(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, double lo, double hi,
                       TextPlacement::Text& t, TextPlacement::Side side) const {
  t = TextPlacement::Text::At(pic, text);
  if (!std::isfinite(t.x) || !std::isfinite(t.y)) return false;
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
      break;
    case LabelPlace::HeightAxis:
      // It repeats up the axis: where a text that stands once (a caption
      // of a level) leaves it no room in its reach, it gives way.
      t.leaveOut = TextPlacement::LeaveOut::GiveWay;
      break;
    case LabelPlace::ColumnLeft:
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
      if (side == TextPlacement::Side::Any) {
        t.lo = t.x - kLevelBackLines * line;
        t.hi = t.x + kLevelOnLines * line;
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
      }
      break;
    case LabelPlace::UnderAxis:
      // It repeats along the axis: where a value that stands once (the
      // strip's, a wind's) leaves its reach no room, it gives way.
      t.leaveOut = TextPlacement::LeaveOut::GiveWay;
      [[fallthrough]];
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
  Keep({Rank(place, shown_, side), std::move(t), once});
}

void ChartLabels::PrintAmong(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of,
                             const std::vector<double>& xs) {
  if (!collecting_) {
    pic.Print(text, false);
    return;
  }
  TextPlacement::Text t;
  if (!Make(pic, text, place, of, 0, 0, t)) return;
  t.move = Move::AmongPlaces;
  for (const double x : xs) t.places.emplace_back(pic.XToPixel(x), t.y);
  Keep({Rank(place, shown_, TextPlacement::Side::Any), std::move(t)});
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
  for (const Line& l : lines) {
    pic.CurrentX = l.x;
    pic.CurrentY = l.y;
    TextPlacement::Text t;
    if (!Make(pic, l.text, place, l.of.value_or(of), lo, hi, t, side)) return;  // the block whole or not at all
    block.push_back(std::move(t));
  }
  // They move as one along the row of the first, as far as each still
  // stands by what it labels (a long line by its point as long as its
  // strokes reach within its reach of it).
  const int id = ++blocks_;
  const TextPlacement::Text lead = block.front();
  double widest = 0;
  for (const Line& l : lines) widest = std::max(widest, pic.TextWidthPx(l.text));
  for (TextPlacement::Text& t : block) {
    t.together = id;
    if (lead.move == Move::Nearest) {
      t.move = Move::AlongRow;
      t.lo = lead.x - lead.reach - widest;
      t.hi = lead.x + lead.reach;
    }
    Keep({Rank(place, shown_, side), std::move(t)});
  }
}

void ChartLabels::Keep(Kept k) {
  if (way_ >= 0) {
    k.ways = ways_;
    k.way = way_;
  }
  kept_.push_back(std::move(k));
}

void ChartLabels::FirstWay() {
  ++ways_;
  way_ = 0;
}

void ChartLabels::Otherwise() { ++way_; }

void ChartLabels::EndWays() {
  // Every way but the last only where clear: a later way is there for it.
  for (Kept& k : kept_)
    if (k.ways == ways_ && k.way < way_ && k.text.leaveOut == TextPlacement::LeaveOut::Never)
      k.text.leaveOut = TextPlacement::LeaveOut::UnlessClear;
  way_ = -1;
}

void ChartLabels::PrintAll(PictureBox& pic) {
  collecting_ = false;
  std::stable_sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) { return a.rank < b.rank; });
  // The marks by the column that say the same on one row (the members'
  // jets at one level): once, the first (the shown dataset's) for all.
  std::vector<const TextPlacement::Text*> once;
  // Of the ways of printing texts: the way handed over last, where its
  // texts went in the queue, and whether it stands (each of its texts
  // placed); a later way is handed over only where it does not.
  struct Way {
    int way = 0;
    std::size_t from = 0, to = 0;
    bool stands = false;
  };
  std::map<int, Way> ways;
  std::size_t added = 0;
  for (Kept& k : kept_) {
    const TextPlacement::Text& t = k.text;
    if (k.onceLine > 0 && std::any_of(once.begin(), once.end(), [&](const TextPlacement::Text* o) {
          return o->text == t.text && o->colour == t.colour && std::abs(o->of.y() - t.of.y()) <= 0.25 * k.onceLine;
        }))
      continue;
    if (k.ways != 0) {
      const auto [it, first] = ways.try_emplace(k.ways, Way{k.way, added, added});
      Way& w = it->second;
      if (!first && k.way != w.way) {
        if (!w.stands) {
          place_.PlaceNow();
          const auto& placed = place_.Results();
          w.stands = std::none_of(placed.begin() + static_cast<std::ptrdiff_t>(w.from),
                                  placed.begin() + static_cast<std::ptrdiff_t>(w.to),
                                  [](const TextPlacement::Placed& p) { return p.leftOut; });
        }
        w.way = k.way;
        w.from = w.to = added;
      }
      if (w.stands) continue;
      w.to = added + 1;
    }
    if (k.onceLine > 0) once.push_back(&t);
    place_.Add(t);
    ++added;
  }
  kept_.clear();
  place_.PrintAll(pic);
  for (const TextPlacement::Placed& p : place_.Results())
    if (!p.leftOut && !p.ink.isEmpty()) printed_.push_back(p.ink);
}

}  // namespace ondrik
