// Taking one worksheet out of a project file (see ProjectItemRetrieval.h).
#include "files/ui/ProjectItemRetrieval.h"

#include <windows.h>
#include <objbase.h>

#include "compute/WindowServices.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectQueries.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/Notices.h"
#include "files/ui/ProjectGraphItems.h"
#include "files/ui/ProjectWindows.h"
#include "files/ui/TextFileWindows.h"
#include "graphlib/GraphLibraryServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kWorksheetItem = 3;  // the index kinds of a worksheet, a graph and a plot
constexpr INT4 kGraphItem = 7, kPlotItem = 12;
// Compared with the kind reported for the file in mShowEmbeddedGraphs; with another answer no list
// is shown.
constexpr INT4 kProjectFileKind = 4;  // what IsQuorvexWPJ answers for a project
// Found at whatever position in the chosen item's text, this mark makes it a plot (12); without it
// the item is looked up as a graph (7).
constexpr char kPlotMark[] = "MRGraph: '";
constexpr char kGraphReadError[] = "* ERROR * Error attempting to open or read Graphics file.";
constexpr char kCancelled[] = "* NOTE * Command cancelled.";
constexpr size_t kItemWordLength = 7;  // the characters of an item line the Session line leaves out
// Cuts the folder and file name after they are joined, so in an overlong path the end of the file
// name is lost, not the folder.
constexpr size_t kLongestName = 260;
constexpr char kPlainPrefix[] = "Retrieving worksheet from file: ";

// Cuts at the last backslash, slash or colon: "..\x\a.dat" and "C:a.dat" both give "a.dat", a
// plain name comes back whole, and a path ending in a separator gives an empty string.
std::string TitleOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CurrentFolder() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  // GetCurrentDirectoryA answers the length without the terminating zero when the path fits, and
  // the size it needs when it does not. A value not below the buffer size therefore means the
  // buffer holds no usable path, and the result is empty, as on failure.
  return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string();
}

// An element of a storage opened for reading (exclusive); null when it is missing.
IStorage* OpenStorage(IStorage* parent, const std::string& name) {
  IStorage* child = nullptr;
  const std::wstring wide(name.begin(), name.end());
  // Compound files demand exclusive sharing for an element opened inside another storage; other
  // share modes make the call fail. The caller owns the returned storage and has to release it
  // before the parent.
  if (FAILED(parent->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child)))
    return nullptr;
  return child;
}


}  // namespace

std::string mProjectWorksheetLine(const std::string& title, const std::string& project, INT4 saved) {
  const std::string line = mRetrievedLine(project, saved, "English (United States)");
  // rfind from position 0 tests for the prefix at the very start alone. A line in another form
  // passes through unchanged instead of being cut at the wrong place.
  if (saved == 0 || line.rfind(kPlainPrefix, 0) != 0) return line;
  // sizeof counts the terminating zero, so the 32 characters of the prefix are 33 less 1. What
  // follows them, the path and the saving time, is kept as mRetrievedLine wrote it.
  return "Retrieving worksheet '" + title + "' from file: " + line.substr(sizeof kPlainPrefix - 1);
}

INT4 mRetrieveProjectWorksheetItem(MHWND, const char* project) {
  const std::string item = mProjectObject().chosenWorksheet();
  // Up to the opened storage each failure returns 0 with no Session line and no Enter; past that
  // point the answer is 1 even when the load fails.
  if (!project || item.empty()) return 0;
  // Only the last part of a file name the project names is taken.
  const std::string fileName = TitleOf(mGetProjectItemFileName(project, item.c_str(), kWorksheetItem));
  bool reused = false;
  // An item with no stored file name skips the reopen question and later keeps whatever name its
  // worksheet has.
  if (!fileName.empty()) {
    const INT4 reuse = mReuseOpenWorksheet(fileName);
    // 0 ends the retrieval before the project file is opened. 1 means an open worksheet takes the
    // data, so no new one is asked for; other answers go on to the choice between the current and
    // a new worksheet.
    if (reuse == 0) return 0;
    reused = reuse == 1;
  }
  const std::string element = mGetProjectElementName(project, item.c_str(), kWorksheetItem);
  if (element.empty()) return 0;
  IStorage* root = nullptr;
  if (FAILED(mOpenCompoundFile(mWidePath(project), &root))) return 0;
  IStorage* worksheets = OpenStorage(root, "Worksheets");
  IStorage* storage = worksheets ? OpenStorage(worksheets, element) : nullptr;
  // One test covers both opens, since storage stays null when "Worksheets" is missing. Only what
  // was really opened is released here.
  if (!storage) {
    if (worksheets) worksheets->Release();
    root->Release();
    return 0;
  }
  // Without a worksheet to load into (a new one refused, and the refusal reported)
  // nothing is read.
  const bool target = reused || !mNeedsNewWorksheet() || mTextFileWindows().openNewWorksheet();
  // The 0 given without a target is no success, which is why target is tested before status below.
  const INT4 status = target ? mLoadWorksheetStorage(storage) : 0;
  std::string line;
  // The line stays empty, so nothing more is written to the Session window, but Enter is still
  // pressed and the waiting interpreter goes on.
  if (!target) {
  } else if (status == 0) {
    if (!fileName.empty()) {
      std::string folder = CurrentFolder();
      // A root folder such as "C:\" already ends in a backslash; "C:\Data" needs one before the
      // file name is joined on.
      if (!folder.empty() && folder.back() != '\\') folder += '\\';
      std::string name = (folder + fileName).substr(0, kLongestName);
      mTextFileWindows().setCurrentWorksheetName(name.c_str(), fileName.c_str());
    }
    Worksheet* worksheet = mGetCurrentWorksheet();
    // Asked for after the load, so the title is the one the loaded worksheet carries; the file
    // name stands in when there is no current worksheet.
    const std::string title = worksheet ? worksheet->title : fileName;
    mTextFileWindows().infoSelectWorksheet(title.c_str());
    mSetCurrentWorksheetFileType(1);
    // Comes after the load and the name and type calls, so that a change mark set by one of them
    // does not outlast the retrieval.
    mFClearWorksheetModified();
    line = mProjectWorksheetLine(title, project, worksheet ? worksheet->timeSaved : 0);
  } else {
    line = mRetrieveErrorText(status);
  }
  if (!line.empty()) mWriteSessionLines(line);
  mTextFileWindows().pressSessionEnter();
  // Released from the innermost outward: a storage inside a compound file becomes unusable once
  // its parent is gone.
  storage->Release();
  worksheets->Release();
  root->Release();
  return 1;
}

