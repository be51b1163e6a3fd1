// Graphs in project files without a frame: graph windows written and read by a
// double of the graph window library, their worksheet links, the optimization
// plot through the program's graph steps, the graph maximum, the failures that
// are reported (and leave no index record), the graph dialog files and the layout
// that runs with the main window enabled, and damaged graph records. Expected texts are the program's
// messages; expected bytes are the ones each test puts in.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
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

namespace {

using projectgraphs::FakeGraph;
using projectgraphs::FakeGraphLibrary;
using projectgraphs::GraphProjectWindows;
using projectgraphs::TempProjectName;
using Lines = std::vector<std::string>;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The index records of a project file.
std::vector<WorkSpaceEntry> IndexOf(const std::string& path) {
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
std::string CountedTextAt(const std::string& path, const Lines& storages, const std::string& stream) {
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
IStorage* OpenForEdit(const std::string& path) {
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

TEST_F(ProjectGraphsTest, GraphsAndAPlotComeBackWithTheirWorksheetLinks) {
  Worksheet* south = NorthSouthAndALinkedGraph();
  library_.Add("Graph 2", "second graph");
  library_.Add("MRGraph 1", "", &plotText_);
  south->mSetWorksheetTitle("South renamed");  // the link stores the title at the save
  const std::string path = Save("gra");

  struct Row {
    INT4 kind;
    std::string name, element;
  };
  std::vector<Row> rows;
  for (const WorkSpaceEntry& e : IndexOf(path))
    if (e.kind == kProjectGraph || e.kind == kProjectOptiPlot) rows.push_back({e.kind, e.name, e.element});
  ASSERT_EQ(rows.size(), 3u);
  // Positions 2 to 4: the two worksheets come first.
  const Row expected[] = {{kProjectGraph, "Graph 1", "Graph_13"},
                          {kProjectGraph, "Graph 2", "Graph_24"},
                          {kProjectOptiPlot, "MRGraph 1", "MRGraph_15"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].element, expected[i].element);
  }
  EXPECT_EQ(library_.levels, (std::vector<INT4>{4, 4}));  // the project's level reaches the library
  EXPECT_EQ(CountedTextAt(path, {"Graphs", "Graph_13"}, "LinkedWorksheet"), "South renamed");
  EXPECT_EQ(CountedTextAt(path, {"Graphs", "Graph_24"}, "LinkedWorksheet"), "(missing)");
  EXPECT_EQ(CountedTextAt(path, {"Graphs", "MRGraph_15"}, "MROptPlot"), plotText_);

  OpenFresh(path);
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_EQ(Contents(), (Lines{"first graph", "second graph", ""}));
  EXPECT_EQ(steps_.loaded, Lines{plotText_});
  EXPECT_EQ(library_.freed, 2);
  const MHWND southAgain = mCFindWorksheetByTitle("South renamed");
  ASSERT_NE(southAgain, nullptr);
  const FakeGraph& first = library_.graphs[library_.order[0]];
  const FakeGraph& second = library_.graphs[library_.order[1]];
  const FakeGraph& plot = library_.graphs[library_.order[2]];
  EXPECT_EQ(first.title, "Graph 1");
  EXPECT_EQ(first.dirty, 1);
  EXPECT_EQ(first.worksheet, southAgain);
  EXPECT_EQ(second.title, "Graph 2");
  EXPECT_TRUE(second.associateSet);  // no link: the association is cleared
  EXPECT_EQ(second.worksheet, nullptr);
  EXPECT_EQ(plot.title, "MRGraph 1");
  EXPECT_FALSE(plot.associateSet);  // a plot has no worksheet link
}

// A link to a worksheet that is not open after the open leaves the graph alone.
// A project saved, or opened, through the project flows holds its graphs as they
// are: every graph window is clean afterwards.
TEST_F(ProjectGraphsTest, SavingOrOpeningTheProjectMarksEveryGraphClean) {
  const MHWND first = library_.Add("Graph 1", "first graph");
  const MHWND second = library_.Add("Graph 2", "second graph");
  library_.graphs[first].dirty = 1;
  library_.graphs[second].dirty = 1;
  const std::string path = Save("cln");
  EXPECT_EQ(library_.graphs[first].dirty, 0);
  EXPECT_EQ(library_.graphs[second].dirty, 0);

  library_.graphs[first].dirty = 1;
  EXPECT_EQ(mOpenProjectFile(path.c_str(), 0), 0);
  ASSERT_GE(library_.order.size(), 2u);  // the two opened, whatever the session kept
  for (MHWND graph : library_.order) EXPECT_EQ(library_.graphs[graph].dirty, 0);
}

TEST_F(ProjectGraphsTest, ALinkToAWorksheetNotOpenIsNotMade) {
  const MHWND graph = library_.Add("Graph 1", "g");
  Worksheet* other = Open();
  other->mSetWorksheetTitle("Elsewhere");
  library_.graphs[graph].worksheet = other->handle;
  const std::string path = Save("lnk");
  // The worksheet is renamed in the file, so no open worksheet carries the title.
  IStorage* root = OpenForEdit(path);
  ASSERT_NE(root, nullptr);
  {
    Held<IStorage> graphs, storage;
    Held<IStream> link;
    ASSERT_EQ(mOpenOrCreateStorage(root, "Graphs", graphs.out()), S_OK);
    ASSERT_EQ(mOpenOrCreateStorage(graphs.get(), "Graph_13", storage.out()), S_OK);
    ASSERT_EQ(mOpenOrCreateStream(storage.get(), "LinkedWorksheet", link.out()), S_OK);
    ASSERT_EQ(mWriteCountedText(link.get(), "Gone"), S_OK);
  }
  root->Commit(STGC_DEFAULT);
  root->Release();
  OpenFresh(path);
  ASSERT_EQ(library_.order.size(), 1u);
  EXPECT_FALSE(library_.graphs[library_.order[0]].associateSet);
}

TEST_F(ProjectGraphsTest, TheGraphMaximumTakesTheFirstInIndexOrder) {
  library_.Add("Graph 1", "one");
  library_.Add("Graph 2", "two");
  library_.Add("MRGraph 1", "", &plotText_);
  library_.Add("Graph 3", "three");
  const std::string path = Save("max");

  library_.maximum = 4;  // exactly the count: no question
  {
    qvxtest::PromptRecorder boxes;
    OpenFresh(path);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Contents(), (Lines{"one", "two", "", "three"}));
  }
  library_.maximum = 2;
  qvxtest::PromptRecorder boxes;
  OpenFresh(path);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "This project file contains 4 graphs. To open them all, increase your preference for the maximum number "
            "of graphs and open this project file again.");
  EXPECT_EQ(Messages(), Lines{"* WARNING * Not all graphs could be opened."});
  EXPECT_EQ(Contents(), (Lines{"one", "two"}));
  EXPECT_EQ(mCGetWorksheetCount(), 1);  // the rest of the project still opens
}

TEST_F(ProjectGraphsTest, FailedWritesAreReportedAndGetNoRecord) {
  library_.Add("Graph 1", "one");
  std::string unwritable = "unwritable", none;
  library_.Add("MRGraph 1", "", &unwritable);
  library_.Add("MRGraph 2", "", &none);  // a plot without an optimizer: left out silently
  library_.writeFails = true;
  // Saved through the workspace, so that the messages can be read before they are
  // printed.
  const std::string path = TempProjectName("wfl");
  paths_.push_back(path);
  ASSERT_EQ(mSaveCompoundFile(path, path, [](IStorage* r) { return mGetWorkSpace()->mSaveProject(r, 0); }).status, 0);
  for (const WorkSpaceEntry& e : IndexOf(path))
    EXPECT_TRUE(e.kind != kProjectGraph && e.kind != kProjectOptiPlot) << e.name;
  EXPECT_EQ(Messages(), (Lines{"* ERROR * Error attempting to write Graphics file. Graph 1",
                               "* ERROR * Error attempting to write Graphics file. MRGraph 1"}));
}

TEST_F(ProjectGraphsTest, GraphsThatCannotBeReadAreReportedAndTheRestLoads) {
  library_.Add("Graph 1", "one");
  library_.Add("Graph 2", "two");
  std::string damaged = "damaged";
  library_.Add("MRGraph 1", "", &damaged);
  worksheet_->mSetWorksheetTitle("Kept");
  MakeColumn(1, {1, 2, 3});
  const std::string path = Save("rfl");
  // Graph 2 loses its graph stream.
  IStorage* root = OpenForEdit(path);
  ASSERT_NE(root, nullptr);
  {
    Held<IStorage> graphs, storage;
    ASSERT_EQ(mOpenOrCreateStorage(root, "Graphs", graphs.out()), S_OK);
    ASSERT_EQ(mOpenOrCreateStorage(graphs.get(), "Graph_23", storage.out()), S_OK);
    ASSERT_EQ(storage->DestroyElement(L"CONTENTS"), S_OK);
  }
  root->Commit(STGC_DEFAULT);
  root->Release();

  library_.createFails = false;
  OpenFresh(path);
  EXPECT_EQ(Messages(), (Lines{"* ERROR * Error attempting to open or read Graphics file. Graph 2",
                               "* ERROR * Error attempting to open or read Graphics file. MRGraph 1"}));
  EXPECT_EQ(Contents(), Lines{"one"});
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "Kept");
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3}));

  // A library that makes no window from the block: reported, the block still freed.
  library_.createFails = true;
  library_.freed = 0;
  OpenFresh(path);
  EXPECT_EQ(Messages(), (Lines{"* ERROR * Error attempting to open or read Graphics file. Graph 1",
                               "* ERROR * Error attempting to open or read Graphics file. Graph 2",
                               "* ERROR * Error attempting to open or read Graphics file. MRGraph 1"}));
  EXPECT_EQ(library_.freed, 1);
}

