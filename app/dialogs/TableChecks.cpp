// The checks of the attribute tables (see TableChecks.h).
#include "dialogs/TableChecks.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/DataDisplayRows.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableMessages.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"

namespace {

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// A failed row check: the column it names and its message already shown.
struct RowFailure {
  INT4 column = -1;
};

std::string Cell(const ClgTable& t, INT4 column, UINT4 r) { return mClgCellTextOf(t, column, static_cast<INT4>(r + 1)); }
bool Unset(const ClgTable& t, INT4 column, UINT4 r) { return mClgCellUnset(t.columns[column], static_cast<INT4>(r + 1)); }
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The first number a text starts with (false when it starts with none).
bool NumberOf(const std::string& text, double& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  return end != begin;
}

// The row checks of one code on row r; the failing column (-1 when the row passes).
INT4 CheckRow(const ClgTable& t, INT4 code, const std::vector<INT4>& cols, UINT4 r) {
  switch (code) {
    case kRowSameLength: {
      INT4 first = -1, length = -1;
      for (INT4 c : cols) {
        const std::string text = Cell(t, c, r);
        if (Blank(text)) continue;
        const INT4 l = mClgFirstVariableLength(t.columns[c], text);
        if (l < 0) continue;
        if (first < 0) {
          first = c;
          length = l;
        } else if (l != length) {
          mClgTableMessage(kTblMsgSameLength, c, first);
          return c;
        }
      }
      return -1;
    }
    case kRowAllOrNone: {
      INT4 lastSet = -1, lastUnset = -1;
      for (INT4 c : cols) {
        (Unset(t, c, r) ? lastUnset : lastSet) = c;
        if (lastSet >= 0 && lastUnset >= 0) {
          mClgTableMessage(kTblMsgAllOrNone, lastSet, lastUnset);
          return lastUnset;
        }
      }
      return -1;
    }
    case kRowComplete:
      if (mClgRowEmpty(static_cast<INT4>(r))) return -1;
      for (INT4 c : cols)
        if (Unset(t, c, r)) {
          mClgTableMessage(kTblMsgNeeded, c, -1);
          return c;
        }
      return -1;
    case kRowOnceSetAlways: {
      INT4 lastSet = -1;
      for (INT4 c : cols) {
        if (!Unset(t, c, r)) {
          lastSet = c;
        } else if (lastSet >= 0) {
          mClgTableMessage(kTblMsgOnceSetAlways, lastSet, c);
          return c;
        }
      }
      return -1;
    }
    case kRowIncreasing: {
      INT4 previous = -1;
      double before = 0.0;
      for (INT4 c : cols) {
        double value = 0.0;
        if (Unset(t, c, r) || !NumberOf(Cell(t, c, r), value)) continue;
        if (previous >= 0 && !(value > before)) {
          mClgTableMessage(kTblMsgIncreasing, c, previous);
          return c;
        }
        previous = c;
        before = value;
      }
      return -1;
    }
    case kRowGroupingNeeded:
      if (cols.size() < 2) break;
      if (mClgEqualNoCase(Cell(t, cols[0], r), "Group") && Blank(Cell(t, cols[1], r))) {
        mClgTableMessage(kTblMsgGroupingNeeded, cols[1], -1);
        return cols[1];
      }
      return -1;
    case kRowCategoricalTicks: return -2;  // handled by CheckTicks
    case kRowPairs: {
      if (cols.empty()) break;
      const ClgTableColumn& c = t.columns[cols[0]];
      const std::string text = Cell(t, cols[0], r);
      std::vector<std::string> values;
      INT4 worksheetColumn = 0;
      if (Blank(text) || !mClgColumnValues(c, text, values, worksheetColumn) || values.size() % 2 == 0) return -1;
      mClgReportTextError(c.filter.i2MaxItems >= 0 && c.filter.i2MaxItems <= 2 ? 3 : 60, c.filter, text);
      return cols[0];
    }
    case kRowStartingValues: return -2;  // handled by CheckStartingValues
    default: break;
  }
  Inconsistent("row check", __LINE__);
  return -1;
}

// Check 7: the tick positions of a categorical axis are increasing whole numbers from
// 1 on, and its tick counts are not given.
INT4 CheckTicks(const ClgTable& t, const std::vector<INT4>& cols, UINT4 r) {
  if (cols.size() != 4) {
    Inconsistent("n == 4", __LINE__);
    return -1;
  }
  const INT4 a = cols[0], b = cols[1], c = cols[2], d = cols[3];
  const std::string kind = Cell(t, a, r);
  if (Blank(kind)) return -1;
  INT4 number = 0;
  if (!mClgMatchKeyword(t.columns[a], kind, number)) {
    double value = 0.0;
    if (!NumberOf(kind, value)) return -1;
    number = static_cast<INT4>(std::lround(value));
  }
  if (number != 1 && (number < 11 || number > 13)) return -1;
  INT4 failing = -1;
  if (!Unset(t, b, r)) {
    std::vector<std::string> values;
    INT4 worksheetColumn = 0;
    mClgColumnValues(t.columns[b], Cell(t, b, r), values, worksheetColumn);
    double before = 0.0;
    bool first = true;
    for (const std::string& v : values) {
      double x = 0.0;
      if (!NumberOf(v, x)) continue;
      if (std::fabs(x - std::round(x)) > 0.01 || x < 0.5 || (!first && !(x > before))) {
        failing = b;
        break;
      }
      before = x;
      first = false;
    }
  }
  if (failing < 0 && !Unset(t, c, r)) failing = c;
  if (failing < 0 && !Unset(t, d, r)) failing = d;
  if (failing >= 0) mClgTableMessage(kTblMsgCategoricalTicks, -1, -1);
  return failing;
}

// Check 9: starting values given for one graph are given for each graph, and for no
// row beyond the graphs. The failing row (from 0), or -1.
INT4 CheckStartingValues(const ClgTable& t) {
  if (t.u4RowCt <= 1) return -1;
  const INT4 graphs = mClgTableBook().graphCount;
  for (UINT4 r = 0; r < t.u4RowCt; ++r) {
    const bool held = !Blank(Cell(t, 1, r));
    if (held != (static_cast<INT4>(r) < graphs)) {
      mClgTableMessage(kTblMsgStartingValues, -1, -1);
      return static_cast<INT4>(r);
    }
  }
  if (static_cast<INT4>(t.u4RowCt) < graphs) {
    mClgTableMessage(kTblMsgStartingValues, -1, -1);
    return static_cast<INT4>(t.u4RowCt);
  }
  return -1;
}

// The "Auto" rule of a fixed attribute table: a column whose default is "Auto" holds
// it in all its rows or in none. The failing column and row (from 0).
bool CheckAuto(const ClgTable& t, INT4& column, UINT4& row) {
  for (size_t k = 1; k < t.columns.size(); ++k) {
    const ClgTableColumn& c = t.columns[k];
    if (c.i2Storage != STORE_CELLS || t.defWord(static_cast<INT4>(k), kColDefaultItem) != -1) continue;
    bool sawAuto = false, sawValue = false;
    for (UINT4 r = 0; r < c.u4RowCt && r < c.cells.size(); ++r) {
      (mClgEqualNoCase(c.cells[r], "Auto") ? sawAuto : sawValue) = true;
      if (sawAuto && sawValue) {
        column = static_cast<INT4>(k);
        row = r;
        mClgTableMessage(kTblMsgAutoMix, column, -1);
        return false;
      }
    }
  }
  return true;
}

// The row checks of one table (active); false with the column and row (from 0).
bool CheckTable(const ClgTable& t, INT4& column, UINT4& row) {
  const INT2 count = t.boxWord(kTblCheckCount), at = t.boxWord(kTblChecks);
  const long end = t.box + at + count;
  for (INT2 k = 0; k < count && t.u4RowCt > 0; ++k) {
    const long rec = end + t.record.word(t.box + at + k);
    const INT4 code = t.record.word(rec);
    const INT2 n = t.record.word(rec + 1);
    std::vector<INT4> cols;
    for (INT2 i = 0; i < n; ++i) {
      const INT4 c = t.record.word(rec + 2 + i);
      if (c < 0 || static_cast<size_t>(c) >= t.columns.size()) {
        Inconsistent("check column", __LINE__);
        return true;
      }
      cols.push_back(c);
    }
    if (code == kRowStartingValues) {
      const INT4 r = CheckStartingValues(t);
      if (r >= 0) {
        column = 1;
        row = static_cast<UINT4>(r);
        return false;
      }
      continue;
    }
    for (UINT4 r = 0; r < t.u4RowCt; ++r) {
      const INT4 failing = code == kRowCategoricalTicks ? CheckTicks(t, cols, r) : CheckRow(t, code, cols, r);
      if (failing >= 0) {
        column = failing;
        row = r;
        return false;
      }
    }
  }
  if (t.u4RowCt > 0 && (t.i2Style & TT_FIXED_ATTRIBUTES)) return CheckAuto(t, column, row);
  return true;
}

void Locate(ClgTableFault& fault, UINT2 box, INT4 column, UINT4 row) {
  fault.box = box;
  fault.subDialog = mClgSubDialogOfBox(box);
  fault.column = column;
  fault.row = static_cast<INT4>(row) + 1;
}

}  // namespace

