// Compaction of the work area and its session reset (see WorkArea.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qvxconsts.h"
#include "kernels/SortKernels.h"
#include "compute/MacroBlockTable.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "worksheet/ExistingVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorkVariable.h"

namespace {

// One block that compaction keeps: a variable's storage or a macro block.
struct KeptBlock {
  INT4 id;     // column number, MAXCOL + matrix number, or MAXCOL + MAXMAT + macro entry
  INT4 start;  // start index (the values follow this word)
  INT4 words;  // length in words
};

// Columns and then matrices in their ranges that have storage. A variable whose
// length carries the macro compiler's reservation mark (negative) or that has no
// start index holds no values and is left where it is.
void ListVariables(std::vector<KeptBlock>& blocks) {
  for (INT4 kind : {VT_COL, VT_MAT}) {
    const INT4 offset = kind == VT_COL ? 0 : MAXCOL;
    // An absent variable has no storage.
    mForEachExistingRCVariable(kind, mGetFirstVarID(kind), mGetLastVarID(kind), [&](INT4 number) {
      const INT4 length = mGetRCLength(kind, number);
      const INT4 start = mGetRCAddress(kind, number);
      if (length > 0 && start > 0) blocks.push_back({offset + number, start, length});
    });
  }
}

void ListMacroBlocks(std::vector<KeptBlock>& blocks) {
  const std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  for (size_t k = 0; k < entries.size(); ++k) {
    const MacroBlock& block = entries[k];
    if (block.length != 0)
      blocks.push_back({MAXCOL + MAXMAT + static_cast<INT4>(k) + 1, block.start / 2, (block.length + 1) / 2});
  }
}

// The blocks in ascending order of their start indices (the index sort kernel on
// the starts; the blocks themselves are not moved by the sort).
void OrderByStart(const std::vector<KeptBlock>& blocks, std::vector<INT4>& starts, std::vector<INT4>& order) {
  const INT4 n = static_cast<INT4>(blocks.size());
  starts.resize(blocks.size());
  order.resize(blocks.size());
  for (INT4 i = 0; i < n; ++i) {
    starts[static_cast<size_t>(i)] = blocks[static_cast<size_t>(i)].start;
    order[static_cast<size_t>(i)] = i + 1;
  }
  if (n > 1) QSORTIX2(starts.data(), n, order.data(), n);
}

// The lists a pack works with, kept from one pack to the next: every command packs,
// and most packs keep a handful of blocks, so their storage is not taken anew each time.
// The variables' blocks as the last pack left them are kept too, with the worksheet's
// column and matrix lookup stamps after it: while nothing has reached a column or
// matrix since (the stamps are the same), the list is the same and is not made again.
struct PackLists {
  std::vector<KeptBlock> blocks;
  std::vector<INT4> starts;
  std::vector<INT4> order;
  std::vector<KeptBlock> variables;
  const Worksheet* worksheet = nullptr;
  std::uint64_t columnStamp = 0;
  std::uint64_t matrixStamp = 0;
};

// The variables' blocks of the last pack, when nothing has reached them since.
bool KeptVariables(const PackLists& lists) {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet && worksheet == lists.worksheet && worksheet->mGetLookupStamp(VT_COL) == lists.columnStamp &&
         worksheet->mGetLookupStamp(VT_MAT) == lists.matrixStamp;
}

// Keeps the variables' blocks (the first `count` of the list) where the pack put them.
void KeepVariables(PackLists& lists, size_t count) {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  lists.worksheet = worksheet;
  if (!worksheet) return;
  lists.variables.assign(lists.blocks.begin(), lists.blocks.begin() + static_cast<std::ptrdiff_t>(count));
  lists.columnStamp = worksheet->mGetLookupStamp(VT_COL);
  lists.matrixStamp = worksheet->mGetLookupStamp(VT_MAT);
}

// Records the block's new start with its owner.
void RecordStart(const KeptBlock& block, INT4 top) {
  if (block.id <= MAXCOL) {
    mSetRCAddress(VT_COL, block.id, top);
  } else if (block.id <= MAXCOL + MAXMAT) {
    mSetRCAddress(VT_MAT, block.id - MAXCOL, top);
  } else {
    mMacroBlockTable().entries[static_cast<size_t>(block.id - MAXCOL - MAXMAT - 1)].start = 2 * top;
  }
}

// Clears the name of an existing variable.
void ClearName(INT4 kind, INT4 number) {
  if (WorkVariable* variable = mFindRCVariable(kind, number)) variable->mSetVariableNameUnchecked("", MFALSE);
}

}  // namespace

