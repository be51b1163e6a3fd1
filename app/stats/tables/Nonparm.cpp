// Shared state and helpers of the rank-test commands (see Nonparm.h).
#include "stats/tables/Nonparm.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/DispatchSwitches.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

// Four small services shared by the rank-test commands: verdicts on subcommand lines, argument
// parsing, numeric helpers and output. Control runs in two stages that meet only in NonparmState:
// mNonparmParse fills it from the command line and the ALTERNATIVE subcommand, and
// mNonparmOneSampleExec later reads it and drives one callback per column. A failed parse is
// carried in skipFlag, not thrown or returned, so execution has to go through mNonparmExecStart
// before it relies on the other fields.
SubcommandVerdict mNonparmRefused() {
  return mTypedAtTerminal() ? SubcommandVerdict::kRetype : SubcommandVerdict::kStop;
}

SubcommandVerdict mNonparmIgnored() {
  return mTypedAtTerminal() ? SubcommandVerdict::kRetype : SubcommandVerdict::kAccepted;
}

// Returns 1 only for ABORT, or for a list that ended normally at the line limit while limitCheck
// is given. With a null limitCheck, reaching the limit leaves the command running with the lines
// read so far.
INT4 mNonparmSkipFlag(SubcommandEnd end, const char* limitCheck) {
  // ABORT abandons the command; the end of the input only ends the list.
  if (mSubcommandsAborted(end)) return 1;
  if (end != SubcommandEnd::kDone || !mSubcommandLimitReached() || limitCheck == nullptr) return 0;
  mNonparmCheck(limitCheck);
  return 1;
}

// The result is empty when the column has no rows, or when no row is both present and in the
// subset; callers must test for that before taking a median.
std::vector<double> mNonparmSortedValues(INT4 c) {
  const INT4 n = mFGetRCRowCt(VT_COL, c, 0);
  std::vector<double> x;
  if (n < 1) return x;
  x.reserve(static_cast<size_t>(n));
  const double* values = mGetRCValuePtr(VT_COL, c);
  for (INT4 row = 1; row <= n; ++row) {
    const double v = values[row - 1];
    // Missing values are stored at or above kMissingValue, so one comparison drops them. A NaN
    // fails it too, which matters because std::sort needs values that can be ordered.
    if (v < kMissingValue && mRowMaskTest(row)) x.push_back(v);
  }
  std::sort(x.begin(), x.end());
  return x;
}

// Five values give x[2]; four give the mean of x[1] and x[2]. An empty vector is not allowed,
// since n / 2 - 1 would wrap around in the unsigned type.
double mNonparmMedian(const std::vector<double>& x) {
  const size_t n = x.size();
  return n % 2 == 1 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2.0;
}

INT4 mNonparmDigits(double x, INT4 significant) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, significant, before, after);
  return after;
}

INT4 mNonparmDecimals(double x) { return std::min<INT4>(mNonparmDigits(x, 4), 5); }

void mNonparmReadArguments(NonparmState& s, bool countLine, WorkArea& WORK) {
  const auto fail = [&](INT4 message) {
    REPERR(message, sev::kSevere);
    s.skipFlag = 1;
  };
  const INT4 args = mArgCount();
  if (args == 0) return fail(msg::kIllegalArgumentCount);
  INT4 first = 1;
  // Kinds up to 2 are a number or stored constant. Only the first argument may be one; first then
  // moves to 2 so that the column loop starts after it.
  if (mArgKind(1) <= 2) {
    first = 2;
    const double v = ARGREAL(1, WORK);
    if (v >= kMissingValue) return fail(msg::kUndefinedConstant);
    if (s.isTest) {
      s.median0 = v;
    } else {
      // Both ends are excluded, so the stored confidence lies strictly between 0 and 1. An entry
      // of exactly 1 counts as one percent and becomes 0.01.
      if (v >= 100.0) return fail(msg::kArgumentTooLarge);
      if (v <= 0.0) return fail(msg::kArgumentTooSmall);
      // A value of 1 or more is a percentage; dividing keeps 95 and .95 the same.
      s.confidence = v >= 1.0 ? v / 100.0 : v;
    }
  }
  // Four arguments with a leading constant give 4 - 2 + 1 = 3 columns; a constant alone gives 0
  // and is refused. The upper bound also keeps nColumns inside the fixed columns array filled
  // below.
  const INT4 count = args - first + 1;
  if (count < 1 || count > kNonparmMaxColumns) {
    if (countLine) {
      mPutText(" * ");
      OUTINT(count, 4);
      mPutText(" is an illegal number of columns");
      OUTLINE();
      return fail(msg::kImpossible);
    }
    fail(msg::kIllegalArgumentCount);
    REPERR(msg::kImpossible, sev::kNote);
    return;
  }
  for (INT4 i = first; i <= args; ++i) {
    // A wrong argument midway leaves the earlier columns recorded; skipFlag is what keeps them
    // from being used.
    if (mArgKind(i) != VT_COL) return fail(msg::kColumnExpected);
    const INT4 c = mArgRef(i);
    s.columns[static_cast<size_t>(s.nColumns++)] = c;
    // maxRows starts at 1, so it stays at least 1 even when all the columns are empty.
    s.maxRows = std::max(s.maxRows, mFGetRCRowCt(VT_COL, c, 0));
    if (mFGetRCMissingCt(VT_COL, c, 0) != 0) s.anyMissing = 1;
  }
}

