// The preference pages whose own settings are not built yet: Session Window,
// Window Layout, Data Window, Date/Time, Value Order and the recent files. Until
// they are, each page takes part in every broadcast and changes nothing; its dialog
// is not shown and gives 0.
#include "shell/PreferencePages.h"

namespace {
INT4 NothingYet(INT4 operation) { return operation == 5 ? 0 : 1; }
}  // namespace

INT4 mDataPrefDriverProc(INT4 operation, MHANDLE, PrefDialogBlock*) { return NothingYet(operation); }
INT4 mDateTimePrefDriverProc(INT4 operation, MHANDLE, PrefDialogBlock*) { return NothingYet(operation); }
INT4 mValueOrderPrefDriverProc(INT4 operation, MHANDLE, PrefDialogBlock*) { return NothingYet(operation); }
