// The design holder of a worksheet (see DOEHolder.h).
#include "worksheet/DOEHolder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "qvxservice.h"
#include "worksheet/Worksheet.h"

namespace {
// Constant initialization makes the slot usable from other objects' static constructors, so a
// notices object can be installed before main runs.
constinit ServiceSlot<DOEDesignNotices> g_designNotices;

// Puts the word together byte by byte, lowest byte first, so the block needs no alignment. A block
// that ends before at + 4, including an empty one, reads as 0, which is why callers check no
// length.
UINT4 WordAt(const DOEBlock& block, size_t at) {
  UINT4 word = 0;
  if (block.size() >= at + 4)
    for (size_t i = 0; i < 4; ++i) word |= static_cast<UINT4>(block[at + i]) << (8 * i);
  return word;
}
}  // namespace

// Assigning over the old value releases the blocks and lists it owned, so the holder must already
// be a constructed object, not raw memory.
void mDOEHolderInit(DOEHolder* holder) { *holder = DOEHolder{}; }

void mDOEHolderFree(DOEHolder* holder) { mDOEHolderInit(holder); }

void mDOEHolderReset(DOEHolder* holder) {
  holder->design.clear();
  holder->analysis.clear();
  for (DOEBlock& plot : holder->plots) plot.clear();
  holder->optimizer.reset();
  holder->surfaceModels.reset();
  holder->factorialModels.reset();
  holder->termNames.reset();
  holder->twoLevelRSAnalysis.clear();
  holder->twoLevelRS = false;
  holder->rsAnalyzed = false;
  holder->bCenterPtColumn = false;
}

// Any word other than 1 clears the flag, as does an absent record, which reads as 0.
void mDOEReadCenterPtFlag(DOEHolder& holder) { holder.bCenterPtColumn = WordAt(holder.design, kDOEDesignCenterPtAt) == 1; }

// The braces zero the whole table, so each name starts as an empty string. The holder keeps
// ownership, and the pointer dies with mDOEFreeTermNames or a reset.
DOETermNames* mDOEGetTermNames(DOEHolder& holder) {
  if (!holder.termNames) holder.termNames.reset(new (std::nothrow) DOETermNames{});
  return holder.termNames.get();
}

void mDOEFreeTermNames(DOEHolder& holder) { holder.termNames.reset(); }

size_t mDOEDesignTermCount(const DOEBlock& design) {
  // Read as signed before clamping: FFFFFFFF is -1 and gives 0, while 300 gives 255.
  const INT4 count = static_cast<INT4>(WordAt(design, kDOEDesignTermCountAt));
  return static_cast<size_t>(std::clamp<INT4>(count, 0, static_cast<INT4>(kDOEMaxTerms)));
}

MBOOL mDOEAppendStoredModel(DOEStoredModelList& list, const DOEStoredModel& entry) {
  if (list.entries.size() >= kDOEMaxStoredModels) return MFALSE;
  list.entries.push_back(entry);
  // The cut is made on the stored copy, so the caller's entry keeps its full name.
  if (list.entries.back().name.size() > kDOEModelNameLength) list.entries.back().name.resize(kDOEModelNameLength);
  return MTRUE;
}

DOEDesignNotices& mDOEDesignNotices() { return g_designNotices.get(); }
void mSetDOEDesignNotices(DOEDesignNotices* notices) { g_designNotices.install(notices); }
void mDOERebuildDesignSettings(Worksheet& worksheet) { mDOEDesignNotices().rebuildDesignSettings(worksheet); }

void DOEDesignNotices::rebuildDesignSettings(Worksheet& worksheet) {
  DOEHolder& holder = worksheet.designHolder;
  // A custom design takes precedence when both records are present.
  const DOEBlock& design = holder.HasCustomDesign() ? holder.customDesign : holder.design;
  if (design.empty()) return;
  const UINT4 kind = WordAt(design, kDOEDesignKindAt);
  // Only the list of this kind is replaced, and its old entries are freed; the other list keeps
  // its models.
  auto& list = kind == 3 || kind == 4 ? holder.surfaceModels : holder.factorialModels;
  list = std::make_unique<DOEStoredModelList>();
}
