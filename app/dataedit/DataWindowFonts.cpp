// The Data window's two font commands: the common font dialog for the data font and
// the label font, and the settings taken from the user's choice (see DataWindow.h).
#define QVX_MODULE "DataWindowFonts"

#include "dataedit/DataWindow.h"

#include <commdlg.h>

#include <cstdio>

#include "worksheet/DataEditorAccess.h"

// Carries a choice in the common font dialog into the current DE's size, face, style and font
// handles. Both commands run SelectFont, which has mDEChooseFont show the dialog and create a
// screen and a print font, swaps them in for the old handles, then measures and lays out the grid
// again. Style is a sum of bits: 1 underline, 2 bold, 4 italic, so bold italic is 6.
void mDEFontChoice(INT4 pointTenths, const LOGFONTA& font, INT4& size, char* face, INT4& style) {
  size = pointTenths / 10;  // fractions of a point are dropped
  std::snprintf(face, kDEFontFaceChars + 1, "%s", font.lfFaceName);
  style = (font.lfWeight >= FW_BOLD ? 2 : 0) + (font.lfUnderline ? 1 : 0) + (font.lfItalic ? 4 : 0);
}

// Returns null on cancel, leaving size, face and style as they came in; otherwise the caller owns
// both fonts.
HFONT mDEChooseFont(INT4& size, char* face, INT4& style, INT4 pitchAndFamily, HFONT& printFont) {
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  printFont = nullptr;
  HDC dc = GetDC(window);
  LOGFONTA lf{};
  // A negative height asks for character height without internal leading: 10 points at 96 dpi give
  // -13.
  lf.lfHeight = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  if (style & 2) lf.lfWeight = FW_BOLD;
  lf.lfItalic = (style & 4) ? 1 : 0;
  lf.lfUnderline = (style & 1) ? 1 : 0;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = window;
  cf.hDC = dc;
  cf.lpLogFont = &lf;
  cf.iPointSize = size * 10;
  cf.Flags = CF_SCREENFONTS | CF_SHOWHELP | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
  cf.nSizeMin = 4;
  cf.nSizeMax = 48;
  HFONT screen = nullptr;
  if (ChooseFontA(&cf)) {
    mDEFontChoice(cf.iPointSize, lf, size, face, style);
    screen = mDECreateScreenFont(style, size, face, pitchAndFamily);
    printFont = mDECreateScreenFont(style, size, face, pitchAndFamily);
  }
  ReleaseDC(window, dc);
  return screen;
}

namespace {

void SelectFont(bool data) {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  INT4 size = data ? de->i4DataFontSize : de->i4LabelFontSize;
  INT4 style = data ? de->i4DataFontStyle : de->i4LabelFontStyle;
  // Points into the DE itself, so a chosen face is stored directly, while size and style are
  // copies written back after the dialog.
  char* face = data ? de->szDataFontFace : de->szLabelFontFace;
  HFONT printFont = nullptr;
  HFONT font = mDEChooseFont(size, face, style, data ? 18 : 34, printFont);
  de = mCurrentDE();
  (data ? de->i4DataFontSize : de->i4LabelFontSize) = size;
  (data ? de->i4DataFontStyle : de->i4LabelFontStyle) = style;
  if (!font) return;
  MHANDLE& screen = data ? de->hDataFont : de->hLabelFont;
  MHANDLE& printer = data ? de->hPrintDataFont : de->hPrintLabelFont;
  const HFONT old = static_cast<HFONT>(screen);
  screen = font;
  // The printing code makes its own printer fonts before it prints.
  if (printer) DeleteObject(static_cast<HFONT>(printer));
  printer = printFont;
  // The edit control does not own its font, so it gets the new one before the old is deleted
  // below.
  if (data && de->hCellEdit) SendMessageA(static_cast<HWND>(de->hCellEdit), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  mDEMeasureGrid();
  if (old) DeleteObject(old);
  InvalidateRect(window, nullptr, TRUE);
  mDERelayout(MTRUE);
}

}  // namespace

void mDESelectDataFont() { SelectFont(true); }
void mDESelectLabelFont() { SelectFont(false); }
