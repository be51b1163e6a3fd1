// The compile driver and the call references (see MacroRun.h).
#include "macro/MacroRun.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "macro/MacroCompiler.h"
#include "macro/MacroErrors.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSwapFile.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kMaxFiles = 100;  // a call target keeps 100 routines per file
constexpr size_t kNameLimit = 260;

// A folder of that name does not count as the file, so the search goes on to the next place.
bool Exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The macro file's path: ".MAC" added to a name without extension; the current
// folder first, then MACROS\ below the program's folder.
std::string MacroPath(std::string name) {
  const size_t slash = name.find_last_of("\\/:");
  const size_t dot = name.find_last_of('.');
  // A dot before the last separator belongs to a folder, not to an extension: "A.B\RUN" becomes
  // "A.B\RUN.MAC", while "RUN.TXT" stays as it is.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".MAC";
  if (Exists(name)) return name;
  const bool bare = slash == std::string::npos;
  if (bare) {
    const std::string other = mProgramFolder().programFolder() + "MACROS\\" + name;
    if (Exists(other)) return other;
  }
  // With no match the name still goes back, so that the open in CompileFile fails and reports this
  // path.
  return name;
}

// Compiles one file; false when it could not be opened.
bool CompileFile(MacroInvocation& run, INT4 index) {
  const std::string name = run.files[static_cast<size_t>(index)].name;
  if (name.empty()) {
    const char text[] = "No name for macro file.";
    mPutError(text);
    return false;
  }
  if (mMacroProcessor().debugOn) mPutForcedLine("* Opening file " + name);
  const std::string path = MacroPath(name);
  const INT4 unit = mUnitFree();
  const INT4 status = mUnitOpenInput(unit, path.c_str());
  if (status != 0) {
    mReportFileOpenFailure(status, path.c_str());
    return false;
  }
  // MCGTMD pulls the source through this function line by line, so the unit has to stay open until
  // it returns. A nonzero read status ends the text, and a negative length counts as an empty
  // line.
  MacroLineFetch fetch = [unit](std::string& line) {
    char buffer[512];
    INT4 n = 0;
    if (mUnitReadLine(unit, buffer, static_cast<INT4>(sizeof buffer), n) != 0) return false;
    line.assign(buffer, static_cast<size_t>(std::max(n, 0)));
    return true;
  };
  // This reference holds until MCREFR runs, which may add to run.files and move the entries. The
  // fields of the entry are therefore set before that call, and later steps go by index.
  MacroFile& file = run.files[static_cast<size_t>(index)];
  // If the code store was taken and the text store was not, the entry still records the code
  // store's id before the failure is returned.
  if (!file.code.Take(run.codeWords) || !file.text.Take(run.textChars)) {
    file.codeId = file.code.id;
    mUnitClose(unit);
    return false;
  }
  file.codeId = file.code.id;
  file.textId = file.text.id;
  const INT4 routines = MCGTMD(fetch, file);
  mUnitClose(unit);
  file.compiled = true;
  if (index == 0) run.routines = routines;
  // The links go into the code before the file is handed to mStoreCompiledFile. This step may also
  // append newly called files, which MCMODU then compiles in turn.
  if (routines > 0) MCREFR(run, index);
  return mStoreCompiledFile(run, index);
}

}  // namespace

// Positions are 1-based and last is inclusive. Trailing blanks go first, then a single "." or ";":
// "% ABC.MAC;" read from position 2 gives "ABC.MAC", as the inner dot is not at the end. A blank
// rest gives an empty name without an error.
std::string MCFNAM(const std::string& text, INT4 position, INT4 last) {
  last = std::min<INT4>(last, static_cast<INT4>(text.size()));
  while (last >= position && text[static_cast<size_t>(last) - 1] == ' ') --last;
  if (last >= position && (text[static_cast<size_t>(last) - 1] == '.' || text[static_cast<size_t>(last) - 1] == ';'))
    --last;
  INT4 p = position;
  while (p <= last && text[static_cast<size_t>(p) - 1] == ' ') ++p;
  if (p > last) return {};
  std::string name;
  if (text[static_cast<size_t>(p) - 1] == '\'') {
    // p is the 1-based place of the opening quote and so the 0-based index of the character after
    // it. The closing quote must lie within last, otherwise the name is refused; blanks inside the
    // quotes are kept.
    const size_t close = text.find('\'', static_cast<size_t>(p));
    if (close == std::string::npos || static_cast<INT4>(close) >= last) {
      REPERR(msg::kStrayQuote, sev::kSevere);
      return {};
    }
    name = text.substr(static_cast<size_t>(p), close - static_cast<size_t>(p));
  } else {
    INT4 q = p;
    while (q <= last && text[static_cast<size_t>(q) - 1] != ' ') ++q;
    name = text.substr(static_cast<size_t>(p) - 1, static_cast<size_t>(q - p));
  }
  if (name.size() >= kNameLimit) {
    REPERR(msg::kInvalidFileName, sev::kSevere);
    return {};
  }
  return name;
}

