// The editor's state record and the calls beside it (see TerStateRecord.h).
#include "session/editor/TerStateRecord.h"

#include <algorithm>
#include <cstring>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

// Copies the editor's state into a caller's record and applies such a record back, with small
// getters and setters beside that pair. A non-null window is first made the current one; the work
// is then done on the state behind Ter() and the shared state behind TerGlobals(). TerGetState
// clears the record before filling it, which leaves LineUpdate at 0, so a record that is read,
// altered and handed to TerSetState replaces no line text unless the caller asks for it.
// TerSetState stores the values first and ends with one TerPaint.
INT4 TerGetState(HWND window, TerStateRecord& r) {
  if (window) TerSelectWindow(window);
  const TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  r = TerStateRecord{};
  r.CaretRow = t.CaretRow;
  r.CaretColumn = t.CaretColumn;
  r.CaretLine = t.CaretLine;
  r.TopLine = t.TopLine;
  r.PaintEnabled = g.PaintEnabled;
  r.WrapScope = t.TerArg.WordWrap ? t.WrapRequest : 0;
  r.TextBkColor = t.TextBkColor;
  r.StatusBkColor = t.StatusBkColor;
  r.HiliteBkColor = t.HiliteBkColor;
  r.TextColor = t.TextColor;
  r.StatusTextColor = t.StatusTextColor;
  r.HiliteTextColor = t.HiliteTextColor;
  if (t.BlockKind != BLOCK_NONE) {
    r.BlockKind = t.BlockKind;
    r.BlockFirstLine = t.BlockFirstLine;
    r.BlockLastLine = t.BlockLastLine;
    if (t.BlockKind != BLOCK_LINES) {
      r.BlockStartColumn = t.BlockStartColumn;
      r.BlockEndColumn = t.BlockEndColumn;
    }
  }
  r.MouseSelection = g.Dragging;
  const INT4 length = t.LineLength[t.CaretLine];
  // The copy is cut to 299 characters, while LineLength below keeps the real length: a line of
  // 1000 gives 299 characters of text and LineLength 1000.
  const INT4 n = std::min<INT4>(length, sizeof r.LineText - 1);
  // An empty line has a null LinePtr (see LineAlloc), so nothing may be copied from it.
  if (n > 0) std::memcpy(r.LineText, t.LinePtr[t.CaretLine], static_cast<size_t>(n));
  r.LineText[n] = 0;
  const INT4 font = t.LineFontId[t.CaretLine];
  r.FontId = static_cast<BYTE>(length == 0 || (t.TerFont[font].style & FS_PICTURE) ? 0 : font);
  r.ParaId = t.LineParaId[t.CaretLine];
  r.LineLength = length;
  r.OverflowOptions = mEditorSessionLink().overflowOptions(2, 0);
  r.hWnd = t.hTerWnd;
  r.hDC = t.hTerDC;
  r.TextRect = t.TextRect;
  r.ClientRect = t.ClientRect;
  r.LineCount = t.LineCount;
  r.ParaCount = t.ParaCount;
  r.FontCount = t.FontCount;
  r.WindowColumns = t.WindowColumns;
  r.WindowRows = t.WindowRows;
  r.TerWinWidth = t.TerWinWidth;
  r.TextHeight = t.TextHeight;
  r.HorzOrigin = t.HorzOrigin;
  r.TextModified = t.TextModified;
  return 1;
}

