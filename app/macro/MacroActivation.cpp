// Activation of a local macro routine (see MacroFrame.h): the invocation's
// actual arguments, their binding to the template, the declared locals and
// their release.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "worksheet/WorkVariable.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/MacroArgumentServices.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroSubstitution.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kMaxTokens = 80;
constexpr INT4 kQuotedTextLimit = 260;  // a text constant's longest text

// Records lie end to end, six words each, so field 3 of record 2 is word 15. For an actual the
// fields are kind, name position, name length, suffix, value and mark, in the order
// MacroActuals::Add writes them. The index is not checked here.
INT4 Word(const std::vector<INT4>& records, INT4 index, INT4 field) {
  return records[static_cast<size_t>(index * 6 + field)];
}

// The scan of the invoking lines for their actual arguments.
class ActualScan {
 public:
  // The lines and the actuals are held by reference, so both must outlive the scan.
  ActualScan(const std::vector<std::string>& lines, MacroActuals& actuals, bool call)
      : lines_(lines), actuals_(actuals), call_(call) {}

  // Reads one token per turn, from where GTNM leaves line and position after the routine's name,
  // and appends records to the actuals. False means the scan stopped early, and the records added
  // so far stay in the list.
  bool Run() {
    std::string routine;
    if (!GTNM(lines_, line_, position_, routine)) return false;
    // A 98 record opens the routine's own arguments, as a 99 record opens a subcommand's.
    // Binder::Template pairs it with the 98 record of the template.
    actuals_.Add(98, {}, -1, -1, -1);
    bool rangeOpen = false;
    INT4 previousKind = 0, previousNumber = 0;
    bool previousQuoted = false;
    std::string previousText;
    for (INT4 turn = 0;; ++turn) {
      // Turns 0 to 80 may run; an 82nd turn ends the scan. Tokens read inside StartEnd and the
      // name after a ";" take no turn of their own.
      if (turn > kMaxTokens) {
        mMacroInternalError("MENAG,2");
        return false;
      }
      const MacroToken t = mScanToken(Line(), position_, Last());
      const std::string& c = t.text;
      if (t.type == kTokenEnd) break;
      // A start:end list needs its ":" right after the number, so any other token cancels the
      // pending start.
      if (t.type != kTokenNumber && c != ":") startValue_ = kNoStart;
      if (t.type == kTokenName || c == "'" || c == "\"") {
        const bool quoted = t.type != kTokenName;
        std::string name = c;
        if (quoted) {
          INT4 close = -1;
          FINDQUOTE(Line().data(), Last(), t.start, close);
          if (close < 0) return Error(50, {});
          // Columns count from 1. With quotes in columns 5 and 9, substr(5, 3) takes columns 6 to
          // 8, and the scan goes on at column 10.
          name = Line().substr(static_cast<size_t>(t.start), static_cast<size_t>(close - t.start - 1));
          position_ = close + 1;
        }
        INT4 kind = 0, encoded = 0, number = 0;
        // Unquoted names on a CALL line belong to the calling routine, so CallName resolves them
        // there and also finishes an open range.
        if (call_ && !quoted) {
          if (!CallName(name, quoted, rangeOpen, previousKind)) return false;
          rangeOpen = false;
          continue;
        }
        if (quoted) {
          std::string terminated = name;
          // A text longer than any name names no variable (and is never looked up as one).
          const bool mayName = t.text == "'" && terminated.size() < MAX_LABEL_LENGTH;
          if (mayName && mFindVarByName(terminated.c_str(), kind, number)) {
            // The same offsets serve the range loop below: constant or column 3 is recorded as
            // 1003, while a matrix has kMacroMatrixCount added to its number.
            encoded = number + (kind == 4 ? kMacroMatrixCount : 1000);
          } else {
            // Any other quoted text is a text, held by a new local constant, which
            // an argument declared MCONSTANT takes (a title, say).
            if (rangeOpen) return Error(11, name);
            encoded = TextConstant(name);
            if (encoded < 0) return false;
            actuals_.Add(2, name, 0, encoded, -1);
            // The kind is set although a text cannot start a range, so that a "-" after it reaches
            // the test for quoted names and the error names this text.
            previousKind = 2;
            previousQuoted = true;
            previousText = name;
            continue;
          }
        } else {
          MPARSEVAR(name.data(), static_cast<INT4>(name.size()), kind, encoded, number);
        }
        if (kind < 2) return NotFound(name);
        if (rangeOpen) {
          rangeOpen = false;
          if (quoted) return Error(11, name);
          if (kind != previousKind) return Error(51, {});
          // The first end is in the list already, so K5-K3 adds K4 and then K3, and K3-K3 adds
          // nothing. Both ends must be of one kind, since the step is applied to the numbers
          // alone.
          const INT4 step = number >= previousNumber ? 1 : -1;
          const INT4 count = kind == 4 ? kMacroMatrixCount : 1000;
          for (INT4 n = previousNumber + step; n != number + step; n += step) {
            std::string text = Letter(kind);
            text.append(std::to_string(n));
            actuals_.Add(kind, text, 0, n + count, 0);
          }
          // The end of a range cannot start another one: a further "-" finds no previous kind and
          // ends in error 27.
          previousKind = 0;
          continue;
        }
        actuals_.Add(kind, name, 0, encoded, 0);
        previousKind = kind;
        previousNumber = number;
        previousQuoted = quoted;
        previousText = name;
        continue;
      }
      if (c == "-" && previousKind > 0) {
        if (previousQuoted) return Error(11, previousText);
        rangeOpen = true;
        // CallName clears the caller's previousKind before it compares the two ends, so it needs
        // this copy.
        previousKind_ = previousKind;
        continue;
      }
      if (t.type == kTokenNumber) {
        // A typed number is passed as a fresh local constant. It clears previousKind, so a "-"
        // after it opens no range, but it arms startValue_ for a ":" that may follow.
        const INT4 local = mNewLocalConstant(t.value);
        if (local < 0) return false;
        actuals_.Add(2, c, 0, local, -1);
        previousKind = 0;
        startValue_ = t.value;
        continue;
      }
      if (c == ":" && startValue_ != kNoStart) {
        if (!StartEnd()) return false;
        continue;
      }
      // A line goes on in the next one when its last character is "&" or it ends in "++"; the
      // first "+" of the pair is the token met here. With no line left, the list simply ends.
      if ((c == "&" && t.start == Last()) || (c == "+" && t.start == Last() - 1 && EndsInPlusPlus())) {
        if (!NextLine()) break;
        continue;
      }
      // A ";" at the end of a line makes the next line a subcommand. From then on place_ is 1,
      // which is passed along with errors.
      if (c == ";" && t.start == Last()) {
        if (!NextLine()) break;
        place_ = 1;
        const MacroToken name = mScanToken(Line(), position_, Last());
        // The record's last line may end the list in place of a subcommand: a
        // first word END, or a "." standing alone.
        const bool lastLine = line_ + 1 == Lines();
        if (lastLine && name.text == "." && name.start == Last()) break;
        if (name.type != kTokenName) return Error(27, {});
        if (mSameText(name.text, "END") && name.text.size() == 3 && lastLine) break;
        subcommand_ = name.text;
        // The 99 record carries the name as the caller wrote it. Binder::Match finds it just
        // before the subcommand's first actual when it reports a wrong count.
        actuals_.Add(99, name.text, -1, -1, -1);
        previousKind = 0;
        continue;
      }
      if (c == "." && t.start == Last()) break;
      return Error(27, {});
    }
    // A "-" with no end after it is noticed here, once the tokens have run out.
    if (rangeOpen) return Error(51, {});
    // An empty list makes Template take its path for an invocation without arguments.
    if (actuals_.Count() == 1) actuals_.records.clear();  // a 98 record with nothing after it
    return true;
  }

