// The memory report (the remember-placement command with Ctrl held): what the
// platform, the host and the drawing library say of memory, in one message box.
#pragma once
#include <cstdint>
#include <string>

struct GraphMemoryFigures {
  uint64_t physicalFree = 0, physicalTotal = 0;  // bytes
  uint64_t pageFileFree = 0, pageFileTotal = 0;
  uint64_t hostFree = 0;                         // the host's mGetFreeSpace
  int64_t drawAllocated = 0, drawInUse = 0;      // the drawing library's figures
  uint64_t required = 0;                         // MinRealMemoryRequired in bytes
};

// The bytes that must be allocatable before a graph window is made: the
// preference MinRealMemoryRequired (megabytes) shifted left by 20 bits.
uint64_t mGraphMemoryRequiredBytes();
// The figures as they are now.
GraphMemoryFigures mGraphMemoryFigures();
// The report's text. Every figure is written whole: a machine of today has more
// bytes than a 32-bit field holds.
std::string mGraphMemoryReportText(const GraphMemoryFigures& figures);