// Walks the statement records of each routine in the file and gives each call record its target,
// coded as file index * 100 + routine index: 203 is routine 3 of file 2. A call within the file
// that finds no routine gets -1.
void MCREFR(MacroInvocation& run, INT4 index) {
  // The file is looked up afresh at each use: a file call adds an entry to the
  // table, which may move every entry.
  const auto file = [&run, index]() -> MacroFile& { return run.files[static_cast<size_t>(index)]; };
  const auto code = [&file]() -> MacroCodeStore& { return file().code; };
  const INT4 routines = code().At(1);
  const INT4 directory = code().At(2);
  for (INT4 r = 0; r < routines; ++r) {
    const INT4 R = code().At(directory + r);
    // The statements lie behind the header and three tables with entries of 6, 6 and 3 words. With
    // counts 2, 1 and 4 they begin 12 + 6 + 12 = 30 words after the header.
    const INT4 base = R + kRoutineHeaderWords + 6 * code().At(R + 2) + 6 * code().At(R + 3) + 3 * code().At(R + 4);
    const INT4 length = code().At(R + 6);
    // The second word of a record is its length and so the step to the next one; it must be
    // positive for the loop to advance.
    for (INT4 i = 0; i < length; i += code().At(base + i + 1)) {
      if (code().At(base + i) != 1) continue;
      std::vector<std::string> lines;
      // After three leading words a record holds two words per source line, so a length of 7 means
      // two lines. A call needs at least one, because the first line is read below.
      for (INT4 k = 0; k < (code().At(base + i + 1) - 3) / 2; ++k)
        lines.push_back(file().text.Text(code().At(base + i + 4 + 2 * k), code().At(base + i + 3 + 2 * k)));
      INT4 p = 1;
      const std::string first = mScanToken(lines.front(), p, static_cast<INT4>(lines.front().size())).text;
      const char c = first.empty() ? ' ' : first[0];
      std::string name;
      INT4 line = 0, position = 1;
      if (!GTNM(lines, line, position, name)) return;
      INT4 link = -1;
      // "%" and the words in M call another file, and CALL a routine of this one, so the first
      // letter decides.
      if (c == '%' || c == 'M' || c == 'm') {
        auto found = std::find_if(run.files.begin(), run.files.end(),
                                  [&](const MacroFile& f) { return mSameText(f.name, name); });
        if (found == run.files.end()) {
          // The table may hold one file less than fileEntries and no more than kMaxFiles: with 20
          // entries, a 20th file is refused.
          if (static_cast<INT4>(run.files.size()) >= std::min(kMaxFiles, run.fileEntries - 1)) {
            mMacroError(46, 6);
            return;
          }
          run.files.push_back(MacroFile{name});
          found = run.files.end() - 1;
        }
        // A file already in the table is reused, so files that call each other do not add entries
        // without end. The link points to routine 0, the first one of that file.
        link = static_cast<INT4>(found - run.files.begin()) * 100;
      } else if (c == 'C' || c == 'c') {
        // The search stops at the first match, so of two routines with the same name the earlier
        // one is called.
        for (INT4 k = 0; k < routines && link < 0; ++k) {
          if (mSameText(file().text.Name(code().At(code().At(directory + k))), name))
            link = index * 100 + k;
        }
        if (link < 0) mMacroError(18, 4, name);
      } else {
        OUTASSERT(FSTRING{const_cast<char*>("MCREFR  "), 8}, 8, FSTRING{const_cast<char*>("000100"), 6}, 6);
      }
      code().Set(base + i + 2, link);
    }
  }
}

