// The ground a text reads on: what a picture box lays round a text's strokes
// where the ground there would leave them faint, and the rim laid round
// them.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/picturebox.h"
#include "platform/picturetext.h"
#include "platform/rasterop.h"

namespace ondrik {

namespace {

Color ColorOf(QRgb px) { return RGB(qRed(px), qGreen(px), qBlue(px)); }

// The most a text's colour is mixed with white or black to read on its
// ground: past half way its hue is lost.
constexpr double kMostMix = 0.5;
constexpr int kMixSteps = 50;

// A colour mixed with another: t of the way to it.
Color Mixed(Color c, Color to, double t) {
  const auto one = [&](int v, int w) { return static_cast<int>(std::lround(v + (w - v) * t)); };
  return RGB(one(RedOf(c), RedOf(to)), one(GreenOf(c), GreenOf(to)), one(BlueOf(c), BlueOf(to)));
}

// The colour of a text that reads on its ground where its strongest stroke
// pixel covers `cover` of it (0..1, as the strokes of a thin face): its
// own, else the nearest mix of it with black or white, whichever needs the
// less, that does; its own where none within kMostMix does.
Color ReadsWhereStrongest(Color fore, Color ground, double cover) {
  const auto reads = [&](Color c) { return Contrast(Mixed(ground, c, cover), ground) >= kLeastTextContrast; };
  if (reads(fore)) return fore;
  for (int k = 1; k <= kMixSteps; ++k) {
    const double t = kMostMix * k / kMixSteps;
    const Color darker = Mixed(fore, kBlack, t), lighter = Mixed(fore, kWhite, t);
    const bool d = reads(darker), l = reads(lighter);
    if (d && l) return Contrast(darker, ground) >= Contrast(lighter, ground) ? darker : lighter;
    if (d || l) return d ? darker : lighter;
  }
  return fore;
}

}  // namespace

Color PictureBox::ReadableGround(QPainter& p, const QRect& ink, Color fore, const picturetext::DrawnPicture& drawn) {
  const QRect round = ink.adjusted(-1, -1, 1, 1).intersected(image_.rect());
  if (round.isEmpty()) return fore;
  // The colours of the pixels round the ink (a ring a device pixel wide),
  // with how many of them each has.
  std::vector<std::pair<QRgb, int>> counts;
  int all = 0;
  const auto count = [&](QRgb px) {
    px &= 0xFFFFFF;
    ++all;
    for (auto& [c, n] : counts)
      if (c == px) {
        ++n;
        return;
      }
    counts.emplace_back(px, 1);
  };
  for (int y = round.top(); y <= round.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    if (y < ink.top() || y > ink.bottom()) {
      for (int x = round.left(); x <= round.right(); ++x) count(line[x]);
      continue;
    }
    if (round.left() < ink.left()) count(line[round.left()]);
    if (round.right() > ink.right()) count(line[round.right()]);
  }
  if (counts.empty()) return fore;
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // Each colour of the ground that leaves the strokes fainter than the
  // back colour would: its pixels by them laid over in the back colour,
  // run by run along each row.
  const GroundSource& source = *ReadOnGround;
  std::vector<char> offData;
  Color ground = ColorOf(counts.front().first);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i > 0 && 4 * counts[i].second < all) break;
    const Color c = ColorOf(counts[i].first);
    if (c == BackColor || !source.GroundColour(c)) continue;
    const double on = Contrast(fore, c);
    if (on >= kLeastTextContrast || Contrast(fore, BackColor) <= on) continue;
    if (i == 0) ground = BackColor;
    for (int y = round.top(); y <= round.bottom(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      // The row's pixels off data, asked once at the first of the colour.
      bool asked = false;
      const auto laid = [&](int x) {
        if ((line[x] & 0xFFFFFF) != counts[i].first) return false;
        if (!asked) source.OffDataRow(y, round.left(), round.right(), offData);
        asked = true;
        return offData[static_cast<std::size_t>(x - round.left())] != 0;
      };
      for (int x = round.left(); x <= round.right();) {
        if (!laid(x)) {
          ++x;
          continue;
        }
        const int from = x;
        while (x <= round.right() && laid(x)) ++x;
        p.fillRect(QRect(from, y, x - from, 1), ToQColor(BackColor));
      }
    }
  }
  // (A text over a trace of another colour: its rim's to tell it from
  // the trace, not its colour's.)
  if (ground != BackColor && !source.GroundColour(ground)) return fore;
  if (Contrast(fore, ground) >= kLeastTextContrast + 1) return fore;
  // How much of a pixel its strongest stroke pixel covers.
  int strongest = 0;
  for (int y = drawn.inked.top(); y <= drawn.inked.bottom() && strongest < 255; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(drawn.image.constScanLine(y));
    for (int x = drawn.inked.left(); x <= drawn.inked.right(); ++x) strongest = std::max(strongest, qAlpha(line[x]));
  }
  if (strongest == 0) return fore;
  const Color lifted = ReadsWhereStrongest(fore, ground, strongest / 255.0);
  // Never alike to a mark under its strokes, to lose its digits in it.
  const QRect under = ink.intersected(image_.rect());
  for (int y = under.top(); y <= under.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = under.left(); x <= under.right(); ++x)
      if (AlikeUnderStrokes(ColorOf(line[x]), lifted)) return fore;
  }
  return lifted;
}

