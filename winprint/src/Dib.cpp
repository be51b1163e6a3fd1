// DIBs: their layout, a new empty one, and the capture of a screen rectangle.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PrintLibrary.h"

namespace qvxprnt {

namespace {
// Stays null until RecordModule is called. Until then Module hands out the running program's own
// module, and resource lookups made through it search there.
HINSTANCE gModule = nullptr;

constexpr INT4 kHeaderBytes = static_cast<INT4>(sizeof(BITMAPINFOHEADER));  // 40
constexpr INT4 kOldHeaderBytes = static_cast<INT4>(sizeof(BITMAPCOREHEADER));  // 12
}  // namespace

void RecordModule(HINSTANCE module) { gModule = module; }
HINSTANCE Module() { return gModule != nullptr ? gModule : GetModuleHandleA(nullptr); }

// Rounds the row's bits up to whole 32-bit words, because DIB rows are aligned to 4 bytes. A row
// of 5 pixels at 24 bits has 120 bits: (120 + 31) / 32 gives 4 words, so 16 bytes. The product is
// taken in 64 bits, but the result is narrowed to 32.
INT4 RowBytes(INT4 bitCount, INT4 width) {
  return static_cast<INT4>((static_cast<int64_t>(bitCount) * width + 31) / 32 * 4);
}

// Tells the two header layouts apart by the size field, which both have first. The old header has
// 3-byte entries and no count of used colours, so its table follows from the bit count alone. At 8
// bits a full table takes 256 * 4 = 1024 bytes, or 256 * 3 = 768 after the old header.
INT4 ColourTableBytes(const BITMAPINFOHEADER& header) {
  const INT4 entryBytes = header.biSize == static_cast<DWORD>(kOldHeaderBytes) ? 3 : 4;
  INT4 entries = 0;
  // A count of used colours replaces the full table: an 8-bit DIB with biClrUsed 16 has a table of
  // 64 bytes, not 1024. The pixels start right after the table, so a wrong size here shifts the
  // whole image.
  if (header.biSize != static_cast<DWORD>(kOldHeaderBytes) && header.biClrUsed != 0) {
    entries = static_cast<INT4>(header.biClrUsed);
  } else {
    const WORD bits = header.biSize == static_cast<DWORD>(kOldHeaderBytes)
                          ? reinterpret_cast<const BITMAPCOREHEADER&>(header).bcBitCount
                          : header.biBitCount;
    // At 24 bits the pixels hold their colours themselves, so the table is empty.
    entries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  }
  return entries * entryBytes;
}

INT4 DibBitCount(INT4 bitsPerPixel) {
  if (bitsPerPixel <= 1) return 1;
  if (bitsPerPixel <= 4) return 4;
  if (bitsPerPixel <= 8) return 8;
  if (bitsPerPixel <= 24) return 24;
  return 4;
}

// ------------------------------------------------------------------------ capture

namespace {

// The bit count a DIB of the bitmap takes: its planes times bits per pixel, rounded
// up to 1, 4, 8 or 24.
WORD BitmapDibBits(const BITMAP& bm) {
  // A bitmap of 4 planes with 1 bit per pixel counts as 4 bits; a 32-bit one falls to the last
  // case and becomes 24.
  const INT4 bits = bm.bmPlanes * bm.bmBitsPixel;
  return static_cast<WORD>(bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24);
}

// A logical palette of the display's system palette (nullptr when the display has
// none: a true-colour display then takes the default palette).
HPALETTE SystemPalette(HDC screen) {
  INT4 count = GetDeviceCaps(screen, SIZEPALETTE);
  // NUMCOLORS is -1 on displays deeper than 8 bits, which the next test turns into no palette.
  if (count == 0) count = GetDeviceCaps(screen, NUMCOLORS);
  if (count <= 0) return nullptr;
  count = std::min<INT4>(count, 256);
  // LOGPALETTE already contains one entry, so the buffer has room for one more than the count.
  std::vector<unsigned char> bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
  auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  GetSystemPaletteEntries(screen, 0, static_cast<UINT>(count), palette->palPalEntry);
  return CreatePalette(palette);
}

}  // namespace

// Builds a packed DIB: header, colour table and pixels in one movable block, which the caller must
// free. GetDIBits runs twice, first to learn the image size and then to fetch the pixels into the
// enlarged block. The bitmap must not be selected into a device context meanwhile, and both it and
// the palette stay the caller's.
HGLOBAL mBitmapToDIB(HBITMAP bitmap, HPALETTE palette) {
  if (bitmap == nullptr) return nullptr;
  if (palette == nullptr) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  BITMAP bm{};
  if (GetObjectA(bitmap, sizeof bm, &bm) == 0) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = bm.bmWidth;
  header.biHeight = bm.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = BitmapDibBits(bm);
  header.biCompression = BI_RGB;

  HDC screen = GetDC(nullptr);
  // The palette must be selected and realized before GetDIBits, which uses it to match the colours
  // of a palette display.
  HPALETTE previous = SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  HGLOBAL dib = nullptr;
  const SIZE_T tableBytes = static_cast<SIZE_T>(ColourTableBytes(header));
  if (HGLOBAL block = GlobalAlloc(GHND, sizeof header + tableBytes)) {
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *info = header;
    // Let the driver complete the header (the image size) without bits.
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(info),
              DIB_RGB_COLORS);
    header = *info;
    // Some drivers leave the size at 0; for uncompressed rows it is simply row bytes times height.
    if (header.biSizeImage == 0)
      header.biSizeImage = static_cast<DWORD>(RowBytes(header.biBitCount, header.biWidth)) *
                           static_cast<DWORD>(std::abs(header.biHeight));
    // The block is unlocked before it is resized, since it may move; the info pointer is dead from
    // here until the new lock.
    GlobalUnlock(block);
    // The table size is worked out again because the driver may have changed the header.
    const SIZE_T total = sizeof header + static_cast<SIZE_T>(ColourTableBytes(header)) + header.biSizeImage;
    // When the resize fails the old block is still valid, and it is freed below because dib is
    // still null.
    if (HGLOBAL bigger = GlobalReAlloc(block, total, GMEM_MOVEABLE)) {
      block = bigger;
      info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
      *info = header;
      char* bits = reinterpret_cast<char*>(info) + info->biSize + ColourTableBytes(*info);
      const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), bits,
                                  reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
      GlobalUnlock(block);
      // Zero lines copied means failure, so the block is handed on only when pixels arrived.
      if (lines != 0) dib = block;
    }
    if (dib == nullptr) GlobalFree(block);
  }
  // The earlier palette goes back before the device context is released, so that the caller's
  // palette can be deleted.
  SelectPalette(screen, previous, FALSE);
  ReleaseDC(nullptr, screen);
  return dib;
}

