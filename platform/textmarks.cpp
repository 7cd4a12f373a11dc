// The marks a placement keeps its texts clear of: the cells of picture
// pixels that the data drawn on the picture (lines, rings, dots, boxes) and
// the lines handed over by their geometry cover; and the rooms its texts
// took, as a placement goes back from them and as the lines drawn after
// the texts keep out of them.
#include "platform/textplace.h"

#include <QPolygon>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/clipsegment.h"

namespace ondrik {

double TextPlacement::RowOf(double row, const QRectF& room, const QRectF& ink) {
  if (room.isEmpty()) return row;
  const double top = room.top() + ink.height() / 2;
  return std::clamp(row, top, std::max(top, room.bottom() - ink.height() / 2));
}

// A level's text with its middle within a quarter of its line of the row
// (of the nearest row its room holds it whole on, up to half a line away),
// a point's text within its line's height of the point; half a device
// pixel of rounding either way. A text that points stands on its side of
// its point, its pointing edge at most a few pixels past it and a few of
// its lines short of it.
bool TextPlacement::ReadsAsItsOwn(const Text& t, const QRectF& ink, double line, double scale, const QPointF& of) {
  const double slack = 0.5 / scale;
  switch (t.side) {
    case Side::Any:
      break;
    case Side::RightOf:
      if (ink.left() < of.x() - PictureBox::kPointerPastPx - slack ||
          ink.left() > of.x() + PictureBox::kPointerReachLines * line + slack)
        return false;
      break;
    case Side::LeftOf:
      if (ink.right() > of.x() + PictureBox::kPointerPastPx + slack ||
          ink.right() < of.x() - PictureBox::kPointerReachLines * line - slack)
        return false;
      break;
  }
  switch (t.labels) {
    case Labels::Row: {
      const double row = RowOf(of.y(), t.rowRoom, ink);
      if (std::abs(row - of.y()) > 0.5 * line + slack) return false;
      return std::abs(ink.center().y() - row) <= 0.25 * line + slack;
    }
    case Labels::Point: {
      const double dx = std::max({ink.left() - of.x(), of.x() - ink.right(), 0.0});
      const double dy = std::max({ink.top() - of.y(), of.y() - ink.bottom(), 0.0});
      return dx * dx + dy * dy <= (line + slack) * (line + slack);
    }
    case Labels::Place:
      return true;
  }
  return true;
}

bool TextPlacement::ReadsAsItsOwn(const Text& t, const QRectF& ink, double line, double scale) {
  return ReadsAsItsOwn(t, ink, line, scale, t.of);
}

void TextPlacement::SetCells(Cells& cells, int words, int w, int h, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w - 1);
  y1 = std::min(y1, h - 1);
  for (int y = y0; y <= y1; ++y) {
    std::uint64_t* row = &cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(words)];
    for (int x = x0; x <= x1;) {
      const int bit = x % 64, n = std::min(64 - bit, x1 - x + 1);
      const std::uint64_t mask = (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << bit;
      row[x / 64] |= mask;
      x += n;
    }
  }
}

void TextPlacement::ClearColumns(const QRectF& room, std::vector<bool>& out) const {
  out.assign(static_cast<std::size_t>(std::max(0.0, std::ceil(room.width()))), false);
  if (out.empty() || !FiniteRect(room)) return;
  // Each column's cells are the first's moved by whole pixels; the taken
  // cells of their rows ORed once over all the columns they meet.
  const QRect first = CellsOf(QRectF(room.left(), room.top(), 1, room.height()));
  const int n = static_cast<int>(out.size());
  Cells band;
  Band(first.top(), first.bottom() + 1, true, true, std::max(first.left(), 0) / 64,
       std::max(first.right() + n - 1, 0) / 64, band);
  for (int i = 0; i < n; ++i) {
    bool clear = true;
    for (int x = std::max(first.left() + i, 0); clear && x <= std::min(first.right() + i, w_ - 1); ++x)
      clear = ((band[static_cast<std::size_t>(x / 64)] >> (x % 64)) & 1U) == 0;
    out[static_cast<std::size_t>(i)] = clear;
  }
}

