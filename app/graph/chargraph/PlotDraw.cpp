// Printing a character scatter plot (see CharPlotDraw.h). Columns count from 1 at
// the left margin: the vertical scale in columns 2 to 9 and its axis in column 10,
// position h of a line in column h + 11.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharPlotDraw.h"
#include "graph/chargraph/CharPlotState.h"
#include "graph/chargraph/CharRow.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

// Prints a scatter plot whose points are already print positions sorted in ascending order. OPDRAW
// sets the sequence: titles, body, horizontal axis with its scale and label, then either the
// footnotes or the legend. Body prints from the top line down while it walks the sorted points
// once, backwards, and gets each symbol from OPSYMB. It also counts the points off the plot in the
// shared state, so OPLEGND has to run after it.
constexpr INT4 kAxisColumn = 10;
constexpr INT4 kFirstPlotColumn = 12;
constexpr INT4 kLabelWidth = 8;

std::string Fetch(const PlotText& t, WorkArea& WORK) {
  std::string text(static_cast<size_t>(t.length), ' ');
  OPTXTGT(t.index, t.length, text.data(), WORK);
  return text;
}

// A scale value k x inc + ref, shown as 0 within a hundredth of an increment of it.
double ScaleValue(INT4 k, double inc, double ref) {
  // Rounding can leave a residue where the scale crosses zero: 3 x 0.1 - 0.3 gives about 5.6E-17,
  // which is below 0.01 x 0.1 and becomes 0.
  const double v = k * inc + ref;
  return std::fabs(v) < 0.01 * inc ? 0.0 : v;
}

std::string Field(double value, INT4 width, INT4 decimals) {
  std::string field(static_cast<size_t>(width), ' ');
  OUTNUMBER(value, width, decimals, field.data());
  return field;
}

// A text placed over a span of columns on a line of its own, without trailing blanks.
void CentredLine(const std::string& text, INT4 first, INT4 last) {
  INT4 start = 0, shown = 0;
  OPCENTR(text.data(), static_cast<INT4>(text.size()), first, last, 0, start, shown);
  if (Failed()) return;
  CharRow row(start + shown);
  // The count is unsigned, so a negative shown must become 0 before the cast.
  row.Put(start, std::string_view(text).substr(0, static_cast<size_t>(std::max(shown, 0))));
  row.Send();
}

// The body: NSPACY lines, each with its scale mark and its points.
void Body(CharPlotState& s, const std::string& yLabel, INT4 labelStart, INT4 labelLength, WorkArea& WORK) {
  const INT4 decimals = mCharDecimals(s.YINC, 1);
  const bool nameLine = s.NXYPR <= 1 && yLabel.empty();
  bool nameShown = false;
  INT4 next = s.NTOT;  // the next point to place, from the highest position down
  for (INT4 i = 1; i <= s.NSPACY; ++i) {
    // Scale index k and print position p both fall by 2 per line. With NSPACY = 20, NSPY is 39 and
    // p runs 39, 37 down to 1, matching the odd positions made by OPPOS.
    const INT4 k = s.IYHIGH - 2 * (i - 1);
    const INT4 p = s.NSPY - 2 * (i - 1);
    CharRow row(kFirstPlotColumn + s.NSPX + kLabelWidth);
    if (!yLabel.empty() && i >= labelStart && i - labelStart < labelLength)
      row.Put(1, yLabel[static_cast<size_t>(i - labelStart)]);
    if (mCharRemainder(k, 10) == 0) {
      row.Put(2, Field(ScaleValue(k, s.YINC, s.YREF), kLabelWidth, decimals));
      row.Put(kAxisColumn, '+');
    } else {
      // The column name takes the first line with remainder 6, where no scale value needs the same
      // columns.
      if (nameLine && !nameShown && mCharRemainder(k, 10) == 6) {
        row.Put(2, mCharLabel(VT_COL, s.IYCOL, WORK));
        nameShown = true;
      }
      row.Put(kAxisColumn, '-');
    }
    INT4 lastH = 0, count = 0;
    // next carries over from line to line: a point with v < p waits for a lower line. Points
    // outside 1 to p are counted and passed, so they can't hold up the rest.
    for (; next >= 1; --next) {
      const size_t at = static_cast<size_t>(next - 1);
      const INT4 v = mCharNearest(s.IST1[at]);
      if (v < 1 || v > p) {
        ++s.outOfBounds;
        continue;
      }
      if (v < p) break;
      const INT4 h = mCharNearest(s.IST2[at]);
      if (h < 1 || h > s.NSPX) {
        ++s.outOfBounds;
        continue;
      }
      // Read backwards, h can only fall or repeat within a line. A rise means the order from
      // OPSORT is broken and the counts below would be wrong.
      if (lastH != 0 && h > lastH) {
        mPlotCheck("329000");
        return;
      }
      // Points sharing a position are neighbours, so a new h restarts the count. Three points at h
      // = 20 write their own symbol, then '2', then '3' to the same column.
      count = h == lastH ? count + 1 : 1;
      lastH = h;
      // ISTL stays empty for type 1, so it must not be indexed there.
      const double value = s.ITYPE == 1 ? 0.0 : s.ISTL[at];
      if (s.ITYPE == 4 && value != kMissingValue && mCharNearest(value) == 0) continue;
      char symbol = ' ';
      OPSYMB(value, count, symbol);
      if (Failed()) return;
      row.Put(h + kAxisColumn + 1, symbol);
    }
    row.Send();
  }
}

