// Where the texts of a picture go: the search of each text's places and
// sizes among the marks and the texts before it, and their printing.
#include "platform/textplace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "platform/picturetext.h"

namespace ondrik {

namespace {

// Smaller sizes a text tries before its last resort, the last of them the
// face's floor.
constexpr int kShrinkSteps = 2;
// Steps between the rows tried off a text's own, in its line heights: half
// a line near it and over a region, a line where a last resort looks
// farther.
constexpr double kNearStep = 0.5;

// A text laid out in a font at a picture's scale: its advance and line in
// picture pixels, its strokes in device pixels from its top-left corner.
struct Laid {
  double width = 0, height = 0;
  QRectF inkDev;
  int devicePx = 0;  // the font's size
};

Laid Lay(const std::string& face, double pt, bool bold, double scale, const std::string& text) {
  const picturetext::FontEntry& f = picturetext::FontFor(face, pt, bold, scale);
  const picturetext::LaidOutText& t = picturetext::TextIn(f, text);
  return {t.width / scale, f.height / scale, t.ink, f.font.pixelSize()};
}

// The strokes of a laid-out text printed with its top-left corner at (x, y),
// picture pixels: the corner goes to the nearest device pixel.
QRectF InkAt(const Laid& l, double x, double y, double scale) {
  const QRectF d = l.inkDev.translated(std::floor(x * scale + 0.5), std::floor(y * scale + 0.5));
  return {d.left() / scale, d.top() / scale, d.width() / scale, d.height() / scale};
}

// The device pixels a rectangle of picture pixels touches.
QRect DeviceBox(const QRectF& r, double scale) {
  return QRect(QPoint(static_cast<int>(std::floor(r.left() * scale)), static_cast<int>(std::floor(r.top() * scale))),
               QPoint(static_cast<int>(std::ceil(r.right() * scale)) - 1,
                      static_cast<int>(std::ceil(r.bottom() * scale)) - 1));
}

// The corner on the device pixel a text printed there has its corner on
// (the nearest): so that a corner half a device pixel off, taken to the
// picture's scale and back when printed, lands where its ink was reckoned.
QPointF OnDevicePixel(const QPointF& at, double scale) {
  return {std::floor(at.x() * scale + 0.5) / scale, std::floor(at.y() * scale + 0.5) / scale};
}

// The point the i-th of a text's places stands by.
const QPointF& PointOfPlace(const TextPlacement::Text& t, std::size_t i) {
  return i < t.placesOf.size() ? t.placesOf[i] : t.of;
}

// The width of a blank in a face and size, picture pixels: what a text
// keeps from a text beside it.
double BlankWidth(const std::string& face, double pt, bool bold, double scale) {
  const picturetext::FontEntry& f = picturetext::FontFor(face, pt, bold, scale);
  return picturetext::TextIn(f, " ").width / scale;
}

}  // namespace

TextPlacement::Text TextPlacement::Text::At(const PictureBox& pic, const std::string& text) {
  Text t;
  t.text = text;
  t.x = pic.XToPixel(pic.CurrentX);
  t.y = pic.YToPixel(pic.CurrentY);
  t.fontName = pic.FontName;
  t.fontSize = pic.FontSize;
  t.fontBold = pic.FontBold;
  t.colour = pic.ForeColor;
  return t;
}

void TextPlacement::Begin(const PictureBox& pic) {
  w_ = pic.PixelWidth();
  h_ = pic.PixelHeight();
  scale_ = pic.DeviceScale();
  words_ = w_ / 64 + 1;  // a bit past the last column, always set in a band
  for (Cells* cells : {&data_, &tagged_, &texts_, &taken_, &away_})
    cells->assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(h_), 0);
  bucketCols_ = w_ / kBucket + 1;
  bucketRows_ = h_ / kBucket + 1;
  for (auto* buckets : {&roomBuckets_, &lineBuckets_}) {
    buckets->resize(static_cast<std::size_t>(bucketCols_ * bucketRows_));
    for (std::vector<int>& b : *buckets) b.clear();
  }
  rooms_.clear();
  roomCells_.clear();
  colourList_.clear();
  groundColours_.clear();
  for (std::vector<Run>& runs : colourRuns_) runs.clear();  // their room kept for the next picture's
  for (Cells& cells : colourCells_) cells.clear();
  colour_ = -1;
  alike_.clear();
  alikeOf_.clear();
  outerOf_ = kNotBuilt;
  held_.clear();
  kinPlaced_.clear();
  lines_.clear();
  queued_.clear();
  placed_.clear();
  printed_ = 0;
  tags_ = 0;
  markTag_ = 0;
  markAway_ = false;
}

