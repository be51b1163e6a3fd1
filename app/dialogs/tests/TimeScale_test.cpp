// The time scale of a time-series dialog: the scale sub-dialog and its table shaped
// for the scale the main dialog chooses, the table kept while the scale stays the
// same, and the box values set in a shown dialog or in a dialog without a window.
#include "dialogs/TimeScale.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/LiveBoxValues.h"
#include "dialogs/tests/table_test_support.h"

using namespace clg;

namespace timescale_test {

// A time-series record: the main dialog (boxes 0 to 19: 11 the scale button, 14 to
// 17 the Index, Calendar, Clock and Stamp choices, 18 and 19 the calendar and clock
// lists), the scale sub-dialog from box 20 (f) to 47 and the stamp sub-dialog from
// box 48 (g) to 54.
constexpr INT4 kF = 20, kG = 48, kBoxes = 55;

class ScaleRecord {
 public:
  std::vector<uint8_t> build(INT2 flags) {
    words_.assign(kHeaderWords, 0);
    pool_.assign(1, 0);  // offset 0: the empty text
    std::vector<long> at;
    for (INT4 b = 0; b < kBoxes; ++b) at.push_back(box(b));
    words_[kHdrFlags] = flags;
    words_[kHdrBoxTable] = static_cast<INT2>(words_.size());
    words_.push_back(kBoxes);
    for (long a : at) words_.push_back(static_cast<INT2>(a));
    const std::pair<INT2, INT2> dialogs[] = {{0, kF - 1}, {kF, kG - 1}, {kG, kBoxes - 1}};
    std::vector<INT2> desc;
    for (const auto& [first, last] : dialogs) {
      desc.push_back(static_cast<INT2>(words_.size()));
      words_.resize(words_.size() + kDescWords, 0);
      words_[desc.back() + kDescFirst] = first;
      words_[desc.back() + kDescLast] = last;
    }
    words_[kHdrDialogTable] = static_cast<INT2>(words_.size());
    words_.insert(words_.end(), desc.begin(), desc.end());
    words_[kHdrDialogCount] = 3;
    // Defaults: Calendar on with its first item, the clock list at its second; the
    // shared settings of the stamp sub-dialog 1 and 1; every edit box's text "5".
    words_[kHdrDefaults] = static_cast<INT2>(words_.size());
    words_.push_back(static_cast<INT2>(2 + 2 * kBoxes + 2 * 3));
    const size_t values = words_.size();
    words_.resize(values + kBoxes, 0);
    words_[values + 15] = 1;
    words_[values + 19] = 1;
    words_[values + kG + 5] = 1;
    words_[values + kG + 6] = 1;
    for (INT4 i = 0; i < 3; ++i) words_[values + kF + 11 + 3 * i] = static_cast<INT2>(2 * i);
    words_.push_back('5');  // "5\0" three times, two bytes a word
    words_.push_back('5');
    words_.push_back('5');
    words_[kHdrPool] = static_cast<INT2>(words_.size());
    words_[kHdrPoolLength] = static_cast<INT2>(pool_.size());
    std::vector<uint8_t> bytes;
    for (INT2 w : words_) bytes.push_back(static_cast<uint8_t>(w & 0xFF)), bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    bytes.insert(bytes.end(), pool_.begin(), pool_.end());
    return bytes;
  }

