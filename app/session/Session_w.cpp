// The Session window's procedure and its creation on the editor, and the default
// shell calls the window makes (see SessionWindow.h and SessionShell.h).
#include <windows.h>
#include <windowsx.h>
#include <commdlg.h>

#include <iterator>
#include <string>

#include "compute/WindowSideState.h"
#include "dataedit/CellEditServices.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionHost.h"
#include "interp/SessionServices.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "session/SessionGenerated.h"
#include "session/SessionOverflow.h"
#include "session/SessionSave.h"
#include "session/SessionSearch.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/SessionWindowServices.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "session/editor/TerPrint.h"
#include "session/editor/TerStateRecord.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Connects the Session window to the text editor. mSessionSetupEditor creates the editor, puts
// mSessionWndProc in front of its procedure and installs the objects below as the interpreter's
// links; mSessionTakeDownEditor removes those links. Window messages are then answered here,
// translated into editor commands, or passed through mSessionDefaultProc to the saved procedure in
// g_editorProc. While the interpreter waits for a line, waitForInputLine pumps those messages
// until a line or generated text is ready. Calls to the surrounding shell go through this slot, so
// they can be replaced without touching the window code.
constinit ServiceSlot<SessionShellCalls> g_shell;
// The procedure the window had before mSessionWndProc was put in front of it; null until
// mSessionSetupEditor has succeeded. mSessionTakeDownEditor leaves it set, because a window that
// is kept stays subclassed and its messages must still reach the editor.
WNDPROC g_editorProc = nullptr;

// The Session window services (SessionWindowServices.h) on the editor: the pending
// output flushed, the prompt line marked, the text saved and discarded, the lines
// cleared.
class EditorSessionServices final : public SessionEditor {
 public:
  // What is pending here is the output buffer, and it is written to the editor, not dropped;
  // mSessionDiscardOutput is the call that drops it.
  void clearPending() override { mSessionFlushOutput(); }
  INT4 markLine(INT4 mode) override {
    if (!mSessionSelectEditor()) return 0;
    return TerMarkLine(mode);
  }
  // Output still held for the editor belongs to the text being discarded: it goes
  // in first, so that it is not shown after the discard.
  void clearText(INT4 all) override {
    mSessionFlushOutput();
    if (mSessionSelectEditor()) TerSaveOverflow(all);
  }
  void resetLines() override {
    // Flushed first for the same reason as in clearText: text still in the buffer would otherwise
    // turn up later in the emptied document.
    mSessionFlushOutput();
    if (mSessionSelectEditor()) TerClearAll();
  }
};
EditorSessionServices g_services;

// An error of a generated command is noted for the line fetch.
class GeneratedErrorMark final : public DialogErrorMark {
 public:
  // Replaces the base class's noting without calling it, whereas clearErrorNoted below clears both
  // the base's mark and the generated one.
  void noteError() override { mSessionNoteGeneratedError(); }
  void clearErrorNoted() override {
    DialogErrorMark::clearErrorNoted();
    mSessionClearGeneratedError();
  }
};
GeneratedErrorMark g_errorMark;

class EditorCaret final : public SessionCaret {
 public:
  // Without an editor the caret is left alone and the result is 1.
  INT4 terMoveToEnd() override { return mSessionSelectEditor() ? mTerMoveToEnd() : 1; }
};
EditorCaret g_caret;

// The parent of an MDI child is the MDI client, which knows the active child. A window without a
// parent counts as not active.
bool IsActiveChild(HWND window) {
  const HWND client = GetParent(window);
  return client && reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == window;
}

// True when the command language is off and the output is read-only. Both WM_KEYDOWN and WM_CHAR
// ask this, because TranslateMessage has already queued the character by the time the key message
// is dispatched; stopping only one would let the other through.
bool EnterSwallowed() { return !mSessionCommandsEnabled(2) && mSessionOutputReadOnly(2); }

