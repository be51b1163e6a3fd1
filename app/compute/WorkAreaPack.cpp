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
#include "compute/WorkAreaRoom.h"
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
  INT4 kept;   // words it keeps: its length and a column's room
};

// Room recorded for a column: the start its storage had and the words it holds
// there. A column whose start has changed since (new storage, or words moved by
// another path) has no room.
struct ColumnRoom {
  INT4 column;
  INT4 start;
  INT4 capacity;
};

// The few columns growing in a macro loop.
std::vector<ColumnRoom>& Rooms() {
  static std::vector<ColumnRoom> rooms;
  return rooms;
}

ColumnRoom* FindRoom(INT4 c) {
  for (ColumnRoom& room : Rooms())
    if (room.column == c) return &room;
  return nullptr;
}

void DropRoom(INT4 c) {
  std::vector<ColumnRoom>& rooms = Rooms();
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].column == c) {
      rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
}

// The words column c keeps at `start` with `length` words: its capacity while its
// room is still the one recorded for that start.
INT4 KeptWords(INT4 c, INT4 start, INT4 length) {
  const ColumnRoom* room = FindRoom(c);
  if (!room || room->start != start) return length;
  return std::max(length, room->capacity);
}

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
      if (length <= 0 || start <= 0) return;
      const INT4 kept = kind == VT_COL ? KeptWords(number, start, length) : length;
      blocks.push_back({offset + number, start, length, kept});
    });
  }
}

void ListMacroBlocks(std::vector<KeptBlock>& blocks) {
  const std::vector<MacroBlock>& entries = mMacroBlockTable().entries;
  for (size_t k = 0; k < entries.size(); ++k) {
    const MacroBlock& block = entries[k];
    if (block.length != 0) {
      const INT4 words = (block.length + 1) / 2;
      blocks.push_back({MAXCOL + MAXMAT + static_cast<INT4>(k) + 1, block.start / 2, words, words});
    }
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
  // Blocks that a pack placed keep their order until something moves them: the
  // kept list of the last pack needs no sort (a pack at the start of every command
  // of a worksheet of a thousand columns).
  if (n > 1 && !std::is_sorted(starts.begin(), starts.end())) QSORTIX2(starts.data(), n, order.data(), n);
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
  // The top of the variables' blocks when the last pack left them one after another
  // from the bottom with no room between them (0 otherwise).
  INT4 variablesTop = 0;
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
  int64_t words = 0;
  INT4 top = kWorkBottom;
  for (const KeptBlock& block : lists.variables) {
    words += block.words;
    top = std::max(top, block.start + block.words);
  }
  lists.variablesTop = Rooms().empty() && top - kWorkBottom == words ? top : 0;
}

// The variables' blocks are kept as the last pack left them, packed from the bottom
// with nothing between them, and every macro block listed (from `first` on) lies
// above them: the pack leaves the variables where they are and only the macro
// blocks above them need placing, so a worksheet of many columns costs a command's
// packs no walk over its columns.
bool VariablesPackedBelow(const PackLists& lists, size_t first) {
  if (lists.variablesTop == 0 || !Rooms().empty()) return false;
  for (size_t k = first; k < lists.blocks.size(); ++k)
    if (lists.blocks[k].start < lists.variablesTop) return false;
  return true;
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

// A column's room reaches no further than the next block's start and the top, so
// that words of another block are never taken for room; then the room is kept only
// while the free words above all of it stay at least twice the room and the margin.
// False when every room is given up.
bool FitRooms(std::vector<KeptBlock>& blocks, const std::vector<INT4>& order, const WorkArea& WORK) {
  int64_t words = 0, room = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    KeptBlock& block = blocks[static_cast<size_t>(order[k]) - 1];
    const INT4 next = k + 1 < order.size() ? blocks[static_cast<size_t>(order[k + 1]) - 1].start : WORK.top;
    block.kept = std::max(block.words, std::min(block.kept, next - block.start));
    words += block.words;
    room += block.kept - block.words;
  }
  if (room == 0) return false;
  const int64_t free = static_cast<int64_t>(WORK.size) - kWorkBottom - words - room;
  return free >= 2 * room + kWorkRoomMargin;
}

}  // namespace

void WRKROOM(const INT4& c, const INT4& capacity) {
  const INT4 start = mGetRCAddress(VT_COL, c);
  if (capacity <= mGetRCLength(VT_COL, c) || start < kWorkBottom) {
    DropRoom(c);
    return;
  }
  ColumnRoom* room = FindRoom(c);
  if (!room) {
    Rooms().push_back({c, start, capacity});
    return;
  }
  room->start = start;
  room->capacity = capacity;
}

INT4 WRKCAP(const INT4& c, const WorkArea& WORK) {
  const INT4 start = mGetRCAddress(VT_COL, c);
  const INT4 length = mGetRCLength(VT_COL, c);
  const INT4 kept = KeptWords(c, start, length);
  return kept > length ? std::max(length, std::min(kept, WORK.top - start)) : length;
}

int64_t WRKROOMS() {
  int64_t room = 0;
  for (const ColumnRoom& r : Rooms()) room += std::max(0, r.capacity - mGetRCLength(VT_COL, r.column));
  return room;
}

bool mWorkRoomsHeld() { return !Rooms().empty(); }

void WRKSQZ(WorkArea& WORK) {
  Rooms().clear();
  WRKPAK(WORK, 0);
}

void WRKPAK(WorkArea& WORK, const INT4& option) {
  static PackLists lists;
  std::vector<KeptBlock>& blocks = lists.blocks;
  blocks.clear();
  const bool kept = option != 1 && KeptVariables(lists);
  if (option != 1 && !kept) ListVariables(blocks);
  const size_t variables = kept ? lists.variables.size() : blocks.size();
  ListMacroBlocks(blocks);
  const bool packedBelow = kept && VariablesPackedBelow(lists, variables);
  if (kept && !packedBelow) blocks.insert(blocks.begin(), lists.variables.begin(), lists.variables.end());
  OrderByStart(blocks, lists.starts, lists.order);
  const bool keepRooms = !Rooms().empty() && FitRooms(blocks, lists.order, WORK);
  Rooms().clear();
  WRKBOT();
  if (packedBelow) WORK.top = lists.variablesTop;
  for (INT4 position : lists.order) {
    KeptBlock& block = blocks[static_cast<size_t>(position) - 1];
    // The destination never lies above the source; the move allows any overlap.
    if (block.start != WORK.top) {
      WORK.MoveWords(WORK.top + 1, block.start + 1, block.words);
      RecordStart(block, WORK.top);
      block.start = WORK.top;
    }
    if (keepRooms && block.kept > block.words) {
      Rooms().push_back({block.id, WORK.top, block.kept});
      WORK.top += block.kept;
    } else {
      WORK.top += block.words;
    }
  }
  if (option != 1 && !packedBelow) KeepVariables(lists, variables);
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
  Rooms().clear();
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
