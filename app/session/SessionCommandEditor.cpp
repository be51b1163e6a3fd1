// The Command Line Editor (see SessionCommandEditor.h).
#include "session/SessionCommandEditor.h"


#include <cstdio>

#include "compute/WindowSideState.h"
#include "interp/ParsedCommand.h"
#include "session/SessionErrorBox.h"
#include "session/SessionGenerated.h"
#include "session/SessionPrompts.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Lets the user edit a block of command text in a modal dialog and submits the result as generated
// command text. One static record holds the text: helpers rewrite it in place, DialogProc loads
// the edit control from it at start-up and stores the control's text back only when OK is
// accepted. mSessionCommandLineEditor sets the order: take a selection, strip prompts, make line
// ends CR LF, run the dialog, then submit. EditProc sits in front of the edit control and turns
// its submit and clear keys into the dialog's own actions.
constexpr int kEditId = 5010;
// Windows uses the low four bits of a WM_SYSCOMMAND id itself and starts its own ids at 0xF000, so
// an added id needs those bits clear and a lower value; 10000 is 0x2710.
constexpr UINT kClearCommand = 10000;

// The procedure the edit control had before WM_INITDIALOG replaced it; EditProc passes on to it
// whatever it does not consume.
WNDPROC g_editProc = nullptr;