TEST_F(ProjectGraphsTest, WithSaveGraphsOffNoGraphIsStored) {
  library_.Add("Graph 1", "one");
  library_.Add("MRGraph 1", "", &plotText_);
  ini_.saveGraphs = 0;
  mGetWorkSpace()->mReadProjectSaveOptions();
  const std::string path = Save("off");
  for (const WorkSpaceEntry& e : IndexOf(path))
    EXPECT_TRUE(e.kind != kProjectGraph && e.kind != kProjectOptiPlot) << e.name;
  EXPECT_EQ(CountedTextAt(path, {"Graphs", "Graph_12"}, "CONTENTS"), "(missing)");
  EXPECT_TRUE(library_.levels.empty());
}

// The attribute table files of graph dialogs: copied into the project, written
// back as new files with new numbers on open; the files named before stay.
TEST_F(ProjectGraphsTest, GraphDialogFilesComeBackAsNewFiles) {
  char folder[MAX_PATH] = {}, first[MAX_PATH] = {}, second[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const UINT n1 = GetTempFileNameA(folder, "qvx", 0, first);
  const UINT n2 = GetTempFileNameA(folder, "qvx", 0, second);
  ASSERT_NE(n1, 0u);
  ASSERT_NE(n2, 0u);
  paths_.push_back(first);
  paths_.push_back(second);
  const std::string bigTable(2500, 'T');  // more than two pieces of 1024 bytes
  std::ofstream(first, std::ios::binary) << "table of dialog 3";
  std::ofstream(second, std::ios::binary) << bigTable;
  windows_.dialogFiles.assign(400, 0);
  windows_.dialogFiles[3] = static_cast<UINT2>(n1);
  windows_.dialogFiles[399] = static_cast<UINT2>(n2);
  const std::string path = Save("gfx");

  std::vector<WorkSpaceEntry> records;
  for (const WorkSpaceEntry& e : IndexOf(path))
    if (e.kind == kProjectGfxDialogs) records.push_back(e);
  ASSERT_EQ(records.size(), 2u);
  const std::string name1 = std::string(first).substr(std::string(first).find_last_of('\\') + 1);
  EXPECT_EQ(records[0].name, name1);
  EXPECT_EQ(records[0].file, name1);  // the index keeps the bare name
  EXPECT_EQ(static_cast<INT4>(records[0].placement[kPlaceFlags]), static_cast<INT2>(n1));  // sign-extended
  EXPECT_EQ(records[0].placement[kPlaceShow], 3u);
  EXPECT_EQ(records[0].element, mMakeElementName(name1, static_cast<INT2>(n1)));
  EXPECT_EQ(records[1].placement[kPlaceShow], 399u);

  windows_.dialogFiles.clear();  // no table yet: the open creates it
  OpenFresh(path);
  ASSERT_EQ(windows_.dialogFiles.size(), 400u);
  const UINT2 new1 = windows_.dialogFiles[3], new2 = windows_.dialogFiles[399];
  EXPECT_NE(new1, 0);
  EXPECT_NE(new2, 0);
  EXPECT_NE(new1, n1);
  EXPECT_NE(new2, n2);
  const std::string path1 = mGraphDialogFilePath(new1), path2 = mGraphDialogFilePath(new2);
  paths_.push_back(path1);
  paths_.push_back(path2);
  EXPECT_EQ(FileText(path1), "table of dialog 3");
  EXPECT_EQ(FileText(path2), bigTable);
  EXPECT_EQ(FileText(first), "table of dialog 3");  // the old file stays
  INT4 used = 0;
  for (UINT2 number : windows_.dialogFiles) used += number != 0;
  EXPECT_EQ(used, 2);
}

// A damaged record's dialog id beyond the table is skipped; a 16-bit number of
// 40000 gives a minus sign in the element name.
TEST_F(ProjectGraphsTest, ADialogIdBeyondTheTableIsSkipped) {
  EXPECT_EQ(mMakeElementName("qvx9C40.tmp", static_cast<INT2>(40000)), "qvx9C40_tmp-25536");
  const std::string path = TempProjectName("gid");
  paths_.push_back(path);
  ASSERT_EQ(mSaveCompoundFile(path, path,
                              [](IStorage* root) {
                                WorkSpaceEntry e;
                                e.kind = kProjectGfxDialogs;
                                e.name = "qvx1234.tmp";
                                e.element = "qvx1234_tmp4660";
                                e.placement[kPlaceFlags] = 0x1234;
                                e.placement[kPlaceShow] = 400;
                                Held<IStream> index, table;
                                Held<IStorage> ui, dialogs;
                                HRESULT hr = mCreateNewStream(root, "Index", index.out());
                                if (SUCCEEDED(hr)) hr = mWriteProjectEntry(index.get(), e);
                                if (SUCCEEDED(hr)) hr = mOpenOrCreateStorage(root, "UI", ui.out());
                                if (SUCCEEDED(hr)) hr = mOpenOrCreateStorage(ui.get(), "GfxDialogs", dialogs.out());
                                if (SUCCEEDED(hr)) hr = mOpenOrCreateStream(dialogs.get(), e.element, table.out());
                                return static_cast<INT4>(hr);
                              })
                .status,
            0);
  windows_.dialogFiles.clear();
  OpenFresh(path);
  EXPECT_TRUE(windows_.dialogFiles.empty());
  EXPECT_EQ(Messages(), Lines{});
}

// Loading runs with the main window disabled; the layout runs with it enabled
// again under the wait cursor.
TEST_F(ProjectGraphsTest, TheLayoutRunsWithTheMainWindowEnabled) {
  library_.Add("Graph 1", "one");
  const std::string path = Save("lay");
  OpenFresh(path);
  EXPECT_EQ(windows_.events, (Lines{"disable", "enable", "wait", "prepare", "prepare", "restore", "restore",
                                    "end wait"}));
}

}  // namespace

