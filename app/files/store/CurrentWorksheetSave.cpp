// Saving the current worksheet on its own (see CurrentWorksheetSave.h).
#include "files/store/CurrentWorksheetSave.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<CurrentWorksheetSave> g_save;
}  // namespace

CurrentWorksheetSave& mCurrentWorksheetSave() { return g_save.get(); }
void mSetCurrentWorksheetSave(CurrentWorksheetSave* save) { g_save.install(save); }

INT4 mSaveCurrentWorksheet(MHWND frame, INT4, INT4 flag) { return mCurrentWorksheetSave().saveCurrentWorksheet(frame, flag); }
