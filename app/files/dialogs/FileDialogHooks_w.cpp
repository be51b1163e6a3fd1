// The hooks of the Explorer-style Open and Save As dialogs (see FileDialogHooks.h).
#include "files/dialogs/FileDialogHooks.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <string>

#include "dialogs/WindowFrameCalls.h"
#include "files/dialogs/FileDialogControls.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FileDialogButtons.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FilePreview.h"

namespace {

// Keeps the added buttons in step with the common dialog's file name and filter, and carries out
// their clicks. The hook's window is a child of the real dialog, so names, filter and folder are
// read from its parent. Opened runs first and fills the state; afterwards notices, clicks and, for
// Open, key releases in the subclassed name edit all work on that same state. NoteFilterType must
// run before state.type or state.extension is used. At OK, only the Open dialog can refuse.
constexpr int kTypeList = kFileTypeList, kNameEdit = kFileNameEdit, kNameBox = 1148;
constexpr char kStateProperty[] = "QvxFileDialogHook";

// The help topics of the controls the dialogs add, pairs of a control and its topic
// ended by a zero pair, as the help engine's pop-up and context-menu help read them.
constexpr DWORD kOpenHelpMap[] = {kDescriptionButton, 1, kOptionsButton, 2, kPreviewButton, 3,
                                  kMergeChoice,       4, kOpenChoice,    5, 0,              0};
constexpr DWORD kSaveHelpMap[] = {kDescriptionButton, 1, kOptionsButton, 2, 0, 0};

// Pop-up help (WM_HELP) or context-menu help (WM_CONTEXTMENU) for one of the added
// controls; other controls are left to the common dialog. True when answered.
bool ControlHelp(const FileDialogState& state, HWND control, UINT command) {
  const DWORD* map = state.save ? kSaveHelpMap : kOpenHelpMap;
  const int id = GetDlgCtrlID(control);
  // The map is walked in pairs up to the zero control. The whole map, not just the entry found,
  // goes to the help call, which looks up the topic itself.
  for (const DWORD* entry = map; entry[0] != 0; entry += 2)
    if (static_cast<int>(entry[0]) == id) {
      mWindowFrameCalls().callHelp(control, command, reinterpret_cast<uintptr_t>(map));
      return true;
    }
  return false;
}

bool HasPeriod(const std::string& name) { return mFileNameHasPeriod(name); }

// A text the common dialog answers to one of its CDM_ messages.
std::string CommonText(HWND dialog, UINT message) {
  char text[MAX_PATH * 2] = {};
  // The common dialog answers with a length, or a negative value on failure; both failure and no
  // text come back as an empty string.
  const LRESULT length = SendMessageA(GetParent(dialog), message, sizeof text, reinterpret_cast<LPARAM>(text));
  return length > 0 ? text : "";
}

std::string TypeDisplayText(HWND dialog) {
  char text[256] = {};
  GetDlgItemTextA(GetParent(dialog), kTypeList, text, sizeof text);
  return text;
}

void Enable(HWND dialog, int id, bool on) { mFileDialogEnable(dialog, id, on); }

// The common dialog's file-name control: an edit, or a combo box holding one.
int NameControl(HWND dialog) { return GetDlgItem(GetParent(dialog), kNameEdit) ? kNameEdit : kNameBox; }
HWND NameEdit(HWND dialog) {
  const HWND control = GetDlgItem(GetParent(dialog), NameControl(dialog));
  if (!control) return nullptr;
  HWND inner = nullptr;
  // The search stops at the first descendant of class "Edit", because returning FALSE ends the
  // enumeration. A control that has none inside is taken to be the edit itself.
  EnumChildWindows(
      control,
      [](HWND child, LPARAM found) -> BOOL {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Edit") != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&inner));
  return inner ? inner : control;
}
void SetName(HWND dialog, const std::string& name) {
  SendMessageA(GetParent(dialog), CDM_SETCONTROLTEXT, static_cast<WPARAM>(NameControl(dialog)),
               reinterpret_cast<LPARAM>(name.c_str()));
}

_PREVIEWINFO* Preview() { return mEFileRecords().preview.get(); }

void ClearSized() { mFileDialogClearSized(); }

// The file type and default extension of the selected filter.
void NoteFilterType(HWND dialog, FileDialogState& state) { mFileDialogNoteType(TypeDisplayText(dialog), state); }

INT4 EnableFileButtons(HWND dialog, const std::string& name) { return mFileDialogFileButtons(dialog, name); }

// The typed name with the filter's extension when it has none.
std::string WithExtension(std::string name, const FileDialogState& state) {
  // With the extension ".QXW", "data" becomes "data.QXW" while "data.txt" stays as typed.
  if (!HasPeriod(name) && !state.extension.empty()) name += state.extension;
  return name;
}

// A name in the folder the dialog shows, unless it says where it is.
std::string FullPath(HWND dialog, const std::string& name) {
  // A second character ':' or a leading backslash marks a name that carries its own place, as in
  // "C:\work\a.QXW"; others are put in the folder shown.
  const bool placed = (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
  std::string folder = placed ? mDialogFolderOf(name) : CommonText(dialog, CDM_GETFOLDERPATH);
  // If the dialog gives no folder, the one derived from the name is used. Trailing backslashes are
  // then cut, so "C:\work\" becomes "C:\work".
  if (folder.empty()) folder = mDialogFolderOf(name);
  while (folder.size() > 2 && folder.back() == '\\') folder.pop_back();
  return mDialogFullPath(name, folder);
}

void NameTyped(HWND dialog, FileDialogState& state) {
  // Whatever was previewed may not be the file now named, so this comes before every early return.
  ClearSized();
  const std::string typed = CommonText(dialog, CDM_GETSPEC);
  // Device names are sorted out before the open below, which could succeed on a device and pass it
  // off as a file.
  if (typed.empty() || mIsDeviceName(typed.c_str())) {
    Enable(dialog, kPreviewButton, false);
    return;
  }
  const std::string path = FullPath(dialog, WithExtension(typed, state));
  // Opening for reading is the test that the file exists; nothing is read from it here.
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    EnableFileButtons(dialog, path);
  } else {
    Enable(dialog, kPreviewButton, false);
    Enable(dialog, kDescriptionButton, false);
  }
}

// The file-name edit's keys reach the hook as they are released, before the edit
// handles them.
LRESULT CALLBACK NameEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window procedure gets no data of its own, so the state travels as a window property.
  auto* state = static_cast<FileDialogState*>(GetPropA(edit, kStateProperty));
  if (!state) return DefWindowProcA(edit, message, wParam, lParam);
  const WNDPROC previous = state->editProc;
  // By the time a key is released its character is already in the edit, so CDM_GETSPEC gives the
  // new text.
  if (message == WM_KEYUP) NameTyped(state->dialog, *state);
  // WM_NCDESTROY is the last message a window gets, so the property and the procedure are undone
  // here. The local copy of the old procedure still lets it see this message.
  if (message == WM_NCDESTROY) {
    RemovePropA(edit, kStateProperty);
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  return CallWindowProcA(previous, edit, message, wParam, lParam);
}

void SelectionChanged(HWND dialog) {
  ClearSized();
  const std::string path = CommonText(dialog, CDM_GETFILEPATH);
  // A path whose last part has no period, such as a folder "C:\work", gives an empty name and
  // turns the buttons off.
  const std::string name = HasPeriod(path) ? path.substr(path.find_last_of('\\') + 1) : "";
  if (name.empty() || mIsDeviceName(name.c_str())) {
    Enable(dialog, kPreviewButton, false);
    Enable(dialog, kDescriptionButton, false);
    return;
  }
  EnableFileButtons(dialog, path);
}

void TypeChanged(HWND dialog, FileDialogState& state) {
  SetName(dialog, "");
  // A names row given for the former type's file does not carry over to the new type.
  if (_EFILEOPTIONS* options = mEFileRecords().open.get()) options->u4NamesRowGiven = 0;
  NoteFilterType(dialog, state);
  const bool foreign = AlienFileType(state.type) != 0;
  Enable(dialog, kOptionsButton, foreign);
  // For the program's own types Preview waits until a file is named; for a foreign type it is left
  // as it was.
  if (!foreign) Enable(dialog, kPreviewButton, false);
  Enable(dialog, kDescriptionButton, false);
}

bool Merging(HWND dialog) { return mFileDialogMerging(dialog); }

void PressPreview(HWND dialog, FileDialogState& state) {
  if (_PREVIEWINFO* p = Preview()) p->i4Merge = Merging(dialog) ? 1 : 0;
  std::string name = CommonText(dialog, CDM_GETSPEC);
  // A typed name without a period gives way to the selected file, if that one has a period. With
  // "da" typed and "C:\work\b.txt" selected, the name becomes "b.txt".
  if (!HasPeriod(name)) {
    const std::string selected = CommonText(dialog, CDM_GETFILEPATH);
    if (HasPeriod(selected)) name = selected.substr(selected.find_last_of('\\') + 1);
  }
  if (name.empty()) {
    mAskForFileFirst();
    return;
  }
  // The filter's extension comes first. Only when the filter has none does the name's own kind
  // decide: ".QXJ" for kind 4, otherwise ".QXW".
  if (!HasPeriod(name))
    name += !state.extension.empty() ? state.extension : IsQuorvexWPJ(name.c_str()) == 4 ? ".QXJ" : ".QXW";
  const std::string path = FullPath(dialog, name);
  // A project is listed instead of previewed, so it returns before mPreviewFile.
  if (state.type == FILE_QXJ) {
    mViewProject(dialog, path.c_str(), true, true);
    return;
  }
  mPreviewFile(dialog, path, Merging(dialog) ? 1 : 0);
}

void PressOptions(HWND dialog, FileDialogState& state) {
  if (_PREVIEWINFO* p = Preview()) p->i4Merge = Merging(dialog) ? 1 : 0;
  std::string name = CommonText(dialog, CDM_GETSPEC);
  // With no name typed, the filter's display text is passed on in its place.
  if (name.empty()) name = TypeDisplayText(dialog);
  mRunOpenOptions(dialog, name, Merging(dialog) ? 1 : 0, state.type, mWindowFrameCalls().helpFileName());
}

// OK: a preview of another file than the one named no longer holds; a merge into a
// worksheet of more than 5000 cells first asks which columns to erase, and the OK is
// refused (false) unless the worksheet then fits; the Merge choice is taken.
bool FileAccepted(HWND dialog, FileDialogState& state) {
  // The path is completed the same way as in NameTyped, so that it can be compared with the file
  // previewed.
  const std::string path = FullPath(dialog, WithExtension(CommonText(dialog, CDM_GETSPEC), state));
  return mFileDialogOpenAccepted(dialog, GetParent(dialog), path, state);
}

bool Command(HWND dialog, FileDialogState& state, int id) {
  switch (id) {
    case kDescriptionButton:
      if (state.save)
        mDescriptionDialog(state.type == FILE_QXJ ? kHelpProjectDescription : kHelpSaveAsDescription);
      else
        mShowTypedFileDescription(dialog, CommonText(dialog, CDM_GETSPEC));
      return true;
    case kOptionsButton:
      if (state.save) {
        std::string name = CommonText(dialog, CDM_GETSPEC);
        if (name.empty()) name = TypeDisplayText(dialog);
        mRunSaveOptions(dialog, name, state.type, mWindowFrameCalls().helpFileName());
      } else {
        PressOptions(dialog, state);
      }
      return true;
    case kPreviewButton: PressPreview(dialog, state); return true;
    // False tells the hook that the id is not one of the added buttons, and the message is left to
    // the common dialog.
    default: return false;
  }
}

void SaveTypeChanged(HWND dialog, FileDialogState& state) {
  NoteFilterType(dialog, state);
  const bool foreign = AlienFileType(state.type) != 0;
  // Projects have options as well, although they are not a foreign type.
  Enable(dialog, kOptionsButton, foreign || state.type == FILE_QXJ);
  Enable(dialog, kDescriptionButton, !foreign && state.type != FILE_QXW_R10);
  const std::string name = CommonText(dialog, CDM_GETSPEC);
  // An empty name stays empty, and a filter without an extension leaves the name alone.
  if (!name.empty() && !state.extension.empty()) {
    const std::string renamed = mRenameForTypeExplorer(name, state.extension);
    SetName(dialog, renamed);
  }
}

void Opened(HWND dialog, FileDialogState& state) {
  // NameEditProc sees only the edit, so it needs this handle to reach the hook's dialog.
  state.dialog = dialog;
  // The parent is the visible dialog; centring the hook's own child window would only shift it
  // inside.
  mWindowFrameCalls().centerWindow(GetParent(dialog), 0);
  NoteFilterType(dialog, state);
  const bool foreign = AlienFileType(state.type) != 0;
  if (state.save) {
    Enable(dialog, kDescriptionButton, mTypeKeepsDescription(state.type));
    Enable(dialog, kOptionsButton, !mTypeKeepsDescription(state.type) || state.type == FILE_QXJ);
    if (state.type == FILE_QXJ)
      if (WorkSpace* workspace = mGetWorkSpace()) workspace->mReadProjectSaveOptions();
    // Saving needs neither the Merge choice nor the watch on the name edit, so the rest is for
    // Open.
    return;
  }
  mFileDialogOpenChoice(dialog, state);
  if (const HWND edit = NameEdit(dialog)) {
    // The property must be in place before the procedure is replaced, because NameEditProc falls
    // back to DefWindowProcA without it.
    SetPropA(edit, kStateProperty, &state);
    state.editProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NameEditProc)));
  }
  Enable(dialog, kOptionsButton, foreign);
  if (!foreign) Enable(dialog, kPreviewButton, false);
}

