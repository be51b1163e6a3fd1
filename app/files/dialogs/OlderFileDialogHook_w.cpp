// The hook of the older-style Open and Save As dialogs (see FileDialogHooks.h). The
// hook sees the dialog's messages before the common dialog does: a command it
// answers is not handled further, so OK is refused by answering it. The common
// dialog puts the filter's pattern into the name when the file type or the folder
// changes; the hook's own handling of those changes is posted to run after that.
#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <string>

#include "dialogs/WindowFrameCalls.h"
#include "files/dialogs/FileDialogControls.h"
#include "files/dialogs/FileDialogHooks.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FileDialogButtons.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FilePreview.h"

namespace {

constexpr int kFolderList = 1121, kHelpButton = 1038;
// Posted to the dialog: the file type (wParam kAfterType) or the folder (kAfterFolder)
// changed and the common dialog has handled it.
constexpr UINT kAfterChange = WM_APP + 0x51;
constexpr WPARAM kAfterType = 1, kAfterFolder = 2;

std::string NameText(HWND dialog) {
  char text[MAX_PATH * 2] = {};
  GetDlgItemTextA(dialog, kFileNameEdit, text, sizeof text);
  return text;
}

std::string TypeText(HWND dialog) {
  char text[256] = {};
  GetDlgItemTextA(dialog, kFileTypeList, text, sizeof text);
  return text;
}

bool Foreign(const FileDialogState& state) { return AlienFileType(state.type) != 0; }

// A name without a period names a project or a worksheet.
std::string WithExtension(std::string name) {
  if (!mFileNameHasPeriod(name)) name += IsQuorvexWPJ(name.c_str()) == 4 ? ".QXJ" : ".QXW";
  return name;
}

std::string FullPath(const std::string& name) { return mDialogFullPath(name, mDialogFolderOf(name)); }

// The file type chosen, 1-based (1 when none is).
void RecordIndex(HWND dialog, FileDialogState& state) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, kFileTypeList, CB_GETCURSEL, 0, 0);
  state.recordedIndex = chosen == CB_ERR ? 1 : static_cast<INT4>(chosen) + 1;
}

void NameChanged(HWND dialog, FileDialogState& state) {
  if (state.save) {
    mFileDialogEnable(dialog, kOptionsButton, Foreign(state) || state.type == FILE_QXJ);
    return;
  }
  mFileDialogClearSized();
  mFileDialogEnable(dialog, kOptionsButton, Foreign(state));
  const std::string typed = NameText(dialog);
  bool found = false;
  if (!typed.empty() && !mIsDeviceName(typed.c_str())) {
    const std::string path = FullPath(WithExtension(typed));
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
      std::fclose(file);
      mFileDialogFileButtons(dialog, path);
      found = true;
    }
  }
  if (!found) {
    mFileDialogEnable(dialog, kPreviewButton, false);
    mFileDialogEnable(dialog, kDescriptionButton, false);
  }
}

void TypeChanged(HWND dialog, FileDialogState& state) {
  mFileDialogNoteType(TypeText(dialog), state);
  if (state.save) {
    const std::string name = state.typedName;
    if (!name.empty() && !state.extension.empty())
      SetDlgItemTextA(dialog, kFileNameEdit, mRenameForTypeOlder(name, state.extension).c_str());
    mFileDialogEnable(dialog, kOptionsButton, Foreign(state) || state.type == FILE_QXJ);
    mFileDialogEnable(dialog, kDescriptionButton,
                      state.type == FILE_QXW || state.type == FILE_QXW_PRE12 || state.type == FILE_QXT);
    return;
  }
  SetDlgItemTextA(dialog, kFileNameEdit, "");
  if (_EFILEOPTIONS* options = mEFileRecords().open.get()) options->u4NamesRowGiven = 0;
  mFileDialogOpenChoice(dialog, state);
  mFileDialogEnable(dialog, kOptionsButton, Foreign(state));
  if (!Foreign(state)) mFileDialogEnable(dialog, kPreviewButton, false);
  mFileDialogEnable(dialog, kDescriptionButton, false);
}

void FolderChanged(HWND dialog) {
  SetDlgItemTextA(dialog, kFileNameEdit, "");
  for (const int id : {kPreviewButton, kOptionsButton, kDescriptionButton}) mFileDialogEnable(dialog, id, false);
}

