// The options dialogs' entry: the checks made before a dialog is shown. The dialogs
// themselves are not part of this build: where one would be shown, nothing is shown
// and the answer is Cancel (0), so the caller's options stay as they were.
#include <windows.h>

#include <cstring>

#include "FileLibrary.h"

// Result 0 (1 for a handle that is no session); the result is also the last error,
// but for a missing file name (1).
INT4 EFileDoOptionsDialog(MHANDLE handle, MHWND, const char* fileName, void*, INT4, UINT4 fileType) {
  auto* head = handle ? static_cast<EFILEINFO*>(mLock(handle)) : nullptr;
  if (!head || head->i4HandleType != EFINFO_HANDLE) {
    if (head) {
      head->i2LastError = EFERR_INVALID_PARAMETERS;
      mUnlock(handle);
    }
    mAssert("pEFInfo->i4HandleType == EFINFO_HANDLE", "EFileDlg", __LINE__, MFALSE, 0);
    return 1;
  }
  INT2 result = 0;
  if (!fileName) {
    mAssert("ptFileName", "EFileDlg", __LINE__, MFALSE, 0);
    head->i2LastError = EFERR_INVALID_PARAMETERS;
  } else if (strstr(fileName, "*.*")) {
    mMessageBox("Options depend on the type of file you select. Please select a file first.", qvxfile::BoxCaption(),
                MB_ICONINFORMATION);
    head->i2LastError = result;
  } else {
    head->u4FileType = fileType;
    head->i2LastError = result;
  }
  mUnlock(handle);
  return result;
}
