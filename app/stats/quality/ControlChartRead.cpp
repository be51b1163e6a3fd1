// The control charts' option reset (QCINIT) and subcommand reader (QCREAD), with
// the readers of its keywords.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartGraph.h"
#include "stats/quality/QualityStateRecords.h"
#include "worksheet/VariableRef.h"

namespace {

// Bounds the QCREAD loop in subcommand lines. It is not qc::kLineLimit, which bounds the arguments
// of one SLIMITS or HLINES line.
constexpr INT4 kLineLimit = 5000;
constexpr INT4 kTextLimit = 512;
// Just below 2147483647, the largest signed 32-bit integer, so ReadSubgroup refuses a size before
// it can outgrow that type.
constexpr double kLargest = 2147000000.0;
// The argument kind of a column. SUBGKIND and HLINKIND use the same 3 for a column and 1 for a
// number.
constexpr INT4 kColumn = 3;

// The keyword tables of high-resolution and standard graphics.
constexpr char kHighWords[] = "MU  SIGMESTIOMITSLIMTESTDEFTSUBGSPANRSPAWEIGP   RBARSBARMMR RSUBPARANOCHCONNSYMBSTAMNOBR"
                              "HPROVALUBOXC";
constexpr INT4 kHighCodes[] = {1950, 1950, 1966, 1966, 961, 1965, 918, 1958, 1116, 1116, 1113, 1950, 0,
                               0,    0,    1920, 1120, 0,   0,    0,    11120, 0, 11120, 11968, 1950};
// Each keyword fills four characters, padded with blanks, and its place in the table fixes its
// number: the first keyword is result 4 in QCREAD. The codes below must stay in the same order,
// and a new word needs its code and a higher count.
constexpr char kStandardWords[] = "HLINMU  SIGMESTIOMITPL  SLIMXSTAYSTAYINCTESTDEFTFILESUBGSPANRSPAWEIGTITLFOOTXLAB"
                                  "HLABYLABVLABP   MODECOLOORIGWIDTHEIGRBARSBARMMR RSUBPARANOBRHPROVALUBOXC";
constexpr INT4 kStandardCodes[] = {1958, 1950, 1950, 1966, 1966, 1911, 961,  1216, 1211, 1113, 1965, 918, -1,
                                   1958, 1116, 1116, 1113, -1,   -1,   -1,   -1,   -1,   -1,   1950, 1116, 415,
                                   2212, 1113, 1113, 0,    0,    0,    1920, 1120, 0,    11120, 11968, 1950};
constexpr INT4 kHighCount = 25, kStandardCount = 38;
// The extra 1 is the string's closing null. A keyword typed with three characters would shift
// every later one, and this check stops the build.
static_assert(sizeof(kHighCodes) / sizeof(INT4) == kHighCount && sizeof(kHighWords) == 4 * kHighCount + 1);
static_assert(sizeof(kStandardCodes) / sizeof(INT4) == kStandardCount &&
              sizeof(kStandardWords) == 4 * kStandardCount + 1);

using qc::Kind;

bool IsColumn(INT4 i) { return mArgKind(i) == kColumn; }
INT4 Rows(INT4 c) { return mFGetRCRowCt(VT_COL, c, 0); }
const double* Values(INT4 c) { return mGetRCValuePtr(VT_COL, c); }
bool Among(INT4 kind, std::initializer_list<INT4> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
void Warning(std::string_view text) { mChartNote({text}); }

// The chart kinds a keyword applies to (an empty list: every kind).
bool Applies(std::string_view word, INT4 kind) {
  using enum Kind;
  // P and NP charts take their centre through P instead, which ReadP stores in the same MUFIRST
  // and MUGIVEN.
  if (word == "MU  ") return !Among(kind, {kS, kR, kP, kNP, kMR});
  if (word == "SIGM") return !Among(kind, {kP, kNP, kU, kC});
  if (word == "TEST" || word == "DEFT") return !Among(kind, {kMA, kEWMA});
  if (word == "SUBG") return !Among(kind, {kC, kI, kMR});
  if (word == "SPAN") return kind == kMA;
  if (word == "RSPA") return Among(kind, {kXbar, kMA, kI, kMR, kEWMA});
  if (word == "WEIG") return kind == kEWMA;
  if (word == "P   ") return Among(kind, {kP, kNP});
  if (word == "RBAR") return Among(kind, {kXbar, kR, kMA, kEWMA});
  if (word == "SBAR") return Among(kind, {kXbar, kS, kMA, kEWMA});
  if (word == "MMR ") return Among(kind, {kXbar, kMA, kI, kMR, kEWMA});
  if (word == "RSUB") return Among(kind, {kXbar, kS, kR, kMA, kEWMA});
  if (word == "PARA") return Among(kind, {kXbar, kP, kU});
  // Keywords not named above pass for every kind. HPRO, VALU and BOXC are narrowed later, in
  // StagesAndPower, with a warning instead of an error.
  return true;
}

// MU, SIGMA and P: numbers, or one column of them, read into `values` (the
// caller stores them only once every check has passed).
bool ParameterList(std::vector<double>& values, std::string_view name, const ChartOptions& o, bool positive) {
  const std::string wrong = "Wrong " + std::string(name) + " parameter list" + (name == "SIGMA" ? "" : ".");
  values.clear();
  // Depends on the order of the lines: only an ESTIMATE read before this MU or P brings the
  // warning, and the values are still taken.
  if (o.ESTGIVEN == 1 && name != "SIGMA") Warning("* WARNING * Estimate subcommand was specified");
  if (mArgCount() >= 1 && IsColumn(1)) {
    // A column must stand alone; it cannot be mixed with numbers or with a second column.
    if (mArgCount() != 1) return mPutError(wrong), false;
    const INT4 c = mArgRef(1);
    const std::string dot = name == "SIGMA" ? "" : ".";
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return mPutError(std::string(name) + " must be a numerical column" + dot), false;
    if (Rows(c) < 1) return mPutError("No data in " + std::string(name) + " column" + dot), false;
    // Copies the column, so the checks below and the stored option work on the values as they are
    // now.
    values.assign(Values(c), Values(c) + Rows(c));
  } else {
    for (INT4 i = 1; i <= mArgCount(); ++i) {
      if (IsColumn(i) || mArgKind(i) == 4) return mPutError(wrong), false;
      values.push_back(mArgNumber(i));
    }
  }
  for (double v : values) {
    if (!mIsPresentValue(v)) return mPutError("Missing value not allowed."), false;
    if (positive && v <= 0.0) return mPutError("SIGMA must be a positive real."), false;
  }
  // A line without arguments gives false with no message. True therefore promises at least one
  // value, which lets the callers read element 0 unchecked.
  return !values.empty();
}

// MU and SIGMA after BOXCOX: the parameter must be estimated from the data.
bool NoBoxCox(const ChartOptions& o, std::string_view what) {
  // ReadBoxCox makes the opposite check on MUGIVEN and SIGGIVEN, so the conflict is caught
  // whichever subcommand comes first.
  if (o.BOXCVAL.empty()) return true;
  mPutError("You cannot specify historical parameters with Box-Cox transformation.");
  mChartNote({"          The ", what, " must be estimated from the data."});
  return false;
}

// A refused line leaves the values given before in force.
void ReadMu(ChartOptions& o) {
  std::vector<double> values;
  if (!NoBoxCox(o, "mean") || !ParameterList(values, "MU", o, false)) return;
  if (Among(o.KIND, {Kind::kU, Kind::kC}) && values[0] <= 0.0) return mPutError("Expecting positive integer.");
  // Several values may be stored here. Whether they are allowed is known only after all lines are
  // read: the driver's SingleValues refuses more than one when no HPROCESS column was given.
  o.MUVAL = std::move(values);
  o.MUFIRST = o.MUVAL[0];
  o.MUGIVEN = 1;
}

void ReadSigma(ChartOptions& o) {
  std::vector<double> values;
  if (!NoBoxCox(o, "standard deviation") || !ParameterList(values, "SIGMA", o, true)) return;
  o.SIGVAL = std::move(values);
  o.SIGFIRST = o.SIGVAL[0];
  o.SIGGIVEN = 1;
  // A given sigma displaces an earlier RBAR. Keyword also passes over a later RBAR or SBAR while
  // SIGGIVEN is 1.
  o.RBAR = 0;
}

void ReadP(ChartOptions& o) {
  std::vector<double> values;
  if (!ParameterList(values, "P", o, false)) return;
  // Both ends are allowed, so 0 and 1 are valid. The whole list is checked before anything is
  // stored, and one bad value leaves the earlier P in force.
  for (double v : values)
    if (v < 0.0 || v > 1.0) return mPutError("P-Value must be between 0 and 1");
  o.PVAL = std::move(values);
  o.MUFIRST = o.PVAL[0];
  o.MUGIVEN = 1;
}

void ReadBoxCox(ChartOptions& o) {
  if (o.MUGIVEN == 1 || o.SIGGIVEN == 1)
    return mPutError("You cannot specify historical parameters with Box-Cox transformation.");
  std::vector<double> values;
  if (mArgCount() >= 1 && IsColumn(1)) {
    if (mArgCount() != 1) return mPutError("Wrong BOXCOX parameter list.");
    const INT4 c = mArgRef(1);
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return mPutError("BOXCOX must be a numerical column.");
    if (Rows(c) < 1) return mPutError("No data in BOXCOX column.");
    values.assign(Values(c), Values(c) + Rows(c));
  } else {
    for (INT4 i = 1; i <= mArgCount(); ++i) {
      if (IsColumn(i) || mArgKind(i) == 4) return mPutError("Wrong BOXCOX parameter list.");
      values.push_back(mArgNumber(i));
    }
  }
  // A lambda out of range drops every lambda: the chart is drawn untransformed.
  for (double v : values) {
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(v >= -5.0 && v <= 5.0)) {
      o.BOXCVAL.clear();
      return mPutError("The Box-Cox transformation parameter must be between -5 and 5.");
    }
  }
  o.BOXCVAL = values;
  o.LAMBDA = values.back();
}

void ReadSlimits(ChartOptions& o, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n > qc::kLineLimit) return mPutError("Wrong number of arguments.");
  std::vector<double> values;
  if (n == 0) {
    // SLIMITS alone means 3 sigma only while no multiples are set; after an earlier list, the line
    // keeps that list.
    if (o.NSLIM == 0) values.push_back(3.0);
  } else if (IsColumn(1)) {
    if (n != 1) return REPERK(msg::kIllegalArgumentCount, sev::kSevere);
    const INT4 c = mArgRef(1);
    // A column of more multiples than the chart draws is passed over: the line
    // changes nothing, and any earlier SLIMITS of the command still holds.
    if (Rows(c) > qc::kLineLimit) return;
    values.assign(Values(c), Values(c) + Rows(c));
  } else {
    for (INT4 i = 1; i <= n; ++i) values.push_back(ARGREAL(i, WORK));
    // Tested once after the whole list is read, so no value of a partly unreadable line reaches
    // the options.
    if (Failed()) return;
  }
  for (double& v : values) {
    if (!mIsPresentValue(v)) return mPutError("Missing value not allowed.");
    // The sign is dropped because each multiple stands for a pair of limits. Typing 2 -3 1 stores
    // 1, 2, 3 after the sort, with NSLIM 3; 2 and -2 are kept as two equal multiples.
    v = std::fabs(v);
  }
  if (mHighResolution() && o.SLIMGIVEN == 1) Warning("* NOTE  * Previous SLIMITS ignored");
  if (!values.empty()) {
    std::sort(values.begin(), values.end());
    o.NSLIM = static_cast<INT4>(values.size());
    std::copy(values.begin(), values.end(), o.SLIMVAL.begin());
  }
  // Set even when the old multiples stay. QCDRIVER sizes the plot matrix from it: with NSLIM 3 and
  // no HLINES that is 2 * 3 + 2 + 0 + 1 = 9 series instead of 5.
  o.SLIMGIVEN = 1;
}