namespace {

// The cells from..to of a row of w cells that a run x0..x1 (picture pixels)
// sets; none for a run off the row.
inline bool RunCells(int w, double x0, double x1, int& from, int& to) {
  if (!(x0 <= x1) || x1 < 0 || x0 >= w) return false;
  // (Cells from the one holding x0 to the one holding x1; both are at least
  // -1 here, so that the cast rounds down.)
  from = std::max(0, static_cast<int>(std::max(x0, -1.0) + 1) - 1);
  to = std::min(w - 1, static_cast<int>(std::min(x1, static_cast<double>(w)) + 1) - 1);
  return true;
}

// Sets the cells from..to of a row, in each of the rows given.
template <typename... Rows>
inline void OrCells(int from, int to, Rows*... rows) {
  const int a = from >> 6, b = to >> 6;
  const std::uint64_t first = ~std::uint64_t{0} << (from & 63), last = ~std::uint64_t{0} >> (63 - (to & 63));
  if (a == b) {
    ((rows[a] |= first & last), ...);
    return;
  }
  ((rows[a] |= first), ...);
  for (int i = a + 1; i < b; ++i) ((rows[i] = ~std::uint64_t{0}), ...);
  ((rows[b] |= last), ...);
}

// Each row y of a line from a to b within `half` of the row, widened by
// `half`, as run(y, x0, x1): every cell the pen may set, in a picture of
// w x h cells.
template <typename F>
[[gnu::always_inline]] inline void LineRows(const QPointF& a, const QPointF& b, double half, int w, int h, F&& run) {
  const QPointF& p = a.y() <= b.y() ? a : b;
  const QPointF& q = a.y() <= b.y() ? b : a;
  if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y())) return;
  if (std::max(p.x(), q.x()) + half < 0 || std::min(p.x(), q.x()) - half > w) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(std::max(p.y() - half, -1.0))));
  const int y1 = std::min(h - 1, static_cast<int>(std::floor(std::min(q.y() + half, static_cast<double>(h)))));
  const double px = p.x(), py = p.y(), qx = q.x(), qy = q.y();
  const double dy = qy - py;
  if (!(dy > 0)) {
    // Level: the same run on every row.
    for (int y = y0; y <= y1; ++y)
      if (std::max(py, y - half) <= std::min(qy, y + 1 + half)) run(y, std::min(px, qx) - half, std::max(px, qx) + half);
    return;
  }
  const double slope = (qx - px) / dy;
  for (int y = y0; y <= y1; ++y) {
    const double lo = std::max(py, y - half), hi = std::min(qy, y + 1 + half);
    if (lo > hi) continue;
    const double xa = px + slope * (lo - py), xb = px + slope * (hi - py);
    run(y, std::min(xa, xb) - half, std::max(xa, xb) + half);
  }
}

// Whether a cell of `cells` (those inside the w x h picture) is set in one
// or in other (when given), each `words` words a row.
bool AnySet(const std::vector<std::uint64_t>& one, const std::vector<std::uint64_t>* other, const QRect& cells, int w,
            int h, int words) {
  const int x0 = std::max(cells.left(), 0), x1 = std::min(cells.right(), w - 1);
  for (int y = std::max(cells.top(), 0); y <= std::min(cells.bottom(), h - 1); ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(words);
    for (int x = x0; x <= x1;) {
      const int bit = x % 64, n = std::min(64 - bit, x1 - x + 1);
      const std::uint64_t mask = (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << bit;
      const std::size_t i = at + static_cast<std::size_t>(x / 64);
      if (((one[i] | (other != nullptr ? (*other)[i] : 0)) & mask) != 0) return true;
      x += n;
    }
  }
  return false;
}

}  // namespace

int TextPlacement::ColourIndex(Color colour) {
  // The colour asked last first: marks of one colour come together (each
  // line drawn asks for its colour and lets it go).
  if (lastColour_ < colourList_.size() && colourList_[lastColour_] == colour) return static_cast<int>(lastColour_);
  for (std::size_t i = 0; i < colourList_.size(); ++i)
    if (colourList_[i] == colour) {
      lastColour_ = i;
      return static_cast<int>(i);
    }
  lastColour_ = colourList_.size();
  colourList_.push_back(colour);
  if (colourRuns_.size() < colourList_.size()) colourRuns_.emplace_back();
  if (colourCells_.size() < colourList_.size()) colourCells_.emplace_back();
  std::vector<std::size_t>& alike = alikeOf_.emplace_back();
  for (std::size_t i = 0; i < alike_.size(); ++i)
    if (alike_[i].underStrokes ? AlikeUnderStrokes(colour, alike_[i].colour) : Alike(colour, alike_[i].colour))
      alike.push_back(i);
  return static_cast<int>(colourList_.size()) - 1;
}

