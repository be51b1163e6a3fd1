// The History window's procedure, its edit control and the appending of command
// lines (see HistoryWindow.h).
#include "shell/HistoryWindow.h"

#include <algorithm>
#include <string>

#include "files/store/ProjectSaved.h"
#include "shell/Help.h"
#include "shell/HistoryText.h"
#include "shell/Menus.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/Toolbar.h"

namespace {

// Appends command lines to a read-only edit control, keeps its text within a limit and lets each
// command decide whether a saved project stays saved. A line from the statistical side is cut and
// stripped of trailing blanks, then joins the path of other commands: line break added, room made,
// text inserted, change rule run. Cuts and selected lines are worked out on a copy of the
// control's text and then sent back to the control. The window creates and subclasses the control
// in WM_CREATE and forgets it in WM_DESTROY, so code outside that span must expect no control. The
// shared handlers take the window, control and original procedure as parameters, which lets a
// second window use them.
WNDPROC g_editProc = nullptr;

HWND Edit() { return static_cast<HWND>(mGetHistoryTextControl()); }

std::string ControlText(HWND edit) {
  const LRESULT n = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXT counts the terminator in the size it is given, so the string is first made one
  // longer and then cut back: 5 characters need a buffer of 6.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

// Replaces the control's text with redrawing off.
void SetTextQuietly(HWND edit, const char* text) {
  SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(edit, text);
  SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
  // Nothing was painted while redrawing was off, so the whole control has to be invalidated
  // afterwards.
  InvalidateRect(edit, nullptr, TRUE);
}

// Drops the older half of the text when the new text would pass the limit; false
// when the new text is longer than the limit.
bool MakeRoom(HWND edit, size_t newLength) {
  // The length includes the CR LF, so the longest command that still goes in has 159998
  // characters. Testing this first keeps the old text whole when the new one is refused.
  if (newLength > kHistoryTextLimit) return false;
  const std::string text = ControlText(edit);
  const size_t cut = mHistoryRoomCut(text, newLength);
  if (cut > 0) SetTextQuietly(edit, text.c_str() + cut);
  return true;
}

void Insert(HWND edit, const std::string& line) {
  SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
  // The length is read after MakeRoom may have shortened the text. An empty selection at the end
  // makes EM_REPLACESEL insert instead of overwriting what the user had selected, and that
  // selection is lost.
  const LRESULT end = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
}

// The context menu of the edit control or of the window's caption: items of the
// main menu (after its Edit popup was brought up to date), their texts without
// accelerators and "&", in their current state.
void TrackMenu(HWND window, const UINT* ids, size_t count, int x, int y) {
  const HWND frame = mShell().frame;
  if (!frame || !mOKToDisplayPopupMenu()) return;
  const HWND active = mShell().client
                          ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0))
                          : nullptr;
  // A menu is shown only for the active MDI child, which is why a right press activates the window
  // before the release asks for the menu.
  if (active != window) return;
  const HMENU bar = GetMenu(frame);
  // The states are copied from the main menu below, so it must be brought up to date first.
  if (bar) mUpdateMenusForWindow(mGetMainSubMenu(1), 0);
  const HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < count; ++i) {
    char text[128] = {};
    UINT state = MF_ENABLED;
    if (bar && GetMenuStringA(bar, ids[i], text, sizeof text, MF_BYCOMMAND) > 0) {
      state = GetMenuState(bar, ids[i], MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
    }
    AppendMenuA(menu, MF_STRING | state, ids[i], mStripMenuText(text).c_str());
  }
  // TPM_RETURNCMD hands back the chosen identifier, 0 when the menu was dismissed, so the menu can
  // be destroyed before the command is sent to the window.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, window, nullptr));
  DestroyMenu(menu);
  if (chosen) SendMessageA(window, WM_COMMAND, chosen, 0);
}

void EditContextMenu(HWND edit, int x, int y) {
  // Copy and select all, as mTextWindowMessage carries them out.
  static const UINT ids[] = {4020, 4040};
  TrackMenu(GetParent(edit), ids, std::size(ids), x, y);
}

void WindowMenu(HWND window, int x, int y) {
  static const UINT ids[] = {1015, 1020};
  TrackMenu(window, ids, std::size(ids), x, y);
}

void HelpContents(HWND window) { mCallHelp(window, mGetHelpFileName(), kHelpContents, 0); }

}  // namespace

HistoryState& mHistoryState() {
  static HistoryState state;
  return state;
}

HWND mCreateTextControl(HWND parent, int y) {
  RECT rc;
  GetClientRect(parent, &rc);
  const HWND edit = CreateWindowExA(
      WS_EX_CLIENTEDGE, "EDIT", "",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY,
      0, y, rc.right, std::max(0L, rc.bottom - y), parent, reinterpret_cast<HMENU>(kTextControlId),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (!edit) return nullptr;
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // the largest the control allows
  mResetTextRectangle(edit);
  return edit;
}

void mResetTextRectangle(HWND edit) {
  RECT rc;
  // The rectangle is taken from the client area as it is now, so this must be called again after
  // each change of the control's size.
  GetClientRect(edit, &rc);
  rc.left += 6;
  SendMessageA(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rc));
}

