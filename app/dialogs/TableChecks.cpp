// The checks of the attribute tables (see TableChecks.h).
#include "dialogs/TableChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableMessages.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"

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

namespace {

// The first variable a cell names: its column number, 0 for none.
INT4 FirstColumn(const ClgTableColumn& c, const std::string& text) {
  if (!c.hasFilter || Blank(text)) return 0;
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(c.filter, scanned, names, count, false) != 0) return 0;
  for (const ClgItem& item : mClgItemTable())
    if (item.kind == KIND_COLUMN) return item.number;
  return 0;
}

// The tables one cross check reads, found by their boxes and read while it runs.
const ClgTable* TableOfBox(INT4 box, UINT4& hTable) {
  hTable = box >= 0 ? mClgFindTable(static_cast<UINT2>(box)) : 0;
  return mClgTableRecord(hTable);
}

bool Fail(ClgTableFault& fault, INT4 code, INT4 box, INT4 column, UINT4 row) {
  mClgTableCrossMessage(code);
  Locate(fault, static_cast<UINT2>(box), column, row);
  return false;
}

// 101 and 102: over table T's column c, text and numeric first variables (101) or
// empty and given cells (102) do not mix while any of the boxes is set.
bool CheckMix(const clg::RecordView& r, long at, INT4 code, ClgTableFault& fault) {
  const INT4 box = r.word(at + 1), c = r.word(at + 2), n = r.word(at + 3);
  bool any = false;
  for (INT4 i = 0; i < n; ++i) any = any || mClgBoxValue(r.word(at + 4 + i)) != 0;
  UINT4 h = 0;
  const ClgTable* t = TableOfBox(box, h);
  if (!any || t == nullptr || c < 1 || static_cast<size_t>(c) >= t->columns.size()) return true;
  const ClgTableReading reading(h);
  bool sawA = false, sawB = false;
  for (UINT4 row = 0; row < t->u4RowCt; ++row) {
    const std::string text = Cell(*t, c, row);
    bool a = false;
    if (code == kTblMsgMixedCategorical) {
      const INT4 column = FirstColumn(t->columns[c], text);
      a = column > 0 && mIsRCText(VT_COL, column);
    } else {
      a = Blank(text);
    }
    (a ? sawA : sawB) = true;
    if (sawA && sawB) return Fail(fault, code, box, c, row);
  }
  return true;
}

// A variable an item names, by kind and number (kind none for no variable).
struct Variable {
  INT4 kind = KIND_NONE;
  UINT2 number = 0;
  bool operator==(const Variable&) const = default;
};

// The variables of the item table in order: columns and constants that exist,
// never numbers.
std::vector<Variable> ParsedVariables() {
  std::vector<Variable> out;
  for (const ClgItem& item : mClgItemTable())
    if ((item.kind == KIND_COLUMN || item.kind == KIND_CONSTANT) && item.cls != CLASS_NUMBER && item.cls != CLASS_COLON &&
        item.number != 0 && item.number != kNewName)
      out.push_back({item.kind, item.number});
  return out;
}

// The variables a cell names (none for an empty cell or one that does not parse).
std::vector<Variable> CellVariables(const ClgTableColumn& c, const std::string& text) {
  if (!c.hasFilter || Blank(text)) return {};
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(c.filter, scanned, names, count, false) != 0) return {};
  return ParsedVariables();
}

// The variables of an enabled dialog box (none when it is disabled or does not parse).
std::vector<Variable> BoxVariables(INT4 box) {
  INT4 count = 0;
  if (box < 0 || box >= mClgBoxCount() || !mClgIsBoxEnabled(box) || mClgParseBoxText(box, count) != 0) return {};
  return ParsedVariables();
}

// The number values a box's text parses to (at most 1000 of them).
std::vector<double> BoxValues(INT4 box) {
  INT4 count = 0;
  std::vector<double> values;
  if (box < 0 || box >= mClgBoxCount() || !mClgIsBoxEnabled(box) || mClgParseBoxText(box, count) != 0) return values;
  for (const ClgItem& item : mClgItemTable())
    if ((item.cls == CLASS_NUMBER || item.cls == CLASS_COLON) && values.size() < 1000) values.push_back(item.value);
  return values;
}

