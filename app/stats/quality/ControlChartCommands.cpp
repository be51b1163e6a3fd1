// The control-chart commands' parse and execution entries and their argument
// readers (see ControlChartCommands.h).
#include "stats/quality/ControlChartCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "worksheet/VariableRef.h"

namespace {

// Below the largest 32-bit integer, 2147483647, so a value that passes still fits an INT4.
constexpr double kLargest = 2147000000.0;
constexpr INT4 kValue = 1, kConstant = 2, kColumn = 3;

using Options = std::unique_ptr<CommandOptions>;

// A number or stored constant (not a text).
bool Numeric(INT4 i) {
  return mArgIsValue(i) && mArgTypedOrVariableNumber(i) != -kMissingValue;
}
INT4 Rows(INT4 column) { return mFGetRCRowCt(VT_COL, column, 0); }
const double* Values(INT4 column) { return mGetRCValuePtr(VT_COL, column); }
bool Semicolon() { return subc::LastChar() == ';'; }
void Message(INT4 n) { REPERR(n, sev::kSevere); }

// A whole number of at least `least` within 0.01 of its nearest integer.
bool WholeAtLeast(double v, double least) { return std::fabs(v - std::round(v)) <= 0.01 && std::round(v) >= least; }

// The first n columns as the data columns; message 11 at the first that is not
// one. The largest row count.
bool DataColumns(ChartOptions& o, INT4 n, INT4& longest) {
  longest = 0;
  o.COLS.clear();
  for (INT4 i = 1; i <= n; ++i) {
    // The comma operator reports first and then yields the false (elsewhere nullptr) that is
    // returned; the other readers use the same form.
    if (mArgKind(i) != kColumn) return Message(msg::kColumnExpected), false;
    o.COLS.push_back(mArgRef(i));
    longest = std::max(longest, Rows(mArgRef(i)));
  }
  return true;
}

// Counts of defectives or defects: present values at most 2147000000 and whole
// numbers not below 0; at least one present value (message 88).
bool CountColumn(INT4 column, const char* notWhole) {
  // Missing entries are skipped, but a column of nothing else is refused. The whole-number test
  // has a tolerance: 3.005 passes as 3 and -0.004 as 0, while 3.02 fails.
  bool any = false;
  for (INT4 r = 0; r < Rows(column); ++r) {
    const double v = Values(column)[r];
    if (!mIsPresentValue(v)) continue;
    if (std::fabs(v) > kLargest) return mPutError("Value(s) in column too large"), false;
    if (!WholeAtLeast(v, 0.0)) return mPutError(notWhole), false;
    any = true;
  }
  if (!any) Message(msg::kInvalidData);
  return any;
}

// Turns the subgroup sizes into offsets by a running sum: sizes 5, 5, 3 give starts 0, 5, 10 and
// NSUBG 3. SUBSIZE must be complete before the call.
void Starts(ChartOptions& o) {
  o.SUBSTART.assign(o.SUBSIZE.size(), 0);
  for (size_t i = 1; i < o.SUBSIZE.size(); ++i) o.SUBSTART[i] = o.SUBSTART[i - 1] + o.SUBSIZE[i - 1];
  o.NSUBG = static_cast<INT4>(o.SUBSIZE.size());
  o.NPTS = o.NSUBG;
}

// The subgroup size typed as a number or stored constant.
bool ConstantSize(ChartOptions& o, INT4 last, INT4 L, WorkArea& WORK) {
  const double v = ARGREAL(last, WORK);
  if (Failed()) return false;
  // A missing constant arrives as kMissingValue and is turned away here, before the size test
  // could call it too large.
  if (v >= kMissingValue) return mPutError("Constant must be a positive integer"), false;
  if (v > kLargest) return mPutError("Value too large"), false;
  const double k = std::trunc(v);
  if (k < 1.0 || std::fabs(v - k) >= 1e-12) return mPutError("Constant must be a positive integer"), false;
  const std::int64_t size = static_cast<std::int64_t>(k);
  // Rounds up, so leftover rows make a last, smaller subgroup: L = 23 and size 5 give 27 / 5 = 5
  // subgroups of 5, 5, 5, 5 and 23 % 5 = 3. Empty data give a count of 0, reported below. 64 bits
  // keep the sum and size * j from overflowing.
  const std::int64_t count = (L + size - 1) / size;
  if (count == 0) return Message(msg::kNoDataInColumn), false;
  o.SUBSIZE.clear();
  for (std::int64_t j = 1; j <= count; ++j)
    o.SUBSIZE.push_back(static_cast<INT4>(size * j > L ? L % size : size));
  o.KSIZE = static_cast<INT4>(size);
  return true;
}

// The subgroups given by a column of subscripts: a new one at every change.
bool SubscriptSizes(ChartOptions& o, INT4 column, INT4 L) {
  if (Rows(column) < L) return mPutError("Subscript (last) column too short"), false;
  o.SUBSIZE.clear();
  for (INT4 r = 0; r < Rows(column); ++r) {
    const double v = Values(column)[r];
    if (!mIsPresentValue(v)) return mPutError("Missing values in last column"), false;
    // Only neighbouring rows are compared, so a subscript that comes back later opens a new
    // subgroup: 1 1 2 2 2 1 gives sizes 2, 3, 1. The r == 0 test also keeps the row before the
    // first from being read.
    if (r == 0 || v != Values(column)[r - 1]) {
      o.SUBSIZE.push_back(1);
    } else {
      ++o.SUBSIZE.back();
    }
  }
  if (o.SUBSIZE.empty()) return Message(msg::kNoDataInColumn), false;
  return true;
}

// The subcommands and the block for the driver; none when the command stops.
Options Finish(std::unique_ptr<ChartOptions> o, WorkArea& WORK) {
  // QCINIT comes before QCREAD because it resets the options that the subcommands then fill; the
  // other way round their settings would be lost.
  QCINIT(*o, WORK);
  if (Failed()) return nullptr;
  if (Semicolon() && !QCREAD(*o, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return o;
}

// Reader of the charts whose last argument gives the subgroups, as a constant size or a column of
// subscripts. No arguments at all are let through when subcommands follow, since RSUB may supply
// the data; that can be decided only after Finish has read them. In high resolution a single data
// column is allowed.
Options QCSUBGPARSE(INT4 kind, WorkArea& WORK) {
  auto o = std::make_unique<ChartOptions>();
  o->KIND = kind;
  o->NCOLS = 1;
  const INT4 n = mArgCount();
  o->ARGCOUNT = n;
  if ((n >= 3 && mHighResolution()) || (n < 2 && !(n == 0 && Semicolon()))) {
    Message(msg::kIllegalArgumentCount);
    return nullptr;
  }
  if (n > 0) {
    INT4 L = 0;
    if (!DataColumns(*o, n - 1, L)) return nullptr;
    o->NCOLS = n - 1;
    bool ok = false;
    // The number test comes first; only an argument that fails it is tried as a column of
    // subscripts.
    if (Numeric(n)) {
      ok = ConstantSize(*o, n, L, WORK);
    } else if (mArgKind(n) == kColumn) {
      ok = SubscriptSizes(*o, mArgRef(n), L);
    } else {
      Message(msg::kIllegalArgument);
    }
    if (!ok) return nullptr;
    Starts(*o);
  }
  // The block is moved away here and o is empty from now on, so the checks below reach it through
  // the result.
  Options result = Finish(std::move(o), WORK);
  if (!result) return nullptr;
  ChartOptions& c = mOptionsOf<ChartOptions>(*result);
  if (c.RSUBGIVEN == 1) c.NCOLS = 1;
  // Without arguments the command is valid only if RSUB was given and no STAMP came before the
  // data.
  if (n == 0 && (c.RSUBGIVEN != 1 || c.STAMPNODATA == 1)) {
    mSetArgCount(0);
    Message(msg::kIllegalArgumentCount);
    return nullptr;
  }
  return result;
}

// Reader of the charts of single observations: a row is a subgroup of its own, so NSUBG is the
// length of the longest column and no sizes are built. A column needs at least one present value.
Options QCINDPARSE(INT4 kind, WorkArea& WORK) {
  auto o = std::make_unique<ChartOptions>();
  const INT4 n = mArgCount();
  o->ARGCOUNT = n;
  if (n == 0 || (n >= 2 && mHighResolution())) return Message(msg::kIllegalArgumentCount), nullptr;
  o->KIND = kind;
  o->NCOLS = n;
  for (INT4 i = 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Message(msg::kColumnExpected), nullptr;
    const INT4 c = mArgRef(i), rows = Rows(c);
    if (rows < 1) return Message(msg::kInvalidData), nullptr;
    o->NSUBG = std::max(o->NSUBG, rows);
    if (std::none_of(Values(c), Values(c) + rows, mIsPresentValue)) return Message(msg::kInvalidData), nullptr;
    o->COLS.push_back(c);
  }
  o->NPTS = o->NSUBG;
  return Finish(std::move(o), WORK);
}

// The sample sizes of a P or NP chart in a column.
bool SampleSizeColumn(INT4 column) {
  // Like CountColumn, but a sample size must be at least 1 where a count may be 0.
  bool any = false;
  for (INT4 r = 0; r < Rows(column); ++r) {
    const double v = Values(column)[r];
    if (!mIsPresentValue(v)) continue;
    if (std::fabs(v) > kLargest) return mPutError("Value(s) in column too large"), false;
    if (!WholeAtLeast(v, 1.0)) return mPutError("Expecting positive integer in last column."), false;
    any = true;
  }
  if (!any) Message(msg::kInvalidData);
  return any;
}

// The last argument is the sample size, a constant or a column, and is read first because the
// counts in the other columns are checked against it.
Options QCPROPPARSE(INT4 kind, WorkArea& WORK) {
  auto o = std::make_unique<ChartOptions>();
  o->KIND = kind;
  const INT4 n = mArgCount();
  o->ARGCOUNT = n;
  if ((n < 2 && !Semicolon()) || (n >= 3 && mHighResolution())) return Message(msg::kIllegalArgumentCount), nullptr;
  INT4 sizeColumn = 0;
  double size = 0.0;
  // The test of n keeps argument 0 from being asked for when none was typed.
  if (n >= 1 && Numeric(n)) {
    const INT4 k = ARGINT(n, WORK);
    if (Failed()) return nullptr;
    if (k < 1) return mPutError("Expecting positive integer constant"), nullptr;
    size = k;
  } else if (n >= 1 && mArgKind(n) == kColumn) {
    sizeColumn = mArgRef(n);
    o->NSUBG = Rows(sizeColumn);
    if (!SampleSizeColumn(sizeColumn)) return nullptr;
  } else {
    return mPutError("Last argument not column or constant."), nullptr;
  }
  for (INT4 i = 1; i < n; ++i) {
    if (mArgKind(i) != kColumn) return mPutError("Expecting column argument."), nullptr;
    const INT4 c = mArgRef(i);
    if (!CountColumn(c, "Expecting positive integer in column.")) return nullptr;
    // Has to stand before the row loop, which reads the size column at every row of the count
    // column. A size column longer than the counts is accepted.
    if (sizeColumn > 0 && Rows(c) > Rows(sizeColumn)) return mPutError("Length of the last column too short"), nullptr;
    // With a constant size the longest count column sets the number of points; with a size column
    // its own length has already done so.
    if (sizeColumn == 0) o->NSUBG = std::max(o->NSUBG, Rows(c));
    for (INT4 r = 0; r < Rows(c); ++r) {
      const double count = Values(c)[r];
      const double sample = sizeColumn > 0 ? Values(sizeColumn)[r] : size;
      // Compared only where both values are present. A count of 10 in a sample of 10 passes, 11
      // does not.
      if (mIsPresentValue(count) && mIsPresentValue(sample) && count > sample)
        return mPutError("Sample size must be at least as large as the maximum count."), nullptr;
    }
    o->COLS.push_back(c);
    o->SIZEKINDS.push_back(kColumn);
  }
  // The last entry of COLS is either a column number or the size itself, and only the matching
  // entry of SIZEKINDS tells which. A stored constant is marked kValue too, as its value has
  // already been read out.
  o->COLS.push_back(sizeColumn > 0 ? sizeColumn : static_cast<INT4>(size));
  o->SIZEKINDS.push_back(sizeColumn > 0 ? kColumn : kValue);
  o->NCOLS = n - 1;
  o->NPTS = o->NSUBG;
  return Finish(std::move(o), WORK);
}

// Shared by all the execution entries. The options must be the ChartOptions block that the parse
// entry returned.
void Run(WorkArea& WORK, CommandOptions& options) { QCDRIVER(mOptionsOf<ChartOptions>(options), WORK); }

}  // namespace

// Entries that share a reader differ only in the kind they pass; it is kept in KIND and goes with
// the block to the driver.
Options XBARPARSE(WorkArea& WORK) { return QCSUBGPARSE(qc::kXbar, WORK); }
Options SCHARTPARSE(WorkArea& WORK) { return QCSUBGPARSE(qc::kS, WORK); }
Options RCHARTPARSE(WorkArea& WORK) { return QCSUBGPARSE(qc::kR, WORK); }
Options MACHARTPARSE(WorkArea& WORK) { return QCSUBGPARSE(qc::kMA, WORK); }
Options EWMAPARSE(WorkArea& WORK) { return QCSUBGPARSE(qc::kEWMA, WORK); }
Options ICHARTPARSE(WorkArea& WORK) { return QCINDPARSE(qc::kI, WORK); }
Options MRCHARTPARSE(WorkArea& WORK) { return QCINDPARSE(qc::kMR, WORK); }
Options PCHARTPARSE(WorkArea& WORK) { return QCPROPPARSE(qc::kP, WORK); }
Options NPCHARTPARSE(WorkArea& WORK) { return QCPROPPARSE(qc::kNP, WORK); }

// Reads its columns as QCINDPARSE does, but the values must be counts, so CountColumn takes over
// the check for whole numbers and for a present value. There is no sample-size argument.
Options CCHARTPARSE(WorkArea& WORK) {
  auto o = std::make_unique<ChartOptions>();
  const INT4 n = mArgCount();
  o->ARGCOUNT = n;
  if (n == 0 || (n >= 2 && mHighResolution())) return Message(msg::kIllegalArgumentCount), nullptr;
  o->KIND = qc::kC;
  o->NCOLS = n;
  for (INT4 i = 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Message(msg::kColumnExpected), nullptr;
    const INT4 c = mArgRef(i);
    if (Rows(c) < 1) return Message(msg::kInvalidData), nullptr;
    o->NSUBG = std::max(o->NSUBG, Rows(c));
    if (!CountColumn(c, "Expect positive integer in column.")) return nullptr;
    o->COLS.push_back(c);
  }
  o->NPTS = o->NSUBG;
  return Finish(std::move(o), WORK);
}

// Laid out like QCPROPPARSE, with a number of units in place of the sample size. Units may be
// fractional, such as 2.5, so they are read as a real and need only be positive.
Options UCHARTPARSE(WorkArea& WORK) {
  auto o = std::make_unique<ChartOptions>();
  o->KIND = qc::kU;
  const INT4 n = mArgCount();
  o->ARGCOUNT = n;
  if (n < 2 || (n >= 3 && mHighResolution())) return Message(msg::kIllegalArgumentCount), nullptr;
  INT4 unitColumn = 0;
  double units = 0.0;
  if (Numeric(n)) {
    units = ARGREAL(n, WORK);
    if (Failed()) return nullptr;
    // Written as a negated range so that a value for which both comparisons are false, a NaN, is
    // refused as well.
    if (!(units > 0.0 && units < kMissingValue)) return mPutError("Expecting positive constant"), nullptr;
  } else if (mArgKind(n) == kColumn) {
    unitColumn = mArgRef(n);
    o->NSUBG = Rows(unitColumn);
    bool any = false;
    for (INT4 r = 0; r < Rows(unitColumn); ++r) {
      const double v = Values(unitColumn)[r];
      if (!mIsPresentValue(v)) continue;
      if (std::fabs(v) > kLargest) return mPutError("Value(s) in column too large"), nullptr;
      if (v <= 0.0) return mPutError("Expecting positive values in last column."), nullptr;
      any = true;
    }
    if (!any) return Message(msg::kInvalidData), nullptr;
  } else {
    return mPutError("Last argument not column or constant."), nullptr;
  }
  for (INT4 i = 1; i < n; ++i) {
    if (mArgKind(i) != kColumn) return mPutError("Expecting column arguments."), nullptr;
    const INT4 c = mArgRef(i);
    if (!CountColumn(c, "Expecting positive integer in column.")) return nullptr;
    // Only the lengths are compared: unlike a P chart, a count of defects may exceed the number of
    // units.
    if (unitColumn > 0 && Rows(c) > Rows(unitColumn))
      return mPutError("Length of the sample size column too short"), nullptr;
    if (unitColumn == 0) o->NSUBG = std::max(o->NSUBG, Rows(c));
    o->UCOLS.push_back(c);
    o->SIZEKINDS.push_back(kColumn);
    o->COLS.push_back(c);
  }
  // UCOLS holds reals so that a fractional unit count survives. The unit entry goes only here;
  // COLS keeps just the data columns, unlike in QCPROPPARSE.
  o->UCOLS.push_back(unitColumn > 0 ? unitColumn : units);
  o->SIZEKINDS.push_back(unitColumn > 0 ? kColumn : mArgKind(n));
  o->NCOLS = n - 1;
  o->NPTS = o->NSUBG;
  return Finish(std::move(o), WORK);
}

// The execution entries are all alike because the chart kind travels in the block, not in the
// call.
void XBAREXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void SCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void RCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void MACHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void EWMAEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void ICHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void MRCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void PCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void NPCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void CCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
void UCHARTEXEC(WorkArea& WORK, CommandOptions& options) { Run(WORK, options); }
