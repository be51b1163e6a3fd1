// Creating and closing an editor window: the slot, the state's initial values, the
// fixed tables, the display context with the style fonts and the shared resources.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "session/editor/TerEditor.h"

// Records the current window's handle in its slot (TerState.cpp).
void TerRegisterCurrentWindow();

namespace {

// Takes a zero-filled block for the life of the window.
template <class T>
bool TakeTable(MHANDLE& handle, T*& address, size_t bytes) {
  // If the block is obtained but cannot be locked, the handle stays set with a null address;
  // DropTable then frees it without unlocking it.
  handle = mAlloc(0, bytes, 2 | MEM_MAY_FAIL);
  address = handle ? static_cast<T*>(mLock(handle)) : nullptr;
  if (address) std::memset(static_cast<void*>(address), 0, bytes);
  return address != nullptr;
}

// Accepts a table that was never taken or is already dropped: a null handle is passed over, and
// both values are null afterwards, so a second call does nothing.
template <class T>
void DropTable(MHANDLE& handle, T*& address) {
  if (handle) {
    if (address) mUnlock(handle);
    mFree(handle);
  }
  handle = nullptr;
  address = nullptr;
}

// Frees only the tables themselves. Whatever their entries own, such as the line texts and the
// fonts, must be released before this, while the entries can still be reached.
void FreeTables() {
  TerWindowState& t = Ter();
  DropTable(t.hLinePtr, t.LinePtr);
  DropTable(t.hLineFont, t.LineFontId);
  DropTable(t.hTerFont, t.TerFont);
  DropTable(t.hLinePara, t.LineParaId);
  DropTable(t.hTerPara, t.TerPara);
  DropTable(t.hPaintCache, t.PaintCache);
  DropTable(t.hLineLen, t.LineLength);
  DropTable(t.hLineMarks, t.LineMarks);
}

void ReadColors() {
  TerWindowState& t = Ter();
  t.TextColor = GetSysColor(COLOR_WINDOWTEXT);
  t.TextBkColor = GetSysColor(COLOR_WINDOW);
  t.StatusTextColor = GetSysColor(COLOR_MENUTEXT);
  t.StatusBkColor = GetSysColor(COLOR_MENU);
}

}  // namespace

// The colours must be set before this call. Old brushes are deleted before new ones are made, so
// it can run again after a colour change without leaking GDI objects.
void TerMakeBrushes() {
  TerWindowState& t = Ter();
  for (HBRUSH* brush : {&t.hBackBrush, &t.hStatusBrush, &t.hHiliteBrush})
    if (*brush) DeleteObject(*brush);
  t.hBackBrush = CreateSolidBrush(t.TextBkColor);
  t.hStatusBrush = CreateSolidBrush(t.StatusBkColor);
  t.hHiliteBrush = CreateSolidBrush(t.HiliteBkColor);
}

void TerReadSystemColors() {
  ReadColors();
  TerMakeBrushes();
  TerSetWindowGeometry();
}

void TerInitVars() {
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  // Only the first window resets the shared state; a later one would wipe what the open editors
  // are using. The accelerator handle is carried over, so TerInitDisplay loads the table only if
  // there is none yet.
  if (g.FirstWindow) {
    const HACCEL accel = g.hAccel;  // resources are made anew by the display set-up
    g = TerShared{};
    g.FirstWindow = 1;
    g.hAccel = accel;
  }
  t.CaretLine = t.CaretColumn = t.CaretRow = t.TopLine = t.HorzOrigin = 0;
  t.LineCount = 1;
  t.CaretHeight = 0;
  t.RowTop[0] = t.RowHeight[0] = 0;
  t.TextModified = t.ModifyNotified = t.UndoAvailable = t.BlockExtending = 0;
  t.BlockKind = BLOCK_NONE;
  t.TypingFontId = FONT_IO;
  // A negative value means there is no prompt line, which a paste tests for before it compares the
  // caret with it.
  t.PromptLine = -1;
  t.PromptScanCommands = -1;
  t.PromptScanFound = 0;
  t.UndoPairPending = t.UndoSuspended = 0;
  t.InputStartColumn = 0;
  ReadColors();
  t.HiliteTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  t.HiliteBkColor = GetSysColor(COLOR_HIGHLIGHT);
  t.CommandTextColor = t.TextColor;
  // No value made by RGB equals 0xFFFFFFFF, since its high byte is zero, so these fields start out
  // matching no real colour.
  t.DCTextColor = t.DCBkColor = 0xFFFFFFFF;
  t.PaintCacheCount = 0;
  t.PaintCacheEnabled = 1;
  t.WidthCacheFirst = t.WidthCacheLast = -1;
}