// The list reader takes the tests only from a list it could read (a list it
// refuses with "Maximum number of tests = 8." clears the choice). A test number 0
// clears the choice too, and so does a number outside 0 to 8 or, on the charts
// that have only tests 1 to 4, a number above 4, each with its message.
void ReadTest(ChartOptions& o, WorkArea& WORK) {
  QCTESTLIST(o, WORK);
  if (Failed()) return;
  // The view keeps its length when NTESTS is set to 0 below, so the later checks still see the
  // whole list. On a P chart the tests 0 and 5 are cleared by the 0 and still bring the message
  // about tests 5-8.
  const auto tests = std::span(o.TESTS).first(static_cast<size_t>(o.NTESTS));
  if (std::find(tests.begin(), tests.end(), 0) != tests.end()) o.NTESTS = 0;
  if (std::any_of(tests.begin(), tests.end(), [](INT4 t) { return t < 0 || t > 8; })) {
    o.NTESTS = 0;
    return mPutError("Wrong argument type.");
  }
  const bool fourOnly = Among(o.KIND, {Kind::kS, Kind::kR, Kind::kP, Kind::kNP, Kind::kU, Kind::kC, Kind::kMR});
  if (fourOnly && std::any_of(tests.begin(), tests.end(), [](INT4 t) { return t > 4; })) {
    o.NTESTS = 0;
    return mPutError("Tests 5-8 not appropriate.");
  }
}

