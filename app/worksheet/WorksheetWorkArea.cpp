// The installed work-area storage of the worksheet model (see WorksheetWorkArea.h).
#include "worksheet/WorksheetWorkArea.h"

#include "qvxservice.h"

namespace {

constinit ServiceSlot<WorksheetWorkArea> g_storage;

}  // namespace

WorksheetWorkArea& mWorksheetWorkArea() { return g_storage.get(); }
void mSetWorksheetWorkArea(WorksheetWorkArea* storage) { g_storage.install(storage); }
