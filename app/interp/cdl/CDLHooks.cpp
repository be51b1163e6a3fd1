// The hook tables of the definition-driven commands (see CDLHooks.h).
#include "interp/cdl/CDLHooks.h"

#include <algorithm>

#include "qvxbase.h"

namespace {

// Each run function finds its hook name by binary search in one table and calls the routine stored
// there. When the lookup gives no routine, the run function returns 0, so the caller sees the same
// result as from a hook that refused. The post-process table is reached through a replaceable
// view, while the other two are fixed here.
constexpr CDLHookEntry<CDLPreProcessRoutine> kPreProcessTable[] = {{"", nullptr}};
constexpr CDLHookEntry<CDLValidationRoutine> kValidationTable[] = {{"", nullptr}};
constexpr CDLPostProcessEntry kEmptyPostProcess[] = {{"", nullptr}};
std::span<const CDLPostProcessEntry> g_postProcess = kEmptyPostProcess;

// Binary search by name; the "MFALSE" assertion of the table's source and line when
// the name is missing.
template <typename Routine>
Routine Lookup(std::span<const CDLHookEntry<Routine>> table, const char* hook, const char* source, UINT4 line) {
  const char* name = hook ? hook : "";
  const auto at = std::lower_bound(table.begin(), table.end(), name, [](const CDLHookEntry<Routine>& row,
                                                                          const char* key) {
    // The rows must be sorted by this same comparison, since lower_bound halves the table by it
    // and would miss rows in another order.
    return mStrCompareInternal(row.name, key, "CDLHooks", __LINE__) < 0;
  });
  // A row without a routine counts as missing and goes on to the assertion, just as an unknown
  // name does.
  if (at != table.end() && mStrCompareInternal(at->name, name, "CDLHooks", __LINE__) == 0 && at->routine)
    return at->routine;
  mAssert("MFALSE", source, line, MFALSE, 0);
  return nullptr;
}

}  // namespace

// Stores only the view, not the rows, and replaces the former table as a whole instead of adding
// to it.
void mInstallCDLPostProcessTable(std::span<const CDLPostProcessEntry> rows) { g_postProcess = rows; }

INT4 mRunPreProcess(const char* hook, CDLQVXCommand& command, const char* definition) {
  // The template argument is spelled out because it could not be deduced from a plain array, which
  // must first convert to a span.
  const auto routine = Lookup<CDLPreProcessRoutine>(kPreProcessTable, hook, "CDLPreProcess", 70);
  return routine ? routine(command, definition) : 0;
}

INT4 mRunValidation(const char* hook, CDLQVXCommand* subcommand, CDLQVXCommand& command, String& pattern) {
  const auto routine = Lookup<CDLValidationRoutine>(kValidationTable, hook, "CDLValidation", 78);
  return routine ? routine(subcommand, command, pattern) : 0;
}

INT4 mRunPostProcess(const char* hook, CDLQVXCommand* subcommand, CDLQVXCommand& command) {
  const auto routine = Lookup<CDLPostProcessRoutine>(g_postProcess, hook, "CDLPostProcess", 93);
  return routine ? routine(subcommand, command) : 0;
}
