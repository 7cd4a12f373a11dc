#include "overview/contourtexts.h"

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <utility>

#include "overview/draw.h"
#include "overview/plotters.h"
#include "platform/clipsegment.h"
#include "platform/picturebox.h"

namespace ondrik {

namespace {

using LeaveOut = TextPlacement::LeaveOut;

// The points tried along a line besides the tracing's places, at most:
// enough to find a gap among the texts of a busy picture, few enough to
// keep the search short; and per label's width of its length, so that a
// short line, which has little room to choose from, costs little.
constexpr size_t kMostPoints = 16;
constexpr double kPointsPerLabel = 2;
// And where none of those has room, the points tried along it at most.
constexpr size_t kMostDensePoints = 64;

// A corner a value may take and the point of its line it stands by.
struct Place {
  QPointF at, by;
};

// One line of a contour value, as far as it runs inside the picture
// unbroken: its text, colour, the places it may take in the order they are
// tried (round the tracing's places on it and points along it, best
// first), the tracing's places on it, the points along it, the width of
// its line and whether it runs a label's width.
struct ValueLine {
  int tag;
  std::string text;
  Color colour;
  std::vector<Place> places;   // best first
  std::vector<QPointF> own;     // the tracing's places on it
  std::vector<QPointF> points;  // along it, a few pixels apart
  int width = 1;                // of its pen
  bool long_ = false;
};

// How far past half its pen a line's data reaches: the half pixel round
// its middle the placement adds, and the pixels its cells round up to.
constexpr double kLineReach = 2.5;

// The rooms the marks of the extremes will take (their strokes grown by
// `grow`), looked up at once for any box (picture pixels).
class MarkRooms {
 public:
  MarkRooms(const PictureBox& pic, const std::vector<TextPlacement::Text>& marks, double grow)
      : w_(pic.PixelWidth()), h_(pic.PixelHeight()), sums_(static_cast<size_t>(w_ + 1) * static_cast<size_t>(h_ + 1), 0) {
    if (marks.empty()) return;
    std::vector<unsigned char> taken(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0);
    for (const TextPlacement::Text& m : marks) {
      const PixelBox r = InkBox(pic, m.text, m.x, m.y).Grown(grow);
      for (int y = std::max(0, Cell(r.top)); y <= std::min(h_ - 1, Cell(r.bottom)); ++y)
        for (int x = std::max(0, Cell(r.left)); x <= std::min(w_ - 1, Cell(r.right)); ++x)
          taken[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = 1;
    }
    const size_t W = static_cast<size_t>(w_) + 1;
    for (size_t y = 0; y < static_cast<size_t>(h_); ++y) {
      int row = 0;
      for (size_t x = 0; x < static_cast<size_t>(w_); ++x) {
        row += taken[y * static_cast<size_t>(w_) + x];
        sums_[(y + 1) * W + x + 1] = sums_[y * W + x + 1] + row;
      }
    }
    any_ = true;
  }
  // Whether a box meets one.
  bool Meets(const PixelBox& b) const {
    if (!any_) return false;
    const int x0 = std::clamp(Cell(b.left), 0, w_), x1 = std::clamp(Cell(b.right) + 1, 0, w_);
    const int y0 = std::clamp(Cell(b.top), 0, h_), y1 = std::clamp(Cell(b.bottom) + 1, 0, h_);
    if (x0 >= x1 || y0 >= y1) return false;
    const size_t W = static_cast<size_t>(w_) + 1;
    const auto at = [&](int x, int y) { return sums_[static_cast<size_t>(y) * W + static_cast<size_t>(x)]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
  }

 private:
  static int Cell(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6))); }
  int w_, h_;
  std::vector<int> sums_;
  bool any_ = false;
};

// A value's strokes come no closer than this to a mark's, picture pixels:
// nearer, the mark could not stand at its node (the placement keeps a
// mark's strokes a pixel off another text's), and a pixel more keeps the
// two from reading as one.
constexpr double kMarkCore = 2;

// What a place of the plane stands on, best first. First by the marks of
// the extremes that may stand (a mark means something only at its node, a
// value anywhere along its line): clear of their rooms; within a room but
// clear of the strokes, where the mark still stands, a little closer; over
// a mark, which then is left out. Then by ground: quiet ground off the
// contours' lines; quiet ground over them (drawn after the texts, they
// keep out of the texts' rooms); and the same off quiet ground (a text
// half on a cell reads on its rim, but stands better on one colour over
// the data).
class Ranks {
 public:
  static constexpr int kGrounds = 4;
  static constexpr int kCount = 3 * kGrounds;
  Ranks(const QuietGround& quiet, const TextPlacement& contours, const MarkRooms& rooms, const MarkRooms& strokes)
      : quiet_(quiet), contours_(contours), rooms_(rooms), strokes_(strokes) {}
  int Of(const PixelBox& room) const {
    const QRectF r(room.left, room.top, room.right - room.left, room.bottom - room.top);
    const int marks = !rooms_.Meets(room) ? 0 : strokes_.Meets(room.Grown(-kTextGap)) ? 2 : 1;
    return kGrounds * marks + (quiet_.Under(room) ? 0 : 2) + (contours_.Clear(r) ? 0 : 1);
  }