// CaretRow, LineLength, MouseSelection and the read-only fields of the record are ignored; the row
// is worked out again from the caret line and the top line.
INT4 TerSetState(HWND window, const TerStateRecord& r) {
  if (window) TerSelectWindow(window);
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  // The table holds at least one line, so the upper bound is 0 or more.
  const INT4 caretLine = std::clamp(r.CaretLine, 0, t.LineCount - 1);
  const INT4 topLine = std::max({r.TopLine, caretLine - t.WindowRows, 0});
  const INT4 caretColumn = std::max(r.CaretColumn, 0);
  // Gathers whether the position, a colour or the caret's line text changed; that alone decides
  // between paint scopes 3 and 4 at the end. A changed selection does not count.
  bool full = caretLine != t.CaretLine || topLine != t.TopLine || caretColumn != t.CaretColumn;
  t.CaretLine = caretLine;
  t.TopLine = topLine;
  t.CaretColumn = caretColumn;
  t.CaretRow = t.CaretLine - t.TopLine;
  const COLORREF colours[] = {r.TextBkColor, r.StatusBkColor, r.HiliteBkColor,
                              r.TextColor,   r.StatusTextColor, r.HiliteTextColor};
  // Must list the colours in the same order as the array above. Indexes 1 and 4 are the status
  // line's pair, which the loop tests by number.
  COLORREF* mine[] = {&t.TextBkColor, &t.StatusBkColor, &t.HiliteBkColor,
                      &t.TextColor,   &t.StatusTextColor, &t.HiliteTextColor};
  bool statusChanged = false;
  for (int i = 0; i < 6; ++i) {
    // Keeps the three colour bytes and drops the top byte, so a value differing only there counts
    // as unchanged.
    const COLORREF colour = colours[i] & 0xFFFFFF;
    if (*mine[i] == colour) continue;
    *mine[i] = colour;
    full = true;
    if (i == 1 || i == 4) statusChanged = true;
  }
  if (statusChanged && t.TerArg.ShowStatusLine) TerDrawStatusLine();
  t.BlockKind = r.BlockKind;
  t.BlockFirstLine = r.BlockFirstLine;
  t.BlockLastLine = r.BlockLastLine;
  t.BlockStartColumn = r.BlockStartColumn;
  t.BlockEndColumn = r.BlockEndColumn;
  if (r.LineUpdate >= 1 && r.LineUpdate <= 3) {
    INT4 line = t.CaretLine;
    if (r.LineUpdate == 2 && TerMoveLines(line, 1, 'B') == 1) {
      ++t.CaretLine;
    } else if (r.LineUpdate == 3 && TerMoveLines(line, 1, 'A') == 1) {
      ++line;
    } else if (r.LineUpdate != 1) {
      line = -1;  // no line could be opened
    }
    if (line >= 0) {
      // strnlen stops at the end of the array, so a LineText without a terminator is still read
      // within bounds.
      const INT4 n = std::clamp<INT4>(static_cast<INT4>(strnlen(r.LineText, sizeof r.LineText)), 0, 299);
      if (LineAlloc(line, t.LineLength[line], n) && n > 0)
        std::memcpy(t.LinePtr[line], r.LineText, static_cast<size_t>(n));
      t.LineFontId[line] = r.FontId;
      // An id outside the paragraph table is dropped and the line keeps the one it has.
      if (r.ParaId < t.ParaCount) t.LineParaId[line] = r.ParaId;
      t.TextModified = 1;
      full = true;
    }
  }
  g.PaintEnabled = r.PaintEnabled;
  if (t.TerArg.WordWrap) t.WrapRequest = r.WrapScope;
  mEditorSessionLink().overflowOptions(1, r.OverflowOptions);
  t.PaintScope = full ? 3 : 4;
  TerPaint();
  return 1;
}

// Reads the current window without selecting one. Unlike TerGetState it copies the lines and
// columns even when the kind is BLOCK_NONE, so check BlockKind before using them.
INT4 TerGetSelection(TerSelectionRecord& r) {
  const TerWindowState& t = Ter();
  r.BlockKind = t.BlockKind;
  r.BlockFirstLine = t.BlockFirstLine;
  r.BlockLastLine = t.BlockLastLine;
  r.BlockStartColumn = t.BlockStartColumn;
  r.BlockEndColumn = t.BlockEndColumn;
  r.CanEdit = TerCanEdit();
  r.UndoAvailable = t.UndoAvailable;
  return 1;
}

INT4 TerSetFont(INT4 styleId, const char* face, INT4 pointSize, BYTE style) {
  TerWindowState& t = Ter();
  if (styleId < 0 || styleId > FONT_COMMENT || t.TerFont == nullptr) return 0;
  TerFontEntry& e = t.TerFont[styleId];
  e.InUse = 1;
  std::memset(e.TypeFace, 0, sizeof e.TypeFace);
  // The cleared array and the limit of one less than its size keep the name terminated, however
  // long the face is.
  std::strncpy(e.TypeFace, face ? face : "", sizeof e.TypeFace - 1);
  e.PointSize = pointSize;
  e.style = style;
  if (!TerCreateFont(t.hTerDC, styleId)) {
    TerError("Error Creating Font(TerSetFont)", 0);
    return 0;
  }
  return 1;
}

INT4 TerGetFont(INT4 styleId, TerStyleFont& font) {
  const TerWindowState& t = Ter();
  if (styleId < 0 || styleId > FONT_COMMENT || t.TerFont == nullptr) return 0;
  const TerFontEntry& e = t.TerFont[styleId];
  // Copies as many bytes as the caller's field holds, so FaceName must not be larger than
  // TypeFace.
  std::memcpy(font.FaceName, e.TypeFace, sizeof font.FaceName);
  font.PointSize = e.PointSize;
  font.Style = e.style;
  return 1;
}

UINT TerGetClipFormat() { return Ter().PrivateClipFormat; }

void TerRepaintAll() {
  Ter().PaintedOnce = 0;
  TerRepaint();
}

COLORREF mTerSessionOption(COLORREF colour) {
  TerWindowState& t = Ter();
  // Because 2 is the query value, the colour RGB(2, 0, 0) cannot be set through this call.
  if (colour != 2) t.CommandTextColor = colour;
  return t.CommandTextColor;
}

void mTerSetHelpFile(UINT message, const char* file, ULONG_PTR context) {
  TerShared& g = TerGlobals();
  g.DialogHelpMessage = message;
  std::memset(g.DialogHelpFile, 0, sizeof g.DialogHelpFile);
  std::strncpy(g.DialogHelpFile, file ? file : "", sizeof g.DialogHelpFile - 1);
  g.DialogHelpContext = context;
}

INT4 TerNotifyClosed(HWND /*window*/, void* /*record*/) { return 0; }
