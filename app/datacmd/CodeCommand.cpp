// CODE: values and ranges listed on the command line, in groups each followed by
// its new value, recoded from input columns into output columns.
//
// The whole line (with its continuation lines) is read first; a fault prints the
// line with an X under the offending token and a " *** " text, and nothing is
// written. Every input is located before any output is prepared, so an output may
// be one of the inputs. Each row is tried against at most 50 entries, in the order
// written, the first match giving the new value.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/TextCompare.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "datacmd/CodeTokens.h"
#include "datacmd/ContinuationLines.h"
#include "datacmd/DataCommands.h"
#include "interp/CommandKit.h"
#include "interp/MacroSession.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kEntryLimit = 50;
constexpr INT4 kHere = 0;
constexpr double kRelative = 1.0E-12;
// 0.001 as the single-precision constant it is, widened: 0.0010000000474974513.
constexpr double kShare = static_cast<double>(0.001f);

enum class Kind { kUnset, kNumeric, kText };

struct Entry {
  double low = 0.0, high = 0.0, tolerance = 0.0;
  bool missing = false;
  std::string text;
  INT4 group = 0;  // index of the group's target
};

struct Target {
  double value = 0.0;
  std::string text;
};

struct ColumnItem {
  INT4 column = 0;  // 0 for the dash of a range
  INT4 position = 0;
};

struct CodeTable {
  std::vector<Entry> entries;
  std::vector<Target> targets;
  Kind source = Kind::kUnset;
  Kind target = Kind::kUnset;
  INT4 targetWidth = 0;
  std::vector<ColumnItem> items;
};

// A fault found while reading: the line, an X under the token, the text.
struct Fault {
  const char* text = nullptr;
  INT4 position = 0;
  bool marked = true;
};

void Report(const Fault& fault) {
  if (fault.marked) {
    ECHOFORCE();
    const INT4 shift = mMacroSessionState().paused ? 7 : 6;
    OUTTAB(fault.position + shift);
    OUTCHAR('X');
    OUTFLUSH();
  }
  mPutForcedLine(fault.text);
  OUTFLUSH();
  if (mErrorCount() == 0) REPERR(msg::kImpossible, sev::kSevere);
}

// The token stream over the command line and its continuation lines.
class Tokens {
 public:
  explicit Tokens(WorkArea& WORK) : work_(WORK) { Start(true); }
  CodeToken Next() {
    for (;;) {
      CodeToken t = tokenizer_.Next();
      if (t.kind != CodeTokenKind::kEnd || !continues_) return t;
      if (!mReadContinuationLine(work_)) return t;
      Start(false);
    }
  }

 private:
  void Start(bool commandLine) {
    INT4 start = 1, end = 0;
    mCodeLineRegion(commandLine, start, end, continues_);
    tokenizer_ = CodeTokenizer(start, end);
  }
  WorkArea& work_;
  CodeTokenizer tokenizer_{1, 0};
  bool continues_ = false;
};

bool IsValue(const CodeToken& t) { return t.kind == CodeTokenKind::kNumber || t.kind == CodeTokenKind::kText; }

// Fixes a kind by its first use; false when a later use differs.
bool SameKind(Kind& fixed, const CodeToken& t) {
  const Kind k = t.kind == CodeTokenKind::kText ? Kind::kText : Kind::kNumeric;
  if (fixed == Kind::kUnset) fixed = k;
  return fixed == k;
}

