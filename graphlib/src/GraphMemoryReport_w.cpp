// The memory report (see GraphMemoryReport.h).
#include "GraphMemoryReport.h"

#include <windows.h>

#include <cstdio>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

// Gathers the memory figures of Windows, the host and the drawing library, formats them and shows
// them in a message box over the active window. Gathering and formatting are apart, so the text
// depends only on the struct passed in. The required amount comes from the preference: 64 gives
// 67108864 bytes, and zero or less gives 0, which means no requirement.
uint64_t mGraphMemoryRequiredBytes() {
  const double megabytes = mGraphLibraryState().minRealMemoryRequired;
  return megabytes > 0 ? static_cast<uint64_t>(megabytes * (1 << 20)) : 0;
}

GraphMemoryFigures mGraphMemoryFigures() {
  GraphMemoryFigures f;
  MEMORYSTATUSEX status{};
  // Windows checks this size and fails the call when it is not set.
  status.dwLength = sizeof status;
  // On failure the four platform figures keep the zeros the struct starts with, and the report is
  // still made.
  if (GlobalMemoryStatusEx(&status)) {
    f.physicalFree = status.ullAvailPhys;
    f.physicalTotal = status.ullTotalPhys;
    f.pageFileFree = status.ullAvailPageFile;
    f.pageFileTotal = status.ullTotalPageFile;
  }
  f.hostFree = mHostGetFreeSpace();
  mDLShowMemoryUsage(&f.drawAllocated, &f.drawInUse);
  f.required = mGraphMemoryRequiredBytes();
  return f;
}

std::string mGraphMemoryReportText(const GraphMemoryFigures& f) {
  // Eight figures of at most 20 characters take 160, so with the labels the text stays well below
  // this size.
  char text[512];
  std::snprintf(text, sizeof text,
                "Physical = %llu / %llu\n\nPage file = %llu / %llu\n\nmGetFreeSpace = %llu\n\n"
                "Hoops allocated = %lld\n\nHoops in use = %lld\n\nRequired = %llu",
                static_cast<unsigned long long>(f.physicalFree), static_cast<unsigned long long>(f.physicalTotal),
                static_cast<unsigned long long>(f.pageFileFree), static_cast<unsigned long long>(f.pageFileTotal),
                static_cast<unsigned long long>(f.hostFree), static_cast<long long>(f.drawAllocated),
                static_cast<long long>(f.drawInUse), static_cast<unsigned long long>(f.required));
  return text;
}

// ------------------------------------------------------------------ exports
void mGraphicsShowMemory(INT4 /*flag*/) {
  const std::string text = mGraphMemoryReportText(mGraphMemoryFigures());
  mGraphPrompts().message(GetActiveWindow(), text.c_str(), "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
}
