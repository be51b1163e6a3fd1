// glyphbmp: turns a glyph source (square images, one letter per pixel) into the
// program's picture resources: a 16-colour bitmap with 16 by 16 images side by side
// for the toolbar, an icon file, or a black-and-white cursor file. The kind follows
// the output's extension.
//
//   glyphbmp OUTPUT.bmp|OUTPUT.ico|OUTPUT.cur SOURCE.glyphs
//
// A source holds lines "image NAME", each followed by the rows of one square image;
// lines beginning with "#" are comments. The letters name the 16 colours of the
// standard palette:
//   k black  r maroon  e green  y olive  n navy  p purple  t teal  . silver (the
//   button face)  g grey  R red  E lime  Y yellow  B blue  m magenta  c cyan  w white
// and, in icons and cursors only, "-" a clear pixel that shows what lies beneath.
//
// A bitmap's images are 16 by 16. An icon holds one image of 32 by 32 and one of
// 16 by 16, in 16 colours with the mask. A cursor holds one image of 32 by 32 in
// black, white and clear, and a line "hotspot X Y" after its image line.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kLetters = "kreynpt.gREYBmcw";
constexpr char kClear = '-';
constexpr uint8_t kPalette[16][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

enum class Kind { kBitmap, kIcon, kCursor };

struct Image {
  std::vector<std::string> rows;
  int hotX = -1, hotY = -1;
  int Side() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
};

bool Fail(const std::string& source, int line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  return false;
}

// The letters a kind may use.
bool Allowed(Kind kind, char c) {
  if (kind == Kind::kCursor) return c == 'k' || c == 'w' || c == kClear;
  return kLetters.find(c) != std::string_view::npos || (kind == Kind::kIcon && c == kClear);
}

bool Read(const std::string& source, Kind kind, std::vector<Image>& images) {
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot be read");
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    if (text.rfind("image ", 0) == 0) {
      images.emplace_back();
      continue;
    }
    if (images.empty()) return Fail(source, line, "pixels before the first image line");
    Image& image = images.back();
    if (text.rfind("hotspot ", 0) == 0) {
      if (kind != Kind::kCursor || !image.rows.empty()) return Fail(source, line, "a hotspot out of place");
      if (std::sscanf(text.c_str(), "hotspot %d %d", &image.hotX, &image.hotY) != 2)
        return Fail(source, line, "a hotspot without its two numbers");
      continue;
    }
    if (!image.rows.empty() && text.size() != image.rows[0].size())
      return Fail(source, line, "a row of another width");
    if (static_cast<int>(image.rows.size()) == image.Side() && image.Side() != 0)
      return Fail(source, line, "more rows than pixels in a row");
    for (const char c : text)
      if (!Allowed(kind, c)) return Fail(source, line, std::string("no colour '") + c + "' here");
    image.rows.push_back(text);
  }
  if (images.empty()) return Fail(source, line, "no image");
  for (const Image& image : images)
    if (static_cast<int>(image.rows.size()) != image.Side()) return Fail(source, line, "an image that is not square");
  switch (kind) {
    case Kind::kBitmap:
      for (const Image& image : images)
        if (image.Side() != 16) return Fail(source, line, "a toolbar image of other than 16 by 16");
      break;
    case Kind::kIcon:
      if (images.size() != 2 || images[0].Side() != 32 || images[1].Side() != 16)
        return Fail(source, line, "an icon needs an image of 32 by 32, then one of 16 by 16");
      break;
    case Kind::kCursor:
      if (images.size() != 1 || images[0].Side() != 32) return Fail(source, line, "a cursor needs one image of 32 by 32");
      if (images[0].hotX < 0 || images[0].hotX >= 32 || images[0].hotY < 0 || images[0].hotY >= 32)
        return Fail(source, line, "a cursor needs a hotspot inside its image");
      break;
  }
  return true;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The palette in blue, green, red order: the 16 colours, or black and white for one
// bit per pixel.
void PutPalette(std::vector<uint8_t>& out, uint32_t colours) {
  for (uint32_t i = 0; i < colours; ++i) {
    const auto& c = kPalette[i == 1 && colours == 2 ? 15 : i];
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    out.push_back(0);
  }
}

uint8_t Index(char c) { return c == kClear ? 0 : static_cast<uint8_t>(kLetters.find(c)); }

void PutHeader(std::vector<uint8_t>& out, uint32_t width, uint32_t height, uint16_t bits, uint32_t imageBytes,
               uint32_t colours) {
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);  // no compression
  Put32(out, imageBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);  // every colour of the depth
  Put32(out, 0);
  PutPalette(out, colours);
}