 private:
  INT2 text(const std::string& s) {
    const INT2 at = static_cast<INT2>(pool_.size());
    pool_.insert(pool_.end(), s.begin(), s.end());
    pool_.push_back(0);
    return at;
  }
  long start(INT2 kind, INT2 sub, size_t n) {
    const long at = static_cast<long>(words_.size());
    words_.resize(words_.size() + n, 0);
    words_[at + kBoxKind] = kind;
    words_[at + kBoxSubKind] = sub;
    words_[at + kBoxY] = 10;
    words_[at + kBoxControl] = -1;
    return at;
  }
  long check(const std::string& caption) {
    const long at = start(CLG_CHECK, CLG_CHECK_TEXT, 10);
    words_[at + kBoxExtra] = text(caption);
    return at;
  }
  long combo(const std::vector<std::string>& items) {
    const long at = start(CLG_COMBO, 0, 11 + 2 * items.size());
    words_[at + kBoxExtra] = static_cast<INT2>(items.size());
    for (size_t i = 0; i < items.size(); ++i) words_[at + kBoxExtra + 2 + static_cast<long>(i)] = text(items[i]);
    return at;
  }
  long box(INT4 b) {
    const INT4 s = b - kF;
    if (b == 1 || b == 2) return start(CLG_BUTTON, b == 1 ? CLG_BTN_OK : CLG_BTN_CANCEL, 9);
    if (b == 11) {
      const long at = start(CLG_BUTTON, CLG_BTN_SCALEDIALOG, 9);
      words_[at + kBoxExtra] = 1;
      return at;
    }
    if (b == 18) return combo({"Year Quarter Month", "Yr Month", "Quarter Fortnights Day Hour", "Day Week"});
    if (b == 19) return combo({"Hour", "Hour Minute", "Minute Second"});
    if (b >= kF && b < kG) {
      if (s == 5) return table();
      if (s >= 10 && s <= 18 && (s - 10) % 3 == 0) {
        const long at = start(CLG_TEXT, 0, 11);
        words_[at + 10] = text("&-----" + std::to_string(s));  // room for seven letters
        return at;
      }
      if (s >= 10 && s <= 18 && (s - 11) % 3 == 0) {
        const long at = start(CLG_EDIT, 0, kEditWords);
        words_[at + kEditMinimumMode] = -1;
        words_[at + kEditMaximumMode] = -1;
        words_[at + kEditName] = text("Value for: -----" + std::to_string(s));
        return at;
      }
      if (s >= 10 && s <= 18) return check("&9" + std::to_string(s));
      if (s >= 25) return check("Use -----" + std::to_string(s));
    }
    return check("Box " + std::to_string(b));
  }
  // The scale table: the row labels and three unit columns of widths 40, 50 and 60.
  long table() {
    const long at = start(CLG_TABLE, 0, kTblColumnPositions + 5);
    words_[at + kTblColumnCount] = 4;
    words_[at + kTblEmissionEntry] = 4;
    for (INT2 c = 0; c < 4; ++c) {
      const long def = static_cast<long>(words_.size());
      words_[at + kTblColumnPositions + c] = static_cast<INT2>(def - at - kTblColumnCount);
      words_.resize(words_.size() + 45, 0);
      words_[def + kColClass] = c == 0 ? SSFC_LABEL : SSFC_VALUES;
      words_[def + kColFlags] = c == 0 ? kColNumberedRows : 0;
      words_[def + kColWidth] = static_cast<INT2>(c == 0 ? 30 : 30 + 10 * c);
      words_[def + kColDefaultItem] = -2;
      words_[def + kColCaption] = text("-----" + std::to_string(c));
      words_[def + kColMessageName] = text("Starting value for ------" + std::to_string(c));
      words_[def + kColFilter + kEditNonInteger] = 1;
      words_[def + kColFilter + kEditMinimumMode] = -1;
      words_[def + kColFilter + kEditMaximumMode] = -1;
    }
    words_[at + kTblColumnPositions + 4] = static_cast<INT2>(words_.size() - at - kTblColumnCount);
    return at;
  }
  std::vector<INT2> words_;
  std::vector<uint8_t> pool_;
};

class TimeScaleTest : public tablebook_test::Tables {
 protected:
  // A shown dialog of the record: its defaults as the live values.
  void Show(INT2 flags = 0) {
    ClgDialogRun& run = mClgDialogRun();
    run.record = ScaleRecord().build(flags);
    mClgTakeDefaults(run);
  }
  void TearDown() override {
    tablebook_test::Tables::TearDown();
    ClgDialogRun& run = mClgDialogRun();
    run.record.clear();
    run.values.clear();
    run.texts.clear();
  }
  static RecordView Rec() { return RecordView(mClgDialogRun().record); }
  static long BoxAt(INT4 b) { return Rec().word(Rec().word(kHdrBoxTable) + 1 + b); }
  static INT2 Word(INT4 b, long w) { return Rec().word(BoxAt(b) + w); }
  static std::string Pool(INT4 offset) { return mClgRecordPoolText(Rec(), offset); }
  static long ColumnDef(INT4 c) {
    const long at = BoxAt(kF + 5);
    return at + kTblColumnCount + Rec().word(at + kTblColumnPositions + c);
  }
  static float Float(long at) {
    const uint32_t bits = static_cast<uint16_t>(Rec().word(at)) | (static_cast<uint32_t>(static_cast<uint16_t>(Rec().word(at + 1))) << 16);
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // Chooses a scale by its choice box (14 to 17) and list value.
  static void Choose(INT4 choice, UINT2 item) {
    for (INT4 b = kTsIndexBox; b <= kTsStampBox; ++b) mClgSetLiveValue(b, b == choice ? 1 : 0);
    if (choice == kTsCalendarBox) mClgSetLiveValue(kTsCalendarList, item);
    if (choice == kTsClockBox) mClgSetLiveValue(kTsClockList, item);
  }
  static bool Shape(INT4 choice, UINT2 item) {
    Choose(choice, item);
    bool stamp = true;
    EXPECT_EQ(mClgSetTimeScale(11, stamp), 1);
    return stamp;
  }
  // What the unit slots show: each slot's label text when shown, "-" when hidden.
  static std::string Slots() {
    std::string s;
    for (INT4 i = 0; i < 3; ++i) {
      const INT4 label = kF + 10 + 3 * i;
      s += (Word(label, kBoxY) >= 0 ? Pool(Word(label, 10)) : "-") + (i < 2 ? "|" : "");
    }
    return s;
  }
};

TEST_F(TimeScaleTest, UnitsComeFromTheItemTextAtMostThreeOfAtMostSevenLetters) {
  const struct {
    const char* text;
    std::vector<std::string> units;
  } cases[] = {
      {"Year Quarter Month", {"Year", "Quarter", "Month"}},
      {"Yr Month", {"Year", "Month"}},
      {"  Hour   Minute ", {"Hour", "Minute"}},
      {"Quarter Fortnights Day Hour", {"Quarter", "Fortnig", "Day"}},
      {"Yrs", {"Yrs"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(mClgTimeUnits(c.text), c.units) << c.text;
}

TEST_F(TimeScaleTest, ACalendarScaleNamesItsUnitsAndGivesThemTheirRanges) {
  Show();
  EXPECT_FALSE(Shape(kTsCalendarBox, 0));  // Year Quarter Month
  EXPECT_EQ(Slots(), "&Year|&Quarter|&Month");
  // Each unit's edit box takes the unit's range and its message name.
  const struct {
    INT4 slot;
    float lowest, highest;
    INT2 lowestRule, highestRule;
    const char* name;
  } ranges[] = {{0, 1, 0, 1, -1, "Value for: year"}, {1, 1, 4, 1, 1, "Value for: quarter"}, {2, 1, 12, 1, 1, "Value for: month"}};
  for (const auto& c : ranges) {
    const INT4 edit = kF + 11 + 3 * c.slot;
    EXPECT_EQ(Float(BoxAt(edit) + kEditMinimum), c.lowest);
    EXPECT_EQ(Word(edit, kEditMinimumMode), c.lowestRule);
    EXPECT_EQ(Word(edit, kEditMaximumMode), c.highestRule);
    if (c.highestRule == 1) {
      EXPECT_EQ(Float(BoxAt(edit) + kEditMaximum), c.highest);
    }
    EXPECT_EQ(Pool(Word(edit, kEditName)), c.name);
    // The table's column of the unit: caption, message name, whole numbers only.
    const long def = ColumnDef(c.slot + 1);
    EXPECT_EQ(Rec().word(def + kColFilter + kEditNonInteger), 0);
    EXPECT_EQ(Rec().word(def + kColFilter + kEditMinimumMode), c.lowestRule);
    EXPECT_EQ(Float(def + kColFilter + kEditMinimum), c.lowest);
    EXPECT_EQ(Pool(Rec().word(def + kColMessageName)), std::string("Starting value for ") + (c.name + 11));
  }
  EXPECT_EQ(Pool(Rec().word(ColumnDef(2) + kColCaption)), "Quarte");  // the caption keeps to its room
  EXPECT_EQ(Pool(Word(kF + 25, kBoxExtra)), "Use Year");
  EXPECT_EQ(Pool(Word(kF + 12, kBoxExtra)), "&11");  // slots numbered from 11
  EXPECT_EQ(Pool(Word(kF + 18, kBoxExtra)), "&13");
  // Table: four columns, width 78 + 40 + 50 + 60; made and marked with its scale.
  EXPECT_EQ(Word(kF + 5, kTblColumnCount), 4);
  EXPECT_EQ(Word(kF + 5, kBoxW), 228);
  const ClgTable* t = mClgTableRecord(mClgFindTable(kF + 5));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->timeScaleKind, 15);
  EXPECT_EQ(t->timeScaleSubKind, 0);
  EXPECT_EQ(t->columns.size(), 4u);
}

TEST_F(TimeScaleTest, AChangedScaleDeletesTheTableAndHidesTheUnusedSlots) {
  Show();
  Shape(kTsCalendarBox, 0);
  const UINT4 first = mClgFindTable(kF + 5);
  mClgSetLiveValue(kF + 12, 0);
  Shape(kTsCalendarBox, 1);  // Yr Month
  EXPECT_EQ(Slots(), "&Year|&Month|-");
  EXPECT_EQ(mClgFindTable(kF + 5) == first, false);
  // The third slot's boxes hidden and disabled; the others' texts cleared and their
  // numbers set to 1 since the scale changed.
  EXPECT_LT(Word(kF + 17, kBoxY), 0);
  EXPECT_LT(Word(kF + 18, kBoxY), 0);
  EXPECT_EQ(Word(kF + 16, kBoxControl), -2);
  EXPECT_EQ(Word(kF + 27, kBoxControl), -2);
  EXPECT_EQ(mClgLiveText(kF + 11), "");
  EXPECT_EQ(mClgLiveValue(kF + 12), 1);
  EXPECT_EQ(Word(kF + 5, kTblColumnCount), 3);
  EXPECT_EQ(Word(kF + 5, kBoxW), 78 + 40 + 50);
  ASSERT_NE(mClgTableRecord(mClgFindTable(kF + 5)), nullptr);
  EXPECT_EQ(mClgTableRecord(mClgFindTable(kF + 5))->columns.size(), 3u);
  // Back to three units: the slot shows again at its place, the names whole again.
  const INT2 top = 10;
  Shape(kTsCalendarBox, 0);
  EXPECT_EQ(Slots(), "&Year|&Quarter|&Month");
  EXPECT_EQ(Word(kF + 16, kBoxY), top);
  EXPECT_EQ(Word(kF + 16, kBoxControl), -1);
  EXPECT_EQ(Pool(Rec().word(ColumnDef(2) + kColMessageName)), "Starting value for quarter");
}

TEST_F(TimeScaleTest, TheSameScaleKeepsTheTableAndWhatWasTypedIntoIt) {
  Show();
  Shape(kTsCalendarBox, 1);
  const UINT4 h = mClgFindTable(kF + 5);
  mClgSetLiveText(kF + 11, "7");
  mClgSetLiveValue(kF + 12, 0);
  Shape(kTsCalendarBox, 1);
  EXPECT_EQ(mClgFindTable(kF + 5), h);
  EXPECT_EQ(mClgLiveText(kF + 11), "7");
  EXPECT_EQ(mClgLiveValue(kF + 12), 0);
}

TEST_F(TimeScaleTest, AClockScaleNumbersItsSlotsInReverse) {
  Show();
  Shape(kTsClockBox, 1);  // Hour Minute
  EXPECT_EQ(Slots(), "&Hour|&Minute|-");
  EXPECT_EQ(Pool(Word(kF + 12, kBoxExtra)), "&12");
  EXPECT_EQ(Pool(Word(kF + 15, kBoxExtra)), "&11");
  EXPECT_EQ(Float(BoxAt(kF + 11) + kEditMaximum), 23);
  EXPECT_EQ(Float(BoxAt(kF + 14) + kEditMaximum), 59);
  EXPECT_EQ(mClgTableRecord(mClgFindTable(kF + 5))->timeScaleKind, 16);
  EXPECT_EQ(mClgTableRecord(mClgFindTable(kF + 5))->timeScaleSubKind, 1);
}

TEST_F(TimeScaleTest, IndexHasOneUnboundedUnitAndStampNoneAndNoTable) {
  Show();
  EXPECT_FALSE(Shape(kTsIndexBox, 0));
  EXPECT_EQ(Slots(), "&Index|-|-");
  EXPECT_EQ(Word(kF + 11, kEditMinimumMode), -1);
  EXPECT_EQ(Word(kF + 11, kEditMaximumMode), -1);
  EXPECT_EQ(mClgTableRecord(mClgFindTable(kF + 5))->timeScaleSubKind, 0xFFFF);
  // The stamp sub-dialog: the scale table goes, and the settings the two share go
  // from the scale sub-dialog to the stamp's since a table existed.
  mClgSetLiveValue(kF + 22, 3);
  mClgSetLiveValue(kF + 23, 4);
  EXPECT_TRUE(Shape(kTsStampBox, 0));
  EXPECT_EQ(mClgFindTable(kF + 5), 0u);
  EXPECT_EQ(Slots(), "-|-|-");
  EXPECT_EQ(Word(kF + 5, kTblColumnCount), 1);
  EXPECT_EQ(Word(kF + 5, kBoxW), 78);
  EXPECT_EQ(mClgLiveValue(kG + 5), 3);
  EXPECT_EQ(mClgLiveValue(kG + 6), 4);
  // With no table the scale sub-dialog takes the stamp's settings.
  mClgSetLiveValue(kG + 5, 6);
  Shape(kTsIndexBox, 0);
  EXPECT_EQ(mClgLiveValue(kF + 22), 6);
  EXPECT_EQ(mClgLiveValue(kF + 23), 4);
}

TEST_F(TimeScaleTest, ADialogWithoutAWindowShapesItsDefaults) {
  Show(kFlagNoWindow | kFlagTimeScale);
  // The defaults choose Calendar, Year Quarter Month; the values are the record's.
  bool stamp = true;
  ASSERT_EQ(mClgSetTimeScale(kTsWindowlessButton, stamp), 1);
  EXPECT_FALSE(stamp);
  EXPECT_EQ(Slots(), "&Year|&Quarter|&Month");
  EXPECT_EQ(mClgGetBoxValue(kF + 22), 1);  // taken from the stamp's defaults
  mClgSetBoxValue(kTsCalendarBox, 0);
  mClgSetBoxValue(kTsIndexBox, 1);
  mClgSetBoxValue(kF + 12, 0);
  ASSERT_EQ(mClgSetTimeScale(kTsWindowlessButton, stamp), 1);
  EXPECT_EQ(Slots(), "&Index|-|-");
  EXPECT_EQ(mClgGetBoxValue(kF + 12), 1);
  // The edit box's default text cleared in the record itself; a longer one refused.
  const RecordView r = Rec();
  const long texts = 2L * r.word(kHdrDefaults) + 2 + 2L * kBoxes;
  EXPECT_EQ(r.data()[texts + r.uword(r.word(kHdrDefaults) + 1 + kF + 11)], 0);
  EXPECT_FALSE(mClgSetBoxText(kF + 14, "55"));
  EXPECT_TRUE(mClgSetBoxText(kF + 14, "8"));
  EXPECT_EQ(r.data()[texts + r.uword(r.word(kHdrDefaults) + 1 + kF + 14)], '8');
}

TEST_F(TimeScaleTest, AButtonThatOpensNoScaleSubDialogChangesNothing) {
  Show();
  const std::vector<uint8_t> before = mClgDialogRun().record;
  bool stamp = false;
  EXPECT_EQ(mClgSetTimeScale(3, stamp), 0);   // its word 7 names no sub-dialog
  EXPECT_EQ(mClgSetTimeScale(99, stamp), 0);  // no such box
  EXPECT_EQ(mClgDialogRun().record, before);
  EXPECT_EQ(mClgFindTable(kF + 5), 0u);
}

}  // namespace timescale_test
