// The parts both styles of the file dialog hooks share (see FileDialogControls.h).
#include "files/dialogs/FileDialogControls.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "files/dialogs/EraseColumnsDialog.h"
#include "files/store/DataFileLibrary.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FilePreview.h"

// Shared steps for two styles of dialog hook, working on one FileDialogState that the caller owns
// and passes in lCustData. It is stored in the window's user data at WM_INITDIALOG, so earlier
// messages get null and callers must test for it. Preview state is kept apart, in the preview
// record of mEFileRecords, and clearing i4Sized there is what drops a preview.
FileDialogState* mFileDialogHookState(HWND dialog, UINT message, LPARAM lParam) {
  if (message != WM_INITDIALOG) return reinterpret_cast<FileDialogState*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  auto* state = reinterpret_cast<FileDialogState*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
  SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return state;
}

void mFileDialogEnable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// In "C:\my.dir\data" the last period is followed by a backslash, so it belongs to the folder and
// the answer is false.
bool mFileNameHasPeriod(const std::string& name) {
  const size_t period = name.rfind('.');
  return period != std::string::npos && name.find('\\', period) == std::string::npos;
}

void mFileDialogClearSized() {
  if (_PREVIEWINFO* p = mEFileRecords().preview.get()) p->i4Sized = 0;
}

INT4 mFileDialogFileButtons(HWND dialog, const std::string& path) {
  const INT4 kind = mFileKind(path.c_str());
  mFileDialogEnable(dialog, kPreviewButton, true);
  if (kind >= 1 && kind <= 4) {
    mFileDialogEnable(dialog, kOptionsButton, false);
    mFileDialogEnable(dialog, kDescriptionButton, mFileHasDescription(path.c_str(), kind) == 1);
  } else {
    // Options is left as it stood for other kinds.
    mFileDialogEnable(dialog, kDescriptionButton, false);
  }
  return kind;
}

void mFileDialogNoteType(const std::string& typeText, FileDialogState& state) {
  state.type = mFilterFileType(typeText, &state.extension);
}

bool mFileDialogMerging(HWND dialog) { return IsDlgButtonChecked(dialog, kMergeChoice) == BST_CHECKED; }

void mFileDialogOpenChoice(HWND dialog, const FileDialogState& state) {
  CheckRadioButton(dialog, kMergeChoice, kOpenChoice, kOpenChoice);
  const int show = state.offerMerge ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(dialog, kMergeChoice), show);
  ShowWindow(GetDlgItem(dialog, kOpenChoice), show);
}

bool mFileDialogOpenAccepted(HWND dialog, HWND owner, const std::string& path, FileDialogState& state) {
  _PREVIEWINFO* p = mEFileRecords().preview.get();
  // A preview of this same path is kept.
  if (p && p->i4Sized && !mPreviewHolds(path)) p->i4Sized = 0;
  const bool merging = state.offerMerge && mFileDialogMerging(dialog);
  if (merging) {
    INT4 total = mCountUsedCells();
    // A refusal returns before state.merge is written. 5000 cells pass without asking; 5001 bring
    // up the dialog.
    if (total > kMergeCellLimit && mEraseColumnsDialog(total, owner) != 1) return false;
  }
  state.merge = merging ? 1 : 0;
  return true;
}
