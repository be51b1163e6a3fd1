// The two-level design commands' levels (see TwoLevelLevels.h).
#include "doe/compute/TwoLevelLevels.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

}  // namespace

// Errors in reading argument i show only through Failed(); a level comes back either way, so the
// caller tests that before using it.
DesignLevel mLevelArgument(INT4 i, WorkArea& WORK) {
  DesignLevel level;
  if (ISTXARG(i, WORK) == 1) {
    char text[kLongestTextArgument];
    INT4 got = 0;
    KTXGET(TXARGREF(i, WORK), kLongestTextArgument, FSTRING{text, kLongestTextArgument}, got, WORK);
    level.isText = true;
    // Copies by the count KTXGET gives back, so the text needs no terminating null.
    level.text.assign(text, static_cast<size_t>(got));
  } else {
    level.value = ARGREAL(i, WORK);
  }
  return level;
}

// Stops at the first refused argument, leaving the levels before it in read.
bool mReadLevelArguments(LevelTable& read, WorkArea& WORK) {
  read.clear();
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 kind = mArgKind(i);
    if (kind == VT_COL || kind == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
    if (ARGMIS(i, WORK) == 1) return REPERR(msg::kImproperMissingData, sev::kSevere), false;
    DesignLevel level = mLevelArgument(i, WORK);
    if (Failed()) return false;
    read.push_back(std::move(level));
  }
  return true;
}

// Levels come in pairs, two per factor: four arguments make the pairs (0, 1) and (2, 3). No
// arguments pass as an empty table.
bool mReadTwoLevelLevels(LevelTable& levels, WorkArea& WORK) {
  // Cleared first, so a refused line leaves no earlier levels behind.
  levels.clear();
  LevelTable read;
  if (!mReadLevelArguments(read, WORK)) return false;
  if (read.size() % 2 != 0) return mPutError("Wrong number of LEVELS"), false;
  for (size_t p = 0; p < read.size(); p += 2)
    if (read[p].isText != read[p + 1].isText) return mPutError("Both levels must be same type"), false;
  levels = std::move(read);
  return true;
}

bool mAllFactorsCategorical(const LevelTable& levels, INT4 factors) {
  // With 3 factors, 6 text levels bring the warning and 4 do not; mixed designs return false
  // silently.
  if (levels.empty() || mCountTextLevels(levels) != 2 * factors) return false;
  OUTLINE();
  mPutText("*WARNING* All factors are categorical.");
  OUTLINE();
  mPutText("          Centerpoints cannot be ");
  mPutText("constructed for this design.");
  OUTLINE();
  return true;
}
