// The one placement of a picture's texts. A picture hands it what it drew
// (its data marks) and the texts it prints, each with the place it is meant
// for and what it labels; the placement prints every one of them:
//   1. where it is meant for, or at the nearest place its movement allows
//      that still reads as what it labels (a level's text on its row, a
//      point's text by its point) and whose ground covers no data mark and
//      meets no other text;
//   2. failing that, smaller, in steps down to the floor of the face (digits
//      kSmallestDigitPx screen pixels tall), at its places again, and then
//      in a condensed face when it names one;
//   3. and as a last resort, over the data, at the nearest of those places
//      that meets no other text, in the first of its sizes that finds one:
//      on its last-resort ground (none unless asked) where no mark of a
//      colour alike to its own runs under its strokes, else on a rim of
//      the picture's ground round them (laid over those marks only, where
//      it asks so), so that every digit reads; never
//      farther from what it labels. The picture box records it so, for the
//      checks that count such texts.
//   4. Where even that finds no place, it is left out (and recorded so):
//      a text is never printed over or under another.
// None covers a data mark with its ground, and each keeps `margin` picture
// pixels of room round its strokes from every other text, and the width of
// a blank of its font from a text beside it (a line from one of its kin),
// so that no two numbers on a row read as one. Texts are placed in the order they are handed over; each
// keeps the room of those before it: the texts that must stand whole come
// first, those that repeat (an axis's numbers) after them.
//
// Data marks come two ways, in picture pixels: every shape drawn on the
// picture while the placement is its DataMarks (a DataMarksGuard round the
// drawing of traces, dots, rings, vectors, outlines and decision lines), or
// marks handed over by their geometry (lines to be drawn later, a contour's
// own line that its label may sit on). Rooms held (a band laid over the
// picture's top, a title's box) take no text at all.
//
// The search is bounded: marks are kept in cells of a picture pixel, texts
// in buckets of a few dozen, and every movement tries a fixed number of
// places whatever the screen's scale.
//
// A typical use, for a picture `pic` of a panel:
//   TextPlacement place;
//   place.Begin(pic);
//   place.Hold(QRectF(0, 0, pic.PixelWidth(), stripPx));   // under a strip
//   {
//     const DataMarksGuard data(pic, &place);
//     ... draw the traces and marks ...
//   }
//   TextPlacement::Text t = TextPlacement::Text::At(pic, " 850 ");  // at CurrentX/Y, in its font
//   t.labels = TextPlacement::Labels::Row;   // the level's row
//   t.of = QPointF(0, rowPx);
//   t.move = TextPlacement::Move::AlongRow;
//   t.lo = 0;
//   t.hi = 60;
//   place.Add(t);
//   place.PrintAll(pic);
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/picturebox.h"

namespace ondrik {

class TextPlacement : public PictureBox::MarkSink, public PictureBox::GroundSource {
 public:
  // How a text may move from the place it is meant for.
  enum class Move {
    Fixed,     // stays there (moved inside the picture and out of the rooms held only)
    AlongRow,  // along its row, its left edge between lo and hi
    Nearest,   // to the nearest free place within `reach`, along its row first
               // (between lo and hi there, when given)
    Region,    // anywhere inside `region`, the nearest free place first
    AmongPlaces,  // to the first free one of `places` (a contour's label along its contour)
  };
  // What a text labels, which bounds every move, its last resort's too:
  // its own place (a caption, a line of a block, a title: it goes only
  // where its movement says); a level's row at y = `of`.y() (its middle
  // stays within a quarter of its line of the row); or the point `of` (its
  // strokes stay within its line's height of the point).
  enum class Labels { Place, Row, Point };
  // When a text is left out instead of printed: only where no place in its
  // reach meets no other text (recorded as left out for want of room); or
  // unless a place clear of the data and the other texts is found (one of
  // many values of a line, an axis's number that stands by its tick or not
  // at all, or a text that gets a second chance later); or,
  // for a text that repeats along its axis, as the first but giving way to
  // the text that stands there once, not recorded as wanting room; or, as
  // Never short of its own place, not recorded where it finds no clear
  // place (a text its caller tries at other places next).
  enum class LeaveOut { Never, UnlessClear, GiveWay, Unrecorded };
  using Side = PictureBox::TextLabel::Side;
  // What a text stands on.
  enum class Ground {
    None,  // its strokes alone
    Box,   // an opaque box of the picture's back colour, `margin` round its strokes
    Rim,   // a rim of the back colour a picture pixel round each stroke
  };

