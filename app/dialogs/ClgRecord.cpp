// The dialog definition record's layout and its check (see ClgRecord.h).
#include "dialogs/ClgRecord.h"

#include <algorithm>
#include <vector>

namespace clg {
namespace {

// The facts of a record gathered while it is checked.
struct Check {
  // Held by reference, so the record's view must outlive the check.
  const RecordView& r;
  // A word position, unlike the pool below. It and the counts are 0 until CheckHeader has filled
  // them, so the helpers that read boxes or dialogs work only after that.
  long boxTable = 0;
  int boxes = 0;
  int dialogs = 0;
  long pool = 0;       // byte offset of the text pool
  long poolLength = 0;
  std::string why;

  // Returns false every time, so a check can report and leave in one statement. Only the first
  // reason is kept; later ones, reported while the failure passes up, do not replace it.
  bool fail(const std::string& reason) {
    if (why.empty()) why = reason;
    return false;
  }
  // Does not test the number; callers pass it through box() first or loop below the box count.
  long boxAt(int box) const { return r.word(boxTable + 1 + box); }
  int kindOf(int box) const { return r.word(boxAt(box) + kBoxKind); }
  int subKindOf(int box) const { return r.word(boxAt(box) + kBoxSubKind); }
  // A text offset of the pool: inside it, and the text ends inside it.
  bool text(long offset, const char* what) {
    // Offsets are bytes from the pool's start. In a pool of 10 bytes, 9 is the last one accepted,
    // and then only if that byte is the ending zero.
    if (offset < 0 || offset >= poolLength) return fail(std::string(what) + " text lies outside the text pool");
    for (long at = pool + offset; at < pool + poolLength; ++at)
      if (r.data()[at] == 0) return true;
    return fail(std::string(what) + " text is not ended inside the text pool");
  }
  bool box(long number, const char* what) {
    if (number < 0 || number >= boxes) return fail(std::string(what) + " names box " + std::to_string(number) + ", which does not exist");
    return true;
  }
  bool editBox(long number, const char* what) {
    if (!box(number, what)) return false;
    // The kind is read only after the number has passed, since kindOf would otherwise follow a
    // position from beyond the box table.
    if (kindOf(static_cast<int>(number)) != CLG_EDIT) return fail(std::string(what) + " names box " + std::to_string(number) + ", which is not an edit box");
    return true;
  }
  bool table(long number, const char* what) {
    if (!box(number, what)) return false;
    if (kindOf(static_cast<int>(number)) != CLG_TABLE) return fail(std::string(what) + " names box " + std::to_string(number) + ", which is not a table");
    return true;
  }
  bool kind(long number, int k, const char* what, const char* kindName) {
    if (!box(number, what)) return false;
    if (kindOf(static_cast<int>(number)) != k) return fail(std::string(what) + " needs box " + std::to_string(number) + " to be " + kindName);
    return true;
  }
  // The first and last box of dialog d (a number already checked).
  int firstOf(int d) const { return r.word(r.word(r.word(kHdrDialogTable) + d) + kDescFirst); }
  int lastOf(int d) const { return r.word(r.word(r.word(kHdrDialogTable) + d) + kDescLast); }
  // Words [from, from + n) all lie inside the record.
  bool words(long from, long n, const std::string& what) {
    // Testing the last word is enough, because the start is already known to lie past the header.
    // Words 20 to 24 are tested by word 24; an empty range needs only a valid start.
    if (n < 0 || from < kHeaderWords || (n > 0 && !r.hasWord(from + n - 1))) return fail(what + " lies outside the record");
    return true;
  }
  bool subDialog(long number, const char* what) {
    // Starts at 1 because dialog 0 is the main dialog, which nothing may open as a sub-dialog.
    if (number < 1 || number >= dialogs) return fail(std::string(what) + " opens sub-dialog " + std::to_string(number) + ", which does not exist");
    return true;
  }
};

bool CheckHeader(Check& c) {
  const RecordView& r = c.r;
  // Runs before any header word is read. The size must be even because the record is addressed in
  // 16-bit words.
  if (r.bytes() < kHeaderWords * 2 || r.bytes() % 2 != 0) return c.fail("the record is shorter than its header");
  if (static_cast<size_t>(r.uword(kHdrLength)) != r.bytes()) return c.fail("the record's length word does not match its size");
  c.boxTable = r.word(kHdrBoxTable);
  if (c.boxTable < kHeaderWords || !r.hasWord(c.boxTable)) return c.fail("the box table lies outside the record");
  c.boxes = r.word(c.boxTable);
  // Three is the least because boxes 1 and 2 must be the OK and Cancel buttons, and numbering
  // starts at 0. The upper limit also bounds the loops and the vectors sized by box later.
  if (c.boxes < 3 || c.boxes > kMaxBoxes) return c.fail("a record holds 3 to 500 boxes");
  // The table is a count word and one word per box, so the last entry is at the table's start plus
  // the count.
  if (!r.hasWord(c.boxTable + c.boxes)) return c.fail("the box table lies outside the record");
  c.dialogs = r.word(kHdrDialogCount);
  if (c.dialogs < 1 || c.dialogs > kMaxDialogs) return c.fail("a record holds 1 to 50 dialogs");
  const long table = r.word(kHdrDialogTable);
  if (table < kHeaderWords || !r.hasWord(table + c.dialogs - 1)) return c.fail("the dialog table lies outside the record");
  // The pool's start is stored in words and doubled here, while its length is already in bytes.
  c.pool = 2L * r.word(kHdrPool);
  c.poolLength = r.word(kHdrPoolLength);
  if (c.pool < 2 * kHeaderWords || c.poolLength < 1 || c.pool + c.poolLength > static_cast<long>(r.bytes()))
    return c.fail("the text pool lies outside the record");
  const int flags = r.word(kHdrFlags);
  if (flags & ~(kFlagNoTerminator | kFlagNoWindow | kFlagNoWrap | kFlagTimeScale)) return c.fail("unknown header flags");
  for (int b = 0; b < c.boxes; ++b) {
    const long at = c.boxAt(b);
    if (at < kHeaderWords || !r.hasWord(at + kBoxControl)) return c.fail("box " + std::to_string(b) + " lies outside the record");
    // The common words are known to be present by now; BoxWords then uses the kind and the box's
    // own counts to say how far it extends. Every later check relies on this pass for reading box
    // words.
    const long n = BoxWords(r, at);
    if (n < 0) return c.fail("box " + std::to_string(b) + " is of a kind or sub-kind the engine cannot run");
    if (!r.hasWord(at + n - 1)) return c.fail("box " + std::to_string(b) + " lies outside the record");
  }
  return true;
}

bool CheckDialogs(Check& c) {
  const RecordView& r = c.r;
  const long table = r.word(kHdrDialogTable);
  int next = 0;
  for (int d = 0; d < c.dialogs; ++d) {
    const long at = r.word(table + d);
    const std::string name = "dialog " + std::to_string(d);
    if (at < kHeaderWords || !r.hasWord(at + kDescWords - 1)) return c.fail(name + " lies outside the record");
    const int first = r.word(at + kDescFirst), last = r.word(at + kDescLast);
    // Dialogs must divide the boxes in order, with no gap or overlap. If dialog 0 ends at box 9,
    // dialog 1 must start at box 10; this gives each box exactly one owner.
    if (first != next || last < first || last >= c.boxes) return c.fail(name + " does not own the boxes after the previous dialog's");
    next = last + 1;
    if (!c.text(r.word(at + kDescTitle), (name + " title").c_str())) return false;
    // Groups are stored one after another, each a count and then that many box numbers. A group of
    // three takes four words, which is the step made at the end of the loop; an empty group takes
    // one.
    long g = r.word(at + kDescGroups);
    const int groups = r.word(at + kDescGroupCount);
    if (groups < 0 || (groups > 0 && g < kHeaderWords)) return c.fail(name + "'s groups lie outside the record");
    for (int i = 0; i < groups; ++i) {
      if (!r.hasWord(g)) return c.fail(name + "'s groups lie outside the record");
      const int n = r.word(g);
      if (n < 0 || !r.hasWord(g + n)) return c.fail(name + "'s groups lie outside the record");
      for (int k = 1; k <= n; ++k)
        if (!c.box(r.word(g + k), (name + "'s group").c_str())) return false;
      g += n + 1;
    }
  }
  if (next != c.boxes) return c.fail("boxes after the last dialog's belong to no dialog");
  const long main = r.word(table);
  const int mainLast = r.word(main + kDescLast);
  // The last box is tested first: dialog 0 starts at box 0, so a last box of 2 or more proves that
  // boxes 1 and 2 are its own.
  if (mainLast < 2 || c.kindOf(1) != CLG_BUTTON || c.subKindOf(1) != CLG_BTN_OK)
    return c.fail("box 1 must be the main dialog's OK button");
  if (c.kindOf(2) != CLG_BUTTON || c.subKindOf(2) != CLG_BTN_CANCEL) return c.fail("box 2 must be the main dialog's Cancel button");
  return true;
}

// An attribute sub-dialog (opened for a data-display row): its table at the fixed
// place, with the box after it.
bool AttributeDialog(Check& c, long d) {
  // Any negative number is accepted here, not just -1.
  if (d < 0) return true;  // an element without attributes
  if (!c.subDialog(d, "a display element")) return false;
  const int f = c.firstOf(static_cast<int>(d));
  // The fixed places are offsets from the sub-dialog's first box, so its size must be proved
  // before the table's place is tested; otherwise the table of the next dialog could pass.
  if (f + kAttributeLastBox > c.lastOf(static_cast<int>(d)))
    return c.fail("attribute sub-dialog " + std::to_string(d) + " is too small for its table");
  return c.table(f + kAttributeTable, "an attribute sub-dialog");
}

// One column definition of the table box at `at`: its words and texts inside the
// record, its items (and an element column's sub-dialogs) and its filter.
bool CheckTableColumn(Check& c, long at, int i) {
  const RecordView& r = c.r;
  const std::string name = "column " + std::to_string(i) + " of a table";
  // Column positions count from the table's column-count word, not from the start of the box as
  // its other lists do.
  const long def = at + kTblColumnCount + r.word(at + kTblColumnPositions + i);
  if (!c.words(def, 1, name)) return false;
  const int cls = r.word(def + kColClass);
  if (cls < SSFC_LIST || cls > SSFC_HANDLES) return c.fail(name + " is of an unknown class");
  const bool values = cls == SSFC_VALUES || cls == SSFC_VALUE;
  // The class decides how far the definition extends, so the full length can be tested only once
  // the class is known. Text and variable columns end with a complete edit filter; the two value
  // classes reach their second item list.
  const long length = values ? kColAltItems + 1 : (cls == SSFC_TEXT || cls == SSFC_VARIABLE) ? long{kColFilter} + kEditWords
                      : cls == SSFC_LIST ? kColListItems + 1 : kColDefaultItem + 1;
  if (!c.words(def, length, name)) return false;
  if (!c.text(r.word(def + kColCaption), "a column's caption") || !c.text(r.word(def + kColMessageName), "a column's name") ||
      !c.text(r.word(def + kColKeyword), "a column's keyword"))
    return false;
  // An element column stores its texts first and then one sub-dialog number per text. With three
  // items, words 0 to 2 are texts and 3 to 5 are sub-dialogs, so twice the count must fit.
  auto items = [&](int count, long offset, bool element) {
    if (count < 0) return c.fail(name + " has a negative item count");
    if (!c.words(def + offset, element ? 2L * count : count, name + "'s item list")) return false;
    for (int k = 0; k < count; ++k)
      if (!c.text(r.word(def + offset + k), "a column's item")) return false;
    for (int k = 0; element && k < count; ++k)
      if (!AttributeDialog(c, r.word(def + offset + count + k))) return false;
    return true;
  };
  const bool element = (r.uword(def + kColFlags) & kColElement) != 0;
  if (cls == SSFC_LIST) return items(r.word(def + kColListCount), r.word(def + kColListItems), element);
  if (!values) return true;
  if (!items(r.word(def + kColItemCount), r.word(def + kColItems), element)) return false;
  // The second list holds texts only, even in an element column, and is not looked at when its
  // count is 0.
  return r.word(def + kColAltItemCount) == 0 || items(r.word(def + kColAltItemCount), r.word(def + kColAltItems), false);
}

// A table box: its column-position list, every column, the emission order, the
// default cells, the row checks, the count boxes, the companion and token boxes.
bool CheckTableBox(Check& c, int b) {
  const RecordView& r = c.r;
  const long at = c.boxAt(b);
  const std::string name = "table box " + std::to_string(b);
  if (!c.words(at, kTblColumnPositions, name)) return false;
  const int stored = r.word(at + kTblColumnCount), entry = r.word(at + kTblEmissionEntry), style = r.uword(at + kTblStyle);
  if (stored < 1) return c.fail(name + " has no columns");
  if (entry < 0) return c.fail(name + "'s emission order lies outside the record");
  // The emission order is found through an entry of this same list, which may lie beyond the
  // columns. Four columns and entry 6 need 7 words.
  if (!c.words(at + kTblColumnPositions, std::max(stored, entry + 1), name + "'s column list")) return false;
  for (int i = 0; i < stored; ++i)
    if (!CheckTableColumn(c, at, i)) return false;
  // A data-display table has one column more than the record stores. Four stored columns make
  // five, and the column numbers checked below may then go up to 4.
  const int columns = stored + ((style & TT_DATA_DISPLAY) ? 1 : 0);
  // The order lists one column fewer than the table has: four words for a data display with four
  // stored columns, three for another table with four.
  if (!c.words(at + kTblColumnCount + r.word(at + kTblColumnPositions + entry), columns - 1, name + "'s emission order")) return false;
  auto column = [&](int k) { return k >= 0 && k < columns ? true : c.fail(name + " names column " + std::to_string(k) + ", which it does not have"); };
  const int defaults = r.word(at + kTblDefaultCount);
  // Default cells are groups of three words, and the second word of each is the column it fills.
  const long cells = at + r.word(at + kTblDefaults);
  if (defaults < 0 || !c.words(cells, 3L * defaults, name + "'s default cells")) return false;
  for (int k = 0; k < defaults; ++k)
    if (!column(r.word(cells + 3L * k + 1))) return false;
  const int checks = r.word(at + kTblCheckCount);
  const long list = at + r.word(at + kTblChecks);
  if (checks < 0 || !c.words(list, checks, name + "'s checks")) return false;
  for (int k = 0; k < checks; ++k) {
    // Each entry of the list is an offset counted from the end of the list, not from the table.
    const long check = list + checks + r.word(list + k);
    // The order matters: the two leading words must be inside the record before the count is read,
    // and the count must not be negative before it is used as a length.
    if (!c.words(check, 2, name + "'s checks") || r.word(check + 1) < 0 || !c.words(check + 2, r.word(check + 1), name + "'s checks"))
      return false;
    for (int i = 0; i < r.word(check + 1); ++i)
      if (!column(r.word(check + 2 + i))) return false;
  }
  if (style & TT_DATA_DISPLAY) {
    const int count = r.word(at + kTblCountBoxCount);
    const long boxes = at + r.word(at + kTblCountBoxes);
    if (count < 0 || !c.words(boxes, count, name + "'s count boxes")) return false;
    for (int k = 0; k < count; ++k) {
      const int b = r.word(boxes + k);
      if (!c.editBox(b, "a count box")) return false;
      // This checks that each listed box is a graph-count box; CheckGraphCountBoxes checks the
      // other direction, that each such box is listed.
      if (!(c.subKindOf(b) & (1 << kGraphCountBit)))
        return c.fail("a count box names box " + std::to_string(b) + ", which is not a graph-count box");
    }
  }
  const int companion = r.word(at + kTblCompanion);
  // A negative number means no companion, and likewise no token for the two words below.
  if (companion >= 0 && !c.table(companion, "a companion table")) return false;
  for (int token : {r.word(at + kTblTokenBefore), r.word(at + kTblTokenAfter)})
    if (token >= 0 && !c.kind(token, CLG_TOKEN, "a table", "a token")) return false;
  return true;
}

// The texts and box references of one box.
bool CheckBox(Check& c, int b) {
  const RecordView& r = c.r;
  const long at = c.boxAt(b);
  const long e = at + kBoxExtra;
  const int kind = c.kindOf(b), sub = c.subKindOf(b);
  const int control = r.word(at + kBoxControl);
  // The values -2 and -1 are allowed and name no box. A kind that does need its controlling box
  // tests it again below, as the attribute button does.
  if (control < -2 || control >= c.boxes) return c.fail("box " + std::to_string(b) + "'s controlling box does not exist");
  switch (kind) {
    case CLG_CHECK:
      if (sub == CLG_CHECK_ANY) {
        // The count was bounded by BoxWords, so the list and the two texts after it lie inside the
        // box.
        const int n = r.word(e);
        for (int i = 1; i <= n; ++i)
          if (!c.box(r.word(e + i), "a check box's list")) return false;
        return c.text(r.word(e + n + 1), "a check box's") && c.text(r.word(e + n + 2), "a check box's");
      }
      if (!c.text(r.word(e), "a check box's") || !c.text(r.word(e + 1), "a check box's") || !c.text(r.word(e + 2), "a check box's")) return false;
      if (sub >= CLG_CHECK_STORECOLUMNS && sub <= CLG_CHECK_STOREMATRICES)
        for (int i = 3; i <= 11; i += 2) {
          const int w = r.word(e + i);
          if (w >= 0 && !c.editBox(w, "a store count")) return false;
          if (w <= -30000 && !c.editBox(-(w + 30000), "a store count")) return false;
        }
      return true;
    case CLG_RADIO:
      if (sub == 0) return c.text(r.word(e + 1), "a radio button's") && c.text(r.word(e + 2), "a radio button's");
      if (!c.box(r.word(e + 1), "a radio group") || !c.box(r.word(e + 2), "a radio group")) return false;
      // First and last may be equal, which makes a group of one.
      if (r.word(e + 1) > r.word(e + 2)) return c.fail("a radio group's first box follows its last");
      return true;
    case CLG_EDIT:
      return c.text(r.word(at + kEditPrefix), "an edit box's prefix") && c.text(r.word(at + kEditSuffix), "an edit box's suffix") &&
             c.text(r.word(at + kEditName), "an edit box's name");
    case CLG_BUTTON:
      if (!c.text(r.word(e + 1), "a button's")) return false;
      if (sub == CLG_BTN_DIALOG) return c.subDialog(r.word(e), "a button");
      // The button names one sub-dialog but uses the next as well, so both must exist;
      // CheckFixedBoxes and CheckNesting rely on that.
      if (sub == CLG_BTN_SCALEDIALOG) return c.subDialog(r.word(e), "a time-scale button") && c.subDialog(r.word(e) + 1, "a time-scale button");
      if (sub == CLG_BTN_ROWDIALOG) return c.table(control, "an attribute button");
      if (sub == CLG_BTN_TABLEACTION) return c.table(r.word(e), "a reset button");
      return true;
    case CLG_COMBO: {
      const int m = r.word(e);
      // A list of m items holds two texts for each and three more: 13 texts for five items.
      for (int i = 1; i <= 2 * m + 3; ++i)
        if (!c.text(r.word(e + i), "a drop-down list's")) return false;
      return true;
    }
    case CLG_TEXT: return c.text(r.word(at + 10), "a static");
    case CLG_DROPLIST: {
      const int m = r.word(at + 8);
      // Both lists are found by offsets from the box's first word and may lie outside its own
      // words, so their bounds are tested here rather than by BoxWords.
      const long texts = at + r.word(at + 9), dialogs = at + r.word(at + 10);
      if (!c.text(r.word(e), "a drop-list button's")) return false;
      if (m < 1 || m > kMaxDropItems) return c.fail("a drop-list button holds 1 to 50 items");
      if (texts < kHeaderWords || dialogs < kHeaderWords || !r.hasWord(texts + m - 1) || !r.hasWord(dialogs + m - 1))
        return c.fail("a drop-list button's items lie outside the record");
      // An item whose text offset is 0 needs no valid sub-dialog, and CheckNesting passes over the
      // same items. The two tests must stay alike, or an unchecked number would be used as an
      // index there.
      for (int i = 0; i < m; ++i)
        if (!c.text(r.word(texts + i), "a drop-list item's") || (r.word(texts + i) != 0 && !c.subDialog(r.word(dialogs + i), "a drop-list item")))
          return false;
      return true;
    }
    case CLG_TOKEN:
      switch (sub) {
        case CLG_TOK_ITEMCOUNT:
        case CLG_TOK_BOXCONTENTS: return c.editBox(r.word(e), "a token");
        case CLG_TOK_LITERAL: return c.text(r.word(e), "a literal");
        case CLG_TOK_AND:
        case CLG_TOK_OR: {
          // The first word is the box that contributes text and the second counts the list after
          // it. The number is tested before the kind is looked up.
          if (!c.box(r.word(e), "a token")) return false;
          const int k = c.kindOf(r.word(e));
          if (k != CLG_CHECK && k != CLG_RADIO && k != CLG_EDIT && k != CLG_COMBO && k != CLG_TOKEN)
            return c.fail("an AND or OR token contributes a box that gives no text");
          for (int i = 0; i < r.word(e + 1); ++i)
            if (!c.box(r.word(e + 2 + i), "a token's list")) return false;
          return true;
        }
        case CLG_TOK_FILENAME: return c.text(r.word(e + 2), "a file token's") && c.text(r.word(e + 3), "a file token's");
        case CLG_TOK_SEQUENCE:
        case CLG_TOK_CHANGED:
          for (int i = 1; i <= r.word(e); ++i)
            if (!c.box(r.word(e + i), "a token's list")) return false;
          return true;
        case CLG_TOK_NOTABLE: return c.table(control, "a no-table token");
        default: return true;
      }
    case CLG_TABLE: return CheckTableBox(c, b);
    default: return true;
  }
}

// The sub-dialogs the attribute tables use and the fixed boxes of a time-series
// dialog, where the engine reaches them by number.
bool CheckFixedBoxes(Check& c) {
  const RecordView& r = c.r;
  // Zero means that the record has no such sub-dialog; any other value must be a valid one.
  const int pick = r.word(kHdrPickList), value = r.word(kHdrColumnValue);
  if (pick != 0 && !c.subDialog(pick, "the pick list")) return false;
  if (value != 0) {
    if (!c.subDialog(value, "the column-value entry")) return false;
    const int f = c.firstOf(value);
    // The edit box for values is the farthest place tested against the size, so it comes before
    // the kinds are looked up.
    if (f + kValueValuesEdit > c.lastOf(value)) return c.fail("the column-value sub-dialog is too small");
    if (!c.kind(f + kValueColumnsChoice, CLG_RADIO, "the column-value sub-dialog", "a radio button") ||
        !c.kind(f + kValueValuesChoice, CLG_RADIO, "the column-value sub-dialog", "a radio button") ||
        !c.kind(f + kValueColumnsEdit, CLG_EDIT, "the column-value sub-dialog", "an edit box") ||
        !c.kind(f + kValueValuesEdit, CLG_EDIT, "the column-value sub-dialog", "an edit box"))
      return false;
  }
  if (!(r.word(kHdrFlags) & kFlagTimeScale)) return true;
  const char* what = "a time-series dialog";
  // These boxes are tested by kind because they are reached by fixed numbers; a dialog with its
  // boxes in another order would pass the general checks but not these.
  if (!c.kind(kTsWindowlessButton, CLG_BUTTON, what, "a button") || c.subKindOf(kTsWindowlessButton) != CLG_BTN_SCALEDIALOG)
    return c.fail("a time-series dialog needs box 11 to be its time-scale button");
  for (int b = kTsIndexBox; b <= kTsStampBox; ++b)
    if (!c.kind(b, CLG_RADIO, what, "a radio button")) return false;
  if (!c.kind(kTsCalendarList, CLG_COMBO, what, "a drop-down list") || !c.kind(kTsClockList, CLG_COMBO, what, "a drop-down list"))
    return false;
  // CheckBox has already accepted this number and the one after it, which is why both can be used
  // here without another test.
  const int s = r.word(c.boxAt(kTsWindowlessButton) + kBoxExtra);  // checked with the button
  if (c.firstOf(s) + kTsScaleLastBox > c.lastOf(s)) return c.fail("the time-scale sub-dialog is too small");
  if (!c.table(c.firstOf(s) + kTsScaleTable, "the time-scale sub-dialog")) return false;
  if (c.firstOf(s + 1) + kTsStampLastShared > c.lastOf(s + 1)) return c.fail("the time-stamp sub-dialog is too small");
  return true;
}

// Sub-dialogs opened from dialog d's boxes, depth first; no record nests deeper
// than the engine's stack or opens a dialog that is already open.
bool CheckNesting(Check& c, int d, int depth, std::vector<bool>& open) {
  // The main dialog counts as depth 0. The limit also ends the recursion, which does not remember
  // dialogs it has finished.
  if (depth > kMaxNesting) return c.fail("sub-dialogs nest deeper than four");
  const RecordView& r = c.r;
  const long desc = r.word(r.word(kHdrDialogTable) + d);
  // Marks the dialogs on the present path only. The mark is taken off at the end, so two buttons
  // may open the same sub-dialog, but no dialog may lead back to itself.
  open[static_cast<size_t>(d)] = true;
  for (int b = r.word(desc + kDescFirst); b <= r.word(desc + kDescLast); ++b) {
    const long at = c.boxAt(b);
    std::vector<int> opened;
    if (c.kindOf(b) == CLG_BUTTON && c.subKindOf(b) == CLG_BTN_DIALOG) opened.push_back(r.word(at + kBoxExtra));
    if (c.kindOf(b) == CLG_BUTTON && c.subKindOf(b) == CLG_BTN_SCALEDIALOG) {
      opened.push_back(r.word(at + kBoxExtra));
      opened.push_back(r.word(at + kBoxExtra) + 1);
    }
    // A table's drop lists open the pick list and the column-value entry.
    if (c.kindOf(b) == CLG_TABLE)
      for (int s : {r.word(kHdrPickList), r.word(kHdrColumnValue)})
        if (s != 0) opened.push_back(s);
    if (c.kindOf(b) == CLG_DROPLIST)
      for (int i = 0; i < r.word(at + 8); ++i)
        if (r.word(at + r.word(at + 9) + i) != 0) opened.push_back(r.word(at + r.word(at + 10) + i));
    for (int s : opened) {
      // The numbers index the vector directly; CheckBox and CheckFixedBoxes must have accepted
      // them first.
      if (open[static_cast<size_t>(s)]) return c.fail("a sub-dialog opens itself or a dialog below it");
      if (!CheckNesting(c, s, depth + 1, open)) return false;
    }
  }
  open[static_cast<size_t>(d)] = false;
  return true;
}

bool CheckProgram(Check& c) {
  const RecordView& r = c.r;
  const long at = r.word(kHdrProgram);
  // The program is a count followed by box numbers; an empty program, with count 0, is accepted.
  if (at < kHeaderWords || !r.hasWord(at) || r.word(at) < 0 || !r.hasWord(at + r.word(at))) return c.fail("the token program lies outside the record");
  for (int i = 1; i <= r.word(at); ++i) {
    const int b = r.word(at + i);
    if (!c.box(b, "the token program")) return false;
    const int k = c.kindOf(b), s = c.subKindOf(b);
    if (k != CLG_CHECK && k != CLG_RADIO && k != CLG_EDIT && k != CLG_COMBO && k != CLG_TOKEN && k != CLG_TABLE)
      return c.fail("the token program names box " + std::to_string(b) + ", which gives no text");
    // Tokens otherwise count as giving text; these two sub-kinds serve only as conditions.
    if (k == CLG_TOKEN && (s == CLG_TOK_NOT || s == CLG_TOK_CHANGED))
      return c.fail("the token program names box " + std::to_string(b) + ", a condition that gives no text");
  }
  return true;
}

bool CheckRules(Check& c) {
  const RecordView& r = c.r;
  const int count = r.word(kHdrRuleCount);
  const long table = r.word(kHdrRules);
  if (count < 0 || (count > 0 && (table < kHeaderWords || !r.hasWord(table + count - 1)))) return c.fail("the rules lie outside the record");
  for (int i = 0; i < count; ++i) {
    const long at = r.word(table + i);
    if (at < kHeaderWords || !r.hasWord(at + 1)) return c.fail("a rule lies outside the record");
    const int kind = r.word(at), n = r.word(at + 1);
    if (kind < 0 || kind > 9) return c.fail("rule kind " + std::to_string(kind) + " is not supported");
    // A rule is its kind, a count and that many edit boxes. Two boxes end it at its fourth word;
    // kind 7 has a text offset after them and so needs a fifth.
    if (n < 1 || !r.hasWord(at + 1 + n + (kind == 7 ? 1 : 0))) return c.fail("a rule lies outside the record");
    for (int k = 0; k < n; ++k)
      if (!c.editBox(r.word(at + 2 + k), "a rule")) return false;
    if (kind == 7 && !c.text(r.word(at + 2 + n), "a rule's")) return false;
  }
  return true;
}

// Every graph-count edit box is one of a data-display table's count boxes: its
// changes set that table's number of graphs.
bool CheckGraphCountBoxes(Check& c) {
  const RecordView& r = c.r;
  // Filled from all data-display tables before any edit box is judged, since a count box may come
  // before its table. The numbers are safe as indexes because CheckTableBox has tested them.
  std::vector<bool> listed(static_cast<size_t>(c.boxes), false);
  for (int b = 0; b < c.boxes; ++b) {
    const long at = c.boxAt(b);
    if (c.kindOf(b) != CLG_TABLE || !(r.word(at + kTblStyle) & TT_DATA_DISPLAY)) continue;
    const long boxes = at + r.word(at + kTblCountBoxes);
    for (int k = 0; k < r.word(at + kTblCountBoxCount); ++k) listed[static_cast<size_t>(r.word(boxes + k))] = true;
  }
  for (int b = 0; b < c.boxes; ++b)
    if (c.kindOf(b) == CLG_EDIT && (c.subKindOf(b) & (1 << kGraphCountBit)) && !listed[static_cast<size_t>(b)])
      return c.fail("graph-count box " + std::to_string(b) + " is not a count box of a data-display table");
  return true;
}

bool CheckDefaults(Check& c) {
  const RecordView& r = c.r;
  const long at = 2L * r.word(kHdrDefaults);
  // The defaults must start before the text pool, because the block handed on below runs exactly
  // from their start to the pool's.
  if (at < 2 * kHeaderWords || at >= c.pool) return c.fail("the defaults lie outside the record");
  std::vector<int> edits;
  int parsed = 0, stems = 0;
  for (int b = 0; b < c.boxes; ++b) {
    if (c.kindOf(b) == CLG_EDIT) {
      edits.push_back(b);
      const long box = c.boxAt(b);
      // A free-text box is not parsed, but for a model, whose names are.
      const int high = r.word(box + kEditHighFlags);
      // Bit 6 of the sub-kind rules a box out. Of the rest, high flags 0 count, 2 does not, and
      // 258 does, since bit 8 overrides bit 1.
      if (!(r.word(box + kBoxSubKind) & (1 << 6)) && (!(high & (1 << 1)) || (high & (1 << 8)))) ++parsed;
    }
    if (c.kindOf(b) == CLG_CHECK && c.subKindOf(b) >= CLG_CHECK_STORECOLUMNS && c.subKindOf(b) <= CLG_CHECK_STOREMATRICES) ++stems;
  }
  if (parsed > kMaxParsedBoxes) return c.fail("more than 40 edit boxes are parsed");
  if (stems > kMaxStems) return c.fail("more than 40 boxes store results");
  // The block may be longer than its own length word says; ValueBlockFits allows bytes left over
  // at the end.
  const std::span<const uint8_t> block(r.data() + at, static_cast<size_t>(c.pool - at));
  if (!ValueBlockFits(block, c.boxes, edits)) return c.fail("the defaults do not fit the boxes");
  return true;
}

}  // namespace

// Gives the words a box occupies, or -1 for a kind, sub-kind or count that is not accepted.
// Capping the counts here is what keeps the list loops of CheckBox inside the box, so a new kind
// needs its length here as well as its case there.
long BoxWords(const RecordView& r, long at) {
  const int kind = r.word(at + kBoxKind), sub = r.word(at + kBoxSubKind);
  const int e0 = r.word(at + kBoxExtra), e1 = r.word(at + kBoxExtra + 1);
  switch (kind) {
    case CLG_CHECK:
      if (sub == CLG_CHECK_TEXT) return 10;
      if (sub <= CLG_CHECK_STOREMATRICES && sub > 0) return 20;
      if (sub == CLG_CHECK_ANY) return e0 < 0 || e0 > kMaxBoxes ? -1 : 10 + e0;
      return -1;
    case CLG_RADIO: return sub == 0 ? 11 : sub == 1 ? 10 : -1;
    case CLG_EDIT: return kEditWords;
    case CLG_LIST: return 7;
    case CLG_BUTTON: return sub >= CLG_BTN_OK && sub <= CLG_BTN_SCALEDIALOG ? 9 : -1;
    // One leading count, then the texts: five items make 21 words.
    case CLG_COMBO: return e0 < 1 || e0 > kMaxDropItems ? -1 : 11 + 2L * e0;
    case CLG_TEXT: return 11;
    case CLG_DROPLIST: return 11;
    case CLG_TOKEN:
      switch (sub) {
        case CLG_TOK_ITEMCOUNT:
        case CLG_TOK_BOXCONTENTS:
        case CLG_TOK_LITERAL: return 8;
        case CLG_TOK_AND:
        case CLG_TOK_OR: return e1 < 0 || e1 > kMaxBoxes ? -1 : 9 + e1;
        case CLG_TOK_FILENAME: return 11;
        case CLG_TOK_NOT:
        case CLG_TOK_SAVEWORKSHEET:
        case CLG_TOK_HIRESGRAPHS:
        case CLG_TOK_CHARGRAPHS: return 7;
        case CLG_TOK_SEQUENCE:
        case CLG_TOK_CHANGED: return e0 < 0 || e0 > kMaxBoxes ? -1 : 8 + e0;
        case CLG_TOK_NOTABLE: return 7;
        default: return -1;
      }
    case CLG_TABLE: {
      // The fixed words and the column-position list; the columns and lists it
      // locates are checked with the box.
      const int stored = r.word(at + kTblColumnCount), entry = r.word(at + kTblEmissionEntry);
      // Just the part needed to read the positions; with four columns and entry 6, seven entries
      // are counted.
      return stored < 1 || entry < 0 ? -1 : kTblColumnPositions + std::max(stored, entry + 1);
    }
    default: return -1;
  }
}

// Returns an empty string for a record that passes, otherwise the first reason found. The order is
// part of the check: header and dialogs set and prove the counts and positions that all the later
// steps read without testing.
std::string CheckRecord(const RecordView& record) {
  Check c{record, 0, 0, 0, 0, 0, {}};
  if (!CheckHeader(c) || !CheckDialogs(c)) return c.why;
  for (int b = 0; b < c.boxes; ++b)
    if (!CheckBox(c, b)) return c.why;
  std::vector<bool> open(static_cast<size_t>(c.dialogs), false);
  // Evaluated from left to right, stopping at the first failure. The fixed boxes come before the
  // nesting, which uses the header's two sub-dialog numbers as indexes.
  if (!CheckFixedBoxes(c) || !CheckNesting(c, 0, 0, open) || !CheckProgram(c) || !CheckRules(c) || !CheckGraphCountBoxes(c) ||
      !CheckDefaults(c))
    return c.why;
  return {};
}

// Tests a block made of a length word, one word per box and then the texts, low byte first. For an
// edit box the word is the offset of its text. Other boxes' values are not judged.
bool ValueBlockFits(std::span<const uint8_t> block, int boxes, std::span<const int> editBoxes) {
  if (block.size() < 2) return false;
  const size_t length = block[0] | (block[1] << 8);
  // Three boxes take 2 + 6 = 8 bytes, so a length of 12 leaves 4 bytes of text and edit offsets
  // from 0 to 3.
  const size_t values = 2 + 2 * static_cast<size_t>(boxes);
  if (length > block.size() || length < values) return false;
  const size_t texts = length - values;
  // A zero as the very last byte guarantees that a text starting at any accepted offset ends
  // inside the block.
  if (texts > 0 && block[length - 1] != 0) return false;
  for (int b : editBoxes) {
    if (b < 0 || b >= boxes) return false;
    const size_t at = 2 + 2 * static_cast<size_t>(b);
    const size_t offset = block[at] | (block[at + 1] << 8);
    // With no text bytes even offset 0 is refused, so a block with an edit box needs at least one
    // ending zero.
    if (offset >= texts) return false;
  }
  return true;
}

}  // namespace clg
