// The File menu's dialog windows (see FileMenuWindows.h): the common Open and Save
// As dialogs in either style, the New dialog "FILENEW", the project item list
// "VIEWPROJECT" and "Submit a Macro".
#include "files/dialogs/FileMenuWindows.h"

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "dialogs/WindowFrameCalls.h"
#include "files/dialogs/FileDialogHooks.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FilePreview.h"
#include "qvxbase.h"

namespace {

// Runs the modal windows behind the File menu and turns what the user chose into a small integer
// or an updated request. The Open and Save As runners fill an OPENFILENAMEA, let PrepareStyle
// attach the hook and template of the wanted style, and copy name and filter back after the common
// dialog reports success. The other dialogs come from templates; the value their procedure passes
// to EndDialog is what the runner returns or maps. Each run's data stays on the runner's or
// caller's stack and reaches the window by pointer, while the macro dialog also needs two globals
// for its hook.
constexpr int kNewList = 12001, kHelpButton = 12000, kItemList = 10101, kItemDescription = 10102;
constexpr int kItemPreview = 10100;
constexpr UINT4 kHelpNew = 13910, kHelpItemList = 13917;

// The list dialogs end with the chosen line's position + 1, 0 for none.
INT_PTR EndWithChoice(HWND dialog, int list) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, list, LB_GETCURSEL, 0, 0);
  // Adding 1 keeps a choice of the first line apart from Cancel's 0: position 0 ends the dialog
  // with 1, position 3 with 4.
  EndDialog(dialog, chosen == LB_ERR ? 0 : chosen + 1);
  return TRUE;
}

// The result is a position, not a text, so the order of the lines in the list has to agree with
// kNewWorksheet and kNewProject, which mRunNewFileDialog compares it with.
INT_PTR CALLBACK NewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(dialog, kNewList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Quorvex Worksheet"));
      SendDlgItemMessageA(dialog, kNewList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Quorvex Project"));
      SendDlgItemMessageA(dialog, kNewList, LB_SETCURSEL, 0, 0);
      return TRUE;
    case WM_COMMAND:
      // The list also sends WM_COMMAND for mere selection changes, so its notification code must
      // be tested or the first click would close the dialog.
      if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kNewList && HIWORD(wParam) == LBN_DBLCLK))
        return EndWithChoice(dialog, kNewList);
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (LOWORD(wParam) == kHelpButton) {
        mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpNew);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// Lives in mRunProjectItemListDialog while the dialog is open. The lines are borrowed from the
// caller, not copied, so the caller's vector must stay unchanged for that time.
struct ItemList {
  std::string project;
  const std::vector<std::string>* lines = nullptr;
};

// The selected line of the item list ("" for none).
std::string SelectedLine(HWND dialog, const ItemList& list) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, kItemList, LB_GETCURSEL, 0, 0);
  // The list box position is used as an index into the vector, so the list must keep the order in
  // which the lines were added.
  if (chosen == LB_ERR || static_cast<size_t>(chosen) >= list.lines->size()) return {};
  return (*list.lines)[static_cast<size_t>(chosen)];
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test: "Worksheet: 'Sales'" passes, a line with that text further in does not.
bool IsWorksheetLine(const std::string& line) { return line.rfind("Worksheet: '", 0) == 0; }

