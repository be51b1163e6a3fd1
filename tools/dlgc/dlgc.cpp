// dlgc: compiles the dialog sources (data/dialogs/*.dlgs) into the dialog-definition
// index and data files that the program reads (QXS12.INX, QXS12.DLG), and prints a
// compiled record for review.
//
//   dlgc INX DLG CASES IDS SOURCE...   compile; CASES receives the sources' test cases
//   dlgc --dump INX DLG ID             print the record of dialog ID
//
// A source that breaks the language, or a record the engine could not run, is
// refused: "FILE:LINE: reason" on the error output, exit status 1, nothing written.
// Every record written passes the same check (dialogs/ClgRecord.h) that the program
// runs when it reads it. IDS is the table of dialog ids and their menu places: every
// dialog compiled must have its line there.
//
// The language, one statement per line ("#" starts a comment; texts in double
// quotes with \n, \" and \\):
//
//   DIALOG ID NAME               a record; ends with END_DIALOG
//     FLAGS NOTERMINATOR NOWRAP NOWINDOW TIMESCALE   (TIMESCALE before any text: the
//                                record's texts are then never shared)
//     PICKLIST WINDOW, COLUMNVALUE WINDOW   the attribute tables' sub-dialogs
//     WINDOW NAME W H "Title" [HELP N]   a dialog (the first is the main dialog);
//                                the boxes that follow belong to it
//       GROUP BOX...             a group of its controls in tab order
//     BOX NAME KIND [SUBKIND] [AT X Y W H] [IF BOX | NEVER] ATTRIBUTE...
//     PROGRAM BOX...             the token program
//     RULE KIND BOX... ["text"]  a rule between edit boxes (kind 0 to 9)
//     TEST BOX=VALUE... => "text" | REFUSED
//                                a test case: the values given (a table's cells
//                                as BOX[ROW,COLUMN]="text"), then the text of
//                                the three slots (0, 1 and 2 one after the other)
//
// Boxes are numbered in the order written, from 0; box 1 must be the main dialog's
// OK button and box 2 its Cancel button. The kinds and their attributes:
//
//   CHECK [TEXT|STORECOLUMNS|STORECONSTANTS|STOREMATRICES|ANY]  CAPTION ON OFF VALUE,
//         WORD STEM COUNT (stores), OF BOX... (ANY)
//   RADIO        CAPTION TEXT VALUE          RADIOGROUP FROM BOX TO BOX
//   EDIT         filter words (below), MIN MAX MAXLENGTH MINIMUM MAXIMUM, PREFIX
//                SUFFIX NAME TEXT (the default text); GRAPHCOUNT makes it a count box,
//                which a data-display table names with COUNTS
//   LIST         BUTTON OK|CANCEL|HELP|DIALOG|SELECT|ROWDIALOG|RESET|SCALE CAPTION
//                [OPENS WINDOW] [TABLE BOX] (ROWDIALOG: the data-display table; RESET:
//                the table reset)
//   TABLE        CAPTION STYLE N ROWS N COMPANION BOX BEFORE BOX AFTER BOX COUNTS BOX...
//                then its lines:
//     COLUMN LIST|VALUES|TEXT|VARIABLE|VALUE|LABEL WIDTH N CAPTION "" CAPTION2 ""
//            NAME "" KEYWORD "" FLAGS N DEFAULT N NEXT N FIRST N ITEMS "..."...
//            OPENS WINDOW|-... (one per item) ALTITEMS "..."... and filter words
//     CELL ROW COLUMN ITEM       a default cell
//     ROWCHECK CODE COLUMN...    a row check
//     ORDER COLUMN...            the emission order (default: 1 on)
//   COMBO [NODEFAULT] LABEL ITEMS "..."... COMMANDS "..."... PREFIX SUFFIX VALUE
//   TEXT         TEXT [DIM]
//   DROPLIST     CAPTION, then ITEM "..." OPENS WINDOW or SEPARATOR, in menu order
//   TOKEN ITEMCOUNT|CONTENTS OF BOX; LITERAL TEXT; AND|OR BOX WHEN BOX...;
//         FILENAME MODE N KIND N DIALOG "..." INITIAL "..."; NOT; SAVEWORKSHEET;
//         SEQUENCE OF BOX...; HIRES; CHARGRAPHS; CHANGED OF BOX...; NOTABLE OF BOX
//
// FREETEXT with MODELTERMS is a model: written as typed, its names checked against
// the box's column filter.
//
// COUNT is up to five operands joined by + - * /: a number, ITEMS BOX (its item
// count) or VALUE BOX (its first value).
//
// Families of near-identical dialogs are written once as a TEMPLATE and EXPANDed
// for each member (templates.h).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "records.h"
#include "templates.h"

namespace {

using namespace clg;

struct Failure {
  std::string file;
  int line;
  std::string why;
};
[[noreturn]] void Fail(const std::string& file, int line, const std::string& why) { throw Failure{file, line, why}; }

// One word of a statement: a bare word or a quoted text.
struct Word {
  std::string text;
  bool quoted = false;
};

std::vector<Word> SplitLine(const std::string& line, const std::string& file, int number) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Word w{"", true};
      for (++i;; ++i) {
        if (i >= line.size()) Fail(file, number, "a text is not closed");
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size()) {
          const char e = line[++i];
          w.text += e == 'n' ? '\n' : e;
        } else {
          w.text += line[i];
        }
      }
      ++i;
      words.push_back(w);
    } else {
      Word w;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
      words.push_back(w);
    }
  }
  return words;
}

// An attribute table's columns and lists, laid out after its fixed words when the
// record is written.
struct ColumnSource {
  std::vector<int> words;                  // the 45 words of the definition
  std::vector<int> items, altItems;        // text offsets
  std::vector<std::string> opens;          // an element column's sub-dialogs ("-" none)
};
struct TableSource {
  std::vector<ColumnSource> columns;
  std::vector<int> order;
  std::vector<std::vector<int>> cells, checks;
  std::vector<std::string> counts;
};

struct Box {
  std::string name;
  bool table = false;
  TableSource columns;
  int line = 0;
  std::vector<int> words;                  // the record words, texts as pool offsets
  std::map<int, std::string> boxRefs;      // word index -> box name
  std::map<int, std::string> valueRefs;    // word index -> box name, written -30000 - box
  std::map<int, std::string> windowRefs;   // word index -> window name
  int value = 0;                           // the default value
  std::string text;                        // an edit box's default text
};

struct Window {
  std::string name;
  int width = 0, height = 0, help = 0;
  std::string title;
  int first = 0, last = -1;
  std::vector<std::vector<std::string>> groups;
  int line = 0;
};

