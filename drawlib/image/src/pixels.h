// Reducing a 32-bit picture to the depth of the image file, the same way on
// every machine, and writing BMP files. Free of window code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qi {

struct Rgb8 {
  uint8_t r, g, b;
};

// An image at its file depth: rows top down, each padded to 4 bytes; indexed
// depths (1, 4, 8) come with their palette. 16 bits are 5-5-5 words, 24 bits
// B G R bytes, 32 bits B G R X.
struct Reduced {
  int width = 0, height = 0, bits = 0;
  size_t stride = 0;
  std::vector<uint8_t> data;
  std::vector<Rgb8> palette;
};

// `bgrx`: width x height words, rows top down, 0x00RRGGBB.
Reduced Reduce(const uint32_t* bgrx, int width, int height, int bits);

// The palettes of the indexed depths.
const std::vector<Rgb8>& VgaPalette();
const std::vector<Rgb8>& CubePalette();

// The bytes of a BMP file (rows bottom up, as the format has them).
std::vector<uint8_t> BmpFile(const Reduced& image);

}  // namespace qi
