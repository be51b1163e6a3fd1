// Graphs in project files without a frame: graph windows written and read by a
// double of the graph window library, their worksheet links, the optimization
// plot through the program's graph steps, the graph maximum, the failures that
// are reported (and leave no index record), the graph dialog files and the layout
// that runs with the main window enabled. Expected texts are the program's
// messages; expected bytes are the ones each test puts in.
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
#include "files/ui/tests/project_graphs_fixture_test_support.h"
#include "interp/SessionServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"

namespace project_graphs_test {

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

}  // namespace project_graphs_test