QRect TextPlacement::Beside(const QRect& cells, const Text& t, const std::string& face, double pt) const {
  // (A text kept farther apart from others keeps them as far from it.)
  const double blanks = 1 + std::max(t.apartBlanks, 0.0);
  const int more = static_cast<int>(std::ceil(blanks * BlankWidth(face, pt, t.fontBold, scale_) - std::max(t.margin, 0.0)));
  return more > 0 ? cells.adjusted(-more, 0, more, 0) : cells;
}

void TextPlacement::Add(Text text) { queued_.push_back(std::move(text)); }

TextPlacement::Placed TextPlacement::PlaceNow() {
  while (placed_.size() < queued_.size()) {
    const std::size_t i = placed_.size();
    std::size_t j = i + 1;
    while (queued_[i].together != 0 && j < queued_.size() && queued_[j].together == queued_[i].together) ++j;
    if (j - i > 1)
      PlaceTogether(i, j);
    else
      PlaceOne(queued_[i]);
  }
  return placed_.empty() ? Placed{} : placed_.back();
}

void TextPlacement::PlaceTogether(std::size_t first, std::size_t last) {
  const double s = scale_;
  const Text& lead = queued_[first];
  std::vector<Laid> laid;
  for (std::size_t i = first; i < last; ++i)
    laid.push_back(Lay(queued_[i].fontName, queued_[i].fontSize, queued_[i].fontBold, s, queued_[i].text));
  const QRectF picture(1, 1, w_ - 2, h_ - 2);
  // The ink and the cells of each when they move by (dx, dy).
  const auto ink = [&](std::size_t i, double dx, double dy) {
    return InkAt(laid[i - first], queued_[i].x + dx, queued_[i].y + dy, s);
  };
  const auto cells = [&](std::size_t i, const QRectF& r) {
    const int m = static_cast<int>(std::ceil(std::max(queued_[i].margin, 0.0)));
    return CellsOf(r).adjusted(-m, -m, m, m);
  };
  const auto room = [&](std::size_t i, const QRectF& r) {
    const double m = queued_[i].margin;
    return r.adjusted(-m, -m, m, m);
  };
  // The cells taken on the rows of each at no move up or down, ORed into
  // a row (built when first asked in each search): a move along the rows
  // asks only for the bits under it there.
  std::vector<Cells> rows(last - first);
  std::vector<bool> rowsBuilt(last - first, false);
  const auto rowsOf = [&](std::size_t i, const QRect& c, bool data) -> const Cells& {
    Cells& band = rows[i - first];
    if (!rowsBuilt[i - first]) {
      Band(c.top(), c.bottom() + 1, data, data && queued_[i].tag == 0, 0, words_ - 1, band);
      rowsBuilt[i - first] = true;
    }
    return band;
  };
  // Whether a cell x0..x1 of such a row (within the picture) is taken.
  const auto anyTaken = [&](const Cells& band, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w_ - 1);
    for (int x = x0; x <= x1;) {
      const int bit = x % 64, n = std::min(64 - bit, x1 - x + 1);
      const std::uint64_t mask = (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << bit;
      if ((band[static_cast<std::size_t>(x / 64)] & mask) != 0) return true;
      x += n;
    }
    return false;
  };
  const auto freeCells = [&](std::size_t i, const QRect& c, double dy, bool data) {
    return dy != 0 ? CellsFree(c, data, data && queued_[i].tag == 0) : !anyTaken(rowsOf(i, c, data), c.left(), c.right());
  };
  // Whether a move along the rows by whole pixels surely meets a taken
  // cell of the first's: wherever the rounding to device pixels takes
  // them, its cells at that move cover those at no move shifted by it,
  // less `sure` cells at each end (told without laying the text there).
  const QRect lead0 = cells(first, ink(first, 0, 0));
  const int sure = 2 + static_cast<int>(std::ceil(1 / s));
  const auto surelyTaken = [&](double dx, bool data) {
    const int d = std::abs(dx) <= w_ ? static_cast<int>(dx) : 0;  // (of a move beyond the picture: none)
    return dx == d && anyTaken(rowsOf(first, lead0, data), lead0.left() + d + sure, lead0.right() + d - sure);
  };
  // Whether all stand inside the picture on free cells (of data too, when
  // asked), clear of the lines of other tags.
  const auto free = [&](double dx, double dy, bool data) {
    if (dy == 0 && surelyTaken(dx, data)) return false;
    for (std::size_t i = first; i < last; ++i) {
      const QRectF r = ink(i, dx, dy);
      if (!FiniteRect(r) || !freeCells(i, cells(i, r), dy, data) || !picture.contains(r) ||
          !ReadsAsItsOwn(queued_[i], r, laid[i - first].height, s) ||
          (queued_[i].kin != 0 && !ApartFromKin(queued_[i].kin, r, laid[i - first].height)))
        return false;
      if (queued_[i].tag != 0 && !ClearOfOtherLines(room(i, r), queued_[i].tag)) return false;
    }
    return true;
  };
  // The moves tried, the best first: none, then along its row or among its places.
  std::vector<QPointF> moves = {QPointF()};
  if (lead.move == Move::AmongPlaces)
    for (const QPointF& p : lead.places) moves.push_back(p - QPointF(lead.x, lead.y));
  if (lead.move == Move::AlongRow)
    for (int d = 1; lead.x + d <= lead.hi || lead.x - d >= lead.lo; ++d) {
      if (lead.x + d <= lead.hi) moves.emplace_back(d, 0);
      if (lead.x - d >= lead.lo) moves.emplace_back(-d, 0);
    }
  if (lead.move == Move::Region) {
    // The moves that keep every one's strokes in the region, by a quarter of
    // a line, the nearest first.
    QRectF all;
    for (std::size_t i = first; i < last; ++i) all |= ink(i, 0, 0);
    const double step = std::max(1.0, std::round(kNearStep * laid.front().height));
    std::vector<QPointF> inRegion;
    for (double dy = std::ceil((lead.region.top() - all.top()) / step) * step; all.bottom() + dy <= lead.region.bottom();
         dy += step)
      for (double dx = std::ceil((lead.region.left() - all.left()) / step) * step;
           all.right() + dx <= lead.region.right(); dx += step)
        inRegion.emplace_back(dx, dy);
    std::stable_sort(inRegion.begin(), inRegion.end(), [](const QPointF& a, const QPointF& b) {
      return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
    });
    moves.insert(moves.end(), inRegion.begin(), inRegion.end());
  }
  // Where the movement lets each stand: the union of its inks at every
  // move, those at the farthest moves each way (an ink moves with its move).
  QPointF least = moves.front(), most = moves.front();
  for (const QPointF& by : moves) {
    least = QPointF(std::min(least.x(), by.x()), std::min(least.y(), by.y()));
    most = QPointF(std::max(most.x(), by.x()), std::max(most.y(), by.y()));
  }
  std::vector<QRectF> within(last - first);
  for (std::size_t i = first; i < last; ++i)
    within[i - first] = ink(i, least.x(), least.y()) | ink(i, most.x(), most.y());
  const auto take = [&](const QPointF& by, bool lastResort, bool rim) {
    for (std::size_t i = first; i < last; ++i) {
      const Text& t = queued_[i];
      const QPointF at = OnDevicePixel(QPointF(t.x, t.y) + by, s);
      const QRectF r = InkAt(laid[i - first], at.x(), at.y(), s);
      TakeRoom(room(i, r), Beside(cells(i, r), t, t.fontName, t.fontSize));
      if (t.kin != 0) kinPlaced_.push_back(placed_.size());
      const Ground ground = !lastResort ? t.ground : rim && t.lastResortGround == Ground::None ? Ground::Rim : t.lastResortGround;
      Placed p{at, t.fontSize, t.fontName, r, ground, lastResort};
      p.moved = at - OnDevicePixel(QPointF(t.x, t.y), s);
      p.margin = std::max(t.margin, 0.0);
      p.within = within[i - first];
      p.of = t.of;
      placed_.push_back(p);
    }
  };
  for (const QPointF& by : moves)
    if (free(by.x(), by.y(), true)) return take(by, false, false);
  const auto searchAnew = [&] { std::fill(rowsBuilt.begin(), rowsBuilt.end(), false); };
  // A block left out unless clear (its caller has another way) takes no last resort.
  const bool lastResort = lead.leaveOut != LeaveOut::UnlessClear;
  // The last resort: the first of its moves that meets no text, where no
  // mark of a colour alike to theirs runs under them, else on rims; else
  // the block is left out, never printed over or under another text.
  overData_ = &AlikeTo(lead.colour, lead.rimOverOwnColourOnly);
  searchAnew();
  for (const QPointF& by : moves)
    if (lastResort && free(by.x(), by.y(), false)) {
      overData_ = nullptr;
      return take(by, true, false);
    }
  overData_ = nullptr;
  searchAnew();
  for (const QPointF& by : moves)
    if (lastResort && free(by.x(), by.y(), false)) return take(by, true, true);
  for (std::size_t i = first; i < last; ++i) {
    const Text& t = queued_[i];
    Placed p{QPointF(t.x, t.y), t.fontSize, t.fontName, ink(i, 0, 0), t.ground, false};
    p.leftOut = true;
    p.forcedOut = lastResort && t.leaveOut != LeaveOut::Unrecorded && t.leaveOut != LeaveOut::GiveWay;
    p.of = t.of;
    placed_.push_back(p);
  }
}