void HorizontalAxis(const CharPlotState& s, bool showName, WorkArea& WORK) {
  CharRow axis(kFirstPlotColumn + (s.IXHIGH - s.IXLOW + 1) + kLabelWidth);
  INT4 col = kFirstPlotColumn;
  for (INT4 j = s.IXLOW; j <= s.IXHIGH; ++j) axis.Put(col++, mCharRemainder(j, 10) == 0 ? '+' : '-');
  if (showName) axis.Put(col, mCharLabel(VT_COL, s.IXCOL, WORK));
  axis.Send();

  const INT4 decimals = mCharDecimals(s.XINC, 1);
  // Each value takes 2 + 8 columns and ends under its '+'. For IXLOW = 3, r is 3: 9 + 2 columns
  // are skipped and the field fills 12 to 19, where index 10 stands. Remainder 0 counts as 10, so
  // that a value at IXLOW itself ends in column 12.
  const INT4 r = mCharRemainder(s.IXLOW, 10) == 0 ? 10 : mCharRemainder(s.IXLOW, 10);
  OUTSKIP(kFirstPlotColumn - r);
  for (INT4 j = s.IXLOW; j <= s.IXHIGH; ++j) {
    if (mCharRemainder(j, 10) != 0) continue;
    OUTSKIP(2);
    OUTREAL(ScaleValue(j, s.XINC, s.XREF), kLabelWidth, decimals);
  }
  OUTLINE();
}

}  // namespace

// count includes the current point and outranks value: only a lone point shows its own symbol.
// After a failed check, symbol keeps what the caller put there.
void OPSYMB(const double& value, const INT4& count, char& symbol) {
  if (count < 1) {
    mPlotCheck("293800");
    return;
  }
  if (count >= 10) {
    symbol = '+';
    return;
  }
  if (count >= 2) {
    symbol = static_cast<char>('0' + count);
    return;
  }
  const CharPlotState& s = mCharPlotState();
  switch (s.ITYPE) {
    case 1: symbol = s.symbol; return;
    case 2:
    case 3: {
      if (value == kMissingValue) {
        symbol = '*';
        return;
      }
      // Values repeat through the alphabet: 1 gives A, 26 and 0 give Z, 27 gives A, -1 gives Y.
      // The loop brings r above 0.5 and up to 26.5, so rounding can reach 27, which wraps to A.
      double r = std::fmod(value, 26.0);
      while (r <= 0.5) r += 26.0;
      INT4 n = mCharNearest(r);
      if (n == 27) n = 1;
      symbol = static_cast<char>('A' + n - 1);
      return;
    }
    case 4: {
      if (value == kMissingValue) {
        symbol = '*';
        return;
      }
      const INT4 c = mCharNearest(value);
      if (c < 1 || c > 4) {
        mPlotCheck("299800");
        return;
      }
      // Classes 1 to 4 come from OPGATHER; the order of these characters must agree with the
      // legend in OPLEGND.
      symbol = "0./X"[c - 1];
      return;
    }
    default: mPlotCheck("298200"); return;
  }
}

