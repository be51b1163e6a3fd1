// The current design records and the one-shot marks (see DesignState.h).
#include "doe/design/DesignState.h"

#include <new>

#include "interp/DialogCommandFlag.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

// Keeps one working copy of a design and its analysis settings and moves it between a worksheet's
// holder and the dialogs. mDOELoadCurrent chooses the created or custom slot and notes it in
// custom, and mDOEStoreCurrent writes back by that flag, so a load for the same worksheet belongs
// before a store. mDOEBeginCreate and mDOEEndCreate bracket a create dialog and keep its last
// record for the next one.
DOECurrentState& mDOECurrent() {
  static DOECurrentState state;
  return state;
}

void mDOEClearMarks() { mDOECurrent().marks = DOEMarks{}; }

DOEMarks& mDOELiveMarks() {
  if (!mClgIsFromDialog()) mDOEClearMarks();
  return mDOECurrent().marks;
}

void mDOELoadCurrent(Worksheet& worksheet) {
  DOECurrentState& current = mDOECurrent();
  const DOEHolder& holder = worksheet.designHolder;
  current.custom = !holder.HasDesign() && holder.HasCustomDesign();
  // A flag left set from an earlier worksheet would send the next store into the response-surface
  // slot.
  current.surfaceSettings = false;
  const DOEBlock& design = current.custom ? holder.customDesign : holder.design;
  if (design.empty())
    mDOEResetDesign(current.design);
  else
    current.design = mDOEDesignFromBytes(design);
  // Comes after the design, because fresh settings are made for the term count just loaded.
  const DOEBlock& analysis = current.custom ? holder.customAnalysis : holder.analysis;
  if (analysis.empty())
    mDOEFreshAnalysisSettings(current.analysis, current.design.i4Terms);
  else
    current.analysis = mDOEAnalysisFromBytes(analysis);
}

namespace {
// A slot whose record could not be copied in is left absent.
MBOOL Absent(DOEBlock& slot) {
  // Swapping with an empty temporary gives up the slot's memory without needing a new allocation.
  DOEBlock().swap(slot);
  mDOEOutOfMemory();
  return MFALSE;
}
}  // namespace

MBOOL mDOEStoreCurrent(Worksheet& worksheet) {
  const DOECurrentState& current = mDOECurrent();
  DOEHolder& holder = worksheet.designHolder;
  DOEBlock& design = current.custom ? holder.customDesign : holder.design;
  DOEBlock& analysis = current.surfaceSettings ? holder.twoLevelRSAnalysis : current.custom ? holder.customAnalysis : holder.analysis;
  try {
    design = mDOEDesignBytes(current.design);
  } catch (const std::bad_alloc&) {
    return Absent(design);
  }
  // A failure here leaves the new design stored and only the analysis slot absent.
  try {
    analysis = mDOEAnalysisBytes(current.analysis);
  } catch (const std::bad_alloc&) {
    return Absent(analysis);
  }
  return MTRUE;
}

void mDOEOutOfMemory() {
  constexpr UINT4 kBoxExclamation = 0x30;
  mMessageBox(mProgramString(IDS_DOE_OUT_OF_MEMORY), mProgramTitle(), kBoxExclamation);
}

void mDOEBeginCreate(UINT4 family) {
  DOECurrentState& current = mDOECurrent();
  DOERememberedCopies& r = current.remembered;
  const Worksheet* worksheet = mGetCurrentWorksheet();
  const MHWND identity = worksheet ? worksheet->handle : nullptr;
  if (identity != r.worksheet) {
    r.valid = false;
    r.worksheet = identity;
  }
  if (r.valid && family < kDOEDialogFamilies) {
    current.design = r.copies[family];
    return;
  }
  mDOEResetDesign(current.design);
  // After a change of worksheet valid stays false until mDOEEndCreate, so a dialog that is
  // cancelled leaves nothing remembered.
  r.copies.fill(current.design);
}

void mDOEEndCreate(UINT4 family) {
  DOECurrentState& current = mDOECurrent();
  if (family < kDOEDialogFamilies) current.remembered.copies[family] = current.design;
  current.remembered.valid = true;
}
