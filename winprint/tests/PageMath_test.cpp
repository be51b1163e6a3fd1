// The geometry of a print, worked by hand: the page rectangle of each scaling mode,
// the DIB layout of mCreateDIB, the source block of a band and the strips.
#include <gtest/gtest.h>
#include <windows.h>

#include "PrintLibrary.h"

namespace page_math_test {

using namespace qvxprnt;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PrintPageRect, EachMode) {
  struct Case {
    INT4 mode;
    UINT2 x, y;
    INT4 pageWidth, pageHeight, dpiX, dpiY, dibWidth, dibHeight;
    RECT expected;
  } cases[] = {
      // 300 dpi A4, a 200 x 100 picture: 300 * 2479 * 100 / (300 * 200) = 1239.5.
      {1, 0, 0, 2479, 3508, 300, 300, 200, 100, {0, 0, 2479, 1239}},
      // Unequal resolutions keep the proportions in inches: 600 * 2479 * 100 / (300 * 200).
      {1, 0, 0, 2479, 3508, 300, 600, 200, 100, {0, 0, 2479, 2479}},
      // 600 dpi, 4960 wide, 1920 x 1080: 600 * 4960 * 1080 = 3.2e9 is past 32 bits;
      // the bottom is 4960 * 1080 / 1920 = 2790.
      {1, 0, 0, 4960, 7016, 600, 600, 1920, 1080, {0, 0, 4960, 2790}},
      {3, 2, 3, 2479, 3508, 300, 300, 200, 100, {0, 0, 400, 300}},
      {3, 65535, 1, 2479, 3508, 300, 300, 200, 100, {0, 0, 200 * 65535, 100}},
      {0, 5, 5, 2479, 3508, 300, 300, 200, 100, {0, 0, 2479, 3508}},
      {2, 5, 5, 2479, 3508, 300, 300, 200, 100, {0, 0, 2479, 3508}},
      {7, 5, 5, 2479, 3508, 300, 300, 200, 100, {0, 0, 2479, 3508}},
  };
  for (const Case& c : cases) {
    const RECT r = mPrintPageRect(c.mode, c.x, c.y, c.pageWidth, c.pageHeight, c.dpiX, c.dpiY, c.dibWidth, c.dibHeight);
    EXPECT_TRUE(SameRect(r, c.expected)) << "mode " << c.mode << ": " << r.left << "," << r.top << "," << r.right
                                         << "," << r.bottom;
  }
}

TEST(CreateDIB, BitCountsHeaderAndSizes) {
  struct Case {
    INT4 width, height, requested;
    WORD bits;
    SIZE_T table, row;
  } cases[] = {
      {3, 2, 1, 1, 8, 4},       // 3 bits padded to 4 bytes
      {3, 2, 2, 4, 64, 4},      // 2 and 3 give 4
      {3, 2, 3, 4, 64, 4},
      {9, 2, 4, 4, 64, 8},      // 36 bits: 8 bytes
      {3, 2, 8, 8, 1024, 4},
      {3, 2, 16, 24, 0, 12},    // 9 bytes padded to 12
      {3, 2, 24, 24, 0, 12},
      {3, 2, 32, 4, 64, 4},     // above 24: 4
  };
  for (const Case& c : cases) {
    HGLOBAL dib = mCreateDIB(c.width, c.height, c.requested);
    ASSERT_NE(dib, nullptr);
    const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(h->biSize, 40u);
    EXPECT_EQ(h->biWidth, c.width);
    EXPECT_EQ(h->biHeight, c.height);
    EXPECT_EQ(h->biPlanes, 1);
    EXPECT_EQ(h->biBitCount, c.bits) << "requested " << c.requested;
    EXPECT_EQ(h->biSizeImage, 0u);
    EXPECT_EQ(h->biClrUsed, 0u);
    EXPECT_EQ(GlobalSize(dib), 40 + c.table + c.row * static_cast<SIZE_T>(c.height));
    const auto* bytes = reinterpret_cast<const unsigned char*>(h);
    bool zero = true;
    for (SIZE_T i = 40; i < 40 + c.table + c.row * static_cast<SIZE_T>(c.height); ++i) zero = zero && bytes[i] == 0;
    EXPECT_TRUE(zero);
    GlobalUnlock(dib);
    GlobalFree(dib);
  }
  // Nothing for a size of 0 or less, nor one that would overflow the header's fields.
  EXPECT_EQ(mCreateDIB(0, 10, 24), nullptr);
  EXPECT_EQ(mCreateDIB(10, 0, 24), nullptr);
  EXPECT_EQ(mCreateDIB(-5, 10, 24), nullptr);
  EXPECT_EQ(mCreateDIB(0x7fffffff, 1, 24), nullptr);
  EXPECT_EQ(mCreateDIB(100000, 100000, 24), nullptr);
}