void ReadSubgroup(ChartOptions& o, WorkArea& WORK) {
  if (mArgCount() != 1) return mPutError("Wrong number of arguments.");
  // Missing values pass here, which lets a column have gaps; the branch for a single number
  // refuses them itself.
  auto check = [&o](double v) {
    if (!mIsPresentValue(v)) return true;
    if (std::fabs(v) > kLargest) return mPutError("Value too large."), false;
    // U charts take any positive size, such as 2.5. The others need a value within 0.01 of a whole
    // number that is at least 1: 4.995 passes, 4.98 does not. The value is stored as given, not
    // rounded.
    const bool good = o.KIND == Kind::kU ? v > 0.0 : std::fabs(v - std::round(v)) <= 0.01 && std::round(v) >= 1.0;
    if (!good) mPutError("Expecting positive integer.");
    return good;
  };
  if (IsColumn(1)) {
    const INT4 c = mArgRef(1);
    // Compared with NSUBG as it stands at this line. RSUB changes NSUBG, so the order of the two
    // subcommands matters.
    if (Rows(c) != o.NSUBG) return mPutError("Size of column not equal to size of data sets");
    for (INT4 r = 0; r < Rows(c); ++r)
      if (!check(Values(c)[r])) return;
    // SUBGVAL holds the column's number here and the size itself when SUBGKIND is 1, so a reader
    // of SUBGVAL must look at SUBGKIND first.
    o.SUBGKIND = 3, o.SUBGVAL = c;
  } else if (mArgIsValue(1)) {
    const double v = ARGREAL(1, WORK);
    if (Failed()) return;
    if (o.KIND == Kind::kU && !(v > 0.0 && mIsPresentValue(v))) return mPutError("Wrong argument type.");
    if (!mIsPresentValue(v)) return mPutError("Expecting positive integer.");
    if (!check(v)) return;
    o.SUBGKIND = 1, o.SUBGVAL = v;
  } else {
    return mPutError("Wrong argument type.");
  }
  o.SUBGGIVEN = 1;
}

