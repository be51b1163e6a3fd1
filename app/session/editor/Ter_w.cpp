// The window procedure of class "TerClass": messages, editor commands, the mouse
// selections with their drag loop, the scroll bars, focus and caret upkeep, help and
// the first-change notice.
#include <windowsx.h>

#include <algorithm>

#include "session/editor/TerCommands.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

// TerCreate.cpp
void TerReadSystemColors();

namespace {

// Messages for an open editor window go through TerWndProc, which makes the window current so that
// the helpers can work on Ter(), then dispatches. A case that breaks out of the switch reaches
// CommonTail, which brings scroll bars, caret and change notice up to date; a case that returns
// skips it. A mouse selection spans several messages joined by the shared Dragging flag:
// ButtonPress sets it with the capture, a mouse move while it is set enters DragLoop, and either
// DragLoop or ButtonRelease clears it. While an editor is being created, or for a window without
// an open one, the default procedure answers.
bool g_open = false;          // creation has finished (cleared by WM_DESTROY)
bool g_created = false;       // mTerCreate ran
// Tells a shift-press that the block already has a fixed start, so that just its end moves; when
// false, the block starts at the caret's old place.
bool g_extendFromAnchor = false;
bool g_dragEnded = false;
// Set by F1 in an open menu and used up by the next WM_COMMAND, which then shows help on the item
// instead of running it.
bool g_menuHelp = false;

LRESULT DefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // An MDI child must get its default handling from DefMDIChildProc, or the frame's handling of
  // child windows breaks; the style is read on each call.
  if (GetWindowLongPtrA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
    return DefMDIChildProcA(hWnd, message, wParam, lParam);
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

void MakeCurrent(HWND hWnd) {
  if (!TerIsCurrent(hWnd)) TerSelectWindow(hWnd);
}

void RemoveSelection() {
  // Changes the state only; a caller that needs the highlight gone from the screen repaints
  // itself.
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_NONE;
  t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
}

// The common tail: scroll bars, caret and the first-change notice.
void CommonTail(HWND hWnd) {
  // The handler before may have made another editor current, and everything below works on Ter(),
  // so the tail stops unless hWnd is still the current one.
  if (!g_open || !TerIsCurrent(hWnd)) return;
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  if (t.TerArg.ShowHorzBar || t.TerArg.ShowVertBar) TerUpdateScrollBars();
  if (g.CaretOwner == hWnd) {
    // CaretRow is CaretLine - TopLine and may lie outside the rows: a caret 3 lines above the top
    // gives -3, which reads row 0 here.
    const INT4 rowHeight = t.RowHeight[std::clamp(t.CaretRow, 0, TER_MAX_ROWS - 1)];
    // A Windows caret keeps the size it was created with, so a row of another height needs a new
    // caret; a row height of 0 leaves the present one alone.
    if (rowHeight != t.CaretHeight && rowHeight > 0) {
      DestroyCaret();
      TerShowCaret(rowHeight);
    }
    TerPlaceCaret();
    if (g.LeftStrip) {
      RECT strip{t.ClientRect.left, t.ClientRect.top, t.ClientRect.left + 4, t.ClientRect.bottom};
      // The strip is in client coordinates while this context's origins are shifted to the text
      // area, so both origins go to 0 for the fill and are then put back to TextRect's corner and
      // HorzOrigin, which text drawing relies on.
      SetViewportOrgEx(t.hTerDC, 0, 0, nullptr);
      SetWindowOrgEx(t.hTerDC, 0, 0, nullptr);
      FillRect(t.hTerDC, &strip, t.hBackBrush);
      SetViewportOrgEx(t.hTerDC, t.TextRect.left, t.TextRect.top, nullptr);
      SetWindowOrgEx(t.hTerDC, t.HorzOrigin, 0, nullptr);
      g.LeftStrip = 0;
    }
  }
  if (!t.ModifyNotified && t.TextModified && t.TerArg.NotifyWindow) {
    // Set before the send, because SendMessage returns only after the receiver has run; a message
    // it sends back here would reach this tail again and notify twice.
    t.ModifyNotified = 1;
    SendMessageA(t.TerArg.NotifyWindow, WM_USER + 1, reinterpret_cast<WPARAM>(hWnd), 0);
  }
}

// The caret and the selection's end move to a text position.
void CaretToMouse(INT4 line, INT4 column) {
  TerWindowState& t = Ter();
  t.CaretLine = line;
  t.CaretColumn = column;
  t.BlockLastLine = line;
  t.BlockEndColumn = column;
  t.CaretRow = t.CaretLine - t.TopLine;
}

void ButtonPress(HWND hWnd, WPARAM keys, LPARAM point) {
  TerShared& g = TerGlobals();
  SetCapture(hWnd);
  g.Dragging = 1;
  if (GetFocus() != hWnd) SetFocus(hWnd);
  MakeCurrent(hWnd);
  TerWindowState& t = Ter();
  // Must be read before RemoveSelection and before BlockKind is overwritten below, since both lose
  // whether a selection existed.
  if (t.BlockKind != BLOCK_NONE) g_extendFromAnchor = true;
  const bool shift = (keys & MK_SHIFT) != 0;
  if (!shift) {
    RemoveSelection();
    TerRepaint();
  }
  INT4 line = 0, column = 0;
  TerMousePosition(GET_X_LPARAM(point), GET_Y_LPARAM(point), line, column);
  // The middle button is tested first, so it selects columns even with the left one held; Alt
  // turns a left drag into columns too.
  if (keys & MK_MBUTTON)
    t.BlockKind = BLOCK_COLUMNS;
  else if (keys & MK_LBUTTON)
    t.BlockKind = mEditorPlatform().keyDown(VK_MENU) ? BLOCK_COLUMNS : BLOCK_CHARS;
  else if (keys & MK_RBUTTON)
    t.BlockKind = BLOCK_LINES;
  if (!shift) {
    t.BlockFirstLine = t.BlockLastLine = line;
    t.BlockStartColumn = t.BlockEndColumn = column;
    t.CaretLine = line;
    t.CaretColumn = column;
    g_extendFromAnchor = false;
  } else if (g_extendFromAnchor) {
    CaretToMouse(line, column);
  } else {
    t.BlockFirstLine = t.CaretLine;
    t.BlockStartColumn = t.CaretColumn;
    CaretToMouse(line, column);
    g_extendFromAnchor = true;
  }
  t.CaretRow = t.CaretLine - t.TopLine;
  TerRepaint();
}

void ButtonRelease(HWND hWnd) {
  ReleaseCapture();
  TerGlobals().Dragging = 0;
  MakeCurrent(hWnd);
  TerWindowState& t = Ter();
  t.BlockExtending = 0;
  // A click without movement leaves an empty block, dropped here. A block of lines is kept, since
  // equal ends still select one whole line.
  if ((t.BlockKind == BLOCK_CHARS || t.BlockKind == BLOCK_COLUMNS) && t.BlockFirstLine == t.BlockLastLine &&
      t.BlockStartColumn == t.BlockEndColumn)
    RemoveSelection();
}

// While the pointer is outside the client area, each pass extends the selection, scrolls towards
// the pointer and takes at most one mouse message; a pointer already inside goes straight to the
// final update.
void DragLoop(HWND hWnd, POINT point) {
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  g_dragEnded = false;
  bool released = false;
  while (!PtInRect(&t.ClientRect, point)) {
    INT4 line = 0, column = 0;
    TerMousePosition(point.x, point.y, line, column);
    CaretToMouse(line, column);
    // Painting is held off during the scrolls, so a pass that scrolls both ways is shown by the
    // one TerRepaint after them.
    g.PaintEnabled = 0;
    if (point.y < t.ClientRect.top) TerScrollUp();
    else if (point.y >= t.ClientRect.bottom) TerScrollDown();
    if (point.x < t.ClientRect.left) TerScrollLeft();
    else if (point.x >= t.ClientRect.right) TerScrollRight();
    g.PaintEnabled = 1;
    TerRepaint();
    MSG msg;
    // PeekMessage doesn't wait, so scrolling goes on under a resting pointer. A button release
    // taken here never reaches ButtonRelease, hence the capture and Dragging are ended on the
    // spot.
    if (PeekMessageA(&msg, hWnd, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) {
      point = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP) {
        g_dragEnded = true;
        released = true;
        ReleaseCapture();
        g.Dragging = 0;
        break;
      }
    }
    if (!GetCapture()) break;  // the capture was taken away: the drag is over
  }
  if (!released) {
    INT4 line = 0, column = 0;
    TerMousePosition(point.x, point.y, line, column);
    CaretToMouse(line, column);
    TerRepaint();
  }
}

void HorizontalScroll(WPARAM wParam) {
  TerWindowState& t = Ter();
  const INT4 length = t.LineLength[t.CaretLine];
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: TerScrollLeft(); break;
    case SB_LINERIGHT: TerScrollRight(); break;
    case SB_PAGELEFT:
      // The bar moves the caret, not the origin, and keeps it within its line: from column 30 with
      // 80 window columns, a page left ends at 0.
      t.CaretColumn = std::clamp(t.CaretColumn - t.WindowColumns, 0, length);
      TerRepaint();
      break;
    case SB_PAGERIGHT:
      t.CaretColumn = std::min(t.CaretColumn + t.WindowColumns, length);
      TerRepaint();
      break;
    case SB_THUMBTRACK:
      // The thumb position is a percentage of MaxLineLength: 50 with a maximum of 300 gives column
      // 150, cut to the caret line's length if that is shorter.
      t.CaretColumn = std::min(static_cast<INT4>(HIWORD(wParam)) * TerGlobals().MaxLineLength / 100, length);
      TerRepaint();
      break;
    default: break;
  }
}

void VerticalScroll(WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: TerScrollUp(); break;
    case SB_LINEDOWN: TerScrollDown(); break;
    case SB_PAGEUP: TerPageUp(); break;
    case SB_PAGEDOWN: TerPageDown(); break;
    case SB_THUMBTRACK: TerGotoLine(static_cast<INT4>(HIWORD(wParam)) * Ter().LineCount / 100 + 1); break;
    default: break;
  }
}

