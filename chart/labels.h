// The texts of one chart redraw. The drawing steps hand their texts over as
// they draw, and draw their data (traces, markers' points, vectors, the
// omega profile) while the placement listens; after the last line the
// texts go to the one placement of texts, which prints every one of them,
// each on a box of the picture's background that covers no data: where
// the step put it, or along its level's row, or by its point, or smaller,
// or as a last resort over the data there. A text never leaves what it
// labels: a number beside another level's mark would read as true.
#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <string>
#include <vector>

#include "platform/picturebox.h"
#include "platform/textplace.h"

namespace ondrik {

// How a text stands, and what it labels.
enum class LabelPlace {
  Column,       // a value of a level in the wind column right of its ring: along its row from lo on
  ColumnLeft,   // one left of its ring (a wind's direction): along its row, its text between lo and hi
  ByColumn,     // a mark of a level beside the wind column (a side panel's label): along its row from a
                // few of its lines left of its place to the picture's edge; the members' marks that say
                // the same on one row stand once, the shown dataset's where it is one of them
  Strip,        // a value of the surface strip: along its row between lo and hi; another
                // dataset's only where it stands clear (the shown one's covers it)
  AtLevel,      // a marker or label of a level beside a trace's point: along its row near the point
  AtPoint,      // a value at a point (a lake index, the convective temperature): by the point
  AtLevels,     // labels of levels too close for a row each, one block: each by its level's point
  UnderAxis,    // a number of the temperature axis: under its tick, a blank aside at most, its strokes
                // between lo and hi where given
  HeightAxis,   // a number of the height axis: beside its tick, a blank along its level at most
  AlongRow,     // a caption of a level: along its row between lo and hi
  Title,        // the title: at its place, never elsewhere
};

class ChartLabels {
 public:
  // From here to PrintAll the texts handed over are kept, not printed; the
  // top coveredTopPx picture pixels (a strip laid over the chart) take none.
  void Begin(const PictureBox& pic, double coveredTopPx);
  // Whether the texts handed over from here are the shown dataset's (the
  // captions of the frame and the title are).
  void SetShown(bool shown) { shown_ = shown; }
  // Whether the texts handed over from here may stand among the wind
  // column's numbers (the convective temperature by the surface): they
  // take their places before the column's where every one of those still
  // finds its place as well, else after them.
  void SetAmongWinds(bool among) { amongWinds_ = among; }
  // The kin of the texts handed over from here (0: none): texts of one kin
  // (the momentum winds of every dataset drawn) never stand side by side
  // on a row, to read as one; one that says what another in its colour
  // says on its row stands once.
  void SetKin(int kin) { kin_ = kin; }
  // Whether the values by their points handed over from here say the same
  // thing for every dataset drawn (the moist lake index): a member's that
  // says what one of them placed says, in its colour, within a line of its
  // point, stands once for both.
  void SetOnceByPoint(bool once) { onceByPoint_ = once; }
  // What the texts keep clear of: the shapes drawn while it is the
  // picture's DataMarks.
  PictureBox::MarkSink* Data() { return &place_; }