void ReadHlines(ChartOptions& o) {
  const INT4 n = mArgCount();
  if (n < 1 || n > qc::kLineLimit) return mPutError("Wrong number of arguments.");
  // Works on copies, because an argument can fail halfway through the line; the earlier lines then
  // stay whole.
  auto kinds = o.HLINKIND;
  auto values = o.HLINVAL;
  for (INT4 i = 1; i <= n; ++i) {
    const size_t j = static_cast<size_t>(i - 1);
    if (IsColumn(i)) {
      kinds[j] = 3, values[j] = mArgRef(i);
    } else if (mArgIsValue(i) && mArgTypedOrVariableNumber(i) != -kMissingValue) {
      double value = 0.0;
      if (!mChartNumber(i, value)) return;
      if (!mIsPresentValue(value)) return mPutError("Wrong argument type.");
      kinds[j] = 1, values[j] = value;
    } else {
      return mPutError("Wrong argument type.");
    }
  }
  o.HLINKIND = kinds;
  o.HLINVAL = values;
  // A new HLINES line replaces the earlier count instead of adding to it. The driver reserves one
  // series of the plot matrix for each argument, whether a column or a number.
  o.NHLIN = n;
  o.HLINGIVEN = 1;
}

void ReadXstart(ChartOptions& o, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 1 || n > 2) return mPutError("Wrong number of arguments.");
  const INT4 start = ARGINT(1, WORK);
  // Without a second argument the end set before is kept.
  const INT4 end = n == 2 ? ARGINT(2, WORK) : o.XMAX;
  if (Failed()) return mPutError("Subcommand error.");
  o.XSTART = start;
  // An end beyond the data is cut without a message. With 20 subgroups, 0 30 becomes 1 to 20 with
  // a warning for the start only, while 15 10 is dropped and gives the full 1 to 20.
  o.XMAX = std::min(end, o.NSUBG);
  if (o.XSTART < 1) {
    o.XSTART = 1;
    mChartNote({"* WARNING * X start out of bounds.", " Assumed to be 1"});
  }
  if (o.XSTART > o.XMAX) {
    mChartNote({"* WARNING * X start greater than X max.", " Ignored."});
    // With XSTGIVEN back at 0, the driver sets XMAX to the number of points and RSUB may reset it,
    // as if no XSTART had been read.
    o.XSTART = 1, o.XMAX = o.NSUBG, o.XSTGIVEN = 0;
    return;
  }
  o.XSTGIVEN = 1;
}