INT4 AllocArrayMem() {
  TerWindowState& t = Ter();
  // A capacity below 1 counts as 1 and one spare entry is added: 0 gives 2 entries, 500 gives 501.
  const size_t lines = static_cast<size_t>(std::max(t.TerArg.LineCapacity, 1)) + 1;
  if (!TakeTable(t.hLinePtr, t.LinePtr, lines * sizeof(char*))) {
    TerError("Ran Out of Memory (AllocArrayMem)", 0);
    return 0;
  }
  // The chain stops at the first table that cannot be had. Those already taken are left in place,
  // and the caller's refuse step frees them.
  const bool ok = TakeTable(t.hLineFont, t.LineFontId, lines) &&
                  TakeTable(t.hTerFont, t.TerFont, sizeof(TerFontEntry) * MAX_TER_FONTS) &&
                  TakeTable(t.hLinePara, t.LineParaId, lines) &&
                  TakeTable(t.hTerPara, t.TerPara, sizeof(TerParaEntry) * MAX_TER_PARAS) &&
                  TakeTable(t.hPaintCache, t.PaintCache, sizeof(TerPaintCacheEntry) * TER_PAINT_CACHE_SIZE) &&
                  TakeTable(t.hLineLen, t.LineLength, lines * sizeof(INT4)) &&
                  TakeTable(t.hLineMarks, t.LineMarks, lines);
  if (!ok) TerError("Ran Out of Memory (AllocArrayMem)", 0);
  return ok ? 1 : 0;
}

