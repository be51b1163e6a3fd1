// The reservations of the variables an invocation names (see MacroRun.h): while
// the local slots are picked, the empty nameless variables of the invoking lines
// carry the reservation mark, so none of them is taken as a slot.
#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroRun.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMaxTokens = 80;
constexpr INT4 kKinds[] = {VT_CONST, VT_COL, VT_MAT};

void Reserve(INT4 kind, INT4 number) {
  if (mEmptyNameless(kind, number)) VARRSV(kind, number);
}

// A letter of a kind followed only by digits whose number lies above the kind's
// count (C1001, M101): an explicit reference out of range.
bool ReferenceOutOfRange(const std::string& name) {
  if (name.size() < 2) return false;
  const char letter = static_cast<char>(mToUpper(name[0]));
  double count = 0.0;
  if (mIsCharColumnAbbr(letter)) count = kMacroColumnCount;
  else if (mIsCharKonstantAbbr(letter)) count = kMacroConstantCount;
  else if (mIsCharMatrixAbbr(letter)) count = kMacroMatrixCount;
  else return false;
  double value = 0.0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    value = value * 10.0 + (name[i] - '0');
  }
  return value > count;
}

// The scan of the invoking lines: the current line and position, the place the
// errors name (0 main command, 1 subcommand) and the subcommand's name.
class InvocationScan {
 public:
  explicit InvocationScan(const std::vector<std::string>& lines) : lines_(lines) {}

  // Takes the file name after the call keyword, on the next line when the
  // keyword is followed only by a continuation mark.
  bool TakeName(std::string& name) { return GTNM(lines_, line_, position_, name); }

  bool ReserveAll() {
    // What a "-" may follow: a reference (kind above 0) or a quoted text.
    struct RangeStart {
      INT4 kind = 0, number = 0;
      std::string quoted;
    } start;
    for (;;) {
      MacroToken t;
      if (!Next(t)) return false;
      // A line that ends without a mark ends the invocation.
      if (t.type == kTokenEnd) return true;
      const INT4 last = Last();
      const std::string& c = t.text;
      if (t.type == kTokenName) {
        INT4 kind = 0, encoded = 0, number = 0;
        MPARSEVAR(c.data(), static_cast<INT4>(c.size()), kind, encoded, number);
        start = {};
        if (kind > 0) {
          Reserve(kind, number);
          start.kind = kind;
          start.number = number;
        } else if (ReferenceOutOfRange(c)) {
          mMacroError(21, 6, c, place_);
          return false;
        }
      } else if (t.type == kTokenNumber || c == ":") {
        start = {};
      } else if (c == "'" || c == "\"") {
        if (!SkipQuote(t)) return false;
        start = {};
        start.quoted = Line().substr(static_cast<size_t>(t.start) - 1, static_cast<size_t>(position_ - t.start));
      } else if (c == "-") {
        if (!start.quoted.empty()) {
          mMacroError(11, 6, start.quoted, place_);
          return false;
        }
        if (start.kind == 0) return SyntaxError();
        if (!Range(start.kind, start.number)) return false;
        start = {};
      } else if ((c == "&" && t.start == last) || (c == "+" && t.start == last - 1 && EndsInPlusPlus())) {
        if (!NextLine(false)) return true;
        start = {};
      } else if (c == ";" && t.start == last) {
        if (!NextLine(true)) return true;
        start = {};
      } else if (c == "." && t.start == last) {
        return true;
      } else {
        return SyntaxError();
      }
    }
  }

 private:
  const std::string& Line() const { return lines_[static_cast<size_t>(line_)]; }
  INT4 Last() const { return static_cast<INT4>(Line().size()); }
  bool EndsInPlusPlus() const {
    const std::string& line = Line();
    return line.size() >= 2 && line.compare(line.size() - 2, 2, "++") == 0;
  }

  // The next token of the current line, counted against the limit.
  bool Next(MacroToken& t) {
    t = mScanToken(Line(), position_, Last());
    if (t.type == kTokenEnd) return true;
    if (++tokens_ > kMaxTokens) {
      mMacroInternalError("MCKAG,2");
      REPERR(msg::kSystemError, sev::kSevere);
      return false;
    }
    return true;
  }

  // Moves past the quoted text that opens at the token.
  bool SkipQuote(const MacroToken& t) {
    INT4 close = -1;
    FINDQUOTE(Line().data(), Last(), t.start, close);
    if (close < 0) {
      mMacroError(50, 6, subcommand_, place_);
      return false;
    }
    position_ = close + 1;
    return true;
  }

  // The end of a range after "-": a reference of the start's kind; every
  // variable after the start up to the end is reserved.
  bool Range(INT4 kind, INT4 start) {
    MacroToken t;
    if (!Next(t)) return false;
    if (t.type == kTokenChar && (t.text == "'" || t.text == "\"")) {
      if (!SkipQuote(t)) return false;
      return ThroughError();
    }
    if (t.type != kTokenName) return ThroughError();
    INT4 endKind = 0, encoded = 0, end = 0;
    MPARSEVAR(t.text.data(), static_cast<INT4>(t.text.size()), endKind, encoded, end);
    if (endKind <= 0) {
      if (ReferenceOutOfRange(t.text)) {
        mMacroError(21, 6, t.text, place_);
        return false;
      }
      return SyntaxError();
    }
    if (endKind != kind) return ThroughError();
    const INT4 step = end >= start ? 1 : -1;
    for (INT4 n = start; n != end;) {
      n += step;
      Reserve(kind, n);
    }
    return true;
  }

  // Goes on with the next line (a subcommand line: its first token is the
  // subcommand's name); false when there is none.
  bool NextLine(bool subcommand) {
    if (line_ + 1 >= static_cast<INT4>(lines_.size())) return false;
    ++line_;
    position_ = 1;
    if (subcommand) {
      place_ = 1;
      MacroToken name;
      if (!Next(name)) return false;
      subcommand_ = name.text;
    }
    return true;
  }

  bool SyntaxError() {
    mMacroError(27, 6, subcommand_, place_);
    return false;
  }
  bool ThroughError() {
    mMacroError(51, 6, subcommand_, place_);
    return false;
  }

  const std::vector<std::string>& lines_;
  INT4 line_ = 0;
  INT4 position_ = 1;
  INT4 tokens_ = 0;
  INT4 place_ = 0;
  std::string subcommand_;
};

}  // namespace

bool MCKAG(const MacroInvocation& run, std::string& name) {
  std::vector<std::string> lines{run.line};
  lines.insert(lines.end(), run.lines.begin(), run.lines.end());
  InvocationScan scan(lines);
  name.clear();
  return scan.TakeName(name) && scan.ReserveAll();
}

void MCUNRS() {
  for (const INT4 kind : kKinds) {
    const INT4 last = std::min(mGetLastVarID(kind), kind == VT_MAT ? kMacroMatrixCount : kMacroColumnCount);
    for (INT4 number = std::max(mGetFirstVarID(kind), 1); number <= last; ++number)
      if (ISRSV(kind, number)) VARUNR(kind, number);
  }
}
