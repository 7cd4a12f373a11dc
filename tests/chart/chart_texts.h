// The texts a chart redraw must show, worked out from the store and the
// chart's choices as the chart's drawing steps print them: the title, every
// height or pressure number and every temperature number whose tick lies on
// the chart, the digital winds of every level of the wind column (its
// direction and speed one text where they stand together), and, for
// every dataset drawn, its level markers, convective temperature, momentum
// labels, 10 m wind (its direction and speed one text) and 2 m
// temperatures, moist lake index and jet label (by the wind column, once a
// row for the members that say the same there); the lake index once; the
// shown dataset's inversion bases and precipitation type. A text whose
// point lies off the chart is not looked for.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/trace_point.h"
#include "chart/windcolumn.h"
#include "core/guards.h"
#include "core/levels.h"
#include "core/shared.h"
#include "core/store.h"
#include "tests/common/text_check.h"

namespace ondrik::testing {

namespace chart_texts_detail {

inline bool Usable(double p) { return std::isfinite(p) && p > 0 && p < 2000; }

inline std::string HalfUp(double v) {
  return std::isfinite(v) && std::fabs(v) < 1e9 ? ChartNumber(static_cast<long>(std::floor(v + 0.5))) : "";
}
inline std::string RoundEven(double v) {
  return std::isfinite(v) && std::fabs(v) < 1e9 ? ChartNumber(static_cast<long>(std::nearbyint(v))) : "";
}
inline std::string IndexText(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

// Whether a data mark (a trace, a vector, a ring) sets a pixel in a room
// of picture pixels.
inline bool DataRunsIn(const PictureBox& pic, const QRectF& room) {
  const double s = pic.DeviceScale();
  const QRect box = QRectF(room.topLeft() * s, room.bottomRight() * s).toAlignedRect();
  return std::any_of(pic.DrawnShapes().begin(), pic.DrawnShapes().end(),
                     [&](const PictureBox::DrawnShape& shape) { return shape.data && text_check_detail::Under(box, shape); });
}

}  // namespace chart_texts_detail

// For a chart drawn on pic with state s (after PlotProfile).
inline std::vector<Expected> ChartTextsToShow(PictureBox& pic, const ChartState& s) {
  using namespace chart_texts_detail;
  std::vector<Expected> out;
  std::map<std::string, int> anywhere;
  const Integer shown = s.draw.ShownDataset, H = s.in.CurHour;
  const Integer count = std::min<Integer>(gDatasetCount, kMaxDatasets);
  if (shown < 1 || shown > count || H < 0 || H > gLastHour(shown)) return out;
  const CurrentDatasetGuard keep(shown);
  const double lnTop = std::log(static_cast<double>(gChartTop)), lnBottom = std::log(static_cast<double>(gChartBottom));
  SetFrameSystem(pic, s);
  const double line = pic.TextHeightPx("9");
  // A text on the row of ln p; none for a row within half a line of the
  // chart's top, where its text has no room.
  const double topPx = pic.YToPixel(lnTop);
  const auto inRow = [&](const std::string& text, double lnp) {
    const double y = pic.YToPixel(lnp);
    if (y - topPx < 0.5 * line) return;
    out.push_back({text, 1, QRectF(0, y - 0.5 * line, pic.PixelWidth(), line)});
  };
  const auto onChart = [&](double p) { return Usable(p) && std::log(p) >= lnTop && std::log(p) <= lnBottom; };
  const auto inRange = [](double x) { return x >= gChartTMin && x <= gChartTMax; };

  // The title, on one line or two (the title and the label).
  if (const std::string title = gDatasetTitle(shown), label = gDatasetLabel(shown); !title.empty() && !label.empty())
    ++anywhere[title.substr(0, title.find_last_not_of(' ') + 1) + "*" + label];
  else if (!(title + label).empty())
    ++anywhere[title + label];

  // Heights or pressures, each but where a text that stands once (a
  // caption of a level, a value of the strip) takes its place on its row
  // by the axis: the number repeats and gives way.
  const double axisRoomPx = pic.XToPixel(25) + pic.TextWidthPx(" 1000 ");
  const auto gaveWayOnRow = [&](double lnp) {
    const double y = pic.YToPixel(lnp);
    return std::any_of(pic.PrintedTexts().begin(), pic.PrintedTexts().end(), [&](const PictureBox::PrintedText& p) {
      const QRgb c = p.colour & 0xFFFFFFu;
      return c != 0xBFBFBFu && c != 0x7F7F7Fu && p.ink.left() < axisRoomPx && std::fabs(p.ink.center().y() - y) < line;
    });
  };
  // ... or where the data run through its place (it stands a blank from
  // it at most, and never over them).
  const double blank = pic.TextWidthPx(" ");
  const auto dataInPlace = [&](double lnp, const std::string& label) {
    const double x = pic.XToPixel(8.5), y = pic.YToPixel(lnp);
    return DataRunsIn(pic, QRectF(x - blank - 1, y - 0.5 * line, pic.TextWidthPx(label) + 2 * blank + 2, line));
  };
  // By its tick: a blank along its row from its place at most.
  // Printed or not, by its tick: a blank along its row from its place at
  // most.
  const auto level = [&](double p, const std::string& label) {
    if (!onChart(p)) return;
    const double x = pic.XToPixel(8.5), y = pic.YToPixel(std::log(p));
    if (y - topPx < 0.5 * line) return;
    const int count = gaveWayOnRow(std::log(p)) || dataInPlace(std::log(p), label) ? 0 : 1;
    out.push_back({label, count, QRectF(x - blank - 1, y - line, pic.TextWidthPx(label) + 2 * blank + 2, 2 * line), true});
  };
  const int ft = static_cast<int>(std::floor(StdHeightFtOfPressure(static_cast<Single>(gChartTop))));
  switch (s.opt.VerticalUnit) {
    case 0:
      for (int p = gChartTop < 200 ? 150 : 950; p >= gChartTop; p -= 100) level(p, ChartNumber(p));
      for (int p = 1000; p >= gChartTop; p -= 100) level(p, ChartNumber(p));
      break;
    case 1:
      if (ft / 1000 <= 20)
        for (int i = 1; i <= ft / 1000; ++i)
          if (i % 5 != 0) level(gPresAtKft(i), ChartNumber(i));
      for (int i = 5; i <= ft / 1000 && i <= 70; i += 5) level(gPresAtKft(i), ChartNumber(i));
      break;
    case 2:
      for (int k = 1; k <= ft / 3281 && k <= 20; ++k) level(gPresAtKm(k), std::to_string(k) + "Km");
      break;
    default:
      break;
  }

  // Temperatures under the surface line, where their ticks lie on the chart.
  if (Usable(gSfcPres(shown, H))) {
    const double skewSpan = (s.opt.chkSkewT ? kSkewPerLnP : 0.0) * (std::log(static_cast<double>(gSfcPres(shown, H))) - lnTop);
    const int step = gChartTMax - gChartTMin < 45 ? 5 : 10;
    const int t0 = static_cast<int>(std::nearbyint(std::floor((gChartTMin - skewSpan) / step) * step - step));
    // (A number marks its tick: it stands under it, a blank aside at most
    // and down along it by a line at most. It gives way to what takes that
    // room before it: the strip's values and the winds, which stand once,
    // its neighbour where the ticks crowd, the wind column's marks.)
    const double numberPx = pic.YToPixel(std::log(static_cast<double>(gSfcPres(shown, H)))) + 1.05 * line;
    const double digit = pic.TextWidthPx("0");
    const auto gaveWay = [&](int t) {
      // Its room: a blank and the blank kept beside a text either side of
      // where it is meant (a digit left of its tick), inside the picture.
      const std::string text = ChartNumber(t);
      const double x = (t - gChartTMin) / static_cast<double>(gChartTMax - gChartTMin) * pic.PixelWidth() - digit;
      const double width = pic.TextWidthPx(text);
      const double left = std::clamp(x, 0.0, std::max(0.0, pic.PixelWidth() - width));
      const QRectF room(left - 2 * blank - 1, numberPx - 0.75 * line, width + 4 * blank + 2, 2.5 * line);
      // (Or where the wind column takes its room, a few blanks short of
      // the rings, where the lowest ring's speed stands on its row.)
      const bool column = (s.opt.chkWindVector || s.opt.chkWindDigital) &&
                          left + width + 2 * blank > pic.XToPixel(kWindRingX - kWindRingRadius) - 2 * blank;
      return column || DataRunsIn(pic, room) ||
             std::any_of(pic.PrintedTexts().begin(), pic.PrintedTexts().end(),
                         [&](const PictureBox::PrintedText& p) { return p.text != text && p.ink.intersects(room); });
    };
    // Printed or not, by its tick: a blank aside from its place at most,
    // down along its tick by a line at most.
    for (int t = t0; t <= gChartTMax; t += step) {
      if (!inRange(t)) continue;
      const std::string text = ChartNumber(t);
      const double width = pic.TextWidthPx(text);
      const double x = (t - gChartTMin) / static_cast<double>(gChartTMax - gChartTMin) * pic.PixelWidth() - digit;
      const double left = std::clamp(x, 0.0, std::max(0.0, pic.PixelWidth() - width));
      out.push_back({text, gaveWay(t) ? 0 : 1, QRectF(left - blank - 1, numberPx - line, width + 2 * blank + 2, 2.75 * line), true,
                     qRgb(255, 255, 255)});
    }
  }

  // The shown dataset's digital winds, level by level, in the rows their
  // column gives them (where they stand together, the direction and the
  // speed one text).
  if (s.opt.chkWindDigital) {
    const DigitalWindRows lay = LayDigitalWinds(pic, s, shown, H);
    for (const DigitalWindRows::Row& row : lay.rows) {
      const Integer e = row.e;
      if (e > 0 && !onChart(gPres(shown, H, e))) continue;  // a level above a zoomed chart's top
      if (lay.together) {
        inRow(RoundEven(gWdir(shown, H, e)) + RoundEven(gWspd(shown, H, e)), row.y);
        continue;
      }
      inRow(RoundEven(gWspd(shown, H, e)), row.y);
      if (s.opt.DigitalWindDirections) inRow(RoundEven(gWdir(shown, H, e)), row.y);
    }
  }

  // The shown dataset's inversion bases and precipitation type.
  if (s.opt.chkInversions) {
    const Integer n = std::min<Integer>(gNumLevels(shown), kMaxLevels);
    Integer t = 0;
    for (Integer j = n; j >= 1 && t == 0; --j)
      if (gPres(shown, 0, j) > 400) t = j;
    t = std::min<Integer>(t, n - 1);
    bool labelled = false;
    for (Integer i = 1; i <= t; ++i) {
      const Single dT = gTemp(shown, H, i + 1) - gTemp(shown, H, i);
      const Single depression = gTemp(shown, H, i + 1) - gDewpt(shown, H, i + 1);
      const bool marked = Usable(gPres(shown, H, i)) && Usable(gPres(shown, H, i + 1)) &&
                          (dT >= s.in.gInversionDT || (dT >= s.in.gIsothermDT && depression >= s.in.gIsothermMinDepression));
      if (!marked) {
        labelled = false;
        continue;
      }
      if (!labelled && onChart(gPres(shown, H, i))) ++anywhere[HalfUp(gPres(shown, H, i)) + "mb"];
      labelled = true;
    }
  }
  if (gPrecip(shown, H) > 0) {
    const Long code = s.opt.chksWSYMb ? gPtypeSrcA(shown, H) : gPtypeSrcB(shown, H);
    if (const std::string label = PrecipTypeLabel(code); !label.empty()) ++anywhere[label];
  }

  // Every dataset drawn: its own markers, momentum labels, surface strip,
  // lake indices and jet label.
  const DrawOrder order = OverlayOrder(shown, gOverlayAll, count);
  std::vector<std::pair<std::string, double>> jets;  // each dataset's label and its row, picture pixels
  std::vector<std::pair<Expected, double>> markers;  // and its markers, with their rows
  std::vector<std::tuple<std::string, double, bool>> momentum;  // each momentum label, its row, whether the shown one's
  std::vector<std::pair<std::string, QPointF>> lakeValues;  // each moist lake index's value and its mark's point
  for (int k = 0; k < order.n; ++k) {
    const Integer D = order.d[k];
    if (D < 1 || D > count || !gDatasetShown(D) || H > gLastHour(D) || !Usable(gSfcPres(D, H))) continue;
    gCurDataset = D;
    const double sfc = gSfcPres(D, H), lnSfc = std::log(sfc);
    const double skew = s.opt.chkSkewT ? kSkewPerLnP : 0.0;
    const auto x = [&](double t, double p) { return t + skew * (lnSfc - std::log(p)); };
    // A marker points at its level's point: its "<" at most a few pixels
    // left of the point and a few lines right of it, within a line of its
    // row (markers of levels close together stand one under the other).
    const auto mark = [&](bool on, double p, double t, double margin, const char* text) {
      if (!on || !onChart(p) || !(sfc - p > margin) || !std::isfinite(t) || IsMissing(static_cast<Single>(t))) return;
      if (!inRange(x(t, p))) return;
      SetTemperatureSystem(pic, s);
      const double px = pic.XToPixel(x(t, p)), py = pic.YToPixel(std::log(p));
      SetFrameSystem(pic, s);
      const double reach = PictureBox::kPointerReachLines * line, past = PictureBox::kPointerPastPx;
      const QRectF room(px - past, py - 1.5 * line, past + reach, 3 * line);
      // (The members' markers that say the same on one row: once, by the
      // point of one of them.)
      const auto same = std::find_if(markers.begin(), markers.end(), [&](const auto& m) {
        return m.first.text == text && std::fabs(m.second - py) <= 0.25 * line;
      });
      if (same == markers.end())
        markers.push_back({{text, 1, room}, py});
      else
        same->first.near |= room;
    };
    const auto env = [&](double p) { return Usable(p) ? static_cast<double>(TempAtPressure(H, static_cast<Single>(p))) : kMissing; };
    mark(s.opt.chkLCL, gLclPres(D, H), gLclTemp(D, H), 20, "<LCL");
    mark(s.opt.chkLFC, gLfct(D, H), env(gLfct(D, H)), 20, " <LFC");
    mark(s.opt.chkEQL, gEqlv(D, H), env(gEqlv(D, H)), 60, " <EQL");
    const double wbz = StdPressureOfFeet(gWbzHgt(D, H));
    mark(s.opt.chkWBZ, wbz, env(wbz), 10, " <WBZ");
    mark(s.opt.chkCCL, gCclPres(D, H), env(gCclPres(D, H)), 10, " <CCL");
    const double ct = gConvTemp(D, H);
    if (s.opt.chkConvectiveTemp && std::isfinite(ct) && ct < 99 && ct > -1000) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1f", ct);
      // Beyond the chart's edge, its value at the edge, pointing off it.
      if (ct > gChartTMax) {
        ++anywhere[std::string(buf) + " >"];
      } else if (ct < gChartTMin) {
        ++anywhere["< " + std::string(buf)];
      } else {
        ++anywhere["v"];
        ++anywhere[buf];
      }
    }
    // (A momentum label that says what one before it says on its row, in
    // its colour, stands once.)
    if (s.opt.chkMomentum && gNumLevels(D) >= 1) {
      const Integer M = std::min<Integer>(MixingTopLevel(D, H, s.opt.gXferIndex), std::min<Integer>(gNumLevels(D), kMaxLevels));
      SetTemperatureSystem(pic, s);
      for (const MomentumLabel& l : MomentumLabels(D, H, M)) {
        const double p = gPres(D, H, l.level), row = pic.YToPixel(std::log(p));
        if (!onChart(p) || !inRange(x(gTemp(D, H, l.level), p))) continue;
        const auto says = [&](const auto& o) {
          return std::get<0>(o) == l.text && std::get<2>(o) == (D == shown) && std::fabs(std::get<1>(o) - row) <= 0.25 * line + 1;
        };
        if (std::none_of(momentum.begin(), momentum.end(), says)) ++anywhere[" ---> *kts"];
        momentum.emplace_back(l.text, row, D == shown);
      }
      SetFrameSystem(pic, s);
    }
    // (Another dataset's values in the surface strip stand where they are
    // clear: the shown dataset's covers them.)
    if (s.opt.chk10MWind && D == shown) {
      ++anywhere[HalfUp(gSfcTemp(D, H)) + "/" + HalfUp(gSfcDewpt(D, H))];
      if (s.opt.chkWindVector) ++anywhere[HalfUp(gWind10Dir(D, H)) + HalfUp(gWind10m(D, H))];
    }
    // (The lake index is the lake's, the same for every dataset: once.)
    if (s.opt.chkLakeIndex && D == shown) {
      const double diff = static_cast<double>(s.in.lblT850) - (static_cast<double>(s.in.lblLakeC) - s.in.LakeIndexDiff);
      if (onChart(s.in.LakeIndexPres) && std::isfinite(diff)) ++anywhere[IndexText(std::lrint(diff))];
    }
    if (s.opt.chkMoistLakeIndex && gNumLevels(D) >= 2) {
      const double tmix = (static_cast<double>(s.in.lblLakeC) + (static_cast<double>(gTemp(D, H, 1)) + gTemp(D, H, 2)) / 2) / 2;
      const double pm = sfc - 150;
      const Single te = Usable(pm) ? TempAtPressure(H, static_cast<Single>(pm)) : kMissing;
      if (onChart(pm) && !IsMissing(te)) {
        // (The members' values that say the same by their marks stand once
        // for them: one within a line of each mark. Counted here once for
        // the marks within twice the reach of that of one before them.)
        const std::string text = IndexText(static_cast<long>(std::floor(te - (tmix - 9) + 0.5)));
        SetTemperatureSystem(pic, s);
        const QPointF at(pic.XToPixel(x(tmix - 9, pm)), pic.YToPixel(std::log(pm)));
        SetFrameSystem(pic, s);
        const double reach = 2 * (2 * line + pic.TextWidthPx(text));
        if (std::none_of(lakeValues.begin(), lakeValues.end(), [&](const auto& o) {
              return o.first == text && std::hypot(o.second.x() - at.x(), o.second.y() - at.y()) <= reach;
            }))
          ++anywhere[text];
        lakeValues.emplace_back(text, at);
      }
    }
    if (s.events != nullptr) {
      const ChartMarks m = s.events->MarksFor(D, H);
      if (!m.label.empty() && onChart(m.labelPres)) jets.push_back({m.label, pic.YToPixel(std::log(m.labelPres))});
    }
  }
  for (const auto& m : markers) out.push_back(m.first);
  // Each dataset's jet label on its row by the wind column, a few lines left
  // of the rings at most; the members' labels that say the same on one row
  // once.
  SetFrameSystem(pic, s);
  const double columnPx = pic.XToPixel(94) - 3 * line - 1;
  for (std::size_t i = 0; i < jets.size(); ++i) {
    const auto same = [&](std::size_t j) {
      return jets[j].first == jets[i].first && std::fabs(jets[j].second - jets[i].second) <= 0.25 * line;
    };
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = same(j);
    if (!seen)
      out.push_back({jets[i].first, 1,
                     QRectF(columnPx, jets[i].second - 0.5 * line, pic.PixelWidth() - columnPx, line)});
  }
  for (const auto& [text, n] : anywhere) out.push_back({text, n});
  return out;
}

// The wind column's speeds that read as something else: one beside a trace
// (the trace within a line of its strokes along their rows, a quarter of a
// line up or down: it reads as the trace's value), and one on the row of
// the temperature axis's numbers in a box like theirs, left of its ring or
// less than three blanks from one of them (it reads as one of them).
inline std::vector<Fault> WindSpeedFaults(PictureBox& pic, const ChartState& s) {
  using namespace chart_texts_detail;
  std::vector<Fault> out;
  const Integer shown = s.draw.ShownDataset, H = s.in.CurHour;
  const Integer count = std::min<Integer>(gDatasetCount, kMaxDatasets);
  if (!s.opt.chkWindDigital || shown < 1 || shown > count || H < 0 || H > gLastHour(shown)) return out;
  const CurrentDatasetGuard keep(shown);
  // The traces of every dataset drawn, picture pixels.
  SetTemperatureSystem(pic, s);
  std::vector<std::vector<QPointF>> traces;
  const DrawOrder order = OverlayOrder(shown, gOverlayAll, count);
  for (int k = 0; k < order.n; ++k) {
    const Integer D = order.d[k];
    if (D < 1 || D > count || !gDatasetShown(D) || H > gLastHour(D)) continue;
    const int top = std::min({static_cast<int>(gTopLevel(D)), static_cast<int>(gNumLevels(D)), kMaxLevels});
    const auto trace = [&](auto value) {
      std::vector<QPointF>& t = traces.emplace_back();
      for (int L = 1; L <= top; ++L) {
        const double p = gPres(D, H, L), v = value(L);
        if (!Usable(p) || !std::isfinite(v) || IsMissing(static_cast<Single>(v))) continue;
        t.emplace_back(pic.XToPixel(chartpt::X(s, v, p)), pic.YToPixel(std::log(p)));
      }
    };
    trace([&](int L) { return static_cast<double>(gTemp(D, H, L)); });
    trace([&](int L) { return static_cast<double>(gDewpt(D, H, L)); });
    if (s.opt.chkWetBulb) trace([&](int L) { return static_cast<double>(gWetBulb(D, H, L)); });
    if (s.opt.chkFP) trace([&](int L) { return static_cast<double>(gFrostPt(D, H, L)); });
    if (s.opt.chkIcing) trace([&](int L) { return -8.0 * (static_cast<double>(gTemp(D, H, L)) - gDewpt(D, H, L)); });
  }
  SetFrameSystem(pic, s);
  const double ringLeft = pic.XToPixel(kWindRingX - kWindRingRadius), ringMiddle = pic.XToPixel(kWindRingX);
  const double sfcPx = pic.YToPixel(s.draw.LnSurfacePres);
  const auto isNumber = [](const std::string& t) {
    return !t.empty() && t.find_first_not_of(" -0123456789") == std::string::npos;
  };
  std::vector<const PictureBox::PrintedText*> axis;
  for (const PictureBox::PrintedText& p : pic.PrintedTexts())
    if ((p.colour & 0xFFFFFFu) == 0xFFFFFFu && isNumber(p.text) && p.label.kind == PictureBox::TextLabel::Kind::Point &&
        p.ink.top() > sfcPx)
      axis.push_back(&p);
  const DigitalWindRows lay = LayDigitalWinds(pic, s, shown, H);
  for (const DigitalWindRows::Row& row : lay.rows) {
    const std::string text = (lay.together && s.opt.DigitalWindDirections ? RoundEven(gWdir(shown, H, row.e)) : "") +
                             RoundEven(gWspd(shown, H, row.e));
    const double rowPx = pic.YToPixel(row.y);
    // Farther along its row than the column's numbers reach: its strokes
    // start more than two widths of " 999" (in its row's face) past its
    // column's place, where it reads as nobody's ring's.
    const std::string face = pic.FontName;
    const double size = pic.FontSize;
    pic.FontName = row.fontName;
    pic.FontSize = row.fontSize;
    const double farPx = pic.XToPixel(row.speedX) + 2 * pic.TextWidthPx(" 999");
    pic.FontName = face;
    pic.FontSize = size;
    for (const PictureBox::PrintedText& p : pic.PrintedTexts()) {
      if (p.text != text || (p.colour & 0xFFFFFFu) != 0xFFFF00u || p.label.kind != PictureBox::TextLabel::Kind::Row ||
          std::fabs(p.label.at.y() - rowPx) > 0.5)
        continue;
      const double reach = p.linePx, q = 0.25 * p.linePx;
      bool beside = false;
      for (const std::vector<QPointF>& t : traces)
        for (std::size_t i = 0; !beside && i + 1 < t.size(); ++i) {
          // The piece of the segment within the rows looked at, and how far
          // from the strokes along them.
          QPointF a = t[i], b = t[i + 1];
          if (a.y() > b.y()) std::swap(a, b);
          const double y0 = std::max(a.y(), p.ink.top() - q), y1 = std::min(b.y(), p.ink.bottom() + q);
          if (y0 > y1) continue;
          const auto xAt = [&](double y) { return a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()); };
          const double lo = b.y() > a.y() ? std::min(xAt(y0), xAt(y1)) : std::min(a.x(), b.x());
          const double hi = b.y() > a.y() ? std::max(xAt(y0), xAt(y1)) : std::max(a.x(), b.x());
          // (A speed right of its ring reads as the ring's where the trace
          // stays left of the ring's middle: the ring stands between them.)
          if (p.ink.left() >= ringMiddle && hi < ringMiddle) continue;
          beside = std::max({p.ink.left() - hi, lo - p.ink.right(), 0.0}) < reach;
        }
      if (beside) out.push_back({p.text, "beside a trace"});
      if (p.ink.left() > farPx) out.push_back({p.text, "far from its ring"});
      // Over the data, its digits stand on a rim: a level's white mark
      // through a yellow "0" reads "8".
      if (p.lastResort && !p.rim) out.push_back({p.text, "over the data without a rim"});
      // The axis numbers' row under the surface line: where they stand (or
      // would stand, a line under their ticks).
      double top = sfcPx + 0.55 * p.linePx, bottom = top + p.linePx;
      for (const PictureBox::PrintedText* n : axis) {
        top = std::min(top, n->ink.top());
        bottom = std::max(bottom, n->ink.bottom());
      }
      if (p.ink.center().y() <= sfcPx || p.ink.bottom() <= top + 0.5 || p.ink.top() >= bottom - 0.5) continue;
      if (!p.background.isEmpty()) out.push_back({p.text, "on the axis numbers' row in a box"});
      if (p.ink.left() < ringLeft) out.push_back({p.text, "on the axis numbers' row left of its ring"});
      for (const PictureBox::PrintedText* n : axis)
        if (n->ink.right() + 3 * p.spacePx > p.ink.left() && p.ink.right() + 3 * p.spacePx > n->ink.left())
          out.push_back({p.text, "on the axis numbers' row by \"" + n->text + "\""});
    }
  }
  return out;
}

