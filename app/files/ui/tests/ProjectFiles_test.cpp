// Project files written and read back without a frame: several worksheets with
// their columns, titles and order, the description, the worksheet counter and the
// session state; the refusal of a project of six worksheets; damaged or cut
// streams of settings; interrupting a save; a failed save that leaves the old file.
// Expected texts are the program's messages; expected values are the ones each
// test puts in.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/tests/work_area_test_support.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectIndex.h"
#include "files/store/ProjectQueries.h"
#include "files/store/ProjectSaved.h"
#include "files/store/ProjectServices.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/ProjectItemRetrieval.h"
#include "files/ui/ProjectItems.h"
#include "files/ui/ProjectSavePrompt.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/tests/project_graph_test_support.h"
#include "files/ui/tests/project_files_test_support.h"
#include "interp/CommandCycle.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/SessionSwitches.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorksheetStorage.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetData.h"

namespace projectfiles_test {

using projectgraphs::TempProjectName;

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(ProjectFilesTest, ThreeWorksheetsTheDescriptionAndTheCounterComeBack) {
  Worksheet* north = worksheet_;
  Worksheet* south = Open();
  Worksheet* east = Open();
  Named(north, "North");
  Named(south, "South");
  Named(east, "East line.2");
  mCMakeWorksheetCurrent(south->handle);  // on top when saved
  MakeColumn(1, {10, 20});
  mCSetWorksheetCounter(9);
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.mSetProjectComments("Plant trials, spring");  // a description of comments only
  const std::string path = TempProjectName("prj");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  EXPECT_STREQ(workspace.mGetProjectFileName(), path.substr(path.find_last_of('\\') + 1).c_str());
  EXPECT_EQ(mGetProjectSaved(), MTRUE);

  std::vector<std::string> titles;
  ASSERT_EQ(mListProjectItems(path.c_str(), titles, kProjectWorksheet), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"South", "North", "East line.2"}));  // top first
  EXPECT_EQ(mGetProjectElementName(path.c_str(), "Worksheet: 'East line.2'", kProjectWorksheet), "East_line_23");

  FreshWorkBook();
  workspace.mResetWorkSpace();
  mCSetWorksheetCounter(1);
  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(workspace.mOpenProject(root), 0);
  root->Release();
  EXPECT_FALSE(workspace.mHasProjectMessages());
  EXPECT_EQ(mCGetWorksheetCount(), 3);
  EXPECT_EQ(mCGetWorksheetCounter(), 9);
  EXPECT_STREQ(workspace.mGetProjectComments(), "Plant trials, spring");
  EXPECT_STREQ(workspace.mGetProjectCreator(), "");
  ASSERT_NE(mGetCurrentWorksheet(), nullptr);
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "South");  // the top window ends on top
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{10, 20}));
  for (const char* title : {"North", "South", "East line.2"}) {
    const MHWND handle = mCFindWorksheetByTitle(title);
    ASSERT_NE(handle, nullptr) << title;
    EXPECT_STREQ(mCFindWorksheet(handle)->mGetWorksheetComments(), (std::string("about ") + title).c_str());
  }
  DeleteFileA(path.c_str());
}

// One worksheet item taken out of a saved project fills the only, fresh worksheet
// with its title and columns; a second worksheet's data, written while it was not
// the current one, is in the project too. No chosen item, or one the project does
// not hold, reads nothing.
TEST_F(ProjectFilesTest, OneWorksheetIsTakenOutOfAProject) {
  Worksheet* north = worksheet_;
  Named(north, "North");
  MakeColumn(1, {10, 20});
  // A command's column is final once the command is over: the program marks the
  // columns in use before it leaves a worksheet (MakeColumn writes as a command
  // does, and leaves the column marked as still being written).
  mFMarkColumnsInUse();
  Worksheet* south = Open();
  Named(south, "South");
  mCMakeWorksheetCurrent(south->handle);
  MakeColumn(2, {7, 8, 9});
  const std::string path = TempProjectName("one");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);

  FreshWorkBook();
  WorkSpace& workspace = *mGetWorkSpace();
  qvxtest::PromptRecorder boxes;
  for (const char* item : {"", "Worksheet: 'West'"}) {
    workspace.mSetProjectChosenItem(item);
    EXPECT_EQ(mRetrieveProjectWorksheetItem(nullptr, path.c_str()), 0) << item;
  }
  workspace.mSetProjectChosenItem("Worksheet: 'North'");
  EXPECT_EQ(mRetrieveProjectWorksheetItem(nullptr, path.c_str()), 1);
  ASSERT_NE(mGetCurrentWorksheet(), nullptr);
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "North");
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{10, 20}));
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 1);

  FreshWorkBook();
  workspace.mSetProjectChosenItem("Worksheet: 'South'");
  EXPECT_EQ(mRetrieveProjectWorksheetItem(nullptr, path.c_str()), 1);
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "South");
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(ColumnValues(1), std::vector<double>{});
  EXPECT_EQ(boxes.count(), 0u);
  DeleteFileA(path.c_str());
}