 private:
  const QuietGround& quiet_;
  const TextPlacement& contours_;
  const MarkRooms& rooms_;    // the marks' rooms
  const MarkRooms& strokes_;  // their strokes, kMarkCore round
};

// Places gathered by rank, given back best first.
class RankedPlaces {
 public:
  void Add(int rank, const Place& p) { byRank_[static_cast<size_t>(rank)].push_back(p); }
  void Add(const RankedPlaces& o) {
    for (size_t r = 0; r < byRank_.size(); ++r) byRank_[r].insert(byRank_[r].end(), o.byRank_[r].begin(), o.byRank_[r].end());
  }
  // Those on quiet ground off the contours' lines.
  std::vector<Place> Clearest() const {
    std::vector<Place> out;
    for (size_t r = 0; r < byRank_.size(); r += Ranks::kGrounds) out.insert(out.end(), byRank_[r].begin(), byRank_[r].end());
    return out;
  }
  // All of them, best first.
  std::vector<Place> All() const {
    std::vector<Place> out;
    for (const std::vector<Place>& r : byRank_) out.insert(out.end(), r.begin(), r.end());
    return out;
  }

 private:
  std::array<std::vector<Place>, Ranks::kCount> byRank_;
};

// The corners that put a label beside a point of its line, clear of the
// line by its room: below right (as the tracing's places), above right,
// below left, above left, below, above, right, left; and last on the point
// itself, in a gap of its line (drawn after the texts, it keeps out of
// their rooms); those whose ink stands inside the picture, each with the
// rank of its room.
class Corners {
 public:
  Corners(const PictureBox& pic, const Ranks& ranks, const std::string& text, int lineWidth)
      : ranks_(ranks), ink_(InkBox(pic, text, 0, 0)), scale_(pic.DeviceScale()),
        w_(pic.PixelWidth()), h_(pic.PixelHeight()), off_(kTextGap + lineWidth / 2.0 + kLineReach) {}
  double Width() const { return ink_.right - ink_.left; }
  void Round(const QPointF& by, RankedPlaces& out) const {
    static constexpr int kSides[9][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 0}};
    const double w = ink_.right - ink_.left, h = ink_.bottom - ink_.top, off = off_;
    for (const auto& [sx, sy] : kSides) {
      const double left = sx > 0 ? by.x() + off : sx < 0 ? by.x() - off - w : by.x() - w / 2;
      const double top = sy > 0 ? by.y() + off : sy < 0 ? by.y() - off - h : by.y() - h / 2;
      const double x = left - ink_.left, y = top - ink_.top;
      const PixelBox ink = InkMoved(ink_, scale_, x, y);
      if (ink.left < 1 || ink.top < 1 || ink.right > w_ - 1 || ink.bottom > h_ - 1) continue;
      out.Add(ranks_.Of(ink.Grown(kTextGap)), {QPointF(x, y), by});
    }
  }

 private:
  const Ranks& ranks_;
  PixelBox ink_;
  double scale_;
  int w_, h_;
  double off_;
};