void TextPlacement::PlaceOne(const Text& t) {
  const double s = scale_;
  const Laid full = Lay(t.fontName, t.fontSize, t.fontBold, s, t.text);
  Placed result{QPointF(t.x, t.y), t.fontSize, t.fontName, InkAt(full, t.x, t.y, s), t.ground, false};
  result.of = t.of;
  if (full.inkDev.isEmpty() || !FiniteRect(result.ink) || SaidByKin(t, full.height)) {
    result.leftOut = !full.inkDev.isEmpty() && FiniteRect(result.ink);  // (blanks: nothing to see, nothing to keep clear)
    placed_.push_back(result);
    return;
  }
  // The corner moved so that the ink stands a picture pixel in from every
  // edge, as far as the picture has room.
  const auto inside = [&](const Laid& l, double& x, double& y) {
    const QRectF ink = InkAt(l, x, y, s);
    const auto shift = [](double from, double to, int size) {
      if (to > size - 1) return std::max(size - 1 - to, 1 - from);
      return from < 1 ? 1 - from : 0.0;
    };
    // By whole device pixels, as far as it must go.
    const auto whole = [s](double by) { return (by < 0 ? std::floor(by * s) : std::ceil(by * s)) / s; };
    x += whole(shift(ink.left(), ink.right(), w_));
    y += whole(shift(ink.top(), ink.bottom(), h_));
    // And out of a room held that it meets (a band over the picture's top),
    // up or down, the shorter way that stays inside.
    for (const QRectF& held : held_) {
      const QRectF r = InkAt(l, x, y, s).adjusted(-t.margin, -t.margin, t.margin, t.margin);
      if (!held.intersects(r)) continue;
      const double down = held.bottom() - r.top(), up = r.bottom() - held.top();
      const bool fitsBelow = r.bottom() + down <= h_ - 1, fitsAbove = r.top() - up >= 1;
      if (fitsBelow && (!fitsAbove || down <= up))
        y += whole(down);
      else if (fitsAbove)
        y -= whole(up);
    }
  };
  const auto room = [&](const QRectF& ink) { return ink.adjusted(-t.margin, -t.margin, t.margin, t.margin); };
  // The cells a text keeps: those of its strokes and `margin` round them.
  const int marginCells = static_cast<int>(std::ceil(std::max(t.margin, 0.0)));
  const auto roomCells = [&](const QRectF& ink) {
    return CellsOf(ink).adjusted(-marginCells, -marginCells, marginCells, marginCells);
  };
  const QRectF picture(1, 1, w_ - 2, h_ - 2);

  // The faces and sizes tried: its own, then smaller down to the floor,
  // then the same in the condensed face; each with its line's middle where
  // the text's is. All but its own are laid out once that finds no place.
  struct Size {
    std::string face;
    double pt;
    Laid laid;
  };
  std::vector<Size> sizes{{t.fontName, t.fontSize, full}};
  bool allLaid = false;
  const auto layTheRest = [&] {
    if (allLaid) return;
    allLaid = true;
    const std::string* faces[] = {&t.fontName, &t.condensedFace};
    for (int i = 0; i < 2; ++i) {
      const std::string& face = *faces[i];
      if (face.empty()) continue;
      const Laid own = face == t.fontName ? full : Lay(face, t.fontSize, t.fontBold, s, t.text);
      if (i > 0) sizes.push_back({face, t.fontSize, own});
      if (!t.mayShrink) continue;
      const int floorPx = Lay(face, 1, t.fontBold, s, t.text).devicePx;
      for (int k = 1; k <= kShrinkSteps && own.devicePx > floorPx; ++k) {
        const int px = own.devicePx - (own.devicePx - floorPx) * k / kShrinkSteps;
        if (px >= sizes.back().laid.devicePx) continue;
        const double pt = px * 72.0 / 96.0 / s;
        sizes.push_back({face, pt, Lay(face, pt, t.fontBold, s, t.text)});
      }
    }
  };

  // The free place nearest to where a size of it starts, by whole picture
  // pixels of move: on cells clear of data and texts (of texts only, for a
  // last resort), its strokes inside the picture (and inside its region),
  // clear of the lines of other tags. How far it may go follows its
  // movement; its row first.
  Cells band;
  QPointF of = t.of;  // what the place found stands by
  bool awayOnly = false;  // the places away from the traces only
  bool far = false;       // AmongPlaces: its places from `beyond` on too
  // AmongPlaces: the places looked at away from the traces, [placesFrom, placesTo).
  const std::size_t nearPlaces = std::min(t.places.size(), t.awayFrom);
  const bool farther = t.fartherOnlyByTraces && nearPlaces < t.places.size();
  std::size_t placesFrom = 0, placesTo = t.places.size();
  int rowShift = 0;   // AlongRow: the row tried, picture pixels below its own
  const auto search = [&](const Size& size, double x, double y, bool data, QPointF& at) {
    of = t.of;
    // The cells of its room at no move: whole moves shift them by as many
    // cells (give or take the rounding to device pixels, which each place
    // found is checked for).
    const QRect cells0 = roomCells(InkAt(size.laid, x, y, s));
    const int c0 = cells0.left(), r0top = cells0.top(), n = cells0.width(), m = cells0.height();
    // (From the texts of other kinds placed, looked for once.)
    const double apart = t.apartBlanks > 0 ? (1 + t.apartBlanks) * BlankWidth(size.face, size.pt, t.fontBold, s) : 0;
    const std::vector<QRectF> others = apart > 0 ? OtherKindsNear(t, apart) : std::vector<QRectF>{};
    const auto apartFromOthers = [&](const QRectF& ink) {
      const QRectF wide = ink.adjusted(-apart, -t.margin, apart, t.margin);
      return std::none_of(others.begin(), others.end(), [&](const QRectF& o) { return o.intersects(wide); });
    };
    const auto fits = [&](int dx, int dy) {
      const QRectF ink = InkAt(size.laid, x + dx, y + dy, s);
      if (!picture.contains(ink) || !ReadsAsItsOwn(t, ink, size.laid.height, s)) return false;
      if (t.move == Move::Region && !t.region.contains(ink)) return false;
      const QRect cells = roomCells(ink);
      if (cells != cells0.translated(dx, dy) && !CellsFree(cells, data, data && t.tag == 0)) return false;
      if (apart > 0 && !apartFromOthers(ink)) return false;
      if (t.kin != 0 && !ApartFromKin(t.kin, ink, full.height)) return false;
      return t.tag == 0 || ClearOfOtherLines(room(ink), t.tag);
    };
    // The moves that keep its strokes inside the picture (a pixel of
    // rounding either way: each place is asked).
    const QRectF ink0 = InkAt(size.laid, x, y, s);
    const int dxMin = static_cast<int>(std::ceil(picture.left() - ink0.left())) - 1;
    const int dxMax = static_cast<int>(std::floor(picture.right() - ink0.right())) + 1;
    const int dyMin = static_cast<int>(std::ceil(picture.top() - ink0.top())) - 1;
    const int dyMax = static_cast<int>(std::floor(picture.bottom() - ink0.bottom())) + 1;
    // The nearest free move along the row dy within [lo, hi]; false when none.
    const auto inRow = [&](int dy, int lo, int hi, int& best) {
      lo = std::max(lo, dxMin);
      hi = std::min(hi, dxMax);
      if (lo > hi || dy < dyMin || dy > dyMax) return false;
      // The words of the starts looked at, and of the runs from them.
      const int from = std::max(c0 + lo, 0) / 64;
      const int reach = std::min((std::max(c0 + hi, 0) + n) / 64 + 1, words_ + 1);
      Band(r0top + dy, r0top + dy + m, data, data && t.tag == 0, from, reach, band);
      if (t.kin != 0) KinBand(t.kin, InkAt(size.laid, x, y + dy, s), full.height, c0, n, band);
      // Runs start in the words from..reach of the band.
      const int lowest = from * 64, highest = std::min(reach * 64 + 63, static_cast<int>(band.size()) * 64 - 1);
      const int rightEnd = std::min(c0 + hi, highest), leftEnd = std::max(c0 + lo, lowest);
      int right = NextFreeRun(band, n, std::max(c0 + std::max(lo, 0), lowest), rightEnd);
      int left = PrevFreeRun(band, n, std::min(c0 + std::min(hi, -1), highest), leftEnd);
      while (right >= 0 || left >= 0) {
        const bool takeRight = left < 0 || (right >= 0 && right - c0 <= c0 - left);
        const int d = (takeRight ? right : left) - c0;
        if (fits(d, dy)) {
          best = d;
          return true;
        }
        if (takeRight)
          right = NextFreeRun(band, n, right + 1, rightEnd);
        else
          left = PrevFreeRun(band, n, left - 1, leftEnd);
      }
      return false;
    };
    const auto take = [&](int dx, int dy) {
      at = QPointF(x + dx, y + dy);
      return true;
    };
    int d = 0;
    switch (t.move) {
      case Move::Fixed:
        return inRow(0, 0, 0, d) && take(d, 0);
      case Move::AlongRow:
        return inRow(rowShift, static_cast<int>(std::ceil(t.lo - x)), static_cast<int>(std::floor(t.hi - x)), d) &&
               take(d, rowShift);
      case Move::AmongPlaces:
        // Those away from the traces on the first pass of one kept away
        // from them; else those that may stand by them. (A level's text in
        // a smaller size that finds none: its line's middle on its row.)
        for (int k = 0; k < (t.labels == Labels::Row && size.laid.height != full.height ? 2 : 1); ++k)
          for (std::size_t i = placesFrom; i < (awayOnly || far ? placesTo : nearPlaces); ++i) {
            if ((!data && farther && i >= nearPlaces && i < t.lastResortFrom) || (i >= t.beyond && !far)) continue;
            const QPointF p = t.places[i] + QPointF(0, k * (full.height - size.laid.height) / 2);
            const QRectF ink = InkAt(size.laid, p.x(), p.y(), s), r = room(ink);
            if (!FiniteRect(r) || !picture.contains(ink) ||
                !ReadsAsItsOwn(t, ink, size.laid.height, s, PointOfPlace(t, i)) ||
                (t.tag != 0 && !ClearOfOtherLines(r, t.tag)) || (t.kin != 0 && !ApartFromKin(t.kin, ink, full.height)))
              continue;
            if (awayOnly && !AwayFromMarks(t, ink, size.laid.height)) continue;
            if (CellsFree(roomCells(ink), data, data && t.tag == 0)) {
              at = p;
              of = PointOfPlace(t, i);
              return true;
            }
          }
        return false;
      case Move::Nearest:
      case Move::Region: {
        // The rows and columns it may take.
        double reach = std::max(t.reach, 0.0);
        int xlo = static_cast<int>(-reach), xhi = static_cast<int>(reach);
        int ylo = xlo, yhi = xhi;
        if (t.labels == Labels::Row) {  // on its row, give or take a quarter of its line
          const int q = static_cast<int>(0.25 * size.laid.height);
          ylo = std::max(ylo, -q);
          yhi = std::min(yhi, q);
        }
        if (t.move == Move::Region) {
          // (A smaller size keeps to the middle of its region as much as
          // its own size would: it moves no farther across than that.)
          const QRectF ink = InkAt(size.laid, x, y, s);
          const double spare = std::max(0.0, (InkAt(full, x, y, s).width() - ink.width()) / 2);
          xlo = static_cast<int>(std::ceil(t.region.left() + spare - ink.left()));
          xhi = static_cast<int>(std::floor(t.region.right() - spare - ink.right()));
          ylo = static_cast<int>(std::ceil(t.region.top() - ink.top()));
          yhi = static_cast<int>(std::floor(t.region.bottom() - ink.bottom()));
          reach = std::max({-xlo, xhi, -ylo, yhi, 0});
        }
        // Its row first, between lo and hi when given.
        const int rowLo = t.move == Move::Nearest && t.hi > t.lo ? static_cast<int>(std::ceil(t.lo - x)) : xlo;
        const int rowHi = t.move == Move::Nearest && t.hi > t.lo ? static_cast<int>(std::floor(t.hi - x)) : xhi;
        if (ylo <= 0 && 0 <= yhi && inRow(0, rowLo, rowHi, d)) return take(d, 0);
        // Then the rows above and below it, the nearest place of all.
        const int step = std::max(1, static_cast<int>(std::lround(kNearStep * size.laid.height)));
        double best = -1;
        int bx = 0, by = 0;
        for (int k = step; k <= reach; k += step) {
          if (best >= 0 && static_cast<double>(k) * k >= best) break;
          for (const int dy : {k, -k}) {
            if (dy < ylo || dy > yhi) continue;
            const int span = t.move == Move::Region ? std::max(-xlo, xhi)
                                                    : static_cast<int>(std::sqrt(std::max(0.0, reach * reach - 1.0 * dy * dy)));
            if (!inRow(dy, std::max(xlo, -span), std::min(xhi, span), d)) continue;
            const double dist = 1.0 * d * d + 1.0 * dy * dy;
            if (best < 0 || dist < best) {
              best = dist;
              bx = d;
              by = dy;
            }
          }
        }
        return best >= 0 && take(bx, by);
      }
    }
    return false;
  };
  const auto start = [&](const Size& size, double& x, double& y) {
    x = t.x + (full.width - size.laid.width) / 2;
    y = t.y + (full.height - size.laid.height) / 2;
    // A level's text whose strokes stand off its row there (a smaller size,
    // whose line's middle is the full size's): their middle on the row.
    if (t.labels == Labels::Row) {
      const QRectF ink = InkAt(size.laid, x, y, s);
      const double row = RowOf(t.of.y(), t.rowRoom, ink);
      if (std::abs(ink.center().y() - row) > 0.25 * size.laid.height) y += row - ink.center().y();
    }
    inside(size.laid, x, y);
  };
  // Where its movement lets its strokes stand (a smaller size stands in the
  // middle of its place, inside its own size's strokes), a device pixel of
  // rounding round.
  QRectF within = result.ink;
  {
    double x0, y0;
    start(sizes.front(), x0, y0);
    const QRectF at0 = InkAt(full, x0, y0, s);
    within |= at0;
    const double q = 0.25 * full.height;
    switch (t.move) {
      case Move::Fixed:
        within = within.adjusted(-q, -q, q, q);
        break;
      case Move::AlongRow:
        within |= at0.adjusted(std::min(t.lo - x0, 0.0), -q, std::max(t.hi - x0, 0.0), q);
        break;
      case Move::Nearest:
        within |= at0.adjusted(-t.reach, -t.reach, t.reach, t.reach);
        if (t.hi > t.lo) within |= at0.adjusted(std::min(t.lo - x0, 0.0), 0, std::max(t.hi - x0, 0.0), 0);
        break;
      case Move::Region:
        within |= t.region;
        break;
      case Move::AmongPlaces:
        for (const QPointF& p : t.places) within |= InkAt(full, p.x(), p.y(), s);
        break;
    }
    within = within.adjusted(-1 / s, -1 / s, 1 / s, 1 / s);
  }
  const auto place = [&](const Size& size, QPointF at, Ground ground, bool lastResort) {
    at = OnDevicePixel(at, s);
    result = {at, size.pt, size.face, InkAt(size.laid, at.x(), at.y(), s), ground, lastResort};
    const QPointF meant(t.x + (full.width - size.laid.width) / 2, t.y + (full.height - size.laid.height) / 2);
    result.moved = at - OnDevicePixel(meant, s);
    result.within = within;
    result.of = of;
    result.margin = std::max(t.margin, 0.0);
    TakeRoom(room(result.ink), Beside(roomCells(result.ink), t, size.face, size.pt));
    if (t.kin != 0) kinPlaced_.push_back(placed_.size());
    placed_.push_back(result);
  };

  // The first size, and where, that finds a clear place.
  const auto firstClear = [&](const Size*& found, QPointF& at) {
    for (std::size_t i = 0;; ++i) {
      if (i == sizes.size()) layTheRest();
      if (i == sizes.size()) return false;
      double x, y;
      start(sizes[i], x, y);
      if (search(sizes[i], x, y, true, at)) {
        found = &sizes[i];
        return true;
      }
    }
  };
  // Whether a place before its farther ones comes near a trace (own size).
  const auto nearByTrace = [&] {
    for (std::size_t i = 0; i < nearPlaces; ++i)
      if (!AwayFromMarks(t, InkAt(full, t.places[i].x(), t.places[i].y(), s), full.height)) return true;
    return false;
  };
  // The last resort, over the data: the nearest of its places that meets
  // no other text, in the first of its sizes that finds one; where no mark
  // of a colour alike to its own runs under its strokes, else on a rim of
  // the picture's ground, which keeps every digit apart from such a mark.
  // Never farther than its movement and what it labels allow; where no
  // such place is found it is left out, never printed over or under
  // another text. A level's text that points (its room along its row a few
  // of its lines) looks then along the rows a little above and below its
  // own that still read as its row, the nearest first; on pass 0, only
  // away from the traces, at every place.
  const bool pointsAlongRow = t.move == Move::AlongRow && t.labels == Labels::Row && t.side != Side::Any;
  const int shifts = pointsAlongRow ? static_cast<int>(0.25 * sizes.front().laid.height) : 0;
  const auto overTheData = [&](int pass) {
    awayOnly = pass == 0, placesFrom = 0, placesTo = t.places.size();
    for (int k = 0; k <= shifts; ++k)
      for (const bool ownColourClear : {true, false}) {
        if (ownColourClear && k > 0) continue;  // (off its row on a rim: one pass)
        overData_ = ownColourClear ? &AlikeTo(t.colour, t.rimOverOwnColourOnly) : nullptr;
        for (const Size& size : sizes)
          for (int below = 1; below >= (k == 0 ? 1 : 0); --below) {
            const int dy = below != 0 ? k : -k;
            if (k > 0.25 * size.laid.height) continue;
            double sx, sy;
            start(size, sx, sy);
            QPointF at;
            rowShift = dy;
            const bool found = search(size, sx, sy, false, at);
            rowShift = 0;
            if (!found) continue;
            overData_ = nullptr;
            place(size, at, ownColourClear || t.lastResortGround != Ground::None ? t.lastResortGround : Ground::Rim, true);
            return true;
          }
      }
    overData_ = nullptr, awayOnly = false;
    return false;
  };
  // A text kept away from the traces looks there in every size first; one
  // whose farther places go only by the traces, at the places before them,
  // and then at those farther ones (away from the traces, in its own size)
  // where one before them comes near a trace; then over the data away from
  // them (a value by a trace would read as the trace's); only then by them.
  const int firstPass = t.move == Move::AmongPlaces && t.awayPx > 0 ? 0 : 1;
  placesTo = farther ? nearPlaces : t.places.size();
  for (int pass = firstPass; pass < 2; ++pass) {
    awayOnly = pass == 0;
    const Size* found = nullptr;
    QPointF at;
    if (farther && !awayOnly && nearByTrace()) {
      awayOnly = true, placesFrom = nearPlaces, placesTo = t.places.size();
      double x, y;
      start(sizes.front(), x, y);
      found = &sizes.front();
      const bool away = search(sizes.front(), x, y, true, at);
      placesFrom = 0, placesTo = nearPlaces, awayOnly = false;
      if (away) return place(*found, at, t.ground, false);
    }
    if (!awayOnly && firstPass == 0 && overTheData(0)) return;
    if (!awayOnly && t.beyond < t.places.size() && (!farther || nearByTrace())) {
      awayOnly = far = true, placesFrom = t.beyond, placesTo = farther ? t.places.size() : nearPlaces;
      const bool away = firstClear(found, at);
      placesFrom = 0, placesTo = t.places.size(), awayOnly = far = false;
      if (away) return place(*found, at, t.ground, false);
    }
    if (firstClear(found, at)) return place(*found, at, t.ground, false);
  }
  if (t.leaveOut == LeaveOut::UnlessClear) {
    result.leftOut = true;
    placed_.push_back(result);
    return;
  }
  if (overTheData(1)) return;
  // Far from what it labels, where it stands clear, rather than nowhere.
  if (t.beyond < t.places.size()) {
    const Size* found = nullptr;
    QPointF at;
    far = true, placesFrom = t.beyond, placesTo = farther ? t.places.size() : nearPlaces;
    const bool clear = firstClear(found, at);
    far = false, placesFrom = 0, placesTo = t.places.size();
    if (clear) return place(*found, at, t.ground, false);
  }
  if (t.leaveOut == LeaveOut::Unrecorded) {
    result.leftOut = true;
    placed_.push_back(result);
    return;
  }
  // Else where it is meant for, in the first size the picture holds whole,
  // where only the room kept round another text stands (texts printed one
  // after another on a line); where it would meet another's strokes or
  // ground it is left out.
  const Size* fitting = &sizes.back();
  for (const Size& size : sizes) {
    const QRectF ink = InkAt(size.laid, 0, 0, s);
    if (ink.width() <= picture.width() && ink.height() <= picture.height()) {
      fitting = &size;
      break;
    }
  }
  double x, y;
  start(*fitting, x, y);
  of = t.of;
  // (A pixel apart from another's strokes, grounds clear of them.)
  const double grow = (t.lastResortGround == Ground::Box ? std::max(t.margin, 0.0) : 0) + 1;
  const QRectF own = InkAt(fitting->laid, x, y, s).adjusted(-grow, -grow, grow, grow);
  const bool meets = std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
    const double m = p.ground == Ground::Box ? p.margin : 0;
    return !p.leftOut && own.intersects(p.ink.adjusted(-m, -m, m, m));
  }) || (t.kin != 0 && !ApartFromKin(t.kin, InkAt(fitting->laid, x, y, s), full.height));
  if (!meets) {
    // Over a mark of a colour alike to its own, on a rim as any last resort.
    const bool ownColourClear = t.lastResortGround != Ground::None || ClearOfColour(room(InkAt(fitting->laid, x, y, s)), t.colour);
    return place(*fitting, QPointF(x, y), ownColourClear ? t.lastResortGround : Ground::Rim, true);
  }
  result.leftOut = true;
  result.forcedOut = t.leaveOut != LeaveOut::GiveWay;
  placed_.push_back(result);
}

