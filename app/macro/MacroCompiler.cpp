// The routine compiler (see MacroCompiler.h).
#include "macro/MacroCompiler.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/CommandTables.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroHead.h"
#include "macro/MacroParser.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"
#include "compute/VariableLabels.h"
#include "interp/ParsedCommand.h"

namespace {

// MCGTMD tests this before compiling a routine, so 1000 routines fit and the header of one more
// gives up the whole file.
constexpr INT4 kMaxRoutines = 1000;

bool Cancelled() { return mErrorState().NOSTOR > 0; }
MacroProcessor& Mp() { return mMacroProcessor(); }

// The statement text of a line (first to last).
std::string Statement(const MacroLine& line) {
  // first and last are 1-based and inclusive: 3 to 6 takes four characters from index 2. A line
  // with no statement text has first below 1 and yields an empty string.
  if (line.first < 1 || line.last < line.first) return {};
  return line.text.substr(static_cast<size_t>(line.first - 1), static_cast<size_t>(line.last - line.first + 1));
}

bool IsDeclaration(INT4 kind) {
  return kind == kSrcMConstant || kind == kSrcMColumn || kind == kSrcMMatrix || kind == kSrcMFree ||
         kind == kSrcPConstant || kind == kSrcPColumn || kind == kSrcPMatrix;
}
bool IsDefault(INT4 kind) { return kind == kSrcDefault || kind == kSrcDecimal; }
bool IsMacroStatement(INT4 kind) { return kind >= 1 && kind <= 16; }

// Whether a stored line continues: it ends with "&", "++" or ";".
bool Continues(const std::string& stored) {
  if (stored.empty()) return false;
  const char c = stored.back();
  return c == '&' || c == ';' || (c == '+' && stored.size() >= 2 && stored[stored.size() - 2] == '+');
}

// Compiles one routine for MCGTMD. line and count are references to the caller's, so when Compile
// returns the caller reads on from where the routine stopped.
struct RoutineCompiler {
  RoutineCompiler(const MacroLineFetch& f, MacroFile& m, MacroLine& l, INT4& c) : fetch(f), file(m), line(l), count(c) {}
  const MacroLineFetch& fetch;
  MacroFile& file;
  MacroLine& line;
  INT4& count;
  // Flat list of records: kind, record length, subcode, then a (length, text position) pair for
  // each text line. A one-line statement takes 5 words and each further line adds 2.
  std::vector<INT4> parsed;
  MacroHeadTables head;
  INT4 interacts = 1;  // 1 + the INTERACT statements
  // Set when the next routine's header ended this one. MCGTMD then keeps the current line instead
  // of reading another, which would lose that header.
  bool nextHeaderRead = false;
  // Makes MCGTMD ignore what was collected and store a bare header record marked as failed.
  bool abandoned = false;
  bool refused = false;  // the statement being read is longer than its record may be

  bool Read(bool skipBlank = true, bool subcommandLine = false) {
    MCLINE(fetch, skipBlank, line, count, subcommandLine);
    return !line.endOfFile;
  }

  // Stores the line from column 1 to its last position; returns (length, position).
  std::pair<INT4, INT4> StoreLine(const MacroLine& l) {
    // Leading blanks are kept, unlike in Statement. A blank line is stored with length 0.
    const INT4 length = std::max(l.last, 0);
    return {length, file.text.Store(std::string_view(l.text).substr(0, static_cast<size_t>(length)))};
  }

  // The pair goes to the end of parsed while the length word of the given record grows by 2, so
  // the record must be the last one in the list.
  void AddLine(size_t record, std::pair<INT4, INT4> stored) {
    parsed.push_back(stored.first);
    parsed.push_back(stored.second);
    parsed[record + 1] += 2;
  }

  // Whether the statement takes one more line. A statement longer than its
  // record may be (MacroParser.h) is refused with error 12, naming its first
  // line, once; its remaining lines are read on but not kept. The routine has
  // then failed and never runs; what was kept lets the rest of it be checked.
  bool Takes(size_t record) {
    if (refused) return false;
    if (parsed[record + 1] + 2 <= mMacroRecordLimit(parsed[record])) return true;
    mMacroError(12, 4, StoredText(record, 0));
    refused = true;
    return false;
  }

