// The program's file dialog (see FileNameDialog.h).
#include "files/ui/FileNameDialog.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "qvxservice.h"

namespace {
// Shows the platform's open or save dialog through a replaceable service: GetFileName forwards to
// the installed FileNameDialog, whose base class runs the common dialog.
constinit ServiceSlot<FileNameDialog> g_dialog;
}  // namespace

FileNameDialog& mFileNameDialog() { return g_dialog.get(); }
void mSetFileNameDialog(FileNameDialog* dialog) { g_dialog.install(dialog); }

INT4 GetFileName(char* name, INT4 mode, const char* dialogName, INT4 fileKind) {
  return mFileNameDialog().getFileName(name, mode, dialogName, fileKind);
}

INT4 FileNameDialog::getFileName(char* name, INT4 mode, const char* dialogName, INT4) {
  char chosen[kFileDialogNameLength] = {};
  // The array starts zeroed and at most 259 characters are copied, so the text stays terminated.
  std::strncpy(chosen, name, kFileDialogNameLength - 1);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFile = chosen;
  ofn.nMaxFile = kFileDialogNameLength;
  ofn.lpstrTitle = dialogName;
  ofn.Flags = OFN_HIDEREADONLY | (mode ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  if (!(mode ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn))) return 0;
  // Reached only after a choice, so a cancelled dialog leaves the name alone; strncpy fills out
  // with zeros, so the caller's buffer must really hold 260 characters.
  std::strncpy(name, chosen, kFileDialogNameLength - 1);
  name[kFileDialogNameLength - 1] = 0;
  return 1;
}
