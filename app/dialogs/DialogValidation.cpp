// Validation of a whole dialog (see DialogValidation.h).
#include "dialogs/DialogValidation.h"

#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/TableCells.h"
#include "qvxbase.h"

using namespace clg;

// Decides whether a filled dialog may generate its command, in three steps whose order matters.
// The edit boxes are parsed into the shared item table, the record's rules are checked against
// those items, and free variable numbers and names are looked up for what will be stored.
// ParseAllTextBoxes starts by clearing the table and the ClgValidation record; the later steps
// find a box's items through mClgBoxItems. Reservation adds the new names counted by parsing to
// the store counts and leaves its results in mClgGeneration. The first failure shows a warning,
// names the box to return to and ends the validation.
ClgValidation& mClgValidation() {
  static ClgValidation validation;
  return validation;
}

// A box that was skipped and one parsed without items both give 0, so the rules treat disabled and
// unparsed boxes as empty.
INT4 mClgBoxItems(INT4 box, INT4& first) {
  for (const ClgParsedBox& p : mClgValidation().parsed)
    if (p.box == box) return first = p.first, p.count;
  first = 0;
  return 0;
}

namespace {

// The first edit box of the main dialog's groups: focus for dialog-wide failures.
INT4 FirstEditBox() {
  for (INT4 b : mClgGroupBoxes(0))
    if (mClgBoxWord(b, kBoxKind) == CLG_EDIT) return b;
  mAssert("found", "ClgGen", __LINE__, MFALSE, 0);
  return 0;
}

void FocusFirstEdit(INT4& dialog, INT4& box, INT4& start, INT4& length) {
  dialog = 0;
  box = FirstEditBox();
  start = 0;
  length = static_cast<INT4>(std::strlen(mClgBoxText(box)));
}

INT4 ParseTextBox(INT4 box, const ClgTextFilter& filter, std::string& text) {
  ClgValidation& v = mClgValidation();
  // Parsing appends to the table, so the size before it is the position of this box's first item
  // and the growth is its count.
  const INT4 first = static_cast<INT4>(mClgItemTable().size());
  INT4 count = 0;
  const INT4 code = mClgParseItems(filter, text, v.newNames, count, true);
  if (code) return code;
  if (v.parsed.size() >= static_cast<size_t>(kMaxParsedBoxes)) {
    mAssert("n_text_boxes <= 40", "ClgGen", __LINE__, MFALSE, 0);
    return 1;
  }
  v.parsed.push_back({box, first, static_cast<INT4>(mClgItemTable().size()) - first});
  return 0;
}

INT4 ParseAllTextBoxes(INT4& dialog, INT4& box, INT4& start, INT4& length) {
  ClgValidation& v = mClgValidation();
  v = ClgValidation{};
  mClgItemTable().clear();
  const RecordView r = mClgRecord();
  for (INT4 d = 0; d < r.word(kHdrDialogCount); ++d) {
    for (INT4 b : mClgGroupBoxes(d)) {
      if (mClgBoxWord(b, kBoxKind) != CLG_EDIT || !mClgIsBoxEnabled(b)) continue;
      ClgTextFilter filter;
      mClgGetBoxFilter(b, filter);
      // Free text is still parsed when the model-terms flag is set too, but the no-parse flag wins
      // over both. A skipped box gets no entry in parsed.
      if (filter.flag(kFltNoParse) || (filter.flag(kFltFreeText) && !filter.flag(kFltModelTerms))) continue;
      std::string text = mClgBoxText(b);
      const INT4 code = ParseTextBox(b, filter, text);
      // Code 1 is about the dialog as a whole, so the focus goes to the first edit box rather than
      // to b; other codes select the faulty characters in b.
      if (code == 1) {
        FocusFirstEdit(dialog, box, start, length);
        mClgWarningBox("Dialog cannot be accepted because there are too many items in the text boxes.", nullptr, nullptr, nullptr);
        return 1;
      }
      if (code) {
        mClgReportTextError(code, filter, text);
        dialog = mClgDialogOfBox(b);
        box = b;
        start = mClgScanner().current().start;
        length = mClgScanner().current().length;
        return code;
      }
    }
  }
  return 0;
}

// The pointer leads into the item table itself and is null when the box has no items; parsing the
// dialog again clears that table.
const ClgItem* ItemsOf(INT4 box, INT4& count) {
  INT4 first = 0;
  count = mClgBoxItems(box, first);
  return count > 0 ? &mClgItemTable()[static_cast<size_t>(first)] : nullptr;
}

// Whether two items of two boxes name the same variable. A new name has no number
// yet, so two new names are the same only when they are spelled alike (names are
// not case sensitive); without this every pair of new names would count as one.
bool SameVariable(const ClgItem& a, INT4 boxA, const ClgItem& b, INT4 boxB) {
  if (a.kind != b.kind || a.number != b.number) return false;
  if (a.number != kNewName) return true;
  const auto spelled = [](const ClgItem& item, INT4 box) {
    std::string name(mClgBoxText(box) + item.start, item.length);
    // The quotes are dropped so that a quoted and an unquoted spelling of one new name compare
    // equal.
    if (item.cls == CLASS_QUOTEDNAME && name.size() >= 2) name = name.substr(1, name.size() - 2);
    return name;
  };
  return mClgEqualNoCase(spelled(a, boxA), spelled(b, boxB));
}

// Items that are not columns have length 0, which differs from that of any column with rows.
INT4 ColumnLength(const ClgItem& item) { return item.kind == KIND_COLUMN ? mGetRCRowCt(3, item.number) : 0; }

// The data-type marks of the first items of the boxes of a kind 9 rule.
struct FirstTypes {
  bool text = false, date = false, numeric = false, allDateLike = true;
  bool add(const ClgItem& item) {
    if (item.kind == KIND_COLUMN && mGetRCTextWidth(3, item.number) > 0) text = true;
    else if (item.kind == KIND_COLUMN && mIsRCDateTime(3, item.number)) date = true, allDateLike ? void(text = false) : void();
    else if (item.kind == KIND_COLUMN || item.cls == CLASS_NUMBER ||
             (item.kind == KIND_CONSTANT && item.cls != CLASS_QUOTED && !mIsConstText(item.number)))
      numeric = true;  // a quoted string is a constant item of no number: a text
    else {
      // An item marked as a date is text only for the time being: if a date column follows, text
      // is cleared and the two agree. An item without the mark also clears allDateLike, so with a
      // date column, before or after it, two types are counted and the rule fails.
      if (!date) text = true;
      if (!item.date) allDateLike = false, text = true;
    }
    return (text ? 1 : 0) + (date ? 1 : 0) + (numeric ? 1 : 0) >= 2;
  }
};

// One rule of kind 0 to 9 over its boxes; 0 or its code with the two boxes named.
INT4 CheckRule(long at, INT4& first, INT4& second) {
  const RecordView r = mClgRecord();
  // A rule is its kind, its number of boxes and then the box numbers; kind 7 has one more word
  // after them, for its message.
  const INT4 kind = r.word(at), n = r.word(at + 1);
  INT4 firstBox = -1, firstCount = 0, sum = 0, length = -1;
  // The start lies far below ordinary values, so the first filled box passes kinds 3 and 4.
  double previous = -1.001e18;
  FirstTypes types;
  std::vector<INT4> earlier;
  for (INT4 i = 0; i < n; ++i) {
    const INT4 b = r.word(at + 2 + i);
    if (!mClgIsBoxEnabled(b)) continue;
    INT4 c = 0;
    const ClgItem* items = ItemsOf(b, c);
    if (firstBox < 0) firstBox = b, firstCount = c;
    first = firstBox;
    second = b;
    // Kind 6 wants the boxes all filled or all empty. The swap makes second the empty box, since
    // the message reads "You specified the first without the second" and the user is sent to
    // second.
    if (kind == 6) {
      if ((c == 0) != (firstCount == 0)) {
        if (c > 0) first = b, second = firstBox;
        return 54;
      }
      continue;
    }
    if (kind == 7) {
      sum += c;
      if (i == n - 1 && sum == 0) return first = second = firstBox, 55;
      continue;
    }
    // From here on an empty box is passed over and does not join earlier. An empty first box still
    // counts for kind 1: its firstCount of 0 makes any filled box after it fail.
    if (c == 0) continue;
    switch (kind) {
      case 0:
        // Kind 0 compares only the first item of each box, while kind 8 below checks every column
        // in the later boxes and lets constants pass.
        if (length < 0) length = ColumnLength(items[0]);
        else if (ColumnLength(items[0]) != length) return 48;
        break;
      case 8:
        if (b == firstBox) {
          length = ColumnLength(items[0]);
        } else {
          for (INT4 k = 0; k < c; ++k)
            if (items[k].kind == KIND_COLUMN && ColumnLength(items[k]) != length) return 48;
        }
        break;
      case 9:
        if (types.add(items[0])) return 56;
        break;
      case 1:
        if (c != firstCount) return 49;
        break;
      case 2:
        // Only items of different boxes are compared; a variable repeated within one box is not
        // caught here.
        for (INT4 e : earlier) {
          INT4 ec = 0;
          const ClgItem* other = ItemsOf(e, ec);
          for (INT4 k = 0; k < c; ++k)
            for (INT4 m = 0; m < ec; ++m)
              if (SameVariable(items[k], b, other[m], e)) return first = e, 50;
        }
        break;
      case 3:
      case 4:
        // Kind 3 needs strictly rising values and kind 4 allows equal ones: 5 followed by 5 gives
        // 51 under kind 3 and passes under kind 4.
        if (kind == 3 ? !(items[0].value > previous) : items[0].value < previous) return kind == 3 ? 51 : 52;
        previous = items[0].value;
        break;
      case 5:
        // Each box is compared only with the next one listed, which must contain all its items: 1
        // 2 before 1 2 3 passes, 1 4 before 1 2 3 gives 53. The last box has no next and is not
        // tested.
        if (i < n - 1) {
          const INT4 next = r.word(at + 3 + i);
          INT4 nc = 0;
          const ClgItem* others = ItemsOf(next, nc);
          for (INT4 k = 0; k < c; ++k) {
            bool found = false;
            for (INT4 m = 0; m < nc && !found; ++m) found = others[m].number == items[k].number;
            if (!found) return first = next, 53;
          }
        }
        break;
      default: break;
    }
    earlier.push_back(b);
  }
  return 0;
}

std::string BoxName(INT4 box) { return mClgPoolText(mClgBoxWord(box, kEditName)); }

std::string RuleText(INT4 code, INT4 first, INT4 second, INT4 ruleText) {
  // A is the second box, the one the user is sent back to, and B the box it is judged against;
  // swapping them would reverse the meaning of messages such as "must be >".
  const std::string A = BoxName(second), B = BoxName(first);
  std::string s;
  switch (code) {
    case 48: s = "The following must be the same length: " + A + " and " + B; break;
    case 49: s = "Use the same number of " + A + " and " + B; break;
    case 50: s = "Use different columns for each of the following: " + A + " and " + B; break;
    case 51: s = "The " + A + " must be > the " + B; break;
    case 52: s = "The " + A + " must be >= the " + B; break;
    case 53: s = "Invalid " + A + ".\n\nUse a subset of the " + B; break;
    case 54: s = "You specified the " + B + " without the " + A; break;
    case 55: s = std::string("You didn't specify ") + mClgPoolText(ruleText); break;
    case 56: s = "The " + A + " and the " + B + " must be of the same data type"; break;
    default: break;
  }
  return s + ".\n";
}

}  // namespace

