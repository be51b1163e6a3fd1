// The lists of ESTIMATE, OMIT and TEST: subgroup or test numbers with ranges a:b,
// stored constants (K5, 'name') and other characters skipped, typed on the line or
// held in a column.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroNames.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kLargest = 2147000000.0;
constexpr INT4 kTestLimit = 8;

// A number of the list, or a range from `from` to `to`.
struct Item {
  INT4 from = 0, to = 0;
  bool range = false;
};

// The list text: the subcommand's lines (a list continued with "&" or "++" spans
// several) after the keyword and its blanks, without the last line's ending ";",
// "." or "&" (or "++"). whole is the lines' text with the keyword, cut the number
// of characters cut off its front.
struct ListText {
  std::string whole;
  std::string text;
  size_t cut = 0;
};

ListText TextOfList() {
  const ParsedCommand& pc = mParsedCommand();
  ListText list;
  list.whole = pc.ContinuedText;
  list.whole.append(pc.InputLine.data(), static_cast<size_t>(std::clamp<INT4>(pc.InputEnd, 0, kInputLineLength)));
  const std::string& line = list.whole;
  size_t p = std::min(line.find_first_not_of(' '), line.size());
  while (p < line.size() && std::isalpha(static_cast<unsigned char>(line[p]))) ++p;
  while (p < line.size() && line[p] == ' ') ++p;
  list.cut = p;
  list.text = line.substr(p);
  std::string& text = list.text;
  if (text.size() >= 2 && text.substr(text.size() - 2) == "++") {
    text.resize(text.size() - 2);
  } else if (!text.empty() && (text.back() == ';' || text.back() == '.' || text.back() == '&')) {
    text.pop_back();
  }
  return list;
}

// The digits from position p on (p left on the last digit); false above the
// readers' limit.
bool QCLISTNUM(std::string_view text, size_t& p, double& value) {
  value = 0.0;
  while (p < text.size() && !std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
  for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p) {
    value = value * 10.0 + (text[p] - '0');
    if (value > kLargest) return false;
  }
  --p;
  return true;
}

// A stored constant's value rounded to the nearest whole number; false after the
// error.
bool ConstantValue(INT4 k, double& value) {
  double v = 0.0;
  if (k < 1 || k > MaxVariableNumber || !mFGetConstValue(k, v)) return mPutError("Illegal stored constant."), false;
  if (!(v > 0.0) || v >= kMissingValue) return mPutError("Invalid value in stored constant."), false;
  if (v > kLargest) return mPutError("Value too large"), false;
  value = std::floor(v + 0.5);
  return true;
}

// Inside a local macro, the macro constant named at position p of the list (p left
// on its last character), rounded to the nearest whole number.
bool MacroConstant(const ListText& list, size_t& p, double& value) {
  INT4 position = static_cast<INT4>(p + list.cut) + 1;
  INT4 kind = 0, number = 0;
  RESOLVEMVAR(list.whole.data(), static_cast<INT4>(list.whole.size()), position, kind, number);
  if (kind < 0) return mPutError("Undeclared or undefined variable"), false;
  if (kind != VT_CONST) return mPutError("Constant variable expected"), false;
  p = static_cast<size_t>(position - 2) - list.cut;
  double v = kMissingValue;
  MGCNST(kind, number, v);
  if (!(v > 0.0) || v >= kMissingValue) return mPutError("Invalid value in stored constant."), false;
  if (v > kLargest) return mPutError("Value too large"), false;
  value = std::floor(v + 0.5);
  return true;
}