  // lineIndex counts from 0. Index 1 reads the length at record + 5 and the position at record +
  // 6.
  std::string StoredText(size_t record, INT4 lineIndex) const {
    const size_t at = record + 3 + 2 * static_cast<size_t>(lineIndex);
    return file.text.Text(parsed[at + 1], parsed[at]);
  }
  // The inverse of the growth in AddLine: a record of 9 words holds (9 - 3) / 2 = 3 lines.
  INT4 Lines(size_t record) const { return (parsed[record + 1] - 3) / 2; }

  // Reads on to the ENDMACRO, at most 1000 lines, and leaves it in line, so that MCGTMD's next
  // read starts behind the failed routine.
  void Abandon() {
    abandoned = true;
    for (INT4 i = 0; i < 1000 && line.kind != kSrcEndMacro; ++i) {
      if (!Read()) {
        mMacroError(6, 6);
        return;
      }
    }
  }

  // The data lines of SET, TSET, READ and INSERT, up to their END line.
  bool DataLines(size_t record, bool fromFile, bool format, bool tab) {
    // With tab set, the first line read is kept as data without being tested for an end.
    bool tabFirst = tab;
    for (;;) {
      // Blank lines are asked for here because they count as data; hence the guards on line.first
      // before the text is indexed.
      if (!Read(false)) {
        mMacroError(6, 6);
        return false;
      }
      // Data from a file has no lines here, so the line just read is either the END or the next
      // statement.
      if (fromFile) break;
      char word[4];
      MCWORD(line.first > 0 ? line.text.data() + line.first - 1 : "    ", word);
      // END must stand alone: the statement has to be exactly three characters long, so "END 5"
      // does not match.
      const bool isEnd = std::memcmp(word, "END ", 4) == 0 && line.last - line.first + 1 == 3;
      if (tabFirst) {
        tabFirst = false;
      } else if (format) {
        // With a format, a line that looks like a command may be data, so nothing but a bare END
        // or an ENDMACRO stops the loop.
        if (isEnd) break;
        if (line.kind == kSrcEndMacro) {
          const char text[] = "Missing END for READ, SET, TSET or INSERT.";
          mPutError(text);
          break;
        }
      } else {
        if (IsMacroStatement(line.kind)) break;
        // A line starting with a digit is data. Otherwise a known command word ends the list with
        // a message, while an unknown word is kept as data.
        if (line.first > 0 && !(line.text[line.first - 1] >= '0' && line.text[line.first - 1] <= '9') &&
            (isEnd || mMacroCommandTable(word) > 0)) {
          if (!isEnd) {
            const char text[] = "Missing END for READ, SET, TSET or INSERT.";
            mPutError(text);
          }
          break;
        }
      }
      if (Takes(record)) AddLine(record, StoreLine(line));
    }
    // An END line is stored even when the source had none or the data come from a file, so the
    // record ends the same way in each case unless it was refused.
    if (Takes(record)) AddLine(record, {3, file.text.Store("END")});
    char word[4];
    MCWORD(line.first > 0 ? line.text.data() + line.first - 1 : "    ", word);
    if (std::memcmp(word, "END ", 4) == 0 && line.last - line.first + 1 == 3) return Read();
    return true;  // the line that ended the data is compiled next
  }