INT4 mClgCheckBoxRules(INT4& first, INT4& second, INT4& ruleText) {
  const RecordView r = mClgRecord();
  for (INT4 i = 0; i < r.word(kHdrRuleCount); ++i) {
    // The header word gives the place of a list of positions, and each position leads to one rule,
    // hence the double lookup.
    const long at = r.word(r.word(kHdrRules) + i);
    const INT4 kind = r.word(at);
    if (kind >= 101) continue;
    if (kind > 9) {
      mAssert("rule kind", "ClgGen", __LINE__, MFALSE, 0);
      continue;
    }
    const INT4 code = CheckRule(at, first, second);
    // The text word follows the box list, at + 5 for a rule of 3 boxes. It is fetched before the
    // return because the message for code 55 is built from it.
    if (kind == 7) ruleText = r.word(at + 2 + r.word(at + 1));
    if (code) return code;
  }
  return 0;
}

INT4 mClgStoreCount(INT4 box) {
  auto operand = [box](INT4 i) -> INT4 {
    // One word encodes three sorts of operand: 0 or more is a box whose items are counted, -1 to
    // -29999 is a constant with its sign turned, and -30000 or less is a box whose first item's
    // value is taken. So 5 counts the items of box 5, -12 means 12, and -30005 reads the value in
    // box 5.
    const INT4 w = mClgBoxExtra(box, i);
    if (w >= 0) {
      INT4 first = 0;
      return mClgBoxItems(w, first);
    }
    if (w > -30000) return -w;
    INT4 first = 0;
    const INT4 b = -(w + 30000);
    return mClgBoxItems(b, first) > 0 ? static_cast<INT4>(mClgItemTable()[static_cast<size_t>(first)].value) : 0;
  };
  // In 32 bits, a division by 0 giving 0; a count outside 0 to 1000 stores nothing.
  int64_t result = operand(3);
  // Steps run strictly left to right with no precedence: 2, then + 1, then * 3 gives 9. An
  // operator other than 1 to 4 leaves the result alone. The range is tested after each step, so an
  // intermediate result above the limit gives 0 even if a later step would bring it back, while a
  // negative one may still recover.
  for (INT4 k = 0; k < 4; ++k) {
    const INT4 op = mClgBoxExtra(box, 4 + 2 * k), b = operand(5 + 2 * k);
    if (op == 1) result *= b;
    else if (op == 2) result += b;
    else if (op == 3) result -= b;
    else if (op == 4) result = b == 0 ? 0 : result / b;
    if (result < -kMaxItems || result > kMaxItems) return 0;
  }
  return result < 0 || result > kMaxItems ? 0 : static_cast<INT4>(result);
}