INT_PTR CALLBACK ItemListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer. Windows sends messages such as WM_SETFONT
  // before that, hence the tests of shown below.
  const auto* shown = reinterpret_cast<const ItemList*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      const auto* list = reinterpret_cast<const ItemList*>(lParam);
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SetWindowTextA(dialog, ("Listing for project '" + list->project + "'").c_str());
      for (const std::string& line : *list->lines)
        SendDlgItemMessageA(dialog, kItemList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SendDlgItemMessageA(dialog, kItemList, LB_SETCURSEL, 0, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kItemList && HIWORD(wParam) == LBN_DBLCLK))
        return EndWithChoice(dialog, kItemList);
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (LOWORD(wParam) == kHelpButton) {
        mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpItemList);
        return TRUE;
      }
      if (LOWORD(wParam) == kItemList && HIWORD(wParam) == LBN_SELCHANGE && shown) {
        // Preview for a worksheet; Description only for one whose description
        // holds some text.
        const std::string line = SelectedLine(dialog, *shown);
        EnableWindow(GetDlgItem(dialog, kItemPreview), IsWorksheetLine(line));
        // The project is asked about a description only when the line is a worksheet's, because &&
        // stops at the first false.
        EnableWindow(GetDlgItem(dialog, kItemDescription),
                     IsWorksheetLine(line) &&
                         mProjectWorksheetHasDescription(shown->project.c_str(), line.c_str()) == 1);
        return TRUE;
      }
      if (LOWORD(wParam) == kItemPreview && shown) {
        const std::string line = SelectedLine(dialog, *shown);
        // The kind of line is tested again here instead of relying on the button being disabled
        // for other lines.
        if (IsWorksheetLine(line)) mPreviewProjectWorksheet(dialog, shown->project.c_str(), line.c_str());
        return TRUE;
      }
      if (LOWORD(wParam) == kItemDescription && shown) {
        const std::string line = SelectedLine(dialog, *shown);
        if (IsWorksheetLine(line)) mShowProjectWorksheetDescription(dialog, shown->project.c_str(), line.c_str());
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// The "Submit a Macro" dialog: F1 in any of its controls is its Help, through a
// message-filter hook of the thread while it is open (one at a time: it is modal).
constexpr int kMacroCommand = 1152, kMacroHelp = 9999;
// The edit limit and the IDOK buffer share this: 512 typed characters and the terminator fill 513
// bytes. EM_LIMITTEXT does not shorten text set by the program, so a longer command offered is cut
// when it is read back.
constexpr int kMacroRoom = 512;
// Set in WM_INITDIALOG and cleared by EndMacro. They are globals because a hook procedure is given
// no pointer of the program's own.
HWND g_macroDialog = nullptr;
HHOOK g_macroHook = nullptr;

LRESULT CALLBACK MacroF1Hook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // A negative code must be passed on untouched. A key message is addressed to the control with
  // the focus, so the dialog's children have to be matched as well as the dialog.
  if (code >= 0 && g_macroDialog && message && message->message == WM_KEYDOWN && message->wParam == VK_F1 &&
      (message->hwnd == g_macroDialog || IsChild(g_macroDialog, message->hwnd))) {
    // Posted, so Help opens after the hook has returned, through the same kMacroHelp case that a
    // command with that id takes.
    PostMessageA(g_macroDialog, WM_COMMAND, kMacroHelp, 0);
    // A nonzero result marks the message as handled, and the control does not get the key.
    return 1;
  }
  return CallNextHookEx(g_macroHook, code, wParam, lParam);
}

// OK and Cancel both leave through here, so the hook is removed before the dialog it refers to
// goes away. A hook that could not be set is null and is skipped.
void EndMacro(HWND dialog, INT_PTR result) {
  if (g_macroHook) UnhookWindowsHookEx(g_macroHook);
  g_macroHook = nullptr;
  g_macroDialog = nullptr;
  EndDialog(dialog, result);
}