// The pieces of the segments [from, to) inside the picture, a pixel in
// from its edges, gathered into lines: two pieces are of one line where
// one ends where the other begins (the tracing gives a crossing of two
// cells once, so both have it to the last bit); an end cut at the edge
// joins nothing. Each line: its pieces.
std::vector<std::vector<QLineF>> LinesInside(const std::vector<ContourLine>& segments, size_t from, size_t to, int w,
                                             int h) {
  std::vector<QLineF> pieces;
  struct End {
    double x, y;
    size_t piece;
  };
  std::vector<End> ends;
  for (size_t i = from; i < to; ++i) {
    const ContourLine& l = segments[i];
    // A piece traced through values out of range (a file's garbage) has no
    // place to carry a value.
    if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2)) continue;
    double t0, t1;
    if (!SegmentInside(l.x1, l.y1, l.x2, l.y2, 1, 1, w - 1, h - 1, t0, t1)) continue;
    const QLineF whole(l.x1, l.y1, l.x2, l.y2);
    if (t0 == 0) ends.push_back({l.x1, l.y1, pieces.size()});
    if (t1 == 1) ends.push_back({l.x2, l.y2, pieces.size()});
    pieces.emplace_back(whole.pointAt(t0), whole.pointAt(t1));
  }
  // Union of the pieces that share an end.
  std::vector<size_t> up(pieces.size());
  for (size_t i = 0; i < up.size(); ++i) up[i] = i;
  const auto root = [&](size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (size_t i = 1; i < ends.size(); ++i)
    if (ends[i].x == ends[i - 1].x && ends[i].y == ends[i - 1].y) up[root(ends[i].piece)] = root(ends[i - 1].piece);
  std::vector<std::vector<QLineF>> lines;
  std::vector<size_t> lineOf(pieces.size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    size_t& l = lineOf[root(i)];
    if (l == pieces.size()) {
      l = lines.size();
      lines.emplace_back();
    }
    lines[l].push_back(pieces[i]);
  }
  return lines;
}

// The lines of a field with the places each may take: round the tracing's
// own places on it first, then round points along it a few pixels apart,
// by rank.
std::vector<ValueLine> LinesOf(const PictureBox& pic, const Ranks& ranks, const TracedField& f) {
  std::vector<ValueLine> out;
  const int W = pic.PixelWidth(), H = pic.PixelHeight();
  // The lines of a value come together, in the order of the values (whose
  // tags rise), and so do its label places.
  size_t from = 0, label = 0;
  for (const ContourValue& v : f.values) {
    while (from < f.lines.size() && f.lines[from].tag < v.tag) ++from;
    size_t to = from;
    while (to < f.lines.size() && f.lines[to].tag == v.tag) ++to;
    while (label < f.labels.size() && f.labels[label].tag < v.tag) ++label;
    size_t labelsEnd = label;
    while (labelsEnd < f.labels.size() && f.labels[labelsEnd].tag == v.tag) ++labelsEnd;
    const Corners corners(pic, ranks, v.text, f.width);
    const std::vector<std::vector<QLineF>> lines = LinesInside(f.lines, from, to, W, H);
    // The tracing's places on each line: at an end of one of its pieces.
    struct End {
      QPointF at;
      size_t line;
    };
    std::vector<End> ends;
    for (size_t n = 0; n < lines.size(); ++n)
      for (const QLineF& p : lines[n]) ends.insert(ends.end(), {{p.p1(), n}, {p.p2(), n}});
    const auto before = [](const QPointF& a, const QPointF& b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); };
    std::sort(ends.begin(), ends.end(), [&](const End& a, const End& b) { return before(a.at, b.at); });
    std::vector<std::vector<QPointF>> own(lines.size());
    for (size_t i = label; i < labelsEnd; ++i) {
      const QPointF at(f.labels[i].x, f.labels[i].y);
      const auto e = std::lower_bound(ends.begin(), ends.end(), at, [&](const End& a, const QPointF& p) { return before(a.at, p); });
      if (e != ends.end() && e->at == at) own[e->line].push_back(at);
    }
    for (size_t n = 0; n < lines.size(); ++n) {
      const std::vector<QLineF>& pieces = lines[n];
      ValueLine c{v.tag, v.text, v.colour, {}, {}, {}, f.width, false};
      double length = 0;
      for (const QLineF& p : pieces) length += p.length();
      c.long_ = length >= corners.Width();
      // Points every few pixels, closer on a short line, one to a square of
      // that size; as many as are tried, spread over the line.
      const double step = std::clamp(length / 12, 2.0, std::max(2.0, corners.Width() / 2));
      struct Point {
        long key;
        QPointF at;
      };
      std::vector<Point> points;
      for (const QLineF& p : pieces) {
        const int n = std::min(64, static_cast<int>(p.length() / step));
        for (int k = 0; k <= n + 1; ++k) {
          const QPointF at = p.pointAt(std::min(1.0, k / (n + 1.0)));
          points.push_back({std::lround(at.y() / step) * 100000 + std::lround(at.x() / step), at});
        }
      }
      std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.key < b.key; });
      points.erase(std::unique(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.key == b.key; }),
                   points.end());
      // Round the tracing's places first, then round points along it; as
      // many of each as are tried, spread over it.
      RankedPlaces all;
      c.own = std::move(own[n]);
      const size_t most = std::clamp<size_t>(static_cast<size_t>(kPointsPerLabel * length / std::max(1.0, corners.Width())),
                                             1, kMostPoints);
      const auto spread = [&](size_t n) { return std::max<size_t>(1, (n + most - 1) / most); };
      for (size_t i = 0; c.long_ && i < c.own.size(); i += spread(c.own.size())) corners.Round(c.own[i], all);
      for (size_t i = 0; c.long_ && i < points.size(); i += spread(points.size())) corners.Round(points[i].at, all);
      c.places = all.All();
      for (const Point& p : points) c.points.push_back(p.at);
      out.push_back(std::move(c));
    }
    from = to;
    label = labelsEnd;
  }
  return out;
}

}  // namespace