TextPlacement::Run* TextPlacement::ShapeRuns() {
  if (shapeRuns_.size() < 2 * static_cast<std::size_t>(h_)) shapeRuns_.resize(2 * static_cast<std::size_t>(h_));
  return shapeRuns_.data();
}

void TextPlacement::LayRuns(const Run* runs, std::size_t n) {
  std::uint64_t* const marks = (markTag_ != 0 ? tagged_ : data_).data();
  std::uint64_t* const taken = taken_.data();
  std::uint64_t* const away = away_.data();
  const std::size_t words = static_cast<std::size_t>(words_);
  const auto at = [&](std::size_t i) { return static_cast<std::size_t>(runs[i].y) * words; };
  if (markAway_)
    for (std::size_t i = 0; i < n; ++i) OrCells(runs[i].from, runs[i].to, marks + at(i), taken + at(i), away + at(i));
  else
    for (std::size_t i = 0; i < n; ++i) OrCells(runs[i].from, runs[i].to, marks + at(i), taken + at(i));
  if (colour_ >= 0) LayColour(runs, n);
}

void TextPlacement::LayColour(const Run* runs, std::size_t n) {
  const std::size_t c = static_cast<std::size_t>(colour_), words = static_cast<std::size_t>(words_);
  const auto lay = [&](Cells& cells) {
    for (std::size_t i = 0; i < n; ++i) OrCells(runs[i].from, runs[i].to, cells.data() + static_cast<std::size_t>(runs[i].y) * words);
  };
  if (Cells& cells = colourCells_[c]; !cells.empty()) {
    lay(cells);
  } else {
    colourRuns_[c].insert(colourRuns_[c].end(), runs, runs + n);
    SettleColour();
  }
  for (const std::size_t i : alikeOf_[c]) lay(alike_[i].cells);
}

void TextPlacement::SettleColour() {
  std::vector<Run>& runs = colourRuns_[static_cast<std::size_t>(colour_)];
  if (runs.size() <= taken_.size()) return;
  Cells& cells = colourCells_[static_cast<std::size_t>(colour_)];
  cells.assign(taken_.size(), 0);
  for (const Run& r : runs) OrCells(r.from, r.to, &cells[static_cast<std::size_t>(r.y) * static_cast<std::size_t>(words_)]);
  runs.clear();
}

void TextPlacement::MarkCells(int x0, int y0, int x1, int y1) {
  SetCells(markTag_ != 0 ? tagged_ : data_, words_, w_, h_, x0, y0, x1, y1);
  if (markAway_) SetCells(away_, words_, w_, h_, x0, y0, x1, y1);
  SetCells(taken_, words_, w_, h_, x0, y0, x1, y1);
  if (colour_ < 0 || std::max(x0, 0) > std::min(x1, w_ - 1)) return;
  Run* const runs = ShapeRuns();
  std::size_t n = 0;
  for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y) runs[n++] = {y, std::max(x0, 0), std::min(x1, w_ - 1)};
  LayColour(runs, n);
}

void TextPlacement::MarkInColour(std::optional<Color> colour) { colour_ = colour ? ColourIndex(*colour) : -1; }

std::optional<Color> TextPlacement::OwnRimOver(const Text& t, const Placed& p) {
  const bool ownRim = p.lastResort && p.ground == Ground::Rim && t.lastResortGround == Ground::None;
  return ownRim && t.rimOverOwnColourOnly ? std::optional<Color>(t.colour) : std::nullopt;
}

void TextPlacement::GroundInColour(int y, int x0, int x1, Color colour) {
  if (y < 0 || y >= h_ || x1 < 0 || x0 >= w_ || x0 > x1) return;
  const int kept = colour_;
  colour_ = ColourIndex(colour);
  const Run run{y, std::max(x0, 0), std::min(x1, w_ - 1)};
  LayColour(&run, 1);
  colour_ = kept;
  if (!GroundColour(colour)) groundColours_.push_back(colour);
}

bool TextPlacement::GroundColour(Color colour) const {
  return std::find(groundColours_.begin(), groundColours_.end(), colour) != groundColours_.end();
}

bool TextPlacement::OffData(const QPoint& devicePx) const {
  const int x = static_cast<int>(std::floor(devicePx.x() / scale_)), y = static_cast<int>(std::floor(devicePx.y() / scale_));
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  const std::size_t word = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_) + static_cast<std::size_t>(x / 64);
  return ((data_[word] | tagged_[word]) >> (x % 64) & 1) == 0;
}