  struct Text {
    std::string text;
    // The top-left corner of its line where it is meant to stand, picture
    // pixels.
    double x = 0, y = 0;
    std::string fontName = "Arial";
    double fontSize = 8;  // points, as PictureBox::FontSize
    bool fontBold = false;
    Color colour = 0xFFFFFF;
    Labels labels = Labels::Place;
    QPointF of{};  // Row, Point: the row (its y) or the point, picture pixels
    // Row, Point: a text that points at `of` stands on its side of it (a
    // "<" by its point, within a few of its lines).
    Side side = Side::Any;
    // Row: the rows its strokes may stand on (picture pixels; empty: the
    // picture's). A row nearer than half its strokes to that room's top or
    // bottom (a level right at the chart's edge) is read as the nearest row
    // that holds them whole, up to half a line away: there its text stands
    // flush against the edge, beside its level, rather than not at all.
    QRectF rowRoom{};
    Move move = Move::Fixed;
    double lo = 0, hi = 0;      // AlongRow, Nearest: the room of its left edge in its row, picture pixels
    double reach = 0;           // Nearest: how far it may go each way, picture pixels
    QRectF region;              // Region: where its strokes may stand, picture pixels
    std::vector<QPointF> places;  // AmongPlaces: top-left corners, picture pixels, the best first
    // AmongPlaces, for a point's text alone (not one of a block): the point
    // each of its places stands by (a contour's value by the stretch of its
    // line that place is beside), picture pixels; empty: `of` for all.
    std::vector<QPointF> placesOf;
    bool mayShrink = true;
    // A narrower face tried, in its own size and smaller, where its own face
    // finds no place (empty: none).
    std::string condensedFace;
    Ground ground = Ground::Box;
    Ground lastResortGround = Ground::None;
    // The colour of its rim (none: the picture's back colour): that of what
    // it stands on where that is not the picture's ground (a bar).
    std::optional<Color> rimColour{};
    // The rim of its last resort over a mark of its own colour lies over
    // the marks of that colour only: the other data round its strokes (a
    // trace's points) keep every pixel. Its last resort keeps its strokes
    // off the marks that rim would lie over (AlikeUnderStrokes) first.
    bool rimOverOwnColourOnly = false;
    LeaveOut leaveOut = LeaveOut::Never;
    double margin = 1;  // picture pixels kept clear round its strokes
    // Blanks of its font it keeps along its row from a text placed before
    // it (beyond the blank that one keeps) that keeps none such: a number
    // that repeats (an axis's) stands there or not at all, never to read as
    // one with a text beside it, and its neighbours a blank apart as any.
    double apartBlanks = 0;
    // A line of its own it may stand on (0: none): its marks, handed over
    // with this tag, do not count against it.
    int tag = 0;
    // AmongPlaces, where awayPx > 0: its places where no mark kept away
    // from (MarkKeptAway) comes within `awayPx` picture pixels of its
    // strokes along its row, or a quarter of its line up or down, first (a
    // value beside a trace would read as the trace's); then the others
    // before the `awayFrom`-th.
    double awayPx = 0;
    std::size_t awayFrom = static_cast<std::size_t>(-1);
    // AmongPlaces, where awayPx > 0: what stands between a place right of
    // this x (picture pixels) and the marks left of it (a speed right of
    // its ring: the ring, left of whose middle a trace reads as no value
    // of the speed's).
    double awayPastX = std::numeric_limits<double>::infinity();
    // AmongPlaces, where awayPx > 0: its places from the `awayFrom`-th are
    // tried (away from the traces, in its own size) only where one before
    // them comes near a trace, and then before those that may stand by
    // one; one that only meets data there stays by them (a speed in its
    // column, over a feather).
    bool fartherOnlyByTraces = false;
    // Where fartherOnlyByTraces: its last resort away from the traces looks
    // at those farther places from the `lastResortFrom`-th on too (where it
    // takes no room the text of a row near it would stand in).
    std::size_t lastResortFrom = static_cast<std::size_t>(-1);
    // AmongPlaces, where awayPx > 0: its places from the `beyond`-th on
    // stand far from what it labels; they are tried (clear, away from the
    // traces, in its own size) only after its last resort over the data
    // away from the traces by it, and never over the data.
    std::size_t beyond = static_cast<std::size_t>(-1);
    // Texts handed over one after another with the same non-zero value move
    // as one (the lines of a two-line label): each place of the first (along
    // its row, among its places, or in its region) is tried for all of them,
    // each at the same move from its own place, in their own sizes; the
    // first's LeaveOut holds for all (UnlessClear: no last resort).
    int together = 0;
    // Texts of the same non-zero kin (labels that say alike things, as two
    // winds) never stand on one row closer than a line of the later one's
    // font: there they would read as one. A later one goes elsewhere along
    // its row, or is left out. One (not of a block) that says what one of
    // its kin placed says, in its colour, on its row (their rows within a
    // quarter of its line), stands once: it is not printed again (nor
    // recorded as left out).
    int kin = 0;