void WRKPAK(WorkArea& WORK, const INT4& option) {
  static PackLists lists;
  std::vector<KeptBlock>& blocks = lists.blocks;
  blocks.clear();
  if (option != 1) {
    if (KeptVariables(lists)) blocks = lists.variables;
    else ListVariables(blocks);
  }
  const size_t variables = blocks.size();
  ListMacroBlocks(blocks);
  WRKBOT();
  OrderByStart(blocks, lists.starts, lists.order);
  for (INT4 position : lists.order) {
    KeptBlock& block = blocks[static_cast<size_t>(position) - 1];
    // The destination never lies above the source; the move allows any overlap.
    if (block.start != WORK.top) {
      WORK.MoveWords(WORK.top + 1, block.start + 1, block.words);
      RecordStart(block, WORK.top);
      block.start = WORK.top;
    }
    WORK.top += block.words;
  }
  if (option != 1) KeepVariables(lists, variables);
  mDecommitAboveTop(WORK.top);
  // The guard word is written only into committed memory.
  if (!mVirtualAllocWithRetry(WORK.size, 1)) {
    mBookCheck("114900");
    return;
  }
  WORK.SetWord(WORK.size + 1, mWorkGuardValue());
}

void WRKPK0(WorkArea& WORK) { WRKPAK(WORK, 0); }

// Only existing variables are reset: an absent one already reads as having no
// storage, no name and (a stored constant) the unset marker.
void WRKINI(WorkArea& WORK) {
  WORK.limit = WORK.size;
  const INT4 lastColumn = mGetLastColID();
  for (INT4 c = mGetFirstColID(); c <= lastColumn; ++c) {
    if (!mRCExists(VT_COL, c)) continue;
    mSetRCAddress(VT_COL, c, 0);
    mSetRCLength(VT_COL, c, 0);
    mSetRCMissingCt(VT_COL, c, 0);
    mSetRCTextWidth(VT_COL, c, 0);
    ClearName(VT_COL, c);
  }
  const INT4 lastConstant = mGetLastConstID();
  for (INT4 k = mGetFirstConstID(); k <= lastConstant; ++k) {
    if (!mRCExists(VT_CONST, k)) continue;
    mSetConstValue(k, GETUNSET());
    ClearName(VT_CONST, k);
  }
  // The fixed region is written only into committed memory.
  if (!mVirtualAllocWithRetry(MAXCON, MAXARG)) {
    mBookCheck("317900");
    return;
  }
  if (!mVirtualAllocWithRetry(0, MAXCON)) {
    mBookCheck("318600");
    return;
  }
  WORK.FillWords(1, MAXCON, GETUNSET());
  mSetConstValue(998, kMissingValue);
  mSetConstValue(999, GETE());
  mSetConstValue(1000, GETPI());
  const INT4 lastMatrix = mGetLastMatID();
  for (INT4 m = mGetFirstMatID(); m <= lastMatrix; ++m) {
    if (!mRCExists(VT_MAT, m)) continue;
    mSetRCLength(VT_MAT, m, 0);
    mSetRCColCt(VT_MAT, m, 0);
    mSetRCAddress(VT_MAT, m, 0);
    ClearName(VT_MAT, m);
  }
  WRKBOT();
}
