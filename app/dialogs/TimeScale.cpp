// The time scale of a time-series graph dialog (see TimeScale.h).
#include "dialogs/TimeScale.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <sstream>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/LiveBoxValues.h"
#include "dialogs/TableBook.h"

using namespace clg;

namespace {

// Scale kinds: the choice box that chose them.
constexpr INT4 kIndex = kTsIndexBox, kCalendar = kTsCalendarBox, kClock = kTsClockBox, kStamp = kTsStampBox;
constexpr INT4 kNoSubKind = -1;
constexpr size_t kMostUnits = 3, kUnitLetters = 7;

// Boxes of the scale sub-dialog, counted from its first box f.
constexpr INT4 kScaleTable = kTsScaleTable;
constexpr INT4 kUnitLabel = 10, kUnitEdit = 11, kUnitNumber = 12;  // + 3i
constexpr INT4 kSharedA = 22, kSharedB = 23;                          // g + 5 and g + 6 of the stamp sub-dialog
constexpr INT4 kStampSharedA = 5, kStampSharedB = kTsStampLastShared;
constexpr INT4 kUnitCompanion = 25;  // + i, up to kTsScaleLastBox
constexpr INT4 kTableBaseWidth = 78;

// Where each patch begins inside the text it writes into.
constexpr long kLabelFrom = 1, kCompanionFrom = 4, kEditNameFrom = 11, kNumberFrom = 1, kColumnNameFrom = 19;

struct UnitRange {
  const char* name;
  float lowest, highest;
  INT2 lowestRule, highestRule;  // 1 an inclusive bound, -1 none
};
constexpr UnitRange kRanges[] = {
    {"Index", 0, 0, -1, -1},  {"Second", 0, 59, 1, 1}, {"Minute", 0, 59, 1, 1}, {"Hour", 0, 23, 1, 1},
    {"Day", 1, 31, 1, 1},     {"Month", 1, 12, 1, 1},  {"Quarter", 1, 4, 1, 1},  {"Year", 1, 0, 1, -1},
};

std::optional<UnitRange> RangeOf(const std::string& unit) {
  for (const UnitRange& u : kRanges)
    if (unit == u.name) return u;
  return std::nullopt;  // a record naming another unit: its slot keeps its range
}

std::string LowerFirst(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// The running dialog's record and the places in it.
class ScaleRecord {
 public:
  ScaleRecord() : record_(mClgDialogRun().record) {}
  RecordView view() const { return RecordView(record_); }
  INT4 boxes() const { return view().word(view().word(kHdrBoxTable)); }
  INT4 dialogs() const { return view().word(kHdrDialogCount); }
  long boxAt(INT4 b) const { return b >= 0 && b < boxes() ? view().word(view().word(kHdrBoxTable) + 1 + b) : -1; }
  INT2 word(INT4 b, long w) const { return boxAt(b) < 0 ? 0 : view().word(boxAt(b) + w); }
  void set(INT4 b, long w, INT4 v) {
    if (boxAt(b) >= 0) SetRecordWord(record_, boxAt(b) + w, v);
  }
  INT4 firstBox(INT4 dialog) const { return view().word(view().word(view().word(kHdrDialogTable) + dialog) + kDescFirst); }
  INT4 lastBox(INT4 dialog) const { return view().word(view().word(view().word(kHdrDialogTable) + dialog) + kDescLast); }

  // A box is hidden while its top is negative; hiding and showing keep the position
  // (top t <-> -t - 1, so that a top of 0 hides too).
  bool shown(INT4 b) const { return word(b, kBoxY) >= 0; }
  void show(INT4 b, bool on) {
    if (boxAt(b) >= 0 && shown(b) != on) set(b, kBoxY, -word(b, kBoxY) - 1);
  }
  void control(INT4 b, INT4 c) { set(b, kBoxControl, c); }

  // Writes text into the pool text at offset, from character `from` on, never past
  // the room the text has: its characters and the NULs after them (a shorter text
  // written before leaves its room padded with NULs, so that a longer one fits again;
  // the compiler stores every text once, never an empty one after another text).
  void patch(INT4 offset, long from, const std::string& text) {
    const RecordView r = view();
    const long pool = 2L * r.word(kHdrPool), length = r.word(kHdrPoolLength);
    if (offset < 0 || offset >= length) return;
    const long start = pool + offset, limit = pool + length;
    long end = start;
    while (end < limit && record_[static_cast<size_t>(end)] != 0) ++end;
    while (end + 1 < limit && record_[static_cast<size_t>(end + 1)] == 0) ++end;
    if (end >= limit) return;
    const long at = start + from;
    if (at > end) return;
    const long n = std::min<long>(static_cast<long>(text.size()), end - at);
    std::memcpy(record_.data() + at, text.data(), static_cast<size_t>(n));
    std::fill(record_.begin() + at + n, record_.begin() + end + 1, uint8_t{0});
  }
  // The pool offset of a box's caption, by its kind (-1 for a kind without one).
  INT4 caption(INT4 b) const {
    switch (word(b, kBoxKind)) {
      case CLG_TEXT: return word(b, 10);
      case CLG_CHECK:
      case CLG_DROPLIST: return word(b, kBoxExtra);
      case CLG_RADIO:
      case CLG_BUTTON:
      case CLG_COMBO: return word(b, kBoxExtra + 1);
      default: return -1;
    }
  }
  // A filter's range: words 12 to 17 counted from `at` (an edit box or a column's
  // value filter), the bounds as 32-bit floats, low word first.
  void range(long at, const UnitRange& u) {
    auto put = [this, at](long w, float f) {
      uint32_t bits = 0;
      std::memcpy(&bits, &f, 4);
      SetRecordWord(record_, at + w, static_cast<INT4>(bits & 0xFFFF));
      SetRecordWord(record_, at + w + 1, static_cast<INT4>(bits >> 16));
    };
    put(kEditMinimum, u.lowest);
    SetRecordWord(record_, at + kEditMinimumMode, u.lowestRule);
    put(kEditMaximum, u.highest);
    SetRecordWord(record_, at + kEditMaximumMode, u.highestRule);
  }
  std::vector<uint8_t>& bytes() { return record_; }

 private:
  std::vector<uint8_t>& record_;
};

// The scale the main dialog chooses: kind and sub-kind.
void ChosenScale(INT4& kind, INT4& subKind) {
  subKind = kNoSubKind;
  if (mClgGetBoxValue(kTsIndexBox) != 0) kind = kIndex;
  else if (mClgGetBoxValue(kTsCalendarBox) != 0) kind = kCalendar, subKind = mClgGetBoxValue(kTsCalendarList);
  else if (mClgGetBoxValue(kTsClockBox) != 0) kind = kClock, subKind = mClgGetBoxValue(kTsClockList);
  else kind = kStamp;
}

std::vector<std::string> UnitsOf(INT4 kind) {
  if (kind == kIndex) return {"Index"};
  if (kind == kCalendar) return mClgTimeUnits(mClgBoxItemText(kTsCalendarList));
  if (kind == kClock) return mClgTimeUnits(mClgBoxItemText(kTsClockList));
  return {};
}

// The unit slots' boxes of the scale sub-dialog (steps 5 to 8).
void ShapeUnitBoxes(ScaleRecord& rec, INT4 f, INT4 kind, const std::vector<std::string>& units, bool changed) {
  const INT4 n = static_cast<INT4>(units.size());
  for (INT4 i = 0; i < static_cast<INT4>(kMostUnits); ++i) {
    const INT4 label = f + kUnitLabel + 3 * i, edit = f + kUnitEdit + 3 * i, number = f + kUnitNumber + 3 * i;
    const INT4 companion = f + kUnitCompanion + i;
    if (i >= n) {
      if (rec.shown(label)) rec.show(label, false), rec.control(label, -2);
      rec.control(companion, -2);
      rec.show(edit, false);
      rec.show(number, false);
      continue;
    }
    const std::string& unit = units[static_cast<size_t>(i)];
    rec.patch(rec.caption(label), kLabelFrom, unit);
    rec.show(label, true);
    rec.control(label, -1);
    rec.control(companion, -1);
    rec.patch(rec.caption(companion), kCompanionFrom, unit);
    if (const auto u = RangeOf(unit); u && rec.word(edit, kBoxKind) == CLG_EDIT) rec.range(rec.boxAt(edit), *u);
    if (rec.word(edit, kBoxKind) == CLG_EDIT) rec.patch(rec.word(edit, kEditName), kEditNameFrom, LowerFirst(unit));
    rec.show(edit, true);
    if (changed) mClgSetBoxText(edit, "");
    const INT4 shownNumber = kind == kClock ? n + 10 - i : i + 11;
    rec.patch(rec.caption(number), kNumberFrom, std::to_string(shownNumber));
    rec.show(number, true);
    if (changed) mClgSetBoxValue(number, 1);
  }
}

// The table box: a column per unit after the row labels (step 9).
void ShapeTableBox(ScaleRecord& rec, INT4 tableBox, const std::vector<std::string>& units) {
  const long box = rec.boxAt(tableBox);
  const RecordView r = rec.view();
  // The record defines the row labels and a column for each of the three slots; the
  // column count says how many of them are in use.
  INT4 n = 0;
  INT4 width = kTableBaseWidth;
  for (INT4 i = 0; i < static_cast<INT4>(units.size()); ++i, ++n) {
    const long def = box + kTblColumnCount + r.word(box + kTblColumnPositions + i + 1);
    if (!r.hasWord(def + kColFilter + kEditWords - 1)) break;
    const std::string& unit = units[static_cast<size_t>(i)];
    rec.patch(r.word(def + kColCaption), 0, unit);
    rec.patch(r.word(def + kColMessageName), kColumnNameFrom, LowerFirst(unit));
    SetRecordWord(rec.bytes(), def + kColFilter + kEditNonInteger, 0);
    if (const auto u = RangeOf(unit)) rec.range(def + kColFilter, *u);
    width += r.word(def + kColWidth);
  }
  SetRecordWord(rec.bytes(), box + kTblColumnCount, n + 1);
  SetRecordWord(rec.bytes(), box + kBoxW, width);
}

}  // namespace

std::vector<std::string> mClgTimeUnits(const std::string& itemText) {
  std::vector<std::string> units;
  std::istringstream words(itemText);
  std::string w;
  while (units.size() < kMostUnits && words >> w) {
    if (w.size() > kUnitLetters) w.resize(kUnitLetters);
    units.push_back(w == "Yr" ? "Year" : w);
  }
  return units;
}

INT4 mClgSetTimeScale(INT4 button, bool& stamp) {
  stamp = false;
  ScaleRecord rec;
  if (rec.view().words() <= kHeaderWords) return 0;
  // 1. The scale chosen.
  INT4 kind = kStamp, subKind = kNoSubKind;
  ChosenScale(kind, subKind);
  stamp = kind == kStamp;
  // 2. The scale sub-dialog s (word 7 of the button) and the stamp sub-dialog after it.
  const INT4 s = rec.word(button, kBoxExtra);
  if (rec.boxAt(button) < 0 || s < 1 || s + 1 >= rec.dialogs()) return 0;
  const INT4 f = rec.firstBox(s), g = rec.firstBox(s + 1);
  const INT4 tableBox = f + kScaleTable;
  if (f + kTsScaleLastBox > rec.lastBox(s) || rec.word(tableBox, kBoxKind) != CLG_TABLE || g + kTsStampLastShared > rec.lastBox(s + 1))
    return 0;
  UINT4 hTable = mClgFindTable(static_cast<UINT2>(tableBox));
  const bool existed = hTable != 0;
  bool changed = false;
  if (existed) {
    mClgOpenTable(hTable);
    const ClgTable* t = mClgTableRecord(hTable);
    if (static_cast<INT2>(t->timeScaleKind) != kind || static_cast<INT2>(t->timeScaleSubKind) != subKind) {
      mClgCloseTable(hTable, 1);
      mClgDeleteTable(hTable);
      hTable = 0;
      changed = true;
    } else {
      mClgCloseTable(hTable, 1);
    }
  }
  // 3. The two settings the scale and stamp sub-dialogs share.
  if (existed && stamp) {
    mClgSetBoxValue(g + kStampSharedB, mClgGetBoxValue(f + kSharedB));
    mClgSetBoxValue(g + kStampSharedA, mClgGetBoxValue(f + kSharedA));
  } else if (!existed) {
    mClgSetBoxValue(f + kSharedB, mClgGetBoxValue(g + kStampSharedB));
    mClgSetBoxValue(f + kSharedA, mClgGetBoxValue(g + kStampSharedA));
  }
  // 4. to 9. The units and the boxes and table columns that show them.
  const std::vector<std::string> units = UnitsOf(kind);
  ShapeUnitBoxes(rec, f, kind, units, changed);
  ShapeTableBox(rec, tableBox, units);
  // 10. The table of the scale, kept with the scale it was made for.
  if (!stamp && hTable == 0) {
    hTable = mClgCreateTable(rec.view(), rec.boxAt(tableBox), static_cast<UINT2>(tableBox));
    if (ClgTable* t = mClgTableRecord(hTable)) {
      t->timeScaleKind = static_cast<UINT2>(kind);
      t->timeScaleSubKind = static_cast<UINT2>(subKind);
    }
  }
  return 1;
}
