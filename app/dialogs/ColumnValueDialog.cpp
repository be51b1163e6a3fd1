// The column-value sub-dialog (see ColumnValueDialog.h).
#include "dialogs/ColumnValueDialog.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/LiveBoxValues.h"
#include "dialogs/TableBook.h"
#include "dialogs/TextBoxItems.h"

using namespace clg;

namespace {

// The filter flags an edit box takes over from the column: pairs, increasing values
// and no missing values in columns.
constexpr UINT2 kCopiedFlags = (1u << kFltPairs) | (1u << kFltIncreasing) | (1u << kFltNoMissingColumns);

// A choice box: offered (enabled) or not, and selected or not (its default value).
void SetChoice(std::vector<uint8_t>& record, long box, long defaults, INT4 number, bool offered, bool selected) {
  SetRecordWord(record, box + kBoxControl, offered ? -1 : -2);
  SetRecordWord(record, defaults + 1 + number, selected ? 1 : 0);
}

}  // namespace

INT4 mClgPrepareValueDialog(std::vector<uint8_t>& record, INT4 column, INT4 firstRow, INT4 lastRow, bool whole) {
  const ClgTable* t = mClgActiveTable();
  const RecordView r(record);
  const INT4 dialog = r.word(kHdrColumnValue);
  if (t == nullptr || column < 1 || static_cast<size_t>(column) >= t->columns.size() || dialog < 1 ||
      dialog >= r.word(kHdrDialogCount))
    return 1;
  const long desc = r.word(r.word(kHdrDialogTable) + dialog);
  const INT4 f = r.word(desc + kDescFirst);
  if (f + kValueValuesEdit > r.word(desc + kDescLast)) return 1;
  auto boxAt = [&r](INT4 box) { return static_cast<long>(r.word(r.word(kHdrBoxTable) + 1 + box)); };
  const ClgTableColumn& c = t->columns[static_cast<size_t>(column)];
  const bool fixed = (t->i2Style & TT_FIXED_ATTRIBUTES) != 0;
  const INT4 rows = whole ? static_cast<INT4>(std::min<UINT4>(t->u4RowCt, 32767))
                          : std::min(std::abs(lastRow - firstRow) + 1, 32767);

  // The worksheet-column choice and the values choice.
  const long defaults = r.word(kHdrDefaults);
  const bool columns = c.hasFilter && c.filter.bColumns && (!fixed || whole);
  SetChoice(record, boxAt(f + 6), defaults, f + 6, columns, columns);
  SetChoice(record, boxAt(f + 7), defaults, f + 7, c.hasFilter && c.filter.bConstants, !columns);

  // Both edit boxes take the column's filter words 7 to 29 and its flags of pairs,
  // increasing values and missing values.
  const long filter = c.def + kColFilter;
  for (INT4 e : {f + 8, f + 9}) {
    const long box = boxAt(e);
    for (INT4 w = kEditMin; w <= kEditName; ++w) SetRecordWord(record, box + w, r.word(filter + w));
    const UINT2 flags = static_cast<UINT2>((RecordView(record).uword(box + kBoxSubKind) & ~kCopiedFlags) |
                                           (r.uword(filter + kBoxSubKind) & kCopiedFlags));
    SetRecordWord(record, box + kBoxSubKind, flags);
  }
  // One worksheet column; in a fixed attribute table, a value for each row.
  if ((c.hasFilter && c.filter.flag(kFltOneColumn)) || fixed) {
    SetRecordWord(record, boxAt(f + 8) + kEditMin, 1);
    SetRecordWord(record, boxAt(f + 8) + kEditMax, 1);
  }
  if (fixed) {
    SetRecordWord(record, boxAt(f + 9) + kEditMin, whole ? 1 : rows);
    SetRecordWord(record, boxAt(f + 9) + kEditMax, whole ? 1000 : rows);
  }
  return 1;
}

void mClgTakePreparedChoices() {
  const std::vector<uint8_t>& record = mClgDialogRun().record;
  if (record.empty()) return;
  const RecordView r(record);
  const INT4 dialog = r.word(kHdrColumnValue);
  if (dialog < 1 || dialog >= r.word(kHdrDialogCount)) return;
  const INT4 f = r.word(r.word(r.word(kHdrDialogTable) + dialog) + kDescFirst);
  for (INT4 b : {f + kValueColumnsChoice, f + kValueValuesChoice}) mClgSetLiveValue(b, r.uword(r.word(kHdrDefaults) + 1 + b));
}