  // Compiles the routine whose template line is in `line`.
  void Compile(INT4 afterName) {
    parsed.clear();
    Mp().lastSeverity = 0;
    const auto header = StoreLine(line);
    // The header record is laid out like a statement record, with -1 in its third word.
    parsed.insert(parsed.end(), {kSrcHeader, 5, -1, header.first, header.second});
    MCPM(fetch, line, afterName, count, file.text, head, header.second, header.first);
    if (line.endOfFile) {
      mMacroError(6, 6);
      return;
    }
    if (!Read()) {
      mMacroError(6, 6);
      return;
    }
    // Kind 1 macros have their declarations compiled by MCDL. The loop below then reads past any
    // that remain, and in a kind 2 macro reports error 33 for each name on them.
    if (IsDeclaration(line.kind) && mMacroKind() == 1) {
      MCDL(fetch, line, count, file.text, head);
      if (line.endOfFile) return mMacroError(6, 6);
    }
    while (IsDeclaration(line.kind)) {
      if (mMacroKind() == 2) {
        INT4 p = line.afterFirst;
        for (MacroToken t = mScanToken(line.text, p, line.last); t.type != kTokenEnd;
             t = mScanToken(line.text, p, line.last))
          if (t.type == kTokenName) mMacroError(33, 4);
      }
      if (!Read()) {
        mMacroError(6, 6);
        return;
      }
    }
    // Runs once the declarations are complete, even if there were none, and is skipped after an
    // error of severity 3 or more.
    if (Mp().worstSeverity < 3 && !Cancelled()) MCUNDA(head, file.text);
    if (IsDefault(line.kind) && mMacroKind() == 1) {
      MCDF(fetch, line, count, file.text, head);
      if (line.endOfFile) return mMacroError(6, 6);
    }
    while (IsDefault(line.kind)) {
      if (mMacroKind() == 2) mMacroError(34, 4);
      std::string stored = Statement(line);
      bool more = true;
      // Continuation lines of a DEFAULT are read past here. A trailing ';' does not continue it,
      // though Continues accepts one.
      while (more && line.kind == kSrcDefault && Continues(stored) && stored.back() != ';') {
        more = Read();
        stored = Statement(line);
      }
      if (!Read()) {
        mMacroError(6, 6);
        return;
      }
    }
    for (;;) {
      if (Cancelled() || Mp().lastSeverity > 5) return Abandon();
      // The data branch below sets 10 or 11 while data lines are read; the next statement must
      // start from 0 again.
      mParsedCommand().ReadMode = 0;
      bool noContinuation = false, data = false, fromFile = false;
      char word[4] = {' ', ' ', ' ', ' '};
      if (line.kind == kSrcCommand) {
        MCWORD(line.text.data() + line.first - 1, word);
        const INT4 table = mMacroCommandTable(word);
        if (table > 0) {
          line.kind = kSrcSimple;
          // Subcodes above 100 carry the command table: a command of table 7 becomes 107. An
          // unknown command gets -1 further down.
          line.subcode = 100 + table;
          // A NOTE is complete on its own line, even if its text ends in "&" or ";".
          noContinuation = std::memcmp(word, "NOTE", 4) == 0;
          data = std::memcmp(word, "SET ", 4) == 0 || std::memcmp(word, "TSET", 4) == 0 ||
                 std::memcmp(word, "READ", 4) == 0 || std::memcmp(word, "INSE", 4) == 0;
          if (data) fromFile = MCDFIL(line.text, line.last);
        }
      }
      if (line.kind == kSrcHeader) {
        mPutForcedLine("** NOTE ** Missing an ENDMACRO. An ENDMACRO is supplied.");
        // The supplied record matches one read from the file; 8 is the length of "ENDMACRO".
        parsed.insert(parsed.end(), {kSrcEndMacro, 5, -1, 8, file.text.Store("ENDMACRO")});
        nextHeaderRead = true;
        return;
      }
      if (IsDeclaration(line.kind) || IsDefault(line.kind)) {
        mMacroError(15, 4, Statement(line));
        if (!Read()) return mMacroError(6, 6);
        continue;
      }
      if (line.kind == kSrcCommand) {
        // The unknown command is kept as a simple statement so that the rest of the routine can
        // still be checked.
        mMacroError(10, 4, Statement(line));
        line.kind = kSrcSimple;
        line.subcode = -1;
      }
      if (line.kind == kSrcSimple && line.subcode > 100 &&
          (std::memcmp(word, "SWAP", 4) == 0 || std::memcmp(word, "NOSW", 4) == 0)) {
        mPutForcedLine("** NOTE ** SWAP and NOSWAP not allowed inside macro.  Ignored.");
        if (!Read()) return mMacroError(6, 6);
        continue;
      }
      // An index, not a pointer: parsed may reallocate as lines are added.
      const size_t record = parsed.size();
      const auto first = StoreLine(line);
      parsed.insert(parsed.end(), {line.kind, 5, line.subcode, first.first, first.second});
      refused = false;
      if (line.kind == kSrcSimple && line.subcode == kSubInteract) ++interacts;
      bool subcommands = false, format = false, tab = false;
      std::string last = Statement(line);
      while (!noContinuation && Continues(last)) {
        // Stays set for the rest of the statement, so later lines are read as subcommand lines and
        // the closing period is checked.
        if (last.back() == ';') subcommands = true;
        if (!Read(true, subcommands)) return mMacroError(6, 6);
        // A macro statement cannot continue a command. The message shows the last line kept, whose
        // index is Lines - 1.
        if (IsMacroStatement(line.kind)) {
          mMacroError(8, 4, Statement(line));
          mPutForcedLine("** NOTE ** Last line was: " + StoredText(record, Lines(record) - 1));
          return Abandon();
        }
        char four[4];
        MCWORD(line.text.data() + line.first - 1, four);
        if (std::memcmp(four, "FORM", 4) == 0) format = true;
        if (std::memcmp(four, "FILE", 4) == 0) fromFile = true;
        if (std::memcmp(line.text.data() + line.first - 1, "TAB ", 4) == 0) tab = true;
        if (Takes(record)) AddLine(record, StoreLine(line));
        last = Statement(line);
      }
      if (subcommands && !refused && (last.empty() || last.back() != '.')) {
        mPutForcedLine("** NOTE ** Subcommand does not end in . or ;.  A . (period) was added.");
        // The last pair is redirected to a new copy of the text with the period, so "TAB" of
        // length 3 becomes "TAB." of length 4. A refused statement is excluded because its last
        // line may not be the one stored.
        const size_t at = parsed.size() - 2;
        const std::string text = file.text.Text(parsed[at + 1], parsed[at]) + ".";
        parsed[at] = static_cast<INT4>(text.size());
        parsed[at + 1] = file.text.Store(text);
      }
      // Taken from the record, since line may by now hold a continuation line.
      const bool endMacro = parsed[record] == kSrcEndMacro;
      if (data) {
        mParsedCommand().ReadMode = std::memcmp(word, "INSE", 4) == 0 ? 11 : 10;
        if (!DataLines(record, fromFile, format, tab)) return;
        if (static_cast<INT4>(parsed.size()) > file.code.capacity - 10) return mMacroError(46, 6);
        // No read here: DataLines has already left the next statement in line.
        continue;
      }
      if (static_cast<INT4>(parsed.size()) > file.code.capacity - 10) return mMacroError(46, 6);
      if (endMacro) return;
      if (!Read()) return mMacroError(6, 6);
    }
  }
};

}  // namespace

