// Dialogs run without windows (see DialogPresets.h).
#include "dialogs/DialogPresets.h"

#include <cstdlib>

#include "dialogs/ClgRecord.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"

// Fills and confirms a dialog from a line of text instead of a window. The parser turns the text
// into a list of box values, where a leading quote marks a text and a column of 0 or more marks a
// table cell. The show step applies that list in order to the run's values, texts and tables, then
// returns 0 so that the run goes on to generate. A refused value or a second show returns 1, which
// the run takes as Cancel.
bool mClgParseBoxValues(const std::string& text, ClgBoxValues& values, std::string& why) {
  values.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const size_t eq = text.find('=', i);
    if (eq == std::string::npos || eq == i) return why = "BOX=VALUE is expected", false;
    char* end = nullptr;
    const std::string box = text.substr(i, eq - i);
    const long number = std::strtol(box.c_str(), &end, 10);
    long row = 0, column = -1;
    // For 3[2,0] the number is 3, the row 2 and the column 0. Without a bracket the column stays
    // -1, which is how later code tells a box from a cell.
    if (*end == '[' && end != box.c_str()) {  // a cell: BOX[ROW,COLUMN]
      char* at = end + 1;
      row = std::strtol(at, &end, 10);
      if (end == at || *end != ',') return why = "BOX[ROW,COLUMN] is expected, not " + box, false;
      at = end + 1;
      column = std::strtol(at, &end, 10);
      if (end == at || *end != ']' || row < 1 || column < 0 || row > 32000 || column > 32767)
        return why = "BOX[ROW,COLUMN] is expected, not " + box, false;
      ++end;
    }
    // Whatever is left after the number or the closing bracket refuses the item, so 5x and 3[2,0]x
    // both fail here.
    if (*end || end == box.c_str() || number < 0 || number > 32767) return why = "a box number is expected, not " + box, false;
    std::string value;
    size_t at = eq + 1;
    if (at < text.size() && text[at] == '"') {
      value = "\"";
      // The input "a""b" is stored as the opening quote followed by a"b; the closing quote is
      // dropped.
      for (++at;; ++at) {
        if (at >= text.size()) return why = "a text is not closed", false;
        if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"') {
          value += '"';
          ++at;
        } else if (text[at] == '"') {
          ++at;
          break;
        } else {
          value += text[at];
        }
      }
    } else {
      while (at < text.size() && text[at] != ' ' && text[at] != '\t') value += text[at++];
      // The conversion serves only as a test that the whole value is a number; the value itself is
      // kept as text.
      std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end) return why = "a number or a text in double quotes is expected, not " + value, false;
      if (column >= 0) return why = "a cell's value is a text in double quotes", false;
    }
    values.push_back(ClgBoxValue{static_cast<INT4>(number), value, static_cast<INT4>(row), static_cast<INT4>(column)});
    i = at;
  }
  return true;
}

namespace {
// Writes a cell of a table box (its table made and opened when it has none): false
// when the box is not a table or the table refuses the text.
bool PutCell(const ClgDialogRun& run, const ClgBoxValue& v) {
  const clg::RecordView r(run.record);
  const long at = r.word(r.word(clg::kHdrBoxTable) + 1 + v.box);
  if (r.word(at + clg::kBoxKind) != clg::CLG_TABLE) return false;
  UINT4 h = mClgFindTable(static_cast<UINT2>(v.box));
  if (h == 0) h = mClgCreateTable(r, at, static_cast<UINT2>(v.box));
  const ClgTable* t = mClgTableRecord(h);
  if (t == nullptr || v.column >= static_cast<INT4>(t->columns.size())) return false;
  // Only a table opened here is closed again below, so one that was already open stays open.
  const bool opened = !t->bOpen;
  if (opened) mClgOpenTable(h);
  mClgSelectTable(h, 1);
  INT4 start = 0, length = 0;
  // The first character is the quote kept by the parser, which lets no cell value through without
  // it.
  const INT4 ok = mClgSetCell(v.column, v.value.substr(1), false, v.row, start, length);
  mClgSelectTable(h, 0);
  if (opened) mClgCloseTable(h, 1);
  return ok != 0;
}

// The tables of the main dialog's table boxes, made as building its window makes them.
void MakeMainTables(const ClgDialogRun& run) {
  const clg::RecordView r(run.record);
  const long main = r.word(r.word(clg::kHdrDialogTable));
  for (INT4 b = r.word(main + clg::kDescFirst); b <= r.word(main + clg::kDescLast); ++b) {
    const long at = r.word(r.word(clg::kHdrBoxTable) + 1 + b);
    if (r.word(at + clg::kBoxKind) == clg::CLG_TABLE && mClgFindTable(static_cast<UINT2>(b)) == 0)
      mClgCreateTable(r, at, static_cast<UINT2>(b));
  }
}
}  // namespace

INT4 PresetDialogShow::showMainDialog(ClgDialogRun& run) {
  // Another show means that generation refused these values. They would be refused again, so
  // Cancel ends the run's loop.
  if (shown_++ > 0) return 1;
  MakeMainTables(run);
  for (const ClgBoxValue& v : values_) {
    const INT4 box = v.box;
    const std::string& value = v.value;
    if (box >= mClgRunBoxCount()) return 1;
    if (v.column >= 0) {
      if (!PutCell(run, v)) return 1;
      continue;
    }
    const bool text = !value.empty() && value[0] == '"';
    if (text != mClgRunIsEditBox(box)) return 1;
    if (text) {
      run.texts[static_cast<size_t>(box)] = value.substr(1);
      // With a decimal comma in use, 0.5 is put into the box as 0,5.
      mClgLocaliseNumber(run.texts[static_cast<size_t>(box)]);
    } else {
      run.values[static_cast<size_t>(box)] = static_cast<UINT2>(std::strtol(value.c_str(), nullptr, 10));
    }
  }
  return 0;
}