void ReadYstart(ChartOptions& o, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 1 || n > 2) {
    o.YSTGIVEN = 0;
    return mPutError("Wrong number of arguments.");
  }
  // The unset marks lie on opposite sides: the driver uses YSTART only when it is below kUnsetHigh
  // and YEND only when it is above kUnsetLow. A single argument therefore also removes an earlier
  // end, and start is compared with end only when both were typed.
  const double start = ARGREAL(1, WORK), end = n == 2 ? ARGREAL(2, WORK) : qc::kUnsetLow;
  if (Failed() || !mIsPresentValue(start) || (n == 2 && !mIsPresentValue(end))) return mPutError("Subcommand error.");
  if (n == 2 && start > end) {
    Warning("* WARNING * Y start greater than Y end. Ignored.");
    o.YSTGIVEN = 0, o.YSTART = qc::kUnsetHigh, o.YEND = qc::kUnsetLow;
    return;
  }
  o.YSTART = start, o.YEND = end, o.YSTGIVEN = 1;
}

void ReadYincrement(ChartOptions& o, WorkArea& WORK) {
  if (mArgCount() != 1) {
    o.YINCR = 0.0;
    return mPutError("Wrong number of arguments.");
  }
  const double v = ARGREAL(1, WORK);
  if (Failed()) return;
  if (!mIsPresentValue(v)) return mPutError("Missing value not allowed.");
  // A fifth of the typed value is kept, so 10 is stored as 2. StandardChart copies it into YINCRW
  // afresh for each column.
  o.YINCR = 0.2 * v;
}

// SPAN, RSPAN and WEIGHT: a value out of range puts back the default (a SPAN of
// 3, moving ranges of 2 as though RSPAN were not given, the weight 0.2); a value
// that cannot be read leaves the one set before.
void ReadSpan(ChartOptions& o, WorkArea& WORK) {
  const INT4 span = ARGINT(1, WORK);
  if (Failed()) return;
  // The comma expression puts the default back before the message is issued. The upper bound is
  // NSUBG as it stands when the line is read.
  if (span < 1 || span > o.NSUBG) return o.SPAN = qc::kDefaultSpan, mPutError("Illegal SPAN argument");
  o.SPAN = span;
}

void ReadRangeSpan(ChartOptions& o, WorkArea& WORK) {
  const INT4 span = ARGINT(1, WORK);
  if (Failed()) return;
  // The smallest span is 2 because a moving range needs two points.
  if (span < 2 || span > o.NSUBG)
    return o.RSPAN = qc::kDefaultRangeSpan, o.RSPGIVEN = 0, mPutError("Illegal RSPAN argument");
  o.RSPAN = span;
  o.RSPGIVEN = 1;
}

void ReadWeight(ChartOptions& o, WorkArea& WORK) {
  const double weight = ARGREAL(1, WORK);
  if (Failed()) return;
  // A weight of 1 is allowed and 0 is not: at 1 each new value counts in full, at 0 the data would
  // never enter the average.
  if (weight > 1.0 || weight <= 0.0)
    return o.WEIGHT = qc::kDefaultWeight, mPutError("Illegal weight argument. (Default is 0.2.)");
  o.WEIGHT = weight;
}