// ----------------------------------------------------------- damaged graph records

namespace {

// One stream of a project file, by its path of element names ("Graphs/Graph_12/
// CONTENTS"), and its bytes.
struct StreamBytes {
  std::string path;
  std::vector<unsigned char> bytes;
};

// The storages of a path opened one below the other in root with `open`; the
// innermost is last (root itself for a path of one name).
template <class Open>
IStorage* OpenParent(IStorage* root, const std::string& path, std::list<Held<IStorage>>& held, Open open) {
  IStorage* at = root;
  size_t from = 0;
  for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1) {
    held.emplace_back();
    if (FAILED(open(at, path.substr(from, slash - from), held.back().out()))) return nullptr;
    at = held.back().get();
  }
  return at;
}

std::string LastName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::vector<unsigned char> StreamAt(IStorage* root, const std::string& path) {
  std::list<Held<IStorage>> held;
  IStorage* parent = OpenParent(root, path, held, mOpenStorageRead);
  Held<IStream> stream;
  std::vector<unsigned char> bytes;
  if (!parent || FAILED(mOpenStreamRead(parent, LastName(path), stream.out()))) return bytes;
  unsigned char piece[4096];
  for (ULONG got = 0; SUCCEEDED(stream->Read(piece, sizeof piece, &got)) && got > 0;)
    bytes.insert(bytes.end(), piece, piece + got);
  return bytes;
}