TEST(DibLayout, ColourTableAndRows) {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biBitCount = 8;
  EXPECT_EQ(ColourTableBytes(h), 1024);
  h.biClrUsed = 5;
  EXPECT_EQ(ColourTableBytes(h), 20);
  h.biClrUsed = 0;
  h.biBitCount = 24;
  EXPECT_EQ(ColourTableBytes(h), 0);
  // The older 12-byte header: 3 bytes an entry.
  BITMAPCOREHEADER core{};
  core.bcSize = 12;
  core.bcBitCount = 4;
  EXPECT_EQ(ColourTableBytes(reinterpret_cast<const BITMAPINFOHEADER&>(core)), 48);
  EXPECT_EQ(RowBytes(24, 200), 600);
  EXPECT_EQ(RowBytes(1, 33), 8);
  EXPECT_EQ(RowBytes(8, 1), 4);
}

TEST(BandBlock, SourceOfEachBand) {
  // A 200 x 100 picture on {0, 0, 2479, 1239}: x scale 12.395, y scale 12.39.
  const RECT destination = {0, 0, 2479, 1239};
  struct Case {
    RECT band;
    bool empty;
    RECT target;
    INT4 sourceX, sourceY, sourceWidth, sourceHeight;
  } cases[] = {
      // Rows 0-10 of the picture (124 / 12.39 = 10.008): from the bottom, rows 90-100.
      {{0, 0, 2479, 124}, false, {0, 0, 2479, 124}, 0, 90, 200, 10},
      // The next band starts at round(124 / 12.39) = 10.
      {{0, 124, 2479, 248}, false, {0, 124, 2479, 248}, 0, 80, 200, 10},
      // Past the destination's corner: cut to {2000, 1200, 2479, 1239}; columns
      // round(161.355) = 161 to round(38.645 + 161) = 200, rows round(96.852) = 97 to
      // round(3.148 + 97) = 100.
      {{2000, 1200, 3000, 1500}, false, {2000, 1200, 2479, 1239}, 161, 0, 39, 3},
      {{0, 1300, 100, 1400}, true, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const BandBlock b = mBandBlock(c.band, destination, 200, 100);
    EXPECT_EQ(b.empty, c.empty);
    if (c.empty) continue;
    EXPECT_TRUE(SameRect(b.target, c.target));
    EXPECT_EQ(b.sourceX, c.sourceX);
    EXPECT_EQ(b.sourceY, c.sourceY);
    EXPECT_EQ(b.sourceWidth, c.sourceWidth);
    EXPECT_EQ(b.sourceHeight, c.sourceHeight);
  }
}

TEST(PrintStrips, TenStripsAndTheRest) {
  // 1239 rows: ten strips of 123 and an eleventh of 9.
  const std::vector<Strip> strips = mPrintStrips({0, 0, 2479, 1239});
  ASSERT_EQ(strips.size(), 11u);
  for (INT4 i = 0; i < 10; ++i) {
    EXPECT_EQ(strips[static_cast<size_t>(i)].rect.top, 123 * i);
    EXPECT_EQ(strips[static_cast<size_t>(i)].rect.bottom, 123 * (i + 1));
    EXPECT_EQ(strips[static_cast<size_t>(i)].percent, 10 * (i + 1));
  }
  EXPECT_EQ(strips[10].rect.top, 1230);
  EXPECT_EQ(strips[10].rect.bottom, 1239);
  EXPECT_EQ(strips[10].percent, 0);
  // A multiple of ten: no eleventh strip.
  EXPECT_EQ(mPrintStrips({0, 0, 100, 1240}).size(), 10u);
}

}  // namespace page_math_test
