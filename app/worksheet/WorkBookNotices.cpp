// The workbook's notices to the program's windows (see WorkBookNotices.h).
#include "worksheet/WorkBookNotices.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<WorkBookNotices> g_notices;
}  // namespace

WorkBookNotices& mWorkBookNotices() { return g_notices.get(); }
void mSetWorkBookNotices(WorkBookNotices* notices) { g_notices.install(notices); }
