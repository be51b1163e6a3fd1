// The frame and scale subcommand readers (see FrameReaders.h).
#include "graph/engine/readers/FrameReaders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/TimeScales.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandCycle.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

using readers::AttributeReader;

constexpr INT4 kMostMajorTicks = 1000, kMostMinorTicks = 100;
constexpr INT4 kWindowTitleLength = 80;

// Errors arrive by two routes, the subcommand errflag and the recorder behind Failed(), and a
// reader must stop on either.
bool Stop(const INT4& errflag) { return errflag > 0 || Failed(); }
bool Transposed() { return mGraphOptions().switches.transpose == 1; }
double D(INT4 v) { return static_cast<double>(v); }

// The constant false lets a bool check refuse and return in one statement; void readers discard it
// with a cast.
bool Refuse(INT4 message, INT4& errflag, INT4& endflag) {
  SUBCERR(message, errflag, endflag);
  return false;
}

// The axis of argument 1; typed as a number, exchanged under TRANSPOSE. False after
// a refusal.
bool AxisArgument(INT4& k, INT4& errflag, INT4& endflag, WorkArea& WORK, bool timeLevels = true) {
  if (mItemLoaderContext().matrixPlot == 1 && mArgKind(1) == VT_COL)
    return Refuse(msg::kMatrixPlotConstants, errflag, endflag);
  GRDAXISARG(1, k, errflag, endflag, WORK);
  if (Stop(errflag)) return false;
  // 3 - k turns 1 into 2 and 2 into 1. Axis 3 and an axis named by a column are left alone, since
  // a column means the same variable whichever way the graph is turned.
  if (Transposed() && mArgKind(1) == 1 && (k == 1 || k == 2)) k = 3 - k;
  // A time-series graph's time axis is named by the rows of its scale.
  if (timeLevels && mGraphCore().timeSeries != 0) {
    // Done after the exchange, so GTSAXISID receives the final k. REFERENCE passes timeLevels as
    // false and skips this step.
    INT4 error = 0;
    GTSAXISID(k, error);
    if (error != 0) return Refuse(error, errflag, endflag);
  }
  return true;
}

// Whether axis k shows the categorical variable of the first panel (its x field on
// axis 1, its y field on axis 2, exchanged under TRANSPOSE; or minus that column).
// With timeLevels, k from 11 to 13 counts as the x field's axis too.
bool CategoricalAxis(INT4 k, bool timeLevels, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(1, x, y, z, WORK);
  // The x field is examined first, and when its role is 1 the y field is not consulted. With a
  // categorical x in column 5, k = 1 or k = -5 matches; under TRANSPOSE it is k = 2 or k = -5. The
  // column > 0 guards keep a field without a column from matching by its negated number.
  const bool t = Transposed();
  if (x.role == 1)
    return k == (t ? 2 : 1) || (timeLevels && !t && k >= 11 && k <= 13) || (x.column > 0 && k == -x.column);
  if (y.role == 1) return k == (t ? 1 : 2) || (y.column > 0 && k == -y.column);
  return false;
}

// The four factories below adapt the attribute routines to the one signature that ReadItemLines
// calls. Each closure holds WORK by reference, so it must not outlive the reader that built it.
AttributeReader LineAttributes(WorkArea& WORK) {
  return [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMATT(mode, 1, found, e, end, WORK); };
}
AttributeReader LabelAttributes(WorkArea& WORK) {
  return [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDLABEL(mode, found, e, end, WORK); };
}
AttributeReader TextAttributes(WorkArea& WORK) {
  return [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDTEXTATT(mode, 1, found, e, end, WORK); };
}
AttributeReader SideAttribute(WorkArea& WORK) {
  return [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSIDE(mode, found, e, end, WORK); };
}

// Opens the frame item and reads its lines.
void FrameItem(INT4 code, const double* fixed, INT4 n, std::span<const AttributeReader> attributeReaders,
               INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The item has to be begun before its lines are read, because the attribute lines add their
  // options to it. If it cannot be begun, no line is read.
  GRQITEM(code, fixed, n, WORK);
  if (Failed()) return;
  readers::ReadItemLines(attributeReaders, errflag, endflag, WORK, "GFREAD", "189000");
}

