// The INTERACT statement (see MacroInteract.h).
#include "macro/MacroInteract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroHead.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroPause.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroQuotes.h"
#include "macro/MacroSubstitution.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kMaxTokens = 80;
// Reference packs the argument row and the record into one number with 1000 numbers per row, so a
// record index above 999 would run into the next row.
constexpr INT4 kMaxRecords = 1000;      // records a list reference can reach
constexpr INT4 kTemplateNameChars = 6 * 32;
constexpr INT4 kGroupMarker = 98;
constexpr INT4 kCountKind = 19;         // a template's count variable
constexpr INT4 kCountSymbol = 9;

// index counts records from 0; the words of one record lie side by side.
INT4 Word(const std::vector<INT4>& records, INT4 index, INT4 field) {
  return records[static_cast<size_t>(index * kListRecordWords + field)];
}

bool IsQuote(const MacroToken& t) { return t.type == kTokenChar && (t.text == "'" || t.text == "\""); }

// The user's line of arguments, scanned into the actual list.
class ArgumentScan {
 public:
  explicit ArgumentScan(MacroActuals& list) : list_(list) {}

  // False means that nothing may be bound: the input gave no line, or an error has been reported.
  // Blank first lines are simply asked for again.
  bool Run() {
    do {
      if (!mReadTypedLine(0, text_)) return false;
      Trim();
    } while (last_ == 0);
    // The list opens with a marker just as the template does; Bind requires both.
    list_.Add(kGroupMarker, {}, -1, -1, -1);
    INT4 depth = 0;
    bool afterName = false;
    for (INT4 tokens = 1;; ++tokens) {
      const MacroToken t = mScanToken(text_, position_, last_);
      if (t.type == kTokenEnd) break;
      if (tokens > kMaxTokens) {
        const char message[] = "Internal error.";
        mPutError(message);
        return false;
      }
      // As in the template scan, only a "-" directly after a name opens a range.
      const bool rangeAllowed = afterName;
      afterName = false;
      if (IsQuote(t)) {
        // Typed arguments name the routine's variables by their macro names.
        std::string quoted;
        INT4 ok = 0;
        mClassifyQuoted(1, 0, text_, position_, last_, quoted, ok);
        // Error 49 is added only when reading the quoted text has not already reported an error of
        // its own.
        if (!MacroReportFailed()) mMacroError(49, 4, quoted);
        return false;
      }
      if (t.type == kTokenName) {
        if (!Name(t.text)) return false;
        afterName = true;
      } else if (t.type == kTokenChar && t.text == "-" && rangeAllowed) {
        if (!Range()) return false;
      } else if (t.type == kTokenNumber) {
        // A typed number gets a local constant of its own, and the record carries that constant's
        // local number under kind 1 with mark -1.
        const INT4 local = mNewLocalConstant(t.value);
        if (local < 0 || !Room()) return false;
        list_.Add(1, {}, -1, local, -1);
      } else if (t.type == kTokenChar && t.text == "(") {
        if (Word(list_.records, list_.Count() - 1, 0) != kGroupMarker) list_.Add(kGroupMarker, {}, -1, -1, -1);
        ++depth;
      } else if (t.type == kTokenChar && t.text == ")") {
        list_.Add(kGroupMarker, {}, -1, -1, -1);
        --depth;
      } else if (Continued(t)) {
        // The argument 1 asks for a continuation line. No line, or a blank one, ends the list
        // normally instead of failing.
        if (!mReadTypedLine(1, text_)) break;
        Trim();
        if (last_ == 0) break;
      } else {
        return IllegalLine();
      }
    }
    // A parenthesis without its partner is refused once the whole line has been read.
    if (depth != 0) return IllegalLine();
    return true;
  }

 private:
  void Trim() {
    INT4 end = 0, first = 0;
    // last_ becomes 0 for a blank line, which Run tests for. The position never falls below 1,
    // since columns count from 1.
    MTRIMLN(text_.data(), static_cast<INT4>(text_.size()), first, last_, end);
    position_ = first > 0 ? first : 1;
  }