 private:
  // Marks that no start is pending. It is compared for exact equality, so it must lie outside the
  // numbers a user would start a list with.
  static constexpr double kNoStart = -1.0e300;

  // start:end after a number: the values start + step, start + 2 step, ... up to
  // end become new local constants (the start is in the list already).
  bool StartEnd() {
    const double start = startValue_;
    // The start is used up at once, so in 1:3:5 the second ":" finds none and is refused.
    startValue_ = kNoStart;
    const MacroToken t = mScanToken(Line(), position_, Last());
    // The end stays UNSET when the token is neither a number nor the name of a constant, and the
    // test below then gives error 57, as it does for a missing value.
    double end = kSystemConstants.UNSET;
    if (t.type == kTokenNumber) {
      end = t.value;
    } else if (t.type == kTokenName) {
      INT4 kind = 0, encoded = 0, number = 0;
      MPARSEVAR(t.text.data(), static_cast<INT4>(t.text.size()), kind, encoded, number);
      if (kind == 2) mGetConstValue(number, end);
    }
    if (end == kSystemConstants.UNSET || end == kMissingValue || start == kMissingValue)
      return Error(57, {});
    const double step = end >= start ? 1.0 : -1.0;
    // The step is one whole unit toward the end, and a fraction left over is dropped: 1:4 adds 2,
    // 3 and 4, 1:3.5 adds 2 and 3, and 5:3 adds 4 and 3.
    const INT4 count = static_cast<INT4>(std::floor(std::fabs(end - start)));
    for (INT4 i = 1; i <= count; ++i) {
      const INT4 local = mNewLocalConstant(start + i * step);
      if (local < 0) return false;
      // These values get no name, so ActualName gives an empty text for them.
      actuals_.Add(2, {}, 0, local, -1);
    }
    return true;
  }

  // A new local constant holding a quoted text, a doubled quote read as one; -1
  // when none is left, or after error 55 for a text longer than a constant holds.
  static INT4 TextConstant(const std::string& inner) {
    // One place more than the limit, so that the extra character MQTSCAN may let through still
    // fits.
    std::string text(kQuotedTextLimit + 1, ' ');
    INT4 length = 0;
    // MQTSCAN lets one character more than its limit through: a 261st character
    // is refused, not cut off unseen.
    MQTSCAN(inner.data(), static_cast<INT4>(inner.size()), text.data(), length, kQuotedTextLimit - 1);
    if (MacroReportFailed()) return -1;
    // The buffer was filled with blanks to its full size, so it is cut to the scanned length
    // before it is stored.
    text.resize(static_cast<size_t>(std::clamp<INT4>(length, 0, kQuotedTextLimit)));
    return mNewLocalConstant(0.0, &text);
  }

