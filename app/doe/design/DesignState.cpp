// The current design records and the one-shot marks (see DesignState.h).
#include "doe/design/DesignState.h"

#include "interp/DialogCommandFlag.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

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
  const DOEBlock& design = current.custom ? holder.customDesign : holder.design;
  if (design.empty())
    mDOEResetDesign(current.design);
  else
    current.design = mDOEDesignFromBytes(design);
  const DOEBlock& analysis = current.custom ? holder.customAnalysis : holder.analysis;
  if (analysis.empty())
    mDOEFreshAnalysisSettings(current.analysis, current.design.i4Terms);
  else
    current.analysis = mDOEAnalysisFromBytes(analysis);
}

void mDOEStoreCurrent(Worksheet& worksheet) {
  const DOECurrentState& current = mDOECurrent();
  DOEHolder& holder = worksheet.designHolder;
  (current.custom ? holder.customDesign : holder.design) = mDOEDesignBytes(current.design);
  (current.custom ? holder.customAnalysis : holder.analysis) = mDOEAnalysisBytes(current.analysis);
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
  r.copies.fill(current.design);
}

void mDOEEndCreate(UINT4 family) {
  DOECurrentState& current = mDOECurrent();
  if (family < kDOEDialogFamilies) current.remembered.copies[family] = current.design;
  current.remembered.valid = true;
}
