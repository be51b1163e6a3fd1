// The post-process hook table (see CDLPostProcessTable.h).
#include "commands/CDLPostProcessTable.h"

#include "doe/optimize/OptimizeCommands.h"
#include "stats/basic/BasicStatHandlers.h"

namespace {

// The names repeat the routines' own spelling. A new row goes in by name, so mB would stand before
// mCheckLayout.
constexpr CDLPostProcessEntry kRows[] = {
    {"mAreMROptArgsEqual", mAreMROptArgsEqual},
    {"mAreQuadColsValid", mAreQuadColsValid},
    {"mAreTargetValuesValid", mAreTargetValuesValid},
    {"mCheckLayout", mCheckLayout},
    {"mPOWEPostProcSSqMeans", mPOWEPostProcSSqMeans},
    {"mQMergeCheck", mQMergeCheck},
};

}  // namespace

// The span views static storage and stays valid for the whole run.
std::span<const CDLPostProcessEntry> mCDLPostProcessTable() { return kRows; }
