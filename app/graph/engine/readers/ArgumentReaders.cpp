// The graph argument readers (see ArgumentReaders.h).
#include "graph/engine/readers/ArgumentReaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "interp/TextArguments.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// The most characters taken from a stored constant's text and the size of the buffer a text block
// is unpacked into for a label.
constexpr INT4 kLongestText = 80;
constexpr INT4 kNumberField = 32;
// Slightly below the largest 4-byte integer, 2147483647, so that a value within the bound can be
// rounded and cast to INT4 without overflow.
constexpr double kIntegerHigh = 2147000000.0;

double D(INT4 v) { return static_cast<double>(v); }

bool IsColumn(INT4 n) { return mArgKind(n) == VT_COL; }
// A text constant: a quoted text, or a stored constant holding a text.
bool IsText(INT4 n) {
  // A typed argument counts as a text when its number is the negated missing value; the characters
  // themselves lie in the block mArgRef gives.
  if (mArgKind(n) == VT_VALUE) return mArgTypedOrVariableNumber(n) == -kMissingValue;
  return mArgKind(n) == 2 && mIsConstText(mArgRef(n)) == MTRUE;
}

// A stored constant with neither a number nor a text.
bool Undefined(INT4 n) {
  double value = 0.0;
  return mArgKind(n) == 2 && !IsText(n) && mGetConstValue(mArgRef(n), value) == MFALSE;
}

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A bare floor(x + 0.5)
// would turn -2.5 into -2.
double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// Refuses the subcommand with message n; false so that callers can return it.
bool Refuse(INT4 n, INT4& errflag, INT4& endflag) {
  SUBCERR(n, errflag, endflag);
  return false;
}