struct Rule {
  int kind = 0;
  std::vector<std::string> boxes;
  int text = -1;
  int line = 0;
};

struct TestCase {
  std::string values;  // BOX=VALUE ..., box names
  std::string expected;
  bool refused = false;
  int line = 0;
};

struct Dialog {
  int id = 0;
  std::string name;
  int flags = 0;
  std::vector<Window> windows;
  std::vector<Box> boxes;
  std::vector<std::string> program;
  std::vector<Rule> rules;
  std::vector<TestCase> cases;
  std::string pickList, columnValue;  // the windows of header words 13 and 14
  std::string file;
  int line = 0;
};

// The text pool of one record: offset 0 holds the empty text.
class Pool {
 public:
  Pool() { bytes_.push_back(0); }
  int add(const std::string& text) {
    if (text.empty()) return 0;
    auto found = offsets_.find(text);
    if (found != offsets_.end() && !unique_) return found->second;
    const int at = static_cast<int>(bytes_.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    offsets_[text] = at;
    return at;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  // Every text kept apart from now on: the time scale writes unit names into texts
  // of its record, which must not be shared with any other.
  void keepTextsApart() { unique_ = true; }

 private:
  bool unique_ = false;
  std::vector<uint8_t> bytes_;
  std::map<std::string, int> offsets_;
};

// Reads the attributes of one BOX statement into its words.
class BoxReader {
 public:
  BoxReader(const std::vector<Word>& w, Box& box, Pool& pool, const std::string& file, int line)
      : w_(w), box_(box), pool_(pool), file_(file), line_(line) {}

  bool more() const { return at_ < w_.size(); }
  std::string peek() const { return more() ? w_[at_].text : std::string(); }
  bool peekQuoted() const { return more() && w_[at_].quoted; }
  bool atKeyword() const { return !more() || (!w_[at_].quoted && kKeywords.count(w_[at_].text) > 0); }
  std::string word() {
    if (!more()) fail("the statement ends too early");
    return w_[at_++].text;
  }
  std::string text() {
    if (!peekQuoted()) fail("a text in double quotes is expected");
    return w_[at_++].text;
  }
  int number() {
    const std::string s = word();
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < -32768 || v > 32767) fail("a number is expected, not " + s);
    return static_cast<int>(v);
  }
  float real() {
    const std::string s = word();
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end) fail("a number is expected, not " + s);
    return v;
  }
  void set(int index, int value) {
    if (box_.words.size() <= static_cast<size_t>(index)) box_.words.resize(static_cast<size_t>(index) + 1, 0);
    box_.words[static_cast<size_t>(index)] = value;
  }
  void setText(int index) { set(index, pool_.add(text())); }
  void setBox(int index) { ref(index, word()); }
  void ref(int index, const std::string& name) {
    set(index, 0);
    box_.boxRefs[index] = name;
  }
  // Box names up to the next keyword.
  std::vector<std::string> names() {
    std::vector<std::string> list;
    while (!atKeyword()) list.push_back(word());
    return list;
  }
  std::vector<int> texts() {
    std::vector<int> list;
    while (peekQuoted()) list.push_back(pool_.add(text()));
    return list;
  }
  int addText(const std::string& t) { return pool_.add(t); }
  Box& box() { return box_; }
  [[noreturn]] void fail(const std::string& why) const { Fail(file_, line_, why); }

 private:
  static inline const std::set<std::string> kKeywords = {"AT", "IF", "NEVER", "ON", "OFF", "OF", "WHEN", "CAPTION", "VALUE"};
  const std::vector<Word>& w_;
  size_t at_ = 3;
  Box& box_;
  Pool& pool_;
  std::string file_;
  int line_;
};

void ReadCommonAttribute(BoxReader& r, const std::string& key) {
  if (key == "AT") {
    for (int i = kBoxX; i <= kBoxH; ++i) r.set(i, r.number());
  } else if (key == "IF") {
    r.setBox(kBoxControl);
  } else if (key == "NEVER") {
    r.set(kBoxControl, -2);
  } else {
    r.fail("unknown attribute: " + key);
  }
}

// The store count: up to five operands and the operators between them.
void ReadCount(BoxReader& r) {
  static const std::map<std::string, int> kOps = {{"*", 1}, {"+", 2}, {"-", 3}, {"/", 4}};
  for (int operand = 0; operand < 5; ++operand) {
    const int at = kBoxExtra + 3 + 2 * operand;
    const std::string w = r.peek();
    if (w == "ITEMS") {
      r.word();
      r.setBox(at);
    } else if (w == "VALUE") {
      r.word();
      r.set(at, 0);
      r.box().valueRefs[at] = r.word();
    } else {
      const int n = r.number();
      if (n < 1 || n > 29999) r.fail("a count's number is 1 to 29999");
      r.set(at, -n);
    }
    const auto op = kOps.find(r.peek());
    if (op == kOps.end()) return;
    r.word();
    if (operand == 4) r.fail("a count has at most five operands");
    r.set(at + 1, op->second);
  }
}

// Filter words: the flag bits of an edit box.
const std::map<std::string, int>& FilterBits() {
  static const std::map<std::string, int> kBits = {
      {"MATRICES", 0}, {"COLUMNS", 1}, {"CONSTANTS", 2}, {"LITERAL", 3}, {"MIXED", 4}, {"ONECOLUMN", 5},
      {"NOPARSE", 6}, {"PAIRS", 7}, {"INCREASING", 8}, {"WHENCHANGED", 9}, {"SEQUENCES", 10},
      {"NOMISSINGCOLUMNS", 11}, {"OPTIONAL", 12}, {"NONEWNAMES", 13}, {"GRAPHCOUNT", 14}, {"COLONS", 16}, {"FREETEXT", 17}, {"ONEBYONE", 18},
      {"DATETIME", 19}, {"SINGLEQUOTE", 20}, {"NODATETIMECOLUMNS", 21}, {"SPLIT", 22}, {"NOMIXEDTYPES", 23}, {"MODELTERMS", 24}};
  return kBits;
}