// Searches the tables in order and the first match wins, so a word listed in two tables reports
// the earlier row's.
INT4 mMacroCommandTable(const char* word4) {
  for (INT4 t = 1; t <= kCommandTableCount; ++t)
    for (const CommandTableRow& row : mCommandTableRows(t))
      if (mCompareCommandWord(word4, row.word) == 0) return row.ReportedTable();
  return 0;
}

bool MCDFIL(const std::string& text, INT4 last) {
  INT4 p = 1;
  mScanToken(text, p, last);
  const INT4 quote = p;
  const MacroToken first = mScanToken(text, p, last);
  if (first.type != kTokenChar || first.text != "'") return false;
  // start is 1-based, so used as an index it points just behind the quote. In "READ 'ABC'" the
  // quote is in column 6, the search starts at index 6 and inner becomes "ABC".
  const size_t close = text.find('\'', static_cast<size_t>(first.start));
  if (close == std::string::npos || static_cast<INT4>(close) >= last) return false;
  const std::string inner = text.substr(static_cast<size_t>(first.start), close - static_cast<size_t>(first.start));
  (void)quote;
  // A longer name counts as a file without a lookup; a shorter one does so only if no variable has
  // that name.
  if (inner.size() > 8) return true;
  INT4 kind = 0, number = 0;
  return !mFindVarByName(inner.c_str(), kind, number);
}