  // Returns false in every case, so that a caller can report and leave the scan in one statement.
  bool NotFound(const std::string& name) {
    mMacroError(21, 4, name, place_);
    mPutForcedLine(call_ ? "          Perhaps a variable is not declared or there is extra text."
                     : "          Perhaps a variable name is not in quotes or there is extra text.");
    return false;
  }

  // A name of a CALL line, resolved in the caller's tables; after "-" the end of
  // a range within one suffixed name.
  bool CallName(const std::string& name, bool quoted, bool rangeOpen, INT4& previousKind) {
    (void)quoted;
    // Tries the name as a worksheet variable first, then in the caller's macro tables through
    // MRESNAME. Without an open range it records the variable and remembers it as a possible range
    // start; with one it adds the elements after that start.
    INT4 kind = 0, encoded = 0, number = 0;
    MPARSEVAR(name.data(), static_cast<INT4>(name.size()), kind, encoded, number);
    if (kind > 0 && mDeclaredMacroName(name)) kind = 0;  // the caller's own K1, not the worksheet's
    INT4 value = encoded, order = -1, suffix = 0, base = static_cast<INT4>(name.size());
    // A variable flagged 'G' is refused with error 58 before it can become an argument.
    if (kind > 0 && mMacroFlag(kind, number) == 'G') return Error(58, name);
    if (kind <= 0) {
      INT4 suffixLength = 0;
      PARSESUFFIX(name.data(), static_cast<INT4>(name.size()), base, suffixLength, suffix);
      if (MacroReportFailed()) return false;
      // MRESNAME hands its result back through the shared look-up record, so the suffix length is
      // set there beforehand, and the fields needed later are copied out below before another
      // look-up can change them.
      mMacroLookup().suffixLength = suffixLength;
      MRESNAME(name.data(), base, suffix);
      const MacroLookupResult& r = mMacroLookup();
      // Kinds 2, 3 and 4, a constant, a column and a matrix, can be passed. Whatever else the
      // look-up finds is reported as not found.
      if (r.foundKind < 2 || r.foundKind > 4) return NotFound(name);
      if (r.foundValue == -2) return Error(3, name);
      if (r.foundValue < 0) return Error(26, name);
      kind = r.foundKind;
      value = r.foundValue;
      order = r.foundOrder;
    }
    if (!rangeOpen) {
      actuals_.Add(kind, name, suffix, value, 0);
      previousKind = kind;
      previousOrder_ = order;
      previousSuffix_ = suffix;
      previousBase_ = name.substr(0, static_cast<size_t>(base));
      return true;
    }
    previousKind = 0;
    // A worksheet name such as K1 keeps order -1 because it has no declaration here, so it cannot
    // be either end of a range on a CALL line.
    if (kind != previousKind_ || order < 0 || previousOrder_ < 0) return Error(51, {});
    if (order != previousOrder_) {
      // Across declarations: the rest of the first name's range, the declarations
      // of the kind in between and the second name's range up to its suffix, each
      // variable named for the call when it has no name.
      return mWalkThroughDeclarations(previousOrder_, previousSuffix_, order, suffix, kind, false,
                                      [this, kind](const std::string& declared, INT4 s, INT4 value) {
                                        INT4 length = static_cast<INT4>(declared.size());
                                        // The eight blanks leave room for MAPPSUF to write the
                                        // suffix behind the name; the text is then cut to the
                                        // length it returns.
                                        std::string element = declared + std::string(8, ' ');
                                        MAPPSUF(element.data(), length, s, length);
                                        element.resize(static_cast<size_t>(length));
                                        INT4 named = 0;
                                        MNAMEVAR(element, kind, value, named);
                                        // The result of MNAMEVAR is kept as the record's mark,
                                        // which MRRLSE later passes to MCNAMCLR with the rest of
                                        // the list.
                                        actuals_.Add(kind, element, s, value, named);
                                        return true;
                                      });
    }
    // Both ends lie in one declaration, so stepping the suffix is enough: x.2-x.5 adds x.3, x.4
    // and x.5, and the range may run downward too.
    const INT4 step = suffix >= previousSuffix_ ? 1 : -1;
    for (INT4 s = previousSuffix_ + step; s != suffix + step; s += step) {
      // The look-up gets a copy, so the loop's counter stays its own whatever becomes of the
      // argument.
      INT4 sx = s;
      MRESNAME(previousBase_.data(), static_cast<INT4>(previousBase_.size()), sx);
      const MacroLookupResult& r = mMacroLookup();
      const std::string element = previousBase_ + "." + std::to_string(s);
      if (r.foundValue == -2) return Error(3, element);
      if (r.foundValue < 0) return Error(26, element);
      actuals_.Add(kind, element, s, r.foundValue, 0);
    }
    return true;
  }

