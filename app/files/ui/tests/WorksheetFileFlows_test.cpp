// The open-or-merge flow given a project file: a merge imports the worksheet item
// chosen in it beside the used columns with its description, and puts the open
// options back when it ends; an open retrieves the chosen item and reopens the links
// saved with it; without a chosen item nothing is merged.
#include "files/ui/WorksheetFileFlows.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectServices.h"
#include "files/ui/WorksheetFileCommands.h"
#include "interp/CommandsNotBuilt.h"
#include "interp/ParsedCommand.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/Worksheet.h"

namespace worksheet_file_flows_test {

// A compound file with an "Index" stream, as a project file is.
std::string MakeProjectFile() {
  char folder[MAX_PATH], name[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "prj", 0, name);
  DeleteFileA(name);
  const std::string path = std::string(name) + ".QXJ";
  const std::wstring wide(path.begin(), path.end());
  IStorage* storage = nullptr;
  IStream* index = nullptr;
  if (SUCCEEDED(StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)) &&
      SUCCEEDED(storage->CreateStream(L"Index", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &index)))
    index->Release();
  if (storage) storage->Release();
  return path;
}

// A project whose chosen worksheet item holds the column Dose (1.5, 2.5) and the
// creator text "Ann Lee".
struct Project : ProjectObject {
  std::string chosen = "Worksheet 1";
  std::vector<std::string> retrieved;
  bool exists() override { return true; }
  std::string chosenWorksheet() override { return chosen; }
  INT4 readWorksheet(const char*, const char* item, EFCELLPROC cells, _EFILEOPTIONS* options, INT4) override {
    if (chosen != item) return 0;
    options->u4VarNames = 1;
    options->u4NamesRowGiven = 1;
    options->u4NamesRowIndex = 0;
    options->u4FirstRowGiven = 1;
    options->u4FirstRowIndex = 1;
    _DATATYPE cell{};
    cell.u4Type = DT_DIMENSIONS;
    cell.u4Row = 3;
    cell.u4Col = 1;
    if (!cells(&cell, 0)) return 0;
    cell = _DATATYPE{};
    cell.u4Type = DT_STRING;
    strcpy(cell.tValue, "Dose");
    if (!cells(&cell, 0)) return 0;
    for (UINT4 row = 1; row <= 2; ++row) {
      cell = _DATATYPE{};
      cell.u4Type = DT_REAL;
      cell.u4Row = row;
      cell.dValue = row + 0.5;
      if (!cells(&cell, 0)) return 0;
    }
    return 1;
  }
  INT4 readWorksheetDescription(const char*, const char*, DESCRIPTIONINFO* description) override {
    description->tCreator = new char[256];
    strcpy(description->tCreator, "Ann Lee");
    return 0;
  }
  INT4 retrieveWorksheet(MHWND, const char* project) override {
    retrieved.push_back(project);
    return 1;
  }
};

struct Links : DdeLinks {
  int reopened = 0;
  INT4 reopenSavedLinks() override {
    ++reopened;
    return 0;
  }
};

class WorksheetFileFlowsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    CoInitialize(nullptr);
    path_ = MakeProjectFile();
  }
  void TearDown() override {
    DeleteFileA(path_.c_str());
    mClearRunTimeErrors();
    worktest::WorkAreaTest::TearDown();
  }
  std::string path_;
  Project project_;
  Links links_;
};

TEST_F(WorksheetFileFlowsTest, AProjectMergeBringsItsChosenWorksheet) {
  ServiceOverride useProject(mProjectObject, mSetProjectObject, project_);
  MakeColumn(1, {7, 8, 9});
  WorksheetOpenCommand open;
  open.fileName = path_;
  open.merge = MTRUE;
  qvxtest::PromptRecorder boxes;
  ASSERT_EQ(open.Run(), 1);
  EXPECT_EQ(boxes.count(), 0u);
  char name[40] = {};
  mGetRCNameBufC(3, 2, 31, name, 2, FMT_LEFT);
  EXPECT_STREQ(name, "Dose");
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{7, 8, 9}));
  EXPECT_NE(std::string(mGetCurrentWorksheet()->mGetWorksheetCreator()).find("Ann Lee"), std::string::npos);
  EXPECT_EQ(mEFileRecords().copyTaken, MFALSE);  // the flow put the open options back

  project_.chosen.clear();  // no item chosen: nothing merged
  EXPECT_EQ(open.Run(), 0);
  EXPECT_EQ(ColumnValues(3), std::vector<double>{});
}

TEST_F(WorksheetFileFlowsTest, AProjectOpenRetrievesItsChosenWorksheetAndItsLinks) {
  ServiceOverride useProject(mProjectObject, mSetProjectObject, project_);
  ServiceOverride useLinks(mDdeLinks, mSetDdeLinks, links_);
  WorksheetOpenCommand open;
  open.fileName = path_;
  EXPECT_EQ(open.Run(), 1);
  EXPECT_EQ(project_.retrieved, std::vector<std::string>{path_});
  EXPECT_EQ(links_.reopened, 1);
  EXPECT_EQ(ColumnValues(1), std::vector<double>{});  // nothing imported by the library
}

