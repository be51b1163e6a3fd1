// The record check on records with attribute tables: a sound table box, its items,
// default cells, checks, companion and tokens pass; every reference that leads
// outside the record, the text pool, the table's columns or the dialogs is refused,
// as are the sub-dialogs the tables reach by fixed box numbers when they are too
// small or hold the wrong kinds of box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/tests/table_test_support.h"

using namespace clg;
using tablebook_test::ColumnSpec;
using tablebook_test::RecordBuilder;
using tablebook_test::TableSpec;

namespace {

// Boxes 0 to 2 the static, OK and Cancel; box 3 a fixed attribute table (row
// labels, a line-type list column, a values column); box 4 a second table; then the
// extra boxes given.
struct Built {
  std::vector<uint8_t> bytes;
  std::vector<long> boxes;
  RecordView view() const { return RecordView(bytes); }
  long column(long box, int i) const { return box + kTblColumnCount + view().word(box + kTblColumnPositions + i); }
  void set(long word, int value) { SetRecordWord(bytes, word, value); }
};

Built Build(std::vector<std::vector<INT2>> extra = {}, std::vector<std::pair<INT2, INT2>> dialogs = {},
            std::function<void(TableSpec&)> change = nullptr) {
  TableSpec attributes = tablebook_test::FixedTable({ColumnSpec(SSFC_LIST, 0, 0, {"&Solid", "&Dash"}, 0, false), tablebook_test::kValues});
  attributes.defaults.push_back({0, 1, 1});
  attributes.checks.push_back({5, 1, 2});
  attributes.order = {1, 2};
  if (change) change(attributes);
  TableSpec other = tablebook_test::Growable({tablebook_test::kText});
  RecordBuilder b;
  b.runnable = true;
  b.extraBoxes = std::move(extra);
  Built built;
  built.bytes = b.build({attributes, other}, built.boxes, std::move(dialogs));
  return built;
}

std::vector<INT2> Token(INT2 sub, INT2 word6) { return {CLG_TOKEN, sub, 0, 0, 0, 0, word6}; }
std::vector<INT2> Button(INT2 action, INT2 word6, INT2 word7) { return {CLG_BUTTON, action, 0, 0, 0, 0, word6, word7, 0}; }
std::vector<INT2> Radio() { return {CLG_RADIO, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0}; }
std::vector<INT2> Static() { return {CLG_TEXT, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0}; }
std::vector<INT2> Edit() {
  std::vector<INT2> w(kEditWords, 0);
  w[kBoxKind] = CLG_EDIT;
  w[kBoxControl] = -1;
  return w;
}

TEST(TableRecordCheck, ASoundRecordWithTablesTokensAndTableButtonsPasses) {
  // 5 a no-table token on table 3, 6 a reset button of table 4, 7 an attribute
  // button whose word 6 is the data-display table 3.
  Built r = Build({Token(CLG_TOK_NOTABLE, 3), Button(CLG_BTN_TABLEACTION, -1, 4), Button(CLG_BTN_ROWDIALOG, 3, 0)});
  EXPECT_EQ(CheckRecord(r.view()), "");
  // The table box's own words: the column list of three columns and the order entry.
  EXPECT_EQ(BoxWords(r.view(), r.boxes[3]), kTblColumnPositions + 4);
}

// Each damage to a sound record and the reason given.
TEST(TableRecordCheck, DamagedTablesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::function<void(Built&)> damage;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no columns", [](Built& r) { r.set(r.boxes[3] + kTblColumnCount, 0); }, "box 3 is of a kind or sub-kind"},
      {"unknown class", [](Built& r) { r.set(r.column(r.boxes[3], 1) + kColClass, 9); }, "column 1 of a table is of an unknown class"},
      {"column beyond the record", [](Built& r) { r.set(r.boxes[3] + kTblColumnPositions + 2, 30000); }, "column 2 of a table lies outside"},
      {"item text outside the pool",
       [](Built& r) {
         const long def = r.column(r.boxes[3], 1);
         r.set(def + r.view().word(def + kColListItems) + 1, 32000);
       },
       "a column's item text lies outside the text pool"},
      {"caption outside the pool", [](Built& r) { r.set(r.column(r.boxes[4], 1) + kColCaption, -4); }, "caption text lies outside"},
      {"negative item count", [](Built& r) { r.set(r.column(r.boxes[3], 1) + kColListCount, -1); }, "negative item count"},
      {"default cell in column 7",
       [](Built& r) { r.set(r.boxes[3] + r.view().word(r.boxes[3] + kTblDefaults) + 1, 7); },
       "names column 7, which it does not have"},
      {"check of column 3",
       [](Built& r) {
         const long list = r.boxes[3] + r.view().word(r.boxes[3] + kTblChecks);
         r.set(list + 1 + r.view().word(list) + 2, 3);
       },
       "names column 3, which it does not have"},
      {"default cells outside the record", [](Built& r) { r.set(r.boxes[3] + kTblDefaultCount, 20000); }, "default cells lies outside"},
      {"companion not a table", [](Built& r) { r.set(r.boxes[4] + kTblCompanion, 1); }, "a companion table names box 1, which is not a table"},
      {"companion beyond the boxes", [](Built& r) { r.set(r.boxes[4] + kTblCompanion, 40); }, "names box 40, which does not exist"},
      {"token before not a token", [](Built& r) { r.set(r.boxes[3] + kTblTokenBefore, 4); }, "needs box 4 to be a token"},
      {"a no-table token on OK", [](Built& r) { r.set(r.boxes[5] + kBoxControl, 1); }, "a no-table token names box 1, which is not a table"},
      {"reset button on a static", [](Built& r) { r.set(r.boxes[6] + kBoxExtra, 0); }, "a reset button names box 0, which is not a table"},
      {"unknown header flag", [](Built& r) { r.set(kHdrFlags, 16); }, "unknown header flags"},
      {"pick list beyond the dialogs", [](Built& r) { r.set(kHdrPickList, 3); }, "the pick list opens sub-dialog 3"},
  };
  for (const Case& c : cases) {
    Built r = Build({Token(CLG_TOK_NOTABLE, 3), Button(CLG_BTN_TABLEACTION, -1, 4)});
    ASSERT_EQ(CheckRecord(r.view()), "") << c.what;
    c.damage(r);
    const std::string why = CheckRecord(r.view());
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

// The display-element column's sub-dialogs: each must hold its table at f + 3 with
// a box after it; a negative number is an element without attributes.
TEST(TableRecordCheck, AnElementColumnsSubDialogsHoldTheirTableAtTheFixedPlace) {
  // Boxes 5 to 9 form sub-dialog 1: four statics (f to f + 2, f + 4) around a table
  // at f + 3 (box 8).
  auto build = [](INT2 firstSub, INT2 secondSub) {
    std::vector<std::vector<INT2>> extra = {Static(), Static(), Static(), Static(), Static()};
    return Build(extra, {{0, 4}, {5, 9}}, [&](TableSpec& t) {
      t.columns[1].flags = kColElement;
      t.columns[1].subDialogs = {firstSub, secondSub};
    });
  };
  Built sound = build(1, -1);
  // Box 8 is a static: the element's sub-dialog does not hold a table there.
  EXPECT_NE(CheckRecord(sound.view()).find("an attribute sub-dialog names box 8, which is not a table"), std::string::npos);
  // Make box 8 a table by pointing its box-table entry at table 4's record.
  const long table = sound.view().word(kHdrBoxTable);
  sound.set(table + 1 + 8, static_cast<int>(sound.boxes[4]));
  EXPECT_EQ(CheckRecord(sound.view()), "");
  Built missing = build(1, 2);
  missing.set(table + 1 + 8, static_cast<int>(missing.boxes[4]));
  EXPECT_NE(CheckRecord(missing.view()).find("opens sub-dialog 2, which does not exist"), std::string::npos);
  // A sub-dialog of four boxes has no room for the box after the table.
  Built small = Build({Static(), Static(), Static(), Static(), Static()}, {{0, 5}, {6, 9}}, [](TableSpec& t) {
    t.columns[1].flags = kColElement;
    t.columns[1].subDialogs = {1, -1};
  });
  EXPECT_NE(CheckRecord(small.view()).find("attribute sub-dialog 1 is too small"), std::string::npos);
}

// The column-value sub-dialog of header word 14: choices at f + 6 and f + 7, edit
// boxes at f + 8 and f + 9.
TEST(TableRecordCheck, TheColumnValueSubDialogHoldsItsChoicesAndEditBoxes) {
  std::vector<std::vector<INT2>> extra = {Static(), Static(), Static(), Static(), Static(), Static(), Radio(), Radio(), Edit(), Edit()};
  Built r = Build(extra, {{0, 4}, {5, 14}});
  r.set(kHdrColumnValue, 1);
  EXPECT_EQ(CheckRecord(r.view()), "");
  Built swapped = Build({Static(), Static(), Static(), Static(), Static(), Static(), Radio(), Edit(), Edit(), Edit()}, {{0, 4}, {5, 14}});
  swapped.set(kHdrColumnValue, 1);
  EXPECT_NE(CheckRecord(swapped.view()).find("needs box 12 to be a radio button"), std::string::npos);
  Built small = Build({Static(), Static(), Static(), Static(), Static(), Static(), Radio(), Radio(), Edit()}, {{0, 4}, {5, 13}});
  small.set(kHdrColumnValue, 1);
  EXPECT_NE(CheckRecord(small.view()).find("the column-value sub-dialog is too small"), std::string::npos);
}

// A time-series record (header flag 8) must have its scale button at box 11.
TEST(TableRecordCheck, ATimeSeriesRecordNeedsItsScaleButtonAtBox11) {
  std::vector<std::vector<INT2>> extra(14, Static());
  Built r = Build(extra);
  r.set(kHdrFlags, kFlagTimeScale);
  EXPECT_NE(CheckRecord(r.view()).find("needs box 11 to be a button"), std::string::npos);
}

}  // namespace