void ReadEdit(BoxReader& r, Box& box) {
  static const std::map<std::string, int> kSwitches = {
      {"INPUT", kEditMustExist}, {"NUMERIC", kEditNumeric}, {"NONINTEGER", kEditNonInteger}, {"MISSING", kEditMissing},
      {"UNEQUAL", kEditUnequal}, {"TEXTDATA", kEditText}, {"BLANKS", kEditBlanks}, {"DUPLICATES", kEditDuplicates},
      {"STRINGS", kEditLiteralMode}};
  r.set(kEditWords - 1, 0);
  r.set(kEditMax, 1);
  r.set(kEditMinimumMode, -1);
  r.set(kEditMaximumMode, -1);
  r.set(kEditMaxLength, -1);
  uint32_t flags = 0;
  while (r.more()) {
    const std::string key = r.word();
    const auto bit = FilterBits().find(key);
    const auto s = kSwitches.find(key);
    if (bit != FilterBits().end()) {
      flags |= 1u << bit->second;
    } else if (s != kSwitches.end()) {
      r.set(s->second, 1);
    } else if (key == "TEXT") {
      box.text = r.text();
    } else if (key == "OUTPUT") {
      r.set(kEditMustExist, 0);
    } else if (key == "MIN" || key == "MAX" || key == "MAXLENGTH") {
      r.set(key == "MIN" ? kEditMin : key == "MAX" ? kEditMax : kEditMaxLength, r.number());
    } else if (key == "MINIMUM" || key == "MAXIMUM") {
      const float v = r.real();
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      const int at = key == "MINIMUM" ? kEditMinimum : kEditMaximum;
      r.set(at, static_cast<int16_t>(bits & 0xFFFF));
      r.set(at + 1, static_cast<int16_t>(bits >> 16));
      const bool exclusive = r.peek() == "EXCLUSIVE";
      if (exclusive) r.word();
      r.set(at + 2, exclusive ? 0 : 1);
    } else if (key == "PREFIX" || key == "SUFFIX" || key == "NAME") {
      r.setText(key == "PREFIX" ? kEditPrefix : key == "SUFFIX" ? kEditSuffix : kEditName);
    } else {
      ReadCommonAttribute(r, key);
    }
  }
  r.set(kBoxSubKind, static_cast<int16_t>(flags & 0xFFFF));
  r.set(kEditHighFlags, static_cast<int16_t>(flags >> 16));
}

void ReadCheck(BoxReader& r, Box& box) {
  static const std::map<std::string, int> kSubs = {{"TEXT", 0}, {"STORECOLUMNS", 1}, {"STORECONSTANTS", 2}, {"STOREMATRICES", 3}, {"ANY", 4}};
  const auto s = kSubs.find(r.peek());
  const int sub = s == kSubs.end() ? 0 : s->second;
  if (s != kSubs.end()) r.word();
  r.set(kBoxSubKind, sub);
  const bool store = sub >= 1 && sub <= 3;
  r.set(store ? 19 : 9, 0);
  if (store)
    for (int i = 3; i <= 11; i += 2) r.set(kBoxExtra + i, -1), r.set(kBoxExtra + i + 1, 0);
  std::vector<std::string> any;
  int on = 0, off = 0;
  while (r.more()) {
    const std::string key = r.word();
    if (key == "CAPTION" && sub != CLG_CHECK_ANY) r.setText(kBoxExtra);
    else if ((key == "ON" && !store) || (key == "WORD" && store)) on = r.addText(r.text());
    else if ((key == "OFF" && !store) || (key == "STEM" && store)) off = r.addText(r.text());
    else if (key == "VALUE") box.value = r.number();
    else if (key == "COUNT" && store) ReadCount(r);
    else if (key == "OF" && sub == CLG_CHECK_ANY) any = r.names();
    else ReadCommonAttribute(r, key);
  }
  if (sub != CLG_CHECK_ANY) {
    r.set(kBoxExtra + 1, on);
    r.set(kBoxExtra + 2, off);
    return;
  }
  const int n = static_cast<int>(any.size());
  r.set(kBoxExtra, n);
  for (int i = 0; i < n; ++i) r.ref(kBoxExtra + 1 + i, any[static_cast<size_t>(i)]);
  r.set(kBoxExtra + n + 1, on);
  r.set(kBoxExtra + n + 2, off);
}

void ReadToken(BoxReader& r) {
  static const std::map<std::string, int> kSubs = {
      {"ITEMCOUNT", 0}, {"CONTENTS", 1}, {"LITERAL", 2}, {"AND", 3}, {"FILENAME", 4}, {"NOT", 5}, {"OR", 6},
      {"SAVEWORKSHEET", 7}, {"SEQUENCE", 8}, {"HIRES", 9}, {"CHARGRAPHS", 10}, {"CHANGED", 11}, {"NOTABLE", 12}};
  const std::string name = r.word();
  const auto s = kSubs.find(name);
  if (s == kSubs.end()) r.fail("unknown token: " + name);
  const int sub = s->second;
  r.set(kBoxSubKind, sub);
  r.set(kBoxExtra - 1, -1);
  auto expectOf = [&r] {
    if (r.word() != "OF") r.fail("OF is expected");
  };
  switch (sub) {
    case CLG_TOK_ITEMCOUNT:
    case CLG_TOK_BOXCONTENTS:
      expectOf();
      r.setBox(kBoxExtra);
      break;
    case CLG_TOK_LITERAL: r.setText(kBoxExtra); break;
    case CLG_TOK_AND:
    case CLG_TOK_OR: {
      r.setBox(kBoxExtra);
      std::vector<std::string> list;
      if (r.peek() == "WHEN") {
        r.word();
        list = r.names();
      }
      r.set(kBoxExtra + 1, static_cast<int>(list.size()));
      for (size_t i = 0; i < list.size(); ++i) r.ref(kBoxExtra + 2 + static_cast<int>(i), list[i]);
      break;
    }
    case CLG_TOK_FILENAME:
      r.set(kBoxExtra + 3, 0);
      while (r.more() && r.peek() != "AT" && r.peek() != "IF") {
        const std::string key = r.word();
        if (key == "MODE") r.set(kBoxExtra, r.number());
        else if (key == "KIND") r.set(kBoxExtra + 1, r.number());
        else if (key == "DIALOG") r.setText(kBoxExtra + 2);
        else if (key == "INITIAL") r.setText(kBoxExtra + 3);
        else r.fail("unknown attribute: " + key);
      }
      break;
    case CLG_TOK_NOTABLE:
      expectOf();
      r.setBox(kBoxControl);  // the table it asks about
      break;
    case CLG_TOK_SEQUENCE:
    case CLG_TOK_CHANGED: {
      expectOf();
      const std::vector<std::string> list = r.names();
      r.set(kBoxExtra, static_cast<int>(list.size()));
      for (size_t i = 0; i < list.size(); ++i) r.ref(kBoxExtra + 1 + static_cast<int>(i), list[i]);
      break;
    }
    default: break;
  }
}