// Reads the code groups and the column list. Returns false after reporting a fault.
bool ReadLine(CodeTable& table, WorkArea& WORK) {
  Tokens tokens(WORK);
  CodeToken t = tokens.Next();
  auto fail = [&](const char* text, bool marked = true) {
    if (t.kind == CodeTokenKind::kTooLong) {
      REPERR(msg::kTextTooLong, sev::kSevere);
      return false;
    }
    if (t.kind == CodeTokenKind::kError) text = t.message;
    Report({text, t.position, marked});
    return false;
  };
  if (t.kind != CodeTokenKind::kOpen) return fail(" *** Expecting (", t.kind == CodeTokenKind::kError);
  while (t.kind == CodeTokenKind::kOpen) {
    t = tokens.Next();
    if (!IsValue(t)) return fail(" *** ( not followed by a number");
    const INT4 group = static_cast<INT4>(table.targets.size());
    while (IsValue(t)) {
      if (static_cast<INT4>(table.entries.size()) == kEntryLimit) return fail(" *** More than 50 values or ranges", false);
      if (!SameKind(table.source, t)) return fail(" *** Mixing text and numerical data");
      Entry e;
      e.low = e.high = t.value;
      e.missing = t.missing;
      e.text = t.text;
      e.group = group;
      const CodeToken first = t;
      t = tokens.Next();
      if (t.kind == CodeTokenKind::kColon) {
        t = tokens.Next();
        if (first.kind == CodeTokenKind::kText || t.kind == CodeTokenKind::kText)
          return fail(" *** Mixing text and numerical data");
        if (first.missing || (t.kind == CodeTokenKind::kNumber && t.missing))
          return fail(" *** Missing value cannot be followed or preceded by :");
        if (t.kind != CodeTokenKind::kNumber) return fail(" *** :(range) error");
        e.low = std::min(first.value, t.value);
        e.high = std::max(first.value, t.value);
        t = tokens.Next();
      }
      e.tolerance = std::fabs(e.high) * kRelative;
      table.entries.push_back(std::move(e));
    }
    if (t.kind != CodeTokenKind::kClose) return fail(" *** Expecting ) or number");
    t = tokens.Next();
    if (!IsValue(t)) return fail(" *** Expecting target value");
    if (!SameKind(table.target, t)) return fail(" *** Mixing text and numerical data");
    table.targets.push_back({t.value, t.text});
    table.targetWidth = std::max(table.targetWidth, static_cast<INT4>(t.text.size()));
    t = tokens.Next();
  }
  if (t.kind != CodeTokenKind::kColumn) return fail(" *** Illegal code construct");
  while (t.kind == CodeTokenKind::kColumn) {
    table.items.push_back({t.column, t.position});
    t = tokens.Next();
    if (t.kind == CodeTokenKind::kDash) {
      table.items.push_back({0, t.position});
      t = tokens.Next();
      if (t.kind != CodeTokenKind::kColumn) return fail(" *** Illegal code construct");
    }
  }
  if (t.kind != CodeTokenKind::kEnd) return fail(" *** Illegal code construct");
  return true;
}

struct Pair {
  INT4 input = 0, output = 0, position = 0;
};

// The column list expanded (Cm-Cn is every column from m to n) and paired.
std::vector<Pair> Pairs(const CodeTable& table, INT4& oddAt) {
  std::vector<ColumnItem> list;
  for (size_t i = 0; i < table.items.size(); ++i) {
    const ColumnItem& item = table.items[i];
    if (item.column != 0) {
      list.push_back(item);
      continue;
    }
    const INT4 from = table.items[i - 1].column, to = table.items[i + 1].column;
    const INT4 step = to >= from ? 1 : -1;
    for (INT4 c = from + step; c != to; c += step) list.push_back({c, item.position});
  }
  std::vector<Pair> pairs;
  oddAt = 0;
  if (list.size() % 2 != 0) {
    oddAt = list.back().position;
    return pairs;
  }
  const size_t half = list.size() / 2;
  for (size_t i = 0; i < half; ++i) pairs.push_back({list[i].column, list[half + i].column, list[i].position});
  return pairs;
}

struct Located {
  INT4 address = 0, rows = 0, width = 0;
};

// The note for values that matched no entry and could not be copied.
void UncodedNote(bool textTargets) {
  const char first[] = "* NOTE * You did not specify the coding for some entries in the input columns.";
  mPutText(first);
  OUTLINE();
  const char* second = textTargets ? "         These were coded as blanks, the missing value code for text data."
                                   : "         These were coded as *, the missing value code for numeric data.";
  mPutText(second);
  OUTLINE();
}

class Coder {
 public:
  Coder(const CodeTable& table, WorkArea& WORK) : t_(table), work_(WORK) {}