// The checks of a chart picture besides `checks`: every text it must show,
// and a last resort (a text over the data, where the chart is crowded: the
// digital wind directions left of the rings over the feathers of a
// westerly wind, every member overlaid, the smallest snapshots) for at most
// one text in two.
inline Checks ChartChecks(PictureBox& pic, const ChartState& s, Checks checks = {}) {
  checks.present = ChartTextsToShow(pic, s);
  checks.lastResorts = static_cast<int>(pic.PrintedTexts().size() / 2);
  return checks;
}

// The temperature numbers under the axis that stand slid along it: each
// marks its tick, and moves down along it only, or gives way; one slid
// sideways farther than a pixel or two (and a device pixel's rounding)
// reads as another temperature ("slid 5 px along the axis").
inline std::vector<Fault> AxisNumbersOffTheirTicks(PictureBox& pic, const ChartState& s) {
  std::vector<Fault> out;
  const Integer shown = s.draw.ShownDataset, H = s.in.CurHour;
  if (shown < 1 || shown > std::min<Integer>(gDatasetCount, kMaxDatasets) || H < 0 || H > gLastHour(shown) ||
      !chart_texts_detail::Usable(gSfcPres(shown, H)) || gChartTMax <= gChartTMin)
    return out;
  SetFrameSystem(pic, s);
  const double line = pic.TextHeightPx("9");
  const double rowPx = pic.YToPixel(std::log(static_cast<double>(gSfcPres(shown, H)))) + 1.05 * line;
  const int step = gChartTMax - gChartTMin < 45 ? 5 : 10;
  const double stepPx = step * pic.PixelWidth() / static_cast<double>(gChartTMax - gChartTMin);
  for (const PictureBox::PrintedText& p : pic.PrintedTexts()) {
    using Kind = PictureBox::TextLabel::Kind;
    if ((p.label.kind != Kind::Point && p.label.kind != Kind::Place) || !text_check_detail::Numeral(p.text) || p.ink.top() < rowPx - line ||
        p.ink.top() > rowPx + 2.75 * line)
      continue;
    for (int t = gChartTMin; t <= gChartTMax; ++t) {
      const double tick = (t - gChartTMin) / static_cast<double>(gChartTMax - gChartTMin) * pic.PixelWidth();
      if (p.text != ChartNumber(t) || std::fabs(p.label.at.x() - tick) > stepPx / 2) continue;
      const double slid = std::fabs(p.label.moved.x());
      if (slid > 2 + 0.51 / pic.DeviceScale())
        out.push_back({p.text, "slid " + std::to_string(static_cast<int>(std::lround(slid))) + " px along the axis"});
    }
  }
  return out;
}