INT_PTR CALLBACK MacroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* command = reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SendDlgItemMessageA(dialog, kMacroCommand, EM_LIMITTEXT, kMacroRoom, 0);
      // Uses lParam because command was read before the pointer was stored and is still null
      // during this message.
      SetDlgItemTextA(dialog, kMacroCommand, reinterpret_cast<std::string*>(lParam)->c_str());
      g_macroDialog = dialog;
      g_macroHook = SetWindowsHookExA(WH_MSGFILTER, MacroF1Hook, nullptr, GetCurrentThreadId());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          char text[kMacroRoom + 1] = {};
          GetDlgItemTextA(dialog, kMacroCommand, text, sizeof text);
          // Written for OK alone; after Cancel the caller still has the command it offered.
          if (command) *command = text;
          EndMacro(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndMacro(dialog, 0); return TRUE;
        case kMacroHelp: mWindowFrameCalls().callHelp(dialog, HELP_CONTENTS, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// The common dialog's record for either style: the hook and template of the style
// (the older style's templates are whole dialogs), the state for the hook.
void PrepareStyle(OPENFILENAMEA& ofn, FileDialogState& state, bool explorer, const char* explorerTemplate,
                  const char* olderTemplate) {
  ofn.hInstance = GetModuleHandleA(nullptr);
  // Flags are added to those already there, so the caller must assign its own first. Without the
  // two ENABLE flags the common dialog ignores lpfnHook and lpTemplateName.
  ofn.Flags |= OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
               (explorer ? OFN_EXPLORER : 0);
  ofn.lpTemplateName = explorer ? explorerTemplate : olderTemplate;
  ofn.lpfnHook = explorer ? mFileDialogHook : mOlderFileDialogHook;
  // The hook works on the caller's state through this pointer, so the state must outlive the
  // common dialog's call.
  ofn.lCustData = reinterpret_cast<LPARAM>(&state);
}

}  // namespace

INT4 mRunOpenFileDialog(OpenFileRequest& request, HWND owner, bool explorer) {
  FileDialogState state;
  state.offerMerge = request.offerMerge;
  OPENFILENAMEA ofn;
  CommonDialogBuffers buffers;
  // The buffers hold the memory that ofn points into, and the chosen name is read from them
  // afterwards, so they must live as long as ofn.
  mPrepareCommonDialog(ofn, buffers, owner, request.filter, request.title, request.filterIndex, "");
  ofn.lpstrDefExt = request.project ? "QXJ" : "QXW";
  ofn.Flags = OFN_FILEMUSTEXIST;
  PrepareStyle(ofn, state, explorer, "OpenFileW32", "OpenFile");
  // Cancel and a failure of the common dialog both give 0, and the request's results are left
  // unwritten.
  if (!GetOpenFileNameA(&ofn)) return 0;
  // In the older style the hook records the type itself when OK is pressed, as the list position +
  // 1: the third type, position 2, gives 3.
  request.filterIndex = explorer ? static_cast<INT4>(ofn.nFilterIndex) : state.recordedIndex;
  request.path = buffers.name.data();
  request.merge = state.merge;
  return 1;
}

INT4 mRunSaveFileDialog(SaveFileRequest& request, HWND owner, bool explorer) {
  FileDialogState state;
  // Must be set before the dialog opens, since the hook chooses between its Open and Save As
  // handling by it.
  state.save = true;
  OPENFILENAMEA ofn;
  CommonDialogBuffers buffers;
  mPrepareCommonDialog(ofn, buffers, owner, request.filter, request.title, request.filterIndex, request.path);
  // The replace question is the program's, asked once a name is chosen.
  ofn.Flags = 0;
  PrepareStyle(ofn, state, explorer, "SaveFileW32", "SaveFile");
  if (!GetSaveFileNameA(&ofn)) return 0;
  request.filterIndex = explorer ? static_cast<INT4>(ofn.nFilterIndex) : state.recordedIndex;
  request.path = buffers.name.data();
  return 1;
}

INT4 mRunNewFileDialog(HWND owner) {
  const INT_PTR chosen = DialogBoxParamA(GetModuleHandleA(nullptr), "FILENEW", owner, NewProc, 0);
  // Any other value, including the -1 of a dialog that could not be created, counts as cancelled.
  return chosen == kNewWorksheet ? kNewWorksheet : chosen == kNewProject ? kNewProject : kNewCancelled;
}

INT4 mRunProjectItemListDialog(HWND parent, const std::string& project, const std::vector<std::string>& lines) {
  // DialogBoxParamA returns after the dialog has ended, so a local can be handed over by address.
  ItemList list{project, &lines};
  return static_cast<INT4>(
      DialogBoxParamA(GetModuleHandleA(nullptr), "VIEWPROJECT", parent, ItemListProc, reinterpret_cast<LPARAM>(&list)));
}

INT4 mRunSubmitMacroDialog(HWND owner, std::string& command) {
  return DialogBoxParamA(GetModuleHandleA(nullptr), "MSUBMITMACRODLG", owner, MacroProc,
                         reinterpret_cast<LPARAM>(&command)) == 1
             ? 1
             : 0;
}