// The library's test for a portable worksheet, in place of the reader still to come:
// files whose name holds "portable".
INT4 PortableByName(const char* name) { return name && strstr(name, "portable") ? 1 : 0; }

// Notes the routines that answer message 49 (and records the message).
struct Seams : CommandSeams {
  std::vector<std::string> routines;
  void parse(const char* routine) override {
    routines.push_back(routine);
    CommandSeams::parse(routine);
  }
};

std::string TempName(const char* stem) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + stem;
}

// A portable worksheet opens only with DOS line ends after its 80-character first
// line; its reading is the RETRIEVE command's work. A file that cannot be opened says
// so by its title.
TEST_F(WorksheetFileFlowsTest, APortableWorksheetOpensOnlyWithDosLineEnds) {
  const EFileLibraryScope library;
  ASSERT_TRUE(library.bound());
  auto& entry = mEFileBinding().entries.IsQuorvexPortableWks;
  const auto previous = entry;
  entry = PortableByName;
  const std::string line(80, 'x');
  struct Case {
    const char* stem;
    std::string bytes;  // nothing written when empty
    INT4 result;
    const char* box;  // "" for none
  };
  const Case cases[] = {
      {"qvx_portable_dos.QXT", line + "\r\n%" + line, 1, ""},
      {"qvx_portable_mac.QXT", line + "\r%" + line, 1, ""},
      {"qvx_portable_unix.QXT", line + "\n%" + line, 0,
       "Quorvex Portable Worksheet is not in DOS format.  Use Merge Worksheet to open this file.  "},
      {"qvx_portable_short.QXT", "x", 0,
       "Quorvex Portable Worksheet is not in DOS format.  Use Merge Worksheet to open this file.  "},
      {"qvx_portable_absent.QXT", "", 0, "Unable to open file qvx_portable_absent.QXT."},
  };
  for (const Case& c : cases) {
    const std::string path = TempName(c.stem);
    DeleteFileA(path.c_str());
    if (!c.bytes.empty())
      if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        fclose(f);
      }
    Seams seams;
    ServiceOverride useSeams(mCommandSeams, mSetCommandSeams, seams);
    qvxtest::PromptRecorder boxes;
    WorksheetOpenCommand open;
    open.fileName = path;
    EXPECT_EQ(open.Run(), c.result) << c.stem;
    EXPECT_EQ(boxes.count(), *c.box ? 1u : 0u) << c.stem;
    if (*c.box && boxes.count() == 1) {
      EXPECT_EQ(boxes.last().text, c.box);
    }
    // The RETRIEVE work reads an opened file: these first lines lack "P1.1" in
    // columns 28-31, so each opened file is refused as no portable worksheet.
    EXPECT_EQ(seams.routines, std::vector<std::string>{}) << c.stem;
    EXPECT_EQ(Failed(), c.result == 1) << c.stem;
    RESERR();
    DeleteFileA(path.c_str());
  }
  entry = previous;
}

// A portable or older native save goes through the SAVE command's work under the
// name with its extension; a save that failed leaves the worksheet marked changed.
TEST_F(WorksheetFileFlowsTest, AnOlderFormatSaveRunsTheSaveWork) {
  MakeColumn(1, {1, 2});
  struct Case {
    UINT4 type;
    const char* typed;
    const char* saved;
  };
  // The folders do not exist: each save fails when it opens its file.
  const Case cases[] = {
      {FILE_QXT, "C:\\data.v2\\sheet", "C:\\data.v2\\sheet.QXT"},
      {FILE_QXW_PRE12, "C:\\data\\sheet", "C:\\data\\sheet.QXW"},
      {FILE_QXW_R10, "C:\\data\\sheet.old", "C:\\data\\sheet.old"},
  };
  for (const Case& c : cases) {
    mGetCurrentWorksheet()->mSetWorksheetModified(MTRUE);
    Seams seams;
    ServiceOverride useSeams(mCommandSeams, mSetCommandSeams, seams);
    mSaveLegacyWorksheet(c.typed, c.type);
    EXPECT_EQ(seams.routines, std::vector<std::string>{}) << c.typed;
    EXPECT_TRUE(Failed()) << c.typed;
    const ParsedCommand& pc = mParsedCommand();
    EXPECT_EQ(std::string(pc.FileName.data(), static_cast<size_t>(pc.FileNameLength)), c.saved);
    EXPECT_NE(mGetCurrentWorksheet()->mIsWorksheetModified(), 0) << c.typed;
    RESERR();
  }
  // 258 characters and the extension do not fit the 260 of the file name: refused,
  // never saved under the name the buffer held before.
  Seams seams;
  ServiceOverride useSeams(mCommandSeams, mSetCommandSeams, seams);
  mSaveLegacyWorksheet(("C:\\" + std::string(255, 'a')).c_str(), FILE_QXT);
  EXPECT_EQ(seams.routines, std::vector<std::string>{});
  EXPECT_EQ(mErrorState().ERNUM[0], 92);
  RESERR();
}

}  // namespace worksheet_file_flows_test