  static std::string Letter(INT4 kind) { return kind == 2 ? "K" : kind == 3 ? "C" : "M"; }
  const std::string& Line() const { return lines_[static_cast<size_t>(line_)]; }
  // Column of the last character that is not a blank, counted from 1. A blank line gives 0,
  // because npos + 1 wraps round to zero.
  INT4 Last() const { return static_cast<INT4>(Line().find_last_not_of(' ') + 1); }
  INT4 Lines() const { return static_cast<INT4>(lines_.size()); }
  bool EndsInPlusPlus() const { return Last() >= 2 && Line().compare(static_cast<size_t>(Last()) - 2, 2, "++") == 0; }
  // On the last line it returns false and moves nothing; otherwise reading starts again at column
  // 1.
  bool NextLine() {
    if (line_ + 1 >= Lines()) return false;
    ++line_;
    position_ = 1;
    return true;
  }
  // An empty subject is replaced by the current subcommand, which is itself empty while the
  // routine's own arguments are read. The result is false in every case.
  bool Error(INT4 code, const std::string& subject) {
    mMacroError(code, 4, subject.empty() ? subcommand_ : subject, place_);
    return false;
  }

  const std::vector<std::string>& lines_;
  MacroActuals& actuals_;
  bool call_ = false;
  double startValue_ = kNoStart;
  // These describe the name before a "-" on a CALL line: kind, declaration index, suffix and,
  // below, the name without its suffix.
  INT4 previousKind_ = 0, previousOrder_ = -1, previousSuffix_ = 0;
  std::string previousBase_;
  INT4 line_ = 0;
  INT4 position_ = 1;
  // 0 while the routine's own arguments are read, 1 from the first subcommand on.
  INT4 place_ = 0;
  std::string subcommand_;
};

// The binding of one routine: the frame under construction and the actuals.
struct Binder {
  MacroFrame& frame;
  const MacroActuals& actuals;
  const std::vector<INT4>& templ;

  const char* Names() const { return frame.names.data(); }
  INT4 TemplateCount() const { return static_cast<INT4>(templ.size()) / 6; }
  std::string TemplateName(INT4 t) const {
    // Name positions count from 1 in the text that the template and the declarations share, hence
    // the - 1.
    return frame.names.substr(static_cast<size_t>(Word(templ, t, 1) - 1), static_cast<size_t>(Word(templ, t, 2)));
  }
  std::string ActualName(INT4 a) const {
    const INT4 position = Word(actuals.records, a, 1);
    // Add stores position -1 for a record without a name.
    if (position < 1) return {};
    return actuals.names.substr(static_cast<size_t>(position - 1), static_cast<size_t>(Word(actuals.records, a, 2)));
  }

  void Enter(std::span<const INT4> record, INT4 value) {
    MINST(frame.table, frame.size, record.first(6), value, Names());
  }
  std::vector<INT4> Record(INT4 t) const {
    // A copy, so that callers can narrow a range or change a kind without altering the template.
    return std::vector<INT4>(templ.begin() + t * 6, templ.begin() + t * 6 + 6);
  }

  // The declaration index of the count variable named like template record t.
  INT4 CountOrder(INT4 t) const {
    // The count's symbol should carry the index of its declaration, so the kind 9 declarations are
    // searched by name. Without a match the template record's own last field is used.
    const std::string name = TemplateName(t);
    for (INT4 d = 0; d < frame.DeclarationCount(); ++d) {
      if (Word(frame.declarations, d, 0) != 9 || Word(frame.declarations, d, 2) != static_cast<INT4>(name.size())) continue;
      const std::string other = frame.names.substr(static_cast<size_t>(Word(frame.declarations, d, 1) - 1), name.size());
      if (mSameText(other, name)) return d;
    }
    return Word(templ, t, 5);
  }

  static bool Suits(INT4 templateKind, INT4 actualKind) {
    // Kind 17 takes a constant, a column or a matrix. Kinds 12, 13 and 14 each take the kind ten
    // below, and 12 takes an actual of kind 12 as well.
    if (templateKind == 17) return actualKind >= 2 && actualKind <= 4;
    return actualKind == templateKind - 10 || (templateKind == 12 && actualKind == 12);
  }