// Writes the streams under root, each storage of their paths made once.
INT4 WriteStreams(IStorage* root, const std::vector<StreamBytes>& streams) {
  std::map<std::string, Held<IStorage>> made;
  for (const StreamBytes& stream : streams) {
    IStorage* parent = root;
    size_t from = 0;
    for (size_t slash; (slash = stream.path.find('/', from)) != std::string::npos; from = slash + 1) {
      const std::string path = stream.path.substr(0, slash);
      if (!made.count(path) && FAILED(mCreateNewStorage(parent, stream.path.substr(from, slash - from), made[path].out())))
        return 1;
      parent = made[path].get();
    }
    Held<IStream> s;
    ULONG written = 0;
    if (FAILED(mCreateNewStream(parent, LastName(stream.path), s.out()))) return 1;
    if (!stream.bytes.empty()) s->Write(stream.bytes.data(), static_cast<ULONG>(stream.bytes.size()), &written);
  }
  return 0;
}

// A temporary folder of the test's own while it lives: other test programs run beside
// this one in the same Wine prefix and make "qvx*.tmp" files of their own, which a
// check of the shared temporary folder would count as the open's.
class OwnTempFolder {
 public:
  OwnTempFolder() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    old_ = folder;
    own_ = old_ + "qvxown" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(own_.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", own_.c_str());
    SetEnvironmentVariableA("TEMP", own_.c_str());
  }
  ~OwnTempFolder() {
    SetEnvironmentVariableA("TMP", old_.c_str());
    SetEnvironmentVariableA("TEMP", old_.c_str());
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((own_ + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((own_ + found.cFileName).c_str());
      while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(own_.c_str());
  }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

 private:
  std::string old_, own_;
};

// The names of the graph dialog files ("qvx*.tmp") in the temporary folder.
std::set<std::string> TempDialogFiles() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((std::string(folder) + "qvx*.tmp").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}


// Projects whose graph records are damaged: the index, the graph storages' streams
// (the library's contents, the worksheet link, the optimizer's plot) and the graph
// dialog tables are changed, cut, filled with 0xFF and grown, 2,000 times. Every
// open ends (within a time limit) without a crash; no graph beyond the maximum is
// made; every block the library read is freed; the file itself is left as it was;
// and no file is written but the graph dialog tables in the temporary folder.
TEST_F(ProjectGraphsTest, DamagedGraphRecordsOpenWithoutHarm) {
  const OwnTempFolder temp;
  NorthSouthAndALinkedGraph();
  library_.Add("Graph with a longer title. 2", std::string(300, 'g'));
  library_.Add("MRGraph 1", "", &plotText_);
  char folder[MAX_PATH] = {}, table[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const UINT number = GetTempFileNameA(folder, "qvx", 0, table);
  ASSERT_NE(number, 0u);
  paths_.push_back(table);
  std::ofstream(table, std::ios::binary) << std::string(1500, 'T');  // two pieces of 1024 bytes
  windows_.dialogFiles.assign(400, 0);
  windows_.dialogFiles[7] = static_cast<UINT2>(number);
  library_.maximum = 2;  // below the count: the maximum is checked too
  const std::string saved = Save("fzg");
  library_.maximum = 15;

  // The streams that are damaged: the index of the graph records and the streams
  // they name (the library's contents, the worksheet link, the optimizer's plot,
  // the graph dialog table). The worksheets are left out of the index and the file,
  // so that each round reads graphs only.
  std::vector<std::string> names;
  std::vector<WorkSpaceEntry> graphRecords;
  for (const WorkSpaceEntry& e : IndexOf(saved))
    if (e.kind != kProjectWorksheet) graphRecords.push_back(e);
  const std::vector<unsigned char> index = projectgraphs::IndexBytes(graphRecords);
  ASSERT_FALSE(index.empty());
  for (const WorkSpaceEntry& e : IndexOf(saved)) {
    if (e.kind == kProjectGraph) names.push_back("Graphs/" + e.element + "/CONTENTS");
    if (e.kind == kProjectOptiPlot) names.push_back("Graphs/" + e.element + "/MROptPlot");
    if (e.kind == kProjectGfxDialogs) names.push_back("UI/GfxDialogs/" + e.element);
    if (e.kind == kProjectGraph && e.name == "Graph 1") names.push_back("Graphs/" + e.element + "/LinkedWorksheet");
  }
  ASSERT_EQ(names.size(), 5u);
  std::vector<StreamBytes> streams = {{"Index", index}};
  {
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(saved), &root), S_OK);
    for (const std::string& name : names) streams.push_back({name, StreamAt(root, name)});
    root->Release();
  }
  for (const StreamBytes& stream : streams) ASSERT_FALSE(stream.bytes.empty()) << stream.path;

  const std::set<std::string> tempBefore = TempDialogFiles();
  const std::string path = TempProjectName("fzh");
  paths_.push_back(path);
  UINT4 seed = 20261216;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  qvxtest::PromptRecorder boxes;
  const auto start = std::chrono::steady_clock::now();
  double slowest = 0;
  constexpr int kRounds = 2000;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<StreamBytes> mutated = streams;
    for (int m = 0, count = 1 + static_cast<int>(next() % 4); m < count; ++m) {
      std::vector<unsigned char>& bytes = mutated[next() % mutated.size()].bytes;
      switch (next() % 4) {
        case 0: if (!bytes.empty()) bytes[next() % bytes.size()] = static_cast<unsigned char>(next()); break;
        case 1: if (!bytes.empty()) bytes.resize(next() % bytes.size()); break;
        case 2: if (bytes.size() >= 4) { const size_t at = next() % (bytes.size() - 3); for (int b = 0; b < 4; ++b) bytes[at + b] = 0xFF; } break;
        default: bytes.insert(bytes.begin() + static_cast<long>(bytes.empty() ? 0 : next() % bytes.size()), static_cast<unsigned char>(next())); break;
      }
    }
    ASSERT_EQ(mSaveCompoundFile(path, path, [&mutated](IStorage* root) { return WriteStreams(root, mutated); }).status,
              0);
    const std::string before = FileText(path);
    const INT4 readsBefore = library_.reads;
    const INT4 freedBefore = library_.freed;
    const auto opened = std::chrono::steady_clock::now();
    // The file holds no worksheets: the session's worksheet stays as it is, and only
    // the graphs are made afresh.
    library_.graphs.clear();
    library_.order.clear();
    library_.current = nullptr;
    mGetWorkSpace()->mResetWorkSpace();
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    mGetWorkSpace()->mOpenProject(root);
    root->Release();
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count());
    ASSERT_LE(library_.order.size(), 15u) << "round " << round;
    ASSERT_EQ(library_.freed - freedBefore, library_.reads - readsBefore) << "round " << round;
    ASSERT_EQ(FileText(path), before) << "round " << round;
    // The tables the open wrote are the program's to delete at its end; here after
    // each round.
    for (UINT2 fresh : windows_.dialogFiles)
      if (fresh != 0 && fresh != number) DeleteFileA(mGraphDialogFilePath(fresh).c_str());
    windows_.dialogFiles.assign(400, 0);
  }
  EXPECT_LT(slowest, 5.0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 600.0);
  EXPECT_EQ(TempDialogFiles(), tempBefore);
}