INT4 MCGTMD(const MacroLineFetch& fetch, MacroFile& file) {
  MacroCodeStore& code = file.code;
  // Words 1 to 10 are set aside and routines start at word 11. Word 1 later holds the number of
  // routines and word 2 the position of their directory.
  for (INT4 p = 1; p <= 10; ++p) code.Set(p, -1);
  INT4 routines = 0;
  INT4 fill = 1;
  INT4 count = 0;
  // Counts failures in a row. A stray line or a routine with severity above 2 adds one, a good
  // routine resets it, and the second stops the file.
  INT4 failures = 0;
  bool fatal = false;
  MacroLine line;
  MCLINE(fetch, true, line, count, false);
  bool started = false;
  while (!line.endOfFile && !fatal) {
    if (line.kind != kSrcHeader) {
      mMacroError(16, 4, Statement(line));
      if (++failures >= 2) break;
      MCLINE(fetch, true, line, count, false);
      continue;
    }
    if (!started) {
      started = true;
      fill = 11;
    }
    if (routines >= kMaxRoutines) {
      OUTASSERT(FSTRING{const_cast<char*>("MCGTMD  "), 8}, 8, FSTRING{const_cast<char*>("000400"), 6}, 6);
      fatal = true;
      break;
    }
    MCLINE(fetch, true, line, count, false);
    if (line.endOfFile) break;
    INT4 p = line.first;
    const MacroToken name = mScanToken(line.text, p, line.last);
    if (name.type != kTokenName) {
      mMacroError(29, 4, Statement(line));
      fatal = true;
      break;
    }
    const INT4 R = fill;
    const INT4 namePosition = file.text.Store(name.text);
    if (namePosition == 0) {  // the text store is full (error 46)
      fatal = true;
      break;
    }
    code.Set(R, namePosition);
    if (Mp().debugOn) mPutForcedLine("* Compiling routine " + name.text);
    // The severity is judged for this routine alone and merged with the earlier worst afterwards,
    // so one bad routine does not mark the following ones as failed.
    const INT4 outerWorst = Mp().worstSeverity;
    Mp().worstSeverity = 0;
    RoutineCompiler compiler{fetch, file, line, count};
    compiler.Compile(p);
    ++routines;
    std::vector<INT4> table;
    INT4 records = 0;
    if (!compiler.abandoned && !Cancelled() && Mp().lastSeverity <= 5 && Mp().worstSeverity <= 5) {
      // The limit is the room left in the code store after this routine's header, its head tables
      // and 10 spare words.
      MCPARS(compiler.parsed, table,
             file.code.capacity - fill - kRoutineHeaderWords - 10 -
                 static_cast<INT4>(compiler.head.templ.size() + compiler.head.decls.size() +
                                   compiler.head.defaults.size()),
             records, file.text);
      if (Mp().worstSeverity < 3) MCGOTO(table, file.text);
    }
    if (compiler.abandoned || table.empty()) {
      // A minimal header record gives the failed routine a valid place in the store, so the walk
      // over routine lengths still works.
      table = {kSrcHeader, 3, -1};
      records = 1;
    }
    const INT4 routineWorst = Mp().worstSeverity;
    table[kRecordLink] = routineWorst < 3 && !compiler.abandoned ? 1 : -1;
    Mp().worstSeverity = std::max(outerWorst, routineWorst);
    const INT4 length = static_cast<INT4>(table.size());
    const MacroHeadTables& head = compiler.head;
    const INT4 tables = static_cast<INT4>(head.templ.size() + head.decls.size() + head.defaults.size());
    // Adding routines reserves one word for each directory entry written behind the last routine.
    if (R + kRoutineHeaderWords + tables + length + routines > code.capacity) {
      mMacroError(46, 6);
      fatal = true;
      break;
    }
    // The routine's total length, which the directory loop at the end uses to step to the next
    // routine.
    code.Set(R + 1, kRoutineHeaderWords + tables + length);
    code.Set(R + 2, head.TemplateCount());
    code.Set(R + 3, head.DeclarationCount());
    code.Set(R + 4, head.DefaultCount());
    code.Set(R + 5, records);
    code.Set(R + 6, length);
    code.Set(R + 7, compiler.interacts);
    code.Set(R + 8, head.decimalMode);
    code.Set(R + 9, head.separatorMode);
    INT4 at = R + kRoutineHeaderWords;
    // The head tables and the statement table follow the header without gaps, in the order of the
    // counts stored above. The cast gives the list a single element type.
    for (const std::vector<INT4>* part : {&head.templ, &head.decls, &head.defaults, static_cast<const std::vector<INT4>*>(&table)})
      for (INT4 word : *part) code.Set(at++, word);
    fill = at;
    if (Cancelled() || routineWorst > 5) {
      fatal = true;
      break;
    }
    failures = routineWorst > 2 ? failures + 1 : 0;
    if (failures >= 2) break;
    if (!compiler.nextHeaderRead) MCLINE(fetch, true, line, count, false);
  }
  if (fatal || routines == 0) {
    code.Set(1, fatal ? -1 : routines);
    code.Set(2, fatal ? -1 : fill);
    if (fatal) return 0;
    return routines;
  }
  code.Set(1, routines);
  code.Set(2, fill);
  INT4 at = 11;
  for (INT4 r = 0; r < routines; ++r) {
    // Writes the start of each routine behind the last one. With lengths 40 and 25 the entries are
    // 11 and 51, and fill is 76.
    code.Set(fill + r, at);
    at += code.At(at + 1);
  }
  return routines;
}
