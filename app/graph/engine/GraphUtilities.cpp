// The graph utilities (see GraphUtilities.h).
#include "graph/engine/GraphUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/Views.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/StyleTable.h"
#include "interp/CommandKit.h"

// Prepares coordinates, clipping regions and text fields for the drawers. The clipping routines
// share one table: GDATAWIN works out the data rectangle, GCLIPREG finds or assigns its number,
// GCLIPSET scales it and passes it on, and GSETVIEW then receives the number. GCLIPRESET replays
// the stored rectangles under the same numbers. The table must be emptied before a new graph, or
// numbers and the limit note carry over from the last one.
void GLOG10XY(double& x, double& y) {
  const INT4* log = mGraphOptions().tick.logScale;
  if (log[0] == 1 && x > 0.0) x = std::log10(x);
  if (log[1] == 1 && y > 0.0) y = std::log10(y);
}

ClipRegionTable& mClipRegions() {
  static ClipRegionTable table;
  return table;
}

// A fresh table also puts current and figure back to region 1 and clears region1Set, so region 1
// is handed over again at its next use.
void mClipRegionsReset() { mClipRegions() = ClipRegionTable{}; }

namespace {

ClipRect Stored(INT4 k) {
  const ClipRegionTable& t = mClipRegions();
  // Region numbers start at 1 and array slots at 0, so region 200 lies in slot 199; k must be from
  // 1 to kClipRegions.
  const size_t i = static_cast<size_t>(k - 1);
  return {t.x0[i], t.x1[i], t.y0[i], t.y1[i]};
}

void Store(INT4 k, const ClipRect& r) {
  ClipRegionTable& t = mClipRegions();
  const size_t i = static_cast<size_t>(k - 1);
  t.x0[i] = r.x0;
  t.x1[i] = r.x1;
  t.y0[i] = r.y0;
  t.y1[i] = r.y1;
}

}  // namespace

INT4 GCLIPREG(const ClipRect& rect, INT4 clip) {
  ClipRegionTable& t = mClipRegions();
  if (clip != 1) {
    // Region 1 is set up on the first unclipped request only; later ones just return its number.
    if (t.region1Set == 0) {
      t.region1Set = 1;
      Store(1, {0.0, 1.0, 0.0, 1.0});
      GCLIPSET(1, 0, Stored(1));
    }
    return 1;
  }
  for (INT4 k = 2; k < t.nextFree; ++k) {
    // The comparison is exact, with no tolerance, so rectangles that differ only by rounding take
    // separate numbers.
    const ClipRect s = Stored(k);
    if (s.x0 == rect.x0 && s.x1 == rect.x1 && s.y0 == rect.y0 && s.y1 == rect.y1) return k;
  }
  // When the table is full nextFree is 201, since regions 2 to 200 hold 199 distinct rectangles.
  if (t.nextFree > kClipRegions) {
    if (t.noteWritten == 0) {
      t.noteWritten = 1;
      mPutLine("* NOTE  * The limit of distinct regions to be clipped has been reached.");
      mPutLine("          Clipping will not be performed.  Use NOCLIP to reduce the");
      mPutLine("          number of clipping regions required.");
    }
    return 1;
  }
  const INT4 k = t.nextFree++;
  // The rectangle is stored as given, before GCLIPSET widens it, so that an equal request finds it
  // again.
  Store(k, rect);
  GCLIPSET(k, 1, rect);
  return k;
}

void GCLIPSET(INT4 k, INT4 clip, const ClipRect& rect) {
  ClipRect widened = rect;
  if (clip == 1) {
    // The margin keeps points lying exactly on the border inside the region: a width of 0.5 grows
    // by about 0.000005 at each end. Only the first rectangle passed on is widened; the scaled one
    // is built from the original.
    const double e = static_cast<double>(1.0E-5f);
    const double dx = e * (rect.x1 - rect.x0), dy = e * (rect.y1 - rect.y0);
    widened = {rect.x0 - dx, rect.x1 + dx, rect.y0 - dy, rect.y1 + dy};
  }
  double fw = 1.0, fh = 1.0;
  GASPECTFAC(fw, fh);
  const ClipRect scaled = {rect.x0 * fw, rect.x1 * fw, rect.y0 * fh, rect.y1 * fh};
  GCLIPREGION(k, widened, scaled, clip);
}