// A column's values read through its variable, wherever they are kept; text
// columns as their texts, numeric ones as numbers printed with %g.
std::vector<std::string> Cells(Worksheet* worksheet, INT4 number) {
  std::vector<std::string> cells;
  const WorkVariable* column = worksheet ? worksheet->mFindVariable(number, VT_COL) : nullptr;
  if (!column) return cells;
  const WorkVariableData& data = column->cmVarData;
  for (INT4 row = 1; row <= data.mGetRowCt(); ++row) {
    char text[128] = {};
    if (data.mGeteDataType() == DATA_TEXT) {
      data.mGetTextValue(row, 1, text, sizeof text);
    } else {
      std::snprintf(text, sizeof text, "%g", data.mGetNumericValue(row, 1));
    }
    cells.emplace_back(text);
  }
  return cells;
}

// A project open reads every worksheet into its own stores and moves into the work
// area only the values of the worksheet it leaves current: the other worksheets'
// columns never take work-area storage, although each was made current to be read
// and again to be placed. Saved again before any of them is made current, every
// worksheet comes back whole, text column included.
TEST_F(ProjectFilesTest, OnlyTheWorksheetLeftCurrentIsLoadedAndTheOthersSaveBackWhole) {
  Worksheet* north = worksheet_;
  Named(north, "North");
  MakeColumn(1, {1.5, -2, 3});
  Texts(3, {"a", "bc"});
  mFMarkColumnsInUse();
  Named(Open(), "South");
  MakeColumn(1, {10, 20});
  MakeColumn(2, {4});
  mFMarkColumnsInUse();
  Named(Open(), "East");
  MakeColumn(2, {7, 6, 5, 4, 3});
  mFMarkColumnsInUse();
  mCMakeWorksheetCurrent(mCFindWorksheetByTitle("South"));  // on top when saved
  const std::string first = TempProjectName("lazy");
  const std::string second = TempProjectName("again");
  ASSERT_EQ(mSaveProjectFile(first.c_str()), 0);

  struct Expected {
    const char* title;
    std::vector<std::vector<std::string>> columns;  // columns 1 to 3
  };
  const std::vector<Expected> expected = {
      {"North", {{"1.5", "-2", "3"}, {}, {"a", "bc"}}},
      {"South", {{"10", "20"}, {"4"}, {}}},
      {"East", {{}, {"7", "6", "5", "4", "3"}, {}}},
  };
  auto open = [&](const std::string& path) {
    FreshWorkBook();
    mGetWorkSpace()->mResetWorkSpace();
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
    root->Release();
    EXPECT_FALSE(mGetWorkSpace()->mHasProjectMessages());
    EXPECT_EQ(mCAreWorksheetLoadsDeferred(), MFALSE);
    ASSERT_EQ(mCGetWorksheetCount(), 3);
    ASSERT_NE(mGetCurrentWorksheet(), nullptr);
    EXPECT_STREQ(mGetCurrentWorksheet()->title, "South");
  };
  auto expectWhole = [&](const char* when) {
    for (const Expected& e : expected)
      for (INT4 c = 1; c <= 3; ++c)
        EXPECT_EQ(Cells(mCFindWorksheet(mCFindWorksheetByTitle(e.title)), c), e.columns[c - 1])
            << when << ": " << e.title << " C" << c;
  };

  ASSERT_NO_FATAL_FAILURE(open(first));
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{10, 20}));  // straight from the work area
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{4}));
  EXPECT_EQ(mGetCurrentWorksheet()->mFindVariable(1, VT_COL)->cmVarData.mIsDataLocal(), MFALSE);
  for (const char* title : {"North", "East"}) {
    Worksheet* worksheet = mCFindWorksheet(mCFindWorksheetByTitle(title));
    ASSERT_NE(worksheet, nullptr) << title;
    for (const WorkVariable* column : *worksheet->mGetVariableTable(VT_COL)) {
      if (!column) continue;
      EXPECT_EQ(column->cmVarData.workIndex, 0) << title;
      EXPECT_EQ(column->cmVarData.workLength, 0) << title;
    }
  }
  expectWhole("opened");

  ASSERT_EQ(mSaveProjectFile(second.c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(open(second));
  expectWhole("saved again");
  // Each made current in turn: its values come from the work area.
  for (const Expected& e : expected) {
    mCMakeWorksheetCurrent(mCFindWorksheetByTitle(e.title));
    for (INT4 c = 1; c <= 2; ++c) {
      std::vector<std::string> cells;
      for (double value : ColumnValues(c)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        cells.emplace_back(text);
      }
      EXPECT_EQ(cells, e.columns[c - 1]) << e.title << " C" << c << " made current";
    }
  }
  DeleteFileA(first.c_str());
  DeleteFileA(second.c_str());
}

// The bytes of the stream at the end of the path of names in the compound file;
// empty when any of them cannot be opened.
std::string ElementBytes(const std::string& file, const std::vector<std::wstring>& storages,
                         const wchar_t* stream) {
  std::string bytes;
  std::vector<IStorage*> open;
  IStorage* root = nullptr;
  if (mOpenCompoundFile(mWidePath(file), &root) != S_OK) return bytes;
  open.push_back(root);
  for (const std::wstring& name : storages) {
    IStorage* inner = nullptr;
    if (open.back()->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &inner) != S_OK)
      break;
    open.push_back(inner);
  }
  IStream* data = nullptr;
  if (open.size() == storages.size() + 1 &&
      open.back()->OpenStream(stream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &data) == S_OK) {
    char piece[4096];
    for (ULONG got = 0; SUCCEEDED(data->Read(piece, sizeof piece, &got)) && got > 0;) bytes.append(piece, got);
    data->Release();
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->Release();
  return bytes;
}

// A project stores each worksheet as SAVE stores it alone in a file: the
// worksheet's stream in the project is byte for byte the stream of its own file,
// for the worksheet that was current when the project was saved (its values in the
// work area) and for the one that was not (its values in its own stores). Each
// worksheet is titled as its file will name it, and the save time is fixed, so
// that saves a moment apart give the same bytes.
TEST_F(ProjectFilesTest, EachWorksheetIsStoredAsItsOwnFileStoresIt) {
  struct Clock final : SaveClock {
    INT4 now() override { return 1700049600; }
  } clock;
  const ServiceOverride<SaveClock> fixed{mSaveClock, mSetSaveClock, clock};
  struct Sheet {
    std::string file;  // where it is saved alone; its last part is the title
    std::function<void()> fill;
  };
  std::vector<Sheet> sheets = {
      {TempProjectName("nth"), [this] {
         MakeColumn(1, {1.5, -2, 3, 4});
         Texts(3, {"a", "bc"});
         MakeColumn(5, std::vector<double>(5000, 0.25));  // past the mini stream's limit
       }},
      {TempProjectName("sth"), [] {
         MakeColumn(1, {10, 20});
         MakeColumn(2, {4});
       }},
  };
  auto titleOf = [](const Sheet& sheet) { return sheet.file.substr(sheet.file.find_last_of('\\') + 1); };
  for (size_t i = 0; i < sheets.size(); ++i) {
    sheets[i].file.replace(sheets[i].file.size() - 4, 4, ".QXW");
    if (i > 0) {
      mFMarkColumnsInUse();
      Open();
    }
    Named(mGetCurrentWorksheet(), titleOf(sheets[i]).c_str());
    sheets[i].fill();
  }
  const std::string project = TempProjectName("prj");
  ASSERT_EQ(mSaveProjectFile(project.c_str()), 0);
  const std::wstring streamName = mWidePath(WORKSHEET_STREAM_NAME);
  for (const Sheet& sheet : sheets) {
    const std::string title = titleOf(sheet);
    const std::string item = "Worksheet: '" + title + "'";
    const std::string element = mGetProjectElementName(project.c_str(), item.c_str(), kProjectWorksheet);
    ASSERT_FALSE(element.empty()) << title;
    const std::string inProject = ElementBytes(project, {L"Worksheets", mWidePath(element)}, streamName.c_str());
    mFMarkColumnsInUse();
    mCMakeWorksheetCurrent(mCFindWorksheetByTitle(title.c_str()));
    ASSERT_EQ(mSaveNativeWorksheet(sheet.file.c_str(), ""), 0) << title;
    EXPECT_STREQ(mGetCurrentWorksheet()->title, title.c_str());
    const std::string alone = ElementBytes(sheet.file, {}, streamName.c_str());
    EXPECT_FALSE(alone.empty()) << title;
    EXPECT_EQ(inProject.size(), alone.size()) << title;
    EXPECT_TRUE(inProject == alone) << title;
    DeleteFileA(sheet.file.c_str());
  }
  DeleteFileA(project.c_str());
}

// A bracket of deferred loads opened while a column is still being written (its
// values are only in the work area) defers nothing; opened after the command's
// columns are final, it moves no values on a switch and loads the worksheet left
// current when it closes.
TEST_F(ProjectFilesTest, DeferredLoadsKeepEveryValue) {
  MakeColumn(1, {5, 6});
  {
    const DeferredWorksheetLoads defer;
    EXPECT_EQ(mCAreWorksheetLoadsDeferred(), MFALSE);
    EXPECT_EQ(ColumnValues(1), (std::vector<double>{5, 6}));
  }
  mFMarkColumnsInUse();
  Worksheet* first = worksheet_;
  Worksheet* second = Open();
  mCMakeWorksheetCurrent(first->handle);
  {
    const DeferredWorksheetLoads outer;
    {
      const DeferredWorksheetLoads inner;  // nested: only the outermost loads
      EXPECT_EQ(mCAreWorksheetLoadsDeferred(), MTRUE);
      mCMakeWorksheetCurrent(second->handle);
    }
    EXPECT_EQ(mCAreWorksheetLoadsDeferred(), MTRUE);
    WorkVariable* column = second->mGetVariable(2, VT_COL);
    EXPECT_EQ(column->cmVarData.mIsDataLocal(), MTRUE);
    const double values[] = {9, 8, 7};
    EXPECT_EQ(column->cmVarData.mSetNumericValues(3, 1, values, MFALSE), MTRUE);
    EXPECT_EQ(column->cmVarData.workIndex, 0);
    EXPECT_EQ(Cells(first, 1), (std::vector<std::string>{"5", "6"}));
  }
  EXPECT_EQ(mCAreWorksheetLoadsDeferred(), MFALSE);
  EXPECT_EQ(mGetCurrentWorksheet(), second);
  EXPECT_EQ(second->mFindVariable(2, VT_COL)->cmVarData.mIsDataLocal(), MFALSE);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{9, 8, 7}));
  mCMakeWorksheetCurrent(first->handle);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{5, 6}));
  EXPECT_EQ(ColumnValues(2), std::vector<double>{});
}