void TextPlacement::OffDataRow(int y, int x0, int x1, std::vector<char>& off) const {
  off.assign(static_cast<std::size_t>(std::max(0, x1 - x0 + 1)), 0);
  const int cy = static_cast<int>(std::floor(y / scale_));
  if (cy < 0 || cy >= h_) return;
  const std::size_t at = static_cast<std::size_t>(cy) * static_cast<std::size_t>(words_);
  const std::uint64_t* const data = data_.data() + at;
  const std::uint64_t* const tagged = tagged_.data() + at;
  for (int x = x0; x <= x1; ++x) {
    const int cx = static_cast<int>(std::floor(x / scale_));
    if (cx < 0 || cx >= w_) continue;
    const std::size_t word = static_cast<std::size_t>(cx / 64);
    off[static_cast<std::size_t>(x - x0)] = ((data[word] | tagged[word]) >> (cx % 64) & 1) == 0 ? 1 : 0;
  }
}

void TextPlacement::MarkDisc(double cx, double cy, double r) {
  if (!std::isfinite(cx) || !std::isfinite(cy)) return;
  MarkCells(static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
            static_cast<int>(std::floor(cx + r)), static_cast<int>(std::floor(cy + r)));
}

void TextPlacement::MarkCellsOfLine(const QPointF& a, const QPointF& b, double half) {
  // The line's cells row by row as runs, laid as any shape's are: each
  // array they go to in one pass.
  Run* const runs = ShapeRuns();
  std::size_t n = 0;
  const int w = w_;
  LineRows(a, b, half, w, h_, [&](int y, double x0, double x1) __attribute__((always_inline)) {
    if (int from, to; RunCells(w, x0, x1, from, to)) runs[n++] = {y, from, to};
  });
  LayRuns(runs, n);
}

void TextPlacement::Segment(const QPointF& a, const QPointF& b, double width, int tag) {
  const double half = std::max(width, 1.0) / 2 + 0.5;
  if (tag != 0) {
    const QRectF bounds = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
    if (!bounds.intersects(QRectF(0, 0, w_, h_))) return;
    const int i = static_cast<int>(lines_.size());
    lines_.push_back({QLineF(a, b), half, tag});
    EachBucket(bounds, [&](std::size_t c) { lineBuckets_[c].push_back(i); });
  }
  const int kept = markTag_;
  markTag_ = tag;
  MarkCellsOfLine(a, b, half);
  markTag_ = kept;
}

void TextPlacement::Rect(const QRectF& r) {
  if (!FiniteRect(r)) return;
  const QRectF n = r.normalized();
  MarkCells(static_cast<int>(std::floor(n.left())), static_cast<int>(std::floor(n.top())),
            static_cast<int>(std::ceil(n.right())) - 1, static_cast<int>(std::ceil(n.bottom())) - 1);
}

void TextPlacement::Ellipse(const QPointF& centre, double rx, double ry, double width) {
  if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(centre.x()) || !std::isfinite(centre.y())) return;
  const double half = std::max(width, 1.0) / 2 + 0.5;
  // Row by row, the outline's ring between the ellipse grown and shrunk by
  // half the pen.
  const double ox = rx + half, oy = ry + half, ix = rx - half, iy = ry - half;
  const double cx = centre.x(), cy = centre.y();
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - oy))), y1 = std::min(h_ - 1, static_cast<int>(std::floor(cy + oy)));
  Run* const runs = ShapeRuns();
  std::size_t n = 0;
  const auto run = [&](int y, double from, double to) {
    if (int c0, c1; RunCells(w_, from, to, c0, c1)) runs[n++] = {y, c0, c1};
  };
  for (int y = y0; y <= y1; ++y) {
    const double nearest = y > cy ? y - cy : (y + 1 < cy ? cy - (y + 1) : 0.0);
    const double farthest = std::max(std::fabs(y - cy), std::fabs(y + 1 - cy));
    if (nearest > oy) continue;
    const double outer = ox * std::sqrt(std::max(0.0, 1 - (nearest / oy) * (nearest / oy)));
    if (ix > 0 && iy > 0 && farthest < iy) {
      const double inner = ix * std::sqrt(std::max(0.0, 1 - (farthest / iy) * (farthest / iy)));
      run(y, cx - outer, cx - inner);
      run(y, cx + inner, cx + outer);
    } else {
      run(y, cx - outer, cx + outer);
    }
  }
  LayRuns(runs, n);
}