void TextPlacement::PrintAll(PictureBox& pic) {
  PlaceNow();
  const DataMarksGuard notData(pic, nullptr);  // grounds and strokes are no data
  const TextSettingsGuard kept(pic);
  // In the order handed over: no two meet; each reads on its ground.
  pic.ReadOnGround = this;
  for (std::size_t i = printed_; i < queued_.size(); ++i) {
    const Text& t = queued_[i];
    const Placed& p = placed_[i];
    using Kind = PictureBox::TextLabel::Kind;
    pic.Label = {.kind = t.labels == Labels::Row     ? Kind::Row
                         : t.labels == Labels::Point ? Kind::Point
                                                     : Kind::Place,
                 .at = t.labels == Labels::Place ? (p.ink.center() - p.moved) : p.of,
                 .within = t.labels == Labels::Place ? p.within : t.labels == Labels::Row ? t.rowRoom : QRectF(),
                 .block = t.together,
                 .moved = p.moved,
                 .side = t.side};
    if (p.forcedOut) pic.LeaveOut(t.text, pic.Label);
    if (p.leftOut) continue;
    pic.FontName = p.fontName;
    pic.FontSize = p.fontSize;
    pic.FontBold = t.fontBold;
    pic.ForeColor = t.colour;
    pic.LastResort = p.lastResort;
    pic.FontTransparent = p.ground != Ground::Box;
    pic.TextOutline = p.ground == Ground::Rim ? std::optional<Color>(t.rimColour.value_or(pic.BackColor)) : std::nullopt;
    pic.TextOutlineOver = OwnRimOver(t, p);
    pic.TextGround = std::nullopt;
    if (p.ground == Ground::Box) pic.TextGround = DeviceBox(p.ink.adjusted(-t.margin, -t.margin, t.margin, t.margin), pic.DeviceScale());
    pic.CurrentX = pic.PixelToX(p.at.x());
    pic.CurrentY = pic.PixelToY(p.at.y());
    pic.Print(t.text, false);
  }
  printed_ = queued_.size();
}

}  // namespace ondrik