  // MCARGMATCH: the template records t0..t1-1 bound to actuals a0..a1-1.
  bool Match(INT4 t0, INT4 t1, INT4 a0, INT4 a1, INT4 place) {
    // Works in two passes: the first adds up how many actuals the part needs and finds its open
    // range, the second hands them out in order and enters each argument in the table.
    INT4 variable = -1;
    INT4 wanted = 0;
    for (INT4 t = t0; t < t1; ++t) {
      const INT4 kind = Word(templ, t, 0);
      // A 19 record names the count variable of the open range before it and takes no actual.
      if (kind == 19) continue;
      if (Word(templ, t, 4) == -99) {
        // A last suffix of -99 means as many as are given. Two such ranges in one part could not
        // be told apart, so the second gives error 9.
        if (variable >= 0) {
          mMacroError(9, 4, TemplateName(variable) + " " + TemplateName(t));
          return false;
        }
        variable = t;
        continue;
      }
      // A range from 1 to 3 needs three actuals; a plain argument needs one.
      wanted += std::max(Word(templ, t, 4) - Word(templ, t, 3) + 1, 1);
    }
    const INT4 given = a1 - a0;
    // Without an open range the counts must agree exactly. With one, at least one actual must be
    // left for it: with two fixed arguments, five actuals give it three and two are refused.
    if (variable < 0 ? given != wanted : given < wanted + 1) {
      // A subcommand's part follows its name's record: the subcommand as the caller wrote it.
      mMacroError(36, 4, place == 1 ? ActualName(a0 - 1) : std::string(), place);
      return false;
    }
    INT4 a = a0;
    for (INT4 t = t0; t < t1; ++t) {
      const INT4 kind = Word(templ, t, 0);
      if (kind == 19) continue;
      std::vector<INT4> record = Record(t);
      const INT4 n = t == variable ? given - wanted : std::max(record[4] - record[3] + 1, 1);
      // The open range gets its real end: from suffix 1 with three actuals it becomes 1 to 3.
      if (t == variable) record[4] = record[3] + n - 1;
      for (INT4 k = 0; k < n; ++k) {
        const INT4 actualKind = Word(actuals.records, a + k, 0);
        const INT4 firstKind = Word(actuals.records, a, 0);
        // Kind 17 would accept a mixture, so the actuals of one range are also compared with the
        // first of them.
        if (!Suits(kind, actualKind) || (k > 0 && actualKind != firstKind)) {
          mMacroError(21, 4, ActualName(a + k), place);
          if (place == 1) mPutForcedLine("          Text string cannot match column name.");
          mPutForcedLine(kind == 12 ? "          A constant was expected."
                     : kind == 14 ? "          A matrix was expected."
                                  : "          A column was expected.");
          return false;
        }
      }
      // The value is negative and refers to the first actual bound: record 4 of the list gives
      // -1004. Further suffixes follow on from it, which is why the actuals of a range must be
      // adjacent.
      Enter(record, -(1000 * 1 + a));
      if (MacroReportFailed()) return false;
      if (t == variable && t + 1 < t1 && Word(templ, t + 1, 0) == 19) {
        std::vector<INT4> count = Record(t + 1);
        count[0] = 9;
        count[3] = 0;
        // The number of actuals is kept as the count's last suffix until MGTRS makes a constant of
        // it; MKDL may read it there before that.
        count[4] = n;
        count[5] = CountOrder(t + 1);
        Enter(count, kSymNoStorage);
      }
      a += n;
    }
    return !MacroReportFailed();
  }

  // The part of the template or the actuals that starts at index i: its end.
  static INT4 PartEnd(const std::vector<INT4>& records, INT4 i) {
    const INT4 count = static_cast<INT4>(records.size()) / 6;
    while (i < count && Word(records, i, 0) != 98 && Word(records, i, 0) != 99) ++i;
    return i;
  }

  static bool SameSubcommand(const std::string& a, const std::string& b) {
    // Four characters are enough when both names have that many, so CORRELATE and CORR are the
    // same. A shorter name must match in full length.
    if (a.size() >= 4 && b.size() >= 4) return mSameText(a.substr(0, 4), b.substr(0, 4));
    return a.size() == b.size() && mSameText(a, b);
  }

  // MKPM: the template entered and bound to the actuals.
  bool Template() {
    // Binds the routine's own arguments by position, then goes through the template's subcommands
    // and looks each one up among those given, so the caller may write them in any order.
    const INT4 T = TemplateCount();
    const INT4 A = actuals.Count();
    INT4 t = 0, a = 0;
    if (T == 0 && A == 0) return true;
    if (A < 1) {
      // No actuals at all is accepted when the template asks for none before its first subcommand;
      // otherwise error 36 is reported.
      if (!(T >= 1 && Word(templ, 0, 0) == 98 && (T == 1 || Word(templ, 1, 0) == 99))) {
        mMacroError(36, 4, {}, 0);
        return false;
      }
      t = 1;
    } else if (T >= 1 && Word(templ, 0, 0) == 98 && Word(actuals.records, 0, 0) == 98) {
      t = 1;
      a = 1;
      if (!Match(t, PartEnd(templ, t), a, PartEnd(actuals.records, a), 0)) return false;
      t = PartEnd(templ, t);
      a = PartEnd(actuals.records, a);
    }
    // Each given subcommand can be taken once. One written twice, or one the template lacks, stays
    // unmarked and gives error 22 at the end.
    std::vector<bool> used(static_cast<size_t>(A), false);
    while (t < T) {
      if (Word(templ, t, 0) != 99) {
        mMacroInternalError("MKPM");
        REPERR(msg::kSystemError, sev::kSevere);
        return false;
      }
      const std::string name = TemplateName(t);
      INT4 given = -1;
      for (INT4 k = 0; k < A && given < 0; ++k)
        if (Word(actuals.records, k, 0) == 99 && !used[static_cast<size_t>(k)] && SameSubcommand(name, ActualName(k)))
          given = k;
      std::vector<INT4> record = Record(t);
      const INT4 end = PartEnd(templ, t + 1);
      if (given >= 0) {
        used[static_cast<size_t>(given)] = true;
        record[3] = 0;
        // The last suffix records whether the subcommand was given, 1 here and 0 in the other
        // branch. MGTRS turns it into a constant with that value.
        record[4] = 1;
        Enter(record, kSymNoStorage);
        if (!Match(t + 1, end, given + 1, PartEnd(actuals.records, given + 1), 1)) return false;
      } else {
        record[3] = 0;
        record[4] = 0;
        Enter(record, kSymNoStorage);
        // The arguments of a subcommand not given are entered too, so that their names resolve.
        // They stay unbound until MKDF and then Ungiven have dealt with them.
        for (INT4 k = t + 1; k < end; ++k) {
          std::vector<INT4> argument = Record(k);
          if (argument[0] == 19) argument[0] = 9;
          Enter(argument, kSymUnbound);
        }
      }
      t = end;
    }
    for (INT4 k = 0; k < A; ++k)
      if (Word(actuals.records, k, 0) == 99 && !used[static_cast<size_t>(k)]) {
        mMacroError(22, 4, ActualName(k));
        return false;
      }
    return !MacroReportFailed();
  }
};

