// The head of a routine: template, declarations and defaults (see MacroHead.h).
#include "macro/MacroHead.h"

#include <algorithm>
#include <string>
#include <utility>

#include "qvxbase.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"

namespace {

// Token ceiling for one template, and for all the declaration lines of a routine together; passing
// it raises an internal error and a severe report rather than an ordinary macro error.
constexpr INT4 kMaxTokens = 1000;
// Bounds the lines SkipRest passes over and the DEFAULT and DECIMAL lines MCDF accepts; MCDF
// reports error 46 beyond it.
constexpr INT4 kMaxLines = 1000;
// A longer base name is cut to this length after error 1; the name of a count variable is cut to
// it without a message.
constexpr size_t kNameLimit = 8;

// Working form of a six-word table entry, with the name held as a string. The scanners build lists
// of these, and Flatten turns a list into words once its names can go to the text store; FromWords
// does the reverse.
struct Entry {
  explicit Entry(INT4 k = -1, std::string n = {}, INT4 f = 0, INT4 l = 0, INT4 i = -1)
      : kind(k), name(std::move(n)), first(f), last(l), index(i) {}
  INT4 kind;
  std::string name;
  // Both 0 for a name without a suffix, and equal for a single suffixed name. A last of -99 means
  // that the next entry names the count variable which ends the range.
  INT4 first, last;
  INT4 index;
};

MacroProcessor& Mp() { return mMacroProcessor(); }
// True once an error has been recorded or NOSTOR is set; MCDL then stops collecting declarations.
bool Cancelled() { return mErrorState().NOSTOR > 0 || mErrorCount() > 0; }

// Columns count from 1 and both ends are included, so first 3 and last 5 take substr(2, 3). A
// blank line gives an empty string, so callers must test for that before using back().
std::string Statement(const MacroLine& line) {
  if (line.first < 1 || line.last < line.first) return {};
  return line.text.substr(static_cast<size_t>(line.first - 1), static_cast<size_t>(line.last - line.first + 1));
}

// A continuation mark counts only at the very end of the statement. For "++" the scanner delivers
// the first "+" as a token of its own, so with last = 20 it must start in column 19 and column 20
// must hold the second one.
bool Continued(const MacroLine& line, const MacroToken& t) {
  if (t.type != kTokenChar) return false;
  if (t.text == "&") return t.start == line.last;
  return t.text == "+" && t.start == line.last - 1 && line.text[static_cast<size_t>(line.last) - 1] == '+';
}

// The same test as Continued, made on text instead of a scanned token. A ";" counts only where the
// next line may be a subcommand line, which holds for templates but not for DEFAULT statements.
bool EndsContinued(const std::string& s, bool withSemicolon) {
  if (s.empty()) return false;
  const char c = s.back();
  return c == '&' || (withSemicolon && c == ';') || (c == '+' && s.size() >= 2 && s[s.size() - 2] == '+');
}

// A name token split at its first "."; the base cut to 8 characters after error 1.
struct Split {
  std::string base;
  std::string after;  // the text after the "."
  INT4 suffix = 0;    // 0 none, -1 a name follows, else the number
  bool bad = false;   // an illegal suffix (error 3)
};
// "X.4" gives base X, after "4" and suffix 4; "X.N" gives after "N" and suffix -1. The failure
// flag is read right after PARSESUFFIX, before error 1 can be raised, so bad stands for a suffix
// error and not for a name that is merely too long.
Split SplitName(const std::string& token) {
  INT4 baseLength = 0, suffixLength = 0, suffix = 0;
  PARSESUFFIX(token.data(), static_cast<INT4>(token.size()), baseLength, suffixLength, suffix);
  Split s{token.substr(0, static_cast<size_t>(baseLength)),
          suffixLength > 0 ? token.substr(static_cast<size_t>(baseLength) + 1) : std::string(), suffix,
          MacroReportFailed()};
  if (s.base.size() > kNameLimit) {
    mMacroError(1, 4, token);
    s.base.resize(kNameLimit);
  }
  return s;
}

// Copies entries into a flat table, each name stored in the text store; false
// when the store is full (error 46).
bool Flatten(const std::vector<Entry>& entries, std::vector<INT4>& table, MacroTextStore& text,
             INT4 markerPosition = -1, INT4 markerLength = -1) {
  table.clear();
  for (const Entry& e : entries) {
    INT4 position = -1, length = -1;
    if (e.kind == 98) {
      if (table.empty()) position = markerPosition, length = markerLength;
    } else {
      position = text.Store(e.name);
      if (position == 0) return false;
      length = static_cast<INT4>(e.name.size());
    }
    table.insert(table.end(), {e.kind, position, length, e.kind == 98 ? -1 : e.first, e.kind == 98 ? -1 : e.last,
                               e.index});
  }
  return true;
}

// Reads the next line; false at the end of the file.
bool Next(const MacroLineFetch& fetch, MacroLine& line, INT4& count, bool subcommandLine = false) {
  MCLINE(fetch, true, line, count, subcommandLine);
  return !line.endOfFile;
}

// The template scanner of one routine.
struct TemplateScan {
  TemplateScan(const MacroLineFetch& f, MacroLine& l, INT4& c) : fetch(f), line(l), count(c) {}
  const MacroLineFetch& fetch;
  MacroLine& line;
  INT4& count;
  // Starts with the marker of the main command, so entries is never empty and back() can be used
  // from the first token on.
  std::vector<Entry> entries{Entry{98, {}, -1, -1}};
  bool group = false;
  bool variableLength = false;  // one variable-length argument per command part
  std::string lastSubcommand;
  INT4 error = 0;  // the code of the error that ended the scan

