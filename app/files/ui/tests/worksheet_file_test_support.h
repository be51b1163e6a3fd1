// What the tests of the portable and legacy worksheet files share: text columns made
// and read back, and the window side without windows.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "files/ui/TextFileWindows.h"
#include "interp/SessionUnits.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"

namespace wsfiletest {

// Text column c of the width holding the rows (blank-padded).
inline void MakeText(INT4 c, INT4 width, const std::vector<std::string>& rows, WorkArea& work) {
  TXTALC(static_cast<INT4>(rows.size()), width, c, work);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string row = rows[i];
    row.resize(static_cast<size_t>(width), ' ');
    TXTPUT(static_cast<INT4>(i + 1), c, width, FSTRING{row.data(), width}, work);
  }
}

// Row `row` of text column c, as wide as the column.
inline std::string TextRow(INT4 c, INT4 row, WorkArea& work) {
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  std::string text(static_cast<size_t>(width), '?');
  TXTGET(row, c, width, FSTRING{text.data(), width}, work);
  return text;
}

// No notice, and a new worksheet is the current one cleared.
class Windows final : public TextFileWindows {
 public:
  INT4 iniGetInt(const char*, const char*, INT4) override { return 0; }
  MBOOL openNewWorksheet() override {
    mCClearCurrentWorksheet();
    return MTRUE;
  }
};

// Reads the file at path on unit with reader (PORTWS or BINWS) into a worksheet made
// afresh (the window side's new worksheet is the current one cleared); once the
// worksheet has the file's title, the reopen question is answered Yes, which clears it
// too. Returns whether the reader started a worksheet.
template <class Reader>
INT4 ReadWorksheetFile(Reader reader, INT4 unit, const std::string& path, TextFileWindows& windows, WorkArea& work) {
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDYES);
  ServiceOverride<TextFileWindows> install{mTextFileWindows, mSetTextFileWindows, windows};
  EXPECT_EQ(mUnitOpenInput(unit, path.c_str()), 0);
  INT4 started = 0;
  reader(unit, 1, path, started, work);
  mUnitClose(unit);
  return started;
}

}  // namespace wsfiletest
