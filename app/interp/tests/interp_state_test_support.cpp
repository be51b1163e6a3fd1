// The tests' guard for the interpreter's test program (see
// worksheet/tests/session_state_test_support.h): the start-up installations of the
// access layer and the interpreter (the worksheets' work-area storage, the kernels'
// reports and the session the access layer reaches), the tables of state records of
// the graph window library's entries, the worksheet model, the access layer and the
// interpreter reset, then RESTART's steps.
#include "compute/ComputeStateRecords.h"
#include "compute/WorksheetWorkAreaStorage.h"
#include "graphlib/GraphLibraryStateRecords.h"
#include "interp/AccessLayerAnswers.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterStateRecords.h"
#include "kernels/KernelStateRecords.h"
#include "worksheet/WorksheetStateRecords.h"
#include "worksheet/tests/session_state_test_support.h"

namespace qvxtest {

void InstallLayersForTest() {
  mInstallWorksheetWorkArea();
  mInstallKernelReports();
  mInstallInterpreterSession();
}
void FreshRecordsForTest() { FreshLayerRecordsForTest(); }
void ResetSessionStateForTest() {
  ResetLayersForTest({mKernelStateRecords(), mGraphLibraryStateRecords(), mWorksheetStateRecords(), mComputeStateRecords(),
                      mInterpreterStateRecords()});
}

}  // namespace qvxtest
