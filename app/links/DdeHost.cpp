// The DDE layer's requests of the windows above it (see DdeHost.h).
#include "links/DdeHost.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<DdeHost> g_host;
}  // namespace

DdeHost& mDdeHost() { return g_host.get(); }
void mSetDdeHost(DdeHost* host) { g_host.install(host); }