INT4 mClgFindFreeBlock(INT4 count, INT4 highest, const std::vector<char>& used, INT4& start) {
  auto isUsed = [&used](INT4 n) { return n >= 1 && static_cast<size_t>(n) < used.size() && used[static_cast<size_t>(n)]; };
  INT4 top = 0;
  for (INT4 n = highest; n >= 1; --n)
    if (isUsed(n)) {
      top = n;
      break;
    }
  // The space above the highest used number is preferred, and gaps are searched only when that is
  // too small. With highest 100, numbers 1, 2 and 98 used and count 3, 98 + 3 exceeds 100, so the
  // search moves past 1 and 2 and returns 3.
  if (top + count <= highest) return start = top + 1, 1;
  for (INT4 p = 1; p + count - 1 <= highest;) {
    INT4 q = 0;
    for (INT4 n = p; n < p + count && q == 0; ++n)
      if (isUsed(n)) q = n;
    if (q == 0) return start = p, 1;
    // Any block containing q is blocked, so the search can jump straight past it.
    p = q + 1;
  }
  return 0;
}

INT4 mClgFindFreeVariables(INT4 count, INT4 kind, INT4& start) {
  // This only looks: nothing is marked as used, so a second call with the same arguments finds the
  // same block.
  ClgContext& c = mClgContext();
  switch (kind) {
    case 2: return mClgFindFreeBlock(count, 997, c.usedConstants, start);
    case 3: return mClgFindFreeBlock(count, 1000, c.usedColumns, start);
    case 4: return mClgFindFreeBlock(count, 100, c.usedMatrices, start);
    default: mAssert("variable kind", "ClgGen", __LINE__, MFALSE, 0); return 0;
  }
}

