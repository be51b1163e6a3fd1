// The worksheet model's links (see WorksheetLinks.h).
#include "worksheet/WorksheetLinks.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<WorksheetLinks> g_links;
}  // namespace

WorksheetLinks& mWorksheetLinks() { return g_links.get(); }
void mSetWorksheetLinks(WorksheetLinks* links) { g_links.install(links); }