// The first value a cell holds; false when it holds none.
bool CellValue(const ClgTableColumn& c, const std::string& text, double& value) {
  if (!c.hasFilter || Blank(text)) return false;
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(c.filter, scanned, names, count, false) != 0) return false;
  for (const ClgItem& item : mClgItemTable())
    if (item.cls == CLASS_NUMBER || item.cls == CLASS_COLON) return value = item.value, true;
  return false;
}

INT4 LengthOf(const Variable& v) { return v.kind == KIND_COLUMN ? mGetRCRowCt(VT_COL, v.number) : 1; }

bool Has(const std::vector<Variable>& list, const Variable& v) { return std::find(list.begin(), list.end(), v) != list.end(); }

bool ValidColumn(const ClgTable* t, INT4 c) { return t != nullptr && c >= 0 && static_cast<size_t>(c) < t->columns.size(); }

// The categorical variable of a graph-variables table: the first variable every row
// of column v names; kind none when a row names none or another one.
Variable CategoricalOf(INT4 box, INT4 v) {
  UINT4 h = 0;
  const ClgTable* t = TableOfBox(box, h);
  if (!ValidColumn(t, v)) return {};
  const ClgTableReading reading(h);
  Variable common;
  for (UINT4 row = 0; row < t->u4RowCt; ++row) {
    const std::vector<Variable> vars = CellVariables(t->columns[v], Cell(*t, v, row));
    if (vars.empty() || (row > 0 && !(vars[0] == common))) return {};
    common = vars[0];
  }
  return common;
}

// 105, 106 and 107: the grouping variables of every "Group" row of the data display D.
bool CheckGroups(const clg::RecordView& r, long at, INT4 code, ClgTableFault& fault) {
  const INT4 box = r.word(at + 1), f = r.word(at + 2), g = r.word(at + 3);
  UINT4 hDisplay = 0;
  const ClgTable* d = TableOfBox(box, hDisplay);
  if (!ValidColumn(d, f) || !ValidColumn(d, g)) return true;
  // 106 and 107 compare with the categorical variable of the graph variables; 106
  // also allows the first variables of two enabled boxes.
  Variable categorical;
  std::vector<Variable> allowed;
  if (code != kTblMsgGroupLength) categorical = CategoricalOf(r.word(at + 4), r.word(at + 5));
  if (categorical.kind != KIND_NONE) allowed.push_back(categorical);
  if (code == kTblMsgGroupFromRoles)
    for (INT4 k : {6, 7}) {
      const std::vector<Variable> vars = BoxVariables(r.word(at + k));
      if (!vars.empty()) allowed.push_back(vars[0]);
    }
  const ClgTableReading reading(hDisplay);
  for (UINT4 row = 0; row < d->u4RowCt; ++row) {
    if (!mClgEqualNoCase(Cell(*d, f, row), "Group")) continue;
    const std::vector<Variable> vars = CellVariables(d->columns[g], Cell(*d, g, row));
    bool ok = true;
    if (code == kTblMsgGroupLength)
      ok = !vars.empty() && LengthOf(vars[0]) == mClgTableBook().pointCount;
    else if (code == kTblMsgGroupIsCategorical)
      ok = categorical.kind != KIND_NONE && !vars.empty() && vars[0] == categorical;
    else
      for (const Variable& v : vars) ok = ok && Has(allowed, v);
    if (!ok) return Fail(fault, code, box, g, row);
  }
  return true;
}

// 103: the first variables of the enabled boxes differ from each other and from the
// first variable of every row of table T's column c.
bool CheckDistinctRoles(const clg::RecordView& r, long at, ClgTableFault& fault) {
  const INT4 box = r.word(at + 1), c = r.word(at + 2), n = r.word(at + 3);
  std::vector<Variable> seen;
  for (INT4 i = 0; i < n; ++i) {
    const INT4 b = r.word(at + 4 + i);
    const std::vector<Variable> vars = BoxVariables(b);
    if (vars.empty()) continue;
    if (Has(seen, vars[0])) return Fail(fault, kTblMsgDistinctRoles, b, 0, 0);
    seen.push_back(vars[0]);
  }
  UINT4 h = 0;
  const ClgTable* t = TableOfBox(box, h);
  if (!ValidColumn(t, c) || c < 1) return true;
  const ClgTableReading reading(h);
  for (UINT4 row = 0; row < t->u4RowCt; ++row) {
    const std::vector<Variable> vars = CellVariables(t->columns[c], Cell(*t, c, row));
    if (!vars.empty() && Has(seen, vars[0])) return Fail(fault, kTblMsgDistinctRoles, box, c, row);
  }
  return true;
}