TEST(ProjectWorksheetLine, NamesTheTitleAndTheDayOfSaving) {
  // 1700049600 is 2023-11-15 12:00:00 UTC, a Wednesday in every time zone within
  // eleven hours of UTC.
  EXPECT_EQ(mProjectWorksheetLine("North", "C:\\p.QXJ", 0), "Retrieving worksheet from file: C:\\p.QXJ");
  EXPECT_EQ(mProjectWorksheetLine("North", "C:\\p.QXJ", 1700049600),
            "Retrieving worksheet 'North' from file: C:\\p.QXJ\nWorksheet was saved on Wed Nov 15 2023");
}

// Writes a project file whose root gets the given streams and storages.
std::string MakeProject(const char* prefix, const std::function<INT4(IStorage*)>& fill) {
  const std::string path = TempProjectName(prefix);
  EXPECT_EQ(mSaveCompoundFile(path, path, fill).status, 0);
  return path;
}

HRESULT WriteIndex(IStorage* root, const std::vector<WorkSpaceEntry>& entries) {
  Held<IStream> index;
  HRESULT hr = mCreateNewStream(root, "Index", index.out());
  for (const WorkSpaceEntry& e : entries)
    if (SUCCEEDED(hr)) hr = mWriteProjectEntry(index.get(), e);
  return hr;
}