// The table entry of the declaration record d (its slot), -1 when absent.
INT4 SlotOf(const MacroDeclaredTable& t, INT4 d) {
  INT4 hash = -1, found = -1, kind = -1, free = -1, first = -1, last = -1, value = -1;
  MHLOOK(t.table, t.size, t.names.data() + Word(t.declarations, d, 1) - 1, Word(t.declarations, d, 2), t.names.data(),
         hash, found, kind, free, first, last, value);
  return found;
}

// Gives a reference into the table itself, so assigning to it changes the symbol. The slot must be
// a found one, not the -1 of SlotOf.
INT4& Entry(const MacroDeclaredTable& t, INT4 slot, INT4 field) {
  return t.table[static_cast<size_t>(slot * kSymbolWords + field)];
}

INT4& Entry(MacroFrame& frame, INT4 slot, INT4 field) {
  return frame.table[static_cast<size_t>(slot * kSymbolWords + field)];
}

// MCUNGIVEN: arguments of subcommands not given become plain locals.
void Ungiven(MacroFrame& frame) {
  for (INT4 slot = 0; slot < frame.size; ++slot) {
    // A link of -1 marks a free slot, since MKDYIF fills the new table with -1. Symbols that were
    // bound in the meantime are left alone.
    if (Entry(frame, slot, kSymLink) == -1 || Entry(frame, slot, kSymValue) != kSymUnbound) continue;
    INT4& kind = Entry(frame, slot, kSymKind);
    if (kind == 9) {
      // No actuals were given, so the count becomes 0.
      Entry(frame, slot, kSymLast) = 0;
      Entry(frame, slot, kSymValue) = kSymNoStorage;
      continue;
    }
    // An argument that could be any of the three kinds becomes a column; 12, 13 and 14 become 2, 3
    // and 4.
    if (kind == 17) kind = 3;
    else if (kind >= 12 && kind <= 14) kind -= 10;
    else continue;
    // An open range with nothing bound to it shrinks to a single variable at its first suffix.
    if (Entry(frame, slot, kSymLast) == -99) Entry(frame, slot, kSymLast) = Entry(frame, slot, kSymFirst);
    Entry(frame, slot, kSymValue) = kSymNoStorage;
  }
}

}  // namespace

// Enters the declarations that are not in the table yet, in their written order. Storage is not
// allotted here, that is left to MGTRS; a range whose end is a variable gets its end fixed first.
bool MKDL(const MacroDeclaredTable& t) {
  const std::vector<INT4>& d = t.declarations;
  const INT4 count = static_cast<INT4>(d.size()) / 6;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 kind = Word(d, i, 0);
    if (kind == 19 || kind == -1) continue;
    // Arguments were entered by Binder and keep that entry, so a second declaration of a name adds
    // nothing.
    if (SlotOf(t, i) >= 0) continue;
    std::vector<INT4> record(d.begin() + i * 6, d.begin() + i * 6 + 6);
    // The record's place in the list becomes its declaration order.
    record[5] = i;
    const std::string name = t.names.substr(static_cast<size_t>(record[1] - 1), static_cast<size_t>(record[2]));
    if (kind >= 12 && kind <= 14) {
      MINST(t.table, t.size, record, kSymUnbound, t.names.data());
    } else if (kind == 9 || ((kind >= 2 && kind <= 4) && record[4] != -99)) {
      if (kind != 9 && record[4] < record[3]) {
        mMacroInternalError("MKDL");
        return false;
      }
      MINST(t.table, t.size, record, kSymNoStorage, t.names.data());
    } else if (kind >= 2 && kind <= 4) {
      // The range ends in the count variable named by the next record.
      if (i + 1 >= count) {
        mMacroInternalError("MKDL");
        return false;
      }
      const std::string countName =
          t.names.substr(static_cast<size_t>(Word(d, i + 1, 1) - 1), static_cast<size_t>(Word(d, i + 1, 2)));
      INT4 suffix = 0;
      MRESNAME(countName.data(), static_cast<INT4>(countName.size()), suffix);
      const MacroLookupResult& r = mMacroLookup();
      double count = kSystemConstants.UNSET;
      INT4 hash = -1, found = -1, k = -1, free = -1, first = -1, last = -1, value = -1;
      MHLOOK(t.table, t.size, countName.data(), static_cast<INT4>(countName.size()), t.names.data(), hash, found, k,
             free, first, last, value);
      // This relies on MGTRS not having run for the table: afterwards the value is a local number,
      // and the count has to be read as a constant, as in the branch below.
      if (found >= 0 && k == 9 && value == kSymNoStorage) {
        count = last;  // a count not yet given storage holds its number in its last suffix
      } else if (r.foundKind == 2 && r.foundValue >= 1) {
        const INT4 constant = mMapVariable(2, r.foundValue);
        if (constant >= 1) mGetConstValue(constant, count);
      }
      const double n = std::trunc(count);
      // The negated test also refuses NaN, and its bounds keep the cast to INT4 in range. A count
      // of 5.9 is taken as 5; a range from 1 may end at 1000 but not at 1001, nor before its first
      // suffix.
      if (!(count >= -2147000000.0 && count <= 2147000000.0) || n < record[3] || n - record[3] >= 1000) {
        mMacroError(3, 4, name);
        return false;
      }
      record[4] = static_cast<INT4>(n);
      MINST(t.table, t.size, record, kSymNoStorage, t.names.data());
    } else if (kind >= 7) {
      mMacroError(48, 4, name);
      return false;
    } else {
      mMacroInternalError("MKDL");
      return false;
    }
    if (MacroReportFailed()) return false;
  }
  return true;
}