  void Err(INT4 code, const std::string& subject) {
    error = code;
    mMacroError(code, 4, subject);
  }

  // Error 4 when the newest entry repeats the name of an earlier one; it is removed.
  void Dupa() {
    const Entry& newest = entries.back();
    for (size_t k = 0; k + 1 < entries.size(); ++k)
      if (entries[k].kind != 98 && entries[k].name.size() == newest.name.size() && mSameText(entries[k].name, newest.name)) {
        Err(4, newest.name);
        entries.pop_back();
        return;
      }
  }

  // The end of a range after "-": the start entry is the newest one.
  void Range(INT4& p) {
    MacroToken end = mScanToken(line.text, p, line.last);
    if (Continued(line, end)) {
      if (!Next(fetch, line, count)) return;
      p = line.first;
      end = mScanToken(line.text, p, line.last);
    }
    Entry& start = entries.back();
    if (end.type != kTokenName) return Err(30, Statement(line));
    const Split s = SplitName(end.text);
    if (MacroReportFailed()) return;
    if (start.kind == 98 || !mSameText(s.base, start.name) || s.base.size() != start.name.size())
      return Err(30, Statement(line));
    if (s.suffix == -1) {
      std::string countName = s.after.substr(0, kNameLimit);
      // With two lists of open length in one command part there would be no way to tell where the
      // first one ends.
      if (variableLength) return Err(9, countName);
      variableLength = true;
      start.last = -99;
      entries.push_back(Entry{19, countName, 0, 0});
      Dupa();
    } else if (s.suffix >= start.first) {
      start.last = s.suffix;
    } else {
      Err(30, Statement(line));
    }
  }