  std::string Statement() const {
    INT4 first = 0, last = 0, end = 0;
    MTRIMLN(text_.data(), static_cast<INT4>(text_.size()), first, last, end);
    return last > 0 ? text_.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)) : std::string();
  }

  bool IllegalLine() {
    mMacroError(4, 4, Statement());
    return false;
  }

  bool Continued(const MacroToken& t) const {
    if (t.type != kTokenChar) return false;
    if (t.text == "&") return t.start == last_;
    return t.text == "+" && t.start == last_ - 1 && text_[static_cast<size_t>(last_) - 1] == '+';
  }

  // Each record must stay within the reach of a list reference.
  bool Room() {
    if (list_.Count() < kMaxRecords) return true;
    mMacroError(46, 4);
    return false;
  }

  // Adds one variable and remembers it as a possible range start. MNAMEVAR is called only for
  // names, not for explicit references, and its result becomes the record's mark, by which a name
  // given for the call can later be cleared.
  bool Name(const std::string& token) {
    MacroArgumentName name;
    if (!mClassifyArgumentName(token, name)) return false;
    INT4 named = 0;
    if (!name.reference) MNAMEVAR(token, name.kind, name.value, named);
    if (!Room()) return false;
    start_ = name;
    startToken_ = token;
    list_.Add(name.kind, token.substr(0, static_cast<size_t>(name.baseLength)), name.suffix, name.value, named);
    return true;
  }

  // "-" after a name: every further variable up to the end's suffix, in either
  // direction. The ends must be suffixes of one name, or two explicit references
  // of one kind.
  bool Range() {
    // The start is already in the list, so the loop begins one step past it and includes the end.
    // X.2-X.4 adds 3 and 4, X.4-X.2 adds 3 and 2, and equal ends add nothing.
    const MacroToken end = mScanToken(text_, position_, last_);
    if (IsQuote(end)) {
      mRefuseQuotedRangeEnd(text_, last_, position_);
      return false;
    }
    MacroArgumentName b;
    if (end.type != kTokenName) return IllegalRange();
    if (!mClassifyArgumentName(end.text, b)) return false;
    const MacroArgumentName& a = start_;
    const std::string base = startToken_.substr(0, static_cast<size_t>(a.baseLength));
    if (b.kind != a.kind || b.reference != a.reference ||
        (!a.reference && (b.baseLength != a.baseLength || !mSameText(base, end.text.substr(0, static_cast<size_t>(b.baseLength))))))
      return IllegalRange();
    const INT4 step = b.suffix >= a.suffix ? 1 : -1;
    for (INT4 s = a.suffix + step; a.suffix != b.suffix; s += step) {
      if (!Room()) return false;
      if (a.reference) {
        if (!mExplicitReferenceAllowed(a.kind, s)) return false;
        const std::string letter = a.kind == 2 ? "K" : a.kind == 3 ? "C" : "M";
        // The encoded value moves with the suffix: from a start with suffix 5, the element with
        // suffix 7 gets a.value + 2.
        list_.Add(a.kind, letter + std::to_string(s), s, s + a.value - a.suffix, 0);
      } else {
        INT4 suffix = s;
        MRESNAME(base.data(), static_cast<INT4>(base.size()), suffix);
        const MacroLookupResult& r = mMacroLookup();
        const std::string element = base + "." + std::to_string(s);
        // Elements of a named range are looked up one by one, because each must exist and map to a
        // variable. A lookup result of -2 gives error 3, any other failure error 26.
        if (r.foundValue < 0 || mMapVariable(a.kind, r.foundValue) < 1) {
          mMacroError(r.foundValue == -2 ? 3 : 26, 4, element);
          return false;
        }
        INT4 named = 0;
        MNAMEVAR(element, a.kind, r.foundValue, named);
        list_.Add(a.kind, base, s, r.foundValue, named);
      }
      if (s == b.suffix) break;
    }
    return true;
  }

  bool IllegalRange() {
    mMacroError(30, 4, Statement());
    return false;
  }

  MacroActuals& list_;
  std::string text_;
  // Column of the next token, counted from 1; mScanToken moves it on.
  INT4 position_ = 1;
  INT4 last_ = 0;
  // The latest name read. Range may use it because Run admits a "-" only directly after Name has
  // succeeded.
  MacroArgumentName start_;
  std::string startToken_;
};