// Allots storage to the symbols still marked kSymNoStorage, so it must follow MKDL, which settles
// the ranges. On failure, what was allotted already stays so until the frame is released.
bool MGTRS(const MacroDeclaredTable& t) {
  const INT4 count = static_cast<INT4>(t.declarations.size()) / 6;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 slot = SlotOf(t, i);
    if (slot < 0) continue;
    const INT4 kind = Entry(t, slot, kSymKind);
    INT4& value = Entry(t, slot, kSymValue);
    const INT4 first = Entry(t, slot, kSymFirst), last = Entry(t, slot, kSymLast);
    if (kind >= 2 && kind <= 4) {
      if (value != kSymNoStorage) continue;  // bound already (an argument entered twice is one symbol)
      INT4 local = -1;
      // One request covers the whole range, so suffixes 2 to 5 take four locals, and the symbol
      // keeps the number of the first.
      MGHOST(kind, std::max(last - first + 1, 1), local);
      if (local < 0) {
        const std::string name = t.names.substr(static_cast<size_t>(Entry(t, slot, kSymNamePos) - 1),
                                                static_cast<size_t>(Entry(t, slot, kSymNameLen)));
        mMacroError(47, 4, name);
        return false;
      }
      value = local;
    } else if ((kind == 9 || kind == 99) && value == kSymNoStorage) {
      // Counts and subcommand names become constants holding their last suffix: the number of
      // actuals, or 1 or 0 for a subcommand given or not. A negative suffix gives 0.
      const INT4 local = mNewLocalConstant(static_cast<double>(std::max(last, 0)));
      if (local < 0) return false;
      value = local;
    }
  }
  return true;
}

namespace {

void Empty(INT4 kind, INT4 number) {
  // A local without a variable behind it maps to a number below 1 and has nothing to empty.
  if (number < 1) return;
  if (kind == 2) mSetConstValue(number, kSystemConstants.UNSET);
  else mEraseVariable(kind, number);
}

}  // namespace

// Returns the local number, not the worksheet's number, or -1 after error 23. When a text is given
// the value is ignored.
INT4 mNewLocalConstant(double value, const std::string* text) {
  INT4 first = -1;
  MGHOST(2, 1, first);
  if (first < 0) {
    mMacroError(23, 4);
    return -1;
  }
  const INT4 number = mMapVariable(2, first);
  if (number < 1) return first;
  if (text) {
    // FSTRING is given a pointer to writable characters, so the caller's const text is copied
    // first.
    std::string copy = *text;
    mFSetConstText(number, FSTRING{copy.data(), static_cast<INT4>(copy.size())}, static_cast<INT4>(copy.size()));
  } else {
    mSetConstValue(number, value);
  }
  return first;
}

void mDropLocalConstant(INT4 local) {
  INT4& next = mMacroStore().localNext[2];
  // Locals are handed out as a stack: when the next is 8, only local 7 can be given back. An older
  // one is left in place until its frame is released.
  if (local < 1 || local != next - 1) return;
  Empty(2, mMapVariable(2, local));
  next = local;
}

void MacroActuals::Add(INT4 kind, const std::string& text, INT4 suffix, INT4 value, INT4 mark) {
  INT4 position = -1, length = -1;
  if (!text.empty()) {
    // Positions count from 1: with ten characters stored already, the next name starts at 11. An
    // empty text leaves both position and length at -1.
    position = static_cast<INT4>(names.size()) + 1;
    length = static_cast<INT4>(text.size());
    names += text;
  }
  records.insert(records.end(), {kind, position, length, suffix, value, mark});
}

bool mInvocationActuals(const MacroInvocation& run, MacroActuals& actuals) {
  std::vector<std::string> lines{run.line};
  lines.insert(lines.end(), run.lines.begin(), run.lines.end());
  ActualScan scan(lines, actuals, false);
  // The scan can end normally although a called routine has reported an error, so the report is
  // tested as well.
  return scan.Run() && !MacroReportFailed();
}

bool mCallActuals(const std::vector<std::string>& lines, MacroActuals& actuals) {
  ActualScan scan(lines, actuals, true);
  return scan.Run() && !MacroReportFailed();
}

