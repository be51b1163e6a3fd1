// The notes about unusable columns (see BadColumnNotes.h).
#include "stats/basic/procedures/BadColumnNotes.h"

#include <string>

#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SimpleTests.h"

namespace {

void Line(const std::string& text) {
  if (!text.empty()) mPutText(text);
  OUTFLUSH();
}

// The note of one list. The line is first made without the count (unless there are
// more than ten columns); a label that does not fit the output width then makes it
// again with the count; a label that still does not fit, or an eleventh, ends it
// with ",...".
std::string NoteLine(const ColumnNoteList& list, bool isEmpty, WorkArea& WORK) {
  const INT4 width = GETOWID();
  const INT4 listed = std::min(list.count, ColumnNoteList::kCapacity);
  for (bool counted = list.count > ColumnNoteList::kCapacity;; counted = true) {
    std::string line = "*";
    if (!isEmpty) line += " Insufficient data in";
    INT4 estimate = isEmpty ? 16 : 31;
    if (counted) {
      const std::string count = std::to_string(list.count);
      const size_t field = list.count <= 9 ? 2 : 3;
      line += std::string(field > count.size() ? field - count.size() : 0, ' ') + count;
      estimate += list.count <= 9 ? 6 : 7;
    }
    if (isEmpty) line += " empty";
    line += list.count > 1 ? " columns" : " column";
    line += ": ";
    bool cut = false;
    for (INT4 i = 0; i < listed; ++i) {
      char text[8];
      const INT4 length = simptest::Label(list.columns[i], text, WORK);
      if (estimate + length + 1 > width) {
        if (!counted) {
          cut = true;
          break;
        }
        line += ",...";
        return line;
      }
      estimate += length + 1;
      if (i > 0) line += ",";
      line.append(text, static_cast<size_t>(length));
    }
    if (cut) continue;
    if (list.count > listed) line += ",...";
    return line;
  }
}

}  // namespace

void BADCOLNOTES(const ColumnNoteList& empty, const ColumnNoteList& insufficient, bool noResults, WorkArea& WORK) {
  bool noted = false;
  for (const bool isEmpty : {true, false}) {
    const ColumnNoteList& list = isEmpty ? empty : insufficient;
    if (list.count == 0) continue;
    if (!noted) Line("");
    noted = true;
    Line(NoteLine(list, isEmpty, WORK));
  }
  if (noResults) {
    if (!noted) Line("");
    Line(" * NOTE *  No results stored");
  }
}
