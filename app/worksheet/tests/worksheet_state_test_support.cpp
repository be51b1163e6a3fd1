// The tests' guard for the worksheet model's test program (see
// session_state_test_support.h): the worksheet model installs nothing at start-up;
// the kernels' and its tables of state records are reset, then RESTART's steps run.
#include "kernels/KernelStateRecords.h"
#include "worksheet/WorksheetStateRecords.h"
#include "worksheet/tests/session_state_test_support.h"

namespace qvxtest {

void InstallLayersForTest() {}
void FreshRecordsForTest() { FreshLayerRecordsForTest(); }
void ResetSessionStateForTest() { ResetLayersForTest({mKernelStateRecords(), mWorksheetStateRecords()}); }

}  // namespace qvxtest
