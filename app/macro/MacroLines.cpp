// The macro line reader and statement keywords (see MacroLines.h).
#include "macro/MacroLines.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"

namespace {

// Turns raw macro source text into classified lines. MCLINE fetches a line, blanks its tabs, pads
// and trims it, then hands it to mClassifyMacroLine, which scans the first two tokens and picks a
// kind by word length, by four-letter prefix, or from the keyword table. What no test claims stays
// kSrcCommand. Labels and bare keywords are checked for trailing text, which is reported and then
// cut off by lowering line.last. A macro header also sets the processor-wide macro kind, which
// decides how later lines are classified.
struct Keyword {
  const char* word;
  INT4 kind;
  // Meaningful for kSrcSimple alone; the other rows carry -1.
  INT4 subcode;
};

// Words compared whole (their length decides the group).
constexpr Keyword kWords[] = {
    {"ZERR", kSrcSimple, kSubZerr},     {"NEXT", kSrcNext, -1},           {"EXIT", kSrcSimple, kSubExit},
    {"INFO", kSrcSimple, kSubInfo},     {"STOP", kSrcSimple, kSubStop},   {"CALL", kSrcCall, -1},
    {"ENDIF", kSrcEndIf, -1},           {"KKSET", kSrcSimple, kSubKkset}, {"WHILE", kSrcWhile, -1},
    {"MACRO", kSrcHeader, -1},          {"PAUSE", kSrcSimple, kSubPause}, {"ENDDO", kSrcEndDo, -1},
    {"BREAK", kSrcBreak, -1},           {"MFREE", kSrcMFree, -1},         {"KKCAT", kSrcSimple, kSubKkcat},
    {"ELSEIF", kSrcElseIf, -1},         {"RETURN", kSrcSimple, kSubReturn}, {"GMACRO", kSrcHeader, -1},
    {"MRESET", kSrcSimple, kSubMreset}, {"KKNAME", kSrcSimple, kSubKkname}, {"MTITLE", kSrcSimple, kSubMtitle},
    {"TSTMNX", kSrcSimple, kSubTstmnx}, {"DEFAULT", kSrcDefault, -1},     {"MCOLUMN", kSrcMColumn, -1},
    {"MMATRIX", kSrcMMatrix, -1},       {"PCOLUMN", kSrcPColumn, -1},     {"PMATRIX", kSrcPMatrix, -1},
    {"RESTART", kSrcSimple, kSubRestart}, {"DECIMAL", kSrcDecimal, -1},   {"ENDMACRO", kSrcEndMacro, -1},
    {"ENDWHILE", kSrcEndWhile, -1},     {"DEFAULTS", kSrcDefault, -1},    {"MCOLUMNS", kSrcMColumn, -1},
    {"PCOLUMNS", kSrcPColumn, -1},      {"INTERACT", kSrcSimple, kSubInteract},
    {"MCONSTANT", kSrcMConstant, -1},   {"MMATRICES", kSrcMMatrix, -1},  {"PMATRICES", kSrcPMatrix, -1},
    {"PCONSTANT", kSrcPConstant, -1},   {"PCONSTANTS", kSrcPConstant, -1}, {"MCONSTANTS", kSrcMConstant, -1},
};

// The statements that take nothing after their keyword.
bool TakesNoText(const std::string& word) {
  // Upper-case words, since the caller passes the word through mUpper first.
  static constexpr const char* kBare[] = {"ZERR",  "NEXT",   "EXIT",    "STOP",     "ENDIF",   "PAUSE",
                                          "ENDDO", "BREAK",  "RETURN",  "RESTART",  "ENDMACRO", "ENDWHILE"};
  return std::any_of(std::begin(kBare), std::end(kBare), [&](const char* w) { return word == w; });
}

void ExtraText(MacroLine& line, INT4 keepTo) {
  const std::string text = "* WARNING * Line has extra text:" +
                           line.text.substr(static_cast<size_t>(line.first - 1),
                                            static_cast<size_t>(line.last - line.first + 1));
  mPutText(text);
  OUTFLUSH();
  line.last = keepTo;
}

// The label after the position; when more text follows, the extra-text warning.
void ReadLabel(MacroLine& line, INT4 position) {
  std::string label;
  INT4 end = 0;
  // After a bad label, error 53 is already raised and line.last keeps its value, so no second
  // message follows.
  if (!MCLABL(line.text, position, line.last, label, end)) return;
  INT4 probe = end;
  const MacroToken more = mScanToken(line.text, probe, line.last);
  if (more.type != kTokenEnd) ExtraText(line, end - 1);
}

// The kind is fixed by the first header: once it is 1 or 2, a header of the other sort raises
// error 28 and leaves the mode as it was, while one of the same sort changes nothing.
void SetMacroMode(INT4 wanted) {
  INT4& mode = mMacroKind();
  const INT4 other = wanted == 1 ? 2 : 1;
  if (mode == other) mMacroError(28, 6);
  else mode = wanted;
}

}  // namespace

bool MCLABL(const std::string& text, INT4 position, INT4 last, std::string& label, INT4& labelEnd) {
  INT4 p = position;
  const MacroToken token = mScanToken(text, p, last);
  label = token.text;
  // Set even when the label is refused. Positions count from 1, so text[p - 1] below is the
  // character just after the token.
  labelEnd = p;
  // A label that runs on into letters ("1A") is one word, not a label and extra text.
  const bool joined = p <= last && std::isalnum(static_cast<unsigned char>(text[static_cast<size_t>(p) - 1]));
  // Takes in the one character that follows, for the error message: in "1A" the token starts at 1
  // and p is 2, so two characters are copied.
  if (joined) label = text.substr(static_cast<size_t>(token.start) - 1, static_cast<size_t>(p - token.start + 1));
  // The digit test is needed besides the token type, as a number token may hold other characters,
  // such as a sign or a decimal point.
  const bool digits = !joined && token.type == kTokenNumber && !token.text.empty() && token.text.size() <= 8 &&
                      std::all_of(token.text.begin(), token.text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) mMacroError(53, 4, label);
  return digits;
}