// The high bit tells whether the key is down; the low bit is the toggle state and is masked out.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Posted rather than sent, so the key handler returns before DialogProc reads the text and ends
// the dialog. IDOK takes the same path as the OK button.
void Submit(HWND edit) { PostMessageA(GetParent(edit), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
void Clear(HWND dialog) { SetDlgItemTextA(dialog, kEditId, ""); }

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // The test below is an exclusive or. With the switch on, Enter alone gives false != true and
      // submits, while Ctrl+Enter gives true != true and goes on to the edit control; with the
      // switch off the two change places.
      if (wParam == VK_RETURN) {
        // Enter submits by the switch: alone when it is on, with Ctrl when it is off.
        if (KeyDown(VK_CONTROL) != (mCommandEditorEnterSubmits(2) != 0)) {
          Submit(edit);
          return 0;
        }
        break;
      }
      if (wParam == VK_F3) {
        Clear(GetParent(edit));
        return 0;
      }
      // The Session window's menu opens at the edit control's top left corner, converted from
      // screen to Session client coordinates. The key is consumed even when there is no Session
      // window.
      if (wParam == VK_APPS) {
        if (HWND session = static_cast<HWND>(mGetSessionWindow())) {
          RECT area;
          GetWindowRect(edit, &area);
          POINT corner{area.left, area.top};
          ScreenToClient(session, &corner);
          mSessionContextMenu(session, corner.x, corner.y);
        }
        return 0;
      }
      break;
    case WM_CHAR:
      // The Enter that submitted leaves no line end behind.
      if (wParam == '\r' && KeyDown(VK_CONTROL) != (mCommandEditorEnterSubmits(2) != 0)) return 0;
      // Ctrl+Enter arrives as a line feed character, not a carriage return, so it needs its own
      // test in the mode where Ctrl+Enter submits.
      if (wParam == '\n' && KeyDown(VK_CONTROL) && !mCommandEditorEnterSubmits(2)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt combinations come as WM_SYSKEYDOWN. Alt+F4 is consumed here, so it submits and never
      // reaches the default handling that would close the dialog.
      if (wParam == 'S' || wParam == VK_F4) {
        Submit(edit);
        return 0;
      }
      if (wParam == VK_F3) {
        Clear(GetParent(edit));
        return 0;
      }
      break;
    default: break;
  }
  // A replaced procedure has to be called through CallWindowProcA, because the stored value may be
  // a handle rather than a plain function address.
  return CallWindowProcA(g_editProc, edit, message, wParam, lParam);
}

// Every line (split at line feeds, a carriage return before one not counted) no
// longer than the input width; a longer one is named in a box.
bool LinesFit(const std::string& text) {
  const size_t width = static_cast<size_t>(mParsedCommand().InputWidth);
  size_t start = 0;
  // The <= lets the empty piece after a final line feed through and still ends: for "AB\n" start
  // is 0, then 3 (the size, length 0), then 4.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    // The length test keeps an empty line from looking at the character before its start. For
    // "ab\r\n" the length 3 becomes 2.
    if (length > 0 && text[start + length - 1] == '\r') --length;
    if (length > width) {
      const std::string message = "Command line <" + text.substr(start, length) + "> too long - break the line up.";
      mMessageBox(message.c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    start = end + 1;
  }
  return true;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      mSessionCentreDialog(dialog);
      HWND edit = GetDlgItem(dialog, kEditId);
      g_editProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
      SetWindowTextA(edit, mSessionCommandEditorState().text.c_str());
      SetFocus(edit);
      // An empty selection at 0 puts the caret before the text, so the first key typed replaces
      // nothing.
      SendMessageA(edit, EM_SETSEL, 0, 0);
      // With FALSE Windows gives this dialog its own copy of the system menu, so the added entry
      // shows in no other window.
      if (HMENU system = GetSystemMenu(dialog, FALSE)) {
        AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(system, MF_STRING, kClearCommand, "C&lear Commands\tF3");
      }
      return FALSE;  // the focus is set
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kClearCommand) {
        Clear(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F3) {
        Clear(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        HWND edit = GetDlgItem(dialog, kEditId);
        // GetWindowTextA counts the terminating null in the size it is given, so the buffer must
        // exceed the text length; its result, the characters copied, then trims the string.
        std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 10, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
        if (!LinesFit(text)) return TRUE;  // the dialog stays open
        // Stored only after the width check, so a refused or cancelled edit leaves the record as
        // it was.
        mSessionCommandEditorState().text = text;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

SessionCommandEditorState& mSessionCommandEditorState() {
  static SessionCommandEditorState state;
  return state;
}
const std::string& mSessionCommandEditorText() { return mSessionCommandEditorState().text; }
void mSessionSetCommandEditorText(const std::string& text) { mSessionCommandEditorState().text = text; }

// The selection goes into a local string first: on result 1 the record still holds its former
// text, which mSessionCommandLineEditor falls back on.
INT4 mSessionCopySelectionToCommand() {
  std::string selected;
  if (!mSessionSelectEditor() || !TerGetSelectedText(selected)) return 1;
  mSessionCommandEditorState().text = selected;
  return 0;
}

// Lines with prompt length 0 are dropped, so text without any prompt becomes empty. If ">" counts
// as a prompt of length 1, ">a\nout\n>b" becomes "a\nb\n". The line views point into the record,
// which is therefore replaced only after the loop.
void mSessionKeepPromptedLines() {
  std::string kept;
  size_t start = 0;
  while (start < mSessionCommandEditorState().text.size()) {
    size_t end = mSessionCommandEditorState().text.find('\n', start);
    if (end == std::string::npos) end = mSessionCommandEditorState().text.size();
    const std::string_view line(mSessionCommandEditorState().text.data() + start, end - start);
    if (const INT4 prompt = mSessionPromptLength(line)) {
      kept.append(line.substr(static_cast<size_t>(prompt)));
      kept.push_back('\n');
    }
    start = end + 1;
  }
  mSessionCommandEditorState().text = kept;
}

// Text already converted passes through unchanged, since a line feed after a carriage return gets
// no second one: "a\nb\r\n" becomes "a\r\nb\r\n". The reserve covers the worst case, text made of
// line feeds alone.
void mSessionCommandTextToCRLF() {
  std::string converted;
  converted.reserve(mSessionCommandEditorState().text.size() * 2);
  for (size_t i = 0; i < mSessionCommandEditorState().text.size(); ++i) {
    if (mSessionCommandEditorState().text[i] == '\n' && (i == 0 || mSessionCommandEditorState().text[i - 1] != '\r')) converted.push_back('\r');
    converted.push_back(mSessionCommandEditorState().text[i]);
  }
  mSessionCommandEditorState().text = converted;
}

// DialogBoxParamA gives 0 or -1 when the dialog cannot be run; both count as cancelled here, so
// nothing is submitted.
INT4 mSessionRunCommandEditor(HWND owner) {
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "CommandEditor", owner, DialogProc, 0);
  return result == 1 ? 1 : 0;
}

void mSessionCommandLineEditor(HWND frame) {
  const HWND focus = GetFocus();
  if (mSessionCopySelectionToCommand() == 0) {
    mSessionKeepPromptedLines();
  } else {
    std::string history;
    // The history is asked only when the Session window gave no selection. If it has none either,
    // the dialog opens on the text last held.
    if (mSessionShellCalls().historySelection(history)) mSessionCommandEditorState().text = history;
  }
  mSessionCommandTextToCRLF();
  if (mSessionRunCommandEditor(frame)) {
    // Both selections are dropped only on a submit; after a cancel they stay as they were.
    mSessionClearSelection();
    mSessionShellCalls().cancelHistorySelection();
    mSessionSubmitCommandText(mSessionCommandEditorState().text.c_str());
  }
  if (focus) SetFocus(focus);
}