// TITLE, FOOTNOTE and the axis labels: the quoted text of the line.
void ReadText(ChartOptions& o, std::string_view word, INT4& endflag, WorkArea& WORK) {
  std::array<char, kTextLimit> text{};
  text.fill(' ');
  INT4 nchar = 0, ierr = 0, iend = 0;
  OGREAD(kTextLimit, text.data(), nchar, ierr, iend, WORK);
  // Passed on before the error checks, so the caller learns that the line ended the subcommands
  // even when its text is refused.
  endflag = iend;
  if (ierr != 0 || Failed()) return;
  if (nchar < 1) return mPutError("Subcommand error.");
  const std::string value(text.data(), static_cast<size_t>(nchar));
  if (word == "TITL") {
    // The first TITLE of the command clears what TITLES held before, and the next ones add to it,
    // up to three. FOOTNOTE works the same way with two.
    if (o.TITLESEEN == 0) o.TITLES.clear();
    o.TITLESEEN = 1;
    if (o.TITLES.size() >= 3) return Warning("* WARNING * Maximum number of titles is 3, title ignored");
    o.TITLES.push_back(value);
  } else if (word == "FOOT") {
    if (o.FOOTSEEN == 0) o.FOOTS.clear();
    o.FOOTSEEN = 1;
    if (o.FOOTS.size() >= 2) return mChartNote({"* WARNING * Maximum number of footnotes", " is 2, footnote ignored"});
    o.FOOTS.push_back(value);
  } else if (word == "XLAB") {
    o.XLAB = value, o.XLABGIVEN = 1;
  } else {
    o.YLAB = value, o.YLABGIVEN = 1;
  }
}

// HPROCESS, VALUES and BOXCOX; the first two are not installed for MA and EWMA,
// BOXCOX not for the attribute charts.
void StagesAndPower(ChartOptions& o, std::string_view word, WorkArea& WORK) {
  const bool noStages = Among(o.KIND, {Kind::kMA, Kind::kEWMA});
  if (word == "HPRO" && noStages) return Warning("* WARNING * HPROC subcommand not installed");
  if (word == "VALU" && noStages) return Warning("* WARNING * VALUE subcommand not installed");
  if (word == "BOXC" && Among(o.KIND, {Kind::kP, Kind::kNP, Kind::kU, Kind::kC}))
    return Warning("* WARNING * BOXCOX subcommand not installed");
  // Only the column number is kept. The driver builds the stages after all subcommands are read,
  // so HPROCESS may stand anywhere among them.
  if (word == "HPRO") return void(o.HPROCCOL = mArgRef(1));
  if (word == "VALU") return QCVALUESRD(o, WORK);
  ReadBoxCox(o);
}

