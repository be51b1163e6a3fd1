// What the response-surface design commands share (see SurfaceDesign.h).
#include "doe/compute/SurfaceDesign.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

void GiveUp(GiveUpStyle style) {
  if (style != GiveUpStyle::kMessage24) {
    mPutForcedLine("* ERROR * Completion of computation is impossible");
    if (style == GiveUpStyle::kLineAndBlank) OUTLINE();
    // An error already recorded keeps its own number; the unnumbered one only makes sure that the
    // command counts as failed.
    if (!Failed()) REPERR(msg::kUnnumbered, sev::kSevere);
  } else {
    // Message 24 stays recorded and is printed after the command.
    REPERR(msg::kImpossible, sev::kSevere);
  }
}

}  // namespace

bool mReadFactorCount(SurfaceDesignOptions& s, INT4 lowest, INT4 highest, const char* refusal, WorkArea& WORK) {
  if (mArgCount() != 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
  if (mArgKind(1) == VT_COL || mArgKind(1) == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
  const INT4 K = ARGINT(1, WORK);
  if (Failed()) return false;
  if (K < lowest || K > highest) return mPutError(refusal), false;
  s.factors = K;
  // One matrix column per factor until blocking adds its own.
  s.matrixColumns = K;
  // The session's brief level is the starting value when it lies in 0 to 3, otherwise 2; a Brief
  // subcommand may replace it.
  const INT4 level = mOutputLine().BriefLevel;
  s.brief = level >= 0 && level <= 3 ? level : 2;
  return true;
}

SubcommandVerdict mSurfaceRefused(bool remaining) {
  // Typed, on whatever line, even the one that ends with ".": the user may enter
  // the subcommand again, and the list goes on.
  if (mTypedAtTerminal()) return SubcommandVerdict::kRetype;
  if (remaining) mPutForcedLine("          Remaining subcommands ignored");
  mSkipSubcmnds();  // the rest of a list that goes on
  return SubcommandVerdict::kStop;
}

// Lets a handler read its arguments first and test for errors once, at the end.
SubcommandVerdict mSurfaceTaken() { return Failed() ? mSurfaceRefused(false) : SubcommandVerdict::kAccepted; }

// The hook keeps a reference to tooMany, so the caller's flag must outlive the reading;
// mSurfaceListRead needs it afterwards.
SubcommandHooks mSurfaceLimitHooks(bool& tooMany) {
  return {.pastLimit = [&tooMany] {
    tooMany = true;
    REPERR(msg::kImpossible, sev::kSevere);
  }};
}

bool mSurfaceListRead(SubcommandEnd end, bool tooMany, GiveUpStyle style) {
  switch (end) {
    case SubcommandEnd::kDone: return true;
    case SubcommandEnd::kAbandoned: return false;
    case SubcommandEnd::kFailed: break;
  }
  // Past the line limit the hook has already recorded message 24, and giving up again would add a
  // second ending.
  if (!tooMany) GiveUp(style);
  return false;
}

// Expects blocks and matrixColumns to be set for blocking already. With K = 3 and matrixColumns 4,
// an earlier XMatrix of 3 columns is refused, and the reset to 3 makes that list fit again.
bool mBlockingFitsMatrix(SurfaceDesignOptions& s) {
  if (s.storeColumns.empty() || static_cast<INT4>(s.storeColumns.size()) == s.matrixColumns) return true;
  mPutError("Number of columns in XMATR does not allow blocking");
  s.blocks = 0;
  s.matrixColumns = s.factors;
  return false;
}

// The count is checked against matrixColumns as it stands now, so a Blocks line read later has to
// go through mBlockingFitsMatrix.
SubcommandVerdict mReadMatrixColumns(SurfaceDesignOptions& s, bool cancel) {
  if (mArgCount() != s.matrixColumns) {
    if (cancel) s.storeColumns.clear();
    mPutError("Wrong number of arguments");
    return mSurfaceRefused(true);
  }
  s.storeColumns = mArgRefs();
  return mSurfaceTaken();
}

SubcommandVerdict mReadSurfaceLevels(SurfaceDesignOptions& s, bool strict, WorkArea& WORK) {
  const auto isColumn = [](INT4 i) { return mArgKind(i) == VT_COL || mArgKind(i) == VT_MAT; };
  const auto illegal = [&s, strict]() {
    if (strict) {
      s.levelCount = 0;
      REPERK(msg::kIllegalArgument, sev::kSevere);  // printed now: typed, the line may be entered again
    } else {
      mPutError("Illegal arguments");
    }
    return mSurfaceRefused(true);
  };
  const INT4 n = mArgCount();
  if (n == 1) {
    if (!isColumn(1) || mArgKind(1) == VT_MAT) return illegal();
    s.levelCount = 1;
    // Only the reference is kept; the row count and values are looked at in mSurfaceLevelPairs, at
    // execution.
    s.levelColumn = mArgRef(1);
    return mSurfaceTaken();
  }
  if (n != 2 * s.factors) {
    // Decides which message wins when the count is wrong and a column is among the values: not
    // strict, the column is reported; strict, the count is.
    if (!strict)
      for (INT4 i = 1; i <= n; ++i)
        if (isColumn(i)) return illegal();
    mPutError("Wrong number of level codes");
    return mSurfaceRefused(true);
  }
  // Collected apart, so that a line refused halfway leaves the earlier level values untouched.
  std::vector<double> values;
  for (INT4 i = 1; i <= n; ++i) {
    if (isColumn(i)) return illegal();
    values.push_back(ARGREAL(i, WORK));
    if (Failed()) return mSurfaceRefused(true);
  }
  s.levelCount = n;
  s.levelValues = std::move(values);
  return mSurfaceTaken();
}

void mReadSurfaceBrief(SurfaceDesignOptions& s, WorkArea& WORK) {
  const INT4 b = ARGINT(1, WORK);
  // An unreadable argument leaves the brief level as it was; the error stays recorded for the
  // caller.
  if (Failed()) return;
  if (b > 3) {
    mPutForcedLine("* NOTE * The largest legal BRIEF value is 3");
    mPutForcedLine("         Your input is changed to default 2");
    s.brief = 2;
    return;
  }
  s.brief = b;
  if (b == 0) mParsedCommand().TitleNumber = 0;
}

void mReadOrderColumns(SurfaceDesignOptions& s) {
  s.stdOrderColumn = mArgRef(1);
  s.runOrderColumn = mArgRef(2);
}

// Fills lowHigh as low, high for factor 1, then factor 2 and so on: factor f has its low at index
// 2f - 2 and its high at 2f - 1. Without Levels, K = 2 gives -1, 1, -1, 1.
bool mSurfaceLevelPairs(const SurfaceDesignOptions& s, std::vector<double>& lowHigh, WorkArea& WORK) {
  const size_t n = 2 * static_cast<size_t>(s.factors);
  lowHigh.assign(n, 0.0);
  if (s.levelCount == 0) {
    for (size_t i = 0; i < n; ++i) lowHigh[i] = i % 2 == 0 ? -1.0 : 1.0;
    return true;
  }
  if (s.levelCount != 1) {
    lowHigh = s.levelValues;
    return true;
  }
  static constexpr INT4 kHere = 0;
  // Must come before the copy below, which reads n values from the column without looking at its
  // length.
  if (mFGetRCRowCt(VT_COL, s.levelColumn, kHere) != static_cast<INT4>(n)) {
    mPutError("Wrong number of level codes");
    return false;
  }
  const double* values = WORK.Words(mFGetRCAddress(VT_COL, s.levelColumn, kHere) + 1);
  std::copy(values, values + n, lowHigh.begin());
  return true;
}

void mSortRowsByBlock(DesignArray& design) {
  std::vector<INT4> rows(static_cast<size_t>(design.rows));
  for (INT4 i = 1; i <= design.rows; ++i) rows[static_cast<size_t>(i - 1)] = i;
  // Sorts row numbers, not rows, and stably, so that equal blocks keep their run order: blocks 2,
  // 1, 2, 1 give rows 2, 4, 1, 3.
  std::stable_sort(rows.begin(), rows.end(), [&design](INT4 a, INT4 b) { return design.at(a, 1) < design.at(b, 1); });
  // The rows are written back in place, so they must be read from a copy or later ones would take
  // overwritten values.
  const DesignArray before = design;
  for (INT4 j = 1; j <= design.columns; ++j)
    for (INT4 i = 1; i <= design.rows; ++i) design.at(i, j) = before.at(rows[static_cast<size_t>(i - 1)], j);
}

void mPrintSurfaceMatrix(const SurfaceDesignOptions& s, const DesignArray& design, INT4 gap,
                         const std::function<void(INT4)>& cell) {
  // The rows plus four lines: title, blank, heading and closing blank.
  OUTPAGE(design.rows + 4);
  mPutText("Data Matrix");
  if (s.randomBase != 0.0) mPutText(" (randomized)");
  OUTLINE();
  OUTLINE();
  mPutText("  Run");
  if (s.blocks > 0) mPutText(" Block");
  for (INT4 f = 0; f < s.factors; ++f) {
    OUTSKIP(gap);
    OUTCHAR(static_cast<char>('A' + f));
  }
  OUTLINE();
  // Column 1 holds the block number when blocked and is printed above the cells, so the factors
  // start at column 2.
  const INT4 first = s.blocks > 0 ? 2 : 1;
  for (INT4 i = 1; i <= design.rows; ++i) {
    OUTINT(i, 5);
    if (s.blocks > 0) {
      OUTINT(design.at(i, 1), 4);
      OUTSKIP(2);
    }
    for (INT4 j = first; j <= design.columns; ++j) cell(design.at(i, j));
    OUTLINE();
  }
  OUTLINE();
}

// Needs storeColumns to hold at least matrixColumns entries, so it is not for a design without
// XMatrix.
void mStoreSurfaceDesign(const SurfaceDesignOptions& s, const DesignArray& design,
                         const std::function<double(INT4, INT4)>& valueOf, WorkArea& WORK) {
  const INT4 first = s.blocks > 0 ? 2 : 1;
  std::vector<double> values(static_cast<size_t>(design.rows));
  for (INT4 j = 1; j <= s.matrixColumns && !Failed(); ++j) {
    for (INT4 i = 1; i <= design.rows; ++i) {
      const INT4 v = design.at(i, j);
      // Block numbers go out as they are; for the rest, j is turned into a factor number: blocked,
      // column 2 is factor 1. Coded values, star codes included, become data values only in
      // valueOf.
      values[static_cast<size_t>(i - 1)] = j < first ? v : valueOf(j - first + 1, v);
    }
    mStoreDesignNumbers(s.storeColumns[static_cast<size_t>(j - 1)], values, WORK);
  }
}

// Each step runs only while no error is recorded, so after a failure the store flag is not even
// asked for.
void mFinishSurfaceDesign(const SurfaceDesignOptions& s, const std::vector<INT4>& order, INT4 runs, WorkArea& WORK) {
  if (Failed()) return;
  if (s.stdOrderColumn > 0) DSGORDER(s.stdOrderColumn, s.runOrderColumn, order, runs, s.randomBase, WORK);
  if (Failed()) return;
  if (mDOETakeStoreDesignFlag()) ONESCOL(WORK);
}

bool mSurfaceWorkFits(INT4 runs, INT4 columns, WorkArea& WORK) {
  // The design array, an integer and a double scratch array, in the work area's words.
  const std::int64_t N = runs;
  // Two integers share a word, rounded up for the design array. For 20 runs and 4 columns: 40 + 20
  // + 10 + 4 = 74 words. Counted in 64 bits so that the product cannot overflow before the limit
  // is tested.
  const std::int64_t words = (N * columns + 1) / 2 + N + N / 2 + 4;
  // Has to precede the narrowing to INT4 in the next call.
  if (words > kWorkIndexLimit) return REPERR(msg::kInsufficientStorage, sev::kSevere), false;
  WRKCHK(static_cast<INT4>(words), WORK);
  return !Failed();
}