void OnChar(WPARAM code) {
  switch (code) {
    case 8: TerBackSpace(); break;
    case 9: TerTab(); break;
    case 13: {
      const bool ctrl = mEditorPlatform().keyDown(VK_CONTROL);
      // Passes 1 for plain Enter when enterExecutes() holds and for Ctrl+Enter when it doesn't;
      // the other two combinations pass 0.
      TerReturn(ctrl == !mEditorSessionLink().enterExecutes() ? 1 : 0);
      break;
    }
    case 27: TerClearInput(); break;
    default: TerInsertChar(static_cast<INT4>(code & 0xFF)); break;
  }
}

}  // namespace

INT4 TerTranslateAccel(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const HACCEL accel = TerGlobals().hAccel;
  if (!accel) return 0;
  MSG msg{hWnd, message, wParam, lParam, 0, {0, 0}};
  if (!TranslateAcceleratorA(hWnd, accel, &msg)) return 0;
  MSG pending;
  // The message loop may already have queued a WM_CHAR or menu message for the same keystroke;
  // removing these keeps an accelerator key from also being typed or opening a menu.
  for (UINT kind : {WM_CHAR, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR, WM_SYSKEYDOWN, WM_SYSKEYUP,
                    WM_SYSCOMMAND, WM_SYSCHAR})
    while (PeekMessageA(&pending, hWnd, kind, kind, PM_REMOVE)) {
    }
  return 1;
}