// Reads the items; false after an error (written and counted).
bool ReadItems(std::vector<Item>& items, bool& skipped) {
  const ListText list = TextOfList();
  const std::string_view text = list.text;
  bool colon = false;
  skipped = false;
  auto number = [&](double v) {
    const INT4 n = static_cast<INT4>(v);
    if (colon) {
      items.back().to = n, items.back().range = true, colon = false;
    } else {
      items.push_back({n, n, false});
    }
  };
  for (size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    double v = 0.0;
    if (c == ' ') continue;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (!QCLISTNUM(text, p, v)) return mPutError("Value too large"), false;
      number(v);
    } else if (c == ':') {
      if (colon || items.empty() || items.back().range) return mPutError("Format error"), false;
      colon = true;
    } else if ((c == 'K' || c == 'k') && text.find_first_not_of(' ', p + 1) != std::string_view::npos &&
               std::isdigit(static_cast<unsigned char>(text[text.find_first_not_of(' ', p + 1)]))) {
      ++p;
      double k = 0.0;
      if (!QCLISTNUM(text, p, k) || !ConstantValue(static_cast<INT4>(k), v)) {
        if (!Failed()) mPutError("Illegal stored constant.");
        return false;
      }
      number(v);
    } else if (c == '\'') {
      const size_t close = text.find('\'', p + 1);
      const std::string name(text.substr(p + 1, close == std::string_view::npos ? std::string_view::npos : close - p - 1));
      if (name.size() > 32 || close == std::string_view::npos) return mPutError("Illegal Label"), false;
      std::string field = name + '\0';
      INT4 kind = 0, variable = 0, zero = 0;
      VARFND(FSTRING{field.data(), static_cast<INT4>(field.size())}, 0, kind, variable, zero,
             static_cast<INT4>(field.size()));
      if (kind != VT_CONST) return mPutError("Constant Expected"), false;
      if (!ConstantValue(variable, v)) return false;
      number(v);
      p = close;
    } else if (GETMACK() == 1 && std::isalpha(static_cast<unsigned char>(c))) {
      if (!MacroConstant(list, p, v)) return false;
      number(v);
    } else {
      skipped = true;
    }
  }
  if (colon) return mPutError("Format error"), false;
  return true;
}

void SkippedWarning(bool omit) {
  if (omit) return mChartNote({"* WARNING * Only positive integer and colon allowed,"}),
                mChartNote({"            other characters are ignored"});
  mChartNote({"* WARNING * Only positive integer and colon", " allowed,"});
  mChartNote({"            other characters are ignored"});
}

// The subgroups a list may name: the rows of the first data column (with RSUB,
// the subgroups).
INT4 TableSize(const ChartOptions& o) {
  const INT4 rows = o.RSUBGIVEN || o.COLS.empty() ? 0 : mFGetRCRowCt(VT_COL, o.COLS[0], 0);
  return std::max(rows, o.NSUBG);
}

bool OutOfTable(INT4 n, INT4 size) {
  if (n >= 1 && n <= size) return false;
  mPutError("Estimate parameters out of range");
  return true;
}

void Overlapped() { mChartNote({"* WARNING * Estimate ranges overlapped"}); }

// The column's values truncated and sorted; false after message 88 or 65.
bool ColumnList(std::vector<INT4>& values) {
  const INT4 c = mArgRef(1), rows = mFGetRCRowCt(VT_COL, c, 0);
  if (rows < 1) return REPERR(msg::kInvalidData, sev::kSevere), false;
  const double* v = mGetRCValuePtr(VT_COL, c);
  for (INT4 r = 0; r < rows; ++r) values.push_back(static_cast<INT4>(std::clamp(std::trunc(v[r]), -kLargest, kLargest)));
  std::sort(values.begin(), values.end());
  if (values.front() < 1) return REPERK(msg::kArgumentTooSmall, sev::kSevere), false;
  return true;
}

// The omitted numbers once each, with the warning when some came twice.
void OmitNumbers(ChartOptions& o, std::vector<INT4> numbers) {
  std::sort(numbers.begin(), numbers.end());
  const auto end = std::unique(numbers.begin(), numbers.end());
  if (end != numbers.end()) Overlapped();
  numbers.erase(end, numbers.end());
  QCOMITRANGES(o, numbers);
  o.ESTGIVEN = Failed() ? 0 : 1;
}

}  // namespace

void QCESTTEXT(ChartOptions& o, WorkArea&) {
  std::vector<Item> items;
  bool skipped = false;
  if (!ReadItems(items, skipped)) return;
  if (skipped) SkippedWarning(false);
  const INT4 size = TableSize(o);
  std::vector<INT4> counts(static_cast<size_t>(size) + 1, 0);
  for (Item& item : items) {
    if (item.from > item.to) std::swap(item.from, item.to);
    if (OutOfTable(item.from, size) || OutOfTable(item.to, size)) return;
    for (INT4 i = item.from; i <= item.to; ++i) ++counts[static_cast<size_t>(i)];
  }
  if (std::any_of(counts.begin(), counts.end(), [](INT4 c) { return c > 1; })) Overlapped();
  o.ESTFROM.clear(), o.ESTTO.clear();
  for (INT4 i = 1; i <= size; ++i) {
    if (counts[static_cast<size_t>(i)] == 0) continue;
    if (!o.ESTTO.empty() && o.ESTTO.back() == i - 1) {
      o.ESTTO.back() = i;
    } else {
      o.ESTFROM.push_back(i), o.ESTTO.push_back(i);
    }
  }
  o.ESTGIVEN = 1;
}

