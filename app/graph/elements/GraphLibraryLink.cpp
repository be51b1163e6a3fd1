// The bridge's link to the graph window library (see GraphLibraryLink.h).
#include "graph/elements/GraphLibraryLink.h"

#include <windows.h>

#include "graphlib/GraphLibraryServices.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphLibraryLink> g_link;
}  // namespace

GraphLibraryLink& mGraphLibrary() { return g_link.get(); }
void mSetGraphLibrary(GraphLibraryLink* link) { g_link.install(link); }

INT4 GraphLibraryLink::tempRenameLightSegment(INT4 flag) {
  auto rename = mGraphLibraryExportAs<INT4 (*)(INT4)>("mTempRenameLightSegment");
  return rename ? rename(flag) : 0;
}
