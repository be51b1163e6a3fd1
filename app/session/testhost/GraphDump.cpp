// The Session host's graph dump (see GraphDump.h).
#include "session/testhost/GraphDump.h"

#include <windows.h>

#include "graph/elements/GraphFileWrite.h"

namespace graphdump {

namespace {
// Keeps a folder and a counter that SetFolder resets together; while the folder is not empty, each
// Dump raises the counter before it writes, so the first file is number 1.
std::string g_folder;
int g_count = 0;
}  // namespace

void SetFolder(const std::string& folder) {
  g_folder = folder;
  g_count = 0;
  if (!folder.empty()) CreateDirectoryA(folder.c_str(), nullptr);
}

void Dump() {
  if (g_folder.empty()) return;
  const std::string file = g_folder + "/graph" + std::to_string(++g_count) + ".qxg";
  mWriteGraphFile(file.c_str());
}

}  // namespace graphdump

void mTestGraphHandedOver(void) { graphdump::Dump(); }