  // Codes one located input into column out; true when some value had to become
  // missing (or blank) without being so.
  bool Code(const Located& in, INT4 out, INT4 width) {
    const bool textIn = t_.source == Kind::kText;
    const bool textOut = t_.target == Kind::kText;
    if (textOut) {
      TXTALC(in.rows, width, out, work_);
    } else {
      const INT4 options = 0, fresh = 1;
      COLALC(in.rows, out, options, fresh, work_);
    }
    if (mErrorCount() > 0) return false;
    const INT4 target = mFGetRCAddress(VT_COL, out, kHere);
    const INT4 inWords = textIn ? CHRWRD(in.width) : 1;
    const INT4 outWords = textOut ? CHRWRD(width) : 1;
    const double shared = textIn ? 0.0 : SharedTolerance(in);
    bool uncoded = false;
    for (INT4 r = 0; r < in.rows; ++r) {
      const char* text = textIn ? work_.WordChars(in.address + r * inWords + 1) : nullptr;
      const double x = textIn ? 0.0 : work_.Words(in.address + 1)[r];
      const INT4 k = textIn ? MatchText(text, in.width) : MatchNumber(x, shared);
      char* textTo = textOut ? work_.WordChars(target + r * outWords + 1) : nullptr;
      double* to = textOut ? nullptr : work_.Words(target + 1) + r;
      if (textOut) std::memset(textTo, ' ', static_cast<size_t>(outWords) * 8);
      if (k >= 0) {
        const Target& g = t_.targets[static_cast<size_t>(t_.entries[static_cast<size_t>(k)].group)];
        if (textOut) std::memcpy(textTo, g.text.data(), g.text.size());
        else *to = g.value;
      } else if (textIn == textOut) {
        if (textOut) std::memcpy(textTo, text, static_cast<size_t>(in.width));
        else *to = x;
      } else {
        if (!textOut) *to = kMissingValue;
        uncoded = uncoded || (textIn ? !Blank(text, in.width) : x != kMissingValue);
      }
    }
    return uncoded;
  }

 private:
  static bool Blank(const char* text, INT4 n) { return std::all_of(text, text + n, [](char c) { return c == ' '; }); }

  // M x 1E-12 x 0.001, M the largest absolute non-missing value.
  double SharedTolerance(const Located& in) const {
    const double* x = work_.Words(in.address + 1);
    double m = 0.0;
    for (INT4 r = 0; r < in.rows; ++r)
      if (x[r] != kMissingValue) m = std::max(m, std::fabs(x[r]));
    return m * kRelative * kShare;
  }

  INT4 MatchNumber(double x, double shared) const {
    const bool missing = x == kMissingValue;
    for (size_t k = 0; k < t_.entries.size(); ++k) {
      const Entry& e = t_.entries[k];
      if (e.missing || missing) {
        if (e.missing && missing) return static_cast<INT4>(k);
        continue;
      }
      const double tol = e.tolerance + shared;
      if (e.low - tol <= x && x <= e.high + tol) return static_cast<INT4>(k);
    }
    return -1;
  }

  INT4 MatchText(const char* text, INT4 width) const {
    for (size_t k = 0; k < t_.entries.size(); ++k) {
      const std::string& e = t_.entries[k].text;
      if (mCompareBlankPaddedText(text, width, e.data(), static_cast<INT4>(e.size())) == 0) return static_cast<INT4>(k);
    }
    return -1;
  }

  const CodeTable& t_;
  WorkArea& work_;
};

}  // namespace

void CODECMD(WorkArea& WORK) {
  CodeTable table;
  if (!ReadLine(table, WORK)) return;
  INT4 oddAt = 0;
  const std::vector<Pair> pairs = Pairs(table, oddAt);
  if (oddAt > 0) return Report({" *** The number of columns must be even", oddAt});

  // Every input as it stands now, checked before anything is written.
  std::vector<Located> inputs;
  INT4 words = 0;
  for (const Pair& p : pairs) {
    const Located in{mFGetRCAddress(VT_COL, p.input, kHere), mFGetRCRowCt(VT_COL, p.input, kHere),
                     mFGetRCTextWidth(VT_COL, p.input, kHere)};
    if (in.rows <= 0) return Report({" *** Empty column", p.position});
    if (mIsRCDateTime(VT_COL, p.input)) return Report({" *** Date/Time column not allowed with CODE", p.position});
    if ((in.width > 0) != (table.source == Kind::kText)) return Report({" *** Mixing text and numerical data", p.position});
    words += in.width > 0 ? in.rows * CHRWRD(in.width) : in.rows;
    inputs.push_back(in);
  }
  WRKCHK(words, WORK);
  if (mErrorCount() > 0) return;

  Coder coder(table, WORK);
  bool uncoded = false;
  INT4 width = table.targetWidth;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (table.source == Kind::kText) width = std::max(width, inputs[i].width);
    if (coder.Code(inputs[i], pairs[i].output, table.target == Kind::kText ? width : 0)) uncoded = true;
    if (mErrorCount() > 0) return;
  }
  if (uncoded) UncodedNote(table.target == Kind::kText);
}
