// STACK's and UNSTACK's argument groups (see StackGroups.h).
#include "datacmd/StackGroups.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"

namespace {
}  // namespace

// Splits the current command's arguments into runs by group number, a change of number between
// neighbours starting a new run, and then compares each run's length with the one before it.
bool STACKGROUPS(std::vector<std::vector<CopyArgument>>& groups, WorkArea& WORK) {
  const INT4 n = mArgCount();
  groups.clear();
  const bool grouped = mArgGroup(1) != 0;
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 g = mArgGroup(i);
    if (g < 0 || (!grouped && g != 0) || (grouped && g == 0)) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
    // Group numbers 1 1 2 2 give two groups of two; 0 0 0 gives three groups of one.
    if (!grouped || i == 1 || g != mArgGroup(i - 1)) groups.emplace_back();
    groups.back().push_back(mCommandArgument(i, WORK));
  }
  for (size_t k = 1; k < groups.size(); ++k)
    if (groups[k].size() != groups[k - 1].size()) {
      const char text[] = "Unequal number of columns in paren groups";
      mPutError(text);
      return false;
    }
  return true;
}
