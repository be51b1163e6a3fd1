// The portable worksheet tests' fixture: a work area whose unit 60 writes and reads a
// file with PORTWS.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/ui/PortableWorksheet.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/TextFileWindows.h"
#include "interp/FileNameBuffer.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionUnits.h"
#include "qvxservice.h"
#include "qvxconsts.h"
#include "test_support.h"
#include "files/ui/tests/worksheet_file_test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/Worksheet.h"

namespace portable_worksheet_test {

constexpr INT4 kUnit = 60;

class PortableWorksheetTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process's own file: the damaged-file tests write theirs in another program
    // that may run at the same time.
    path_ = std::string(folder) + "pws_sheet" + std::to_string(GetCurrentProcessId()) + ".QXT";
  }
  void TearDown() override {
    mUnitClose(kUnit);
    DeleteFileA(path_.c_str());
    worktest::WorkAreaTest::TearDown();
  }
  void Write() {
    ASSERT_EQ(mUnitOpenOutput(kUnit, path_.c_str(), MFALSE), 0);
    INT4 started = 0;
    PORTWS(kUnit, 2, path_, started, Work());
    mUnitClose(kUnit);
  }
  // Reads the file into a worksheet made afresh.
  INT4 Read() { return wsfiletest::ReadWorksheetFile(PORTWS, kUnit, path_, windows_, Work()); }
  static void MakeText(INT4 c, INT4 width, const std::vector<std::string>& rows) {
    wsfiletest::MakeText(c, width, rows, Work());
  }
  static std::string TextRow(INT4 c, INT4 row) { return wsfiletest::TextRow(c, row, Work()); }
  wsfiletest::Windows windows_;
  std::string path_;
};

}  // namespace portable_worksheet_test