TEST_F(ProjectFilesTest, SixWorksheetsAreRefusedWholeAndTheNameIsKept) {
  std::vector<WorkSpaceEntry> entries(6);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].kind = kProjectWorksheet;
    entries[i].name = "Worksheet " + std::to_string(i + 1);
    entries[i].element = "Worksheet_" + std::to_string(i + 1) + std::to_string(i + 1);
  }
  const std::string path = MakeProject("six", [&](IStorage* root) { return static_cast<INT4>(WriteIndex(root, entries)); });
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.mSetProjectFileName("kept.QXJ");
  qvxtest::PromptRecorder boxes;
  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(workspace.mOpenProject(root), 0);
  root->Release();
  EXPECT_EQ(mIsProjectRefused(), MTRUE);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "* ERROR * This project contains more than 5 worksheets and cannot be opened.");
  EXPECT_EQ(mCGetWorksheetCount(), 1);  // nothing loaded
  ASSERT_EQ(workspace.mProjectMessages().size(), 1u);
  EXPECT_EQ(workspace.mProjectMessages()[0],
            "* ERROR * This project contains more than 5 worksheets and cannot be opened.");
  EXPECT_STREQ(workspace.mGetProjectFileName(), "kept.QXJ");

  // Five are not refused, and the earlier refusal does not stay.
  entries.pop_back();
  const std::string five =
      MakeProject("five", [&](IStorage* root5) { return static_cast<INT4>(WriteIndex(root5, entries)); });
  ASSERT_EQ(mOpenCompoundFile(mWidePath(five), &root), S_OK);
  EXPECT_EQ(workspace.mOpenProject(root), 0);
  root->Release();
  EXPECT_EQ(mIsProjectRefused(), MFALSE);
  DeleteFileA(path.c_str());
  DeleteFileA(five.c_str());
}

// A counter stream whose length word is 3 and a state stream shorter than 144
// bytes change nothing; unknown kinds are passed over.
TEST_F(ProjectFilesTest, ShortSettingsStreamsChangeNothing) {
  std::vector<WorkSpaceEntry> entries(3);
  entries[0].kind = 13;  // unknown
  entries[1].kind = kProjectGlobalAttributes;
  entries[2].kind = kProjectStateVariables;
  const std::string path = MakeProject("set", [&](IStorage* root) {
    Held<IStorage> ui;
    Held<IStream> counter, state;
    mCreateNewStorage(root, "UI", ui.out());
    mCreateNewStream(ui.get(), "GlobalAttributes", counter.out());
    mWriteWord(counter.get(), 3);
    mWriteWord(counter.get(), 42);
    mCreateNewStream(ui.get(), "StateVariables", state.out());
    for (int i = 0; i < 35; ++i) mWriteWord(state.get(), 555);  // 140 bytes
    return static_cast<INT4>(WriteIndex(root, entries));
  });
  mCSetWorksheetCounter(4);
  INT4 before[kSessionSettingCount] = {};
  SESSAV(before);
  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
  root->Release();
  EXPECT_EQ(mCGetWorksheetCounter(), 4);
  INT4 after[kSessionSettingCount] = {};
  SESSAV(after);
  EXPECT_TRUE(std::equal(before, before + kSessionSettingCount, after));
  DeleteFileA(path.c_str());
}

TEST_F(ProjectFilesTest, ElementsOfOneSaveNeverShareAName) {
  ProjectElementNames names;
  EXPECT_EQ(names.take("Graphs", "Graph 1", 12), "Graph_112");
  EXPECT_EQ(names.take("Graphs", "Graph 11", 2), "Graph_113");  // raised until free
  EXPECT_EQ(names.take("Worksheets", "Graph 11", 2), "Graph_112");  // another storage
}