// Needs the tables of AllocArrayMem and the values of TerInitVars. On failure it returns 0 and
// releases nothing; TerCreateWindow then frees the fonts, the display context and the tables.
INT4 TerInitDisplay() {
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  t.hTerDC = GetDC(t.hTerWnd);
  if (!t.hTerDC) {
    TerError("Unable to allocate a Display Context.", 0);
    return 0;
  }
  t.ScreenPixelsPerInchX = GetDeviceCaps(t.hTerDC, LOGPIXELSX);
  t.ScreenPixelsPerInchY = GetDeviceCaps(t.hTerDC, LOGPIXELSY);
  for (INT4 i = 0; i < MAX_TER_FONTS; ++i) TerClearFontEntry(i);
  t.FontCount = 3;
  bool fontsMade = true;
  for (INT4 i = 0; i < 3; ++i) {
    TerFontEntry& e = t.TerFont[i];
    const TerStyleFont& style = t.TerArg.Fonts[i];
    e.InUse = 1;
    std::memcpy(e.TypeFace, style.FaceName, sizeof e.TypeFace);
    // The copy takes the whole array, so a name that fills it would have no terminator; the last
    // byte is given up for one.
    e.TypeFace[sizeof e.TypeFace - 1] = 0;
    e.PointSize = style.PointSize;
    e.style = style.Style;
    if (!TerCreateFont(t.hTerDC, i)) fontsMade = false;
  }
  if (!fontsMade) {
    TerError("Error Creating Font(ReadCfmt)", 0);
    return 0;
  }
  t.DefaultFontHandle = t.TerFont[FONT_IO].hFont;
  // The font has to be in the context before the text metrics are read, because GetTextMetrics
  // measures the selected font.
  if (!SelectObject(t.hTerDC, t.DefaultFontHandle)) {
    TerError("Unable to select the font.", 0);
    return 0;
  }
  t.SelectedFont = t.DefaultFontHandle;
  t.ParaCount = 1;
  t.TerPara[0] = TerParaEntry{};
  if (!GetTextMetricsA(t.hTerDC, &t.IoTextMetrics)) {
    TerError("Unable to get text metric for the font.", 0);
    return 0;
  }
  SetBkMode(t.hTerDC, OPAQUE);
  TerMakeBrushes();
  // These resources are shared by all editor windows and made once. A failure here is reported but
  // does not stop the window from being created.
  if (g.FirstWindow) {
    g.hWaitCursor = LoadCursor(nullptr, IDC_WAIT);
    if (g.hMemDC) DeleteDC(g.hMemDC);
    g.hMemDC = CreateCompatibleDC(t.hTerDC);
    if (!g.hMemDC) TerError("Unable to create compatible DC", 0);
    if (!t.hTerInst) mAssert("hTerInst", QVX_MODULE, __LINE__, MFALSE, 0);
    if (!g.hAccel) g.hAccel = LoadAcceleratorsA(t.hTerInst, "TERACCTABLE");
    if (!g.hAccel) TerError("Unable to load the accelerator table.", 0);
  }
  TerSetWindowGeometry();
  // The change is made in TerArg, which TerCreateWindow copies back, so the caller sees that the
  // bar was turned off.
  if (t.TerArg.WordWrap) t.TerArg.ShowHorzBar = 0;
  if (t.TerArg.ShowHorzBar) {
    ShowScrollBar(t.hTerWnd, SB_HORZ, TRUE);
    SetScrollRange(t.hTerWnd, SB_HORZ, 0, 100, FALSE);
    SetScrollPos(t.hTerWnd, SB_HORZ, 0, TRUE);
    // A scroll bar takes room from the client area, so the geometry is worked out again once it is
    // shown.
    TerSetWindowGeometry();
  }
  if (t.TerArg.ShowVertBar) {
    SetScrollRange(t.hTerWnd, SB_VERT, 0, 100, TRUE);
    TerSetWindowGeometry();
  }
  char name[64];
  // The name holds the window and context handles, so each window registers its own format. A
  // paste in another editor window does not find this block and falls back to plain text.
  std::snprintf(name, sizeof name, "TEWF-CB Format# %d,%d",
                static_cast<int>(reinterpret_cast<intptr_t>(t.hTerWnd)),
                static_cast<int>(reinterpret_cast<intptr_t>(t.hTerDC)));
  t.PrivateClipFormat = RegisterClipboardFormatA(name);
  g.RtfClipFormat = RegisterClipboardFormatA("Rich Text Format");
  DestroyCaret();
  TerShowCaret(0);
  TerDrawStatusLine();
  ValidateRect(t.hTerWnd, nullptr);
  return 1;
}