void mClassifyMacroLine(MacroLine& line, bool subcommandLine) {
  line.kind = kSrcCommand;
  line.subcode = -1;
  INT4 p = line.first;
  const MacroToken first = mScanToken(line.text, p, line.last);
  line.afterFirst = p;
  // Leaves the line a command, with afterFirst already set, when an error above severity 2 stands
  // and the first token is a character token with no text.
  if (mMacroProcessor().lastSeverity > 2 && first.type == kTokenChar && first.text.empty()) return;
  INT4 q = p;
  const MacroToken second = mScanToken(line.text, q, line.last);
  const std::string word = mUpper(first.text);
  // Stays empty unless the second token is a name, so "GO 5" does not pass for GO TO.
  const std::string next = second.type == kTokenName ? mUpper(second.text) : std::string();
  const size_t n = word.size();
  // Drops the subcode for kinds other than kSrcSimple, keeping subcode at -1 there.
  auto set = [&](INT4 kind, INT4 subcode = -1) {
    line.kind = kind;
    line.subcode = kind == kSrcSimple ? subcode : -1;
  };
  if (first.type == kTokenChar) {
    if (word == "%") set(kSrcCall);
    return;
  }
  if (first.type != kTokenName) return;
  if (n == 2) {
    if (word == "IF") set(kSrcIf);
    else if (word == "MC") set(kSrcCall);
    else if (word == "DO") set(kSrcDo);
    else if (word == "GO" && next == "TO") {
      set(kSrcGoto);
      // The label follows TO, so reading starts at q, after the second token, and not at p.
      ReadLabel(line, q);
    }
    // Two-letter words end here, matched or not; a lone GO remains a command.
    return;
  }
  if (n >= 4) {
    // Four letters are enough for these words, so SAVE and SAVED are both kSubSave. RETURN begins
    // with RETU, not RETR, and still reaches the table.
    const std::string four = word.substr(0, 4);
    if (four == "MTYP") return set(kSrcSimple, kSubMtype);
    if (four == "SAVE") return set(kSrcSimple, kSubSave);
    if (four == "RETR") return set(kSrcSimple, kSubRetr);
    if (four == "EXEC") return set(kSrcSimple, kSubExec);
  }
  // These words are statements only in a routine headed MACRO (mode 1). On a subcommand line they
  // stay commands, as the same word may be a subcommand there.
  if (mMacroKind() == 1 && !subcommandLine) {
    if (word == "NEW") return set(kSrcSimple, kSubNew);
    if (n >= 4) {
      const std::string four = word.substr(0, 4);
      if (four == "SPLI") return set(kSrcSimple, kSubSplit);
      if (four == "SUBS") return set(kSrcSimple, kSubSubset);
      if (four == "WORK") return set(kSrcSimple, kSubWorksheet);
    }
  }
  if (word == "ELSE") {
    set(next == "IF" ? kSrcElseIf : kSrcElse);
  } else if (word == "GOTO") {
    set(kSrcGoto);
    ReadLabel(line, p);
    return;
  } else if (word == "MLABEL") {
    set(kSrcLabel);
    ReadLabel(line, p);
    return;
  } else if (word == "STORED") {
    if (next == "CONSTANT") set(kSrcMConstant);
  } else {
    for (const Keyword& k : kWords)
      if (word == k.word) {
        set(k.kind, k.subcode);
        break;
      }
  }
  if (line.kind == kSrcHeader) SetMacroMode(word == "MACRO" ? 1 : 2);
  // ReadLabel has dealt with GOTO and MLABEL, which returned earlier. The second scan lets through
  // a remainder that yields no token.
  if (line.kind != kSrcCommand && TakesNoText(word) && p <= line.last) {
    INT4 probe = p;
    if (mScanToken(line.text, probe, line.last).type != kTokenEnd) ExtraText(line, p - 1);
  }
}

void MCLINE(const MacroLineFetch& fetch, bool skipBlank, MacroLine& line, INT4& count, bool subcommandLine) {
  for (;;) {
    std::string raw;
    // Starts afresh on each pass, so nothing of a skipped blank line is carried over.
    line = MacroLine{};
    // A line starting with character 26 (Ctrl-Z, the old DOS end-of-file mark) ends the file just
    // as a failed fetch does.
    if (!fetch(raw) || (!raw.empty() && raw[0] == 26)) {
      line.endOfFile = true;
      line.text.assign(kMacroLineWidth, ' ');
      return;
    }
    // Done before trimming, so a line of tabs alone counts as blank.
    for (char& c : raw)
      if (c == '\t') c = ' ';
    // A line longer than the width is kept whole: run as a command, the reader
    // refuses it rather than run it cut.
    if (raw.size() < static_cast<size_t>(kMacroLineWidth)) raw.resize(kMacroLineWidth, ' ');
    line.text = raw;
    INT4 end = 0;
    MTRIMLN(line.text.data(), static_cast<INT4>(line.text.size()), line.first, line.last, end);
    if (line.last == 0) {
      line.first = 0;
      // While pauseOn is set, a blank line goes back to the caller even if skipBlank asks to pass
      // over it.
      if (skipBlank && mMacroProcessor().pauseOn == 0) continue;
      return;
    }
    ++count;
    mClassifyMacroLine(line, subcommandLine);
    return;
  }
}