    // A text at the picture's current position, in its font and ForeColor.
    static Text At(const PictureBox& pic, const std::string& text);
  };

  // Whether a text's strokes at `ink` (picture pixels), in a size whose
  // line is `line` tall, on a screen of this scale, still read as what it
  // labels (the point `of` in place of its own).
  static bool ReadsAsItsOwn(const Text& t, const QRectF& ink, double line, double scale);
  static bool ReadsAsItsOwn(const Text& t, const QRectF& ink, double line, double scale, const QPointF& of);

  // Where a text was printed.
  struct Placed {
    QPointF at;         // its top-left corner, picture pixels
    double fontSize = 0;  // points
    std::string fontName;  // its own face, or the condensed one
    QRectF ink;         // its strokes, picture pixels
    Ground ground = Ground::None;
    bool lastResort = false;
    bool leftOut = false;  // not printed, takes no room
    bool forcedOut = false;  // left out for want of a place that meets no other text
    QPointF moved{};       // from where it was meant (not by a smaller size in the middle of its place)
    QRectF within{};       // where its movement let its strokes stand
    QPointF of{};          // Row, Point: the row or the point it stands by
    double margin = 0;     // picture pixels kept round its strokes (its ground's)
  };

  // A new placement for the picture at its size and scale: no mark, no
  // room held, no text.
  void Begin(const PictureBox& pic);
  // (A copy is a placement of its own, with this one's marks, rooms and
  // texts: where texts to come are tried in another order.)
  // How far the rooms and texts have come: a placement can go back there,
  // the rooms held and the texts handed over since taken back, so that
  // texts to come are tried in another order without a copy. Marks laid
  // and texts printed since are not taken back: go back only before them.
  struct State {
    std::size_t rooms = 0, held = 0, queued = 0, placed = 0;
  };
  State Now() const { return {rooms_.size(), held_.size(), queued_.size(), placed_.size()}; }
  void Back(const State& state);

