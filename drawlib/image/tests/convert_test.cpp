// The image export: a metafile made here converted into every format and depth
// and decoded again with the imaging component (size, depth, pixels); bad
// metafiles and unwritable paths give their negative codes and leave nothing.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "decoded_image.h"
#include "qvximg.h"

namespace {

std::string TempPath(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + name;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An 80 x 60 metafile: white, the upper left quarter red, the lower right
// quarter blue.
std::string MakeMetafile(const char* name, bool withExtent = true) {
  std::string path = TempPath(name);
  HDC mf = CreateMetaFileA(path.c_str());
  if (withExtent) {
    SetMapMode(mf, MM_ANISOTROPIC);
    SetWindowExtEx(mf, 80, 60, nullptr);
  }
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT a{0, 0, 40, 30}, b{40, 30, 80, 60};
  FillRect(mf, &a, red);
  FillRect(mf, &b, blue);
  DeleteMetaFile(CloseMetaFile(mf));
  DeleteObject(red);
  DeleteObject(blue);
  return path;
}

using imagetest::Decode;
using imagetest::Decoded;

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return d;
}

class Convert : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(Convert, EveryFormatAndDepthDecodesAgainWithItsSizeDepthAndColours) {
  std::string source = MakeMetafile("qvximg_src.wmf");
  struct Case {
    int format, bits;
    const char* name;
    uint32_t red, blue;  // the quarters' colours at that depth
    int tolerance;
  };
  // 1 bit: red (luminance 76) and blue (29) fall below half and turn black.
  // The 16 VGA colours and the 6 x 6 x 6 cube hold pure red and blue; 5-5-5
  // keeps 255 as 31, which decodes as 255 again. JPEG may stray a little.
  const Case cases[] = {
      {QI_FORMAT_BMP, 1, "a1.bmp", 0x000000, 0x000000, 0},  {QI_FORMAT_BMP, 4, "a4.bmp", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_BMP, 8, "a8.bmp", 0xFF0000, 0x0000FF, 0},  {QI_FORMAT_BMP, 16, "a16.bmp", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_BMP, 24, "a24.bmp", 0xFF0000, 0x0000FF, 0}, {QI_FORMAT_BMP, 32, "a32.bmp", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_PNG, 1, "b1.png", 0x000000, 0x000000, 0},  {QI_FORMAT_PNG, 4, "b4.png", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_PNG, 8, "b8.png", 0xFF0000, 0x0000FF, 0},  {QI_FORMAT_PNG, 24, "b24.png", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_TIFF, 1, "c1.tif", 0x000000, 0x000000, 0}, {QI_FORMAT_TIFF, 24, "c24.tif", 0xFF0000, 0x0000FF, 0},
      {QI_FORMAT_JPEG, 24, "d24.jpg", 0xFF0000, 0x0000FF, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = TempPath(c.name);
    DeleteFileA(out.c_str());
    ASSERT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), c.format, 0, 0, c.bits, 30), 1);
    EXPECT_FALSE(Exists(out + ".part"));
    Decoded d = Decode(out);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 80u);
    EXPECT_EQ(d.height, 60u);
    if (c.format != QI_FORMAT_JPEG) {
      EXPECT_EQ(d.bits, static_cast<UINT>(c.bits));
    }
    EXPECT_LE(Distance(d.At(20, 15), c.red), c.tolerance);
    EXPECT_LE(Distance(d.At(60, 45), c.blue), c.tolerance);
    EXPECT_LE(Distance(d.At(60, 15), 0xFFFFFF), c.tolerance);
    EXPECT_LE(Distance(d.At(20, 45), 0xFFFFFF), c.tolerance);
    DeleteFileA(out.c_str());
  }
  DeleteFileA(source.c_str());
}

