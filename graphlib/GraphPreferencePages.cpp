// The graph library's preference pages (see GraphPreferencePages.h).
#include "GraphPreferencePages.h"

#include <cstdint>

#include "GraphLibraryServices.h"

namespace {
using PageProc = INT4 (*)(UINT4 event, intptr_t unused, MHWND* owner);

// The export is looked up by name on every call, so a page found later is used from then on.
// Without it `block` stays untouched: operation 5 gives 0, while operation 2, say, gives 1.
INT4 Forward(const char* name, INT4 operation, void* block) {
  const PageProc page = mGraphLibraryExportAs<PageProc>(name);
  if (!page) return operation == 5 ? 0 : 1;
  return page(static_cast<UINT4>(operation), 0, static_cast<MHWND*>(block));
}
}  // namespace

INT4 mDLLGraphicsDriverProc(INT4 operation, MHANDLE, void* block) {
  return Forward("mDLLGraphicsDriverProc", operation, block);
}
INT4 mDLLGraphEdDriverProc(INT4 operation, MHANDLE, void* block) {
  return Forward("mDLLGraphEdDriverProc", operation, block);
}