// Menu and accelerator commands the Session window maps onto the editor's.
LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The high word holds the notification code (menu or accelerator), so only the low word is
  // compared.
  const UINT id = LOWORD(wParam);
  // Sends the editor's own id back to this window. It passes through mSessionWndProc and this
  // function again, matches no case and so reaches the editor's procedure; an editor id added as a
  // case below would break that path.
  const auto editorCommand = [&](UINT editorId) {
    SendMessageA(window, WM_COMMAND, editorId, 0);
    return 0;
  };
  switch (id) {
    case 4005: return editorCommand(6038);
    case 4015: return editorCommand(6062);
    case 4020: return editorCommand(6029);
    case 4025: return editorCommand(6028);
    case 4030: return editorCommand(6030);
    case 4040: return editorCommand(6025);
    case 4006: mCUndoCurrentWorksheet(); return 0;
    case 1015:
      mSessionShellCalls().setDialogHelp("Save Session Window As");
      mSaveSessionWindow(window);
      mSessionShellCalls().clearDialogHelp();
      return 0;
    case 1020:
      mSessionShellCalls().setDialogHelp("Print Window");
      if (mSessionSelectEditor()) TerPrint();
      mSessionShellCalls().clearDialogHelp();
      return 0;
    // Cases that end in break do their part and then still let the editor see the command; those
    // that return keep it from the editor.
    case 6073: mSessionFindNext(); break;
    case 6120:
    case 6125: mSessionOpenFindReplace(window, id); break;
    case 6115:
      mSessionShellCalls().statusBarShowEditMode(mSessionOutputReadOnly(3));
      break;
    case 6145:
    case 6150:
    case 6155:
      // The three ids are 5 apart and become style numbers: 6145 gives 0, 6150 gives 1 and 6155
      // gives 2.
      if (mSessionSelectEditor()) TerApplyStyle(static_cast<INT4>((id - 6145) / 5));
      break;
    default: break;
  }
  return mSessionDefaultProc(window, message, wParam, lParam);
}

}  // namespace

SessionEditState mSessionGetEditState() {
  SessionEditState state;
  // TerGetEditState takes no window and reports on the current editor, so the Session's editor has
  // to be selected first. Without one, even clipboardText stays false.
  if (!mSessionSelectEditor()) return state;
  const TerEditState editor = TerGetEditState();
  state.canUndo = editor.canUndo;
  state.selection = editor.selection;
  state.selectionEditable = editor.selectionEditable;
  // Windows also offers CF_TEXT when a program has put only Unicode text on the clipboard, so this
  // one format is enough.
  state.clipboardText = IsClipboardFormatAvailable(CF_TEXT) != FALSE;
  return state;
}

// ------------------------------------------------------------------ shell calls

SessionShellCalls& mSessionShellCalls() { return g_shell.get(); }
void mSetSessionShellCalls(SessionShellCalls* calls) { g_shell.install(calls); }

void mWaitForInputLine() { mSessionShellCalls().waitForInputLine(); }