// A notice of the common dialog; false when it refuses the OK.
bool Notified(HWND dialog, FileDialogState& state, const OFNOTIFYA& notice) {
  switch (notice.hdr.code) {
    case CDN_SELCHANGE:
      if (!state.save) SelectionChanged(dialog);
      break;
    case CDN_TYPECHANGE:
      if (state.save)
        SaveTypeChanged(dialog, state);
      else
        TypeChanged(dialog, state);
      break;
    case CDN_HELP:
      mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT,
                state.save ? (state.type == FILE_QXJ ? kHelpSaveProjectDialog : kHelpSaveDialog)
                           : (state.type == FILE_QXJ ? kHelpOpenProjectDialog : kHelpOpenDialog));
      break;
    case CDN_FILEOK:
      // A refused merge comes back as false here, and the hook then keeps the dialog open.
      if (!state.save) return FileAccepted(dialog, state);
      break;
    default: break;
  }
  return true;
}

}  // namespace

UINT_PTR CALLBACK mFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that come before WM_INITDIALOG, which is why each case below tests it.
  FileDialogState* state = mFileDialogHookState(dialog, message, lParam);
  switch (message) {
    case WM_INITDIALOG:
      if (state) Opened(dialog, *state);
      return 0;
    case WM_NOTIFY:
      if (state && !Notified(dialog, *state, *reinterpret_cast<const OFNOTIFYA*>(lParam))) {
        // Refusing takes both this message result and the nonzero return value; either alone would
        // not hold the dialog open.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);  // the dialog stays open
        return 1;
      }
      return 0;
    case WM_COMMAND:
      return state && HIWORD(wParam) == BN_CLICKED && Command(dialog, *state, LOWORD(wParam)) ? 1 : 0;
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
      // Only for HELPINFO_WINDOW is hItemHandle a window; for a menu item it would be a menu
      // handle.
      return state && info && info->iContextType == HELPINFO_WINDOW &&
                     ControlHelp(*state, static_cast<HWND>(info->hItemHandle), HELP_WM_HELP)
                 ? 1
                 : 0;
    }
    case WM_CONTEXTMENU:
      // For this message wParam is the window that was right-clicked.
      return state && ControlHelp(*state, reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU) ? 1 : 0;
    default: return 0;
  }
}