void GDATAWIN() {
  const graphopt::GraphOptionState& s = mGraphOptions();
  INT4 k = mClipRegions().current;
  if (s.switches.dataClipping == 1) {
    const double* f = s.regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
    const PanelScales& p = mPanelScales();
    // The region's start and end are fractions of the figure: a figure from 0.1 to 0.9 with a
    // start of 0.25 gives 0.1 + 0.25 * 0.8 = 0.3.
    const ClipRect rect{f[0] + p.regionStart[0] * (f[3] - f[0]), f[0] + p.regionEnd[0] * (f[3] - f[0]),
                        f[1] + p.regionStart[1] * (f[4] - f[1]), f[1] + p.regionEnd[1] * (f[4] - f[1])};
    k = GCLIPREG(rect, 1);
  }
  GSETVIEW(k);
}

void GCLIPRESET() {
  const ClipRegionTable& t = mClipRegions();
  // Because GCLIPSET asks for the aspect factors anew, this brings the scaled rectangles up to
  // date after the aspect has changed.
  if (t.region1Set == 1) GCLIPSET(1, 0, Stored(1));
  for (INT4 k = 2; k < t.nextFree; ++k) GCLIPSET(k, 1, Stored(k));
}

void GASPECTFAC(double& width, double& height) {
  const graphopt::GraphSwitches& sw = mGraphOptions().switches;
  // Both values must be given; one alone is ignored and the page's aspect is used.
  if (sw.aspectX != kMissingValue && sw.aspectY != kMissingValue) {
    width = sw.aspectX;
    height = sw.aspectY;
  } else {
    INT4 w = 0, h = 0;
    GASPECTQ(w, h);
    width = w;
    height = h;
  }
  // The larger becomes 1 (the height when equal); a page without size is square.
  const double larger = width > height ? width : height;
  // Written as a negation so that a NaN also ends in the square page instead of a division. A page
  // of 4 by 3 passes and becomes 1 by 0.75.
  if (!(larger > 0.0)) {
    width = height = 1.0;
    return;
  }
  width /= larger;
  height /= larger;
}

void GFIGSIZE(double& width, double& height) {
  const double* f = mGraphOptions().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
  width = f[3] - f[0];
  height = f[4] - f[1];
}

INT4 GJUSTIFY(INT4 mode, const char* text, INT4 textLength, INT4 n, char* dest) {
  const std::string_view all(text, static_cast<size_t>(std::max<INT4>(textLength, 0)));
  // Text of blanks only finds no first character, so the trimmed text is empty and the field is
  // filled with blanks.
  const size_t first = all.find_first_not_of(' ');
  const std::string_view trimmed =
      first == std::string_view::npos ? std::string_view{} : all.substr(first, all.find_last_not_of(' ') - first + 1);
  const INT4 L = static_cast<INT4>(trimmed.size());
  if (L > n) {
    mGraphAssert("GUTIL", "361800");
    return 0;
  }
  const size_t field = static_cast<size_t>(n);
  if (mode == 2) {
    // The field of n characters, not a fixed 80 (which would overrun a shorter one).
    std::memset(dest, ' ', field);
    // An odd blank goes to the right: 3 characters in a field of 10 start at offset 3 and leave 4
    // blanks after them. The field is blanked before the copy, so text must not overlap dest. No
    // terminating zero is written in any mode.
    std::memcpy(dest + (n - L) / 2, trimmed.data(), trimmed.size());
  } else if (mode == 3) {
    std::memset(dest, ' ', static_cast<size_t>(n - L));
    std::memcpy(dest + (n - L), trimmed.data(), trimmed.size());
  } else {
    std::memcpy(dest, trimmed.data(), trimmed.size());
    std::memset(dest + L, ' ', static_cast<size_t>(n - L));
  }
  return L;
}