void ReadButton(BoxReader& r, Box& box) {
  static const std::map<std::string, int> kActions = {{"OK", 0},     {"CANCEL", 1},   {"HELP", 2}, {"DIALOG", 3},
                                                      {"SELECT", 4}, {"ROWDIALOG", 5}, {"RESET", 6}, {"SCALE", 7}};
  const std::string action = r.word();
  const auto a = kActions.find(action);
  if (a == kActions.end()) r.fail("unknown button: " + action);
  r.set(kBoxSubKind, a->second);
  r.set(8, 0);
  while (r.more()) {
    const std::string key = r.word();
    if (key == "CAPTION") r.setText(kBoxExtra + 1);
    else if (key == "OPENS") box.windowRefs[kBoxExtra] = r.word();
    else if (key == "TABLE" && a->second == CLG_BTN_ROWDIALOG) r.setBox(kBoxControl);  // the data-display table
    else if (key == "TABLE" && a->second == CLG_BTN_TABLEACTION) r.setBox(kBoxExtra);
    else ReadCommonAttribute(r, key);
  }
}

void ReadCombo(BoxReader& r, Box& box) {
  if (r.peek() == "NODEFAULT") r.word(), r.set(kBoxSubKind, 1);
  std::vector<int> items, commands;
  int label = 0, prefix = 0, suffix = 0;
  while (r.more()) {
    const std::string key = r.word();
    if (key == "LABEL") label = r.addText(r.text());
    else if (key == "ITEMS") items = r.texts();
    else if (key == "COMMANDS") commands = r.texts();
    else if (key == "PREFIX") prefix = r.addText(r.text());
    else if (key == "SUFFIX") suffix = r.addText(r.text());
    else if (key == "VALUE") box.value = r.number();
    else ReadCommonAttribute(r, key);
  }
  if (items.empty() || items.size() != commands.size()) r.fail("a drop-down list needs as many COMMANDS as ITEMS");
  const int m = static_cast<int>(items.size());
  r.set(kBoxExtra, m);
  r.set(kBoxExtra + 1, label);
  for (int i = 0; i < m; ++i) {
    r.set(kBoxExtra + 2 + i, items[static_cast<size_t>(i)]);
    r.set(kBoxExtra + 2 + m + i, commands[static_cast<size_t>(i)]);
  }
  r.set(kBoxExtra + 2 + 2 * m, prefix);
  r.set(kBoxExtra + 3 + 2 * m, suffix);
}

int Number(const std::string& s, const std::string& file, int line);

// A table box's own words: its caption, style, rows shown, companion, the tokens
// around its rows and its count boxes; its columns follow in COLUMN statements.
void ReadTable(BoxReader& r, Box& box) {
  box.table = true;
  r.set(kBoxKind, CLG_TABLE);
  r.set(kTblColumnCount, 0);
  for (int w : {kTblTokenBefore, kTblTokenAfter, kTblCompanion}) r.set(w, -1);
  while (r.more()) {
    const std::string key = r.word();
    if (key == "CAPTION") r.setText(8);
    else if (key == "STYLE") r.set(kTblStyle, r.number());
    else if (key == "ROWS") r.set(kTblVisibleRows, r.number());
    else if (key == "COMPANION") r.setBox(kTblCompanion);
    else if (key == "BEFORE") r.setBox(kTblTokenBefore);
    else if (key == "AFTER") r.setBox(kTblTokenAfter);
    else if (key == "COUNTS") box.columns.counts = r.names();
    else ReadCommonAttribute(r, key);
  }
}

// COLUMN CLASS WIDTH n CAPTION "" ...: one column of the last table box.
void ReadColumn(Box& box, Pool& pool, const std::vector<Word>& w, const std::string& file, int line) {
  static const std::map<std::string, int> kClasses = {{"LIST", SSFC_LIST},   {"VALUES", SSFC_VALUES}, {"TEXT", SSFC_TEXT},
                                                      {"VARIABLE", SSFC_VARIABLE}, {"VALUE", SSFC_VALUE},
                                                      {"LABEL", SSFC_LABEL}};
  if (!box.table) Fail(file, line, "a COLUMN belongs to a TABLE box");
  if (w.size() < 2 || !kClasses.count(w[1].text)) Fail(file, line, "COLUMN LIST|VALUES|TEXT|VARIABLE|VALUE|LABEL is expected");
  ColumnSource c;
  c.words.assign(45, 0);
  const int cls = kClasses.at(w[1].text);
  c.words[kColClass] = cls;
  c.words[kColNext] = -1;
  c.words[kColDefaultItem] = -2;
  std::vector<Word> filter = {{"BOX"}, {"filter"}, {"EDIT"}};
  for (size_t i = 2; i < w.size(); ++i) {
    const std::string& key = w[i].text;
    auto number = [&]() {
      if (i + 1 >= w.size()) Fail(file, line, key + " needs a number");
      return Number(w[++i].text, file, line);
    };
    auto text = [&]() {
      if (i + 1 >= w.size() || !w[i + 1].quoted) Fail(file, line, key + " needs a text in double quotes");
      return pool.add(w[++i].text);
    };
    auto texts = [&](std::vector<int>& out) {
      while (i + 1 < w.size() && w[i + 1].quoted) out.push_back(pool.add(w[++i].text));
    };
    if (key == "WIDTH") c.words[kColWidth] = number();
    else if (key == "CAPTION") c.words[kColCaption] = text();
    else if (key == "CAPTION2") c.words[kColCaption + 1] = text();
    else if (key == "NAME") c.words[kColMessageName] = text();
    else if (key == "KEYWORD") c.words[kColKeyword] = text();
    else if (key == "FLAGS") c.words[kColFlags] = number();
    else if (key == "DEFAULT") c.words[kColDefaultItem] = number();
    else if (key == "NEXT") c.words[kColNext] = number();
    else if (key == "FIRST") c.words[kColFirstItem] = number();
    else if (key == "ITEMS") texts(c.items);
    else if (key == "ALTITEMS") texts(c.altItems);
    else if (key == "OPENS")  // one window (or -) for each item given before
      for (size_t k = 0; k < c.items.size() && i + 1 < w.size(); ++k) c.opens.push_back(w[++i].text);
    else filter.push_back(w[i]);
  }
  if (!c.opens.empty() && c.opens.size() != c.items.size()) Fail(file, line, "an element column opens one sub-dialog per item (- for none)");
  if (cls != SSFC_LIST && cls != SSFC_LABEL && cls != SSFC_VALUES && cls != SSFC_VALUE && !c.items.empty())
    Fail(file, line, "only list and value columns have ITEMS");
  if (cls != SSFC_LIST && cls != SSFC_LABEL) {
    // The value filter, read like an edit box's words from word 10 on.
    Box edit;
    edit.words.assign(7, 0);
    BoxReader fr(filter, edit, pool, file, line);
    ReadEdit(fr, edit);
    for (size_t k = 1; k < edit.words.size() && k < 30; ++k)
      if (k == kBoxSubKind || k >= static_cast<size_t>(kEditMin)) c.words[kColFilter + k] = edit.words[k];
    // The filter's name is the column's: the checks of typed values name it.
    c.words[static_cast<size_t>(kColFilter) + kEditName] = c.words[kColMessageName];
  } else if (filter.size() > 3) {
    Fail(file, line, "unknown column attribute: " + filter[3].text);
  }
  box.columns.columns.push_back(std::move(c));
}

