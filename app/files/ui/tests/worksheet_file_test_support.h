// What the tests of the portable and legacy worksheet files share: text columns made
// and read back, and the window side without windows.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableLabels.h"
#include "filelib/include/qvxfile.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "files/ui/TextFileWindows.h"
#include "interp/SessionUnits.h"
#include "qvxconsts.h"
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

// A cell the data file library's reader sent.
struct LibraryCell {
  UINT4 row, col, type;
  double value;
  std::string text;
};

inline std::vector<LibraryCell>*& LibraryCells() {
  static std::vector<LibraryCell>* cells = nullptr;
  return cells;
}

inline INT2 KeepLibraryCell(_DATATYPE* cell, MCALLERWORD) {
  LibraryCell c{cell->u4Row, cell->u4Col, cell->u4Type, 0.0, {}};
  if (c.type == DT_REAL || c.type == DT_DATETIME) c.value = cell->dValue;
  if (c.type == DT_STRING) c.text = cell->tValue;
  LibraryCells()->push_back(c);
  return 1;
}

// Reads the file with the reader the data file library exports under the name
// (ReadQuorvexWks or ReadQuorvexPortableWks), in its data pass; the cells it sent,
// code its answer.
inline std::vector<LibraryCell> ReadWithLibrary(const char* reader, const std::string& path, INT2& code) {
  using Reader = INT2 (*)(const char*, EFCELLPROC, MCALLERWORD, _EFILEOPTIONS*, _PREVIEWINFO*, INT4);
  std::vector<LibraryCell> cells;
  code = -1;
  HMODULE library = LoadLibraryA("qvxfile.dll");
  EXPECT_NE(library, nullptr);
  if (!library) return cells;
  const auto read = reinterpret_cast<Reader>(reinterpret_cast<void*>(GetProcAddress(library, reader)));
  EXPECT_NE(read, nullptr) << reader;
  if (read) {
    LibraryCells() = &cells;
    _EFILEOPTIONS options{};
    code = read(path.c_str(), KeepLibraryCell, 0, &options, nullptr, 0);
    LibraryCells() = nullptr;
  }
  FreeLibrary(library);
  return cells;
}

// Whether the library's cells give the current worksheet's columns: the names in
// row 0 (when the file has names), then each value that is not missing in the row
// below its own; every column that holds values is met. A text cell of width 80
// may end in "@" where the worksheet holds a blank (the library keeps the file's
// character).
inline void ExpectCellsGiveTheColumns(const std::vector<LibraryCell>& cells, bool names, WorkArea& work) {
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells[0].type, DT_DIMENSIONS);
  const UINT4 first = names ? 1 : 0;
  std::vector<INT4> sent(1001, 0);
  std::vector<std::string> lastName(1001);  // a full name stands over the column record's
  for (size_t i = 1; i < cells.size(); ++i) {
    const LibraryCell& c = cells[i];
    const INT4 column = static_cast<INT4>(c.col) + 1;
    if (names && c.row == 0) {
      lastName[static_cast<size_t>(column)] = c.text;
      continue;
    }
    const INT4 row = static_cast<INT4>(c.row - first) + 1;
    ++sent[static_cast<size_t>(column)];
    if (c.type == DT_STRING) {
      std::string text = c.text, expected = TextRow(column, row, work);
      if (text.size() == 80 && text.back() == '@' && expected.back() == ' ') text.back() = ' ';
      EXPECT_EQ(text, expected) << "C" << column << " row " << row;
    } else {
      EXPECT_EQ(c.value, mGetRCValuePtr(VT_COL, column)[row - 1]) << "C" << column << " row " << row;
    }
  }
  for (INT4 column = 1; column <= 1000; ++column) {
    if (!mIsRCInUse(VT_COL, column)) continue;
    if (names && !lastName[static_cast<size_t>(column)].empty()) {
      char name[40] = {};
      mGetRCNameBuf(VT_COL, column, 31, name, 0, 0);
      EXPECT_EQ(lastName[static_cast<size_t>(column)], name) << "C" << column;
    }
    INT4 values = mGetRCRowCt(VT_COL, column);
    if (mGetRCTextWidth(VT_COL, column) == 0) {
      const double* v = mGetRCValuePtr(VT_COL, column);
      values = static_cast<INT4>(std::count_if(v, v + mGetRCLength(VT_COL, column),
                                               [](double x) { return x != kMissingValue; }));
    }
    EXPECT_EQ(sent[static_cast<size_t>(column)], values) << "C" << column;
  }
}

}  // namespace wsfiletest