// Copies the pixels now on the screen into a bitmap and converts that, so other windows lying over
// the rectangle are captured too. The part outside the screen is cut off; an empty rectangle, or
// one wholly outside, gives null.
HGLOBAL mScreenRectToDIB(RECT rect) {
  if (IsRectEmpty(&rect)) return nullptr;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (screen == nullptr) return nullptr;
  HDC memory = CreateCompatibleDC(screen);
  const INT4 screenWidth = GetDeviceCaps(screen, HORZRES), screenHeight = GetDeviceCaps(screen, VERTRES);
  // On a screen 1920 wide, a rectangle from -8 to 1928 becomes left 0 and width 1920. One that
  // ends at -10 gets width -10 and is refused by the test below.
  const INT4 left = std::max<INT4>(rect.left, 0), top = std::max<INT4>(rect.top, 0);
  const INT4 width = std::min<INT4>(screenWidth, rect.right) - left;
  const INT4 height = std::min<INT4>(screenHeight, rect.bottom) - top;
  HGLOBAL dib = nullptr;
  if (memory != nullptr && width > 0 && height > 0) {
    if (HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height)) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
      // The bitmap has to leave the memory context before mBitmapToDIB reads it, because GetDIBits
      // needs a bitmap that is not selected.
      SelectObject(memory, old);
      HPALETTE palette = SystemPalette(screen);
      dib = mBitmapToDIB(bitmap, palette);
      // Null here means the default stock palette was used instead, and there is nothing to
      // delete.
      if (palette != nullptr) DeleteObject(palette);
      DeleteObject(bitmap);
    }
  }
  if (memory != nullptr) DeleteDC(memory);
  DeleteDC(screen);
  return dib;
}

HGLOBAL mWindowToDIB(HWND window, INT4 kind) {
  if (window == nullptr) return nullptr;
  RECT rect{};
  switch (kind) {
    case 1:
      GetWindowRect(window, &rect);
      break;
    case 2: {
      GetClientRect(window, &rect);
      // The client rectangle starts at 0, 0 of the window, so both corners are moved to screen
      // coordinates before the capture.
      POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
      ClientToScreen(window, &corners[0]);
      ClientToScreen(window, &corners[1]);
      rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
      break;
    }
    default:
      return nullptr;
  }
  return mScreenRectToDIB(rect);
}

}  // namespace qvxprnt

using namespace qvxprnt;

extern "C" HGLOBAL mCreateDIB(INT4 width, INT4 height, INT4 bitsPerPixel) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(DibBitCount(bitsPerPixel));
  header.biCompression = BI_RGB;
  // A size past what the header's 32-bit fields hold is refused rather than wrapped.
  const int64_t row = (static_cast<int64_t>(header.biBitCount) * width + 31) / 32 * 4;
  const int64_t image = row * height;
  if (row > 0x7fffffff || image > 0x7fffffff) return nullptr;
  // Added up in 64 bits, since an image just under the limit plus its header and table can pass 32
  // bits.
  const int64_t total = kHeaderBytes + ColourTableBytes(header) + image;
  HGLOBAL dib = GlobalAlloc(GHND, static_cast<SIZE_T>(total));
  if (dib == nullptr) return nullptr;
  auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
  *info = header;
  GlobalUnlock(dib);
  return dib;
}