// Two momentum labels (of one dataset or of two) on one row, their strokes
// sharing half the shorter one's height, closer than a line: they read as
// one wind.
inline std::vector<Fault> MomentumSideBySide(const PictureBox& pic) {
  std::vector<Fault> out;
  const auto& texts = pic.PrintedTexts();
  const auto momentum = [](const PictureBox::PrintedText& t) { return t.text.rfind(" ---> ", 0) == 0; };
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size() && momentum(texts[i]); ++j) {
      const QRectF a = texts[i].ink, b = texts[j].ink;
      if (!momentum(texts[j])) continue;
      const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
      const double gap = std::max(a.left() - b.right(), b.left() - a.right());
      if (shared >= 0.5 * std::min(a.height(), b.height()) && gap < std::min(texts[i].linePx, texts[j].linePx))
        out.push_back({texts[i].text, "beside the momentum label \"" + texts[j].text + "\""});
    }
  return out;
}

// The faults of a chart picture, one line each, but the crossings where a
// text that found no clear place near what it labels stands there over
// another (crowded members of an ensemble, the smallest pictures): those
// are counted in `overAtOwnPlace`.
inline std::string ChartFaultLines(const PictureBox& pic, const Checks& checks, int& overAtOwnPlace) {
  std::string lines;
  for (const Fault& f : MomentumSideBySide(pic)) lines += "  \"" + f.text + "\" " + f.what + "\n";
  for (const Fault& f : Faults(pic, checks)) {
    if (Crowded(f))
      ++overAtOwnPlace;
    else if (f.what.rfind("digits ", 0) != 0)
      lines += "  \"" + f.text + "\" " + f.what + "\n";
  }
  return lines;
}