INT4 mClgSubDialogOfBox(INT4 box) { return mClgDialogOfBox(box); }

bool mClgCheckTableRows(ClgTableFault& fault) {
  const ClgTableBook& book = mClgTableBook();
  const std::vector<ClgTableBook::Entry> list = book.list;
  for (const ClgTableBook::Entry& e : list) {
    const ClgTable* t = mClgTableRecord(e.hTable);
    if (t == nullptr) continue;
    ClgTableReading reading(e.hTable);
    INT4 column = 0;
    UINT4 row = 0;
    if (!CheckTable(*t, column, row)) {
      Locate(fault, e.box, column, row);
      return false;
    }
    if (e.hTable == book.graphVariables && t->u4RowCt == 0) {
      mClgTableMessage(kTblMsgNoVariables, -1, -1);
      Locate(fault, e.box, 1, 0);
      return false;
    }
  }
  return true;
}

bool mClgCheckTableValues(ClgTableFault& fault) {
  const std::vector<ClgTableBook::Entry> list = mClgTableBook().list;
  for (const ClgTableBook::Entry& e : list) {
    const ClgTable* t = mClgTableRecord(e.hTable);
    if (t == nullptr) continue;
    ClgTableReading reading(e.hTable);
    for (size_t k = 1; k < t->columns.size(); ++k) {
      const ClgTableColumn& c = t->columns[k];
      const INT4 column = static_cast<INT4>(k);
      INT4 start = 0, length = 32767;
      switch (c.i2Storage) {
        case STORE_CYCLE:
        case STORE_ONE:
        case STORE_CELLS:
          for (size_t i = 0; i < c.cells.size(); ++i) {
            if (c.cells[i].empty() || mClgCheckValue(column, c.cells[i], c, start, length)) continue;
            const bool cells = c.i2Storage == STORE_CELLS;
            Locate(fault, e.box, column, cells ? static_cast<UINT4>(i) : 0);
            fault.selStart = cells ? start : 0;
            fault.selLen = cells ? length : 32767;
            return false;
          }
          break;
        case STORE_WORKSHEET: {
          if (c.cells.empty() || !c.hasFilter) break;
          std::string scanned = c.cells[0];
          INT4 count = 0;
          if (mClgCheckText(c.filter, scanned, false, start, length, count) == 0) break;
          Locate(fault, e.box, column, 0);
          fault.selStart = 0;
          fault.selLen = 32767;
          return false;
        }
        default: break;
      }
    }
  }
  return true;
}