void Keyword(ChartOptions& o, std::string_view word, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (!Applies(word, o.KIND)) return mPutError("Subcommand does not apply.");
  if (word == "MU  ") return ReadMu(o);
  if (word == "SIGM") return ReadSigma(o);
  if (word == "P   ") return ReadP(o);
  // A single column goes to the column reader; anything else, including several columns, goes to
  // the text reader. OMIT divides its arguments in the same way.
  if (word == "ESTI") return mArgCount() == 1 && IsColumn(1) ? QCESTCOL(o, WORK) : QCESTTEXT(o, WORK);
  if (word == "OMIT") return mArgCount() == 1 && IsColumn(1) ? QCOMITCOL(o, WORK) : QCOMITTEXT(o, WORK);
  if (word == "SLIM") {
    ReadSlimits(o, WORK);
    if (mHighResolution()) QCSLIMRD(o, errflag, endflag, WORK);
    return;
  }
  if (word == "TEST") {
    ReadTest(o, WORK);
    if (mHighResolution()) QCTESTSTORERD(o, errflag, endflag, WORK);
    return;
  }
  // Changes only this command's copy of the K values, which QCINIT took from the session's
  // defaults.
  if (word == "DEFT") return void(QCDEFTSTORE(1, o.TESTK, errflag, endflag, WORK));
  if (word == "SUBG") return ReadSubgroup(o, WORK);
  if (word == "SPAN") return ReadSpan(o, WORK);
  if (word == "RSPA") return ReadRangeSpan(o, WORK);
  if (word == "WEIG") return ReadWeight(o, WORK);
  if (word == "RBAR" || word == "SBAR") {
    // Both flags are set together, so the last of RBAR and SBAR wins.
    if (o.SIGGIVEN != 1) o.RBAR = word == "RBAR", o.SBAR = word == "SBAR";
    return;
  }
  if (word == "MMR ") {
    o.MMR = 1;
    // KSIZE is the number of RSUB columns once RSUB has been read, so MMR after an RSUB of three
    // columns is refused on these charts.
    if (Among(o.KIND, {Kind::kXbar, Kind::kMA, Kind::kEWMA}) && o.KSIZE > 1) o.MMR = 0, mPutError("Subgroup size must be 1.");
    return;
  }
  if (word == "RSUB") return QCRSUBRD(o, WORK);
  if (word == "PARA") return void(o.PARACOL = mArgRef(1));
  // The driver still runs without a chart when tests or a PARA column were asked for; with neither
  // it returns at once.
  if (word == "NOCH") return void(o.NOCHART = 1);
  // This switch belongs to the shared graph state, not to the command's options; QCINIT turns it
  // on again for a graph outside an overlay.
  if (word == "NOBR") return void(mGraphOptions().switches.brushing = 0);
  if (word == "HPRO" || word == "VALU" || word == "BOXC") return StagesAndPower(o, word, WORK);
  if (word == "CONN") return QCCONNRD(o, errflag, endflag, WORK);
  if (word == "SYMB") return GSYMBRD(0, errflag, endflag, WORK);
  if (word == "STAM") return QCSTAMPRD(o, errflag, endflag, WORK);
  if (word == "HLIN") return ReadHlines(o);
  if (word == "PL  ") return Warning("* WARNING * PL subcommand not implemented");
  if (word == "XSTA") return ReadXstart(o, WORK);
  if (word == "YSTA") return ReadYstart(o, WORK);
  if (word == "YINC") return ReadYincrement(o, WORK);
  // FILE has no other effect. No list reader runs for it, so the closing period must be looked for
  // here.
  if (word == "FILE") return void(endflag = subc::LastChar() == '.' ? 1 : 0);
  if (word == "TITL" || word == "FOOT" || word == "XLAB" || word == "YLAB") return ReadText(o, word, endflag, WORK);
  Warning("Subcommand in error -- subcommand ignored");
  if (word == "HLAB" || word == "VLAB") endflag = subc::LastChar() == '.' ? 1 : 0;
}

}  // namespace

void mChartNote(std::initializer_list<std::string_view> pieces) {
  // The pieces are joined without a separator, so any blank between them must be part of a piece.
  for (std::string_view p : pieces) mPutText(p);
  OUTFLUSH();
}

bool mChartNumber(INT4 i, double& value) {
  value = mArgNumber(i);
  // Only a stored constant is compared with the unset mark; a typed number of the same value is
  // accepted. The value is written even when the result is false.
  if (mArgKind(i) != VT_CONST || value != GETUNSET()) return true;
  REPERK(msg::kUndefinedConstant, sev::kSevere);
  return false;
}

bool mHighResolution() { return mSessionSwitches().ProfessionalGraphics == 1; }

void QCINIT(ChartOptions& o, WorkArea& WORK) {
  o.TESTK = mDefaultTestK().K;
  // NSUBG must be known before QCINIT runs, since the x range and the stages both take their size
  // from it.
  o.XMAX = o.NSUBG;
  // A negative count turned into size_t would become a huge length, hence the floor of 0.
  o.STAGE.assign(static_cast<size_t>(std::max(o.NSUBG, 0)), 1);
  if (mHighResolution()) {
    graphopt::GraphOptionState& g = mGraphOptions();
    g.switches.controlChart = 1;
    // Inside an overlay the graph options are shared with the other graphs, so they are not reset.
    if (g.switches.overlay == 0) {
      GRESETOPT();
      g.switches.brushing = 1;
    }
    GRQINIT(WORK);
  } else {
    o.CHHEIGHT = mSessionSwitches().CharGraphHeight;
    o.CHWIDTH = mOutputLine().OutputWidth - 25;
  }
}

