// What the tests of the attribute tables share: table boxes built into a small
// dialog record (columns with their items, filters and default cells), and a fixture
// that creates their tables, opens them for edits and reads and writes cells.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/GeneratorContext.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/tests/dialog_test_support.h"

namespace tablebook_test {
struct ColumnSpec {
  ColumnSpec() = default;
  ColumnSpec(INT2 cls_, UINT2 flags_, INT2 defaultItem_, std::vector<std::string> items_, INT2 firstItem_,
             bool valuesFilter_, std::vector<INT2> subDialogs_ = {}, std::string messageName_ = "",
             std::string keyword_ = "")
      : cls(cls_), flags(flags_), defaultItem(defaultItem_), items(std::move(items_)), firstItem(firstItem_),
        valuesFilter(valuesFilter_), subDialogs(std::move(subDialogs_)), messageName(std::move(messageName_)),
        keyword(std::move(keyword_)) {}
  INT2 cls = SSFC_LIST;
  UINT2 flags = 0;
  INT2 defaultItem = -2;
  std::vector<std::string> items;
  INT2 firstItem = 0;
  bool valuesFilter = false;  // numbers and columns, any count
  std::vector<INT2> subDialogs;  // after the item offsets (a display-element column)
  std::string messageName;
  std::string keyword;  // the subcommand keyword
  INT2 maxItems = -1;   // the filter's largest item count
  INT2 width = 0;       // the display width
  INT2 next = -1;       // the column a drop-list choice moves to
};
struct TableSpec {
  UINT2 style = 0;
  INT2 companion = -1;
  std::vector<ColumnSpec> columns;
  std::vector<std::array<INT2, 3>> defaults;  // row, column, item
  std::vector<std::vector<INT2>> checks;      // code, then the columns
  std::vector<INT2> order;                    // emission order of columns 1 on
  INT2 tokenBefore = -1, tokenAfter = -1;
};

// A dialog record holding the table boxes given (box numbers from 0), with its
// text pool; the word offset of each box.
class RecordBuilder {
 public:
  // dialogs: the first and last box of each dialog (default: one holding every box).
  std::vector<uint8_t> build(const std::vector<TableSpec>& tables, std::vector<long>& boxes,
                             std::vector<std::pair<INT2, INT2>> dialogs = {}) {
    words_.assign(clg::kHeaderWords, 0);
    if (runnable) {
      text("");  // offset 0: the empty text
      for (INT2 b = 0; b < 3; ++b) {
        boxes.push_back(static_cast<long>(words_.size()));
        words_.resize(words_.size() + (b == 0 ? 11 : 9), 0);
        words_[boxes.back() + clg::kBoxKind] = b == 0 ? clg::CLG_TEXT : clg::CLG_BUTTON;
        words_[boxes.back() + clg::kBoxSubKind] = b == 2 ? clg::CLG_BTN_CANCEL : 0;
        words_[boxes.back() + clg::kBoxControl] = -1;
      }
    }
    for (const TableSpec& t : tables) boxes.push_back(addTable(t));
    for (const EditSpec& e : edits) boxes.push_back(addEdit(e));
    for (const std::vector<INT2>& raw : extraBoxes) {
      boxes.push_back(static_cast<long>(words_.size()));
      words_.insert(words_.end(), raw.begin(), raw.end());
    }
    // The box table and one dialog holding every box.
    words_[clg::kHdrBoxTable] = static_cast<INT2>(words_.size());
    words_.push_back(static_cast<INT2>(boxes.size()));
    for (long b : boxes) words_.push_back(static_cast<INT2>(b));
    if (dialogs.empty()) dialogs.push_back({0, static_cast<INT2>(boxes.size() - 1)});
    std::vector<INT2> descriptors;
    for (const auto& [first, last] : dialogs) {
      const long desc = static_cast<long>(words_.size());
      words_.resize(words_.size() + clg::kDescWords, 0);
      words_[desc + clg::kDescFirst] = first;
      words_[desc + clg::kDescLast] = last;
      descriptors.push_back(static_cast<INT2>(desc));
    }
    words_[clg::kHdrDialogTable] = static_cast<INT2>(words_.size());
    words_.insert(words_.end(), descriptors.begin(), descriptors.end());
    words_[clg::kHdrDialogCount] = static_cast<INT2>(dialogs.size());
    // The rules between boxes and tables, each entry as given.
    words_[clg::kHdrRuleCount] = static_cast<INT2>(rules.size());
    words_[clg::kHdrRules] = static_cast<INT2>(words_.size());
    const size_t list = words_.size();
    words_.resize(words_.size() + rules.size(), 0);
    for (size_t k = 0; k < rules.size(); ++k) {
      words_[list + k] = static_cast<INT2>(words_.size());
      words_.insert(words_.end(), rules[k].begin(), rules[k].end());
    }
    // The defaults: every box 0, no texts.
    words_[clg::kHdrDefaults] = static_cast<INT2>(words_.size());
    words_.push_back(static_cast<INT2>(2 + 2 * boxes.size() + (runnable ? 2 : 0)));
    words_.resize(words_.size() + boxes.size(), 0);
    if (runnable) words_.push_back(0);  // one empty default text, every edit box's
    if (runnable) {  // an empty token program before the defaults
      words_.insert(words_.begin() + words_[clg::kHdrDefaults], INT2{0});
      words_[clg::kHdrProgram] = words_[clg::kHdrDefaults]++;
    }
    words_[clg::kHdrPool] = static_cast<INT2>(words_.size());
    words_[clg::kHdrPoolLength] = static_cast<INT2>(pool_.size());
    if (runnable) words_[clg::kHdrLength] = static_cast<INT2>(2 * words_.size() + pool_.size());
    std::vector<uint8_t> bytes;
    for (INT2 w : words_) {
      bytes.push_back(static_cast<uint8_t>(w & 0xFF));
      bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
    bytes.insert(bytes.end(), pool_.begin(), pool_.end());
    return bytes;
  }

  std::vector<std::vector<INT2>> rules;  // header words 7 and 8
  // Edit boxes after the table boxes: their message name and controlling box (-1 for
  // always enabled); each takes numbers, columns and constants.
  struct EditSpec {
    std::string name;
    INT2 control = -1;
    UINT2 flags = 0;  // filter flag bits added to the sub-kind word
  };
  std::vector<EditSpec> edits;
  // A record the engine's check accepts: box 0 a static, 1 OK and 2 Cancel before the
  // tables, an empty token program and the length word.
  bool runnable = false;
  // Boxes after the edit boxes, word by word as given.
  std::vector<std::vector<INT2>> extraBoxes;

 private:
  INT2 text(const std::string& s) {
    const INT2 at = static_cast<INT2>(pool_.size());
    pool_.insert(pool_.end(), s.begin(), s.end());
    pool_.push_back('\0');
    return at;
  }
  long addTable(const TableSpec& t) {
    const long box = static_cast<long>(words_.size());
    const INT2 n = static_cast<INT2>(t.columns.size());
    words_.resize(words_.size() + kTblColumnPositions + n + 1, 0);
    words_[box + clg::kBoxKind] = clg::CLG_TABLE;
    words_[box + kTblStyle] = static_cast<INT2>(t.style);
    words_[box + kTblTokenBefore] = t.tokenBefore;
    words_[box + kTblTokenAfter] = t.tokenAfter;
    words_[box + kTblCompanion] = t.companion;
    words_[box + kTblColumnCount] = n;
    for (INT2 i = 0; i < n; ++i) {
      const long def = static_cast<long>(words_.size());
      words_[box + kTblColumnPositions + i] = static_cast<INT2>(def - box - kTblColumnCount);
      addColumn(t.columns[i]);
    }
    // The emission order, located by the entry after the columns' entries.
    words_[box + kTblEmissionEntry] = n;
    words_[box + kTblColumnPositions + n] = static_cast<INT2>(words_.size() - box - kTblColumnCount);
    words_.insert(words_.end(), t.order.begin(), t.order.end());
    words_[box + kTblDefaultCount] = static_cast<INT2>(t.defaults.size());
    words_[box + kTblDefaults] = static_cast<INT2>(words_.size() - box);
    for (const auto& d : t.defaults) words_.insert(words_.end(), d.begin(), d.end());
    // The row checks: a list of offsets, then each record (code, n, columns) at the
    // end of the list plus its offset.
    words_[box + kTblCheckCount] = static_cast<INT2>(t.checks.size());
    words_[box + kTblChecks] = static_cast<INT2>(words_.size() - box);
    const size_t offsets = words_.size();
    words_.resize(words_.size() + t.checks.size(), 0);
    for (size_t k = 0; k < t.checks.size(); ++k) {
      words_[offsets + k] = static_cast<INT2>(words_.size() - offsets - t.checks.size());
      words_.push_back(t.checks[k][0]);
      words_.push_back(static_cast<INT2>(t.checks[k].size() - 1));
      words_.insert(words_.end(), t.checks[k].begin() + 1, t.checks[k].end());
    }
    return box;
  }
  long addEdit(const EditSpec& e) {
    const long box = static_cast<long>(words_.size());
    words_.resize(words_.size() + clg::kEditWords, 0);
    words_[box + clg::kBoxKind] = clg::CLG_EDIT;
    words_[box + clg::kBoxControl] = e.control;
    fillValuesFilter(box);
    words_[box + clg::kBoxSubKind] = static_cast<INT2>(words_[box + clg::kBoxSubKind] | e.flags);
    words_[box + clg::kEditName] = text(e.name);
    return box;
  }
  // The filter words of numbers, columns and constants at a box or column's filter.
  void fillValuesFilter(long at) {
    words_[at + clg::kBoxSubKind] = 2 | 4;  // columns and constants
    words_[at + clg::kEditMax] = -1;
    words_[at + clg::kEditMustExist] = 1;
    words_[at + clg::kEditNumeric] = 1;
    words_[at + clg::kEditNonInteger] = 1;
    words_[at + clg::kEditText] = 1;
    words_[at + clg::kEditUnequal] = 1;
    words_[at + clg::kEditDuplicates] = 1;
    words_[at + clg::kEditMissing] = 1;
    words_[at + clg::kEditMinimumMode] = -1;
    words_[at + clg::kEditMaximumMode] = -1;
  }
  void addColumn(const ColumnSpec& c) {
    const long def = static_cast<long>(words_.size());
    words_.resize(words_.size() + 45, 0);
    words_[def + kColClass] = c.cls;
    words_[def + kColFlags] = static_cast<INT2>(c.flags);
    words_[def + kColDefaultItem] = c.defaultItem;
    words_[def + kColWidth] = c.width;
    words_[def + kColNext] = c.next;
    const INT2 count = static_cast<INT2>(c.items.size()), at = 45;
    if (c.cls == SSFC_LIST) {
      words_[def + kColListCount] = count;
      words_[def + kColListItems] = at;
    } else {
      words_[def + kColItemCount] = count;
      words_[def + kColItems] = at;
      words_[def + kColFirstItem] = c.firstItem;
    }
    if (c.valuesFilter) fillValuesFilter(def + kColFilter);
    for (const std::string& item : c.items) words_.push_back(text(item));
    for (INT2 d : c.subDialogs) words_.push_back(d);
    words_[def + kColMessageName] = text(c.messageName);
    words_[def + kColKeyword] = text(c.keyword);
    if (c.valuesFilter) words_[def + kColFilter + clg::kEditMax] = c.maxItems;
  }
  std::vector<INT2> words_;
  std::vector<uint8_t> pool_;
};

inline const ColumnSpec kLabel{SSFC_LABEL, kColNumberedRows, -2, {}, 0, false};

class Tables : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    ASSERT_EQ(mClgBeginContext(-1), 1);
    dialogtest::Boxes().clear();
  }
  void TearDown() override {
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
    mClgFreeContext();
    dialogtest::DialogTest::TearDown();
  }
  // Creates the tables of the specs in one record; their handles.
  std::vector<UINT4> Create(const std::vector<TableSpec>& specs) {
    std::vector<long> boxes;
    record_ = RecordBuilder().build(specs, boxes);
    std::vector<UINT4> handles;
    for (size_t i = 0; i < specs.size(); ++i) handles.push_back(mClgCreateTable(clg::RecordView(record_), boxes[i], static_cast<UINT2>(i)));
    return handles;
  }
  // Opens and activates a table for edits; Done pops and closes it.
  static void Edit(UINT4 h) {
    ASSERT_EQ(mClgOpenTable(h), 1);
    mClgSelectTable(h, 1);
  }
  static void Done(UINT4 h, INT4 keep) {
    mClgSelectTable(h, 0);
    mClgCloseTable(h, keep);
  }
  static std::string Cell(INT4 column, INT4 row) {
    std::string s;
    mClgGetCellText(column, row, s);
    return s;
  }
  static INT4 Set(INT4 column, const std::string& text, INT4 row, bool noCheck = true) {
    INT4 start = -1, length = -1;
    return mClgSetCell(column, text, noCheck, row, start, length);
  }
  std::vector<uint8_t> record_;
};

inline TableSpec Growable(std::vector<ColumnSpec> extra) {
  TableSpec t;
  t.columns.push_back(kLabel);
  for (ColumnSpec& c : extra) t.columns.push_back(std::move(c));
  return t;
}
inline TableSpec FixedTable(std::vector<ColumnSpec> extra) {
  TableSpec t = Growable(std::move(extra));
  t.style = TT_FIXED_ATTRIBUTES;
  return t;
}
inline const ColumnSpec kText{SSFC_TEXT, 0, -2, {}, 0, false};
inline const ColumnSpec kValues{SSFC_VALUES, 0, -1, {}, 0, true};

}  // namespace tablebook_test