void QCESTCOL(ChartOptions& o, WorkArea&) {
  std::vector<INT4> values;
  // A refused column leaves no ranges in force: the parameters are estimated
  // from every subgroup.
  if (!ColumnList(values)) return void(o.ESTGIVEN = 0);
  o.ESTFROM.clear(), o.ESTTO.clear();
  for (INT4 v : values) {
    if (!o.ESTTO.empty() && v == o.ESTTO.back() + 1) {
      o.ESTTO.back() = v;
    } else {
      o.ESTFROM.push_back(v), o.ESTTO.push_back(v);
    }
  }
  o.ESTGIVEN = 1;
}

void QCOMITTEXT(ChartOptions& o, WorkArea&) {
  std::vector<Item> items;
  bool skipped = false;
  if (!ReadItems(items, skipped)) return;
  if (skipped) SkippedWarning(true);
  const INT4 size = TableSize(o);
  std::vector<INT4> numbers;
  for (const Item& item : items) {
    if (OutOfTable(item.from, size) || OutOfTable(item.to, size)) return;
    numbers.push_back(item.from);
    for (INT4 i = item.from + 1; i <= item.to; ++i) numbers.push_back(i);
  }
  OmitNumbers(o, numbers);
}

void QCOMITCOL(ChartOptions& o, WorkArea&) {
  std::vector<INT4> values;
  if (!ColumnList(values)) return;  // the ranges given before stay
  OmitNumbers(o, values);
}

void QCOMITRANGES(ChartOptions& o, std::span<const INT4> omitted) {
  o.ESTFROM.clear(), o.ESTTO.clear();
  INT4 expected = 1;
  for (INT4 v : omitted) {
    if (v < expected) {
      OUTASSERT(FSTRING{const_cast<char*>("QCHARTRD"), 8}, 8, FSTRING{const_cast<char*>("425700"), 6}, 6);
      return;
    }
    if (v > expected) o.ESTFROM.push_back(expected), o.ESTTO.push_back(v - 1);
    expected = v + 1;
  }
  if (!omitted.empty() && omitted.back() < o.NSUBG) o.ESTFROM.push_back(omitted.back() + 1), o.ESTTO.push_back(-o.NSUBG);
}

// The tests are stored only from a list that was read whole; a refused list
// leaves the tests chosen before, except that a test number above 8 clears them.
void QCTESTLIST(ChartOptions& o, WorkArea&) {
  std::vector<INT4> tests;
  if (mArgCount() >= 1 && mArgKind(1) == VT_COL) {
    if (mArgCount() != 1) return REPERK(msg::kIllegalArgumentCount, sev::kSevere);
    const INT4 c = mArgRef(1), rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows < 1) return REPERR(msg::kInvalidData, sev::kSevere);
    const double* v = mGetRCValuePtr(VT_COL, c);
    for (INT4 r = 0; r < std::min(rows, kTestLimit); ++r) tests.push_back(static_cast<INT4>(std::clamp(std::trunc(v[r]), -1.0, 99.0)));
  } else {
    std::vector<Item> items;
    bool skipped = false;
    if (!ReadItems(items, skipped)) return;
    if (skipped) SkippedWarning(false);
    for (const Item& item : items) {
      if (item.from > kTestLimit || item.to > kTestLimit) return o.NTESTS = 0, mPutError("Maximum number of tests = 8.");
      tests.push_back(item.from);
      const INT4 step = item.to >= item.from ? 1 : -1;
      for (INT4 t = item.from + step; item.range && t != item.to + step; t += step) tests.push_back(t);
    }
  }
  if (tests.size() > static_cast<size_t>(kTestLimit)) tests.resize(kTestLimit);
  std::copy(tests.begin(), tests.end(), o.TESTS.begin());
  o.NTESTS = static_cast<INT4>(tests.size());
}