void TextPlacement::Dot(const QPointF& at, double radius) { MarkDisc(at.x(), at.y(), std::max(radius, 0.5)); }

namespace {

// A device pixel's middle in picture pixels (device pixels are drawn from
// their top-left corner).
QPointF PixelMiddle(const QPoint& p, double s) { return QPointF((p.x() + 0.5) / s, (p.y() + 0.5) / s); }

// A colour of Qt's as the drawing code names it.
Color ColourOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The width of a pen in picture pixels.
double PenWidth(const QPen& pen, double s) { return pen.style() == Qt::NoPen ? 0 : std::max(pen.widthF(), 1.0) / s; }

}  // namespace

void TextPlacement::MarkDrawnSegment(const QPoint& a, const QPoint& b, double width, double s) {
  if (markTag_ != 0)
    Segment(PixelMiddle(a, s), PixelMiddle(b, s), width, markTag_);
  else
    MarkCellsOfLine(PixelMiddle(a, s), PixelMiddle(b, s), width / 2 + 1 / s);
}

void TextPlacement::MarkLine(const QPoint& a, const QPoint& b, const QPen& pen, double deviceScale) {
  const double s = deviceScale > 0 ? deviceScale : 1;
  MarkInColour(ColourOf(pen.color()));
  MarkDrawnSegment(a, b, PenWidth(pen, s), s);
  MarkInColour(std::nullopt);
}

void TextPlacement::Mark(const PictureBox::DrawnShape& shape, double deviceScale) {
  using Kind = PictureBox::DrawnShape::Kind;
  const double s = deviceScale > 0 ? deviceScale : 1;
  const auto pt = [s](const QPointF& p) { return QPointF(p.x() / s, p.y() / s); };
  // Half the pen and the rounding of its device pixels, picture pixels.
  const double width = PenWidth(shape.pen, s);
  const double half = width / 2 + 1 / s;
  const QRectF area(shape.rect.left() / s, shape.rect.top() / s, shape.rect.width() / s, shape.rect.height() / s);
  const bool fills = shape.kind == Kind::Area || (shape.kind == Kind::Ellipse && shape.brush.style() != Qt::NoBrush);
  MarkInColour(ColourOf(fills ? shape.brush.color() : shape.pen.color()));
  struct Plain {  // the colour's marks end with the shape
    TextPlacement* p;
    ~Plain() { p->MarkInColour(std::nullopt); }
  } plain{this};
  switch (shape.kind) {
    case Kind::Lines: {
      if (shape.points.size() == 1) {
        const QPointF p = PixelMiddle(shape.points.front(), s);
        MarkDisc(p.x(), p.y(), half);
        break;
      }
      for (qsizetype i = 0; i + 1 < shape.points.size(); ++i) MarkDrawnSegment(shape.points[i], shape.points[i + 1], width, s);
      break;
    }
    case Kind::Outline: {
      const QRectF r(shape.rect.left() / s, shape.rect.top() / s, (shape.rect.width() + 1) / s,
                     (shape.rect.height() + 1) / s);
      for (const auto& [a, b] : {std::pair{r.topLeft(), r.topRight()}, std::pair{r.topRight(), r.bottomRight()},
                                 std::pair{r.bottomRight(), r.bottomLeft()}, std::pair{r.bottomLeft(), r.topLeft()}})
        MarkCellsOfLine(a, b, half);
      break;
    }
    case Kind::Ellipse: {
      const QPointF c = pt(shape.centre + QPointF(0.5, 0.5));
      if (shape.brush.style() != Qt::NoBrush)
        Rect(QRectF(c.x() - shape.rx / s - half, c.y() - shape.ry / s - half, 2 * (shape.rx / s + half),
                    2 * (shape.ry / s + half)));
      else
        Ellipse(c, shape.rx / s, shape.ry / s, width);
      break;
    }
    case Kind::Area:
      Rect(area);
      break;
  }
}

TextPlacement::Sources TextPlacement::SourcesOf(bool data, bool lines) const {
  if (!data && overData_ != nullptr) return {&texts_, overData_};
  if (data && lines) return {&taken_, nullptr};
  if (data) return {&texts_, &data_};
  if (lines) return {&texts_, &tagged_};
  return {&texts_, nullptr};
}

QRect TextPlacement::CellsOf(const QRectF& r) {
  const auto cell = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6))); };
  return QRect(QPoint(cell(r.left()), cell(r.top())), QPoint(cell(std::ceil(r.right())) - 1, cell(std::ceil(r.bottom())) - 1));
}