void PictureBox::OutlineOver(QPainter& p, const picturetext::DrawnPicture& halo, const QPoint& at, Color rim,
                             Color over) {
  if (halo.inked.isEmpty()) return;
  const int d = PixelSpan();
  const QRect area = halo.inked.adjusted(-d, -d, d, d);
  const QRect inside = image_.rect().translated(-at);
  // (Mostly no pixel there is of that colour: nothing to lay.)
  const auto alike = [&](QRgb c) { return AlikeUnderStrokes(RGB(qRed(c), qGreen(c), qBlue(c)), over); };
  bool anyAlike = false;
  for (int y = std::max(area.top(), inside.top()); y <= std::min(area.bottom(), inside.bottom()) && !anyAlike; ++y) {
    const auto* under = reinterpret_cast<const QRgb*>(image_.constScanLine(y + at.y())) + at.x();
    for (int x = std::max(area.left(), inside.left()); x <= std::min(area.right(), inside.right()) && !anyAlike; ++x)
      anyAlike = alike(under[x]);
  }
  if (!anyAlike) return;
  // The outline's cover of each pixel: the most of the strokes' own at the
  // moves of a pixel span at most (each device pixel of it, so that no
  // pixel right beside a thin stroke is skipped on a scaled screen).
  std::vector<int> cover(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()), 0);
  for (int y = halo.inked.top(); y <= halo.inked.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(halo.image.constScanLine(y));
    for (int x = halo.inked.left(); x <= halo.inked.right(); ++x) {
      const int a = qAlpha(line[x]);
      if (a == 0) continue;
      for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx) {
          int& c = cover[static_cast<std::size_t>(y + dy - area.top()) * static_cast<std::size_t>(area.width()) +
                         static_cast<std::size_t>(x + dx - area.left())];
          c = std::max(c, a);
        }
    }
  }
  // Laid in one image over the picture, each pixel as a pixel filled in
  // the rim's colour at its cover.
  QImage laid(area.size(), QImage::Format_ARGB32_Premultiplied);
  laid.fill(Qt::transparent);
  bool any = false;
  for (int y = std::max(area.top(), inside.top()); y <= std::min(area.bottom(), inside.bottom()); ++y) {
    const auto* under = reinterpret_cast<const QRgb*>(image_.constScanLine(y + at.y())) + at.x();
    auto* out = reinterpret_cast<QRgb*>(laid.scanLine(y - area.top())) - area.left();
    const int* c = &cover[static_cast<std::size_t>(y - area.top()) * static_cast<std::size_t>(area.width())] - area.left();
    for (int x = std::max(area.left(), inside.left()); x <= std::min(area.right(), inside.right()); ++x) {
      if (c[x] == 0 || !alike(under[x])) continue;
      // Whole beside a pixel of the strokes: a mark of their colour half
      // showing through it would still run into them.
      QColor colour = ToQColor(rim);
      colour.setAlpha(std::min(255, c[x] * 255 / picturetext::kStrokeAlpha));
      out[x] = qPremultiply(colour.rgba());
      any = true;
    }
  }
  if (any) p.drawImage(at + area.topLeft(), laid);
  CalmVectorUnit();
}

}  // namespace ondrik