  // Walks the tokens from position to the closing ".", following continuation and subcommand lines
  // through Next. For A (B) C the entries are marker, A, marker, B, marker, C. An error, a failed
  // report or the end of the file stops the walk at once, and the checks after the loop are then
  // not reached.
  void Scan(INT4 position) {
    INT4 p = position;
    bool afterName = false;
    bool ended = false;
    for (INT4 tokens = 0; !ended; ++tokens) {
      if (tokens >= kMaxTokens) {
        mMacroInternalError("MCPM,1");
        REPERR(msg::kSystemError, sev::kSevere);
        error = 45;
        return;
      }
      const MacroToken t = mScanToken(line.text, p, line.last);
      if (MacroReportFailed()) return;
      if (t.type == kTokenEnd) break;
      // A "-" is accepted only straight after a name. The flag is cleared for each token and not
      // set again by a finished range, so X.1-X.3-X.5 ends in error 30 at the second dash.
      const bool wasName = afterName;
      afterName = false;
      if (t.type == kTokenName) {
        const Split s = SplitName(t.text);
        if (s.bad) return;
        entries.push_back(Entry{-1, s.base, s.suffix, s.suffix});
        Dupa();
        afterName = error == 0;
      } else if (t.type == kTokenNumber) {
        // A bare number is passed over without an entry, but it still separates a name from a
        // following "-".
        continue;
      } else if (t.text == "(") {
        if (group) return Err(19, Statement(line));
        group = true;
        // No second marker is added when one has just been written, as at the start of the
        // template or in "(A)(B)", where the ")" has already supplied it.
        if (entries.back().kind != 98) entries.push_back(Entry{98});
      } else if (t.text == ")") {
        if (!group) return Err(19, Statement(line));
        group = false;
        entries.push_back(Entry{98});
      } else if (t.text == "-") {
        if (!wasName) return Err(30, Statement(line));
        Range(p);
      } else if (Continued(line, t)) {
        if (!Next(fetch, line, count)) return;
        p = line.first;
      } else if (t.text == ";" && t.start == line.last) {
        // The next line must open with the subcommand's name; any other token there is error 19.
        if (!Next(fetch, line, count, true)) return;
        p = line.first;
        const MacroToken name = mScanToken(line.text, p, line.last);
        if (name.type != kTokenName) return Err(19, Statement(line));
        lastSubcommand = name.text;
        variableLength = false;  // each subcommand may take its own list of any length
        entries.push_back(Entry{99, name.text, -1, -1});
        Dupa();
      } else if (t.text == "." && t.start == line.last) {
        ended = true;
      } else {
        return Err(19, Statement(line));
      }
      if (error != 0 || MacroReportFailed() || line.endOfFile) return;
    }
    if (!ended && !lastSubcommand.empty())
      mPutForcedLine("** NOTE ** Subcommand " + lastSubcommand + " does not end in . or ;");
    // The marker written by a final ")" would open a group without arguments. The size test keeps
    // the main command's marker when the template is empty.
    if (entries.size() > 1 && entries.back().kind == 98) entries.pop_back();
    if (group) return Err(35, Statement(line));
    // Only the main marker may remain when mMacroKind() is 2: such a macro takes no arguments.
    if (mMacroKind() == 2 && entries.size() > 1) return Err(32, {});
    // Subcommands must differ in their first four characters. PLOTA and PLOTB both compare as PLOT
    // and give error 52; the padding lets a shorter name such as FIT be compared as "FIT" and a
    // blank.
    for (size_t a = 0; a < entries.size(); ++a)
      for (size_t b = a + 1; b < entries.size(); ++b)
        if (entries[a].kind == 99 && entries[b].kind == 99 &&
            mSameText((entries[a].name + "    ").substr(0, 4), (entries[b].name + "    ").substr(0, 4)))
          return Err(52, entries[b].name);
  }

  // After an error: the rest of the template's lines are read and passed over.
  void SkipRest() {
    std::string last = Statement(line);
    for (INT4 n = 0; n < kMaxLines && EndsContinued(last, true) && !line.endOfFile; ++n) {
      if (!Next(fetch, line, count, last.back() == ';')) return;
      last = Statement(line);
    }
    if (!lastSubcommand.empty() && (last.empty() || last.back() != '.'))
      mPutForcedLine("** NOTE ** Subcommand " + lastSubcommand + " does not end in . or ;");
  }
};

// The declaration scanner of one routine.
struct DeclarationScan {
  DeclarationScan(const MacroLineFetch& f, MacroLine& l, INT4& c, std::vector<Entry>& t)
      : fetch(f), line(l), count(c), templ(t) {}
  const MacroLineFetch& fetch;
  MacroLine& line;
  INT4& count;
  std::vector<Entry>& templ;
  std::vector<Entry> decls;

  Entry* Argument(const std::string& base) {
    for (Entry& e : templ)
      if (e.kind != 98 && e.name.size() == base.size() && mSameText(e.name, base)) return &e;
    return nullptr;
  }

  // Error 5 when the newest entry repeats an earlier name; it is removed.
  bool Dupd() {
    const Entry& newest = decls.back();
    const auto skipped = [](INT4 kind) { return kind == 9 || kind == 19 || kind == -1; };
    if (skipped(newest.kind)) return true;
    for (size_t k = 0; k + 1 < decls.size(); ++k)
      if (!skipped(decls[k].kind) && decls[k].name.size() == newest.name.size() && mSameText(decls[k].name, newest.name)) {
        mMacroError(5, 4, newest.name);
        decls.pop_back();
        return false;
      }
    return true;
  }

  // The index is the entry's own place in decls, so it must be taken before the push. False means
  // that the entry was a duplicate and is gone again, and the caller must not touch decls.back()
  // as if it were the new one.
  bool Add(Entry e) {
    e.index = static_cast<INT4>(decls.size());
    decls.push_back(e);
    return Dupd();
  }

  // The token after a "-": the end of a range (a continuation is read past).
  MacroToken RangeEnd(INT4& p) {
    MacroToken end = mScanToken(line.text, p, line.last);
    if (Continued(line, end) && Next(fetch, line, count)) {
      p = line.first;
      end = mScanToken(line.text, p, line.last);
    }
    return end;
  }

