// What the access layer tells the data editor's windows (see DataWindowNotices.h).
#include "compute/DataWindowNotices.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<DataWindowNotices> g_notices;
}  // namespace

DataWindowNotices& mDataWindowNotices() { return g_notices.get(); }
void mSetDataWindowNotices(DataWindowNotices* notices) { g_notices.install(notices); }
