// The command generator's view of the dialog (see GeneratorState.h).
#include "dialogs/GeneratorState.h"

#include <cstring>

#include "dialogs/TableBook.h"

using namespace clg;

ClgGeneration& mClgGeneration() {
  static ClgGeneration generation;
  return generation;
}

// Starting from a fresh ClgGeneration drops all state of the previous dialog. The record must be
// stored before the flags are read, because mClgRecord looks at the stored copy.
void mClgBindGenerator(const std::vector<uint8_t>& record, const std::vector<uint8_t>& values) {
  ClgGeneration& g = mClgGeneration();
  g = ClgGeneration{};
  g.record = record;
  g.values = values;
  const INT4 flags = mClgRecord().word(kHdrFlags);
  g.bNoTerminator = (flags & kFlagNoTerminator) != 0;
  g.bNoWrap = (flags & kFlagNoWrap) != 0;
}

RecordView mClgRecord() { return RecordView(mClgGeneration().record); }

// The header word holds the position of the box table, whose first word is the number of boxes.
INT4 mClgBoxCount() {
  const RecordView r = mClgRecord();
  return r.word(r.word(kHdrBoxTable));
}

INT2 mClgBoxWord(INT4 box, INT4 w) {
  const RecordView r = mClgRecord();
  if (box < 0 || box >= mClgBoxCount()) return 0;
  // After the count, the table holds one descriptor position per box. With the table at word 40,
  // box 2 is found through word 43, and w is added to the position read there.
  return r.word(r.word(r.word(kHdrBoxTable) + 1 + box) + w);
}

const char* mClgPoolText(INT4 offset) {
  const RecordView r = mClgRecord();
  // The pool's position is in words but offsets into it are in bytes, hence the doubling: pool
  // word 300 and offset 5 give byte 605.
  const long pool = 2L * r.word(kHdrPool), length = r.word(kHdrPoolLength);
  if (offset < 0 || offset >= length) return "";
  return reinterpret_cast<const char*>(r.data() + pool + offset);
}

UINT2 mClgStoredValue(INT4 box) {
  if (mClgGeneration().tableMode) return mClgStatusValue(box);
  const std::vector<uint8_t>& v = mClgGeneration().values;
  // The values start after two leading bytes, two bytes per box with the low byte first. Box 3
  // uses bytes 8 and 9, and 0x34, 0x12 reads as 0x1234.
  const size_t at = 2 + 2 * static_cast<size_t>(box);
  if (box < 0 || at + 1 >= v.size()) return 0;
  return static_cast<UINT2>(v[at] | (v[at + 1] << 8));
}

// An edit box's stored value is a byte offset into the texts that follow the values. With 10 boxes
// the texts start at byte 22, so a stored 7 leads to byte 29.
const char* mClgBoxText(INT4 box) {
  if (mClgGeneration().tableMode) return mClgStatusTextAddress(mClgStatusValue(box));
  const std::vector<uint8_t>& v = mClgGeneration().values;
  const size_t texts = 2 + 2 * static_cast<size_t>(mClgBoxCount());
  const size_t at = texts + mClgStoredValue(box);
  if (at >= v.size()) return "";
  return reinterpret_cast<const char*>(v.data() + at);
}

UINT2 mClgDefaultValue(INT4 box) {
  const RecordView r = mClgRecord();
  return r.uword(r.word(kHdrDefaults) + 1 + box);
}

const char* mClgDefaultText(INT4 box) {
  const RecordView r = mClgRecord();
  // The defaults are laid out like the values, but their position is in words. Defaults at word
  // 100, 10 boxes and a default value of 7 give 200 + 2 + 20 + 7 = byte 229. An address that
  // reaches the pool lies past the default texts and yields an empty text.
  const long at = 2L * r.word(kHdrDefaults) + 2 + 2L * mClgBoxCount() + mClgDefaultValue(box);
  if (at >= 2L * r.word(kHdrPool)) return "";
  return reinterpret_cast<const char*>(r.data() + at);
}

namespace {

// The boxes of a list: e[first] onwards, count of them.
bool AnyEnabledAndSet(INT4 box, INT4 first, INT4 count) {
  for (INT4 i = 0; i < count; ++i) {
    const INT4 b = mClgBoxExtra(box, first + i);
    if (mClgIsBoxEnabled(b) && mClgBoxValue(b) != 0) return true;
  }
  return false;
}

// An empty list counts as true here, while AnyEnabledAndSet returns false for one.
bool AllEnabledAndSet(INT4 box, INT4 first, INT4 count) {
  for (INT4 i = 0; i < count; ++i) {
    const INT4 b = mClgBoxExtra(box, first + i);
    if (!mClgIsBoxEnabled(b) || mClgBoxValue(b) == 0) return false;
  }
  return true;
}

// Edit boxes are compared by text because their stored values are only offsets, which can differ
// while the texts are equal.
bool DiffersFromDefault(INT4 b) {
  if (mClgBoxWord(b, kBoxKind) == CLG_EDIT) return std::strcmp(mClgBoxText(b), mClgDefaultText(b)) != 0;
  return mClgStoredValue(b) != mClgDefaultValue(b);
}

// The value is the text's length, but a text of blanks alone counts as 0 unless the box's
// kEditBlanks word is set: three blanks give 0 or 3, and "ab " gives 3 either way.
INT4 EditValue(INT4 box) {
  const char* text = mClgBoxText(box);
  const INT4 length = static_cast<INT4>(std::strlen(text));
  if (mClgBoxWord(box, kEditBlanks) != 0) return length;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') return length;
  return 0;
}

}  // namespace