  // Data marks by their geometry, picture pixels. A line with a tag counts
  // against every text but those of its tag.
  void Segment(const QPointF& a, const QPointF& b, double width, int tag = 0);
  void Rect(const QRectF& r);  // a filled area, or the inside of an outline too
  void Ellipse(const QPointF& centre, double rx, double ry, double width);
  void Dot(const QPointF& at, double radius);
  // The marks from here on (handed over by their geometry, or drawn) are of
  // this colour (none: of no colour a text must keep its strokes off).
  void MarkInColour(std::optional<Color> colour);
  // Ground painted in a colour, cells x0..x1 of row y: no data, but a last
  // resort keeps its strokes off it where that colour is alike to its own,
  // as off a mark of it (else it stands on a rim).
  void GroundInColour(int y, int x0, int x1, Color colour);
  // The colours painted as ground, and whether a pixel (device pixels)
  // lies under no data mark: the ground a text that reads weakly there
  // may lay over in the picture's back colour round its strokes.
  bool GroundColour(Color colour) const override;
  bool OffData(const QPoint& devicePx) const override;
  void OffDataRow(int y, int x0, int x1, std::vector<char>& off) const override;
  int NewTag() { return ++tags_; }
  // The shapes drawn from here on while this is the picture's DataMarks
  // are marks of the line of this tag (0: of none).
  void MarkWithTag(int tag) { markTag_ = tag; }
  // The shapes drawn from here on while this is the picture's DataMarks
  // are data as any, and marks that a text kept away from them keeps away
  // from as well (the traces), or not.
  void MarkKeptAway(bool away) { markAway_ = away; }
  // A shape drawn while this is the picture's DataMarks.
  void Mark(const PictureBox::DrawnShape& shape, double deviceScale) override;
  void MarkLine(const QPoint& a, const QPoint& b, const QPen& pen, double deviceScale) override;

  // A room no text may take.
  void Hold(const QRectF& room);

  // Hands a text over: placed, in the order given, at the next PlaceNow or
  // PrintAll.
  void Add(Text text);
  // Places every text handed over and not placed yet, and gives where the
  // last of them went (a caller that draws round its texts asks this).
  Placed PlaceNow();
  // Places what is not placed yet and prints every text not printed yet,
  // in the order handed over, but the last resorts first (under the texts
  // that found a clear place, which stay whole); the picture keeps its
  // scale and drawing state.
  void PrintAll(PictureBox& pic);
  // Where each text handed over since Begin went, in order (once placed).
  const std::vector<Placed>& Results() const { return placed_; }
  // Whether a room (picture pixels) is clear of the data (but the lines of
  // the tag) and of the rooms of the texts placed and held.
  bool Clear(const QRectF& room, int tag = 0) const;
  // For each column of picture pixels of a room (its left edge and each
  // pixel after, up to its width), whether a room one column wide there
  // over the room's rows is Clear (with no tag): one pass over those rows
  // answers them all.
  void ClearColumns(const QRectF& room, std::vector<bool>& out) const;
  // Whether no mark kept away from runs in a room.
  bool AwayFromMarks(const QRectF& room) const;
  // Whether no mark kept away from comes near a text's strokes at `ink`, in
  // a size whose line is `line` tall: within its awayPx along its row, a
  // quarter of that line up or down; of strokes right of its awayPastX,
  // only the marks right of it.
  bool AwayFromMarks(const Text& t, const QRectF& ink, double line) const;
  // Whether no mark of a colour alike to `colour` runs in a room.
  bool ClearOfColour(const QRectF& room, Color colour) const;

  // The pieces of a line (picture pixels) that keep clear of every text
  // placed, with `width` of pen: for a line drawn after the texts.
  void ClearOfTexts(const QLineF& line, double width, std::vector<QLineF>& out) const;

 private:
  struct TaggedLine {
    QLineF line;
    double half = 0.5;
    int tag = 0;
  };
  // Rows of cells of a picture pixel, a bit each.
  using Cells = std::vector<std::uint64_t>;
  static constexpr int kBucket = 32;  // picture pixels of a bucket of rooms and lines