TEST_F(Convert, AMetafileWithTheRecordsOfARenderedGraphConverts) {
  // What the drawing library's clipboard driver records: saved states, clips,
  // pens, brushes, polygons, lines, text in a font, and bitmaps blitted in.
  std::string path = TempPath("qvximg_graph.wmf");
  HDC mf = CreateMetaFileA(path.c_str());
  SetMapMode(mf, MM_ANISOTROPIC);
  SetWindowOrgEx(mf, 0, 0, nullptr);
  SetWindowExtEx(mf, 100, 80, nullptr);
  int saved = SaveDC(mf);
  SetPolyFillMode(mf, WINDING);
  SelectClipRgn(mf, nullptr);
  IntersectClipRect(mf, 0, 0, 100, 80);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  HGDIOBJ oldBrush = SelectObject(mf, brush);
  HGDIOBJ oldPen = SelectObject(mf, GetStockObject(NULL_PEN));
  POINT tri[3] = {{10, 10}, {90, 10}, {50, 70}};
  Polygon(mf, tri, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  SelectObject(mf, pen);
  MoveToEx(mf, 0, 75, nullptr);
  LineTo(mf, 100, 75);
  LOGFONTA lf{};
  lf.lfHeight = -12;
  lstrcpyA(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(mf, font);
  SetTextAlign(mf, TA_BASELINE | TA_LEFT);
  SetBkMode(mf, TRANSPARENT);
  SetTextColor(mf, RGB(0, 0, 255));
  TextOutA(mf, 5, 60, "Graph", 5);
  // Rows bottom up: blue and white on top.
  uint32_t dib[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 2;
  bi.bmiHeader.biHeight = 2;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biSizeImage = sizeof dib;  // the platform records this many bytes of rows
  StretchDIBits(mf, 80, 60, 10, 10, 0, 0, 2, 2, dib, &bi, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(mf, 60, 60, 2, 2, 0, 0, 0, 2, dib, &bi, DIB_RGB_COLORS);
  SelectObject(mf, oldFont);
  SelectObject(mf, oldPen);
  SelectObject(mf, oldBrush);
  DeleteObject(font);
  DeleteObject(pen);
  DeleteObject(brush);
  RestoreDC(mf, saved);
  DeleteMetaFile(CloseMetaFile(mf));
  std::string out = TempPath("qvximg_graph.bmp");
  ASSERT_EQ(qi_convert_metafile(path.c_str(), out.c_str(), QI_FORMAT_BMP, 0, 0, 24, 0), 1);
  Decoded d = Decode(out);
  EXPECT_EQ(d.width, 100u);
  EXPECT_EQ(d.At(50, 30), 0x008000u);  // inside the triangle
  EXPECT_EQ(d.At(82, 62), 0x0000FFu);  // the stretched bitmap's top left pixel
  DeleteFileA(path.c_str());
  DeleteFileA(out.c_str());
}

TEST_F(Convert, TheSizeComesFromTheArgumentsElseTheExtentElse640By480) {
  std::string with = MakeMetafile("qvximg_ext.wmf"), without = MakeMetafile("qvximg_noext.wmf", false);
  std::string out = TempPath("qvximg_size.bmp");
  struct Case {
    const std::string* source;
    int width, height;
    UINT expectW, expectH;
  };
  const Case cases[] = {{&with, 0, 0, 80, 60}, {&with, 160, 30, 160, 30}, {&without, 0, 0, 640, 480}};
  for (const Case& c : cases) {
    ASSERT_EQ(qi_convert_metafile(c.source->c_str(), out.c_str(), QI_FORMAT_BMP, c.width, c.height, 24, 0), 1);
    Decoded d = Decode(out);
    EXPECT_EQ(d.width, c.expectW);
    EXPECT_EQ(d.height, c.expectH);
  }
  // Stretched to 160 x 30, the red quarter is 80 x 15.
  qi_convert_metafile(with.c_str(), out.c_str(), QI_FORMAT_BMP, 160, 30, 24, 0);
  Decoded d = Decode(out);
  EXPECT_EQ(d.At(79, 14), 0xFF0000u);
  EXPECT_EQ(d.At(80, 14), 0xFFFFFFu);
  EXPECT_EQ(d.At(79, 15), 0xFFFFFFu);
  for (const std::string* p : {&with, &without, &out}) DeleteFileA(p->c_str());
}

TEST_F(Convert, BadInputGivesItsCodeAndLeavesNoFile) {
  std::string source = MakeMetafile("qvximg_bad.wmf");
  std::string out = TempPath("qvximg_bad.png");
  DeleteFileA(out.c_str());
  EXPECT_EQ(qi_convert_metafile(TempPath("no such.wmf").c_str(), out.c_str(), QI_FORMAT_PNG, 0, 0, 24, 0),
            QI_ERR_NO_SOURCE);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), 11, 0, 0, 24, 0), QI_ERR_FORMAT);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), QI_FORMAT_JPEG, 0, 0, 8, 0), QI_ERR_FORMAT);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), QI_FORMAT_TIFF, 0, 0, 4, 0), QI_ERR_FORMAT);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), QI_FORMAT_BMP, 20000, 10, 24, 0), QI_ERR_SIZE);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), out.c_str(), QI_FORMAT_BMP, 16384, 16384, 24, 0), QI_ERR_SIZE);
  std::string nowhere = TempPath("no such folder\\x.png");
  EXPECT_EQ(qi_convert_metafile(source.c_str(), nowhere.c_str(), QI_FORMAT_PNG, 0, 0, 24, 0), QI_ERR_WRITE);
  EXPECT_EQ(qi_convert_metafile(source.c_str(), TempPath("no such folder\\x.bmp").c_str(), QI_FORMAT_BMP, 0, 0,
                                24, 0),
            QI_ERR_WRITE);
  EXPECT_FALSE(Exists(out));

  // A damaged metafile: every cut short of the whole and a run of single-byte
  // changes give the damaged code or a picture, never a crash; a cut never
  // passes.
  std::ifstream in(source, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::string damaged = TempPath("qvximg_damaged.wmf");
  auto write = [&](const std::vector<char>& b) {
    std::ofstream f(damaged, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
  };
  for (size_t n = 0; n < bytes.size(); ++n) {
    write(std::vector<char>(bytes.begin(), bytes.begin() + n));
    ASSERT_EQ(qi_convert_metafile(damaged.c_str(), out.c_str(), QI_FORMAT_BMP, 8, 8, 24, 0), QI_ERR_BAD_METAFILE) << n;
  }
  std::srand(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<char> b = bytes;
    b[static_cast<size_t>(std::rand()) % b.size()] = static_cast<char>(std::rand());
    write(b);
    int r = qi_convert_metafile(damaged.c_str(), out.c_str(), QI_FORMAT_BMP, 8, 8, 24, 0);
    EXPECT_TRUE(r == 1 || r == QI_ERR_BAD_METAFILE) << round << ": " << r;
  }
  for (const std::string& p : {source, out, damaged}) DeleteFileA(p.c_str());
}

}  // namespace
