// Checking a Windows metafile's bytes before the platform plays them: the
// header, every record's length within the file, each record's parameters for
// the drawing records a picture uses (others are refused), object slots, the
// end record; and the window extent the metafile sets. Free of window code.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qi {

struct Wmf {
  std::vector<uint8_t> bits;  // the metafile without a placeable header
  int extentX = 0, extentY = 0;  // the first SetWindowExt, 0 when none
};

// False when the bytes are not a sound metafile.
bool ParseWmf(std::span<const uint8_t> file, Wmf* out);

}  // namespace qi
