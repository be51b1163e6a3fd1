// Putting a finished graph file in place of its target (see metafile.h).
#include <windows.h>

#include <cstdio>

#include "metafile.h"

namespace qd {

bool ReplaceFileWith(const std::string& written, const std::string& target) {
  if (MoveFileExA(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  std::remove(written.c_str());
  return false;
}

}  // namespace qd