namespace {

// The statement text (first to last non-blank, before a comment) of the line in
// the interpreter's line buffer.
std::string BufferStatement() {
  const ParsedCommand& pc = mParsedCommand();
  INT4 first = 0, last = 0, end = 0;
  // first and last come back 1-based and inclusive: 3 and 7 mean five characters from index 2. A
  // blank line leaves no such span and gives an empty string.
  MTRIMLN(pc.InputLine.data(), std::min<INT4>(pc.InputWidth, kInputLineLength), first, last, end);
  if (last < first || first < 1) return {};
  return std::string(pc.InputLine.data() + first - 1, static_cast<size_t>(last - first + 1));
}

// Whether a line continues: it ends with "&", "++" or ";".
bool ContinuesOn(const std::string& line) {
  if (line.empty()) return false;
  const char c = line.back();
  return c == '&' || c == ';' || (c == '+' && line.size() >= 2 && line[line.size() - 2] == '+');
}

// Upper case lets HELP, ABORT and END be recognized however they were typed.
std::string FirstWord(const std::string& line) {
  INT4 p = 1;
  return mUpper(mScanToken(line, p, static_cast<INT4>(line.size())).text);
}

}  // namespace

// Collects the invocation and its following lines, in the name pool and in run.line and run.lines.
// False means a full pool, the end of input, ABORT or too many lines.
bool MRTOKN(MacroInvocation& run) {
  ParsedCommand& pc = mParsedCommand();
  MacroTextStore pool;
  pool.id = run.namePool;
  pool.capacity = run.textChars / 10;
  run.line = BufferStatement();
  run.lines.clear();
  if (pool.Store(run.line) == 0) return false;
  const INT4 capacity = run.codeWords / 10;  // words of the invocation record
  bool subcommands = false;
  std::string last = run.line;
  while (ContinuesOn(last)) {
    const bool subcommand = last.back() == ';';
    subcommands = subcommands || subcommand;
    // The reader is told which kind of line to expect, 2 for a subcommand and 1 for a
    // continuation. ReadMode must be back at 0 on each way out, or later reads would still be
    // taken as part of this invocation.
    pc.ReadMode = subcommand ? 2 : 1;
    std::string line;
    for (;;) {  // a HELP line is not kept: the next line takes its place
      INT4 position = 1, wordEnd = 0;
      RDCMD(position, 1, wordEnd, mWorkArea());
      if (mReaderState().EndOfInput > 0) {
        pc.ReadMode = 0;
        mMacroError(6, 6);
        return false;
      }
      line = BufferStatement();
      if (FirstWord(line) != "HELP") break;
    }
    pc.ReadMode = 0;
    if (FirstWord(line) == "ABORT") {
      // Code 0 prints nothing; it just records severity 4, and run.aborted tells this case from a
      // real error.
      mMacroError(0, 4);
      run.aborted = true;
      return false;
    }
    if (pool.Store(line) == 0) return false;
    run.lines.push_back(line);
    // The lines, with the first one, must fit at two words each after three leading words. With
    // codeWords 10000 the capacity is 1000, which allows 498 lines, 497 of them in run.lines.
    if (static_cast<INT4>(run.lines.size()) + 1 > (capacity - 3) / 2) {
      const char text[] = "Too many subcommand/continuation lines.";
      mPutError(text);
      return false;
    }
    // END is kept as the last line and stops the reading even if it ends with a continuation mark.
    if (FirstWord(line) == "END") break;
    last = line;
  }
  pc.ReadMode = 0;
  const std::string& final = run.lines.empty() ? run.line : run.lines.back();
  if (subcommands && (final.empty() || final.back() != '.'))
    mPutForcedLine("** NOTE ** Subcommand does not end in . or ;");
  return true;
}

INT4 mAfterName(const std::string& line, INT4 position) {
  INT4 last = static_cast<INT4>(line.size());
  // A final "." ends the line and a final ";" announces subcommands: neither
  // belongs to the name.
  if (last > 0 && line.back() == '.') --last;
  // Stopping before the ";" leaves it at the returned position, where mTokensAfterName still finds
  // it: "% ABC;" from position 2 gives 6.
  const INT4 nameLast = last > 0 && line[static_cast<size_t>(last) - 1] == ';' ? last - 1 : last;
  INT4 p = position;
  while (p <= nameLast && line[static_cast<size_t>(p) - 1] == ' ') ++p;
  if (p <= nameLast && line[static_cast<size_t>(p) - 1] == '\'') {
    const size_t close = line.find('\'', static_cast<size_t>(p));
    // close is 0-based, so adding 2 gives the 1-based place after the quote: 7 for "% 'AB' X".
    // Without a closing quote nothing is left after the name.
    return close == std::string::npos ? last + 1 : static_cast<INT4>(close) + 2;
  }
  while (p <= nameLast && line[static_cast<size_t>(p) - 1] != ' ') ++p;
  return p;
}