// A value block of the n values (W(b) = n); 0 after a failure.
INT4 ValueBlock(const std::vector<double>& values, WorkArea& WORK) {
  // The count comes first and the values follow, as at a column's address, so a request item can
  // point at either. The values 3 and 7 give W(b) = 2, W(b + 1) = 3 and W(b + 2) = 7.
  const INT4 n = static_cast<INT4>(values.size());
  INT4 b = 0;
  WRKGET(n, kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  WORK.SetWord(b, D(n));
  for (INT4 i = 0; i < n; ++i) WORK.SetWord(b + 1 + i, values[static_cast<size_t>(i)]);
  return b;
}

// A new text block of the characters (W(t) = L, then eight to a word).
INT4 TextBlock(const std::string& text, WorkArea& WORK) {
  const INT4 L = static_cast<INT4>(text.size());
  // Rounds up to whole words: with eight characters to a word, 10 characters take (10 + 7) / 8 = 2
  // words. An empty text takes none and is just its zero length.
  const INT4 words = (L + NCHWRD - 1) / NCHWRD;
  INT4 t = 0;
  WRKGET(words, kWorkDoubles, t, WORK);
  if (Failed()) return 0;
  WORK.SetWord(t, D(L));
  if (words > 0) {
    char* chars = WORK.WordChars(t + 1);
    // The last word is usually not full; its rest is set to blanks so that no stale characters
    // stay in the block.
    std::memset(chars, ' ', static_cast<size_t>(words) * NCHWRD);
    std::memcpy(chars, text.data(), text.size());
  }
  return t;
}

// The checks of one value that is not missing (type integer: range and
// wholeness); false after a refusal.
bool CheckInteger(double v, INT4& errflag, INT4& endflag) {
  if (v > kIntegerHigh) return Refuse(msg::kArgumentTooLarge, errflag, endflag);
  if (v < -kIntegerHigh) return Refuse(msg::kArgumentTooSmall, errflag, endflag);
  // A value within 0.01 of a whole number is accepted: 3.005 passes and 3.02 is refused. The value
  // itself is not altered here; GRDVALS rounds constants after this check.
  if (std::fabs(v - RoundHalfAway(v)) > 0.01) return Refuse(msg::kNonIntegerValue, errflag, endflag);
  return true;
}

// With kAbove the minimum itself is flagged, otherwise it is allowed: for a minimum of 0, the
// value 0 is flagged in the first case and not in the second.
bool Flagged(double v, double minimum, INT4 minimumMode) {
  return minimumMode == graphargs::kAbove ? !(v > minimum) : v < minimum;
}

// Step 7 of the values reader over n values; false after a refusal.
bool CheckValues(const double* values, INT4 n, INT4 type, double minimum, INT4 minimumMode, INT4 missingAllowed,
                 INT4& errflag, INT4& endflag) {
  // A value below the minimum brings a note and stays in use; missing and non-integer values are
  // what refuse the subcommand. The flag limits the note to one per call, so a list with many low
  // values prints it once.
  bool warned = false;
  for (INT4 i = 0; i < n; ++i) {
    const double v = values[i];
    if (v == kMissingValue) {
      // An allowed missing value skips the checks below, which would otherwise take its code for
      // an ordinary number.
      if (missingAllowed != 1) return Refuse(msg::kImproperMissingData, errflag, endflag);
      continue;
    }
    if (type != graphargs::kReal && !CheckInteger(v, errflag, endflag)) return false;
    // Printed at once: the subcommand reader clears held messages before each line.
    if (!warned && Flagged(v, minimum, minimumMode)) {
      REPERK(msg::kArgumentTooSmall, sev::kNote);
      warned = true;
    }
  }
  return true;
}

// Constant argument n as a real (a stored constant's value).
double ConstantValue(INT4 n, WorkArea& WORK) { return mArgKind(n) == VT_VALUE ? mArgNumber(n) : ARGREAL(n, WORK); }

// Number n in a field of width w with d decimals, blanks trimmed.
std::string NumberText(double x, INT4 w, INT4 d) {
  // The field holds 32 characters, so w must lie between 1 and 32; GRDDATA clamps it before
  // calling. A field of blanks gives an empty string.
  char field[kNumberField + 1] = {};
  std::memset(field, ' ', kNumberField);
  OUTNUMBER(x, w, d, field);
  std::string s(field, static_cast<size_t>(w));
  const size_t first = s.find_first_not_of(' ');
  const size_t last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

bool ThreeDimensional() { return mGraphOptions().switches.graphFamily == 3; }

}  // namespace

// Argument o + 1 sets the kind and the later ones must match it, so constants and columns cannot
// be mixed. With o = 2 and five arguments, argument 3 decides for 4 and 5. Nothing after the first
// o arguments is accepted as it stands.
void GRDARGKIND(INT4 o, INT4& errflag, INT4& endflag) {
  if (errflag > 0 || Failed()) return;
  const INT4 n = mArgCount();
  if (o + 1 > n) return;
  const bool constants = mArgIsValue(o + 1);
  if (!constants && !IsColumn(o + 1)) {
    Refuse(msg::kIllegalSequence, errflag, endflag);
    return;
  }
  for (INT4 i = o + 2; i <= n; ++i) {
    if (constants ? mArgIsValue(i) : IsColumn(i)) continue;
    Refuse(msg::kIllegalSequence, errflag, endflag);
    return;
  }
}

// Reads k parallel coordinates from the arguments after the first o. The result is the point count
// in out(j-1) and one block index per coordinate in out(j) to out(j+k-1), counting from 1. A
// refusal or failure leaves out untouched, because the results are written at the very end.
void GRDVALS(INT4 o, INT4 j, INT4 k, INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity,
             INT4 missingAllowed, double* out, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  // The highest slot written is j + k - 1 and the lowest j - 1, which is why j must be at least 2.
  if (j + k - 1 > capacity) return mGraphAssert("GRDUTIL", "109000");
  if (o < 0) return mGraphAssert("GRDUTIL", "109500");
  if (j < 2) return mGraphAssert("GRDUTIL", "110000");
  const INT4 n = mArgCount();
  double* const head = out + (j - 2);  // head[0] = out(j-1), head[c] = out(j+c-1)
  if (n <= o) {
    std::fill(head, head + k + 1, 0.0);
    return;
  }
  GRDARGKIND(o, errflag, endflag);
  if (errflag > 0 || Failed()) return;
  INT4 m = 0;
  std::vector<double> indexes(static_cast<size_t>(k), 0.0);
  if (mArgIsValue(o + 1)) {
    // Constants come point by point: with k = 2 the order is x1 y1 x2 y2. Six values make three
    // points; five give m = 2, and 2 * 2 differs from 5, so they are refused.
    m = (n - o) / k;
    if (m * k + o != n) return void(Refuse(msg::kIllegalArgumentCount, errflag, endflag));
    if (maxCount != graphargs::kNoLimit && m > maxCount) return void(Refuse(msg::kListTooLong, errflag, endflag));
    // Validate every coordinate before any block is taken.
    std::vector<std::vector<double>> coordinates(static_cast<size_t>(k));
    for (INT4 c = 1; c <= k; ++c) {
      auto& values = coordinates[static_cast<size_t>(c - 1)];
      // Picks every k-th argument: with o = 0 and k = 2, coordinate 1 comes from arguments 1, 3, 5
      // and coordinate 2 from 2, 4, 6.
      for (INT4 i = 1; i <= m; ++i) values.push_back(ConstantValue(o + (i - 1) * k + c, WORK));
      if (Failed()) return;
      if (!CheckValues(values.data(), m, type, minimum, minimumMode, missingAllowed, errflag, endflag)) return;
      // Removes the deviation CheckInteger tolerates, so 2.995 is stored as 3. The missing code is
      // left alone, since rounding could make it unrecognisable.
      if (type != graphargs::kReal)
        for (double& v : values)
          if (v != kMissingValue) v = RoundHalfAway(v);
    }
    for (INT4 c = 1; c <= k; ++c) {
      const INT4 b = ValueBlock(coordinates[static_cast<size_t>(c - 1)], WORK);
      if (Failed()) return;
      indexes[static_cast<size_t>(c - 1)] = D(b);
    }
  } else {
    // The column form takes exactly one column per coordinate, all with the row count of the
    // first.
    if (n - o != k) return void(Refuse(msg::kArgumentsConflict, errflag, endflag));
    m = mGetRCRowCt(VT_COL, mArgRef(o + 1));
    if (m == 0) return void(Refuse(msg::kNoDataInColumn, errflag, endflag));
    for (INT4 c = 1; c <= k; ++c)
      if (mGetRCRowCt(VT_COL, mArgRef(o + c)) != m) return void(Refuse(msg::kEqualLengthsRequired, errflag, endflag));
    if (maxCount != graphargs::kNoLimit && m > maxCount) return void(Refuse(msg::kListTooLong, errflag, endflag));
    for (INT4 c = 1; c <= k; ++c) {
      // The column's own address goes into the result, without a copy, and its values begin one
      // word further. They are checked like constants but not rounded.
      const INT4 address = mGetRCAddress(VT_COL, mArgRef(o + c));
      if (!CheckValues(WORK.Words(address + 1), m, type, minimum, minimumMode, missingAllowed, errflag, endflag))
        return;
      indexes[static_cast<size_t>(c - 1)] = D(address);
    }
  }
  head[0] = D(m);
  for (INT4 c = 1; c <= k; ++c) head[c] = indexes[static_cast<size_t>(c - 1)];
}

// The one-coordinate form of GRDVALS, with missing values refused.
void GRDVALSD(INT4 o, INT4 j, INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity,
              double* out, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  GRDVALS(o, j, 1, type, minimum, minimumMode, maxCount, capacity, 0, out, errflag, endflag, WORK);
}

// Having no arguments is a valid answer: the result is true with m and index 0. False means a
// refusal or an earlier failure, so callers need both the result and the count.
bool GRDVALLIST(INT4 o, INT4 emptyMessage, INT4& m, INT4& index, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  m = index = 0;
  if (errflag > 0 || Failed()) return false;
  const INT4 n = mArgCount();
  if (n <= o) return true;
  if (mArgKind(o + 1) == VT_COL) {
    const INT4 c = mArgRef(o + 1);
    // A column must stand alone; a list longer than one argument has to consist of constants.
    if (n > o + 1) return SUBCERR(msg::kIllegalArgument, errflag, endflag), false;
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return SUBCERR(emptyMessage, errflag, endflag), false;
    if (mGetRCMissingCt(VT_COL, c) > 0) return SUBCERR(msg::kImproperMissingData, errflag, endflag), false;
    m = rows, index = mFGetRCAddress(VT_COL, c, 0);
    return true;
  }
  double out[3] = {0.0, 0.0, 0.0};
  // Slot 3 makes GRDVALS put the count in out[1] and the block index in out[2]; out[0] is not
  // used.
  GRDVALSD(o, 3, graphargs::kReal, -std::numeric_limits<double>::max(), graphargs::kAtLeast, graphargs::kNoLimit,
           3, out, errflag, endflag, WORK);
  if (errflag > 0 || Failed()) return false;
  m = static_cast<INT4>(out[1]), index = static_cast<INT4>(out[2]);
  return true;
}

// Shifting out by one word and asking for slot 2 puts the count in out[1] and the block index in
// out[2], leaving out[0] to the caller. The capacity shrinks by one to match the shift.
void GRDATTR(INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity, double* out,
             INT4& errflag, INT4& endflag, WorkArea& WORK) {
  GRDVALSD(0, 2, type, minimum, minimumMode, maxCount, capacity - 1, out + 1, errflag, endflag, WORK);
}

// Writes three words from out(j-1): the text reference, the number of texts and the longest
// length. A positive reference is a list in the integer work area, a negative one is a column
// number negated, and 0 means no text. GRDLABTXT reads the reference back by the same signs.
void GRDDATA(INT4 o, INT4 j, INT4 maxCount, INT4 capacity, double* out, INT4& errflag, INT4& endflag,
             WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  if (j + 1 > capacity) return mGraphAssert("GRDUTIL", "213000");
  if (o < 0) return mGraphAssert("GRDUTIL", "213500");
  if (j < 2) return mGraphAssert("GRDUTIL", "214000");
  double* const head = out + (j - 2);
  const INT4 n = mArgCount();
  if (n <= o) {
    std::fill(head, head + 3, 0.0);
    return;
  }
  GRDARGKIND(o, errflag, endflag);
  if (errflag > 0 || Failed()) return;
  INT4 r = 0, m = 0, L = 0;
  if (mArgIsValue(o + 1)) {
    m = n - o;
    if (maxCount != graphargs::kNoLimit && m > maxCount) return void(Refuse(msg::kListTooLong, errflag, endflag));
    // The texts' pattern tests no value: an undefined stored constant is refused
    // here, as the subcommand's error.
    for (INT4 i = o + 1; i <= n; ++i)
      if (Undefined(i)) return void(Refuse(msg::kUndefinedConstant, errflag, endflag));
    // One field for all the numbers among the texts.
    std::vector<double> numbers;
    // Numbers are collected first so that one width and one number of decimals can be chosen for
    // them together and the labels agree in form.
    for (INT4 i = o + 1; i <= n; ++i)
      if (!IsText(i)) numbers.push_back(ConstantValue(i, WORK));
    if (Failed()) return;
    INT4 w = 0, d = 0;
    if (!numbers.empty()) {
      double big = 0.0;
      // The missing code would otherwise count as the largest magnitude and distort the format.
      for (double v : numbers)
        if (v != kMissingValue) big = std::max(big, std::fabs(v));
      const INT4 sig = 7, maxDec = 7;
      VALSFMT(numbers.data(), static_cast<INT4>(numbers.size()), big, sig, maxDec, kNumberField, w, d);
      // Keeps the width inside the 32-character buffer NumberText writes into, and above zero.
      w = std::clamp(w, INT4{1}, kNumberField);
    }
    std::vector<INT4> refs;
    for (INT4 i = o + 1; i <= n; ++i) {
      INT4 ref = 0, length = 0;
      // An entry's sign tells where its text lies. A typed text is used through its existing block
      // and a number through a new one, both positive; a stored constant is entered as its negated
      // number, and its text is looked up when the label is needed.
      if (mArgKind(i) == 1 && IsText(i)) {
        ref = mArgRef(i);
        length = static_cast<INT4>(WORK.Word(ref));
      } else if (IsText(i)) {
        ref = -mArgRef(i);
        length = static_cast<INT4>(mConstText(mArgRef(i), kLongestText).size());
      } else {
        const std::string text = NumberText(ConstantValue(i, WORK), w, d);
        ref = TextBlock(text, WORK);
        length = static_cast<INT4>(text.size());
      }
      if (Failed()) return;
      refs.push_back(ref);
      L = std::max(L, length);
    }
    INT4 list = 0;
    WRKGET(m, kWorkIntegers, list, WORK);
    if (Failed()) return;
    // The list is its count followed by the references: three texts fill list to list + 3.
    WORK.SetInt(list, m);
    for (INT4 i = 1; i <= m; ++i) WORK.SetInt(list + i, refs[static_cast<size_t>(i - 1)]);
    r = list;
  } else {
    if (n - o != 1) return void(Refuse(msg::kArgumentsConflict, errflag, endflag));
    const INT4 c = mArgRef(o + 1);
    m = mGetRCRowCt(VT_COL, c);
    if (m == 0) return void(Refuse(msg::kNoDataInColumn, errflag, endflag));
    if (maxCount != graphargs::kNoLimit && m > maxCount) return void(Refuse(msg::kListTooLong, errflag, endflag));
    r = -c;
    // For a column the length is its width, whatever the longest text in it may be.
    L = mGetRCTextWidth(VT_COL, c);
  }
  head[0] = D(r);
  head[1] = D(m);
  head[2] = D(L);
}

// The result is a direction when positive and a negated column number when negative, so one
// integer carries both forms.
void GRDAXISARG(INT4 a, INT4& value, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  if (a < 1 || a > mArgCount()) return mGraphAssert("GRDUTIL", "311500");
  const graphopt::GraphOptionState& opt = mGraphOptions();
  if (mArgIsValue(a)) {
    const double v = ConstantValue(a, WORK);
    if (Failed() || v == kMissingValue || IsText(a) || std::fabs(v) > kIntegerHigh)
      return void(Refuse(msg::kVariableOrDirection, errflag, endflag));
    // A fraction is rounded rather than refused: 1.6 means direction 2.
    value = static_cast<INT4>(RoundHalfAway(v));
    // Directions end at 3 in 3D graphs and at 2 elsewhere. For time series the bound is the value
    // itself, which removes the upper limit so that time-scale row codes such as 11 or 12 pass.
    const INT4 high = ThreeDimensional() ? 3 : (mGraphCore().timeSeries != 0 ? value : 2);
    if (value < 1 || value > high) {
      GCHKRANGE(2, 1.0, ThreeDimensional() ? 3.0 : 2.0, 1);
      Refuse(-1, errflag, endflag);
    }
    return;
  }
  if (IsColumn(a)) {
    if (opt.switches.controlChart != 0) return void(Refuse(msg::kVariableAsDirection, errflag, endflag));
    const INT4 c = mArgRef(a);
    bool shown = false;
    // The column must be the x or y column of at least one panel; the search ends at the first
    // match.
    for (INT4 k = 1; k <= mGraphCore().panelCount && !shown; ++k) {
      PanelAxis x, y, z;
      GETPANEL(k, x, y, z, WORK);
      shown = x.column == c || y.column == c;
    }
    if (!shown) return void(Refuse(msg::kIllegalArgument, errflag, endflag));
    value = -c;
    return;
  }
  Refuse(msg::kVariableOrDirection, errflag, endflag);
}

void GRDGROUPCHK(INT4 c, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  // A chart's elements may also be grouped by its cluster or stack column.
  const graphopt::ChartGrouping& chart = mGraphOptions().other.chart;
  // For the chart command its cluster and stack columns pass at once, without a look at the
  // panels.
  if (std::memcmp(mParsedCommand().MainCommandWord.data(), "CHAR", 4) == 0 &&
      (c == chart.clusterColumn || c == chart.stackColumn))
    return;
  for (INT4 k = 1; k <= mGraphCore().panelCount; ++k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, WORK);
    // Each panel must have c as its x column; the first that does not refuses the grouping.
    if (x.column == c) continue;
    const char text[] = "Invalid grouping column. ";
    mPutError(text);
    Refuse(msg::kUnnumbered, errflag, endflag);
    return;
  }
}