// This and mClgIsBoxEnabled call each other along the controlling boxes, so the chain in a record
// must end and never lead back to its start.
INT4 mClgBoxValue(INT4 box) {
  const INT4 kind = mClgBoxWord(box, kBoxKind), sub = mClgBoxWord(box, kBoxSubKind);
  if (kind == CLG_EDIT) return EditValue(box);
  // Here the list's count is extra word 0 and its boxes start at 1; for the AND and OR tokens
  // below both sit one word later.
  if (kind == CLG_CHECK && sub == CLG_CHECK_ANY) return AnyEnabledAndSet(box, 1, mClgBoxExtra(box, 0)) ? 1 : 0;
  if (kind != CLG_TOKEN) return mClgStoredValue(box);
  switch (sub) {
    case CLG_TOK_AND: return AllEnabledAndSet(box, 2, mClgBoxExtra(box, 1)) ? 1 : 0;
    case CLG_TOK_OR: return AnyEnabledAndSet(box, 2, mClgBoxExtra(box, 1)) ? 1 : 0;
    case CLG_TOK_NOT: {
      const INT4 control = mClgBoxWord(box, kBoxControl);
      // Without a real controlling box, -2 (never enabled) negates to 1 and -1 (always enabled) to
      // 0.
      if (control < 0) return control == -2 ? 1 : 0;
      return !mClgIsBoxEnabled(control) || mClgBoxValue(control) == 0 ? 1 : 0;
    }
    case CLG_TOK_CHANGED:
      for (INT4 i = 1; i <= mClgBoxExtra(box, 0); ++i) {
        const INT4 b = mClgBoxExtra(box, i);
        // Disabled boxes are passed over, so a changed value in one does not count as a change.
        if (mClgIsBoxEnabled(b) && DiffersFromDefault(b)) return 1;
      }
      return 0;
    case CLG_TOK_NOTABLE: return mClgFindTable(static_cast<UINT2>(mClgBoxWord(box, kBoxControl))) == 0 ? 1 : 0;
    default: return mClgStoredValue(box);
  }
}

bool mClgIsBoxEnabled(INT4 box) {
  // A no-table token's word 6 names its table, not a box that enables it.
  if (mClgBoxWord(box, kBoxKind) == CLG_TOKEN && mClgBoxWord(box, kBoxSubKind) == CLG_TOK_NOTABLE) return true;
  const INT4 control = mClgBoxWord(box, kBoxControl);
  if (control == -1) return true;
  if (control == -2) return false;
  // Only the controlling box's value decides, not whether that box is itself enabled. A NOT token
  // turns the test round and is enabled while the value is below 1.
  const INT4 value = mClgBoxValue(control);
  if (mClgBoxWord(box, kBoxKind) == CLG_TOKEN && mClgBoxWord(box, kBoxSubKind) == CLG_TOK_NOT) return value < 1;
  return value >= 1;
}

INT4 mClgDialogOfBox(INT4 box) {
  const RecordView r = mClgRecord();
  for (INT4 d = 0; d < r.word(kHdrDialogCount); ++d) {
    const long desc = r.word(r.word(kHdrDialogTable) + d);
    // Both ends of a dialog's box range are inclusive. A box in no range is reported as belonging
    // to dialog 0.
    if (box >= r.word(desc + kDescFirst) && box <= r.word(desc + kDescLast)) return d;
  }
  return 0;
}

std::vector<INT4> mClgGroupBoxes(INT4 dialog) {
  const RecordView r = mClgRecord();
  const long desc = r.word(r.word(kHdrDialogTable) + dialog);
  std::vector<INT4> boxes;
  long g = r.word(desc + kDescGroups);
  for (INT4 i = 0; i < r.word(desc + kDescGroupCount); ++i) {
    for (INT4 k = 1; k <= r.word(g); ++k) boxes.push_back(r.word(g + k));
    // Groups vary in length, each a count followed by its box numbers, so the next one starts
    // count + 1 words on. The words 2, 5, 6, 1, 9 are two groups and give 5, 6, 9.
    g += r.word(g) + 1;
  }
  return boxes;
}