// ------------------------------------------------------- one graph out of a project

TEST(ProjectGraphLine, LeavesOutTheItemsWord) {
  EXPECT_EQ(mProjectGraphLine("Graph: 'Graph 11'", "C:\\p.QXJ"), "Retrieving graph 'Graph 11' from file: C:\\p.QXJ");
  EXPECT_EQ(mProjectGraphLine("Graph: ", "C:\\p.QXJ"), "Retrieving graph  from file: C:\\p.QXJ");  // seven: nothing left
  EXPECT_EQ(mProjectGraphLine("Graph", "C:\\p.QXJ"), "Retrieving graph  from file: C:\\p.QXJ");  // shorter
}


// The item list answered by the test: the lines it was shown are kept.
class ListedItems final : public FileMenuDialogs {
 public:
  INT4 viewProject(MHWND, const std::string&, const std::vector<std::string>& shown) override {
    lines = shown;
    ++calls;
    return chosen;
  }
  Lines lines;
  INT4 calls = 0;
  INT4 chosen = 0;
};


// The graph library's Open Graph on a project: the graph list offers plots and
// graphs only; the chosen item is read into a new window (Graph 11 is not taken
// for Graph 1, whose title its line also holds), reported, and Enter is pressed
// on the Session input line; the add-graph notice can cancel it.
TEST_F(ProjectGraphsTest, OneGraphIsTakenOutOfAProject) {
  library_.Add("Graph 1", "first graph");
  library_.Add("Graph 11", "eleventh graph");
  library_.Add("MRGraph 1", "", &plotText_);
  const std::string path = Save("one");
  const std::string before = FileText(path);
  library_.graphs.clear();
  library_.order.clear();
  library_.current = nullptr;
  WorkSpace& workspace = *mGetWorkSpace();

  ListedItems list;
  ServiceOverride<FileMenuDialogs> useList(mFileMenuDialogs, mSetFileMenuDialogs, list);
  EXPECT_EQ(mShowEmbeddedGraphs(nullptr, "C:\\no such folder\\none.QXJ"), 0);
  EXPECT_EQ(list.calls, 0);
  list.chosen = 3;
  EXPECT_EQ(mShowEmbeddedGraphs(nullptr, path.c_str()), 3);
  EXPECT_EQ(list.lines, (Lines{"MRGraph: 'MRGraph 1'", "Graph: 'Graph 1'", "Graph: 'Graph 11'"}));
  EXPECT_STREQ(workspace.mGetProjectChosenItem(), "Graph: 'Graph 11'");
  EXPECT_EQ(workspace.listingGraphs, 0);  // put back
  EXPECT_EQ(workspace.listingWorksheets, 0);

  EXPECT_EQ(mOpenEmbeddedGraph(path.c_str()), 1);
  EXPECT_EQ(Contents(), Lines{"eleventh graph"});
  EXPECT_EQ(library_.freed, 1);
  ASSERT_FALSE(mSessionTranscript().empty());
  EXPECT_EQ(mSessionTranscript().back(), "Retrieving graph 'Graph 11' from file: " + path);
  EXPECT_EQ(ini_.enters, 1);

  workspace.mSetProjectChosenItem("MRGraph: 'MRGraph 1'");
  EXPECT_EQ(mOpenEmbeddedGraph(path.c_str()), 1);
  EXPECT_EQ(steps_.loaded, Lines{plotText_});
  EXPECT_EQ(library_.graphs[library_.current].dirty, 0);  // the plot's window is clean
  EXPECT_EQ(mSessionTranscript().back(), "Retrieving graph : 'MRGraph 1' from file: " + path);

  library_.createFails = true;  // the library cannot make the window
  workspace.mSetProjectChosenItem("Graph: 'Graph 1'");
  EXPECT_EQ(mOpenEmbeddedGraph(path.c_str()), 1);
  EXPECT_EQ(mSessionTranscript().back(),
            "* ERROR * Error attempting to open or read Graphics file. Graph: 'Graph 1'");
  library_.createFails = false;
  EXPECT_EQ(ini_.enters, 3);

  // Nothing chosen, or an item the project does not hold: nothing is done.
  for (const char* item : {"", "Graph: 'Graph 2'"}) {
    workspace.mSetProjectChosenItem(item);
    EXPECT_EQ(mOpenEmbeddedGraph(path.c_str()), 0) << item;
  }

  // The notice, cancelled: the cancelled line and no graph.
  ini_.showAddGraph = 1;
  const size_t graphs = library_.order.size();
  {
    qvxtest::PromptRecorder boxes;
    boxes.Answer(IDCANCEL);
    workspace.mSetProjectChosenItem("Graph: 'Graph 1'");
    EXPECT_EQ(mOpenEmbeddedGraph(path.c_str()), 0);
    EXPECT_EQ(boxes.count(), 1u);
  }
  EXPECT_EQ(mSessionTranscript().back(), "* NOTE * Command cancelled.");
  EXPECT_EQ(library_.order.size(), graphs);
  EXPECT_EQ(ini_.enters, 3);
  EXPECT_EQ(FileText(path), before);  // the project file is only read
}

}  // namespace