  // Whether a "-" follows at p (consumed when it does).
  bool DashFollows(INT4& p) {
    INT4 q = p;
    const MacroToken t = mScanToken(line.text, q, line.last);
    if (t.type != kTokenChar || t.text != "-") return false;
    p = q;
    return true;
  }

  // The count variable's entry that follows a variable-length argument.
  const Entry* CountOf(const Entry& a) const {
    const size_t k = static_cast<size_t>(&a - templ.data()) + 1;
    return k < templ.size() && templ[k].kind == 19 ? &templ[k] : nullptr;
  }

  // A declared argument a (its template entry).
  void DeclareArgument(INT4 kind, Entry& a, const Split& s, const std::string& token, INT4& p) {
    if (a.kind == 19 || a.kind == 99) {
      // Count variables and subcommand names already exist through the template. Naming one in a
      // constant declaration is accepted and adds nothing; any other kind is error 7.
      if (kind != 2) mMacroError(7, 4, token);
      return;
    }
    if (a.kind != -1) return mMacroError(7, 4, token);
    if (s.suffix == 0) {
      if (a.first != 0) return mMacroError(7, 4, token);
    } else {
      if (s.suffix != a.first) return mMacroError(3, 4, token);
      if (DashFollows(p)) {
        const MacroToken end = RangeEnd(p);
        if (end.type != kTokenName) return mMacroError(30, 4, Statement(line));
        const Split e = SplitName(end.text);
        if (MacroReportFailed()) return;
        const Entry* countEntry = a.last == -99 ? CountOf(a) : nullptr;
        const bool matches = countEntry ? e.suffix == -1 && mSameText(e.after, countEntry->name) &&
                                              e.after.size() == countEntry->name.size()
                                        : e.suffix == a.last;
        if (!matches || !mSameText(e.base, a.name)) return mMacroError(3, 4, token);
      } else if (a.last != a.first) {
        return mMacroError(3, 4, token);
      }
    }
    a.kind = kind + 10;
    a.index = static_cast<INT4>(decls.size());
    if (!Add(Entry{a.kind, a.name, a.first, a.last})) return;
    if (const Entry* countEntry = a.last == -99 ? CountOf(a) : nullptr) Add(Entry{19, countEntry->name, 0, 0});
  }

  // A suffix is allowed only as the start of a range, so X.3 alone is error 3 and so is a start
  // such as X.N. The end must lie above the start: X.1-X.3 is stored as 1 to 3, while X.3-X.3 is
  // error 30.
  void DeclareLocal(INT4 kind, const Split& s, const std::string& token, INT4& p) {
    const bool range = s.suffix != 0 && DashFollows(p);
    if (s.suffix != 0 && !range) return mMacroError(3, 4, token);
    if (s.suffix == -1) return mMacroError(3, 4, token);
    if (!Add(Entry{kind, s.base, s.suffix, s.suffix})) return;
    if (!range) return;
    const MacroToken end = RangeEnd(p);
    if (end.type != kTokenName) return mMacroError(30, 4, Statement(line));
    const Split e = SplitName(end.text);
    if (MacroReportFailed()) return;
    if (!mSameText(e.base, s.base) || e.base.size() != s.base.size()) return mMacroError(30, 4, Statement(line));
    if (e.suffix == -1) {
      // Set before Add, which puts the count variable's entry at the back.
      decls.back().last = -99;
      Add(Entry{19, e.after.substr(0, kNameLimit), 0, 0});
    } else if (e.suffix > s.suffix) {
      decls.back().last = e.suffix;
    } else {
      mMacroError(30, 4, Statement(line));
    }
  }