// Rows of one bit per pixel, bottom row first, each padded to four bytes; a pixel
// is set where the test says so.
template <typename Test>
void PutBits(std::vector<uint8_t>& out, const Image& image, Test set) {
  const int side = image.Side();
  const int rowBytes = (side + 31) / 32 * 4;
  for (int y = side - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
    for (int x = 0; x < side; ++x)
      if (set(image.rows[static_cast<size_t>(y)][static_cast<size_t>(x)]))
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
}

std::vector<uint8_t> Bitmap(const std::vector<Image>& images) {
  const uint32_t width = static_cast<uint32_t>(images.size()) * 16;
  const uint32_t rowBytes = width / 2;  // a multiple of 8: rows need no padding
  const uint32_t offset = 14 + 40 + 16 * 4;
  const uint32_t size = offset + rowBytes * 16;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // no compression
  Put32(out, rowBytes * 16);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 16);
  Put32(out, 16);
  PutPalette(out, 16);
  for (int y = 15; y >= 0; --y) {  // bottom row first
    for (uint32_t x = 0; x < width; x += 2) {
      const auto index = [&](uint32_t px) { return Index(images[px / 16].rows[static_cast<size_t>(y)][px % 16]); };
      out.push_back(static_cast<uint8_t>(index(x) << 4 | index(x + 1)));
    }
  }
  return out;
}

// One image of an icon or cursor file: the header with the doubled height (colour
// rows and mask rows), the palette, the colour rows, then the mask rows, where a set
// bit lets the screen show through. A clear pixel's colour is black, so that the
// screen shows unchanged.
std::vector<uint8_t> Entry(const Image& image, Kind kind) {
  const uint32_t side = static_cast<uint32_t>(image.Side());
  const uint32_t maskBytes = (side + 31) / 32 * 4 * side;
  const uint32_t colourBytes = kind == Kind::kIcon ? side / 2 * side : maskBytes;  // side is 16 or 32
  std::vector<uint8_t> out;
  PutHeader(out, side, side * 2, kind == Kind::kIcon ? 4 : 1, colourBytes + maskBytes, kind == Kind::kIcon ? 16 : 2);
  if (kind == Kind::kIcon) {
    for (int y = static_cast<int>(side) - 1; y >= 0; --y)
      for (uint32_t x = 0; x < side; x += 2) {
        const std::string& row = image.rows[static_cast<size_t>(y)];
        out.push_back(static_cast<uint8_t>(Index(row[x]) << 4 | Index(row[x + 1])));
      }
  } else {
    PutBits(out, image, [](char c) { return c == 'w'; });
  }
  PutBits(out, image, [](char c) { return c == kClear; });
  return out;
}

// The file: its directory (reserved word, type 1 icon or 2 cursor, count), one entry
// per image (width, height, colour count, reserved byte, then the planes and bit
// count for an icon or the hotspot for a cursor, the image's size and offset), then
// the images.
std::vector<uint8_t> IconFile(const std::vector<Image>& images, Kind kind) {
  std::vector<std::vector<uint8_t>> entries;
  for (const Image& image : images) entries.push_back(Entry(image, kind));
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, kind == Kind::kIcon ? 1 : 2);
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<uint8_t>(images[i].Side()));
    out.push_back(static_cast<uint8_t>(images[i].Side()));
    out.push_back(kind == Kind::kIcon ? 16 : 2);
    out.push_back(0);
    Put16(out, kind == Kind::kIcon ? 1 : static_cast<uint32_t>(images[i].hotX));
    Put16(out, kind == Kind::kIcon ? 4 : static_cast<uint32_t>(images[i].hotY));
    Put32(out, static_cast<uint32_t>(entries[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(entries[i].size());
  }
  for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyphbmp OUTPUT.bmp|OUTPUT.ico|OUTPUT.cur SOURCE.glyphs\n";
    return 2;
  }
  const std::string output = argv[1];
  Kind kind;
  if (EndsWith(output, ".bmp")) {
    kind = Kind::kBitmap;
  } else if (EndsWith(output, ".ico")) {
    kind = Kind::kIcon;
  } else if (EndsWith(output, ".cur")) {
    kind = Kind::kCursor;
  } else {
    std::cerr << output << ": the output must end in .bmp, .ico or .cur\n";
    return 2;
  }
  std::vector<Image> images;
  if (!Read(argv[2], kind, images)) return 1;
  const std::vector<uint8_t> bytes = kind == Kind::kBitmap ? Bitmap(images) : IconFile(images, kind);
  std::FILE* f = std::fopen(output.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    std::cerr << output << ": cannot be written\n";
    if (f) std::fclose(f);
    return 1;
  }
  std::fclose(f);
  std::cout << output << ": " << images.size() << " images\n";
  return 0;
}
