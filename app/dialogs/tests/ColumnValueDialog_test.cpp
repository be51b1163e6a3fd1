// The column-value sub-dialog set up for a column of a growable and of a fixed
// attribute table: which choice is offered and selected, the filter the edit boxes
// take over and the number of values they accept.
#include "dialogs/ColumnValueDialog.h"

#include "dialogs/tests/table_test_support.h"

namespace tablebook_test {
namespace {

// Box 0 a growable table, box 1 a fixed one, each with a values column; boxes 2 to 11
// the column-value sub-dialog (dialog 1): 8 and 9 the choices, 10 and 11 the edit boxes.
class ValueDialog : public Tables {
 protected:
  void Build(UINT2 columnFlags) {
    RecordBuilder builder;
    builder.edits.resize(10);
    std::vector<long> boxes;
    record_ = builder.build({Growable({kValues}), FixedTable({kValues})}, boxes, {{0, 1}, {2, 11}});
    boxes_ = boxes;
    Word(clg::kHdrColumnValue, 1);
    for (INT4 b : {0, 1}) Word(Column(b, 1) + kColFilter + clg::kBoxSubKind, columnFlags);
    // The edit boxes start with a flag the column does not have and other counts.
    for (INT4 b : {10, 11}) {
      Word(boxes_[b] + clg::kBoxSubKind, Word(boxes_[b] + clg::kBoxSubKind) | 0x100);
      Word(boxes_[b] + clg::kEditMax, 7);
      Word(boxes_[b] + clg::kEditMustExist, 0);
    }
    for (INT4 b : {0, 1}) tables_[b] = mClgCreateTable(clg::RecordView(record_), boxes_[b], static_cast<UINT2>(b));
  }
  INT4 Word(long index) const { return clg::RecordView(record_).word(index); }
  void Word(long index, INT4 value) {
    record_[static_cast<size_t>(index) * 2] = static_cast<uint8_t>(value & 0xFF);
    record_[static_cast<size_t>(index) * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  long Column(INT4 box, INT4 i) const {
    const long at = boxes_[static_cast<size_t>(box)];
    return at + kTblColumnCount + Word(at + kTblColumnPositions + i);
  }
  INT4 Default(INT4 box) const { return Word(Word(clg::kHdrDefaults) + 1 + box); }
  std::vector<long> boxes_;
  UINT4 tables_[2] = {};
};

TEST_F(ValueDialog, ChoicesAndValueCountsFollowTheTableAndTheRows) {
  constexpr INT4 kOn = -1, kOff = -2;  // a box always enabled, or disabled
  struct Case {
    const char* what;
    INT4 table;
    UINT2 columnFlags;
    INT4 first, last;
    bool whole;
    INT4 columnControl, columnChosen, valuesControl, valuesChosen;
    INT4 min8, max8, min9, max9;
  } cases[] = {
      {"growable, rows 2 to 5", 0, 2 | 4 | 0x80 | 0x8, 2, 5, false, kOn, 1, kOn, 0, 0, -1, 0, -1},
      {"growable, constants only", 0, 4 | 0x80 | 0x8, 2, 5, false, kOff, 0, kOn, 1, 0, -1, 0, -1},
      {"growable, one column", 0, 2 | 4 | 0x80 | 0x8 | 0x20, 1, 1, false, kOn, 1, kOn, 0, 1, 1, 0, -1},
      {"fixed, rows 5 to 2", 1, 2 | 4 | 0x80 | 0x8, 5, 2, false, kOff, 0, kOn, 1, 1, 1, 4, 4},
      {"fixed, whole column", 1, 2 | 4 | 0x80 | 0x8, 1, 1, true, kOn, 1, kOn, 0, 1, 1, 1, 1000},
      {"fixed, columns only", 1, 2 | 0x80 | 0x8, 3, 3, false, kOff, 0, kOff, 1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.columnFlags);
    Edit(tables_[c.table]);
    EXPECT_EQ(mClgPrepareValueDialog(record_, 1, c.first, c.last, c.whole), 1);
    Done(tables_[c.table], 0);
    EXPECT_EQ(Word(boxes_[8] + clg::kBoxControl), c.columnControl);
    EXPECT_EQ(Default(8), c.columnChosen);
    EXPECT_EQ(Word(boxes_[9] + clg::kBoxControl), c.valuesControl);
    EXPECT_EQ(Default(9), c.valuesChosen);
    EXPECT_EQ(Word(boxes_[10] + clg::kEditMin), c.min8);
    EXPECT_EQ(Word(boxes_[10] + clg::kEditMax), c.max8);
    EXPECT_EQ(Word(boxes_[11] + clg::kEditMin), c.min9);
    EXPECT_EQ(Word(boxes_[11] + clg::kEditMax), c.max9);
    for (INT4 b : {10, 11}) {
      // The column's filter words come along (items must exist) and of its flags only
      // pairs, increasing and missing values: 0x80 joins, 0x100 leaves, 0x8 stays out.
      EXPECT_EQ(Word(boxes_[b] + clg::kEditMustExist), 1);
      EXPECT_EQ(Word(boxes_[b] + clg::kBoxSubKind), 2 | 4 | 0x80);
    }
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

}  // namespace
}  // namespace tablebook_test