// Ctrl+Break during a save: No goes on with the request cleared; Yes stops, says so,
// and leaves the old project file as it was.
TEST_F(ProjectFilesTest, AnInterruptedSaveAsksAndYesKeepsTheOldFile) {
  Named(worksheet_, "Only");
  const std::string path = TempProjectName("int");
  qvxtest::PromptRecorder boxes;
  mCommandCycle().CancelLatch = 1;
  boxes.Answer(IDNO);
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "User Aborted - Project is not completely saved. Are you sure you wish to abort?");
  EXPECT_EQ(mCommandCycle().CancelLatch, 0);
  const std::vector<unsigned char> old = FileBytes(path);
  ASSERT_FALSE(old.empty()) << path;

  mSessionClearTranscript();
  mCommandCycle().CancelLatch = 1;
  boxes.Answer(IDYES);
  EXPECT_NE(mSaveProjectFile(path.c_str()), 0);
  EXPECT_EQ(FileBytes(path), old);
  const std::vector<std::string>& shown = mSessionTranscript();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "User aborted during SAVE operation");
  mCommandCycle().CancelLatch = 0;
  DeleteFileA(path.c_str());
}

// A compound file without an index, and a file that is no compound file at all.
TEST_F(ProjectFilesTest, AFileWithoutAnIndexIsNoProject) {
  const std::string path = MakeProject("noi", [](IStorage* root) {
    Held<IStorage> ui;
    return static_cast<INT4>(mCreateNewStorage(root, "UI", ui.out()));
  });
  EXPECT_EQ(mIsProjectFile(path.c_str()), 0);
  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_NE(mGetWorkSpace()->mOpenProject(root), 0);
  root->Release();
  ASSERT_EQ(mGetWorkSpace()->mProjectMessages().size(), 1u);
  EXPECT_EQ(mGetWorkSpace()->mProjectMessages()[0], "* ERROR * Error attempting to open or read Project file.");
  EXPECT_EQ(IsQuorvexWPJ(path.c_str()), 0);
  DeleteFileA(path.c_str());
}

// The save-project prompt with its question answered by the test.
class AnsweredPrompt final : public ProjectSavePrompt {
 public:
  INT4 askSaveProject(const std::string& question) override {
    questions.push_back(question);
    return answer;
  }
  std::vector<std::string> questions;
  INT4 answer = kSaveProjectCancel;
};

class ProjectSavePromptTest : public ProjectFilesTest {
 protected:
  AnsweredPrompt prompt_;
};

TEST_F(ProjectSavePromptTest, OnlyAChangedProjectIsAskedAbout) {
  WorkSpace& workspace = *mGetWorkSpace();
  worksheet_->mClearWorksheetModified();
  EXPECT_EQ(prompt_.querySaveProject(""), 1);  // saved and unchanged
  EXPECT_TRUE(prompt_.questions.empty());

  worksheet_->mSetWorksheetModified(MTRUE);  // a cell edited: the project is unsaved
  mSessionSwitches().ProjectPrompt = 0;
  EXPECT_EQ(prompt_.querySaveProject(""), 1);  // the prompt switch is off
  EXPECT_TRUE(prompt_.questions.empty());
  mSessionSwitches().ProjectPrompt = 1;

  prompt_.answer = kSaveProjectNo;
  EXPECT_EQ(prompt_.querySaveProject(""), 1);
  ASSERT_EQ(prompt_.questions.size(), 1u);
  EXPECT_EQ(prompt_.questions[0], "Save changes to this project before closing?");
  EXPECT_EQ(workspace.mGetProjectSaved(), MFALSE);

  prompt_.answer = kSaveProjectCancel;
  EXPECT_EQ(prompt_.querySaveProject(""), 0);
}

TEST_F(ProjectSavePromptTest, YesSavesUnderTheProjectsNameAndAFailedSaveKeepsItOpen) {
  WorkSpace& workspace = *mGetWorkSpace();
  const std::string path = TempProjectName("yes");
  const size_t slash = path.find_last_of('\\');
  workspace.mSetProjectFolder(path.substr(0, slash).c_str());
  workspace.mSetProjectFileName(path.substr(slash + 1).c_str());
  worksheet_->mSetWorksheetModified(MTRUE);
  prompt_.answer = kSaveProjectYes;
  EXPECT_EQ(prompt_.querySaveProject(""), 1);
  EXPECT_EQ(prompt_.questions.back(), "Save changes to the project " + path.substr(slash + 1) + " before closing?");
  EXPECT_EQ(mIsProjectFile(path.c_str()), 1);
  EXPECT_EQ(workspace.mGetProjectSaved(), MTRUE);
  DeleteFileA(path.c_str());

  qvxtest::PromptRecorder boxes;  // the save's refusal box
  workspace.mSetProjectFolder("Z:\\no such folder\\");
  worksheet_->mSetWorksheetModified(MTRUE);
  EXPECT_EQ(prompt_.querySaveProject(""), 0);
  EXPECT_EQ(workspace.mGetProjectSaved(), MFALSE);

  workspace.mSetProjectFileName("");  // untitled: Save Project As, which is cancelled
  struct Cancelled : FileMenuDialogs {
    INT4 saveFile(SaveFileRequest&) override { return 0; }
  } cancelled;
  ServiceOverride useCancelled(mFileMenuDialogs, mSetFileMenuDialogs, cancelled);
  EXPECT_EQ(prompt_.querySaveProject(""), 0);
  EXPECT_EQ(workspace.mGetProjectSaved(), MFALSE);
}