bool TextPlacement::CellsFree(const QRect& cells, bool data, bool lines) const {
  const auto [one, other] = SourcesOf(data, lines);
  return !AnySet(*one, other, cells, w_, h_, words_);
}

bool TextPlacement::Clear(const QRectF& room, int tag) const {
  return FiniteRect(room) && CellsFree(CellsOf(room), true, tag == 0) && (tag == 0 || ClearOfOtherLines(room, tag));
}

const TextPlacement::Cells& TextPlacement::AlikeTo(Color colour, bool underStrokes) const {
  for (const AlikeCells& a : alike_)
    if (a.colour == colour && a.underStrokes == underStrokes) return a.cells;
  // Joined once; the marks of those colours laid from here on go to it as
  // well.
  const std::size_t asked = alike_.size();
  Cells& out = alike_.emplace_back(AlikeCells{colour, underStrokes, Cells(taken_.size(), 0)}).cells;
  for (std::size_t c = 0; c < colourList_.size(); ++c) {
    if (underStrokes ? !AlikeUnderStrokes(colourList_[c], colour) : !Alike(colourList_[c], colour)) continue;
    if (const Cells& cells = colourCells_[c]; !cells.empty())
      for (std::size_t i = 0; i < out.size(); ++i) out[i] |= cells[i];
    for (const Run& r : colourRuns_[c]) OrCells(r.from, r.to, &out[static_cast<std::size_t>(r.y) * static_cast<std::size_t>(words_)]);
    alikeOf_[c].push_back(asked);
  }
  return out;
}

void TextPlacement::Hold(const QRectF& room) {
  if (!FiniteRect(room)) return;
  held_.push_back(room.normalized());
  TakeRoom(room.normalized(), CellsOf(room.normalized()));
}

void TextPlacement::TakeRoom(const QRectF& r, const QRect& cells) {
  const int i = static_cast<int>(rooms_.size());
  rooms_.push_back(r);
  roomCells_.push_back(cells);
  EachBucket(r, [&](std::size_t c) { roomBuckets_[c].push_back(i); });
  SetCells(texts_, words_, w_, h_, cells.left(), cells.top(), cells.right(), cells.bottom());
  SetCells(taken_, words_, w_, h_, cells.left(), cells.top(), cells.right(), cells.bottom());
}

bool TextPlacement::AwayFromMarks(const QRectF& room) const {
  return FiniteRect(room) && !AnySet(away_, nullptr, CellsOf(room), w_, h_, words_);
}

bool TextPlacement::AwayFromMarks(const Text& t, const QRectF& ink, double line) const {
  const double q = 0.25 * line;
  QRectF room = ink.adjusted(-t.awayPx, -q, t.awayPx, q);
  if (ink.left() >= t.awayPastX) room.setLeft(std::max(room.left(), t.awayPastX));
  return AwayFromMarks(room);
}

bool TextPlacement::ClearOfColour(const QRectF& room, Color colour) const {
  if (!FiniteRect(room)) return false;
  const Cells& marks = AlikeTo(colour);
  const QRect cells = CellsOf(room);
  const int x0 = std::max(cells.left(), 0), x1 = std::min(cells.right(), w_ - 1);
  for (int y = std::max(cells.top(), 0); y <= std::min(cells.bottom(), h_ - 1); ++y)
    for (int x = x0; x <= x1; ++x)
      if ((marks[static_cast<std::size_t>(y) * static_cast<std::size_t>(words_) + static_cast<std::size_t>(x / 64)] >>
           (x % 64)) & 1U)
        return false;
  return true;
}

bool TextPlacement::ClearOfOtherLines(const QRectF& r, int tag) const {
  bool clear = true;
  EachBucket(r, [&](std::size_t c) {
    for (const int i : lineBuckets_[c]) {
      const TaggedLine& l = lines_[static_cast<std::size_t>(i)];
      double t0, t1;
      if (clear && l.tag != tag &&
          SegmentInside(l.line.x1(), l.line.y1(), l.line.x2(), l.line.y2(), r.left() - l.half, r.top() - l.half,
                        r.right() + l.half, r.bottom() + l.half, t0, t1))
        clear = false;
    }
  });
  return clear;
}

