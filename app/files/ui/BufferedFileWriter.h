// Bytes for a session file, gathered and written to its open file in large pieces until
// one write fails; the failure is reported once (as a write error of the file).
// The worksheet writers use it: writing each line or record by itself took most
// of the time of saving a large worksheet.
#pragma once
#include <cstddef>
#include <string>

#include "qvxtypes.h"

struct BufferedFileWriter {
  static constexpr size_t kPiece = 1 << 20;
  explicit BufferedFileWriter(INT4 u) : unit(u) {}
  INT4 unit;
  bool failed = false;
  std::string bytes;
  // Writes what was gathered (nothing after a failure).
  void flush();
  void append(const void* data, size_t n) {
    if (failed) return;
    bytes.append(static_cast<const char*>(data), n);
    if (bytes.size() >= kPiece) flush();
  }
};
