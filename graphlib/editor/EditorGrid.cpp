// Moving the editor grid out of the graph and back (see EditorGrid.h).
#define QVX_MODULE "GEGrid"  // the source name the base library's assertions show

#include "editor/EditorGrid.h"

#include "editor/EditorBook.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"

namespace {
constexpr char kInGraph[] = "?Current/grid";
constexpr char kStashed[] = "?Include Library/quorvex/grid";
}  // namespace

void mGEStashGrid(INT4 flag) {
  EditorState& e = mEditorState();
  if (flag ? e.bGridRemoved : !e.bGridRemoved) {
    mAssert(flag ? "!bGridRemoved" : "bGridRemoved", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  e.bGridRemoved = flag != 0;
  const char* from = flag ? kInGraph : kStashed;
  // A graph without a book has no grid to move.
  if (mDLShowExistenceOf(from, "self") == 1) mDLRenameSegment(from, flag ? kStashed : kInGraph);
}