// MIARGS: the user's line read, with the Session window as the input, into a new
// actual list; false when nothing is to be bound.
bool MIARGS(MacroActuals& list) {
  OutputLine& o = mOutputLine();
  // The input may be coming from elsewhere while a macro runs, so the unit is switched to the
  // keyboard for the scan and put back afterwards, whether or not the scan succeeded.
  const INT4 unit = o.InputUnit;
  o.InputUnit = o.KeyboardUnit;
  ArgumentScan scan(list);
  const bool read = scan.Run() && !MacroReportFailed();
  if (o.InputUnit != o.KeyboardUnit) mMacroInternalError("MIARGS");
  o.InputUnit = unit;
  return read && !MacroReportFailed();
}

// The binding of one typed list to the statement's template.
struct InteractBinding {
  MacroFrame& frame;
  std::vector<INT4>& templ;                // 6 words per entry; kinds settled by Check
  const std::vector<std::string>& names;   // the template's names by entry
  const std::vector<INT4>& list;
  INT4 row;                                // 0-based argument row of the list

  INT4 Entries() const { return static_cast<INT4>(templ.size()) / kListRecordWords; }
  INT4 Records() const { return static_cast<INT4>(list.size()) / kListRecordWords; }
  INT4& Kind(INT4 t) { return templ[static_cast<size_t>(t * kListRecordWords)]; }
  INT4 First(INT4 t) const { return Word(templ, t, 3); }
  INT4 Last(INT4 t) const { return Word(templ, t, 4); }
  // Row 1 and record 4 give -2004. Being negative, a list reference cannot be confused with a
  // local number.
  INT4 Reference(INT4 record) const { return -((row + 1) * 1000) - record; }

  // Returns the symbol's slot and kind; a negative slot means that the name is not in the routine
  // table.
  INT4 Slot(const std::string& name, INT4& kind) const {
    INT4 hash = -1, found = -1, free = -1, first = -1, last = -1, value = -1;
    kind = -1;
    MHLOOK(frame.table, frame.size, name.data(), static_cast<INT4>(name.size()), frame.names.data(), hash, found, kind,
           free, first, last, value);
    return found;
  }
  INT4& Symbol(INT4 slot, INT4 field) { return frame.table[static_cast<size_t>(slot * kSymbolWords + field)]; }

  // MIBIND's check: every variable of the template is a declared argument or P
  // variable of the routine, and takes its kind.
  bool Check() {
    for (INT4 t = 0; t < Entries(); ++t) {
      // Markers carry no variable, and count variables are looked up later by Bind1. A subcommand
      // in the template fails the test below with error 7.
      if (Kind(t) == kGroupMarker || Kind(t) == kCountKind) continue;
      INT4 kind = -1;
      if (Slot(names[static_cast<size_t>(t)], kind) < 0 || kind < 12 || kind > 14) {
        mMacroError(7, 4, names[static_cast<size_t>(t)]);
        return false;
      }
      Kind(t) = kind;
    }
    return true;
  }

  // MIBIN1: the entry's suffix range and value written to its symbol; a count
  // variable's number goes to the local constant the symbol holds.
  bool Bind1(INT4 t, INT4 first, INT4 last, INT4 value, bool countVariable) {
    const std::string& name = names[static_cast<size_t>(t)];
    INT4 kind = -1;
    const INT4 slot = Slot(name, kind);
    if (slot < 0) {
      mMacroError(7, 4, name);
      return false;
    }
    Symbol(slot, kSymFirst) = first;
    Symbol(slot, kSymLast) = last;
    if (!countVariable) {
      Symbol(slot, kSymValue) = value;
      return true;
    }
    // The symbol of a count variable keeps pointing at its constant; only the constant's content
    // changes. A negative value is stored as missing.
    const INT4 constant = Symbol(slot, kSymValue);
    const INT4 number = constant >= 0 && constant <= 2 * kMacroConstantCount ? mMapVariable(2, constant) : -1;
    if (number < 1) {
      mMacroInternalError("MIBIN1");
      return false;
    }
    mSetConstValue(number, value < 0 ? kMissingValue : static_cast<double>(value));
    return true;
  }