size_t OrderMarks(const PictureBox& pic, std::vector<TextPlacement::Text>& marks) {
  const size_t n = marks.size();
  if (n < 2) return n;
  std::vector<PixelBox> inks(n);
  for (size_t i = 0; i < n; ++i) inks[i] = InkBox(pic, marks[i].text, marks[i].x, marks[i].y);
  // Two marks stand in each other's way where their strokes come within
  // the pixel the placement keeps between a mark and another text.
  constexpr double kApart = 1;
  std::vector<size_t> byLeft(n);
  for (size_t i = 0; i < n; ++i) byLeft[i] = i;
  std::sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return inks[a].left < inks[b].left; });
  std::vector<std::vector<size_t>> near(n);
  for (size_t a = 0; a < n; ++a) {
    const PixelBox& i = inks[byLeft[a]];
    for (size_t b = a + 1; b < n && inks[byLeft[b]].left < i.right + kApart; ++b) {
      const PixelBox& j = inks[byLeft[b]];
      if (j.top < i.bottom + kApart && i.top < j.bottom + kApart) {
        near[byLeft[a]].push_back(byLeft[b]);
        near[byLeft[b]].push_back(byLeft[a]);
      }
    }
  }
  // Each time the open mark in the way of the fewest open others (the
  // first of them): it stands, its neighbours wait.
  enum : unsigned char { kOpen, kStands, kWaits };
  std::vector<unsigned char> state(n, kOpen);
  std::vector<size_t> inWay(n);
  using Entry = std::pair<size_t, size_t>;  // (in the way of, mark)
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (size_t i = 0; i < n; ++i) open.push({inWay[i] = near[i].size(), i});
  std::vector<size_t> order;
  order.reserve(n);
  while (!open.empty()) {
    const auto [count, i] = open.top();
    open.pop();
    if (state[i] != kOpen || count != inWay[i]) continue;  // (an old entry)
    state[i] = kStands;
    order.push_back(i);
    for (const size_t j : near[i]) {
      if (state[j] != kOpen) continue;
      state[j] = kWaits;
      for (const size_t k : near[j])
        if (state[k] == kOpen) open.push({--inWay[k], k});
    }
  }
  const size_t stand = order.size();
  for (size_t i = 0; i < n; ++i)
    if (state[i] == kWaits) order.push_back(i);
  std::vector<TextPlacement::Text> ordered;
  ordered.reserve(n);
  for (const size_t i : order) ordered.push_back(std::move(marks[i]));
  marks = std::move(ordered);
  return stand;
}

