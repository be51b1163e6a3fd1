// The data elements' interface and its default (see DataElements.h).
#include "graph/engine/DataElements.h"

#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphDataElements> g_elements;
}  // namespace

GraphDataElements& mGraphDataElements() { return g_elements.get(); }
void mSetGraphDataElements(GraphDataElements* elements) { g_elements.install(elements); }

void GraphDataElements::read(INT4, INT4, INT4& errflag, INT4& endflag, WorkArea&) {
  SUBCERR(msg::kNotImplemented, errflag, endflag);
}