void PressPreview(HWND dialog, FileDialogState& state) {
  const bool merging = mFileDialogMerging(dialog);
  if (_PREVIEWINFO* p = mEFileRecords().preview.get()) p->i4Merge = merging ? 1 : 0;
  const std::string name = NameText(dialog);
  if (name.empty()) {
    mAskForFileFirst();
    return;
  }
  const std::string path = FullPath(WithExtension(name));
  if (state.type == FILE_QXJ) {
    mViewProject(dialog, path.c_str(), true, true);
    return;
  }
  mPreviewFile(dialog, path, merging ? 1 : 0);
}

void PressOptions(HWND dialog, FileDialogState& state) {
  const std::string name = NameText(dialog);
  if (!state.save)
    if (_PREVIEWINFO* p = mEFileRecords().preview.get()) p->i4Merge = mFileDialogMerging(dialog) ? 1 : 0;
  if (name.empty()) {
    mAskForFileFirst();
    return;
  }
  if (state.save)
    mRunSaveOptions(dialog, name, state.type, mWindowFrameCalls().helpFileName());
  else
    mRunOpenOptions(dialog, name, mFileDialogMerging(dialog) ? 1 : 0, state.type, mWindowFrameCalls().helpFileName());
}

// OK: false when the Open dialog refuses it. The preview holds only for the file
// named, with the extension Preview gives a name without one.
bool Accepted(HWND dialog, FileDialogState& state) {
  RecordIndex(dialog, state);
  if (state.save) return true;
  return mFileDialogOpenAccepted(dialog, dialog, FullPath(WithExtension(NameText(dialog))), state);
}

// A command of the dialog; true when the hook handled it whole.
bool Command(HWND dialog, FileDialogState& state, int id, int code) {
  switch (id) {
    case kFileNameEdit:
      if (code == EN_CHANGE) NameChanged(dialog, state);
      return false;
    case kFileTypeList:
      if (code == CBN_SELCHANGE) {
        state.typedName = NameText(dialog);
        PostMessageA(dialog, kAfterChange, kAfterType, 0);
      }
      return false;
    case kFolderList:
      if (code == LBN_DBLCLK) PostMessageA(dialog, kAfterChange, kAfterFolder, 0);
      return false;
    case IDOK: return !Accepted(dialog, state);
    case IDCANCEL: RecordIndex(dialog, state); return false;
    case kHelpButton:
      mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, state.save ? kHelpSaveDialog : kHelpOpenDialog);
      return true;
    case kDescriptionButton:
      if (state.save)
        mDescriptionDialog(state.type == FILE_QXJ ? kHelpProjectDescription : kHelpSaveAsDescription);
      else
        mShowTypedFileDescription(dialog, NameText(dialog));
      return true;
    case kOptionsButton: PressOptions(dialog, state); return true;
    case kPreviewButton:
      if (!state.save) PressPreview(dialog, state);
      return true;
    default: return false;
  }
}

void Opened(HWND dialog, FileDialogState& state) {
  state.dialog = dialog;
  mWindowFrameCalls().centerWindow(dialog, 0);
  mFileDialogNoteType(TypeText(dialog), state);
  if (!state.save) {
    mFileDialogOpenChoice(dialog, state);
    return;
  }
  mFileDialogEnable(dialog, kDescriptionButton, mTypeKeepsDescription(state.type));
  if (state.type == FILE_QXJ) {
    mFileDialogEnable(dialog, kOptionsButton, true);
    if (WorkSpace* workspace = mGetWorkSpace()) workspace->mReadProjectSaveOptions();
  }
}

}  // namespace

UINT_PTR CALLBACK mOlderFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FileDialogState* state = mFileDialogHookState(dialog, message, lParam);
  switch (message) {
    case WM_INITDIALOG:
      if (state) Opened(dialog, *state);
      return TRUE;  // the common dialog sets the focus
    case WM_COMMAND:
      return state && Command(dialog, *state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case kAfterChange:
      if (state && wParam == kAfterType) TypeChanged(dialog, *state);
      if (state && wParam == kAfterFolder) FolderChanged(dialog);
      return TRUE;
    default: return FALSE;
  }
}