TEST_F(ProjectSavePromptTest, SeparatePiecesStopsWhenTheSessionQuestionIsCancelled) {
  worksheet_->mSetWorksheetModified(MTRUE);
  prompt_.answer = kSaveProjectPieces;
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDYES);     // Yes: the Session text cannot be saved yet, so it is asked again
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(prompt_.querySaveProject(""), 0);
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().text, "Save changes to Session Window?");
  EXPECT_EQ(mGetWorkSpace()->mGetProjectSaved(), MFALSE);
}

// Client 800 x 600 and a sizing frame of 4: positions beyond 776 and 576 are off the
// client. Placement order: flags, show, min x, min y, max x, max y, left, top,
// right, bottom.
TEST(ProjectPlacement, ChildWindowsAreKeptOnTheClientAndGraphsKeepMinusOne) {
  const struct {
    ProjectPlacement stored;
    bool graph;
    ProjectPlacement placed;
  } cases[] = {
      {{0, 1, 1000, 10, 0, 0, 790, 20, 900, 700}, false, {0, 1, -1, 10, 0, 0, 0, 20, 800, 600}},
      {{0, 1, 1000, 10, 0, 0, 790, 20, 900, 700}, true, {0, 1, -1, 10, 0, 0, -1, 20, 900, 700}},
      {{0, 1, -5, -7, 0, 0, -30, 580, 100, 200}, false, {0, 1, 0, 0, 0, 0, 0, 0, 100, 200}},
      {{0, 1, -5, -7, 0, 0, -30, 580, 100, 200}, true, {0, 1, 0, 0, 0, 0, -30, -1, 100, 200}},
      {{0, 1, 776, 576, 0, 0, 776, 576, 800, 600}, false, {0, 1, 776, 576, 0, 0, 776, 576, 800, 600}},
  };
  for (const auto& c : cases) {
    ProjectPlacement p = c.stored;
    mChildPlacementClamp(p, 800, 600, 4, c.graph);
    EXPECT_EQ(p, c.placed) << c.graph << " " << c.stored[kPlaceLeft];
  }
}

TEST(ProjectPlacement, TheDesktopClampMarksPositionsBeyondItsEdges) {
  ProjectPlacement p = {1, 2, 1921, 1081, 3000, 3000, 1921, 1081, 2500, 1500};
  mDesktopClamp(p, 1920, 1080);
  EXPECT_EQ(p, (ProjectPlacement{1, 2, -1, -1, 3000, 3000, -1, -1, 2500, 1500}));
  ProjectPlacement q = {0, 0, 1920, 1080, 0, 0, 1920, 1080, 0, 0};
  mDesktopClamp(q, 1920, 1080);
  EXPECT_EQ(q, (ProjectPlacement{0, 0, 1920, 1080, 0, 0, 1920, 1080, 0, 0}));
}

// The Session and History windows as a frame shows them: a History window on top,
// the worksheets, the Session window below. Their texts and switches are the
// test's; what a project open gives back is recorded.
class ProjectTextTest : public ProjectFilesTest {
 protected:
  static inline const MHWND kHistory = reinterpret_cast<MHWND>(0x6001);
  static inline const MHWND kSession = reinterpret_cast<MHWND>(0x6002);

  class TextWindows final : public ProjectWindows {
   public:
    explicit TextWindows(ProjectTextTest& test) : test_(test) {}
    std::vector<ProjectChild> children() override {
      std::vector<ProjectChild> list = ProjectWindows::children();
      list.insert(list.begin(), {kHistory, "History"});
      list.push_back({kSession, "TerClass"});
      return list;
    }
    MHWND createDataWindow() override { return test_.Open()->handle; }
    std::string windowText(MHWND window) override {
      return window == kHistory ? "History" : window == kSession ? "Session" : "";
    }
    // The Session block stands in as a level word and one counted text.
    INT4 writeSessionText(IStream* stream, INT4 level) override {
      levelAsked = level;
      mWriteWord(stream, 0);
      mWriteCountedText(stream, session);
      return 0;
    }
    INT4 readSessionText(IStream* stream) override {
      UINT4 level = 9;
      std::string text;
      if (FAILED(mReadWord(stream, level)) || level != 0 || FAILED(mReadCountedText(stream, text))) return 1;
      sessionRead = text;
      return 0;
    }
    bool sessionCommandsOn() override { return commandsOn; }
    bool sessionOutputReadOnly() override { return readOnly; }
    void setSessionSwitches(bool on, bool ro) override { switchesSet = {on ? 1 : 0, ro ? 1 : 0}; }
    std::string historyText(MHWND window) override { return window == kHistory ? history : "?"; }
    void appendHistory(const char* text, INT4 length) override {
      appended += std::string(text, static_cast<size_t>(length));
      ++appends;
    }

    std::string session, sessionRead, history, appended;
    bool commandsOn = true, readOnly = true;
    INT4 levelAsked = -1, appends = 0;
    std::pair<INT4, INT4> switchesSet{-1, -1};

   private:
    ProjectTextTest& test_;
  };
  class LevelIni final : public TextFileWindows {
   public:
    INT4 iniGetInt(const char* section, const char* key, INT4 defaultValue) override {
      if (std::string(section) == "Project" && std::string(key) == "CompressLevel") return level;
      return std::string(key) == "ShowAddDataMsg" ? 0 : defaultValue;
    }
    INT4 level = 4;
  };