Box ReadBox(const std::vector<Word>& w, Pool& pool, const std::string& file, int line) {
  if (w.size() < 3) Fail(file, line, "BOX NAME KIND is expected");
  Box box;
  box.name = w[1].text;
  box.line = line;
  box.words.assign(7, 0);
  box.words[kBoxControl] = -1;
  const std::string kind = w[2].text;
  BoxReader r(w, box, pool, file, line);
  if (kind == "CHECK") {
    r.set(kBoxKind, CLG_CHECK);
    ReadCheck(r, box);
  } else if (kind == "RADIO" || kind == "RADIOGROUP") {
    const bool group = kind == "RADIOGROUP";
    r.set(kBoxKind, CLG_RADIO);
    r.set(kBoxSubKind, group ? 1 : 0);
    r.set(group ? 9 : 10, 0);
    while (r.more()) {
      const std::string key = r.word();
      if (!group && key == "CAPTION") r.setText(kBoxExtra + 1);
      else if (!group && key == "TEXT") r.setText(kBoxExtra + 2);
      else if (!group && key == "VALUE") box.value = r.number();
      else if (group && (key == "FROM" || key == "TO")) r.setBox(key == "FROM" ? kBoxExtra + 1 : kBoxExtra + 2);
      else ReadCommonAttribute(r, key);
    }
  } else if (kind == "EDIT") {
    r.set(kBoxKind, CLG_EDIT);
    ReadEdit(r, box);
  } else if (kind == "LIST") {
    r.set(kBoxKind, CLG_LIST);
    while (r.more()) ReadCommonAttribute(r, r.word());
  } else if (kind == "BUTTON") {
    r.set(kBoxKind, CLG_BUTTON);
    ReadButton(r, box);
  } else if (kind == "COMBO") {
    r.set(kBoxKind, CLG_COMBO);
    ReadCombo(r, box);
  } else if (kind == "DROPLIST") {
    // Words 7 to 10, then the item texts and the sub-dialogs they open (word 9 and
    // word 10 give where, counted from the box).
    r.set(kBoxKind, CLG_DROPLIST);
    r.set(10, 0);
    std::vector<int> texts;
    std::vector<std::string> opens;
    while (r.more()) {
      const std::string key = r.word();
      if (key == "CAPTION") {
        r.setText(kBoxExtra);
      } else if (key == "ITEM") {
        texts.push_back(r.addText(r.text()));
        if (r.word() != "OPENS") r.fail("ITEM \"text\" OPENS WINDOW is expected");
        opens.push_back(r.word());
      } else if (key == "SEPARATOR") {
        texts.push_back(r.addText(""));
        opens.emplace_back();
      } else {
        ReadCommonAttribute(r, key);
      }
    }
    const int m = static_cast<int>(texts.size());
    if (m < 1 || m > kMaxDropItems) r.fail("a drop-list button holds 1 to 50 items");
    r.set(8, m);
    r.set(9, 11);
    r.set(10, 11 + m);
    for (int i = 0; i < m; ++i) {
      r.set(11 + i, texts[static_cast<size_t>(i)]);
      r.set(11 + m + i, 0);
      if (!opens[static_cast<size_t>(i)].empty()) box.windowRefs[11 + m + i] = opens[static_cast<size_t>(i)];
    }
  } else if (kind == "TEXT") {
    r.set(kBoxKind, CLG_TEXT);
    r.set(10, 0);
    while (r.more()) {
      const std::string key = r.word();
      if (key == "TEXT") r.setText(10);
      else if (key == "DIM") r.set(8, 1);
      else ReadCommonAttribute(r, key);
    }
  } else if (kind == "TABLE") {
    ReadTable(r, box);
  } else if (kind == "TOKEN") {
    r.set(kBoxKind, CLG_TOKEN);
    ReadToken(r);
    while (r.more()) ReadCommonAttribute(r, r.word());
  } else {
    Fail(file, line, "unknown box kind: " + kind);
  }
  return box;
}

// Ids built in code, never records, and the id of the last dialog shown.
const std::set<int> kReservedIds = {102, 103, 104, 153, 178, 179, 180, 181, 182, 235, 236, 239, 240, 245, 271};

int Number(const std::string& s, const std::string& file, int line) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) Fail(file, line, "a number is expected, not " + s);
  return static_cast<int>(v);
}

// One TEST statement: "TEST BOX=VALUE... => "text"" or "=> REFUSED".
TestCase ReadTest(const std::string& raw, const std::string& file, int line) {
  const size_t arrow = raw.rfind("=>");
  if (arrow == std::string::npos) Fail(file, line, "TEST BOX=VALUE... => \"text\" is expected");
  TestCase t;
  t.line = line;
  const size_t start = raw.find("TEST") + 4;
  t.values = raw.substr(start, arrow - start);
  const std::vector<Word> result = SplitLine(raw.substr(arrow + 2), file, line);
  if (result.size() == 1 && !result[0].quoted && result[0].text == "REFUSED") t.refused = true;
  else if (result.size() == 1 && result[0].quoted) t.expected = result[0].text;
  else Fail(file, line, "a test expects a text in double quotes or REFUSED");
  return t;
}

