// The local slots of an invocation (see MacroRun.h): the empty, nameless worksheet
// variables that local variables may use, recorded in the ghost maps.
#include <algorithm>
#include <string>

#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroRun.h"
#include "qvxconsts.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {

// Map entries count from 1 and lie at offset + entry: columns take words 1 to 500, constants 501
// to 1000 and matrices 1001 to 1050. The kind also indexes the local bounds in the macro store.
struct SlotKind {
  INT4 kind;
  INT4 size;    // entries of its map
  INT4 offset;  // of its map in the ghost-map object
  INT4 limit;   // numbers of the kind
  const char* word;
};
// Constants, then columns, then matrices; the maps lie columns first.
constexpr SlotKind kSlotKinds[] = {{VT_CONST, 500, 500, 1000, "constant"},
                                   {VT_COL, 500, 0, 1000, "column"},
                                   {VT_MAT, 50, 1000, 100, "matrix"}};

bool Empty(INT4 kind, INT4 number) {
  if (kind == VT_CONST) {
    double value = 0.0;
    mGetConstValue(number, value);
    // A constant holding text counts as filled even if its numeric value is unset.
    return value == GETUNSET() && !mIsConstText(number);
  }
  return mGetRCLength(kind, number) == 0;  // a reserved one has a length
}

}  // namespace

bool mEmptyNameless(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  // A number with no variable object behind it counts as nameless.
  return Empty(kind, number) && !(variable && variable->mGetVariableName());
}

// An entry outside the kind's map, or a map object not yet taken, makes this do nothing.
void mSetGhostMap(const MacroInvocation& run, INT4 kind, INT4 entry, INT4 number) {
  for (const SlotKind& k : kSlotKinds)
    if (k.kind == kind && entry >= 1 && entry <= k.size && run.ghostMaps > 0)
      mWorkArea().SetInt(mIntegerObjectBase(run.ghostMaps) + k.offset + entry, number);
}

INT4 mGhostMap(const MacroInvocation& run, INT4 kind, INT4 entry) {
  for (const SlotKind& k : kSlotKinds)
    if (k.kind == kind && entry >= 1 && entry <= k.size && run.ghostMaps > 0)
      return mWorkArea().Int(mIntegerObjectBase(run.ghostMaps) + k.offset + entry);
  return -1;
}

void MCLSLT(const MacroInvocation& run) {
  MacroTextStoreState& store = mMacroStore();
  bool tooFew = false;
  mClearMacroFlags();
  for (const SlotKind& k : kSlotKinds) {
    INT4 entry = k.size;
    // The search starts up to k.size numbers above the last variable in use. With last column 40
    // it runs down from 540 and, if all are free, ends at 41; with 700 it starts at the limit of
    // 1000 and also needs free numbers below 701.
    for (INT4 n = std::min(std::max(mGetLastVarID(k.kind), 0) + k.size, k.limit); n >= 1 && entry >= 1; --n) {
      if (!mEmptyNameless(k.kind, n)) continue;
      MVARCHK(k.kind, n);
      mSetGhostMap(run, k.kind, entry--, n);
    }
    const size_t at = static_cast<size_t>(k.kind);
    // entry now lies one below the lowest filled entry. Three columns found leave it at 497, so
    // the locals run from 498 to 500; none found gives 501 to 500, an empty range.
    store.localLow[at] = store.localNext[at] = entry + 1;
    store.localHigh[at] = k.size;
    tooFew = tooFew || k.size - entry < 2;
  }
  if (tooFew) mMacroError(23, 6);
}

void MCLCHK(const MacroInvocation& run) {
  const MacroTextStoreState& store = mMacroStore();
  mClearMacroFlags();
  for (const SlotKind& k : kSlotKinds) {
    const size_t at = static_cast<size_t>(k.kind);
    // Entries below localNext have been handed out to locals, so only the rest are checked.
    for (INT4 entry = std::max(store.localNext[at], 1); entry <= store.localHigh[at]; ++entry) {
      const INT4 number = mGhostMap(run, k.kind, entry);
      if (number < 1 || Empty(k.kind, number)) continue;
      const std::string text = std::string(" *** Internal ERROR *** ") + k.word + " ";
      mPutText(text);
      OUTINT(number, 5);
      mPutText(" is not empty.");
      OUTFLUSH();
      // This ends the search for the current kind only; the next kind is still checked.
      break;
    }
  }
}