  // The records one fixed entry takes.
  INT4 Needs(INT4 t) const { return std::max(Last(t) - First(t) + 1, 1); }

  // Writes the kind back because MIKIND may settle an open one, which then binds the records that
  // follow for the same entry.
  bool Suits(INT4 t, INT4 record) {
    INT4 kind = Kind(t);
    if (MIKIND(Word(list, record, 0), kind) == 0) {
      mMacroError(21, 4, names[static_cast<size_t>(t)], 0);
      return false;
    }
    Kind(t) = kind;
    return true;
  }

  bool TooFew() {
    mMacroError(36, 4, {}, 0);
    return false;
  }

  // MIGRUP: the group after marker entry ti and marker record li; both move on to
  // the next marker.
  bool Group(INT4& ti, INT4& li) {
    INT4 tEnd = ti + 1, lEnd = li + 1;
    while (tEnd < Entries() && Kind(tEnd) != kGroupMarker) ++tEnd;
    while (lEnd < Records() && Word(list, lEnd, 0) != kGroupMarker) ++lEnd;
    INT4 variable = -1;
    for (INT4 t = ti + 1; t < tEnd; ++t) {
      // Count variables take no record, and one group may hold a single range of open length
      // (error 9).
      if (Kind(t) == kCountKind || Last(t) != -99) continue;
      if (variable >= 0) {
        mMacroError(9, 4, names[static_cast<size_t>(t)]);
        return false;
      }
      variable = t;
    }
    INT4 a = li + 1, b = lEnd;  // the records not yet taken
    const INT4 frontEnd = variable >= 0 ? variable : tEnd;
    for (INT4 t = ti + 1; t < frontEnd; ++t) {
      if (Kind(t) == kCountKind) continue;
      const INT4 n = Needs(t);
      if (b - a < n) return TooFew();
      if (!Suits(t, a) || !Bind1(t, First(t), Last(t), Reference(a), false)) return false;
      a += n;
    }
    if (variable >= 0) {
      for (INT4 t = tEnd - 1; t > variable; --t) {
        if (Kind(t) == kCountKind) continue;
        const INT4 n = Needs(t);
        if (b - a < n) return TooFew();
        if (!Suits(t, b - n) || !Bind1(t, First(t), Last(t), Reference(b - n), false)) return false;
        b -= n;
      }
      const INT4 count = variable + 1 < tEnd && Kind(variable + 1) == kCountKind ? variable + 1 : -1;
      const INT4 taken = b - a;
      if (taken <= 0) {
        // Before the error is reported the range is made empty, with last one below first, and its
        // count set to missing, so neither keeps the result of an earlier run.
        Bind1(variable, First(variable), First(variable) - 1, -1, false);
        if (count >= 0) Bind1(count, 0, 0, -1, true);
        return TooFew();
      }
      for (INT4 r = a; r < b; ++r)
        if (!Suits(variable, r)) return false;
      // The count receives the last suffix, not the number of records: X.2-X.N with three records
      // ends at 4, and N becomes 4.
      const INT4 last = First(variable) + taken - 1;
      if (!Bind1(variable, First(variable), last, Reference(a), false)) return false;
      if (count >= 0 && !Bind1(count, 0, 0, last, true)) return false;
      a = b;
    }
    // Records left over are an error as well. This can happen only without a variable-length
    // entry, which would have taken them.
    if (a < b) return TooFew();
    ti = tEnd;
    li = lEnd;
    return true;
  }

  // MIBIND.
  bool Bind() {
    if (!Check()) return false;
    if (Entries() < 1 || Records() < 1 || Kind(0) != kGroupMarker || Word(list, 0, 0) != kGroupMarker) {
      mMacroInternalError("MIBIND");
      return false;
    }
    INT4 ti = 0, li = 0;
    // The template drives the loop. When the list has fewer groups, the next one finds no records
    // and ends in error 36; the marker left by a final typed ")" is not visited.
    while (ti < Entries() && !MacroReportFailed())
      if (!Group(ti, li)) return false;
    return !MacroReportFailed();
  }
};