// Positions after the axis: a value block of numbers, stored constants or one
// column; on a categorical axis whole numbers that never decrease. False after a
// refusal; n and block 0 without positions.
bool Positions(INT4 k, double& n, double& block, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // out[1] receives the number of positions and out[2] the base of their block in WORK; out[0] is
  // not used.
  double out[3] = {0.0, 0.0, 0.0};
  // The lower bound is the most negative finite double, so in practice negative positions are
  // accepted like positive ones.
  GRDVALSD(1, 3, graphargs::kReal, -std::numeric_limits<double>::max(), graphargs::kAtLeast, graphargs::kNoLimit, 3,
           out, errflag, endflag, WORK);
  if (Stop(errflag)) return false;
  n = out[1], block = out[2];
  if (n >= 1 && mGraphCore().timeSeries != 0) {
    // Positions start one word after the base, hence the + 1. For a time series the verdict of
    // GTSCHKTICKS is final and the categorical checks below are not reached.
    const INT4 fault = GTSCHKTICKS(k, {WORK.Words(static_cast<INT4>(block) + 1), static_cast<size_t>(n)}, WORK);
    return fault == 0 || Refuse(fault, errflag, endflag);
  }
  if (n < 1 || !CategoricalAxis(k, false, WORK)) return true;
  const INT4 b = static_cast<INT4>(block);
  for (INT4 i = 1; i <= static_cast<INT4>(n); ++i) {
    const double p = WORK.Word(b + i);
    // The tolerance absorbs small errors in computed positions: 2.005 passes as a whole number,
    // 2.02 is refused.
    if (std::fabs(p - std::round(p)) > 0.01) return Refuse(msg::kNonIntegerValue, errflag, endflag);
    // Equal neighbours pass, so 1, 2, 2 is accepted and 2, 1 is not. The raw values are compared,
    // not the rounded ones: 2.004 followed by 2.001 is refused although both round to 2.
    if (i > 1 && p < WORK.Word(b + i - 1)) return Refuse(msg::kCategoricalTicksOrder, errflag, endflag);
  }
  return true;
}

// The tick counts of one TICK subcommand, remembered from line to line.
struct TickCounts {
  INT4 major = 0, minor = 0;
};

// Drops the fraction toward zero, so 2.9 counts as 2. The caller must test Failed() before using
// the result.
INT4 Truncated(INT4 i, WorkArea& WORK) { return static_cast<INT4>(std::trunc(ARGREAL(i, WORK))); }

// NUMBER n [m], NMAJOR n, NMINOR m: the checks of the counts given (major, minor:
// -1 when not given); false after a refusal.
bool CountsUsable(INT4 k, INT4 major, INT4 minor, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The sentinel -1 has to be let through here, since NMINOR alone calls with no major count. The
  // smallest major count accepted is 2.
  if (major != -1 && major < 2) return Refuse(msg::kArgumentTooSmall, errflag, endflag);
  if (major > kMostMajorTicks) return Refuse(msg::kTooManyMajorTicks, errflag, endflag);
  if (minor > kMostMinorTicks) return Refuse(msg::kTooManyMinorTicks, errflag, endflag);
  // Passing true extends the refusal to k from 11 to 13 when the x field is categorical and the
  // graph is not transposed. Positions passes false, so those axes escape its whole-number and
  // order checks.
  if (CategoricalAxis(k, true, WORK)) return Refuse(msg::kTicksOnCategoricalAxis, errflag, endflag);
  return true;
}

// The own keywords of TICK on axis k.
void TickKeyword(INT4 k, TickCounts& counts, INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[5] = {1211, 1111, 1111, 1211, 1211};
  // Match yields the keyword's place in the table, from 1, or 0 when there is nothing for this
  // routine to handle.
  INT4 keyword = readers::Match("NUMBNMAJNMINORIELENG", kPatterns, 5, mode, found, errflag, endflag, WORK);
  if (keyword == 0) return;
  if (keyword > 5) {
    mGraphAssert("GFREAD", "189000");
    keyword = 1;
  }
  // The argument checks below run in the other modes as well, but counts and options change only
  // in the reading mode.
  const bool write = mode == readers::kRead;
  const INT4 n = mArgCount();
  if (keyword <= 3) {
    INT4 major = -1, minor = -1;
    // NUMBER sets both counts: given alone, it resets the minor count to 0 even after an earlier
    // NMINOR. NMAJOR and NMINOR change one and keep the other.
    if (keyword == 1) major = Truncated(1, WORK), minor = n > 1 ? Truncated(2, WORK) : 0;
    if (keyword == 2) major = Truncated(1, WORK);
    if (keyword == 3) minor = Truncated(1, WORK);
    if (Failed() || !CountsUsable(k, major, minor, errflag, endflag, WORK) || !write) return;
    if (major != -1) counts.major = major;
    if (minor != -1) counts.minor = minor;
    // The option carries both remembered counts each time. NMAJOR 5 followed by NMINOR 3 writes
    // 286, 5, 0 and then 286, 5, 3, so the later option is complete in itself.
    return readers::Option({286.0, D(counts.major), D(counts.minor)}, WORK);
  }
  if (keyword == 4) {
    const INT4 a = Truncated(1, WORK), b = n > 1 ? Truncated(2, WORK) : a;
    if (Failed()) return;
    // The test follows truncation, so 3.9 passes as 3 and 4 is the first value refused. A missing
    // second argument takes the value of the first.
    if (a >= 4 || b >= 4) return void(Refuse(msg::kArgumentTooLarge, errflag, endflag));
    if (write) readers::Option({288.0, D(a), D(b)}, WORK);
    return;
  }
  // Without a second length, half of the first is used: 0.02 gives 0.02 and 0.01.
  const double a = ARGREAL(1, WORK), b = n > 1 ? ARGREAL(2, WORK) : a / 2.0;
  if (Failed()) return;
  if (a > 1.0 + 1e-12 || b > 1.0 + 1e-12) return void(Refuse(msg::kArgumentTooLarge, errflag, endflag));
  if (write) readers::Option({281.0, a, b}, WORK);
}

