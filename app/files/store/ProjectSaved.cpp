// The workspace's saved flag (see ProjectSaved.h).
#include "files/store/ProjectSaved.h"

#include "worksheet/WorkBook.h"

// Keeps the saved flag and the project's file name in one function-local static, which is built on
// the first call.
ProjectSavedState& mProjectSavedState() {
  static ProjectSavedState state;
  return state;
}

void mSetProjectSaved(MBOOL flag) {
  if (flag) mGetWorkBook()->mClearAllWorksheetsModified();
  // Any nonzero flag is stored as MTRUE.
  mProjectSavedState().saved = flag ? MTRUE : MFALSE;
}
MBOOL mGetProjectSaved() { return mProjectSavedState().saved; }

const std::string& mGetProjectFileName() { return mProjectSavedState().fileName; }
