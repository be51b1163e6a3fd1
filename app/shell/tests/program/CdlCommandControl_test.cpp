// The definition-driven command control around its handler: the output variables
// of the parsed command reach the worksheet only after the handler returned 1;
// after any other result, or after ABORT, when no handler runs, the worksheet keeps
// what it held. The session runs through the windowless Session host with the
// definitions of cdl_parse (QMERGE 5 C2 with the subcommand STORE C3).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "interp/SessionServices.h"
#include "commands/CommandTable.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/CommandTables.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/TranscriptHost.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLCommandControl.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "shell/ProgramServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

// What the test's handler does and saw.
struct Handler {
  INT4 result = 1;
  INT4 calls = 0;
};
Handler g_handler;

// Gives every output column of the tree the values 7, 8, 9 and returns the result
// the test asked for.
void FillOutputs(CDLQVXCommand& node) {
  const double values[] = {7, 8, 9};
  for (size_t i = 0; i < node.vecOutputs.size(); ++i)
    mCDLGetSubArgObject(node, static_cast<INT4>(i))->cmVarData.mSetNumericValues(3, 1, values, MFALSE);
  for (auto& child : node.lstChildren) FillOutputs(*child);
}
INT4 TestHandler(CDLQVXCommand& command) {
  ++g_handler.calls;
  FillOutputs(command);
  return g_handler.result;
}

std::string BesideProgram(const char* name) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program(path, n);
  return program.substr(0, program.find_last_of("\\/") + 1) + name;
}

class CdlCommandControlTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mInstallInterpreterServices();
    mSetCommandDefinitionFile(BesideProgram("QXSPARSE.CMD").c_str());
    mResetCommandDefinitions();
    static const CommandTableRow rows[] = {
        {8, "QMER", 1, 0, 0, "test", true, {Run::kDefinition, nullptr, nullptr, Reads::kNone, &TestHandler}},
    };
    mInstallCDLHandlers(rows);
    g_handler = Handler{};
  }
  void TearDown() override {
    mInstallCommandTable(mCommandTable());
    // The program's handlers again (the call above keeps them when the program's
    // table is installed already).
    mInstallCDLHandlers(mCommandTable());
    mSetCommandDefinitionFile(nullptr);
    mResetCommandDefinitions();
    worktest::WorkAreaTest::TearDown();
  }

  // Runs the typed lines as a session; STOP ends it.
  static void Run(const std::vector<std::string>& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
  }

  // Column n of the current worksheet as its values ("none" when it has none).
  static std::string ColumnText(INT4 n) {
    Worksheet* ws = mGetCurrentWorksheet();
    const WorkVariable* v = ws ? ws->mFindVariable(n, VT_COL) : nullptr;
    if (!v || v->cmVarData.mGetRowCt() == 0) return "none";
    std::string text;
    for (INT4 r = 1; r <= v->cmVarData.mGetRowCt(); ++r) {
      if (r > 1) text += ' ';
      text += std::to_string(static_cast<int>(v->cmVarData.mGetNumericValue(r, 1)));
    }
    return text;
  }
};

TEST_F(CdlCommandControlTest, OutputsReachTheWorksheetOnlyAfterSuccess) {
  struct Case {
    const char* what;
    std::vector<std::string> subcommands;  // after "QMERGE 5 C2;"
    INT4 result;                           // what the handler returns
    INT4 calls;
    const char* c2;
    const char* c3;
  } cases[] = {
      {"success", {"STORE C3."}, 1, 1, "7 8 9", "7 8 9"},
      {"failure", {"STORE C3."}, 0, 1, "4 5 6", "none"},
      {"any result but 1", {"STORE C3."}, 2, 1, "4 5 6", "none"},
      {"ABORT", {"STORE C3;", "ABORT"}, 1, 0, "4 5 6", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_handler = Handler{c.result, 0};
    std::vector<std::string> lines = {"SET C1", "1 2 3", "END", "SET C2", "4 5 6", "END", "ERASE C3",
                                      "QMERGE 5 C2;"};
    lines.insert(lines.end(), c.subcommands.begin(), c.subcommands.end());
    Run(lines);
    std::string session;
    for (const std::string& line : mSessionTranscript()) session += line + "\n";
    SCOPED_TRACE(session);
    EXPECT_EQ(g_handler.calls, c.calls);
    EXPECT_EQ(ColumnText(1), "1 2 3");
    EXPECT_EQ(ColumnText(2), c.c2);
    EXPECT_EQ(ColumnText(3), c.c3);
  }
}

// The definitions are read once per run: the first definition-driven command reads
// the file; after the file is spoilt and the current folder changed, the next
// command still finds its definition.
TEST_F(CdlCommandControlTest, TheFileIsReadOnceAlsoAfterTheFolderChanges) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string copy = std::string(folder) + "qvx_cdl_read_once.cmd";
  ASSERT_TRUE(CopyFileA(BesideProgram("QXSPARSE.CMD").c_str(), copy.c_str(), FALSE));
  mSetCommandDefinitionFile(copy.c_str());
  mResetCommandDefinitions();
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, before);

  Run({"QMERGE 5 C2;", "STORE C3."});
  EXPECT_EQ(g_handler.calls, 1);
  HANDLE spoilt = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(spoilt, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(spoilt, "not definitions", 15, &written, nullptr);
  CloseHandle(spoilt);
  ASSERT_TRUE(SetCurrentDirectoryA(folder));
  Run({"QMERGE 5 C2;", "STORE C3."});
  SetCurrentDirectoryA(before);
  DeleteFileA(copy.c_str());
  EXPECT_EQ(g_handler.calls, 2);
  for (const std::string& line : mSessionTranscript())
    EXPECT_EQ(line.find("Invalid QVXCMNDS.DAT"), std::string::npos) << line;
}

}  // namespace
