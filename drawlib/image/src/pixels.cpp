// Depth reduction and BMP files (see pixels.h).
#include "pixels.h"

#include <algorithm>

namespace qi {
namespace {

// Packs 0x00RRGGBB pixels into the rows of a file depth and lays those rows out as a BMP file.
// Reduce picks the palette first, then converts pixel by pixel: a threshold for 1 bit, a palette
// search for 4, arithmetic for 8, and plain channel packing above that. BmpFile relies on the
// stride and palette Reduce has set, so its header sizes agree with the data. The two palettes are
// built on first use and shared afterwards.
uint8_t R(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
uint8_t G(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
uint8_t B(uint32_t p) { return static_cast<uint8_t>(p); }

// Smallest squared RGB distance wins. The strict comparison keeps the lower index on a tie, so the
// palette's order affects the result. The largest possible distance, 3 * 255 * 255 = 195075, is
// well below the starting value.
int Nearest(const std::vector<Rgb8>& palette, uint32_t p) {
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].r - R(p), dg = palette[i].g - G(p), db = palette[i].b - B(p);
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) best = static_cast<int>(i), bestDistance = d;
  }
  return best;
}

// The cube index of a colour: each channel to the nearest of 0, 51, ..., 255.
int CubeIndex(uint32_t p) {
  // Adding 25 rounds to the nearest step: 25 gives 0, 26 gives 1 and 255 gives 5. The weights 36,
  // 6 and 1 follow the order in which CubePalette adds its entries, so the two must change
  // together. For (255, 128, 0) the index is 5 * 36 + 3 * 6 + 0 = 198, which holds (255, 153, 0).
  auto level = [](uint8_t v) { return (v + 25) / 51; };
  return level(R(p)) * 36 + level(G(p)) * 6 + level(B(p));
}

// Low byte first whatever the host's byte order, as BMP fields require: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v)), out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v)), Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

const std::vector<Rgb8>& VgaPalette() {
  static const std::vector<Rgb8> kPalette = {
      {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  return kPalette;
}

const std::vector<Rgb8>& CubePalette() {
  static const std::vector<Rgb8> kPalette = [] {
    std::vector<Rgb8> p;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          p.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
    // The 40 entries left: greys between the cube's own.
    for (int i = 0; p.size() < 256; ++i) {
      // Eight greys go in each gap of the cube's greys, and the extra 3 steps over the cube's
      // value: i = 7 gives 48, i = 8 gives 57, skipping 51. The last, i = 39, gives 252.
      uint8_t v = static_cast<uint8_t>(6 + i * 6 + i / 8 * 3);
      p.push_back({v, v, v});
    }
    return p;
  }();
  return kPalette;
}

Reduced Reduce(const uint32_t* px, int width, int height, int bits) {
  Reduced out;
  out.width = width, out.height = height, out.bits = bits;
  // Rounds the row's bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, hence 32
  // bytes.
  out.stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  // The zero fill matters: the 1 and 4 bit cases OR into their bytes, and row padding and the
  // fourth byte of 32-bit pixels are never written.
  out.data.assign(out.stride * height, 0);
  if (bits == 1) out.palette = {{0, 0, 0}, {255, 255, 255}};
  if (bits == 4) out.palette = VgaPalette();
  if (bits == 8) out.palette = CubePalette();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &out.data[out.stride * y];
    for (int x = 0; x < width; ++x) {
      uint32_t p = px[static_cast<size_t>(y) * width + x];
      switch (bits) {
        case 1: {
          // Luminance (ITU-R 601 weights, in thousandths) at or above half: white.
          int lum = 299 * R(p) + 587 * G(p) + 114 * B(p);
          // The leftmost pixel takes the highest bit. The weights add up to 1000, so grey 128
          // turns white and grey 127 stays black.
          if (lum >= 128 * 1000) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
          break;
        }
        case 4:
          // An even x fills the high half of the byte, an odd x the low half.
          row[x / 2] |= static_cast<uint8_t>(Nearest(out.palette, p) << (x % 2 ? 0 : 4));
          break;
        case 8: row[x] = static_cast<uint8_t>(CubeIndex(p)); break;
        case 16: {
          // Drops the low 3 bits of each channel and leaves the top bit clear: (128, 64, 255)
          // becomes 0x411F.
          uint16_t v = static_cast<uint16_t>(((R(p) >> 3) << 10) | ((G(p) >> 3) << 5) | (B(p) >> 3));
          row[2 * x] = static_cast<uint8_t>(v), row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
          break;
        }
        case 24: row[3 * x] = B(p), row[3 * x + 1] = G(p), row[3 * x + 2] = R(p); break;
        case 32: row[4 * x] = B(p), row[4 * x + 1] = G(p), row[4 * x + 2] = R(p); break;
        default: break;
      }
    }
  }
  return out;
}

std::vector<uint8_t> BmpFile(const Reduced& img) {
  std::vector<uint8_t> out;
  const uint32_t kFileHeader = 14, kInfoHeader = 40;
  uint32_t paletteBytes = static_cast<uint32_t>(img.palette.size()) * 4;
  // Pixel data follows the palette directly: at 62 for 1 bit, 1078 for 8 bits, and 54 for the
  // depths without a palette.
  uint32_t offset = kFileHeader + kInfoHeader + paletteBytes;
  uint32_t imageBytes = static_cast<uint32_t>(img.stride * img.height);
  out.push_back('B'), out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeader);
  Put32(out, static_cast<uint32_t>(img.width));
  Put32(out, static_cast<uint32_t>(img.height));  // positive: rows bottom up
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(img.bits));
  Put32(out, 0);  // BI_RGB (16 bits: 5-5-5)
  Put32(out, imageBytes);
  Put32(out, 3780), Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, static_cast<uint32_t>(img.palette.size()));
  Put32(out, 0);
  for (const Rgb8& c : img.palette) out.push_back(c.b), out.push_back(c.g), out.push_back(c.r), out.push_back(0);
  // Rows can be copied whole, padding included, because BMP also pads them to 4 bytes.
  for (int y = img.height - 1; y >= 0; --y)
    out.insert(out.end(), img.data.begin() + img.stride * y, img.data.begin() + img.stride * (y + 1));
  return out;
}

}  // namespace qi
