// glyphbmp: turns a glyph source (images of 16 by 16 characters, one letter per
// pixel) into a 16-colour bitmap file with the images side by side, for the
// program's toolbar.
//
//   glyphbmp OUTPUT.bmp SOURCE.glyphs
//
// A source holds lines "image NAME", each followed by 16 lines of 16 pixel
// letters; lines beginning with "#" are comments. The letters name the 16 colours
// of the standard palette:
//   k black  r maroon  e green  y olive  n navy  p purple  t teal  . silver (the
//   button face)  g grey  R red  E lime  Y yellow  B blue  m magenta  c cyan  w white
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSide = 16;
constexpr std::string_view kLetters = "kreynpt.gREYBmcw";
constexpr uint8_t kPalette[16][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

using Image = std::vector<std::string>;

bool Fail(const std::string& source, int line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  return false;
}

bool Read(const std::string& source, std::vector<Image>& images) {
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
    if (images.back().size() == kSide) return Fail(source, line, "more than 16 rows");
    if (text.size() != kSide) return Fail(source, line, "a row of other than 16 pixels");
    for (const char c : text)
      if (kLetters.find(c) == std::string_view::npos) return Fail(source, line, std::string("no colour '") + c + "'");
    images.back().push_back(text);
  }
  for (const Image& image : images)
    if (image.size() != kSide) return Fail(source, line, "an image of other than 16 rows");
  if (images.empty()) return Fail(source, line, "no image");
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

std::vector<uint8_t> Bitmap(const std::vector<Image>& images) {
  const uint32_t width = static_cast<uint32_t>(images.size()) * kSide;
  const uint32_t rowBytes = width / 2;  // a multiple of 8: rows need no padding
  const uint32_t offset = 14 + 40 + 16 * 4;
  const uint32_t size = offset + rowBytes * kSide;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, kSide);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // no compression
  Put32(out, rowBytes * kSide);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 16);
  Put32(out, 16);
  for (const auto& c : kPalette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    out.push_back(0);
  }
  for (int y = kSide - 1; y >= 0; --y) {  // bottom row first
    for (uint32_t x = 0; x < width; x += 2) {
      const auto index = [&](uint32_t px) {
        return static_cast<uint8_t>(kLetters.find(images[px / kSide][static_cast<size_t>(y)][px % kSide]));
      };
      out.push_back(static_cast<uint8_t>(index(x) << 4 | index(x + 1)));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyphbmp OUTPUT.bmp SOURCE.glyphs\n";
    return 2;
  }
  std::vector<Image> images;
  if (!Read(argv[2], images)) return 1;
  const std::vector<uint8_t> bytes = Bitmap(images);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    std::cerr << argv[1] << ": cannot be written\n";
    if (f) std::fclose(f);
    return 1;
  }
  std::fclose(f);
  std::cout << argv[1] << ": " << images.size() << " images\n";
  return 0;
}
