// Taking one worksheet out of a project file (see ProjectItemRetrieval.h).
#include "files/ui/ProjectItemRetrieval.h"

#include <windows.h>
#include <objbase.h>

#include "compute/WindowServices.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectQueries.h"
#include "files/store/ProjectServices.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/TextFileWindows.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kWorksheetItem = 3;  // the index kind of a worksheet item
constexpr size_t kLongestName = 260;
constexpr char kPlainPrefix[] = "Retrieving worksheet from file: ";

std::string TitleOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CurrentFolder() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string();
}

// An element of a storage opened for reading (exclusive); null when it is missing.
IStorage* OpenStorage(IStorage* parent, const std::string& name) {
  IStorage* child = nullptr;
  const std::wstring wide(name.begin(), name.end());
  if (FAILED(parent->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child)))
    return nullptr;
  return child;
}


}  // namespace

std::string mProjectWorksheetLine(const std::string& title, const std::string& project, INT4 saved) {
  const std::string line = mRetrievedLine(project, saved, "English (United States)");
  if (saved == 0 || line.rfind(kPlainPrefix, 0) != 0) return line;
  return "Retrieving worksheet '" + title + "' from file: " + line.substr(sizeof kPlainPrefix - 1);
}

INT4 mRetrieveProjectWorksheetItem(MHWND, const char* project) {
  const std::string item = mProjectObject().chosenWorksheet();
  if (!project || item.empty()) return 0;
  // Only the last part of a file name the project names is taken.
  const std::string fileName = TitleOf(mGetProjectItemFileName(project, item.c_str(), kWorksheetItem));
  bool reused = false;
  if (!fileName.empty()) {
    const INT4 reuse = mReuseOpenWorksheet(fileName);
    if (reuse == 0) return 0;
    reused = reuse == 1;
  }
  const std::string element = mGetProjectElementName(project, item.c_str(), kWorksheetItem);
  if (element.empty()) return 0;
  IStorage* root = nullptr;
  if (FAILED(mOpenCompoundFile(mWidePath(project), &root))) return 0;
  IStorage* worksheets = OpenStorage(root, "Worksheets");
  IStorage* storage = worksheets ? OpenStorage(worksheets, element) : nullptr;
  if (!storage) {
    if (worksheets) worksheets->Release();
    root->Release();
    return 0;
  }
  // Without a worksheet to load into (a new one refused, and the refusal reported)
  // nothing is read.
  const bool target = reused || !mNeedsNewWorksheet() || mTextFileWindows().openNewWorksheet();
  const INT4 status = target ? mLoadWorksheetStorage(storage) : 0;
  std::string line;
  if (!target) {
  } else if (status == 0) {
    if (!fileName.empty()) {
      std::string folder = CurrentFolder();
      if (!folder.empty() && folder.back() != '\\') folder += '\\';
      std::string name = (folder + fileName).substr(0, kLongestName);
      mTextFileWindows().setCurrentWorksheetName(name.c_str(), fileName.c_str());
    }
    Worksheet* worksheet = mGetCurrentWorksheet();
    const std::string title = worksheet ? worksheet->title : fileName;
    mTextFileWindows().infoSelectWorksheet(title.c_str());
    mSetCurrentWorksheetFileType(1);
    mFClearWorksheetModified();
    line = mProjectWorksheetLine(title, project, worksheet ? worksheet->timeSaved : 0);
  } else {
    line = mRetrieveErrorText(status);
  }
  if (!line.empty()) mWriteSessionLines(line);
  storage->Release();
  worksheets->Release();
  root->Release();
  return 1;
}