// 104: the first variables of the enabled boxes and of every row of T's column c that
// names variables are of one length.
bool CheckRolesLength(const clg::RecordView& r, long at, ClgTableFault& fault) {
  const INT4 box = r.word(at + 1), c = r.word(at + 2), n = r.word(at + 3);
  UINT4 h = 0;
  const ClgTable* t = TableOfBox(box, h);
  const bool hasColumn = ValidColumn(t, c) && c > 0;
  std::vector<std::string> names;
  INT4 length = -1, differs = -1;
  for (INT4 i = 0; i < n; ++i) {
    const INT4 b = r.word(at + 4 + i);
    const std::vector<Variable> vars = BoxVariables(b);
    if (vars.empty()) continue;
    ClgTextFilter filter;
    mClgGetBoxFilter(b, filter);
    names.push_back(filter.pszName);
    const INT4 l = LengthOf(vars[0]);
    if (length < 0) length = l;
    else if (l != length && differs < 0) differs = b;
  }
  const std::string columnName = hasColumn ? mClgRecordPoolText(t->record, t->defWord(c, kColMessageName)) : "";
  if (differs >= 0) {
    mClgSameLengthMessage(names, columnName);
    Locate(fault, static_cast<UINT2>(differs), 0, 0);
    return false;
  }
  if (length < 0 || !hasColumn) return true;
  const ClgTableReading reading(h);
  for (UINT4 row = 0; row < t->u4RowCt; ++row) {
    const std::vector<Variable> vars = CellVariables(t->columns[c], Cell(*t, c, row));
    if (vars.empty() || LengthOf(vars[0]) == length) continue;
    mClgSameLengthMessage(names, columnName);
    Locate(fault, static_cast<UINT2>(box), c, row);
    return false;
  }
  return true;
}

// 108: every value in a column of table T from column 1 starts with one of the values
// its box lists, for each box that lists values.
bool CheckStartInCycle(const clg::RecordView& r, long at, ClgTableFault& fault) {
  const INT4 box = r.word(at + 1), n = r.word(at + 2);
  UINT4 h = 0;
  const ClgTable* t = TableOfBox(box, h);
  if (t == nullptr) return true;
  for (INT4 k = 1; k <= n && static_cast<size_t>(k) < t->columns.size(); ++k) {
    const std::vector<double> values = BoxValues(r.word(at + 2 + k));
    if (values.empty()) continue;
    const ClgTableReading reading(h);
    for (UINT4 row = 0; row < t->u4RowCt; ++row) {
      double first = 0.0;
      if (!CellValue(t->columns[k], Cell(*t, k, row), first)) continue;
      if (std::find(values.begin(), values.end(), first) == values.end())
        return Fail(fault, kTblMsgStartInCycle, box, k, row);
    }
  }
  return true;
}

}  // namespace

bool mClgCheckTableCross(ClgTableFault& fault) {
  const clg::RecordView r = mClgRecord();
  for (INT4 i = 0; i < r.word(clg::kHdrRuleCount); ++i) {
    const long at = r.word(r.word(clg::kHdrRules) + i);
    const INT4 code = r.word(at);
    if (code < 101) continue;
    bool passed = true;
    switch (code) {
      case kTblMsgMixedCategorical:
      case kTblMsgSomeCategorical: passed = CheckMix(r, at, code, fault); break;
      case kTblMsgGroupLength:
      case kTblMsgGroupFromRoles:
      case kTblMsgGroupIsCategorical: passed = CheckGroups(r, at, code, fault); break;
      case kTblMsgDistinctRoles: passed = CheckDistinctRoles(r, at, fault); break;
      case kTblMsgRolesSameLength: passed = CheckRolesLength(r, at, fault); break;
      case kTblMsgStartInCycle: passed = CheckStartInCycle(r, at, fault); break;
      default: Inconsistent("cross-table check", __LINE__); break;
    }
    if (!passed) return false;
  }
  return true;
}