// Of a chart's level markers ("<LCL", " <WBZ"): how many it printed, how
// many it left out, and of those how many had a place by their point in
// the smallest face that met no printed text (a margin and a blank spare).
struct MarkerTally {
  int printed = 0, leftOut = 0, leftWithRoom = 0;
  static bool Marker(const std::string& s) {
    return s.find_first_not_of(' ') == s.find('<') && s.find('<') + 1 < s.size() &&
           s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", s.find('<') + 1) == std::string::npos;
  }
  void Count(const PictureBox& pic) {
    PictureBox floor(1, 1);
    floor.Resize(1, 1, pic.DeviceScale());
    floor.FontName = pic.FontName;
    floor.FontSize = 1;
    const double blank = pic.TextWidthPx(" ") + 3;
    for (const PictureBox::PrintedText& t : pic.PrintedTexts()) printed += Marker(t.text);
    for (const PictureBox::LeftOutText& t : pic.LeftOutTexts()) {
      if (!Marker(t.text)) continue;
      ++leftOut;
      const QRectF ink = floor.TextInkPx(t.text),
                   within = t.label.within.intersected(QRectF(2, 2, pic.PixelWidth() - 4, pic.PixelHeight() - 4));
      const double q = 0.25 * floor.TextHeightPx(t.text), reach = 4 * q * PictureBox::kPointerReachLines;
      bool room = false;
      for (double dy = 1 - q; dy <= q - 1 && !room; ++dy)
        for (double x = t.label.at.x() - PictureBox::kPointerPastPx + 1; x < t.label.at.x() + reach && !room; ++x) {
          const QRectF r(x, t.label.at.y() + dy - ink.height() / 2, ink.width(), ink.height());
          const QRectF spare = r.adjusted(-blank, -3, blank, 3);
          room = within.contains(r) && std::none_of(pic.PrintedTexts().begin(), pic.PrintedTexts().end(), [&](const auto& p) {
                   return p.ink.intersects(spare) || p.background.intersects(spare);
                 });
        }
      leftWithRoom += room;
    }
  }
  std::string Line() const {
    return std::to_string(printed) + " printed, " + std::to_string(leftOut) + " left out, " +
           std::to_string(leftWithRoom) + " of them with room by their point";
  }
};

}  // namespace ondrik::testing