  // A text at the picture's current position, in its ForeColor and font,
  // labelling `of` (in the picture's scale): the row at its y for the
  // kinds of a level, the point for a point's. A text of a level moves
  // along its row between the x positions lo and hi (in the picture's
  // scale; both 0: along its whole row); others as their kind says.
  // A text that points at what it labels (a marker's "<" at its level's
  // point, a value's ">" at the chart's edge) stands on its side of `of`,
  // within a few of its lines. Outside a redraw the text is printed at
  // once.
  void Print(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, double lo = 0, double hi = 0,
             TextPlacement::Side side = TextPlacement::Side::Any);
  // The texts handed over from here stand on a ground of this colour (the
  // surface strip): on a rim of it, no box (none: the picture's ground).
  // There they keep clear of the lines drawn as ground.
  void OnGround(std::optional<Color> ground) { ground_ = ground; }
  // Draws a line under the data (a tick of the temperature axis below the
  // surface) that the texts stand over as over the picture's ground, but
  // for those on a ground of their own (the 10 m wind's numbers in the
  // strip): those keep clear of it as of the data, since their rim would
  // hide it.
  void GroundLine(PictureBox& pic, double x1, double y1, double x2, double y2);
  // The texts handed over from here that stand over the data as a last
  // resort stand on a rim of the picture's ground, or not (a coloured
  // value over the surface band reads on it at any size).
  void RimOverData(bool rim) { rimOverData_ = rim; }
  // Paints a box of ground in a colour under the data (a band across the
  // chart), corners in the picture's scale: no data, but a text that must
  // stand over the data there keeps its strokes off it where that colour is
  // alike to its own, as off a trace of it (else it stands on a rim).
  void GroundBox(PictureBox& pic, double x1, double y1, double x2, double y2, Color colour);
  // The shapes drawn from here on are traces, or not: data as any, which
  // a wind's number also keeps away from where it can.
  void MarkTraces(bool traces) { place_.MarkKeptAway(traces); }
  // A text of a level that stands at the first of the places on its row
  // that is free: a wind's number beside its ring, never on it. The places
  // where no trace comes within a line of it along its row first (a number
  // beside a trace would read as the trace's value); then the others
  // before `awayFrom`.
  struct Among {
    std::vector<double> xs;  // x of its top-left corner, in the picture's scale, the best first
    std::size_t awayFrom = static_cast<std::size_t>(-1);
    // Those from `awayFrom` on only where one before them comes near a
    // trace (farther along its row than a column's own room).
    bool fartherOnlyByTraces = false;
    // Its last resort over the data away from the traces at those farther
    // places from this one on too (past the columns of the rows near it).
    std::size_t lastResortFrom = static_cast<std::size_t>(-1);
    // Its places from this one on stand far from its ring: only after its
    // last resort over the data away from the traces by it.
    std::size_t beyond = static_cast<std::size_t>(-1);
    // By the surface: it may also stand a little off its row, a quarter
    // of its line at most, where texts among the winds take their places
    // first (after all its places on its row).
    bool bySurface = false;
  };
  void PrintAmong(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, const Among& among);
  // Texts that move as one (the lines of the title, the convective
  // temperature's mark and value, markers of levels close together), each at
  // its top-left corner (in the picture's scale), in the picture's
  // ForeColor and font, labelling the block's `of` or a point of its own.
  struct Line {
    std::string text;
    double x = 0, y = 0;
    std::optional<QPointF> of{};
    // Among the winds, where it goes alone after the column's numbers: the
    // top-left corners (in the picture's scale) of rows it may take next
    // when its own has no room, the best first; on each, as far along as
    // along its own.
    std::vector<QPointF> alsoAt{};
    // Among the winds, where the block as one costs the column a number:
    // this line alone (a mark at its point, small enough that the
    // numbers make room for it on their rows) still goes before them, the
    // others after them.
    bool first = false;
  };
  void PrintBlock(PictureBox& pic, const std::vector<Line>& lines, LabelPlace place, QPointF of, double lo = 0,
                  double hi = 0, TextPlacement::Side side = TextPlacement::Side::Any);
  // The texts handed over from FirstWay to Otherwise are one way of
  // printing them; those from there to the next Otherwise or to EndWays
  // another, printed only where the ways before left one of their texts
  // out. Every way but the last takes only places clear of the data and
  // the other texts; the last prints as its kinds say (a last resort too).
  // A way handed over with overData (not the last) takes a place over the
  // data too where none is clear, as a last resort does, but only where it
  // meets no other text: where it finds none, the next way is tried.
  void FirstWay();
  void Otherwise(bool overData = false);
  void EndWays();
  // Prints every text kept: the title first, then the shown dataset's
  // values at points and values of its levels (the wind column, the
  // surface strip), the temperature axis's numbers, its markers that
  // point, its captions, the height axis's numbers (the axes' numbers
  // repeat and give way to what stands once) and its other markers, then
  // the other datasets' in the same order.
  void PrintAll(PictureBox& pic);

  // The strokes of the texts the last PrintAll printed, picture pixels:
  // what a label laid over the chart later keeps clear of.
  const std::vector<QRectF>& Printed() const { return printed_; }