bool QCREAD(ChartOptions& o, WorkArea& WORK) {
  const bool high = mHighResolution();
  const char* words = high ? kHighWords : kStandardWords;
  const INT4* codes = high ? kHighCodes : kStandardCodes;
  const INT4 count = high ? kHighCount : kStandardCount;
  INT4 found = 0, errflag = 0, endflag = 0;
  if (high) {
    SUBCSTORE(2, words, 4, count, WORK, WORK);
    // The result is dropped on purpose: an abort noted before this command's own lines must not
    // end it.
    readers::TakeNestedAbort();
    GSUBCMDS(readers::kRegister, found, errflag, endflag, WORK);
  }
  for (INT4 line = 1; line <= kLineLimit; ++line) {
    INT4 result = 0;
    errflag = endflag = 0;
    found = 0;
    bool common = false;  // a line the common graph subcommands took
    if (high) {
      SUBCRESET();
      GSUBCMDS(readers::kRead, found, errflag, endflag, WORK);
      // The common graph subcommands are tried first. A result above 3 from them must not index
      // the chart's own keyword table, and common keeps it from Keyword.
      if (found == 1) result = readers::LastResult(), common = result > 3;
      if (readers::TakeNestedAbort()) result = 1;
    }
    // Runs only when the common subcommands neither took the line nor failed on it.
    if (found == 0 && errflag == 0 && !Failed()) SUBCRD4(words, codes, count, result, errflag, endflag, WORK, WORK);
    // Result 1 abandons the command, 2 shows help and 3 ends the subcommands; higher numbers are
    // keywords.
    if (result == 1) return false;
    if (result == 2) mShowHelpOfHelpLine();
    if (result == 3) return true;
    if (result > 3 && !common && errflag == 0 && !Failed()) {
      // Result 8 gives offset 16, which is SLIM in the high-resolution table and OMIT in the
      // standard one.
      const std::string_view word(words + 4 * (result - 4), 4);
      Keyword(o, word, errflag, endflag, WORK);
      if (readers::TakeNestedAbort()) return false;
      if (high && Failed() && errflag == 0) SUBCERR(msg::kUnnumbered, errflag, endflag);
    }
    const bool error = errflag != 0 || Failed();
    // A closing period ends the reading only on a line without error; after an error at the
    // keyboard the user can still enter the line again.
    if (!error && endflag == 1) return true;
    if (error) {
      if (!subc::FromKeyboard()) {
        // An error known only through errflag is recorded too, so Failed() holds when the command
        // is abandoned.
        if (!Failed()) REPERR(msg::kUnnumbered, sev::kSevere);
        return false;
      }
      // Clears the error, since otherwise Failed() would stop the next line from being read.
      RESERR();
    }
  }
  // After kLineLimit lines the chart goes ahead with what was read.
  return true;
}

void QCRSUBRD(ChartOptions& o, WorkArea&) {
  // Needs at least one argument, and each argument must be a column. All lengths are compared
  // before any option is changed, so a refused RSUB leaves the earlier layout alone.
  const INT4 c = mArgCount(), r = Rows(mArgRef(1));
  for (INT4 i = 2; i <= c; ++i)
    if (Rows(mArgRef(i)) != r) return REPERK(msg::kEqualLengthsRequired, sev::kSevere);
  o.COLS.clear();
  o.RSUBDATA.clear();
  for (INT4 i = 1; i <= c; ++i) o.COLS.push_back(mArgRef(i));
  // Stored row by row, because each worksheet row is one subgroup. Three columns of four rows give
  // 12 values, with SUBSIZE 3 throughout and SUBSTART 0, 3, 6, 9.
  for (INT4 row = 0; row < r; ++row)
    for (INT4 i = 1; i <= c; ++i) o.RSUBDATA.push_back(Values(mArgRef(i))[row]);
  o.NSUBG = o.NPTS = r;
  o.SUBSIZE.assign(static_cast<size_t>(r), c);
  o.SUBSTART.resize(static_cast<size_t>(r));
  for (INT4 row = 0; row < r; ++row) o.SUBSTART[static_cast<size_t>(row)] = row * c;
  // The stages must be sized again for the new number of subgroups; the driver reads STAGE by
  // point.
  o.STAGE.assign(static_cast<size_t>(r), 1);
  o.RSUBGIVEN = 1;
  o.RSUBLAST = mArgRef(c);
  o.KSIZE = c;
  // An x range the user gave stays; otherwise the end follows the new number of subgroups.
  if (o.XSTGIVEN == 0) o.XMAX = r;
}