INT4 mTerCreate(TerCreateParams& params) {
  g_created = true;
  const INT4 made = TerCreateWindow(params);
  // A failed creation leaves g_open as it was, because editors opened earlier may still need the
  // tail.
  if (made) g_open = true;
  return made;
}

LRESULT CALLBACK TerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TerGlobals().Creating || !TerWindowIsOpen(hWnd)) return DefaultProc(hWnd, message, wParam, lParam);
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && TerTranslateAccel(hWnd, message, wParam, lParam))
    return 1;
  MakeCurrent(hWnd);
  // The test for 0 keeps WM_NULL from matching a DialogHelpMessage that is still 0.
  if (message != 0 && message == TerGlobals().DialogHelpMessage) {
    // The Help button of an editor dialog.
    mEditorPlatform().help(hWnd, TerGlobals().DialogHelpFile, HELP_CONTEXT, TerGlobals().DialogHelpContext);
    return 0;
  }
  switch (message) {
    case WM_DESTROY:
      // The window goes: its lines, tables and slot are freed with it.
      TerCloseEditor(hWnd);
      // g_open serves every editor window, so it stays true while another slot is in use.
      g_open = TerSlotsInUse() > 0;
      return 0;
    case WM_SETFOCUS:
      TerShowCaret(TerLineHeight(Ter().CaretLine));
      mEditorSessionLink().toolbarCustomize(hWnd);
      break;
    case WM_KILLFOCUS:
      DestroyCaret();
      TerGlobals().CaretOwner = nullptr;
      break;
    case WM_PAINT: TerOnPaint(); break;
    // Swallowed, because the default handling would destroy the window.
    case WM_CLOSE: return 0;
    case WM_QUERYENDSESSION: break;
    case WM_SYSCOLORCHANGE: TerReadSystemColors(); return 0;
    case WM_GETDLGCODE: return 135;
    case WM_KEYDOWN:
      if (wParam == VK_APPS) {
        mEditorSessionLink().contextMenu(hWnd, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR: OnChar(wParam); break;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (g_menuHelp) {
        mEditorPlatform().help(hWnd, TerGlobals().HelpFile, HELP_CONTEXT, id);
        g_menuHelp = false;
        break;
      }
      // A nonzero high word marks a command that came from an accelerator, not from a menu.
      if (!TerRunCommand(id, HIWORD(wParam) != 0)) return DefaultProc(hWnd, message, wParam, lParam);
      break;
    }
    case WM_TIMER:
      if (wParam == 1) TerRepaint();
      break;
    case WM_HSCROLL:
      if (TerGlobals().Dragging) return 0;
      HorizontalScroll(wParam);
      break;
    case WM_VSCROLL: VerticalScroll(wParam); break;
    case WM_ENTERIDLE:
      if (wParam == MSGF_MENU && mEditorPlatform().keyDown(VK_F1)) {
        g_menuHelp = true;
        // The posted Return chooses the highlighted menu item, whose WM_COMMAND then finds
        // g_menuHelp set.
        PostMessageA(hWnd, WM_KEYDOWN, VK_RETURN, 0);
      }
      break;
    case WM_MOUSEMOVE:
      if (TerGlobals().Dragging) DragLoop(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_MBUTTONDOWN:
      if (GetFocus() != hWnd) break;
      [[fallthrough]];
    case WM_LBUTTONDOWN: ButtonPress(hWnd, wParam, lParam); break;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP: ButtonRelease(hWnd); break;
    case WM_LBUTTONDBLCLK: TerSelectWord(); break;
    default: return DefaultProc(hWnd, message, wParam, lParam);
  }
  CommonTail(hWnd);
  return 0;
}

bool TerEditorCreated() { return g_created; }