  // One declaration line (and its continuation lines).
  void ScanLine(INT4& tokens) {
    const INT4 kind = line.kind - 100;
    INT4 p = line.afterFirst;
    // A constant declaration that begins with STORED, in either case, has one more word to pass
    // over before its names start.
    if (line.kind == kSrcMConstant && mUpper(Statement(line).substr(0, 6)) == "STORED") mScanToken(line.text, p, line.last);
    for (;;) {
      if (++tokens > kMaxTokens) {
        mMacroInternalError("MCDL");
        REPERR(msg::kSystemError, sev::kSevere);
        return;
      }
      const MacroToken t = mScanToken(line.text, p, line.last);
      if (t.type == kTokenEnd || MacroReportFailed()) return;
      const size_t before = decls.size();
      if (t.type == kTokenName) {
        const Split s = SplitName(t.text);
        if (MacroReportFailed()) return;
        // Only the kinds 2, 3, 4 and 7 can declare a template argument; names on the other
        // declaration lines are entered directly as they stand.
        Entry* a = (kind == 2 || kind == 3 || kind == 4 || kind == 7) ? Argument(s.base) : nullptr;
        if (a) DeclareArgument(kind, *a, s, t.text, p);
        else DeclareLocal(kind, s, t.text, p);
      } else if (Continued(line, t)) {
        if (Mp().pauseOn) {
          mPutForcedLine("* NOTE * Continuation not allowed.");
          return;
        }
        if (!Next(fetch, line, count)) return;
        p = line.first;
        continue;
      } else if (t.text == "-") {
        mMacroError(30, 4, Statement(line));
      } else {
        mMacroError(19, 4, Statement(line));
      }
      if (MacroReportFailed()) {
        // Takes back what the failing token added, such as a range start whose end proved wrong.
        // The minimum keeps resize from adding blank entries when Dupd has already removed one.
        decls.resize(std::min(decls.size(), before));
        return;
      }
    }
  }

  // Runs once all declarations are read. It adds a kind 9 entry for the count variable of each
  // argument or P variable range, unless that name already has one, and then copies the
  // subcommands from the template. Add can lengthen decls during the loop, which is why it goes by
  // index and not by iterator.
  void Finish() {
    for (size_t k = 1; k < decls.size(); ++k) {
      const INT4 before = decls[k - 1].kind;
      if (decls[k].kind != 19 || !(before == 12 || before == 13 || before == 14 || before == 17)) continue;
      const bool known = std::any_of(decls.begin(), decls.end(), [&](const Entry& e) {
        return e.kind == 9 && e.name.size() == decls[k].name.size() && mSameText(e.name, decls[k].name);
      });
      if (!known) Add(Entry{9, decls[k].name, 0, 0});
    }
    for (Entry& t : templ)
      if (t.kind == 99) {
        t.index = static_cast<INT4>(decls.size());
        decls.push_back(Entry{99, t.name, -1, -1, t.index});
      }
  }
};

bool IsDeclarationKind(INT4 kind) {
  return kind == kSrcMConstant || kind == kSrcMColumn || kind == kSrcMMatrix || kind == kSrcMFree ||
         kind == kSrcPConstant || kind == kSrcPColumn || kind == kSrcPMatrix;
}

// A marker's position is -1 or that of the stored template line, never a name, so no text is
// fetched for it.
Entry FromWords(const std::vector<INT4>& table, size_t at, const MacroTextStore& text) {
  Entry e{table[at], {}, table[at + 3], table[at + 4], table[at + 5]};
  if (e.kind != 98) e.name = text.Text(table[at + 1], table[at + 2]);
  return e;
}

}  // namespace

void MCPM(const MacroLineFetch& fetch, MacroLine& line, INT4 position, INT4& count, MacroTextStore& text,
          MacroHeadTables& tables, INT4 linePosition, INT4 lineLength) {
  TemplateScan scan{fetch, line, count};
  scan.Scan(position);
  // Errors 9, 32 and 45 do not lead to SkipRest. A scan can also stop with error still 0, after a
  // bad suffix or a name that is too long; the next branch catches that through the failed report.
  if (scan.error != 0 && scan.error != 9 && scan.error != 32 && scan.error != 45 && !line.endOfFile) scan.SkipRest();
  else if (scan.error == 0 && MacroReportFailed() && !line.endOfFile) scan.SkipRest();
  // The entries collected up to an error are stored as well.
  Flatten(scan.entries, tables.templ, text, linePosition, lineLength);
}

// Needs the template table MCPM has filled, and gives back in it the kinds and indices found here,
// from which MCUNDA sees what is still undeclared.
void MCDL(const MacroLineFetch& fetch, MacroLine& line, INT4& count, MacroTextStore& text, MacroHeadTables& tables) {
  std::vector<Entry> templ;
  for (size_t at = 0; at + 6 <= tables.templ.size(); at += 6) templ.push_back(FromWords(tables.templ, at, text));
  DeclarationScan scan{fetch, line, count, templ};
  INT4 tokens = 0;
  while (IsDeclarationKind(line.kind) && !line.endOfFile) {
    if (Cancelled()) {
      // Once errors have been recorded the rest of the input is read to its end and the tables
      // stay as they were.
      while (Next(fetch, line, count)) {
      }
      return;
    }
    scan.ScanLine(tokens);
    // A severity above 5 gives up the whole block: neither table is written.
    if (Mp().lastSeverity > 5) return;
    Mp().lastSeverity = std::min(Mp().lastSeverity, 2);  // the next line starts afresh
    if (!Next(fetch, line, count)) break;
  }
  scan.Finish();
  // The template keeps its declared kinds and the indices of its copies.
  for (size_t k = 0; k < templ.size(); ++k) {
    tables.templ[6 * k] = templ[k].kind;
    tables.templ[6 * k + 5] = templ[k].index;
  }
  Flatten(scan.decls, tables.decls, text);
}