void ReadStatement(Dialog& d, Pool& pool, const std::vector<Word>& w, const std::string& raw, int line) {
  const std::string& key = w[0].text;
  if (key == "FLAGS") {
    static const std::map<std::string, int> kFlags = {
        {"NOTERMINATOR", kFlagNoTerminator}, {"NOWINDOW", kFlagNoWindow}, {"NOWRAP", kFlagNoWrap}, {"TIMESCALE", kFlagTimeScale}};
    for (size_t i = 1; i < w.size(); ++i) {
      const auto f = kFlags.find(w[i].text);
      if (f == kFlags.end()) Fail(d.file, line, "unknown flag: " + w[i].text);
      d.flags |= f->second;
      if (f->second == kFlagTimeScale) {
        if (pool.size() > 1) Fail(d.file, line, "FLAGS TIMESCALE comes before any text of the dialog");
        pool.keepTextsApart();
      }
    }
  } else if (key == "WINDOW") {
    if (w.size() < 5 || !w[4].quoted) Fail(d.file, line, "WINDOW NAME W H \"Title\" is expected");
    if (!d.windows.empty()) d.windows.back().last = static_cast<int>(d.boxes.size()) - 1;
    Window win;
    win.name = w[1].text;
    win.width = Number(w[2].text, d.file, line);
    win.height = Number(w[3].text, d.file, line);
    win.title = w[4].text;
    win.first = static_cast<int>(d.boxes.size());
    win.line = line;
    if (w.size() == 7 && w[5].text == "HELP") win.help = Number(w[6].text, d.file, line);
    else if (w.size() != 5) Fail(d.file, line, "WINDOW NAME W H \"Title\" [HELP N] is expected");
    d.windows.push_back(win);
  } else if (key == "GROUP") {
    if (d.windows.empty()) Fail(d.file, line, "a GROUP belongs to a WINDOW");
    std::vector<std::string> names;
    for (size_t i = 1; i < w.size(); ++i) names.push_back(w[i].text);
    d.windows.back().groups.push_back(names);
  } else if (key == "BOX") {
    if (d.windows.empty()) Fail(d.file, line, "a BOX belongs to a WINDOW");
    Box box = ReadBox(w, pool, d.file, line);
    for (const Box& other : d.boxes)
      if (other.name == box.name) Fail(d.file, line, "box " + box.name + " is named twice");
    d.boxes.push_back(box);
  } else if (key == "COLUMN" || key == "CELL" || key == "ROWCHECK" || key == "ORDER") {
    if (d.boxes.empty() || !d.boxes.back().table) Fail(d.file, line, key + " belongs to a TABLE box");
    TableSource& t = d.boxes.back().columns;
    std::vector<int> numbers;
    for (size_t i = 1; key != "COLUMN" && i < w.size(); ++i) numbers.push_back(Number(w[i].text, d.file, line));
    if (key == "COLUMN") ReadColumn(d.boxes.back(), pool, w, d.file, line);
    else if (key == "CELL" && numbers.size() == 3) t.cells.push_back(numbers);
    else if (key == "ROWCHECK" && numbers.size() >= 2) t.checks.push_back(numbers);
    else if (key == "ORDER") t.order = numbers;
    else Fail(d.file, line, key == "CELL" ? "CELL ROW COLUMN ITEM is expected" : "ROWCHECK CODE COLUMN... is expected");
  } else if (key == "PICKLIST" || key == "COLUMNVALUE") {
    if (w.size() != 2) Fail(d.file, line, key + " WINDOW is expected");
    (key == "PICKLIST" ? d.pickList : d.columnValue) = w[1].text;
  } else if (key == "PROGRAM") {
    for (size_t i = 1; i < w.size(); ++i) d.program.push_back(w[i].text);
  } else if (key == "RULE") {
    if (w.size() < 3) Fail(d.file, line, "RULE KIND BOX... is expected");
    Rule rule;
    rule.kind = Number(w[1].text, d.file, line);
    rule.line = line;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i].quoted) rule.text = pool.add(w[i].text);
      else rule.boxes.push_back(w[i].text);
    }
    if ((rule.kind == 7) != (rule.text >= 0)) Fail(d.file, line, "a rule of kind 7, and only one, ends with its text");
    d.rules.push_back(rule);
  } else if (key == "TEST") {
    d.cases.push_back(ReadTest(raw, d.file, line));
  } else {
    Fail(d.file, line, "unknown statement: " + key);
  }
}

// The lines of a source with its templates expanded (templates.h).
std::vector<dlgc::SourceLine> ReadLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, 0, "cannot be read");
  std::vector<std::string> lines;
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(raw);
  }
  try {
    return dlgc::ExpandTemplates(lines);
  } catch (const dlgc::TemplateError& e) {
    Fail(file, e.line, e.why);
  }
}

std::vector<Dialog> ReadSource(const std::string& file, std::vector<Pool>& pools) {
  std::vector<Dialog> dialogs;
  int line = 0;
  bool open = false;
  for (const dlgc::SourceLine& source : ReadLines(file)) {
    // A fault in an expanded line is reported at its EXPAND statement: that names
    // the member whose values broke it.
    line = source.expandedAt ? source.expandedAt : source.line;
    const std::string& raw = source.text;
    const std::vector<Word> w = SplitLine(raw, file, line);
    if (w.empty()) continue;
    if (w[0].text == "DIALOG") {
      if (open) Fail(file, line, "DIALOG inside a dialog: END_DIALOG is missing");
      if (w.size() != 3) Fail(file, line, "DIALOG ID NAME is expected");
      Dialog d;
      d.id = Number(w[1].text, file, line);
      d.name = w[2].text;
      d.file = file;
      d.line = line;
      if (d.id < 1 || d.id >= kMaxDialogIds) Fail(file, line, "a dialog id is 1 to 399");
      if (kReservedIds.count(d.id)) Fail(file, line, "dialog id " + w[1].text + " is built in code, not a record");
      dialogs.push_back(d);
      pools.emplace_back();
      open = true;
    } else if (w[0].text == "END_DIALOG") {
      if (!open) Fail(file, line, "END_DIALOG without DIALOG");
      open = false;
    } else {
      if (!open) Fail(file, line, "a statement outside a dialog");
      ReadStatement(dialogs.back(), pools.back(), w, raw, line);
    }
  }
  if (open) Fail(file, line, "END_DIALOG is missing");
  return dialogs;
}

// ----------------------------------------------------------------------- layout

class Writer {
 public:
  int here() const { return static_cast<int>(words_.size()); }
  void put(int w) { words_.push_back(w); }
  void set(int at, int w) { words_[static_cast<size_t>(at)] = w; }
  std::vector<int>& words() { return words_; }

 private:
  std::vector<int> words_;
};

int FindBox(const Dialog& d, const std::string& name, int line) {
  for (size_t i = 0; i < d.boxes.size(); ++i)
    if (d.boxes[i].name == name) return static_cast<int>(i);
  Fail(d.file, line, "no box is named " + name);
}

int FindWindow(const Dialog& d, const std::string& name, int line) {
  for (size_t i = 0; i < d.windows.size(); ++i)
    if (d.windows[i].name == name) return static_cast<int>(i);
  Fail(d.file, line, "no window is named " + name);
}