void GRDGROUP(double pair[2], INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // Cleared first, so an early return reads as no grouping.
  pair[0] = pair[1] = 0.0;
  if (errflag > 0 || Failed()) return;
  INT4 g = mArgCount();
  if (g == 0) return;
  const bool boxplot = std::memcmp(mParsedCommand().MainCommandWord.data(), "BOXP", 4) == 0;
  const bool chart = std::memcmp(mParsedCommand().MainCommandWord.data(), "CHAR", 4) == 0;
  // A boxplot takes one grouping column, other commands up to three.
  const INT4 most = boxplot ? 1 : 3;
  if (g > most) {
    mSetArgCount(most);
    return void(Refuse(msg::kTooManyGroupingVariables, errflag, endflag));
  }
  const INT4 rows = mGetRCRowCt(VT_COL, mArgRef(1));
  if (rows == 0) return void(Refuse(msg::kNoDataInColumn, errflag, endflag));
  for (INT4 k = 1; k <= mGraphCore().panelCount; ++k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, WORK);
    // A panel without an x column is passed over; the others need as many rows as the first
    // grouping column.
    if (x.column != 0 && mGetRCRowCt(VT_COL, x.column) != rows) return void(Refuse(msg::kColumnLengthsNotEqual, errflag, endflag));
  }
  for (INT4 i = 1; i <= g; ++i) {
    if (boxplot || chart) GRDGROUPCHK(mArgRef(i), errflag, endflag, WORK);
    if (errflag > 0 || Failed()) return;
    if (mGetRCRowCt(VT_COL, mArgRef(i)) != rows) return void(Refuse(msg::kColumnLengthsNotEqual, errflag, endflag));
    // Each column is compared with those before it, which covers every pair once.
    for (INT4 e = 1; e < i; ++e)
      if (mArgRef(e) == mArgRef(i)) return void(Refuse(msg::kGroupsNotDistinct, errflag, endflag));
  }
  INT4 list = 0;
  WRKGET(g, kWorkIntegers, list, WORK);
  if (Failed()) return;
  // Grouping by columns 3 and 5 stores 2, 3, 5 at list, and pair becomes 2 and the list's index.
  WORK.SetInt(list, g);
  for (INT4 i = 1; i <= g; ++i) WORK.SetInt(list + i, mArgRef(i));
  pair[0] = D(g);
  pair[1] = D(list);
}