// The existing entries are loaded first so that Dupd can compare the new names with them, and only
// those from before onwards are written back. With names "A$", a new local BC gets position 3 and
// names becomes "A$BC$".
void mScanPausedDeclaration(MacroLine& line, std::vector<INT4>& decls, std::string& names) {
  std::vector<Entry> templ;  // a typed declaration declares locals only
  // There is no further line to fetch; ScanLine refuses a continuation in PAUSE mode before it
  // would ask for one.
  const MacroLineFetch none = [](std::string&) { return false; };
  INT4 count = 0;
  DeclarationScan scan{none, line, count, templ};
  for (size_t at = 0; at + 6 <= decls.size(); at += 6)
    scan.decls.push_back(Entry{decls[at], names.substr(static_cast<size_t>(decls[at + 1] - 1), static_cast<size_t>(decls[at + 2])),
                               decls[at + 3], decls[at + 4], decls[at + 5]});
  const size_t before = scan.decls.size();
  INT4 tokens = 0;
  scan.ScanLine(tokens);
  scan.Finish();
  for (size_t k = before; k < scan.decls.size(); ++k) {
    const Entry& e = scan.decls[k];
    const INT4 position = static_cast<INT4>(names.size()) + 1;
    names += e.name;
    names += '$';
    decls.insert(decls.end(), {e.kind, position, static_cast<INT4>(e.name.size()), e.first, e.last, e.index});
  }
}

void MCDF(const MacroLineFetch& fetch, MacroLine& line, INT4& count, MacroTextStore& text, MacroHeadTables& tables) {
  for (INT4 n = 0; line.kind == kSrcDefault || line.kind == kSrcDecimal; ++n) {
    if (n >= kMaxLines) return mMacroError(46, 6);
    if (line.kind == kSrcDefault) {
      std::string stored = line.text.substr(static_cast<size_t>(line.first) - 1,
                                            static_cast<size_t>(line.last - line.first + 1));
      // Joins continuation lines into one text: the mark is blanked, one more blank is added and
      // the next statement appended. If the input ends after a mark, the unfinished statement is
      // not stored.
      while (EndsContinued(stored, false)) {
        const size_t mark = stored.back() == '&' ? 1 : 2;
        for (size_t k = stored.size() - mark; k < stored.size(); ++k) stored[k] = ' ';
        if (!Next(fetch, line, count)) return;
        const std::string next = Statement(line);
        stored.push_back(' ');
        stored.append(next);
      }
      const INT4 position = text.Store(stored);
      if (position == 0) return;
      tables.defaults.insert(tables.defaults.end(), {kSrcDefault, position, static_cast<INT4>(stored.size())});
    } else {
      INT4 p = line.afterFirst;
      mScanToken(line.text, p, line.last);
      const MacroToken t = mScanToken(line.text, p, line.last);
      if (t.type == kTokenChar && t.text == ".") {
        // "." restores the defaults of both modes. "," sets the decimal mode to 1 and the
        // separator mode to 1 or 2, depending on whether the input list separator is itself a
        // comma. Other tokens change nothing, and a later DECIMAL line overrides an earlier one.
        tables.decimalMode = tables.separatorMode = -1;
      } else if (t.type == kTokenChar && t.text == ",") {
        tables.decimalMode = 1;
        tables.separatorMode = mGetInputListSeparator() == ',' ? 1 : 2;
      }
    }
    if (!Next(fetch, line, count)) return;
  }
}

// Must follow MCDL, which replaces the kind -1 of the arguments it finds declared.
void MCUNDA(const MacroHeadTables& tables, const MacroTextStore& text) {
  for (size_t at = 0; at + 6 <= tables.templ.size(); at += 6)
    if (tables.templ[at] == -1) mMacroError(2, 4, text.Text(tables.templ[at + 1], tables.templ[at + 2]));
}