void TextPlacement::Band(int y0, int y1, bool data, bool lines, int from, int to, Cells& band) const {
  // Nothing stands off the picture (whether a text's strokes stay inside it
  // is asked of each place).
  band.assign(static_cast<std::size_t>(words_) + 2, 0);
  from = std::max(from, 0);
  to = std::min(to, words_ - 1);
  const auto [one, other] = SourcesOf(data, lines);
  std::uint64_t* const out = band.data();
  for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
    const std::uint64_t* const a = one->data() + at;
    if (other == nullptr) {
      for (int i = from; i <= to; ++i) out[i] |= a[i];
    } else {
      const std::uint64_t* const b = other->data() + at;
      for (int i = from; i <= to; ++i) out[i] |= a[i] | b[i];
    }
  }
}

void TextPlacement::Back(const State& state) {
  queued_.resize(std::min(queued_.size(), state.queued));
  placed_.resize(std::min(placed_.size(), state.placed));
  std::erase_if(kinPlaced_, [&](std::size_t i) { return i >= state.placed; });
  held_.resize(std::min(held_.size(), state.held));
  if (rooms_.size() <= state.rooms) return;
  const int kept = static_cast<int>(state.rooms);
  rooms_.resize(state.rooms);
  roomCells_.resize(state.rooms);
  for (std::vector<int>& bucket : roomBuckets_)  // each bucket's rooms in the order taken
    while (!bucket.empty() && bucket.back() >= kept) bucket.pop_back();
  outerOf_ = kNotBuilt;
  // The cells of the rooms kept, laid anew; the texts' cells and the
  // marks' make the cells taken.
  std::fill(texts_.begin(), texts_.end(), 0);
  for (const QRect& c : roomCells_) SetCells(texts_, words_, w_, h_, c.left(), c.top(), c.right(), c.bottom());
  for (std::size_t i = 0; i < taken_.size(); ++i) taken_[i] = data_[i] | tagged_[i] | texts_[i];
}

void TextPlacement::FindOuterRooms() const {
  outerBuckets_.resize(roomBuckets_.size());
  for (std::size_t c = 0; c < roomBuckets_.size(); ++c) {
    std::vector<int> by = roomBuckets_[c];
    const auto area = [&](int i) { return rooms_[static_cast<std::size_t>(i)].width() * rooms_[static_cast<std::size_t>(i)].height(); };
    std::stable_sort(by.begin(), by.end(), [&](int a, int b) { return area(a) > area(b); });
    std::vector<int>& outer = outerBuckets_[c];
    outer.clear();
    for (const int i : by) {
      const QRectF& r = rooms_[static_cast<std::size_t>(i)];
      const bool inside = std::any_of(outer.begin(), outer.end(), [&](int o) {
        const QRectF& k = rooms_[static_cast<std::size_t>(o)];
        return k.left() <= r.left() && k.top() <= r.top() && k.right() >= r.right() && k.bottom() >= r.bottom();
      });
      if (!inside) outer.push_back(i);
    }
  }
  outerOf_ = rooms_.size();
}

void TextPlacement::ClearOfTexts(const QLineF& line, double width, std::vector<QLineF>& out) const {
  const double half = std::max(width, 1.0) / 2;
  // The stretches of the line inside the rooms, merged, are left out.
  std::vector<std::pair<double, double>> cut;
  const QRectF bounds = QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
  if (outerOf_ != rooms_.size()) FindOuterRooms();
  EachBucket(bounds, [&](std::size_t c) {
    for (const int i : outerBuckets_[c]) {
      const QRectF& room = rooms_[static_cast<std::size_t>(i)];
      if (room.left() > bounds.right() || room.right() < bounds.left() || room.top() > bounds.bottom() ||
          room.bottom() < bounds.top())
        continue;
      const QRectF r = room.adjusted(-half, -half, half, half);
      double t0, t1;
      if (SegmentInside(line.x1(), line.y1(), line.x2(), line.y2(), r.left(), r.top(), r.right(), r.bottom(), t0, t1))
        cut.emplace_back(t0, t1);
    }
  });
  if (cut.empty()) {
    out.push_back(line);
    return;
  }
  const double length = line.length();
  const auto piece = [&](double a, double b) {
    if ((b - a) * length < 0.5) return;  // no dots where a line meets a room
    out.emplace_back(line.pointAt(a), line.pointAt(b));
  };
  std::sort(cut.begin(), cut.end());
  double from = 0;
  for (const auto& [a, b] : cut) {
    if (a > from) piece(from, a);
    from = std::max(from, b);
  }
  if (from < 1) piece(from, 1);
}