  // The index records of a saved project, in file order.
  static std::vector<WorkSpaceEntry> IndexOf(const std::string& path) {
    std::vector<WorkSpaceEntry> entries;
    IStorage* root = nullptr;
    if (mOpenCompoundFile(mWidePath(path), &root) != S_OK) return entries;
    Held<IStream> index;
    if (SUCCEEDED(mOpenStreamRead(root, "Index", index.out())))
      for (WorkSpaceEntry e; mReadProjectEntry(index.get(), e) == S_OK;) entries.push_back(e);
    index.reset();
    root->Release();
    return entries;
  }
  // The bytes of the stream "UI"/name of a saved project.
  static std::string UiStreamBytes(const std::string& path, const std::string& name) {
    std::string bytes;
    IStorage* root = nullptr;
    if (mOpenCompoundFile(mWidePath(path), &root) != S_OK) return bytes;
    {
      Held<IStorage> ui;
      Held<IStream> stream;
      if (SUCCEEDED(ReadUiStream(root, name, ui, stream))) {
        char piece[256];
        for (ULONG got = 0; SUCCEEDED(stream->Read(piece, sizeof piece, &got)) && got > 0;) bytes.append(piece, got);
      }
    }
    root->Release();
    return bytes;
  }
  void OpenProject(const std::string& path) {
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
    root->Release();
  }

  // Installed after the program's services, which the set-up installs.
  void SetUp() override {
    ProjectFilesTest::SetUp();
    useText_.emplace(mProjectWindows, mSetProjectWindows, text_);
    useLevel_.emplace(mTextFileWindows, mSetTextFileWindows, levelIni_);
  }
  void TearDown() override {
    useLevel_.reset();
    useText_.reset();
    ProjectFilesTest::TearDown();
  }

  TextWindows text_{*this};
  LevelIni levelIni_;
  std::optional<ServiceOverride<ProjectWindows>> useText_;
  std::optional<ServiceOverride<TextFileWindows>> useLevel_;
};

// A long History text (far more than the 16 KB window of level 4, with a line that
// repeats) and the Session text come back whole; the History window on top is
// position 0, the Session window below the worksheet position 2.
TEST_F(ProjectTextTest, SessionAndHistoryTextsComeBackAtLevelFour) {
  std::string history;
  for (int i = 0; i < 3000; ++i) history += "Describe C" + std::to_string(i % 17 + 1) + ".\r\n";
  text_.history = history;
  text_.session = "MTB > Describe C1.\r\n\r\nVariable  N  Mean\r\nC1        3  2.00\r\n";
  text_.commandsOn = false;
  text_.readOnly = false;
  const std::string path = TempProjectName("txt");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  EXPECT_EQ(text_.levelAsked, 4);

  const std::vector<WorkSpaceEntry> index = IndexOf(path);
  ASSERT_GE(index.size(), 3u);
  EXPECT_EQ(index[0].kind, static_cast<UINT4>(kProjectHistory));
  EXPECT_EQ(index[0].name, "History");
  EXPECT_EQ(index[0].element, "History1");
  EXPECT_EQ(index[0].level, 4u);
  EXPECT_EQ(index[0].position, 0u);
  EXPECT_EQ(index[2].kind, static_cast<UINT4>(kProjectSession));
  EXPECT_EQ(index[2].element, "Session3");
  EXPECT_EQ(index[2].level, 4u);
  EXPECT_EQ(index[2].position, 2u);
  const std::string stored = UiStreamBytes(path, "History1");
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(stored.substr(0, 4), std::string("\x04\0\0\0", 4));  // compressed: level 4
  EXPECT_LT(stored.size(), history.size() / 4);
  EXPECT_EQ(UiStreamBytes(path, "SessionAttributes"), std::string("\0\0\0\0\x01\0\0\0", 8));  // off, editable

  FreshWorkBook();
  mGetWorkSpace()->mResetWorkSpace();
  OpenProject(path);
  EXPECT_FALSE(mGetWorkSpace()->mHasProjectMessages());
  EXPECT_EQ(text_.appended, history);
  EXPECT_EQ(text_.appends, 1);
  EXPECT_EQ(text_.sessionRead, text_.session);
  EXPECT_EQ(text_.switchesSet, (std::pair<INT4, INT4>{0, 0}));  // commands off, output editable
  DeleteFileA(path.c_str());
}

// At level 0 the History stream is the level word and the plain counted text.
TEST_F(ProjectTextTest, AtLevelZeroTheHistoryIsStoredPlainly) {
  levelIni_.level = 0;
  text_.history = "Mean C1.\r\nLet C2 = C1 * 2\r\n";
  const std::string path = TempProjectName("lz");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  EXPECT_EQ(UiStreamBytes(path, "History1"), std::string("\0\0\0\0\x1b\0\0\0", 8) + text_.history);
  const std::vector<WorkSpaceEntry> index = IndexOf(path);
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(index[0].level, 0u);
  OpenProject(path);
  EXPECT_EQ(text_.appended, text_.history);
  DeleteFileA(path.c_str());
}

// With the Session and History options off neither window is saved, and the
// worksheet below the History window takes position 0: only items built count.
TEST_F(ProjectTextTest, OptionsOffLeaveTheTextsOut) {
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.saveSession = 0;
  workspace.saveHistory = 0;
  workspace.saveDialogs = 0;
  workspace.saveGraphs = 0;
  const std::string path = TempProjectName("off");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  const std::vector<WorkSpaceEntry> index = IndexOf(path);
  std::vector<UINT4> kinds;
  for (const WorkSpaceEntry& e : index) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<UINT4>{kProjectWorksheet, kProjectStateVariables, kProjectGlobalAttributes}));
  EXPECT_EQ(index[0].position, 0u);
  EXPECT_EQ(UiStreamBytes(path, "History1"), "");
  EXPECT_EQ(UiStreamBytes(path, "SessionAttributes"), "");
  DeleteFileA(path.c_str());
}