// Fetches label k behind a reference made by GRDDATA or mGraphTextList. The text is blank-filled
// to its capacity, and length stays 0 when there is no such label.
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK) {
  length = 0;
  if (k < 1) return mGraphAssert("GRDUTIL", "025500");
  std::memset(text, ' ', static_cast<size_t>(std::max(capacity, INT4{0})));
  std::string label;
  if (r < 0) {
    const INT4 c = -r;
    const INT4 n = mGetRCRowCt(VT_COL, c);
    if (n < 1) return;
    INT4 row = k;
    // Past the end the labels either stop or, with cycle 1, start again: with 3 rows, k = 7 gives
    // 6 % 3 + 1 = 1.
    if (k > n) {
      if (cycle != 1) return;
      row = (k - 1) % n + 1;
    }
    // A column with a format but no text width gives the text its cell displays; otherwise the
    // cell's characters are taken.
    if (mGetRCFormatType(VT_COL, c) != 0 && mGetRCTextWidth(VT_COL, c) == 0) {
      char buffer[kLongestText * 2 + 1] = {};
      INT4 got = 0;
      mGetColCellDisplay(c, row, buffer, &got, static_cast<INT4>(sizeof buffer));
      label.assign(buffer, static_cast<size_t>(std::max(got, INT4{0})));
    } else {
      const INT4 width = mGetRCTextWidth(VT_COL, c);
      // The width must fit the 121-byte buffer below.
      if (width < 1 || width > 120) return mGraphAssert("GRDUTIL", "032500");
      char buffer[121] = {};
      const INT4 got = mGetColCellText(c, row, nullptr, buffer, static_cast<INT4>(sizeof buffer));
      label.assign(buffer, static_cast<size_t>(std::clamp(got, INT4{0}, width)));
    }
  } else if (r > 0) {
    const INT4 m = WORK.Int(r);
    if (m < 1) return;
    INT4 entry = k;
    if (k > m) {
      if (cycle != 1) return;
      entry = (k - 1) % m + 1;
    }
    const INT4 ref = WORK.Int(r + entry);
    // Negative entries name a stored constant and positive ones a text block; a zero entry leaves
    // the label empty.
    if (ref < 0) {
      label = mConstText(-ref, kLongestText);
    } else if (ref > 0) {
      char buffer[kLongestText] = {};
      INT4 got = 0;
      UNPACKTXT(ref, kLongestText, FSTRING{buffer, kLongestText}, got, WORK);
      label.assign(buffer, static_cast<size_t>(std::max(got, INT4{0})));
    }
  }
  // A label longer than the caller's buffer is cut to the capacity.
  const INT4 n = std::min(static_cast<INT4>(label.size()), capacity);
  std::memcpy(text, label.data(), static_cast<size_t>(std::max(n, INT4{0})));
  // The length leaves out trailing blanks: "Jan" followed by two blanks gives 3, and a blank label
  // gives 0.
  for (INT4 i = n; i >= 1; --i)
    if (text[i - 1] != ' ') {
      length = i;
      break;
    }
}