// MINIMUM (minimum true) or MAXIMUM k v.
void AxisLimit(bool minimum, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  const double v = ARGREAL(2, WORK);
  const double axis = ARGREAL(1, WORK);
  if (Failed()) return;
  // The exact comparison with 1, 2 and 3 comes before the cast and keeps k - 1 inside the range
  // arrays; a fraction such as 1.5 is refused.
  if (v == kMissingValue || !(axis == 1.0 || axis == 2.0 || axis == 3.0))
    return void(Refuse(msg::kInvalidData, errflag, endflag));
  INT4 k = static_cast<INT4>(axis);
  if (Transposed() && mArgKind(1) == 1 && k < 3) k = 3 - k;
  graphopt::RegionDefaults& g = mGraphOptions().regions;
  // References into the option state, so assigning to low or high below stores the limit at once;
  // it must come after the checks.
  double& low = g.rangeMin[k - 1];
  double& high = g.rangeMax[k - 1];
  if (minimum) {
    // The opposite limit counts only once it has been set, so MINIMUM and MAXIMUM may come in
    // either order. Equal limits pass: a minimum of 5 under a maximum of 5 is accepted.
    if (high != kMissingValue && high < v) return void(Refuse(msg::kMinimumAboveMaximum, errflag, endflag));
    low = v;
    return;
  }
  if (low != kMissingValue && low > v) return void(Refuse(msg::kMaximumBelowMinimum, errflag, endflag));
  high = v;
}

void ErrorLine(std::string_view text, INT4& errflag, INT4& endflag) {
  mPutError(text);
  // The text is already out through mPutError, so the refusal carries the unnumbered code instead
  // of a message number.
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

}  // namespace

void GRDAXIS(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  const INT4 n = mArgCount();
  if (n < 1 || n > 3) return mGraphAssert("GFREAD", "012000");
  INT4 k = 0;
  if (!AxisArgument(k, errflag, endflag, WORK)) return;
  // Limits come as a pair, so the axis alone or the axis with both limits is accepted. The axis is
  // checked first, and a bad axis is therefore reported ahead of a bad count.
  if (n == 2) return void(Refuse(msg::kIllegalArgumentCount, errflag, endflag));
  // Missing values in the second and third words record that no limits were given.
  double fixed[3] = {D(k), kMissingValue, kMissingValue};
  if (n == 3) {
    fixed[1] = ARGREAL(2, WORK), fixed[2] = ARGREAL(3, WORK);
    if (Failed()) return;
    // Negated so that equal limits, and a NaN, are refused too.
    if (!(fixed[2] > fixed[1])) return void(Refuse(msg::kMinimumNotBelowMaximum, errflag, endflag));
  }
  const AttributeReader attributes[] = {LineAttributes(WORK), LabelAttributes(WORK), TextAttributes(WORK),
                                        SideAttribute(WORK)};
  FrameItem(26, fixed, 3, attributes, errflag, endflag, WORK);
}

void GRDTICK(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  INT4 k = 0;
  if (!AxisArgument(k, errflag, endflag, WORK)) return;
  // The item's words are the axis, the number of positions and the base of their block; without
  // positions the last two come from Positions as well.
  double fixed[3] = {D(k), 0.0, 0.0};
  if (!Positions(k, fixed[1], fixed[2], errflag, endflag, WORK)) return;
  // Captured by reference in the last reader below, so it must live until FrameItem returns. Being
  // local, it makes each TICK start again from zero counts.
  TickCounts counts;
  const AttributeReader attributes[] = {
      LineAttributes(WORK), LabelAttributes(WORK), TextAttributes(WORK), SideAttribute(WORK),
      [k, &counts, &WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
        TickKeyword(k, counts, mode, found, e, end, WORK);
      }};
  FrameItem(28, fixed, 3, attributes, errflag, endflag, WORK);
}