void mFHistoryAppend(FSTRING text, const INT4& length) {
  if (!text.ptText || length < 1) return;
  // A length of 600 reads 512 characters. The check above rules out negative lengths, which the
  // cast would turn into huge ones.
  std::string line(text.ptText, std::min(static_cast<size_t>(length), kHistoryLineLimit));
  const size_t last = line.find_last_not_of(' ');
  // A line of blanks only becomes empty, and mHistoryAppendCommand then ignores it: nothing is
  // added and the change rule does not run.
  line.resize(last == std::string::npos ? 0 : last + 1);
  mHistoryAppendCommand(line.c_str(), static_cast<INT4>(line.size()));
}

namespace {

// Appends the text and a line break; the line as appended.
std::string AppendLine(const char* text, INT4 length) {
  std::string line(text, static_cast<size_t>(length));
  line += "\r\n";
  const HWND edit = Edit();
  // The line is returned even when there is no control or no room, so the caller can still apply
  // the change rule to it.
  if (edit && MakeRoom(edit, line.size())) Insert(edit, line);
  return line;
}

}  // namespace

void mHistoryAppendCommand(const char* text, INT4 length) {
  if (!text || length < 1) return;
  const std::string line = AppendLine(text, length);
  // The rule is asked only while the project counts as saved, so lines read in an unsaved project
  // leave the retrieve flag alone. After RETR and then PROJ the project is still saved; a LET line
  // after them marks it changed.
  if (mGetProjectSaved() && !mHistoryLineKeepsSaved(line, mHistoryState().changeState)) mSetProjectSaved(MFALSE);
}

void mHistoryAppendNote(const char* text, INT4 length) {
  if (text && length >= 1) AppendLine(text, length);
}

INT4 mHistoryGetSelectedText() {
  const HWND edit = Edit();
  if (!edit) return 1;
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == end) return 1;
  const std::string lines = mHistorySelectedLines(ControlText(edit), start, end);
  // The zero fill and the 10 extra bytes leave the copied lines followed by a terminator.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, lines.size() + 10);
  if (!block) return 1;
  if (char* p = static_cast<char*>(GlobalLock(block))) {
    std::copy(lines.begin(), lines.end(), p);
    GlobalUnlock(block);
  }
  // The old block is freed only here, once the new one exists. The state record owns the block, so
  // a handle fetched earlier is no longer valid after this.
  mHistoryState().selectedBlock.reset(block);
  return 0;
}

HGLOBAL mHistorySelectedBlock() { return mHistoryState().selectedBlock.get(); }

void mHistoryClearSelection() {
  if (const HWND edit = Edit()) SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
}

MBOOL mHistoryTrimText(HWND edit, size_t extra, bool force) {
  const std::string text = ControlText(edit);
  const size_t kept = mHistoryTrimCut(text, extra, force);
  if (kept == std::string::npos) return MFALSE;
  // First visible line and selection must be read before the text is replaced, because
  // SetWindowTextA resets both.
  const LRESULT firstVisible = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const LRESULT removedLines = static_cast<LRESULT>(mHistoryLineOf(text, kept));
  SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(edit, text.c_str() + kept);
  // Positions move back by the characters removed, and those inside the removed part go to 0: with
  // 800 removed, 1000 becomes 200 and 500 becomes 0.
  const auto moved = [kept](DWORD at) { return at > kept ? static_cast<DWORD>(at - kept) : 0; };
  SendMessageA(edit, EM_SETSEL, moved(start), moved(end));
  const LRESULT nowFirst = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageA(edit, EM_LINESCROLL, 0, std::max<LRESULT>(0, firstVisible - removedLines) - nowFirst);
  SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(edit, nullptr, TRUE);
  return MTRUE;
}

void mHistoryScrollToEnd(HWND edit) {
  RECT rc{};
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
  TEXTMETRICA tm{};
  if (const HDC dc = GetDC(edit)) {
    // Measured in the font mCreateTextControl gives the control; another font there must be
    // followed here.
    const HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
  }
  // Without a device context the metrics stay 0, and the minimum of 1 prevents a division by zero.
  const LONG lineHeight = std::max(1L, tm.tmHeight + tm.tmExternalLeading);
  const LRESULT visible = std::max<LRESULT>(1, (rc.bottom - rc.top) / lineHeight);
  const LRESULT lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
  const LRESULT wanted = std::max<LRESULT>(0, lines - visible);
  const LRESULT first = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  // Only scrolls back, never forward. With 50 lines, 20 of them visible, the first line should be
  // at most 30; if it is 40, the text moves by -10. The -512 also moves the view left by up to 512
  // characters.
  if (first > wanted) SendMessageA(edit, EM_LINESCROLL, static_cast<WPARAM>(-512), wanted - first);
}