// The range is tested first, so IsText is not asked about an argument that does not exist.
bool mGraphArgIsText(INT4 n) { return n >= 1 && n <= mArgCount() && IsText(n); }

std::string mGraphArgText(INT4 n, WorkArea& WORK) {
  if (!mGraphArgIsText(n)) return {};
  if (mArgKind(n) == 2) {
    return mConstText(mArgRef(n), kLongestText);
  }
  const INT4 r = mArgRef(n);
  // The first word of a typed text's block is its length. It sizes the buffer before unpacking,
  // and a negative value is taken as empty.
  const INT4 length = std::max(static_cast<INT4>(WORK.Word(r)), INT4{0});
  std::string text(static_cast<size_t>(length), ' ');
  INT4 got = 0;
  if (length > 0) UNPACKTXT(r, length, FSTRING{text.data(), length}, got, WORK);
  text.resize(static_cast<size_t>(std::clamp(got, INT4{0}, length)));
  return text;
}

// Builds the same form of list GRDDATA makes, with a count of 1 and one text block, so its index
// can stand as the text reference of an item. The result is 0 after a failure.
INT4 mGraphTextList(const std::string& text, WorkArea& WORK) {
  const INT4 t = TextBlock(text, WORK);
  if (Failed()) return 0;
  INT4 list = 0;
  WRKGET(1, kWorkIntegers, list, WORK);
  if (Failed()) return 0;
  WORK.SetInt(list, 1);
  WORK.SetInt(list + 1, t);
  return list;
}