void GRDGRID(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  INT4 k = 0;
  if (!AxisArgument(k, errflag, endflag, WORK)) return;
  const double fixed[1] = {D(k)};
  const AttributeReader attributes[] = {LineAttributes(WORK), SideAttribute(WORK)};
  FrameItem(30, fixed, 1, attributes, errflag, endflag, WORK);
}

void GRDREFE(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  INT4 k = 0;
  // Skips the time-scale step, so k stays as GRDAXISARG and TRANSPOSE left it.
  if (!AxisArgument(k, errflag, endflag, WORK, false)) return;
  double fixed[3] = {D(k), 0.0, 0.0};
  double out[3] = {0.0, 0.0, 0.0};
  // The values are read directly, not through Positions, so neither the tick check of a time
  // series nor the whole-number and order rules of a categorical axis apply to reference lines.
  GRDVALSD(1, 3, graphargs::kReal, -std::numeric_limits<double>::max(), graphargs::kAtLeast, graphargs::kNoLimit, 3,
           out, errflag, endflag, WORK);
  if (Stop(errflag)) return;
  fixed[1] = out[1], fixed[2] = out[2];
  const AttributeReader attributes[] = {LineAttributes(WORK), LabelAttributes(WORK), TextAttributes(WORK),
                                        SideAttribute(WORK)};
  FrameItem(32, fixed, 3, attributes, errflag, endflag, WORK);
}

void GRDMARGIN(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  double m[4];
  // All four are fetched before any is judged, and the option state is written only at the end, so
  // a refusal leaves the old margins whole.
  for (INT4 i = 1; i <= 4; ++i) m[i - 1] = ARGREAL(i, WORK);
  if (Failed()) return;
  for (double v : m) {
    if (v >= 1.0) return void(Refuse(msg::kArgumentTooLarge, errflag, endflag));
    if (v < 0.0) return void(Refuse(msg::kArgumentTooSmall, errflag, endflag));
  }
  graphopt::RegionDefaults& g = mGraphOptions().regions;
  // Each pair of margins must leave some of the region: with data running from 0 to 1, margins 0.4
  // and 0.5 pass, while 0.5 and 0.5 leave nothing and are refused. The 1e-12 keeps rounding from
  // letting an empty remainder through.
  if (!(g.data[3] - g.data[0] > m[0] + m[1] + 1e-12) || !(g.data[4] - g.data[1] > m[2] + m[3] + 1e-12))
    return void(Refuse(msg::kMarginTooLarge, errflag, endflag));
  // The slots follow data, where entries 0 and 3 bound one direction and 1 and 4 the other.
  // Arguments 1 to 4 therefore go to slots 0, 3, 1 and 4, not to consecutive ones.
  g.margins[0] = m[0], g.margins[3] = m[1], g.margins[1] = m[2], g.margins[4] = m[3];
}

void GRDMIN(INT4& errflag, INT4& endflag, WorkArea& WORK) { AxisLimit(true, errflag, endflag, WORK); }
void GRDMAX(INT4& errflag, INT4& endflag, WorkArea& WORK) { AxisLimit(false, errflag, endflag, WORK); }

void GRDASPECT(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  graphopt::GraphSwitches& s = mGraphOptions().switches;
  if (s.layoutPageOpen != 0)
    return ErrorLine("Cannot set individual aspect ratios while in LAYOUT mode.", errflag, endflag);
  // Both values are read before either is stored, so a failure on the second does not leave a
  // half-changed ratio.
  const double a = ARGREAL(1, WORK), b = ARGREAL(2, WORK);
  if (Failed()) return;
  s.aspectX = a;
  s.aspectY = b;
}

void GRDWTITLE(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  if (mArgCount() != 1) return mGraphAssert("GFREAD", "576000");
  if (!mGraphArgIsText(1)) return void(Refuse(msg::kTextExpected, errflag, endflag));
  const std::string text = mGraphArgText(1, WORK);
  if (text.empty()) return void(Refuse(msg::kTextConstantTooShort, errflag, endflag));
  // This limit also bounds the copy into the title buffer below.
  if (text.size() > kWindowTitleLength) return void(Refuse(msg::kTextConstantTooLong, errflag, endflag));
  auto& title = mCommandCycle().CommandWindowTitle;
  // Blanks go in first so that a shorter title leaves no tail of a longer earlier one.
  title.fill(' ');
  std::copy(text.begin(), text.end(), title.begin());
}
