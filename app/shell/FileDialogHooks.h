// The hook of the Explorer-style common Open and Save As dialogs and the buttons
// their child templates add ("OpenFileW32": Description, Options, Preview and the
// Merge and Open choice; "SaveFileW32": Description and Options): the buttons
// follow the typed or selected file and the chosen file type, Preview previews the
// file (or lists a project), and OK drops a preview of another file.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"

struct FileDialogState {
  bool save = false;      // the Save As dialog
  INT4 offerMerge = 0;    // the Merge and Open choice is shown (Open)
  INT4 merge = 0;         // out: Merge was chosen
  UINT4 type = 0;         // the file type of the selected filter
  std::string extension;  // and its default extension (".QXW")
  HWND dialog = nullptr;  // the hook's child dialog
  WNDPROC editProc = nullptr;  // the file-name edit's own procedure
};

// The hook of both dialogs; the record's lCustData is the FileDialogState.
UINT_PTR CALLBACK mFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