LRESULT mTextControlMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC original) {
  const HWND window = GetParent(edit);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_F1) {
        HelpContents(window);
        return 0;
      }
      // The menu key has no mouse position, so the menu opens at the control's upper left corner.
      if (wParam == VK_APPS) {
        POINT p{0, 0};
        ClientToScreen(edit, &p);
        EditContextMenu(edit, p.x, p.y);
        return 0;
      }
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        mShowContextMenuFromKeyboard(edit);
        return 0;
      }
      break;
    // Neither right-button message reaches the original procedure, so the control's built-in menu
    // does not appear in place of this one.
    case WM_RBUTTONDOWN: {
      const HWND active = mShell().client
                              ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0))
                              : nullptr;
      if (active != window && mShell().client)
        SendMessageA(mShell().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
      return 0;
    }
    case WM_RBUTTONUP: {
      // The coordinates are signed: a position of -5 arrives as 65531 in the low word, and the
      // cast to short restores it.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(edit, &p);
      EditContextMenu(edit, p.x, p.y);
      return 0;
    }
    default: break;
  }
  return CallWindowProcA(original, edit, message, wParam, lParam);
}

LRESULT CALLBACK mHistoryEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  return mTextControlMessage(edit, message, wParam, lParam, g_editProc);
}

bool mTextWindowMessage(HWND window, HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const UINT commdlgHelp = mCommonDialogHelpMessage();
  result = 0;
  switch (message) {
    case WM_CLOSE: return true;  // the window stays open
    case WM_MDIACTIVATE:
      // For the child, lParam names the window being activated, so losing activation does nothing
      // here. The message still goes on to default handling.
      if (reinterpret_cast<HWND>(lParam) == window) mSwapEditorMenu(window);
      return false;
    case WM_KEYDOWN:
      if (wParam != VK_F1) return false;
      HelpContents(window);
      return true;
    case WM_NCRBUTTONUP:
      if (wParam == HTSYSMENU) {
        // Non-client messages carry screen coordinates already, so no conversion is made.
        WindowMenu(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return true;
      }
      if (wParam == HTCAPTION) {
        const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        mTrackSystemMenuPopup(window, p);
        return true;
      }
      return false;
    case WM_COMMAND:
      if (!edit) return false;
      switch (LOWORD(wParam)) {
        case 4005: SendMessageA(edit, EM_UNDO, 0, 0); return true;
        case 4015: SendMessageA(edit, WM_CLEAR, 0, 0); return true;
        case 4020: SendMessageA(edit, WM_COPY, 0, 0); return true;
        case 4025: SendMessageA(edit, WM_CUT, 0, 0); return true;
        case 4030: SendMessageA(edit, WM_PASTE, 0, 0); return true;
        case 4040: SendMessageA(edit, EM_SETSEL, 0, -1); return true;
        default: return false;
      }
    default:
      // The test for 0 keeps WM_NULL, whose number is 0, from being taken as a help request if no
      // message number was obtained.
      if (message != commdlgHelp || commdlgHelp == 0) return false;
      mDialogHelpRequest();
      return true;
  }
}

LRESULT CALLBACK mHistoryWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND edit = Edit();
  switch (message) {
    case WM_CREATE: {
      const HWND control = mCreateTextControl(window, 0);
      // Returning -1 from WM_CREATE makes the creation of the window fail.
      if (!control) return -1;
      mSetHistoryTextControl(control);
      g_editProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mHistoryEditProc)));
      return 0;
    }
    case WM_DESTROY:
      // The parent test keeps a window from clearing the record of a control that belongs to
      // another window.
      if (edit && GetParent(edit) == window) mSetHistoryTextControl(nullptr);
      break;
    case WM_SIZE:
      if (edit) {
        MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        mResetTextRectangle(edit);
        // WM_QUERYOPEN sets the mark before an icon is opened, and the size message that follows
        // uses it once. The scroll comes after the resize because it depends on the new height.
        if (mHistoryState().restoredFromIcon) {
          mHistoryState().restoredFromIcon = false;
          mHistoryScrollToEnd(edit);
        }
      }
      break;
    case WM_QUERYOPEN: mHistoryState().restoredFromIcon = true; break;
    case WM_PAINT: {
      // BeginPaint and EndPaint validate the area; without them WM_PAINT would keep coming.
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(window, &ps);
      SetBkMode(dc, TRANSPARENT);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_SETFOCUS:
      if (edit) SetFocus(edit);
      mToolbarCustomize(window);
      return 0;
    case WM_COMMAND:
      // The control reports that it is out of space or at its limit. The forced trim drops older
      // lines, and the shared handler never sees this notification.
      if (LOWORD(wParam) == kTextControlId &&
          (HIWORD(wParam) == EN_ERRSPACE || HIWORD(wParam) == EN_MAXTEXT)) {
        if (edit) mHistoryTrimText(edit, kHistoryTrimExtra, true);
        return 0;
      }
      break;
    default: break;
  }
  // Messages that left the switch by break pass through the shared handler first, then the MDI
  // child default, which needs to see sizing and activation.
  if (LRESULT result = 0; mTextWindowMessage(window, edit, message, wParam, lParam, result)) return result;
  return DefMDIChildProcA(window, message, wParam, lParam);
}