  void PlaceOne(const Text& t);
  // The colour whose marks alone the rim of a text as placed lies over: its
  // own, for a last resort's own rim where it asks so (none: all round).
  static std::optional<Color> OwnRimOver(const Text& t, const Placed& p);
  // The texts [first, last) of the queue that move as one.
  void PlaceTogether(std::size_t first, std::size_t last);
  // Whether a text of tag `tag` may stand with its room r (picture pixels)
  // where no tagged line of another tag runs.
  bool ClearOfOtherLines(const QRectF& r, int tag) const;
  // Keeps a room (picture pixels) and its cells from the texts to come.
  void TakeRoom(const QRectF& r, const QRect& cells);
  // Whether a text of a kin with its strokes at `ink` (picture pixels)
  // stands off the row of every text of its kin placed, or a line of its
  // font (`line`) from it along that row.
  bool ApartFromKin(int kin, const QRectF& ink, double line) const;
  // The inks of the texts placed that a text kept `apart` (picture pixels)
  // along its row from the others keeps away from: those within its region
  // of the kinds that are not (its own kind's, the axis's neighbours, stand
  // a blank apart as any).
  std::vector<QRectF> OtherKindsNear(const Text& t, double apart) const;
  // Sets the bits of a band whose every run of n bits from c0 + d holds
  // the cells of a text of a kin moved by d along its row from `ink`, for
  // the moves that stand it beside one of its kin (those ApartFromKin
  // refuses, give or take a pixel of rounding at their ends).
  void KinBand(int kin, const QRectF& ink, double line, int c0, int n, Cells& band) const;
  // Whether a text of a kin says what one of its kin placed says, as Text
  // tells (its line `line` tall).
  bool SaidByKin(const Text& t, double line) const;
  // The cells of a text's room grown along its row by as much as a blank of
  // its font (in a size) asks beyond its margin: no text comes closer
  // beside it.
  QRect Beside(const QRect& cells, const Text& t, const std::string& face, double pt) const;
  // The cells a rectangle of picture pixels touches.
  static QRect CellsOf(const QRectF& r);
  // Whether no cell of `cells` is taken by a text (or by data, or a tagged
  // line, when asked).
  bool CellsFree(const QRect& cells, bool data, bool lines) const;
  static void SetCells(Cells& cells, int words, int w, int h, int x0, int y0, int x1, int y1);
  void MarkCells(int x0, int y0, int x1, int y1);
  void MarkDisc(double cx, double cy, double r);
  void MarkCellsOfLine(const QPointF& a, const QPointF& b, double half);
  // A segment between device pixels drawn with a pen `width` picture
  // pixels wide.
  void MarkDrawnSegment(const QPoint& a, const QPoint& b, double width, double deviceScale);
  // The cells of rows [y0, y1) taken by data (of every tag when `lines`)
  // and texts, or by texts only, ORed into the words from..to of `band`.
  void Band(int y0, int y1, bool data, bool lines, int from, int to, Cells& band) const;
  // The start nearest i of a run of n clear bits of a band: at or after i
  // and not past last, or at or before i and not before first; -1 when none.
  static int NextFreeRun(const Cells& band, int n, int i, int last);
  static int PrevFreeRun(const Cells& band, int n, int i, int first);
  // f(bucket) for each bucket that the rectangle (picture pixels) meets.
  template <typename F>
  void EachBucket(const QRectF& r, F&& f) const;
  // The row a level's text with these strokes reads as standing by: its
  // own, or, where its room does not hold them whole there, the nearest
  // that does.
  static double RowOf(double row, const QRectF& room, const QRectF& ink);
  static bool FiniteRect(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
  }
  void FindOuterRooms() const;

