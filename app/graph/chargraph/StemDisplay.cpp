// The lines of a stem-and-leaf display: depth, stem and leaves, with the LO and HI
// lines of trimmed values (see StemAndLeaf.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compute/NumericUtils.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/StemAndLeaf.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"

namespace {

constexpr INT4 kDepthEnd = 5;   // depths end in column 5, a median count's ")" in 6
constexpr INT4 kStemEnd = 10;   // stems end in column 10
constexpr INT4 kLeafStart = 12;
constexpr INT4 kListStart = 13;  // values of the LO and HI lines

void PutRight(const std::string& text, INT4 lastColumn) {
  OUTTAB(lastColumn - static_cast<INT4>(text.size()) + 1);
  mPutText(text);
}

// A value outside the displayed range in leaf units, in 64 bits so that one far
// outlier cannot overflow the conversion. Within the 32-bit range it is exactly the
// conversion of the displayed values (INTRND); beyond it the relative tolerance would
// add whole units, so only a few rounding errors of the division are forgiven there.
std::int64_t LeafUnits(double v, double u) {
  const double x = v / u;
  constexpr double kIndexLimit = 2147000000.0;
  if (std::fabs(x) <= kIndexLimit) return INTRND(x);
  if (!(std::fabs(x) < 9.0E18)) return x < 0 ? INT64_MIN + 1 : INT64_MAX;
  const double whole = std::round(x);
  return static_cast<std::int64_t>(std::fabs(x - whole) <= std::fabs(x) * 1.0E-15 ? whole : std::trunc(x));
}

// One LO or HI line with the values in leaf units.
void STOUTL(const char* tag, std::span<const double> values, double u) {
  const bool high = tag[0] == 'H';
  if (high) OUTLINE();
  const std::int64_t first = LeafUnits(values.front(), u);
  const std::int64_t last = LeafUnits(values.back(), u);
  const INT4 width = static_cast<INT4>(std::max(std::to_string(first).size(), std::to_string(last).size()));
  const OutputLine& o = mOutputLine();
  OUTTAB(9);
  mPutText(std::string_view(tag, 2));
  OUTTAB(kListStart);
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      OUTLISTSEP();
      OUTCHAR(' ');
      if (o.Column + width - 1 > o.OutputWidth - width - 2) {
        OUTLINE();
        OUTTAB(kListStart);
      }
    }
    std::string text = std::to_string(LeafUnits(values[i], u));
    if (static_cast<INT4>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    mPutText(text);
  }
  OUTLINE();
  if (!high) OUTLINE();
}

// The depth column of one line.
void STDEPTH(INT4 running, INT4 count, INT4 N, bool& medianPassed) {
  if (medianPassed) {
    PutRight(std::to_string(N - running + count), kDepthEnd);
    return;
  }
  if (2 * running == N) {
    PutRight(std::to_string(running), kDepthEnd);
    medianPassed = true;
  } else if (N + 1 <= 2 * running) {
    std::string text(1, '(');
    text.append(std::to_string(count)).push_back(')');
    PutRight(text, kDepthEnd + 1);
    medianPassed = true;
  } else {
    PutRight(std::to_string(running), kDepthEnd);
  }
}

// The stem of a line with base b (leaf units): "-0" on the negative zero line.
INT4 STSTEM(INT4 b, bool minusZero) {
  const INT4 stem = b / 10;
  if (stem == 0 && minusZero) PutRight("-0", kStemEnd);
  else PutRight(std::to_string(stem), kStemEnd);
  return stem;
}

}  // namespace

void STDISP(std::span<double> values, const StemScale& scale, bool trim, bool incrementGiven) {
  const INT4 N = static_cast<INT4>(values.size());
  INT4 first = 1, last = N;  // the displayed positions, from 1
  if (N >= 3) {
    double median, lh, uh, la, ua, step;
    INT4 lr, ur;
    OBOXSTAT(values.data(), N, median, lh, uh, la, ua, lr, ur, step);
    if (trim) {
      first = lr;
      last = ur;
    }
  } else {
    std::sort(values.begin(), values.end());
  }
  const double u = scale.leafUnit;
  std::vector<INT4> leaf(static_cast<size_t>(N) + 1);
  for (INT4 i = first; i <= last; ++i) leaf[static_cast<size_t>(i)] = INTRND(values[static_cast<size_t>(i - 1)] / u);
  auto at = [&](INT4 i) { return leaf[static_cast<size_t>(i)]; };
  auto value = [&](INT4 i) { return values[static_cast<size_t>(i - 1)]; };
  INT4 m = scale.lineFactor;
  if (m != 10 && !incrementGiven) {
    bool tens = true;
    for (INT4 i = first; i <= last; ++i) tens = tens && at(i) % 10 == 0;
    if (tens) m = 10;
  }
  const double low = value(first);
  const double high = value(last);
  INT4 lines = INTRND(high / (m * u)) - INTRND(low / (m * u)) + 1;
  if ((low < 0.0 && high > 0.0) || high == 0.0) ++lines;
  if (first > 1) STOUTL("LO", values.subspan(0, static_cast<size_t>(first - 1)), u);

  const INT4 start = IFLOOR(static_cast<double>(at(first)) / m) * m;
  bool minusZero = at(first) < 0;
  INT4 b = minusZero ? start : start - m;
  INT4 upper = start;
  INT4 next = first;
  INT4 running = first - 1;
  bool medianPassed = false;
  const INT4 leafLimit = std::max(mOutputLine().OutputWidth - 14, 10);
  for (INT4 line = 1; line <= lines; ++line) {
    upper += m;
    if (minusZero && b == 0) minusZero = false;  // the "+0" line keeps the base 0
    else b += m;
    const INT4 from = next;
    if (minusZero && upper == 0) {
      if (at(last) > 0) {
        while (next <= last && value(next) < 0.0) ++next;
        INT4 zeros = 0;
        while (next + zeros <= last && value(next + zeros) == 0.0) ++zeros;
        next += static_cast<INT4>(zeros * 0.5);
      } else {
        next = last + 1;
      }
    } else {
      while (next <= last && (at(next) < upper || (upper < 0 && at(next) == upper))) ++next;
    }
    const INT4 count = next - from;
    running += count;
    STDEPTH(running, count, N, medianPassed);
    const INT4 stem = STSTEM(b, minusZero);
    if (count > 0) {
      OUTTAB(kLeafStart);
      for (INT4 i = from; i < next; ++i) {
        if (i - from == leafLimit) {
          OUTCHAR('+');
          break;
        }
        const std::int64_t digit = std::llabs(static_cast<std::int64_t>(at(i)) - 10LL * stem);
        OUTCHAR(static_cast<char>('0' + digit % 10));
      }
    }
    OUTLINE();
  }
  if (last < N) STOUTL("HI", values.subspan(static_cast<size_t>(last)), u);
  OUTLINE();
}
