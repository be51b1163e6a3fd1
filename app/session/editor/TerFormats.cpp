// Paragraph formats (word-wrap mode only) and pictures of the font/picture table.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "session/editor/TerEditor.h"

namespace {

// Changes paragraph formats and stores pictures. Each format command hands ChangeParagraphs a
// small change, which it applies to a copy of every line's entry; TerFindOrCreatePara then finds
// an equal entry or appends one, because lines share entries and editing one in place would alter
// other paragraphs. Pictures live in the font table: TerCreatePicture keeps a device-independent
// copy and its size in points, and TerRealizePicture must then build the bitmap and the measures
// for a given context.
inline constexpr INT4 kIndentStep = 25;   // hundredths of an inch
// Four inches: from zero, sixteen steps of 25 reach the limit, and further widening changes
// nothing.
inline constexpr INT4 kIndentLimit = 400;

// Gives every line of the paragraph range the entry `change` makes of its own.
template <class Change>
INT4 ChangeParagraphs(Change change) {
  TerWindowState& t = Ter();
  // Refused without word wrap, or when TerCheckBlock rejects the block, before anything has been
  // changed.
  if (!t.TerArg.WordWrap) return 0;
  if (t.BlockKind != BLOCK_NONE && !TerCheckBlock()) return 0;
  INT4 first = 0, last = 0;
  TerParaRange(first, last);
  for (INT4 line = first; line <= last; ++line) {
    TerParaEntry e = t.TerPara[t.LineParaId[line]];
    change(e);
    t.LineParaId[line] = static_cast<BYTE>(
        TerFindOrCreatePara(t.LineParaId[line], e.LeftIndentTwips, e.RightIndentTwips, e.flags));
  }
  TerSetModified();
  t.BlockKind = BLOCK_NONE;
  t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
  TerRepaint();
  return 1;
}

// An empty line never ends a paragraph, as it has no last character to be the mark.
bool EndsParagraph(INT4 line) {
  const TerWindowState& t = Ter();
  const INT4 n = t.LineLength[line];
  return n > 0 && t.LinePtr[line][n - 1] == TerGlobals().ParaMarkChar;
}

}  // namespace

INT4 TerParaRange(INT4& first, INT4& last) {
  const TerWindowState& t = Ter();
  if (t.BlockKind != BLOCK_NONE) {
    first = std::min(t.BlockFirstLine, t.BlockLastLine);
    last = std::max(t.BlockFirstLine, t.BlockLastLine);
    return 1;
  }
  first = 0;
  for (INT4 line = t.CaretLine - 1; line >= 0; --line) {
    if (EndsParagraph(line)) {
      first = line + 1;
      break;
    }
  }
  last = t.LineCount - 1;
  for (INT4 line = t.CaretLine; line < t.LineCount; ++line) {
    if (EndsParagraph(line)) {
      last = line;
      break;
    }
  }
  return 1;
}

// When the table is full the user is told and the old number is returned, so the line simply keeps
// its format.
INT4 TerFindOrCreatePara(INT4 paraId, INT4 leftIndent, INT4 rightIndent, INT4 flags) {
  TerWindowState& t = Ter();
  const auto same = [&](const TerParaEntry& e) {
    return e.LeftIndentTwips == leftIndent && e.RightIndentTwips == rightIndent && e.flags == flags;
  };
  if (same(t.TerPara[paraId])) return paraId;
  for (INT4 i = 0; i < t.ParaCount; ++i)
    if (same(t.TerPara[i])) return i;
  if (t.ParaCount >= MAX_TER_PARAS) {
    mMessageBox("Paragraph Table Exhausted.", "TERFormat_w", MB_OK);
    return paraId;
  }
  TerParaEntry& e = t.TerPara[t.ParaCount];
  e.LeftIndentTwips = leftIndent;
  e.RightIndentTwips = rightIndent;
  // Despite their names the Twips fields hold hundredths of an inch: 25 at 96 pixels per inch
  // gives 24 pixels. Multiplying first keeps the integer division from losing the value.
  e.LeftIndent = leftIndent * t.ScreenPixelsPerInchX / 100;
  e.RightIndent = rightIndent * t.ScreenPixelsPerInchX / 100;
  e.flags = flags;
  return t.ParaCount++;
}

INT4 TerClearParaFormat() {
  return ChangeParagraphs([](TerParaEntry& e) { e.LeftIndentTwips = e.RightIndentTwips = e.flags = 0; });
}

INT4 TerSetParaFlags(INT4 set, INT4 clear) {
  // Bits are cleared before others are set, so a bit in both masks ends up set. Flags 6 with clear
  // 2 and set 1 give 5.
  return ChangeParagraphs([set, clear](TerParaEntry& e) { e.flags = (e.flags & ~clear) | set; });
}

INT4 TerWidenLeftIndent() {
  return ChangeParagraphs(
      [](TerParaEntry& e) { e.LeftIndentTwips = std::min(e.LeftIndentTwips + kIndentStep, kIndentLimit); });
}

INT4 TerWidenRightIndent() {
  return ChangeParagraphs(
      [](TerParaEntry& e) { e.RightIndentTwips = std::min(e.RightIndentTwips + kIndentStep, kIndentLimit); });
}