void PutLE(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The defaults block: the values, then the default texts of the edit boxes.
std::vector<uint8_t> Defaults(const Dialog& d) {
  std::vector<uint8_t> texts;
  std::vector<int> values;
  for (const Box& b : d.boxes) {
    if (b.words[kBoxKind] == CLG_EDIT) {
      values.push_back(static_cast<int>(texts.size()));
      texts.insert(texts.end(), b.text.begin(), b.text.end());
      texts.push_back(0);
    } else {
      values.push_back(b.value);
    }
  }
  std::vector<uint8_t> block;
  PutLE(block, static_cast<int>(2 + 2 * values.size() + texts.size()));
  for (int v : values) PutLE(block, v);
  block.insert(block.end(), texts.begin(), texts.end());
  if (block.size() % 2) block.push_back(0);
  return block;
}

// A table box's words after its fixed ones: the column-position list (with the
// emission order's entry last), each column with its items and sub-dialogs, the
// emission order, the default cells, the row checks and the count boxes.
void LayTable(Box& b, const std::string& file) {
  TableSource& t = b.columns;
  const int n = static_cast<int>(t.columns.size());
  if (n < 1) Fail(file, b.line, "table " + b.name + " has no COLUMN");
  auto& words = b.words;
  words.resize(kTblColumnPositions + n + 1, 0);
  words[kTblColumnCount] = n;
  words[kTblEmissionEntry] = n;
  auto here = [&words]() { return static_cast<int>(words.size()); };
  for (int i = 0; i < n; ++i) {
    ColumnSource& c = t.columns[static_cast<size_t>(i)];
    const int def = here();
    words[kTblColumnPositions + i] = def - kTblColumnCount;
    const bool list = c.words[kColClass] == SSFC_LIST;
    if (!c.items.empty()) {
      c.words[list ? kColListCount : kColItemCount] = static_cast<int>(c.items.size());
      c.words[list ? kColListItems : kColItems] = 45;
    }
    const int alt = 45 + static_cast<int>(c.items.size() + c.opens.size());
    if (!c.altItems.empty()) {
      c.words[kColAltItemCount] = static_cast<int>(c.altItems.size());
      c.words[kColAltItems] = alt;
    }
    words.insert(words.end(), c.words.begin(), c.words.end());
    words.insert(words.end(), c.items.begin(), c.items.end());
    for (const std::string& o : c.opens) {
      if (o != "-") b.windowRefs[here()] = o;
      words.push_back(-1);
    }
    words.insert(words.end(), c.altItems.begin(), c.altItems.end());
  }
  words[kTblColumnPositions + n] = here() - kTblColumnCount;
  std::vector<int> order = t.order;
  if (order.empty())
    for (int i = 1; i < n; ++i) order.push_back(i);
  words.insert(words.end(), order.begin(), order.end());
  words[kTblDefaultCount] = static_cast<int>(t.cells.size());
  words[kTblDefaults] = here();
  for (const auto& cell : t.cells) words.insert(words.end(), cell.begin(), cell.end());
  words[kTblCheckCount] = static_cast<int>(t.checks.size());
  words[kTblChecks] = here();
  const int list = here();
  words.resize(words.size() + t.checks.size(), 0);
  for (size_t k = 0; k < t.checks.size(); ++k) {
    words[static_cast<size_t>(list) + k] = here() - list - static_cast<int>(t.checks.size());
    words.push_back(t.checks[k][0]);
    words.push_back(static_cast<int>(t.checks[k].size()) - 1);
    words.insert(words.end(), t.checks[k].begin() + 1, t.checks[k].end());
  }
  words[kTblCountBoxCount] = static_cast<int>(t.counts.size());
  words[kTblCountBoxes] = here();
  for (const std::string& name : t.counts) {
    b.boxRefs[here()] = name;
    words.push_back(0);
  }
}

std::vector<uint8_t> Layout(Dialog& d, Pool& pool) {
  if (d.windows.empty()) Fail(d.file, d.line, "a dialog needs a WINDOW");
  d.windows.back().last = static_cast<int>(d.boxes.size()) - 1;
  Writer w;
  for (int i = 0; i < kHeaderWords; ++i) w.put(0);
  const int D = static_cast<int>(d.windows.size()), N = static_cast<int>(d.boxes.size());
  w.set(kHdrDialogTable, w.here());
  w.set(kHdrDialogCount, D);
  w.set(kHdrFlags, d.flags);
  if (!d.pickList.empty()) w.set(kHdrPickList, FindWindow(d, d.pickList, d.line));
  if (!d.columnValue.empty()) w.set(kHdrColumnValue, FindWindow(d, d.columnValue, d.line));
  for (int i = 0; i < D; ++i) w.put(0);
  for (int i = 0; i < D; ++i) {
    Window& win = d.windows[static_cast<size_t>(i)];
    w.set(static_cast<int>(w.words()[kHdrDialogTable]) + i, w.here());
    const int desc = w.here();
    for (int k = 0; k < kDescWords; ++k) w.put(0);
    w.set(desc + kDescWidth, win.width);
    w.set(desc + kDescHeight, win.height);
    w.set(desc + kDescFirst, win.first);
    w.set(desc + kDescLast, win.last);
    w.set(desc + kDescTitle, pool.add(win.title));
    w.set(desc + kDescHelp, win.help);
    w.set(desc + kDescGroupCount, static_cast<int>(win.groups.size()));
    w.set(desc + kDescGroups, win.groups.empty() ? 0 : w.here());
    for (const auto& group : win.groups) {
      w.put(static_cast<int>(group.size()));
      for (const std::string& name : group) w.put(FindBox(d, name, win.line));
    }
  }
  w.set(kHdrBoxTable, w.here());
  w.put(N);
  const int table = w.here();
  for (int i = 0; i < N; ++i) w.put(0);
  for (int i = 0; i < N; ++i) {
    Box& b = d.boxes[static_cast<size_t>(i)];
    if (b.table) LayTable(b, d.file);
    for (const auto& [at, name] : b.boxRefs) b.words[static_cast<size_t>(at)] = FindBox(d, name, b.line);
    for (const auto& [at, name] : b.valueRefs) b.words[static_cast<size_t>(at)] = -30000 - FindBox(d, name, b.line);
    for (const auto& [at, name] : b.windowRefs) b.words[static_cast<size_t>(at)] = FindWindow(d, name, b.line);
    w.set(table + i, w.here());
    for (int v : b.words) w.put(v);
  }
  w.set(kHdrRuleCount, static_cast<int>(d.rules.size()));
  w.set(kHdrRules, d.rules.empty() ? 0 : w.here());
  const int rules = w.here();
  for (size_t i = 0; i < d.rules.size(); ++i) w.put(0);
  for (size_t i = 0; i < d.rules.size(); ++i) {
    const Rule& rule = d.rules[i];
    w.set(rules + static_cast<int>(i), w.here());
    w.put(rule.kind);
    w.put(static_cast<int>(rule.boxes.size()));
    for (const std::string& name : rule.boxes) w.put(FindBox(d, name, rule.line));
    if (rule.kind == 7) w.put(rule.text);
  }
  w.set(kHdrProgram, w.here());
  w.put(static_cast<int>(d.program.size()));
  for (const std::string& name : d.program) w.put(FindBox(d, name, d.line));
  w.set(kHdrDefaults, w.here());
  std::vector<uint8_t> bytes;
  for (int v : w.words()) PutLE(bytes, v);
  const std::vector<uint8_t> defaults = Defaults(d);
  bytes.insert(bytes.end(), defaults.begin(), defaults.end());
  std::vector<uint8_t> texts = pool.bytes();
  if (texts.size() % 2) texts.push_back(0);
  const size_t poolAt = bytes.size();
  bytes.insert(bytes.end(), texts.begin(), texts.end());
  if (bytes.size() > 32767) Fail(d.file, d.line, "the record is longer than 32767 bytes");
  auto setWord = [&bytes](int index, int value) {
    bytes[static_cast<size_t>(index) * 2] = static_cast<uint8_t>(value & 0xFF);
    bytes[static_cast<size_t>(index) * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  };
  setWord(kHdrLength, static_cast<int>(bytes.size()));
  setWord(kHdrPool, static_cast<int>(poolAt / 2));
  setWord(kHdrPoolLength, static_cast<int>(pool.bytes().size()));
  const std::string why = CheckRecord(RecordView(bytes));
  if (!why.empty()) Fail(d.file, d.line, why);
  return bytes;
}

// --------------------------------------------------------------------- the ids table

std::set<int> ReadIds(const std::string& file) {
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot be read");
  std::set<int> ids;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    const std::vector<Word> w = SplitLine(raw, file, line);
    if (w.empty()) continue;
    const int id = Number(w[0].text, file, line);
    if (!ids.insert(id).second) Fail(file, line, "id " + w[0].text + " is listed twice");
  }
  return ids;
}

// --------------------------------------------------------------------- output

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}