 private:
  struct Kept {
    int rank = 0;  // the order of placement
    TextPlacement::Text text;
    bool amongWinds = false;
    // A line of a block among the winds as it stands alone, by its own
    // point: so it goes after the column's numbers.
    std::optional<TextPlacement::Text> alone{};
    // A mark by the column that stands once on its row for every dataset
    // that says the same there: its line, picture pixels (0: not one).
    double onceLine = 0;
    // Ways of printing the same texts, tried in turn until one places
    // every text of it.
    int ways = 0;  // which texts (0: none)
    int way = 0;   // 0 the first, 1 the next, ...
    // A marker that points at its level: its line, picture pixels (0: not
    // one). Of the members' markers that say the same on one row, the
    // first that stands stands for all.
    double markerLine = 0;
    // A marker that stands for several (ShareMarkers): theirs, each as
    // handed over.
    std::vector<TextPlacement::Text> shares{};
    // A line of a block of markers as it stands alone on its own row,
    // where the block finds no place as one.
    std::optional<TextPlacement::Text> single{};
    // A number by the surface as it stands where the texts among the winds
    // come first: a little off its row too.
    std::optional<TextPlacement::Text> offRow{};
    // A value by its point alone that says the same thing for every dataset
    // (SetOnceByPoint): its line, picture pixels (0: not one). Where one
    // of them that says the same in its colour stands by its point
    // already, it stands for both.
    double pointLine = 0;
    double pointScale = 1;  // the screen's scale
    // That number where the texts among the winds leave it no place in its
    // column: its places past the columns.
    std::optional<TextPlacement::Text> farther{};
    // A line of a block among the winds that goes before the column's
    // numbers alone still (Line::first).
    bool aloneFirst = false;
    // A value by its point that goes after the markers (the second try,
    // where a marker was left out).
    bool afterMarkers = false;
    // That line pinned at its own place (over the data there, on a rim):
    // where the numbers by it find places farther along their rows then.
    std::optional<TextPlacement::Text> pinned{};
  };
  // Whether a value by its point says what another placed says, by its
  // point too (the other's strokes at `ink`).
  static bool SaySameByPoint(const Kept& k, const Kept& other, const QRectF& ink);
  // Markers of one rank that say the same on rows close enough for one
  // text to stand by each (the members' freezing levels a few pixels
  // apart): one more for each such group, before them, that stands for
  // all of them where it finds a place.
  static void ShareMarkers(PictureBox& pic, std::vector<Kept>& kept);
  // Whether a marker placed says what marker k says on k's row (the
  // other's strokes at `ink`).
  static bool SaySame(const Kept& k, const Kept& other, const QRectF& ink);
  void Keep(Kept k);
  // A line of a block among the winds as it stands alone, by its own
  // point: where it moves as a value by its point does, or among its rows.
  static TextPlacement::Text Alone(const PictureBox& pic, const TextPlacement::Text& t, const Line& l);
  // Where the texts among the winds go: before the column's numbers,
  // their blocks as one; each line alone, the first lines of blocks before
  // the numbers and the rest after them (the first lines moving to a clear
  // place by their points, or pinned at their own); or all after them.
  enum class Winds { Before, Split, Pinned, After };
  // The order of placement of a text kept, with those among the winds just
  // before the column's numbers or after them (a line of a block after the
  // temperature axis's numbers too).
  static int Order(const Kept& k, Winds winds);
  // Hands the texts kept of orders [from, to) over to a placement and
  // places them: how many of those of the wind column (and the surface
  // strip) were left out; the shown dataset's markers left out are added
  // to `markersOut`, where given.
  static int PlaceKept(TextPlacement& place, const std::vector<Kept>& kept, int from, int to, Winds winds,
                       bool offRow = false, int* markersOut = nullptr);
  // Places every text kept: how many of the shown dataset's markers were
  // left out.
  int PlaceAll();
  // The text at the current position as its kind hands it over; false for
  // one that has nothing to stand by on the picture.
  bool Make(PictureBox& pic, const std::string& text, LabelPlace place, QPointF of, double lo, double hi,
            TextPlacement::Text& t, TextPlacement::Side side = TextPlacement::Side::Any) const;
  bool collecting_ = false;
  bool shown_ = true;
  bool amongWinds_ = false;
  bool onceByPoint_ = false;
  int kin_ = 0;
  int groundLines_ = 0;  // the tag of the lines drawn as ground
  std::optional<Color> ground_{};
  bool rimOverData_ = false;
  int blocks_ = 0;
  int ways_ = 0, way_ = -1;  // the ways handed over now (way -1: none)
  bool wayOverData_ = false;  // the way handed over now may stand over the data
  double topPx_ = 0;  // the chart's top edge, picture pixels
  TextPlacement place_;
  std::vector<Kept> kept_;
  std::vector<QRectF> printed_;
};

}  // namespace ondrik