// ---------------------------------------------------------------------- pictures
INT4 TerCreatePicture(HBITMAP bitmap) {
  // Returns the slot, or -1 on failure. The caller's bitmap is only read, never deleted here.
  // InUse is set only once both memory blocks are complete, so a failed attempt leaves the slot
  // free.
  TerWindowState& t = Ter();
  BITMAP size{};
  if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) return -1;
  const INT4 slot = TerAllocFontSlot();
  if (slot < 0) return -1;
  // The 40-byte header is followed by the 16 colours a 4-bit image needs, 4 bytes each.
  constexpr size_t kInfoSize = sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);  // 104
  static_assert(kInfoSize == 104);
  MHANDLE hInfo = mAlloc(0, kInfoSize, MEM_MAY_FAIL);
  if (!hInfo) {
    mMessageBox("Ran out of memory for Bitmap Info.", nullptr, MB_OK);
    return -1;
  }
  auto* info = static_cast<BITMAPINFO*>(mLock(hInfo));
  std::memset(info, 0, kInfoSize);
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = size.bmWidth;
  info->bmiHeader.biHeight = size.bmHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 4;
  info->bmiHeader.biCompression = BI_RLE4;
  // Expects hInfo locked and hImage, if given, already unlocked.
  const auto fail = [&](const char* message, MHANDLE hImage) {
    mMessageBox(message, nullptr, MB_OK);
    mUnlock(hInfo);
    mFree(hInfo);
    if (hImage) mFree(hImage);
    return -1;
  };
  // Without a buffer GetDIBits only fills in the header, which is how the size of the compressed
  // image becomes known before it is allocated.
  if (!GetDIBits(t.hTerDC, bitmap, 0, static_cast<UINT>(size.bmHeight), nullptr, info, DIB_RGB_COLORS) ||
      info->bmiHeader.biSizeImage == 0)
    return fail("Error Creating Device Independent Bitmap Structure.", nullptr);
  const INT4 imageSize = static_cast<INT4>(info->bmiHeader.biSizeImage);
  MHANDLE hImage = mAlloc(0, static_cast<size_t>(imageSize), MEM_MAY_FAIL);
  if (!hImage) return fail("Ran out of memory for Bitmap Image.", nullptr);
  void* image = mLock(hImage);
  const int lines = GetDIBits(t.hTerDC, bitmap, 0, static_cast<UINT>(size.bmHeight), image, info, DIB_RGB_COLORS);
  mUnlock(hImage);
  if (!lines) return fail("Error Creating Device Independent Bitmap Image.", hImage);
  mUnlock(hInfo);
  TerFontEntry& e = t.TerFont[slot];
  e.InUse = 1;
  e.style = FS_PICTURE;
  e.hInfo = hInfo;
  e.hImage = hImage;
  e.InfoSize = static_cast<INT4>(kInfoSize);
  e.ImageSize = imageSize;
  // Sizes are kept in points so that another context can scale them: 96 pixels at 96 per inch are
  // stored as 72.
  e.PictHeight = size.bmHeight * 72 / t.ScreenPixelsPerInchY;
  e.PictWidth = size.bmWidth * 72 / t.ScreenPixelsPerInchX;
  return slot;
}

INT4 TerRealizePicture(HDC hDC, INT4 fontId) {
  TerFontEntry& e = Ter().TerFont[fontId];
  auto* info = static_cast<BITMAPINFO*>(e.hInfo ? mLock(e.hInfo) : nullptr);
  void* image = e.hImage ? mLock(e.hImage) : nullptr;
  // Each way out passes through here, so whichever blocks were locked are unlocked again.
  const auto done = [&](INT4 result, const char* message) {
    if (message) mMessageBox(message, nullptr, MB_OK);
    if (info) mUnlock(e.hInfo);
    if (image) mUnlock(e.hImage);
    return result;
  };
  if (!info || !image) return done(0, "Ran out of memory for Bitmap Image and info.");
  // The picture may be realized again for another context, so the earlier bitmap is released
  // first.
  if (e.hBM) DeleteObject(e.hBM);
  const INT4 width = info->bmiHeader.biWidth, height = info->bmiHeader.biHeight;
  e.hBM = CreateBitmap(width, height, static_cast<UINT>(GetDeviceCaps(hDC, PLANES)),
                       static_cast<UINT>(GetDeviceCaps(hDC, BITSPIXEL)), nullptr);
  if (!e.hBM) return done(0, "Error Creating the Bitmap");
  if (!SetDIBits(hDC, e.hBM, 0, static_cast<UINT>(height), image, info, DIB_RGB_COLORS))
    return done(0, "Error Initializing the Bitmap");
  e.bmHeight = height;
  e.bmWidth = width;
  // The base height equals the height, so the whole picture stands above the base line. Every
  // character code gets the picture's width, whatever character the line holds for it.
  e.Height = e.BaseHeight = e.PictHeight * GetDeviceCaps(hDC, LOGPIXELSY) / 72;
  const INT4 cell = e.PictWidth * GetDeviceCaps(hDC, LOGPIXELSX) / 72;
  std::fill(std::begin(e.CharWidth), std::end(e.CharWidth), cell);
  return done(1, nullptr);
}