INT4 mClgReserveStorage() {
  ClgValidation& v = mClgValidation();
  ClgGeneration& g = mClgGeneration();
  ClgContext& c = mClgContext();
  // The order here is columns, constants, matrices, matching newNames and nextFree; it is not the
  // 2, 3, 4 numbering of mClgFindFreeVariables.
  const INT4 highest[3] = {1000, 997, 100};
  const std::vector<char>* used[3] = {&c.usedColumns, &c.usedConstants, &c.usedMatrices};
  v.stems.clear();
  v.largestStore = 0;
  for (INT4 kind = 1; kind <= 3; ++kind) {
    // New names typed by the user and stored results of a kind share one unbroken block, so their
    // counts are added before the search.
    INT4 total = v.newNames[kind - 1];
    for (INT4 b = 0; b < mClgBoxCount(); ++b) {
      if (mClgBoxWord(b, kBoxKind) != CLG_CHECK || mClgBoxWord(b, kBoxSubKind) != kind || !mClgIsBoxEnabled(b) || mClgStoredValue(b) == 0) continue;
      if (v.stems.size() >= static_cast<size_t>(kMaxStems)) {
        mAssert("*pi2NameStemCount < MAX_STEMS", "ClgGen", __LINE__, MFALSE, 0);
        continue;
      }
      v.stems.push_back(mClgPoolText(mClgBoxExtra(b, 2)));
      const INT4 count = mClgStoreCount(b);
      total += count;
      v.largestStore = std::max(v.largestStore, count);
    }
    if (total == 0) continue;
    INT4 start = 0;
    if (!mClgFindFreeBlock(total, highest[kind - 1], *used[kind - 1], start)) return -2;
    g.nextFree[kind - 1] = start;
  }
  const INT4 m = v.largestStore;
  if (m <= 0) return 0;
  INT4 s = 1;
  for (bool clash = true; clash;) {
    // Looks for the lowest s at which every stem is unused with all the suffixes s to s + m - 1,
    // none above 999. All stems are tested over the largest count, even those storing fewer, so
    // that one suffix serves them all.
    if (s + m - 1 > 999) return -1;
    clash = false;
    for (INT4 i = 0; i < m && !clash; ++i)
      for (const std::string& stem : v.stems) {
        bool found = false;
        INT4 kind = 0;
        UINT2 number = 0;
        mClgFindName(stem + std::to_string(s + i), found, kind, number);
        if (found) {
          // Restarts just after the clash: with m = 2, s = 1 and suffix 2 taken for some stem, s
          // becomes 1 + 1 + 1 = 3 and suffixes 3 and 4 are tried for every stem.
          s = s + i + 1;
          clash = true;
          break;
        }
      }
  }
  g.commonSuffix = s;
  return 0;
}

INT4 mClgValidateDialog(INT4& dialog, INT4& box, INT4& start, INT4& length) {
  if (ParseAllTextBoxes(dialog, box, start, length)) return 1;
  INT4 first = 0, second = 0, ruleText = 0;
  const INT4 code = mClgCheckBoxRules(first, second, ruleText);
  if (code) {
    // A broken rule concerns the box as a whole, so all of its text is selected, unlike a parse
    // error, which selects only the faulty part.
    dialog = mClgDialogOfBox(second);
    box = second;
    start = 0;
    length = static_cast<INT4>(std::strlen(mClgBoxText(second)));
    mClgWarningBox(RuleText(code, first, second, ruleText).c_str(), nullptr, nullptr, nullptr);
    return 1;
  }
  const INT4 reserved = mClgReserveStorage();
  if (reserved) {
    FocusFirstEdit(dialog, box, start, length);
    mClgWarningBox(reserved == -2 ? "Results cannot be stored because no block of unused variables is available."
                                  : "Results cannot be stored because no block of unused variable names is available.",
                   nullptr, nullptr, nullptr);
    return 1;
  }
  return 0;
}
