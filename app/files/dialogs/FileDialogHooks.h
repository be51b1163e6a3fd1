// The hooks of the common Open and Save As dialogs and the buttons the program adds
// (Open: Description, Options, Preview and the Merge and Open choice; Save As:
// Description and Options): the buttons follow the typed or selected file and the
// chosen file type, Preview previews the file (or lists a project), and OK drops a
// preview of another file. Each dialog has two forms: the Explorer style with the
// child templates "OpenFileW32" and "SaveFileW32", under the newer Windows shell,
// and the older style with the whole templates "OpenFile" and "SaveFile".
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
  INT4 recordedIndex = 1;  // older style: the file type chosen at OK or Cancel (1-based)
  std::string typedName;   // older style: the name as it stood when the file type changed
};

// The hook of both Explorer-style dialogs; the record's lCustData is the
// FileDialogState.
UINT_PTR CALLBACK mFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The hook of both older-style dialogs, the same way.
UINT_PTR CALLBACK mOlderFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct OpenFileRequest;
struct SaveFileRequest;
// The common Open or Save As dialog over the owner in the Explorer style or the
// older one (the program chooses by the Windows shell's generation): 1 with the
// chosen file, the filter index and (Open) the Merge choice in the request, 0 when
// cancelled.
INT4 mRunOpenFileDialog(OpenFileRequest& request, HWND owner, bool explorer);
INT4 mRunSaveFileDialog(SaveFileRequest& request, HWND owner, bool explorer);
