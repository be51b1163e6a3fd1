// What the tests of the work area, the access layer and the column storage share: a
// fixture with a small real work area (reserved and committed on demand by the
// access layer) and one current worksheet on a real window, in the state of a
// session start (guard word written, WRKINI run); the shared state is a fresh
// session's (the session-state guard of wstest::WorksheetTest), and the start-up
// installations are those of the test program's layers (qvxtest::InstallLayersForTest).
// The interpreter's side of a session start (the input line, the argument list, the
// Session text) is interp/tests/session_work_area_test_support.h.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorkText.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"
#include "missing_test_support.h"

namespace worktest {

using qvxtest::kMissing;
constexpr double kBig = 1.001E+18;       // the big-value limit
constexpr double kUnset = -1.234E+30;
constexpr INT4 kCells = 20000;           // the smallest worksheet size the shell accepts
constexpr INT4 kSize = kCells - 8;       // usable words
constexpr INT4 kBottom = 2000;

class WorkAreaTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    mSetDynamicWorksheet(MTRUE);
    mSetWorksheetSizePreference(kCells);
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    worksheet_ = Open();
    StartSession();
  }

  void TearDown() override {
    wstest::WorksheetTest::TearDown();
    mReleaseWorkArea();
  }

  // The session start of the interpreter: guard word committed and written, WRKINI.
  static void StartSession() {
    WorkArea& work = mWorkArea();
    ASSERT_EQ(mVirtualAllocWithRetry(work.size, 1), MTRUE);
    work.SetWord(work.size + 1, -kMissing);
    WRKINI(work);
  }

  static WorkArea& Work() { return mWorkArea(); }

  // Column `number` of the fixture's worksheet (created on first use), and the same
  // column given numeric or text values in its own store (one row per value).
  WorkColumn* Column(INT4 number) { return static_cast<WorkColumn*>(worksheet_->mGetVariable(number, VT_COL)); }
  WorkColumn* Numbers(INT4 number, const std::vector<double>& values) {
    WorkColumn* column = Column(number);
    EXPECT_EQ(column->cmVarData.mSetNumericValues(static_cast<INT4>(values.size()), 1, values.data(), MFALSE), MTRUE);
    return column;
  }
  WorkColumn* Texts(INT4 number, const std::vector<const char*>& texts) {
    WorkColumn* column = Column(number);
    INT4 width = 0;
    for (const char* text : texts) width = std::max<INT4>(width, static_cast<INT4>(std::strlen(text)));
    EXPECT_EQ(column->cmVarData.mSetTextValues(static_cast<INT4>(texts.size()), 1, texts.data(), width, MFALSE),
              MTRUE);
    return column;
  }

  // A numeric column with the values, prepared as a command does (COLALC).
  static void MakeColumn(INT4 c, const std::vector<double>& values) {
    const INT4 n = static_cast<INT4>(values.size());
    COLALC(n, c, 0, 1, Work());
    const INT4 start = mGetRCAddress(VT_COL, c);
    for (INT4 i = 0; i < n; ++i) Work().SetWord(start + i + 1, values[static_cast<size_t>(i)]);
  }

  static std::vector<double> ColumnValues(INT4 c) {
    std::vector<double> values;
    const INT4 start = mGetRCAddress(VT_COL, c);
    for (INT4 i = 1; i <= mGetRCRowCt(VT_COL, c); ++i) values.push_back(Work().Word(start + i));
    return values;
  }

  // A text column of the texts, width = the longest (at least 1), as a command makes it.
  static void MakeTextColumn(INT4 c, const std::vector<std::string>& texts, INT4 width = 0) {
    for (const std::string& t : texts) width = std::max<INT4>(width, static_cast<INT4>(t.size()));
    width = std::max<INT4>(width, 1);
    const INT4 n = static_cast<INT4>(texts.size());
    TXTALC(n, width, c, Work());
    for (INT4 i = 1; i <= n; ++i) {
      std::string field = texts[static_cast<size_t>(i - 1)];
      field.resize(static_cast<size_t>(width), ' ');
      TXTPUT(i, c, width, FSTRING{field.data(), width}, Work());
    }
  }

  // The text of row `row` of column c without trailing blanks.
  static std::string RowText(INT4 c, INT4 row) {
    char text[81];
    const INT4 length = 80;
    TXTGET(row, c, length, FSTRING{text, length}, Work());
    std::string s(text, 80);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  // A row mask of `rows` rows selecting the rows whose bit is set.
  void Mask(INT4 rows, UINT4 bits) {
    worksheet_->rowMask.rows = rows;
    worksheet_->rowMask.bits = {bits};
  }

  // Exactly one message number is held, with severity 4.
  static void ExpectError(INT4 number) {
    EXPECT_EQ(mErrorState().ERNUM[0], number);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
    EXPECT_EQ(mErrorState().ERNUM[1], 0);
    EXPECT_GT(mErrorState().IERROR, 0);
  }

  Worksheet* worksheet_ = nullptr;
};

}  // namespace worktest