  int w_ = 0, h_ = 0, words_ = 0;
  double scale_ = 1;
  Cells data_, tagged_, texts_;  // data marks, tagged lines, rooms of texts and rooms held
  Cells taken_;                  // all three together, for the usual question
  Cells away_;                   // the data marks kept away from
  bool markAway_ = false;
  // The colours of the marks, the marks of each, and which of them the
  // marks go to now (-1: none). A colour's marks are the runs of cells
  // laid, in the order laid (most colours are never asked after, and a
  // list of runs costs a fraction of a picture's cells to lay), until they
  // outnumber the words of a picture's cells: from there on its cells (a
  // ground painted pixel by pixel). Both outlive a Begin, emptied, so that
  // the next picture's find their room.
  struct Run {
    int y, from, to;  // cells from..to of row y
  };
  std::vector<Color> colourList_;
  std::vector<Color> groundColours_;  // of GroundInColour
  std::vector<std::vector<Run>> colourRuns_;
  std::vector<Cells> colourCells_;  // empty while its runs are kept
  int colour_ = -1;
  std::size_t lastColour_ = 0;  // where ColourIndex looks first
  int ColourIndex(Color colour);
  // The marks of the colour now as cells where its runs have come to
  // outnumber them.
  void SettleColour();
  // What a last resort keeps clear of while set (the texts and the marks
  // of colours alike to its own); unset: the texts.
  const Cells* overData_ = nullptr;
  // The marks of the colours alike to each colour asked (a deque: a colour
  // asked keeps its cells' place), and for each colour of colourList_ the
  // ones of those alike to it (their places in alike_, so that a copy's
  // marks go to its own), which its marks go to as well.
  struct AlikeCells {
    Color colour;
    bool underStrokes;  // AlikeUnderStrokes rather than Alike
    Cells cells;
  };
  mutable std::deque<AlikeCells> alike_;
  mutable std::vector<std::vector<std::size_t>> alikeOf_;
  // The runs of a shape's rows, gathered before they are laid (room for
  // two a row of the picture).
  std::vector<Run> shapeRuns_;
  Run* ShapeRuns();
  // Lays runs in the marks (those of the tag now, those kept away from
  // when asked) and in those of the colour now.
  void LayRuns(const Run* runs, std::size_t n);
  // Lays runs in the marks of the colour now, and in the cells of the
  // colours asked alike to it.
  void LayColour(const Run* runs, std::size_t n);
  // The marks of the colours alike to one (or alike under its strokes).
  const Cells& AlikeTo(Color colour, bool underStrokes = false) const;
  // The cells a question looks at: the union of one or two of the above.
  struct Sources {
    const Cells* one;
    const Cells* other;  // may be null
  };
  Sources SourcesOf(bool data, bool lines) const;
  std::vector<QRectF> rooms_;    // of the texts placed and the rooms held
  std::vector<QRect> roomCells_;  // the cells each of them took
  std::vector<std::vector<int>> roomBuckets_;
  // Each bucket's rooms less those inside another of them, for the lines
  // drawn after the texts (built when first asked after a room was taken):
  // where texts pile up over each other, most of their rooms cut nothing
  // that their neighbours do not.
  mutable std::vector<std::vector<int>> outerBuckets_;
  static constexpr std::size_t kNotBuilt = static_cast<std::size_t>(-1);
  mutable std::size_t outerOf_ = kNotBuilt;  // the count of rooms outerBuckets_ was built from
  std::vector<QRectF> held_;
  std::vector<TaggedLine> lines_;
  std::vector<std::vector<int>> lineBuckets_;
  int bucketCols_ = 0, bucketRows_ = 0, tags_ = 0, markTag_ = 0;
  std::vector<std::size_t> kinPlaced_;  // the texts placed with a kin, by their place in the queue
  std::vector<Text> queued_;
  std::vector<Placed> placed_;
  std::size_t printed_ = 0;
};

template <typename F>
void TextPlacement::EachBucket(const QRectF& r, F&& f) const {
  if (bucketCols_ == 0 || !FiniteRect(r)) return;
  const auto at = [](double v, int n) { return std::clamp(static_cast<int>(std::floor(v / kBucket)), 0, n - 1); };
  const int c0 = at(r.left(), bucketCols_), c1 = at(r.right(), bucketCols_);
  const int r0 = at(r.top(), bucketRows_), r1 = at(r.bottom(), bucketRows_);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) f(static_cast<std::size_t>(row * bucketCols_ + col));
}

}  // namespace ondrik
