// The tests' guard for the access layer's test program (see
// worksheet/tests/session_state_test_support.h): the access layer's start-up
// installation (the worksheets' work-area storage), the kernels', the worksheet
// model's and the access layer's tables of state records reset, then RESTART's steps.
#include "compute/ComputeStateRecords.h"
#include "compute/WorksheetWorkAreaStorage.h"
#include "kernels/KernelStateRecords.h"
#include "worksheet/WorksheetStateRecords.h"
#include "worksheet/tests/session_state_test_support.h"

namespace qvxtest {

void InstallLayersForTest() { mInstallWorksheetWorkArea(); }
void FreshRecordsForTest() { FreshLayerRecordsForTest(); }
void ResetSessionStateForTest() {
  ResetLayersForTest({mKernelStateRecords(), mWorksheetStateRecords(), mComputeStateRecords()});
}

}  // namespace qvxtest