bool mGlobalCallActuals(const std::vector<std::string>& lines) {
  INT4 line = 0, position = 1;
  std::string routine;
  if (!GTNM(lines, line, position, routine)) return false;
  // A global macro is called by its name alone; anything after it gives error 32.
  if (!mTokensAfterName(lines[static_cast<size_t>(line)], position)) return true;
  mMacroError(32, 4);
  return false;
}

// Builds the frame from the stored routine, binds the actuals and allots the locals. The frame is
// left active and in use even when the result is false, so MRRLSE can still release what it got.
bool MKDYIF(MacroFrame& frame, const MacroInvocation& run, INT4 file, INT4 routineStart, const MacroActuals& actuals) {
  const MacroFile& f = run.files[static_cast<size_t>(file)];
  // The file's whole text is copied, because the positions in the template and the declarations
  // refer to it as a whole.
  frame.names.assign(reinterpret_cast<const char*>(f.text.Data()), static_cast<size_t>(f.text.used));
  const INT4 templateCount = f.code.At(routineStart + 2);
  const INT4 declarationCount = f.code.At(routineStart + 3);
  // Behind the header come the template records and the declarations, six words each, and then the
  // defaults with three words each, of which the last two give a text's position and length.
  const INT4 base = routineStart + kRoutineHeaderWords;
  frame.templ.clear();
  frame.declarations.clear();
  for (INT4 k = 0; k < 6 * templateCount; ++k) frame.templ.push_back(f.code.At(base + k));
  for (INT4 k = 0; k < 6 * declarationCount; ++k) frame.declarations.push_back(f.code.At(base + 6 * templateCount + k));
  std::vector<std::string> defaults;
  const INT4 defaultBase = base + 6 * (templateCount + declarationCount);
  for (INT4 k = 0; k < f.code.At(routineStart + 4); ++k)
    defaults.push_back(f.text.Text(f.code.At(defaultBase + 3 * k + 1), f.code.At(defaultBase + 3 * k + 2)));
  frame.size = MTABSIZE(declarationCount);
  frame.table.assign(static_cast<size_t>(frame.size * kSymbolWords), -1);
  frame.extraCapacity = kExtraDeclarationStep;
  frame.extraTable.assign(static_cast<size_t>(MTABSIZE(frame.extraCapacity) * kSymbolWords), -1);
  frame.extraDeclarations.clear();
  frame.extraNames.clear();
  frame.lists.assign(1, actuals.records);
  frame.rows = {actuals.Count(), 0, 1};
  frame.active = true;
  // Look-ups by name go through the shared tables, so the frame must be in use before anything is
  // bound.
  mUseFrame(&frame, &run);
  Binder binder{frame, actuals, frame.templ};
  bool bound = binder.Template();
  if (bound) {
    frame.lists.reserve(1);
    bound = MKDF(frame, defaults);
    mUseFrame(&frame, &run);  // the argument list may have grown
  }
  const MacroDeclaredTable routine{frame.declarations, frame.table, frame.size, frame.names};
  // The order matters: MKDF has had its chance to bind arguments before Ungiven turns the rest
  // into locals, MKDL then reads the counts from their suffixes, and MGTRS replaces those with
  // storage.
  bound = bound && (Ungiven(frame), true) && MKDL(routine) && MGTRS(routine) && !MacroReportFailed();
  mUseFrame(&frame, &run);
  return bound;
}

void MRRLSE(MacroFrame& frame) {
  // A second release of the same frame does nothing, so locals allotted since then are not
  // touched.
  if (!frame.active) return;
  for (auto list = frame.lists.rbegin(); list != frame.lists.rend(); ++list) MCNAMCLR(*list);
  MacroTextStoreState& store = mMacroStore();
  for (INT4 kind = 2; kind <= 4; ++kind) {
    INT4& next = store.localNext[static_cast<size_t>(kind)];
    const INT4 first = frame.firstLocal[static_cast<size_t>(kind)];
    // Everything from the frame's first local upward is emptied, newest first, and the counter is
    // then set back. Frames must therefore be released in the reverse order of their activation,
    // or a later frame would lose its locals.
    for (INT4 n = next - 1; n >= first && n >= 1; --n) Empty(kind, mMapVariable(kind, n));
    if (first >= 1) next = first;
  }
  frame.active = false;
}

void mUseFrame(MacroFrame* frame, const MacroInvocation* run) {
  MacroFrameTables& tables = mMacroFrameTables();
  // The tables are cleared first, so a null frame or run leaves no frame in use.
  tables = MacroFrameTables{};
  if (!frame || !run) return;
  // The views point into the frame's own vectors and text. The frame must stay where it is while
  // in use, and this must be called again after any of them has grown.
  tables.routine = MacroTableView{frame->table, frame->size, frame->names.data()};
  tables.extra = MacroTableView{frame->extraTable, MTABSIZE(frame->extraCapacity), frame->extraNames.data()};
  tables.declarationCount = frame->DeclarationCount();
  tables.declarations = frame->declarations;
  tables.extraDeclarations = frame->extraDeclarations;
  tables.rows = frame->rows;
  tables.lists = frame->lists;
  tables.ghostMapId = run->ghostMaps;
}