TextPlacement::Text PlaneTextAt(const PictureBox& pic, const std::string& text, double x, double y, Color c) {
  TextPlacement::Text t;
  t.text = text;
  t.x = x;
  t.y = y;
  t.fontName = pic.FontName;
  t.fontSize = pic.FontSize;
  t.fontBold = pic.FontBold;
  t.colour = c;
  t.ground = TextPlacement::Ground::Rim;
  t.lastResortGround = TextPlacement::Ground::None;
  t.margin = kTextGap;
  // The plane's face stands a pixel above the floor: a smaller one would
  // gain no room, and would not stand where its places put it.
  t.mayShrink = false;
  return t;
}

void PlaceContourTexts(PictureBox& pic, TextPlacement& place, std::vector<TracedField>& fields,
                       std::vector<TextPlacement::Text> first) {
  if (fields.empty() && first.empty()) return;
  // A text stands on one colour of the cells and bars painted, or on the
  // black back colour and the dark shading of the driest humidity class,
  // which both lie far under its brightness; off the contours' lines where
  // it can.
  const QuietGround quiet(pic, {pic.BackColor, HumidityClassColour(1)});
  GroundColours(pic, place);
  // The marks of the extremes inside the picture, centred on their nodes.
  std::vector<TextPlacement::Text> marks;
  for (const TracedField& f : fields)
    for (const PlaneText& m : f.marks) {
      const PixelBox ink = InkBox(pic, m.text, m.x, m.y);
      if (ink.left < 1 || ink.top < 1 || ink.right > pic.PixelWidth() - 1 || ink.bottom > pic.PixelHeight() - 1) continue;
      TextPlacement::Text t = PlaneTextAt(pic, m.text, m.x, m.y, m.colour);
      t.labels = TextPlacement::Labels::Point;
      t.of = m.of;
      t.leaveOut = LeaveOut::Never;
      marks.push_back(std::move(t));
    }
  // The marks that stand, and the values' places ranked by them; those in
  // their way come after them, where a value leaves one room.
  // (Ordered before the range is taken: the order moves the marks.)
  const size_t stand = OrderMarks(pic, marks);
  const std::vector<TextPlacement::Text> standing(marks.begin(), marks.begin() + static_cast<long>(stand));
  const MarkRooms markRooms(pic, standing, kTextGap), markStrokes(pic, standing, kMarkCore);
  TextPlacement lines;
  lines.Begin(pic);
  for (const TracedField& f : fields)
    for (const ContourLine& l : f.lines) lines.Segment(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2), f.width);
  const Ranks ranks(quiet, lines, markRooms, markStrokes);
  // The title first, at its own place.
  for (TextPlacement::Text& t : first) place.Add(std::move(t));
  std::vector<ValueLine> valueLines;
  for (const TracedField& f : fields)
    for (ValueLine& c : LinesOf(pic, ranks, f)) valueLines.push_back(std::move(c));
  // 1. The value on every long line, those with the fewest places first (a
  // short one has little choice, a long one room to go elsewhere), each at
  // a place clear of the marks where it has one; then the marks, at their
  // nodes (a mark stands there and nowhere else, a value anywhere beside
  // its line; where a value has no other place, the mark gives way: a line
  // without its value reads as its neighbour's).
  std::vector<ValueLine*> order;
  for (ValueLine& c : valueLines)
    if (c.long_ && !c.places.empty()) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const ValueLine* a, const ValueLine* b) { return a->places.size() < b->places.size(); });
  const auto value = [&](const ValueLine& c, const std::vector<Place>& places) {
    TextPlacement::Text t = PlaneTextAt(pic, c.text, places.front().at.x(), places.front().at.y(), c.colour);
    t.labels = TextPlacement::Labels::Point;
    t.of = places.front().by;
    t.move = TextPlacement::Move::AmongPlaces;
    t.places.reserve(places.size());
    t.placesOf.reserve(places.size());
    for (const Place& p : places) {
      t.places.push_back(p.at);
      t.placesOf.push_back(p.by);
    }
    return t;
  };
  // Each line's value where it stands clear, before any is printed over
  // the data; then over the data, where it meets no other text; where
  // every place meets one, at more points along it. Where each went.
  const auto values = [&](TextPlacement& to, const std::vector<ValueLine*>& lines) {
    std::vector<TextPlacement::Placed> out;
    to.PlaceNow();
    const size_t base = to.Results().size();
    for (const ValueLine* c : lines) {
      TextPlacement::Text t = value(*c, c->places);
      t.leaveOut = LeaveOut::UnlessClear;
      to.Add(std::move(t));
    }
    to.PlaceNow();
    for (size_t i = 0; i < lines.size(); ++i) {
      const ValueLine* c = lines[i];
      if (const TextPlacement::Placed& clear = to.Results()[base + i]; !clear.leftOut) {
        out.push_back(clear);
        continue;
      }
      TextPlacement::Text t = value(*c, c->places);
      t.leaveOut = LeaveOut::Unrecorded;
      to.Add(std::move(t));
      TextPlacement::Placed p = to.PlaceNow();
      if (p.leftOut) {
        const Corners corners(pic, ranks, c->text, c->width);
        RankedPlaces wide;
        const size_t stride = std::max<size_t>(1, (c->points.size() + kMostDensePoints - 1) / kMostDensePoints);
        for (size_t k = 0; k < c->points.size(); k += stride) corners.Round(c->points[k], wide);
        std::vector<Place> places = wide.All();
        if (places.empty()) places = c->places;
        TextPlacement::Text more = value(*c, places);
        to.Add(std::move(more));
        p = to.PlaceNow();
      }
      out.push_back(p);
    }
    return out;
  };
  std::map<int, std::vector<QRectF>> set;  // the values printed, by contour value
  const std::vector<TextPlacement::Placed> placed = values(place, order);
  for (size_t i = 0; i < order.size(); ++i)
    if (!placed[i].leftOut) set[order[i]->tag].push_back(placed[i].ink);
  // 2. The marks.
  for (TextPlacement::Text& t : marks) place.Add(std::move(t));
  place.PlaceNow();
  // 3. More values round the tracing's places, a label's width apart along
  // a line, where they stand clear.
  for (const ValueLine& c : valueLines) {
    const Corners corners(pic, ranks, c.text, c.width);
    std::vector<QRectF>& mine = set[c.tag];
    const PixelBox ink = InkBox(pic, c.text, 0, 0);
    const double w = ink.right - ink.left, h = ink.bottom - ink.top;
    for (const QPointF& at : c.own) {
      // A label's width from the values of its contour value printed.
      const QRectF room(at.x() - 1.5 * w, at.y() - h / 2, 3 * w, h);
      if (std::any_of(mine.begin(), mine.end(), [&](const QRectF& o) { return room.intersects(o.adjusted(0, -1, 0, 1)); }))
        continue;
      RankedPlaces around;
      corners.Round(at, around);
      if (around.Clearest().empty()) continue;
      TextPlacement::Text t = value(c, around.Clearest());
      t.leaveOut = LeaveOut::UnlessClear;
      place.Add(std::move(t));
      const TextPlacement::Placed p = place.PlaceNow();
      if (!p.leftOut) mine.push_back(p.ink);
    }
  }
  // The lines, field by field and one stroke per colour, keeping out of
  // the texts' rooms; they are data.
  const DataMarksGuard data(pic, &DataShapes());
  const int width = pic.DrawWidth;
  std::vector<QLineF> pieces;
  for (const TracedField& f : fields) {
    struct Strokes {
      std::vector<double> xy;
      std::vector<PictureBox::PointRun> runs;
    };
    std::map<Color, Strokes> byColour;
    for (const ContourLine& l : f.lines) {
      pieces.clear();
      place.ClearOfTexts(QLineF(l.x1, l.y1, l.x2, l.y2), f.width, pieces);
      Strokes& s = byColour[l.colour];
      for (const QLineF& p : pieces) {
        s.runs.push_back({s.xy.size() / 2, 2});
        s.xy.insert(s.xy.end(),
                    {pic.PixelToX(p.x1()), pic.PixelToY(p.y1()), pic.PixelToX(p.x2()), pic.PixelToY(p.y2())});
      }
    }
    pic.DrawWidth = f.width;
    for (const auto& [colour, s] : byColour) pic.PolyLines(s.xy, s.runs, colour);
  }
  pic.DrawWidth = width;
  fields.clear();
}

}  // namespace ondrik