INT4 TerCreateWindow(TerCreateParams& params) {
  if (!TerClaimWindowSlot()) {
    mMessageBox("Cannot Open Any More Editor Windows.", nullptr, MB_OK);
    return 0;
  }
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  t.TerArg = params;
  TerInitVars();
  t.hTerWnd = params.hTextWnd;
  t.hTerInst = params.hInst;
  // The handle must already be in hTerWnd here, since this call records it in the slot.
  TerRegisterCurrentWindow();
  // After a failure the window is not an editor: its slot is given back and
  // nothing uses the missing tables or context.
  const auto refuse = [&t]() {
    // Serves failures at either stage, so the context is released only if it was obtained. The
    // slot goes last, because the steps before it still work on this window's state.
    if (t.hTerDC) ReleaseDC(t.hTerWnd, t.hTerDC);
    t.hTerDC = nullptr;
    FreeTables();
    TerReleaseSlot();
    TerGlobals().Creating = 0;
    return 0;
  };
  if (!AllocArrayMem()) return refuse();
  TerInitLine(0);
  // SetWindowPos sends its messages to the window procedure before it returns, while the context
  // and fonts do not exist yet; the flag stays up until they do.
  g.Creating = 1;
  SetWindowPos(t.hTerWnd, nullptr, params.x, params.y, params.width, params.height,
               SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  if (!TerInitDisplay()) {
    // The fonts are freed before refuse runs, because refuse drops the table that holds their
    // handles.
    for (INT4 i = 0; i < MAX_TER_FONTS && t.TerFont; ++i) TerFreeFontEntry(i);
    return refuse();
  }
  g.Creating = 0;
  if (t.TerArg.ShowHorzBar || t.TerArg.ShowVertBar) TerUpdateScrollBars();
  t.PaintScope = 3;
  t.WrapRequest = 1;
  TerPaint();
  // InitialLine counts from 1, and the caret already stands on the first line.
  if (t.TerArg.InitialLine != 1) TerGotoLine(t.TerArg.InitialLine);
  params = t.TerArg;
  return 1;
}

INT4 TerCloseEditor(HWND hWnd) {
  if (!TerWindowIsOpen(hWnd)) return 0;
  // Everything below works on the current window's state, so the close is given up if the switch
  // fails; otherwise another editor's text would be freed.
  if (!TerIsCurrent(hWnd)) TerSelectWindow(hWnd);
  if (!TerIsCurrent(hWnd)) return 0;
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  // SendMessage returns only after the owner has handled the message, so the owner is told while
  // the text and tables still exist.
  if (t.TerArg.NotifyWindow) SendMessageA(t.TerArg.NotifyWindow, WM_USER, reinterpret_cast<WPARAM>(hWnd), 0);
  for (INT4 i = 0; i < t.LineCount; ++i) {
    TerHeapFree(t.LinePtr[i]);
    t.LinePtr[i] = nullptr;
  }
  // Stored counting from 1, as TerCreateWindow reads it: a caret on index 4 is kept as 5.
  t.TerArg.InitialLine = t.CaretLine + 1;
  TerEmptyPaintCache();
  if (t.UndoText) mFree(t.UndoText);
  if (t.UndoFonts) mFree(t.UndoFonts);
  t.UndoText = t.UndoFonts = nullptr;
  // A font must not be deleted while it is selected into a context, so a stock font takes its
  // place first.
  if (t.hTerDC) SelectObject(t.hTerDC, GetStockObject(SYSTEM_FONT));
  t.SelectedFont = nullptr;
  for (INT4 i = 0; i < MAX_TER_FONTS; ++i) TerFreeFontEntry(i);
  for (HBRUSH* brush : {&t.hBackBrush, &t.hStatusBrush, &t.hHiliteBrush}) {
    if (*brush) DeleteObject(*brush);
    *brush = nullptr;
  }
  if (t.hTerDC) ReleaseDC(t.hTerWnd, t.hTerDC);
  t.hTerDC = nullptr;
  FreeTables();
  // Read before the slot is released, since the state should not be relied on after that.
  const HWND notify = t.TerArg.NotifyWindow;
  TerReleaseSlot();
  // The memory context and the accelerator table are shared, so they go only with the last editor.
  if (TerSlotsInUse() == 0) {
    if (g.hMemDC) DeleteDC(g.hMemDC);
    g.hMemDC = nullptr;
    if (g.hAccel) DestroyAcceleratorTable(g.hAccel);
    g.hAccel = nullptr;
    if (g.CaretOwner == hWnd) g.CaretOwner = nullptr;
    if (notify && IsWindow(notify)) SetFocus(notify);
  }
  return 1;
}