// The statement's argument row (0-based): the one it used before, else a new
// one; -1 when the frame has no room left.
INT4 StatementRow(MacroFrame& frame, INT4 statementIndex, INT4 rowCapacity) {
  const INT4 rows = static_cast<INT4>(frame.rows.size()) / kArgumentRowWords;
  // Row 0 is the caller's own list and is passed over. Reusing the statement's row keeps an
  // INTERACT inside a loop from using up a new row on every pass.
  for (INT4 r = 1; r < rows; ++r)
    if (frame.rows[static_cast<size_t>(r * kArgumentRowWords + 1)] == statementIndex) return r;
  if (rows >= rowCapacity) return -1;
  frame.lists.emplace_back();
  // The list number counts from 1, so it is read after the new list has been added; MINTRX
  // subtracts 1 to reach the list.
  frame.rows.insert(frame.rows.end(), {0, statementIndex, static_cast<INT4>(frame.lists.size())});
  return rows;
}

}  // namespace

// Kinds 11 to 14 and 17 are compared without their 10, so 13 accepts an actual 3. An open kind 7
// or 17 takes any actual from 1 to 4 and becomes that kind plus 10. Kinds 1 and 2 are
// interchangeable, which lets a typed number stand where a constant is expected. Returns 1 for a
// match, else 0.
INT4 MIKIND(INT4 actualKind, INT4& variableKind) {
  const INT4 v = (variableKind >= 11 && variableKind <= 14) || variableKind == 17 ? variableKind - 10 : variableKind;
  if (v == 7) {
    if (actualKind < 1 || actualKind > 4) return 0;
    variableKind = actualKind + 10;
    return 1;
  }
  if (actualKind == v) return 1;
  return (actualKind == 1 && v == 2) || (actualKind == 2 && v == 1) ? 1 : 0;
}

void MINTRX(MacroFrame& frame, const MacroInvocation& run, INT4 statementIndex, const std::vector<std::string>& lines,
            INT4 rowCapacity) {
  if (lines.empty()) return;
  // Done before the frame is put in use, because it may add a list and a row to it.
  const INT4 row = StatementRow(frame, statementIndex, rowCapacity);
  mUseFrame(&frame, &run);
  if (row < 0) {
    mMacroInternalError("MINTRX");
    REPERR(msg::kSystemError, sev::kSevere);
    return;
  }
  MacroTextStore templateNames;
  if (!templateNames.Take(kTemplateNameChars)) return;
  MacroLine line;
  line.text = lines[0];
  // MTRIMLN is told the full line width, so the text must really be that long.
  line.text.resize(kMacroLineWidth, ' ');
  INT4 end = 0;
  MTRIMLN(line.text.data(), kMacroLineWidth, line.first, line.last, end);
  mClassifyMacroLine(line, false);
  size_t next = 1;
  // Hands MCPM the statement's further lines, starting from the second one.
  const MacroLineFetch fetch = [&lines, &next](std::string& text) {
    if (next >= lines.size()) return false;
    text = lines[next++];
    return true;
  };
  MacroHeadTables tables;
  INT4 count = 0;
  MCPM(fetch, line, line.afterFirst, count, templateNames, tables, -1, -1);
  // The names are copied out before MROBJ is called on the text store; the binding works only with
  // these copies.
  std::vector<std::string> names;
  for (INT4 t = 0; t < tables.TemplateCount(); ++t)
    names.push_back(templateNames.Text(Word(tables.templ, t, 1), Word(tables.templ, t, 2)));
  MROBJ(kObjText, templateNames.id);
  if (MacroReportFailed()) return;

  MacroActuals typed;
  // Read before the earlier list is touched, so a refused line leaves that list and its bindings
  // as they were.
  if (!MIARGS(typed)) return;
  // The list of an earlier run of the statement gives way to the new one, the
  // names it gave to variables cleared.
  std::vector<INT4>& list = frame.lists[static_cast<size_t>(frame.rows[static_cast<size_t>(row * kArgumentRowWords + 2)] - 1)];
  // Must come before the assignment, since it works from the old records.
  MCNAMCLR(list);
  list = typed.records;
  frame.rows[static_cast<size_t>(row * kArgumentRowWords)] = typed.Count();
  mUseFrame(&frame, &run);
  InteractBinding binding{frame, tables.templ, names, list, row};
  binding.Bind();
  mUseFrame(&frame, &run);
}