// Two texts stand on one row where their strokes share half the shorter
// one's height; a device pixel of rounding counts against them.
bool TextPlacement::ApartFromKin(int kin, const QRectF& ink, double line) const {
  const double slack = 1 / scale_;
  return std::none_of(kinPlaced_.begin(), kinPlaced_.end(), [&](std::size_t i) {
    const QRectF& r = placed_[i].ink;
    if (queued_[i].kin != kin) return false;
    const double shared = std::min(r.bottom(), ink.bottom()) - std::max(r.top(), ink.top());
    if (shared <= 0.5 * std::min(r.height(), ink.height()) - slack) return false;
    return std::max(ink.left() - r.right(), r.left() - ink.right()) < line + slack;
  });
}

std::vector<QRectF> TextPlacement::OtherKindsNear(const Text& t, double apart) const {
  const QRectF near =
      t.move == Move::Region ? t.region.adjusted(-apart, -t.margin, apart, t.margin) : QRectF(0, 0, w_, h_);
  std::vector<QRectF> others;
  for (std::size_t j = 0; j < placed_.size(); ++j)
    if (!placed_[j].leftOut && queued_[j].apartBlanks <= 0 && placed_[j].ink.intersects(near))
      others.push_back(placed_[j].ink);
  return others;
}

void TextPlacement::KinBand(int kin, const QRectF& ink, double line, int c0, int n, Cells& band) const {
  const double slack = 1 / scale_;
  const int bits = static_cast<int>(band.size()) * 64;
  for (const std::size_t i : kinPlaced_) {
    const QRectF& r = placed_[i].ink;
    const double shared = std::min(r.bottom(), ink.bottom()) - std::max(r.top(), ink.top());
    if (queued_[i].kin != kin || shared <= 0.5 * std::min(r.height(), ink.height()) - slack) continue;
    // The moves d between these stand it within a line of r; a pixel in
    // from each end (the rounding of its corner is asked of each place).
    const double reach = line + slack;
    const int a = static_cast<int>(std::floor(r.left() - reach - ink.right())) + 2;
    const int b = static_cast<int>(std::ceil(r.right() + reach - ink.left())) - 2;
    // A bit at column c refuses the runs that start at c - n + 1 .. c.
    const int from = std::max(c0 + a + n - 1, 0), to = std::min(c0 + b, bits - 1);
    if (from <= to) OrCells(from, to, band.data());
  }
}

bool TextPlacement::SaidByKin(const Text& t, double line) const {
  if (t.kin == 0 || t.together != 0) return false;
  return std::any_of(kinPlaced_.begin(), kinPlaced_.end(), [&](std::size_t i) {
    const Text& k = queued_[i];
    return k.kin == t.kin && k.together == 0 && k.text == t.text && k.colour == t.colour &&
           std::abs(k.of.y() - t.of.y()) <= 0.25 * line;
  });
}

namespace {

using Cells = std::vector<std::uint64_t>;

// The first set bit of a band at or after i (i >= 0), and the first clear
// one; past its last word every bit counts as set.
int FirstSet(const Cells& band, int i) {
  const int end = static_cast<int>(band.size()) * 64;
  while (i < end) {
    const std::size_t w = static_cast<std::size_t>(i / 64);
    if (const std::uint64_t v = band[w] >> (i % 64); v != 0) return i + std::countr_zero(v);
    i = static_cast<int>(w + 1) * 64;
  }
  return end;
}

int FirstClear(const Cells& band, int i) {
  const int end = static_cast<int>(band.size()) * 64;
  while (i < end) {
    const std::size_t w = static_cast<std::size_t>(i / 64);
    if (const std::uint64_t v = ~band[w] >> (i % 64); v != 0) return i + std::countr_zero(v);
    i = static_cast<int>(w + 1) * 64;
  }
  return end;
}

}  // namespace

// The start nearest i of a run of n clear bits of the band: at or after i
// and not past last, or at or before i and not before first (both >= 0);
// -1 when none. Each step jumps past the set bits in the way.
int TextPlacement::NextFreeRun(const Cells& band, int n, int i, int last) {
  for (int q = i; q <= last;) {
    const int set = FirstSet(band, q);
    if (set >= q + n) return q;
    q = FirstClear(band, set);  // every start up to there meets a set bit
  }
  return -1;
}

int TextPlacement::PrevFreeRun(const Cells& band, int n, int i, int first) {
  for (int q = i; q >= first;) {
    const int set = FirstSet(band, q);
    if (set >= q + n) return q;
    q = set - n;  // every start after this one meets that bit
  }
  return -1;
}

}  // namespace ondrik
