// Kinds, descriptions and previews of files chosen in the file dialogs (see
// FilePreview.h).
#include "files/ui/FilePreview.h"

#include <windows.h>
#include <direct.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "files/store/DataFileLibrary.h"
#include "files/store/ImportDriver.h"
#include "files/store/PreviewColumns.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/WorksheetFileFlows.h"
#include "interp/RunTimeErrors.h"

namespace {

// Classifies files picked in the file dialogs, resolves typed names to full paths and runs the
// column preview. A preview imports the file into the shared preview record, prepares its columns
// and then shows the dialog. That record's sized flag and file name tell later calls whether the
// import can be reused, so both must change together.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsDriveLetter(char c) { return isalpha(static_cast<unsigned char>(c)) != 0; }

bool BlankText(const char* text) {
  for (; text && *text; ++text)
    if (!isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

// The preview dialog over the prepared columns; its result becomes the sized flag.
INT4 RunPreviewDialog(MHWND owner, _PREVIEWINFO& p) {
  // With the sized flag still set, the columns prepared earlier are shown again as they are.
  if (!p.i4Sized && !mPreparePreviewColumns()) {
    mShowRunTimeErrors();
    return 0;
  }
  return mFileMenuDialogs().preview(owner, p.i4Merge) == 1 ? 1 : 0;
}

}  // namespace

INT4 mFileKind(const char* path) {
  if (!path || !*path) return 0;
  if (IsQuorvexWPJ(path) == 4) return 4;
  if (const INT4 native = IsQuorvexWks(path); native == 1 || native == 2) return native;
  return IsQuorvexPortableWks(path) != 0 ? 3 : 0;
}

INT2 mReadFileDescription(const char* path, INT4 kind, DESCRIPTIONINFO& description) {
  switch (kind) {
    case 1: return mGetWksDescription(path, &description);
    case 2: return mGetWKSDescription(path, &description);
    case 3: return mGetQXTDescription(path, &description);
    case 4: return mGetPRJDescription(path, &description);
    default: return 1;
  }
}

INT4 mFileHasDescription(const char* path, INT4 kind) {
  // Zeroed first, so that after a failed read the untouched text pointers are null, which
  // BlankText takes as blank and delete[] accepts.
  DESCRIPTIONINFO description{};
  const INT2 read = mReadFileDescription(path, kind, description);
  const bool any = read == 0 && (!BlankText(description.tCreator) || !BlankText(description.tDate) ||
                                 !BlankText(description.tComment));
  delete[] description.tCreator;
  delete[] description.tDate;
  delete[] description.tComment;
  return any ? 1 : 0;
}

INT4 mIsDeviceName(const char* text) {
  if (!text || !*text) return 0;
  const std::string name = Upper(text);
  for (const char* device : {"CON", "KBD", "COM1", "COM2", "AUX", "PRN", "LPT1", "LPT2", "NUL", "SCN", "LST"})
    if (name == device) return 1;
  return 0;
}

std::string mDialogFolderOf(const std::string& name) {
  std::vector<char> folder(MAX_PATH + 1, '\0');
  const bool drive = name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0]);
  // _getdcwd counts drives from 1 and takes 0 as the current one: "d:x" gives 'D' - 'A' + 1 = 4.
  const int number = drive ? toupper(static_cast<unsigned char>(name[0])) - 'A' + 1 : 0;
  // Without an answer for the drive the bare "D:" stands in for its folder, and without a drive
  // the empty text.
  if (!_getdcwd(number, folder.data(), static_cast<int>(folder.size()))) return drive ? name.substr(0, 2) : "";
  mStripTrailingBackslashes(folder.data());
  std::string result = folder.data();
  // A drive's root stripped to "D:" is the same folder.
  while (result.size() > 2 && result.back() == '\\') result.pop_back();
  return result;
}

std::string mDialogFullPath(const std::string& name, const std::string& folder) {
  const bool drive = name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0]);
  if (drive && name.size() >= 3 && name[2] == '\\') return name;
  // With folder "D:\Work", "D:sub\a" becomes "D:\Work\sub\a".
  if (drive) return folder + "\\" + name.substr(2);
  // Only the drive is taken from the folder: "\a" with "C:\Data" becomes "C:\a".
  if (!name.empty() && name[0] == '\\') return folder.substr(0, 2) + name;
  return folder + "\\" + name;
}

bool mPreviewHolds(const std::string& path) {
  const _PREVIEWINFO* p = mEFileRecords().preview.get();
  return p && p->i4Sized && Upper(path) == Upper(p->tSizedFile);
}

INT4 mPreviewFile(MHWND owner, const std::string& path, INT4 merge) {
  const EFileLibraryScope library;
  if (!library.bound() || !mFileFlowRecordsReady(false)) {
    mShowRunTimeErrors();
    return 0;
  }
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.i4Merge = merge ? 1 : 0;
  const std::string upper = Upper(path);
  // Must come before the new name is stored, since it compares with the old one; another file
  // drops the sized flag and so forces a new import.
  if (upper != Upper(p.tSizedFile)) p.i4Sized = 0;
  std::snprintf(p.tSizedFile, sizeof p.tSizedFile, "%s", upper.c_str());
  if (!p.i4Sized && !mEFileImport(path.c_str(), 1)) {
    mShowRunTimeErrors();
    return 0;
  }
  // A cancelled dialog stores 0, so the next preview of the same file imports it again and
  // mPreviewHolds answers false.
  p.i4Sized = RunPreviewDialog(owner, p);
  return p.i4Sized;
}

INT4 mPreviewProjectWorksheet(MHWND owner, const char* project, const char* item) {
  const EFileLibraryScope library;
  if (!library.bound() || !mFileFlowRecordsReady(false)) {
    mShowRunTimeErrors();
    return 0;
  }
  _PREVIEWINFO& p = *mEFileRecords().preview;
  std::snprintf(p.tSizedFile, sizeof p.tSizedFile, "%s", item ? item : "");
  if (!p.i4Sized && !mImportProjectWorksheet(project, item, 1)) {
    mShowRunTimeErrors();
    return 0;
  }
  return RunPreviewDialog(owner, p);
}
