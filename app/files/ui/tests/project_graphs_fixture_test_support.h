// The project graph tests' fixture: a double of the graph window library and the
// optimizer's steps, project windows that list the graphs below the worksheets, an
// initialisation file with the graph switches, and the project files saved and read.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectIndex.h"
#include "files/store/ProjectServices.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectGraphItems.h"
#include "files/ui/ProjectItemRetrieval.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/tests/project_graph_test_support.h"
#include "interp/SessionServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"

namespace project_graphs_test {

using projectgraphs::FakeGraph;
using projectgraphs::FakeGraphLibrary;
using projectgraphs::GraphProjectWindows;
using projectgraphs::TempProjectName;
using Lines = std::vector<std::string>;

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The index records of a project file.
inline std::vector<WorkSpaceEntry> IndexOf(const std::string& path) {
  std::vector<WorkSpaceEntry> entries;
  IStorage* root = nullptr;
  EXPECT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  if (!root) return entries;
  Held<IStream> index;
  if (SUCCEEDED(mOpenStreamRead(root, "Index", index.out()))) {
    WorkSpaceEntry e;
    while (mReadProjectEntry(index.get(), e) == S_OK) entries.push_back(e);
  }
  root->Release();
  return entries;
}

// A stream's counted text in the project file, reached by a path of storages.
inline std::string CountedTextAt(const std::string& path, const Lines& storages, const std::string& stream) {
  IStorage* root = nullptr;
  EXPECT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  std::vector<Held<IStorage>> held(storages.size());
  IStorage* at = root;
  std::string text = "(missing)";
  bool found = true;
  for (size_t i = 0; i < storages.size() && found; ++i) {
    found = SUCCEEDED(mOpenStorageRead(at, storages[i], held[i].out()));
    if (found) at = held[i].get();
  }
  Held<IStream> s;
  if (found && SUCCEEDED(mOpenStreamRead(at, stream, s.out()))) mReadCountedText(s.get(), text);
  held.clear();
  root->Release();
  return text;
}

// The project file opened for changing in place.
inline IStorage* OpenForEdit(const std::string& path) {
  IStorage* root = nullptr;
  const std::wstring wide = mWidePath(path);
  EXPECT_EQ(StgOpenStorage(wide.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  return root;
}

// The optimizer's steps as a double: a plot is the text kept in its record,
// written as the counted text of "MROptPlot"; reading one makes a new plot window
// in the library. A record text "unwritable" fails the write, a stored text
// "damaged" fails the read.
class PlotSteps final : public ProjectGraphSteps {
 public:
  explicit PlotSteps(FakeGraphLibrary& library) : library_(library) {}
  bool hasOptimizer(MHWND window) override {
    return library_.isOptiPlot(window) && !static_cast<std::string*>(library_.optiPlotRecord(window))->empty();
  }
  INT4 saveOptiPlot(IStorage* storage, MHWND window) override {
    const std::string& text = *static_cast<std::string*>(library_.optiPlotRecord(window));
    if (text == "unwritable") return STG_E_WRITEFAULT;
    Held<IStream> stream;
    if (FAILED(mOpenOrCreateStream(storage, "MROptPlot", stream.out()))) return 1;
    return SUCCEEDED(mWriteCountedText(stream.get(), text)) ? 0 : 1;
  }
  INT4 loadOptiPlot(IStorage* storage) override {
    Held<IStream> stream;
    std::string text;
    if (FAILED(mOpenStreamRead(storage, "MROptPlot", stream.out())) || FAILED(mReadCountedText(stream.get(), text)) ||
        text == "damaged")
      return 1;
    loaded.push_back(text);
    records.push_back(text);
    library_.Add("", "", &records.back());
    return 0;
  }
  Lines loaded;
  std::list<std::string> records;

 private:
  FakeGraphLibrary& library_;
};

class ProjectGraphsTest : public worktest::WorkAreaTest {
 protected:
  class Ini final : public TextFileWindows {
   public:
    INT4 saveGraphs = 1;
    INT4 showAddGraph = 0;
    INT4 enters = 0;  // Enter pressed on the Session input line
    void pressSessionEnter() override { ++enters; }
    INT4 iniGetInt(const char* section, const char* key, INT4 defaultValue) override {
      if (std::string(section) == "Project" && std::string(key) == "SaveGraphs") return saveGraphs;
      if (std::string(section) == "General" && std::string(key) == "ShowAddGraphMsg") return showAddGraph;
      return std::string(section) == "General" && std::string(key) == "ShowAddDataMsg" ? 0 : defaultValue;
    }
  };

  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    // Installed after the program's own services, which the set-up installs.
    useLibrary_.emplace(mGraphWindows, mSetGraphWindows, library_);
    useWindows_.emplace(mProjectWindows, mSetProjectWindows, windows_);
    useSteps_.emplace(mProjectGraphSteps, mSetProjectGraphSteps, steps_);
    useIni_.emplace(mTextFileWindows, mSetTextFileWindows, ini_);
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
  }
  void TearDown() override {
    for (const std::string& path : paths_) DeleteFileA(path.c_str());
    mSetProjectObject(nullptr);
    mSetWorkSpace(nullptr);
    useIni_.reset();
    useSteps_.reset();
    useWindows_.reset();
    useLibrary_.reset();
    worktest::WorkAreaTest::TearDown();
  }

  std::string Save(const char* prefix) {
    const std::string path = TempProjectName(prefix);
    paths_.push_back(path);
    EXPECT_EQ(mSaveProjectFile(path.c_str()), 0);
    return path;
  }
  // A fresh session (one empty worksheet, no graphs), then the project opened.
  void OpenFresh(const std::string& path) {
    mCSetWorkBookClosing();
    mCDestroyWorkBook();
    Open();
    library_.graphs.clear();
    library_.order.clear();
    library_.current = nullptr;
    windows_.events.clear();
    mGetWorkSpace()->mResetWorkSpace();
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
    root->Release();
  }
  Lines Messages() const { return mGetWorkSpace()->mProjectMessages(); }
  // Worksheets "North" (current) and "South", and "Graph 1" linked to South:
  // South is returned.
  Worksheet* NorthSouthAndALinkedGraph() {
    Worksheet* north = worksheet_;
    Worksheet* south = Open();
    north->mSetWorksheetTitle("North");
    south->mSetWorksheetTitle("South");
    mCMakeWorksheetCurrent(north->handle);
    const MHWND linked = library_.Add("Graph 1", "first graph");
    library_.graphs[linked].worksheet = south->handle;
    return south;
  }
  // The contents of the library's graphs in the order made.
  Lines Contents() {
    Lines list;
    for (MHWND graph : library_.order) list.push_back(library_.graphs[graph].contents);
    return list;
  }

  FakeGraphLibrary library_;
  GraphProjectWindows windows_{library_, [this] { return Open()->handle; }};
  PlotSteps steps_{library_};
  Ini ini_;
  std::optional<ServiceOverride<GraphWindows>> useLibrary_;
  std::optional<ServiceOverride<ProjectWindows>> useWindows_;
  std::optional<ServiceOverride<ProjectGraphSteps>> useSteps_;
  std::optional<ServiceOverride<TextFileWindows>> useIni_;
  std::vector<std::string> paths_;
  std::string plotText_ = "plot of two factors";
};

}  // namespace project_graphs_test