void mNonparmPutInterval(double lower, double upper, INT4 w, INT4 d) {
  OUTCHAR('(');
  OUTREAL(lower, w, d);
  OUTLISTSEP();
  OUTREAL(upper, w, d);
  OUTCHAR(')');
}

void mNonparmHypothesis(const NonparmState& s, const char* title, const char* versus, const char* notEqual, INT4 d) {
  OUTLINE();
  OUTPAGE(s.nColumns + 4);
  mPutText(title);
  OUTREAL(s.median0, 0, d);
  mPutText(versus);
  mPutText(s.alternative < 0 ? " < " : s.alternative == 0 ? notEqual : " > ");
  OUTSKIP(1);
  OUTREAL(s.median0, 0, d);
  OUTLINE();
  OUTLINE();
}

void mNonparmPutLabel(INT4 c, WorkArea& WORK) {
  // The buffer has no terminating zero, so it must be printed by length with OUTCHARS and not as a
  // C string.
  char label[8];
  VARLBL(VT_COL, c, FSTRING{label, 8}, 8, 8, 1, -1, WORK, WORK);
  OUTCHARS(label, 8);
}

// The destination pointer is fetched after COLALC because preparing a column may move worksheet
// storage. For the same reason values should not be a view into a worksheet column.
void mNonparmStoreColumn(INT4 c, std::span<const double> values, WorkArea& WORK) {
  if (mErrorCount() > 0) return;
  COLALC(static_cast<INT4>(values.size()), c, 0, 1, WORK);
  if (mErrorCount() == 0) std::copy(values.begin(), values.end(), mGetRCValuePtr(VT_COL, c));
}

// The location must hold at least six characters, because its length is passed as a fixed 6.
void mNonparmCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("NONPARM "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

std::unique_ptr<CommandOptions> mNonparmParse(const char* intervalWord, bool countLine, const char* alternativeRefusal,
                                              const char* limitCheck, WorkArea& WORK) {
  // Keywords are packed four characters each, so the blank after "ALT" is part of the second one.
  // Both spellings mean the same, which is why the handler ignores the keyword number.
  static const char kKeywords[] = "ALTEALT ";
  static const INT4 kPatterns[] = {1114, 1114};
  constexpr INT4 kKeywordCount = 2;
  auto options = std::make_unique<NonparmState>();
  NonparmState& s = *options;
  char word[8];
  std::memset(word, ' ', sizeof word);
  GETCMDN(FSTRING{word, 8}, 8);
  // Only four characters are compared, so intervalWord must supply at least four. Any other
  // command word is taken as a test.
  s.isTest = std::memcmp(word, intervalWord, 4) == 0 ? 0 : 1;
  mNonparmReadArguments(s, countLine, WORK);
  if (!s.isTest) return options;
  if (!s.skipFlag && mSubcommandsFollow())
    s.skipFlag = mNonparmSkipFlag(mReadSubcommands(
                                      kKeywords, kPatterns, kKeywordCount,
                                      [&s, alternativeRefusal, &WORK](INT4) {
                                        const INT4 a = ARGINT(1, WORK);
                                        // A refused value leaves alternative as it was: 0, or what
                                        // an earlier accepted line set.
                                        if (a < -1 || a > 1) {
                                          mPutLine(alternativeRefusal);
                                          return mNonparmIgnored();
                                        }
                                        s.alternative = a;
                                        return SubcommandVerdict::kAccepted;
                                      },
                                      WORK, SubcommandPreset::kTables, {30000, kListJustEnds}),
                                  limitCheck);
  return options;
}

bool mNonparmExecStart(const NonparmState& s) {
  SHOWSESS();
  if (s.skipFlag || mErrorCount() > 0) {
    REPERR(msg::kImpossible, sev::kSevere);
    return false;
  }
  PUTTITLE();
  return true;
}

// The callback starts with the label already on the output line and has to finish that line
// itself. Returning false also skips the columns that remain.
void mNonparmOneSampleExec(NonparmState& s, void (*testHeader)(const NonparmState&),
                           void (*intervalHeader)(const NonparmState&),
                           const std::function<bool(INT4 c, INT4 n, INT4 nMissing)>& row, WorkArea& WORK) {
  if (!mNonparmExecStart(s)) return;
  (s.isTest ? testHeader : intervalHeader)(s);
  for (INT4 i = 0; i < s.nColumns; ++i) {
    const INT4 c = s.columns[static_cast<size_t>(i)];
    INT4 n = 0, nMissing = 0;
    mFGetColStorage(VT_COL, c, n, nMissing);
    mNonparmPutLabel(c, WORK);
    if (!row(c, n, nMissing)) return;
  }
}
