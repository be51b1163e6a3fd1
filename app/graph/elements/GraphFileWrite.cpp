// Writing the open graph to a graph file (see GraphFileWrite.h).
#include "graph/elements/GraphFileWrite.h"

#include "graph/elements/GraphLibraryLink.h"
#include "shared/graph/DrawWrappers.h"

namespace {

constexpr const char* kAside = "?Include Library/quorvex";
// The editor's segments under "?Picture" and where they wait during the write.
constexpr const char* kMoved[][2] = {{"?Picture/handle", "?Include Library/quorvex/handle"},
                                     {"?Picture/ghost", "?Include Library/quorvex/ghost"}};

// Renames `from` to `to` when it exists: a graph made before the editor prepared
// its data has neither segment, and a rename of a missing one would be an error.
void MoveIfThere(const char* from, const char* to) {
  if (mDLShowExistenceOf(from, "self") == 1) mDLRenameSegment(from, to);
}

}  // namespace

INT4 mWriteGraphFile(const char* file) {
  mDLOpenSegment(kAside);
  for (const auto& m : kMoved) MoveIfThere(m[0], m[1]);
  const INT4 lightsMoved = mGraphLibrary().tempRenameLightSegment(1);
  mDLCloseSegment();
  const INT4 written = mDLWriteMetafile("?Picture", file, "overwrite, follow cross-references");
  for (const auto& m : kMoved) MoveIfThere(m[1], m[0]);
  if (lightsMoved > 0) mGraphLibrary().tempRenameLightSegment(0);
  return written;
}
