// The Session host's graph dump (qvxsession --graphs DIR): each graph that the
// engine hands over to the graph window library, when it is finished and before
// the library prepares its editor data, is written to DIR/graphN.qxg (N = 1, 2, ...
// in the session) as a graph file is saved. The library calls the host's export
// mTestGraphHandedOver for it; without a folder set the export does nothing.
#pragma once
#include <string>

#include "graph/elements/HostExports.h"

namespace graphdump {

// folder: where the dumps go (created when missing); "" ends dumping. The count
// starts again at 1.
void SetFolder(const std::string& folder);
// Writes the open graph as the next dump when a folder is set.
void Dump();

}  // namespace graphdump

QVX_HOST_EXPORT void mTestGraphHandedOver(void);
