// The program's file dialog for a file kind: GetFileName runs the open (mode not 0)
// or save common file dialog with the name buffer (260 characters, in and out) as its
// initial name or pattern.
//
// The default runs the platform's common dialog with the dialog name as its title
// and no file-kind filters. Tests and the windowless Session host replace it with a
// FileNameDialog of their own.
#pragma once
#include "qvxtypes.h"

inline constexpr INT4 kFileDialogNameLength = 260;

// 1 when a name was chosen (it is in the buffer), 0 when cancelled (the buffer
// unchanged).
INT4 GetFileName(char* name, INT4 mode, const char* dialogName, INT4 fileKind);

class FileNameDialog {
 public:
  virtual ~FileNameDialog() = default;
  virtual INT4 getFileName(char* name, INT4 mode, const char* dialogName, INT4 fileKind);
};
FileNameDialog& mFileNameDialog();
void mSetFileNameDialog(FileNameDialog* dialog);  // nullptr restores the default