// The test cases, one a line: id, a tab, the values with box numbers, a tab, the
// expected text (escaped) or "!REFUSED".
std::string CaseLines(const Dialog& d) {
  std::string out;
  for (const TestCase& t : d.cases) {
    std::string values;
    // BOX=VALUE items; a quoted value may hold blanks.
    std::string rest = t.values;
    size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && rest[i] == ' ') ++i;
      if (i >= rest.size()) break;
      const size_t eq = rest.find('=', i);
      if (eq == std::string::npos) Fail(d.file, t.line, "BOX=VALUE is expected");
      std::string name = rest.substr(i, eq - i);
      // A table cell: BOX[ROW,COLUMN]=
      std::string cell;
      if (const size_t bracket = name.find('['); bracket != std::string::npos) {
        cell = name.substr(bracket);
        name.erase(bracket);
      }
      size_t end = eq + 1;
      if (end < rest.size() && rest[end] == '"') {
        for (++end; end < rest.size(); ++end) {
          if (rest[end] != '"') continue;
          if (end + 1 < rest.size() && rest[end + 1] == '"') ++end;
          else break;
        }
        if (end >= rest.size()) Fail(d.file, t.line, "a text is not closed");
        ++end;
      } else {
        while (end < rest.size() && rest[end] != ' ') ++end;
      }
      // A box by its name, or by its number.
      const bool numbered = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
      const int box = numbered ? Number(name, d.file, t.line) : FindBox(d, name, t.line);
      if (box >= static_cast<int>(d.boxes.size())) Fail(d.file, t.line, "no box is numbered " + name);
      values += (values.empty() ? "" : " ") + std::to_string(box) + cell + rest.substr(eq, end - eq);
      i = end;
    }
    out += std::to_string(d.id) + "\t" + values + "\t" + (t.refused ? "!REFUSED" : dlgc::Escaped(t.expected)) + "\n";
  }
  return out;
}

int Compile(int argc, char** argv) {
  const std::string inxPath = argv[1], dlgPath = argv[2], casesPath = argv[3];
  const std::set<int> ids = ReadIds(argv[4]);
  std::map<int, std::vector<uint8_t>> records;
  std::string cases;
  for (int i = 5; i < argc; ++i) {
    std::vector<Pool> pools;
    std::vector<Dialog> dialogs = ReadSource(argv[i], pools);
    for (size_t k = 0; k < dialogs.size(); ++k) {
      Dialog& d = dialogs[k];
      if (!ids.count(d.id)) Fail(d.file, d.line, "dialog id " + std::to_string(d.id) + " has no menu place in the ids table");
      if (records.count(d.id)) Fail(d.file, d.line, "dialog id " + std::to_string(d.id) + " is defined twice");
      records[d.id] = Layout(d, pools[k]);
      cases += CaseLines(d);
    }
  }
  if (records.size() > 0 && records.rbegin()->first >= kMaxDialogIds) Fail(argv[4], 0, "ids are 1 to 399");
  const uint32_t count = records.empty() ? 0 : static_cast<uint32_t>(records.rbegin()->first + 1);
  std::vector<uint8_t> inx, dlg;
  auto put32 = [&inx](uint32_t v) {
    for (int s = 0; s < 32; s += 8) inx.push_back(static_cast<uint8_t>(v >> s));
  };
  put32(count);
  for (uint32_t id = 0; id < count; ++id) {
    const auto found = records.find(static_cast<int>(id));
    if (found == records.end()) {
      put32(kNoRecord);
      continue;
    }
    put32(static_cast<uint32_t>(dlg.size()));
    dlg.insert(dlg.end(), found->second.begin(), found->second.end());
  }
  if (!WriteFile(inxPath, inx) || !WriteFile(dlgPath, dlg) || !WriteFile(casesPath, std::vector<uint8_t>(cases.begin(), cases.end()))) {
    std::cerr << "dlgc: cannot write the output files\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--dump") return dlgc::Dump(argv[2], argv[3], std::atoi(argv[4]), std::cout);
  if (argc < 5) {
    std::cerr << "usage: dlgc INX DLG CASES IDS SOURCE...\n       dlgc --dump INX DLG ID\n";
    return 2;
  }
  try {
    return Compile(argc, argv);
  } catch (const Failure& f) {
    std::cerr << f.file << ":" << f.line << ": " << f.why << "\n";
    std::remove(argv[1]);
    std::remove(argv[2]);
    std::remove(argv[3]);
    return 1;
  }
}
