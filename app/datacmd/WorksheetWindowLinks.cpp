// The links of the worksheet-making commands to the windows (see WorksheetWindowLinks.h).
#include "datacmd/WorksheetWindowLinks.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<WorksheetWindowLinks> g_links;
}  // namespace

WorksheetWindowLinks& mWorksheetWindowLinks() { return g_links.get(); }
void mSetWorksheetWindowLinks(WorksheetWindowLinks* links) { g_links.install(links); }