void OPLEGND(WorkArea& WORK) {
  const CharPlotState& s = mCharPlotState();
  if (s.outOfBounds > 0 || s.missing > 0) {
    OUTTAB(9);
    if (s.outOfBounds > 0) {
      OUTINT(s.outOfBounds, 0);
      mPutText(" Points out of bounds        ");
    }
    if (s.missing > 0) {
      mPutText("N* = ");
      OUTINT(s.missing, 0);
    }
    OUTLINE();
  }
  if (s.ITYPE == 3 && s.NXYPR > 1) {
    // Entries fill the left column first. Five pairs need 3 lines: A, B and C start in column 9, D
    // and E in column 35 of the first two lines.
    const INT4 lines = (s.NXYPR + 1) / 2;
    OUTPAGE(lines);
    std::vector<CharRow> rows(static_cast<size_t>(lines), CharRow(80));
    for (INT4 k = 1; k <= s.NXYPR; ++k) {
      const std::string entry = std::string(1, static_cast<char>('A' + k - 1)) + " = " +
                                mCharLabel(VT_COL, s.pairY[static_cast<size_t>(k - 1)], WORK) + " vs " +
                                mCharLabel(VT_COL, s.pairX[static_cast<size_t>(k - 1)], WORK);
      rows[static_cast<size_t>((k - 1) % lines)].Put(k <= lines ? 9 : 35, entry);
    }
    for (const CharRow& row : rows) row.Send();
  } else if (s.ITYPE == 4) {
    OUTPAGE(2);
    OUTLINE();
    const INT4 decimals = mCharDecimals(s.classBounds[1], 6);
    OUTTAB(10);
    mPutText("'0' < ");
    OUTREAL(s.classBounds[0], kLabelWidth, decimals);
    mPutText(" < '.' < ");
    OUTREAL(s.classBounds[1], kLabelWidth, decimals);
    mPutText(" < '/' < ");
    OUTREAL(s.classBounds[2], kLabelWidth, decimals);
    mPutText(" < 'X' ");
    OUTLINE();
    OUTLINE();
  } else {
    OUTLINE();
  }
}

void OPDRAW(WorkArea& WORK) {
  CharPlotState& s = mCharPlotState();
  s.outOfBounds = 0;
  OUTLINE();
  OUTPAGE(s.titleCount + s.footnoteCount + s.NSPACY + 2);
  const INT4 span = s.IXHIGH - s.IXLOW + 1;
  const INT4 last = kFirstPlotColumn + span;
  for (INT4 t = 0; t < s.titleCount && !Failed(); ++t) CentredLine(Fetch(s.titles[static_cast<size_t>(t)], WORK), kFirstPlotColumn, last);
  std::string yLabel;
  INT4 labelStart = 1, labelLength = 0;
  if (s.yLabel.length > 0) {
    yLabel = Fetch(s.yLabel, WORK);
    OPCENTR(yLabel.data(), s.yLabel.length, 1, s.NSPACY, 1, labelStart, labelLength);
  }
  if (Failed()) return;
  // The 2 stands for the axis line and the scale line below the body.
  OUTPAGE(s.footnoteCount + s.NSPACY + 2);
  Body(s, yLabel, labelStart, labelLength, WORK);
  if (Failed()) return;
  HorizontalAxis(s, s.NXYPR <= 1 && s.xLabel.length == 0, WORK);
  if (s.xLabel.length > 0) CentredLine(Fetch(s.xLabel, WORK), kFirstPlotColumn, last);
  if (s.footnoteCount == 0) {
    OPLEGND(WORK);
    return;
  }
  OUTLINE();
  for (INT4 f = 0; f < s.footnoteCount; ++f) {
    const std::string text = Fetch(s.footnotes[static_cast<size_t>(f)], WORK);
    const INT4 length = static_cast<INT4>(text.size());
    // A footnote is cut to the plot width but loses at most 50 characters: with span 57, length 96
    // is cut to 57, while length 120 keeps 70.
    const INT4 cut = std::max(length - 50, std::min(length, span));
    CharRow row(kFirstPlotColumn + cut);
    row.Put(kFirstPlotColumn, std::string_view(text).substr(0, static_cast<size_t>(cut)));
    row.Send();
  }
}