bool GTNM(const std::vector<std::string>& lines, INT4& line, INT4& position, std::string& name) {
  const auto last = [&lines, &line] { return static_cast<INT4>(lines[static_cast<size_t>(line)].size()); };
  const auto endsInPlusPlus = [&lines, &line] {
    const std::string& text = lines[static_cast<size_t>(line)];
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "++") == 0;
  };
  INT4 p = 1;
  mScanToken(lines[static_cast<size_t>(line)], p, last());  // "%", MC, MCEX or CALL
  name = MCFNAM(lines[static_cast<size_t>(line)], p, last());
  position = mAfterName(lines[static_cast<size_t>(line)], p);
  // A "++" counts as a continuation mark just where it ends the line; elsewhere it is taken as the
  // name.
  while (name == "&" || (name == "++" && endsInPlusPlus())) {
    if (++line >= static_cast<INT4>(lines.size())) {
      mMacroInternalError("GTNM,2");
      REPERR(msg::kSystemError, sev::kSevere);
      return false;
    }
    name = MCFNAM(lines[static_cast<size_t>(line)], 1, last());
    position = mAfterName(lines[static_cast<size_t>(line)], 1);
  }
  return true;
}

bool mTokensAfterName(const std::string& line, INT4 position) {
  INT4 last = static_cast<INT4>(line.size());
  if (last > 0 && line.back() == '.') --last;
  // Subcommands are arguments too.
  return mScanToken(line, position, last).type != kTokenEnd;
}

bool mInvocationHasArguments(const MacroInvocation& run) {
  INT4 p = 1;
  mScanToken(run.line, p, static_cast<INT4>(run.line.size()));  // "%", MC or MCEX
  return mTokensAfterName(run.line, mAfterName(run.line, p));
}

// Compiles the invoked file and those it calls. worstSeverity is cleared so that the checks see
// this compilation alone, and each return merges the caller's value back in, so an earlier, worse
// error is not lost.
bool MCMODU(MacroInvocation& run) {
  MacroProcessor& m = mMacroProcessor();
  const INT4 callerSeverity = m.worstSeverity;
  m.worstSeverity = 0;
  if (m.debugOn) {
    mPutForcedLine(std::string("* DEBUGGING ON.") + (m.plugOn ? "* PLUGGING-ALONG ON." : "* PLUGGING-ALONG OFF.") +
               (m.swapOn ? "* SWAPPING ON." : "* SWAPPING OFF."));
    mPutForcedLine("* Starts compilation ...");
  }
  if (!MRTOKN(run) || m.lastSeverity > 2) {
    m.worstSeverity = std::max(m.worstSeverity, callerSeverity);
    return false;
  }
  // The variables the invocation names are reserved while the slots are picked.
  // The reservations are removed whatever happened: one left behind would keep
  // its column or constant marked.
  std::string name;
  const bool reserved = MCKAG(run, name);
  if (reserved && m.lastSeverity <= 2) {
    MCLSLT(run);
    run.slotsChosen = true;
  }
  MCUNRS();
  if (!reserved || m.lastSeverity > 2 || mErrorState().NOSTOR > 0) {
    m.worstSeverity = std::max(m.worstSeverity, callerSeverity);
    return false;
  }
  run.files.clear();
  run.nextSwapRecord = 1;
  run.files.push_back(MacroFile{name});
  INT4 worst = 0;
  bool ok = !m.swapOn || MSWOPEN();
  // The size is read anew each time round, because CompileFile may append called files through
  // MCREFR. The loop ends once no file brings in a new name.
  for (size_t index = 0; ok && index < run.files.size(); ++index) {
    if (!CompileFile(run, static_cast<INT4>(index))) {
      ok = false;
      break;
    }
    // Each file starts from severity 0 and worst keeps the maximum. A severity up to 5, such as 4
    // for an undefined routine, lets the remaining files compile, so one run reports their errors
    // too.
    worst = std::max(worst, m.worstSeverity);
    if (mErrorState().NOSTOR > 0 || m.worstSeverity > 5) break;
    m.worstSeverity = 0;
  }
  m.worstSeverity = std::max({worst, m.worstSeverity, callerSeverity});
  return ok && mErrorState().NOSTOR == 0 && m.worstSeverity <= 5;
}