void SessionShellCalls::waitForInputLine() {
  // Characters held during the computation come first. If they include an Enter that makes a line
  // ready, the loop below ends before it fetches a message.
  mSessionReplayKeys();
  MSG msg;
  // Tested again after each message, since the Enter that completes a line is handled inside
  // DispatchMessageA.
  while (!mSessionInputReady(2) && !mSessionGeneratedTextPending()) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {  // the program is closing: the outer loop sees WM_QUIT again
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got < 0) return;
    const HWND dialog = mSessionFindReplaceDialog();  // the modeless find or replace dialog takes its keys
    if (dialog && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void SessionShellCalls::trackSystemMenuPopup(HWND window, LPARAM lParam) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  // The point of a non-client mouse message is already in screen coordinates. The GET_X and GET_Y
  // macros keep the sign, which matters on a monitor left of or above the primary one.
  if (menu) TrackPopupMenu(menu, TPM_RIGHTBUTTON, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, window, nullptr);
}

void SessionShellCalls::postFrameCommand(HWND session, UINT command) {
  // GA_ROOT climbs from the MDI child to the frame. The command is posted, so the caller goes on
  // at once and the frame acts on it when messages are next pumped.
  const HWND frame = session ? GetAncestor(session, GA_ROOT) : nullptr;
  if (frame) PostMessageA(frame, WM_COMMAND, command, 0);
}

// Leaves `file` unchanged and returns false when the user cancels.
bool SessionShellCalls::chooseSaveFile(HWND owner, const char* filter, const char* defaultExtension,
                                       std::string& file) {
  std::string filters(filter);  // the dialog's parts end with zero bytes
  for (char& c : filters)
    if (c == '|') c = '\0';
  // The list must end with two zero bytes: this one and the string's own terminator. "Text|*.txt"
  // becomes Text, zero, *.txt, zero, zero. It is added before c_str() is taken, as growing the
  // string could move it.
  filters.push_back('\0');
  char name[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filters.c_str();
  ofn.lpstrFile = name;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrDefExt = defaultExtension;
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
  // No system box for a drive that is not ready while the dialog runs.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const BOOL chosen = GetSaveFileNameA(&ofn);
  // The error mode belongs to the whole process, so it is put back before the result is looked at,
  // on cancel too.
  SetErrorMode(previousMode);
  if (!chosen) return false;
  file = name;
  return true;
}

// `file` is both input and output: the name passed in is proposed in the dialog, cut to 259
// characters, and is replaced only when the user confirms.
bool SessionShellCalls::chooseOverflowFile(std::string& file) {
  // The interpreter shows no prompts in batch runs: no dialog then.
  if (GETINTR() == 0) return false;
  char name[MAX_PATH] = {};
  lstrcpynA(name, file.c_str(), MAX_PATH);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetFocus();
  ofn.lpstrFile = name;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = "Save Session As";
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
  if (!GetSaveFileNameA(&ofn)) return false;
  file = name;
  return true;
}

// ------------------------------------------------------------------- the window

namespace {

// Copies a menu item of the frame's menu into a popup with its state and its text
// without accelerator and "&"; false when the menu lacks it.
bool CopyMenuItem(HMENU popup, HMENU source, UINT id) {
  char text[128] = {};
  if (GetMenuStringA(source, id, text, sizeof text, MF_BYCOMMAND) <= 0) return false;
  std::string plain;
  // "&Undo\tCtrl+Z" becomes "Undo": copying stops at the tab before the accelerator, and each "&"
  // is skipped.
  for (const char* p = text; *p && *p != '\t'; ++p)
    if (*p != '&') plain.push_back(*p);
  // Only the grayed, disabled and checked bits are carried over; other bits of the source item,
  // such as its highlight, do not belong in the popup.
  const UINT state = GetMenuState(source, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  AppendMenuA(popup, MF_STRING | state, id, plain.c_str());
  return true;
}

}  // namespace

void mSessionContextMenu(HWND window, int x, int y) {
  const HWND frame = GetAncestor(window, GA_ROOT);
  const HMENU source = frame ? GetMenu(frame) : nullptr;
  if (!source) return;
  // The states are copied once, below, so the frame's menu must be brought up to date before that.
  mSessionShellCalls().updateMenusForWindow(source);
  const HMENU popup = CreatePopupMenu();
  const UINT groups[][3] = {{4005, 0, 0}, {4015, 4020, 4025}, {4030, 0, 0}, {6100, 6105, 0}, {6120, 6125, 0},
                            {6145, 6150, 6155}};
  // Undo; Delete, Copy, Cut and Paste; next and previous command; find and
  // replace; the three styles: a separator after each group that has an item.
  const int separatorAfter[] = {1, 0, 1, 1, 1, 0};
  // Carried over a group that has no separator of its own: Delete, Copy and Cut share one with
  // Paste, so it appears if at least one of the four was copied.
  bool any = false;
  for (size_t g = 0; g < std::size(groups); ++g) {
    for (UINT id : groups[g])
      if (id != 0 && CopyMenuItem(popup, source, id)) any = true;
    if (separatorAfter[g] && any) {
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      any = false;
    }
  }
  POINT point{x, y};
  ClientToScreen(window, &point);
  // The frame owns the popup, so a chosen item arrives there as WM_COMMAND, just as from its own
  // menu. The popup is attached to no window and therefore has to be destroyed here.
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, frame, nullptr);
  DestroyMenu(popup);
}

void mSessionSystemMenuPopup(HWND window, int x, int y) {
  const HWND frame = GetAncestor(window, GA_ROOT);
  const HMENU source = frame ? GetMenu(frame) : nullptr;
  if (!source) return;
  const HMENU popup = CreatePopupMenu();
  CopyMenuItem(popup, source, 1015);  // Save Window As
  CopyMenuItem(popup, source, 1020);  // Print Window
  // Here x and y are screen coordinates already, unlike those of mSessionContextMenu, so nothing
  // is converted.
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y, 0, frame, nullptr);
  DestroyMenu(popup);
}

void mSessionClearSelection() {
  const HWND window = static_cast<HWND>(mGetSessionWindow());
  if (!window) return;
  // The whole record is read, changed and written back, so that the fields outside the selection
  // keep their values.
  TerStateRecord state{};
  if (!TerGetState(window, state)) return;
  state.BlockKind = state.BlockFirstLine = state.BlockLastLine = state.BlockStartColumn = state.BlockEndColumn = 0;
  TerSetState(window, state);
  TerRepaint();  // the highlight goes
}

void mSessionNoOp() {}

SessionKeyState& mSessionKeyState() {
  static SessionKeyState state;
  return state;
}
bool mSessionKeyTyped() { return mSessionKeyState().keyTyped; }
void mSessionSetKeyTyped(bool typed) { mSessionKeyState().keyTyped = typed; }

LRESULT mSessionDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A procedure returned by SetWindowLongPtrA may be a handle instead of a plain address, so it
  // has to be called through CallWindowProcA. Without an editor, an MDI child needs
  // DefMDIChildProcA, not DefWindowProcA.
  if (g_editorProc) return CallWindowProcA(g_editorProc, window, message, wParam, lParam);
  return DefMDIChildProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK mSessionWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The find and replace message gets its number at run time and so cannot be a case label. In the
  // switch, break passes the message on to the editor and return ends it here.
  if (message == mSessionFindReplaceMessageId())
    return mSessionFindReplaceMessage(window, reinterpret_cast<const FINDREPLACEA*>(lParam));
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: mSessionShellCalls().redrawStatusBar(); break;
    case WM_NCACTIVATE:
      if (wParam) SetFocus(window);
      break;
    case WM_NCRBUTTONDOWN:
      // The press activates the window, so the release that follows finds it active and can open
      // the popup.
      if (!IsActiveChild(window)) SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
      return 0;
    case WM_NCRBUTTONUP:
      if (!IsActiveChild(window) || !mSessionShellCalls().okToDisplayPopupMenu()) return 1;
      // For this message wParam is the hit-test code: the caption opens the window's system menu,
      // the system-menu button the short Save and Print popup.
      if (wParam == HTCAPTION) {
        mSessionShellCalls().trackSystemMenuPopup(window, lParam);
        return 0;
      }
      if (wParam == HTSYSMENU) {
        mSessionSystemMenuPopup(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
      }
      return 1;
    case WM_KEYDOWN:
      // Ctrl+Break sets the cancel flag and still goes on to the editor.
      if (wParam == VK_CANCEL) mSetCancelRequested(MTRUE);
      if (wParam == VK_F1) {
        mSessionShellCalls().callHelp(window, HELP_CONTENTS, 0);
        return 0;
      }
      if (wParam == VK_RETURN && EnterSwallowed()) return 0;
      break;
    case WM_CHAR:
      // During a computation characters are held for mSessionReplayKeys. Character 3 (Ctrl+C) is
      // exempt, because a queued cancel would take effect only after the work it should stop.
      if (mInYieldLoop() && wParam != 3) {
        mSessionQueueKey(window, wParam);
        return 0;
      }
      if (wParam == 3) {
        mSetCancelRequested(MTRUE);
        return 0;
      }
      // Reached only by characters that are neither held nor a cancel. Replayed characters come
      // through here as well and set the flag then.
      mSessionKeyState().keyTyped = true;
      // Tested before EnterSwallowed, so the message also appears when Enter would have been
      // dropped anyway.
      if (wParam == 13 && mDEIsCellChangePending()) {
        mMessageBox("Before executing a command, accept, undo or ESCape the pending cell change in the Data Window",
                    mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
        mDEActivateDataWindow();
        return 0;
      }
      if (wParam == 13 && EnterSwallowed()) return 0;
      break;
    case WM_COMMAND: return OnCommand(window, message, wParam, lParam);
    case WM_RBUTTONDOWN:
      // The editor gets the right button press only with Shift and Ctrl both down; otherwise the
      // press just activates the window.
      if ((wParam & (MK_SHIFT | MK_CONTROL)) != (MK_SHIFT | MK_CONTROL)) {
        if (!IsActiveChild(window))
          SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        return 0;
      }
      break;
    case WM_RBUTTONUP:
      if (!IsActiveChild(window) || !mSessionShellCalls().okToDisplayPopupMenu()) return 1;
      mSessionContextMenu(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MDIACTIVATE:
      // Both the child losing activation and the one gaining it receive this message; lParam names
      // the one gaining it, so the menu bar is reset only then.
      if (reinterpret_cast<HWND>(lParam) == window) {
        mSessionShellCalls().resetMenuBar(window);
        mSetCTRLDtoCurrentWorksheet();
      }
      break;
    default:
      // Registered once, on first use. The id is 0 if registration failed, and the test against 0
      // keeps WM_NULL, also 0, from being taken for a help request.
      if (static const UINT dialogHelp = RegisterWindowMessageA("commdlg_help"); dialogHelp != 0 && message == dialogHelp) {
        mSessionShellCalls().dialogHelpRequest();
        return 0;
      }
      break;
  }
  return mSessionDefaultProc(window, message, wParam, lParam);
}

INT4 mSessionSetupEditor(HWND window, HWND frame, HWND client, INT4 lineCapacity) {
  TerCreateParams params{};
  params.x = 40;
  params.y = 40;
  params.width = 550;
  params.height = 300;
  params.LineCapacity = lineCapacity;
  params.ShowHorzBar = 1;
  params.ShowVertBar = 1;
  params.InitialLine = 1;
  params.FileName = "";
  params.hInst = GetModuleHandleA(nullptr);
  params.NotifyWindow = frame;
  params.hParentWnd = client;
  params.hTextWnd = window;
  params.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  const TerStyleFont fonts[3] = {{"Courier New", 10, 0}, {"Courier New", 10, 2}, {"Courier New", 10, 4}};
  for (int i = 0; i < 3; ++i) params.Fonts[i] = fonts[i];
  // On failure nothing has been subclassed or installed yet, so there is nothing to undo.
  if (!mTerCreate(params)) return 0;
  // Done after the editor is created, so that the procedure saved is the one to which
  // mSessionDefaultProc must pass messages.
  g_editorProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mSessionWndProc)));
  mSessionConnectEditor(window);
  return 1;
}

void mSessionConnectEditor(HWND window) {
  // The handle is set first because mSessionSelectEditor, on which the objects installed below
  // depend, finds the editor through it.
  mSetSessionWindow(window);
  mSessionSetFlushEveryWrite(false);
  mInstallSessionEditorLink();
  mSetSessionEditor(&g_services);
  mSetDialogErrorMark(&g_errorMark);
  mSetSessionCaret(&g_caret);
  // The installed objects are all static, so these pointers stay valid for as long as the program
  // runs.
  mSetSessionHost(&mSessionWindowHost());
}

void mSessionTakeDownEditor() {
  // Must come while the handle is still set: the flush empties the buffer in any case, and without
  // a window its text would be lost.
  mSessionFlushOutput();
  mSetSessionHost(nullptr);
  mSetSessionCaret(nullptr);
  mSetDialogErrorMark(nullptr);
  mSetSessionEditor(nullptr);
  mSetSessionWindow(nullptr);
}