// The session's K values of the eight tests for special causes: a fresh session
// saves the defaults 3, 9, 6, 14, 2, 4, 15 and 8 after the 20 state words, and a
// project open puts the saved values back in place of changed ones.
TEST_F(ProjectTextTest, TheKValuesOfTheSpecialCauseTestsAreKept) {
  const std::string path = TempProjectName("kv");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  const std::string state = UiStreamBytes(path, "StateVariables");
  ASSERT_EQ(state.size(), 144u);
  std::vector<double> saved(8);
  std::memcpy(saved.data(), state.data() + 80, 64);
  EXPECT_EQ(saved, (std::vector<double>{3, 9, 6, 14, 2, 4, 15, 8}));

  const double changed[8] = {2, 7, 5, 10, 1, 3, 12, 6};
  INT4 n = 8;
  SESDRS(changed, n);
  OpenProject(path);
  double now[8] = {};
  n = 8;
  SESDSV(now, n);
  EXPECT_EQ(std::vector<double>(now, now + 8), saved);
  DeleteFileA(path.c_str());
}

// Ctrl+Break during an open: No reads every item with the request cleared; Yes
// stops before the first item, says so, and loads nothing.
TEST_F(ProjectTextTest, AnInterruptedOpenAsksAndYesLeavesTheRestOut) {
  text_.history = "Mean C1.\r\n";
  const std::string path = TempProjectName("iop");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  const char* question = "User Aborted - Not all project items were read in. Are you sure you wish to abort?";
  struct {
    INT4 answer;
    std::string appended;
    std::vector<std::string> messages;
  } cases[] = {
      {IDNO, "Mean C1.\r\n", {}},
      {IDYES, "", {"User aborted during RETRIEVE operation"}},
  };
  for (const auto& c : cases) {
    mGetWorkSpace()->mResetWorkSpace();
    text_.appended.clear();
    qvxtest::PromptRecorder boxes;
    boxes.Answer(c.answer);
    mCommandCycle().CancelLatch = 1;
    OpenProject(path);
    ASSERT_EQ(boxes.count(), 1u) << c.answer;
    EXPECT_EQ(boxes.last().text, question);
    EXPECT_EQ(mCommandCycle().CancelLatch, 0) << c.answer;
    EXPECT_EQ(text_.appended, c.appended) << c.answer;
    EXPECT_EQ(mGetWorkSpace()->mProjectMessages(), c.messages) << c.answer;
  }
  DeleteFileA(path.c_str());
}

// Streams a project open cannot use: the text is left out and the user is told.
TEST_F(ProjectTextTest, UnusableTextStreamsAreReportedAndNothingIsShown) {
  const std::string history = "* WARNING * History window not restored - Unsupported compression.";
  const std::string session = "* WARNING * Session window not restored - Unsupported compression.";
  auto word = [](UINT4 w) { return std::string{char(w), char(w >> 8), char(w >> 16), char(w >> 24)}; };
  const struct {
    const char* what;
    INT4 kind;
    std::string bytes;
    const std::string& message;
  } cases[] = {
      {"History level 7", kProjectHistory, word(7) + word(1) + "x", history},
      {"History level 4, a block that does not expand", kProjectHistory, word(4) + word(3) + "\xff\xff\xff", history},
      {"History length beyond the stream", kProjectHistory, word(0) + word(4000) + "abc", history},
      {"History without a level word", kProjectHistory, "ab", history},
      {"Session level 5", kProjectSession, word(5) + word(0), session},
      {"Session block that cannot be read", kProjectSession, word(0) + word(90) + "x", session},
  };
  for (const auto& c : cases) {
    WorkSpaceEntry record;
    record.kind = static_cast<UINT4>(c.kind);
    record.name = "Text";
    record.element = "Text1";
    const std::string path = MakeProject("bad", [&](IStorage* root) {
      Held<IStorage> ui;
      Held<IStream> stream, attributes;
      mCreateNewStorage(root, "UI", ui.out());
      mCreateNewStream(ui.get(), "Text1", stream.out());
      stream->Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), nullptr);
      mCreateNewStream(ui.get(), "SessionAttributes", attributes.out());
      mWriteWord(attributes.get(), 0);
      mWriteWord(attributes.get(), 0);
      return static_cast<INT4>(WriteIndex(root, {record}));
    });
    mGetWorkSpace()->mResetWorkSpace();
    text_.appends = 0;
    text_.sessionRead = "(none)";
    OpenProject(path);
    ASSERT_EQ(mGetWorkSpace()->mProjectMessages().size(), 1u) << c.what;
    EXPECT_EQ(mGetWorkSpace()->mProjectMessages()[0], c.message) << c.what;
    EXPECT_EQ(text_.appends, 0) << c.what;
    EXPECT_EQ(text_.sessionRead, "(none)") << c.what;
    DeleteFileA(path.c_str());
  }
}

}  // namespace projectfiles_test