std::string mProjectGraphLine(const std::string& item, const std::string& project) {
  // The length test is needed because substr throws when its start lies beyond the end. An item of
  // exactly seven characters passes it and gives an empty name.
  const std::string name = item.size() < kItemWordLength ? std::string() : item.substr(kItemWordLength);
  return "Retrieving graph " + name + " from file: " + project;
}

namespace {

// The project's "Graphs" storage and the item's storage in it, opened for reading;
// released together.
struct GraphItemStorages {
  IStorage* root = nullptr;
  IStorage* graphs = nullptr;
  IStorage* item = nullptr;
  GraphItemStorages(const char* project, const std::string& element) {
    // Each open depends on the one before, so a failure leaves the later pointers null and a
    // caller needs to test item alone.
    if (FAILED(mOpenCompoundFile(mWidePath(project), &root))) root = nullptr;
    graphs = root ? OpenStorage(root, "Graphs") : nullptr;
    item = graphs ? OpenStorage(graphs, element) : nullptr;
  }
  ~GraphItemStorages() {
    // Children come before their parents in this list, and pointers left null by a failed open are
    // skipped.
    for (IStorage* storage : {item, graphs, root})
      if (storage) storage->Release();
  }
  // A copy would hold the same pointers and release them a second time.
  GraphItemStorages(const GraphItemStorages&) = delete;
  GraphItemStorages& operator=(const GraphItemStorages&) = delete;
};

// Reads the graph of the item storage into a new graph window: the window, or null.
MHWND ReadGraph(IStorage* storage, INT4 kind) {
  GraphWindows& library = mGraphWindows();
  if (kind == kPlotItem) {
    // The plot loader gives back a status, not a window: 0 is success, and the window is then the
    // library's current graph. It has to be asked for before another graph can become current.
    if (mProjectGraphSteps().loadOptiPlot(storage) != 0) return nullptr;
    const MHWND window = library.currentGraph();
    if (window) library.setDirty(window, 0);
    return window;
  }
  MHANDLE block = nullptr;
  // Here 0 is the failure, the reverse of the plot loader. The block is handed back on this path
  // too.
  if (library.readFromStorage(storage, block) == 0) {
    library.freeBlock(block);
    return nullptr;
  }
  const MHWND window = library.createFromBlock(block);
  // The block is needed just until the window is made from it, and is freed whether or not
  // createFromBlock gave a window.
  library.freeBlock(block);
  if (window) mProjectWindows().showRestored(window);
  return window;
}

}  // namespace

INT4 mOpenEmbeddedGraph(const char* project) {
  const WorkSpace* workspace = mGetWorkSpace();
  const std::string item = workspace ? workspace->mGetProjectChosenItem() : "";
  if (!project || item.empty()) return 0;
  const INT4 kind = item.find(kPlotMark) != std::string::npos ? kPlotItem : kGraphItem;
  const std::string element = mGetProjectElementName(project, item.c_str(), kind);
  if (element.empty()) return 0;
  // Opened before the notice, so the user is not asked about an item that cannot be opened. The
  // storages stay open until the function returns.
  const GraphItemStorages storages(project, element);
  if (!storages.item) return 0;
  // The setting is read first: when it is 0 no notice appears. Only the answer 2 cancels, which
  // writes its line but returns 0 without pressing Enter.
  if (mTextFileWindows().iniGetInt("General", "ShowAddGraphMsg", 1) != 0 && mShowNotice(kAddGraphNotice) == 2) {
    mWriteSessionLines(kCancelled);
    return 0;
  }
  const MHWND window = ReadGraph(storages.item, kind);
  if (window) mProjectWindows().repaint(window);
  std::string line;
  if (window) line = mProjectGraphLine(item, project);
  else line.append(kGraphReadError).append(" ").append(item);
  mWriteSessionLines(line);
  mTextFileWindows().pressSessionEnter();
  return 1;
}

INT4 mShowEmbeddedGraphs(MHWND owner, const char* project) {
  if (!project || IsQuorvexWPJ(project) != kProjectFileKind) return 0;
  // The two flags leave worksheets out and ask for graphs; the list's answer is passed on as it
  // is.
  return mViewProject(owner, project, false, true);
}
