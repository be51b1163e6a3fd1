// The LET scanner: the statement on the command line (and its continuation lines)
// becomes a table of tokens.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorksheetServices.h"
#include "datacmd/ContinuationLines.h"
#include "datacmd/LetCommand.h"
#include "datacmd/LetLanguage.h"
#include "datacmd/VariableWords.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/InterpreterSizes.h"
#include "interp/LineScan.h"
#include "interp/OutputLine.h"
#include "interp/PackedText.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "macro/MacroText.h"
#include "worksheet/FormatAccess.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"

namespace {

LetState& St() { return mLetState(); }

constexpr INT4 kNameLength = 32;  // a variable name (31 characters) and its end

// The four-letter names of the one-argument functions; entry n + 50 is a synonym
// of entry n. "////" matches no word.
constexpr const char* kFunctionNames[100] = {
    "ABSO", "SIGN", "SQRT", "////", "LOGE", "LOGT", "EXPO", "ANTI", "NSCO", "LAG ",  // 1-10
    "SIN ", "COS ", "TAN ", "ASIN", "ACOS", "ATAN", "RANK", "ORDE", "PARP", "PARS",  // 11-20
    "////", "////", "NUMB", "CHAR", "NOW ", "TODA", "CTIM", "WHEN", "DATE", "TIME",  // 21-30
    "COUN", "SUM ", "AVER", "STAN", "MEDI", "MAX ", "MIN ", "SSQ ", "N   ", "NMIS",  // 31-40
    "DTYP", "PI  ", "E   ", "MISS", "GAMM", "LNGA", "RADI", "DEGR", "DSEP", "LSEP",  // 41-50
    "ABS ", "////", "////", "////", "LOG ", "////", "EXP ", "////", "////", "////",  // 51-60
    "SINE", "COSI", "TANG", "////", "////", "////", "////", "SORT", "////", "////",  // 61-70
    "////", "////", "ATON", "NTOA", "////", "////", "////", "////", "////", "////",  // 71-80
    "////", "////", "MEAN", "STDE", "////", "MAXI", "MINI", "////", "////", "////",  // 81-90
    "////", "////", "////", "////", "////", "////", "////", "////", "////", "////",  // 91-100
};
// The synonym slot after SORT would make DSORT a synonym of PARP (partial products);
// it is left empty, so DSORT is not a function name.

constexpr const char* kRowFunctionNames[14] = {"RCOU", "RN  ", "RNMI", "RSUM", "RMEA", "RSTD", "RMED",
                                               "RMIN", "RMAX", "RRAN", "RSSQ", "ROUN", "CEIL", "FLOO"};

// Functions without an argument: their ")" follows the "(" at once.
bool TakesNoArgument(INT4 f) { return (f >= 25 && f <= 27) || (f >= 42 && f <= 44) || f == 49 || f == 50; }

std::string Upper(const char* text, INT4 n) {
  std::string s(text, static_cast<size_t>(std::max(n, 0)));
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const char* Line() { return mParsedCommand().InputLine.data(); }

// The part of the line to scan: from the first non-blank character to the last
// non-blank one before the first "#"; a final "&" or "++" is cut off and marks a
// continuation.
void ScanRegion(INT4& start, INT4& end, bool& continues) {
  const char* line = Line();
  const INT4 width = std::clamp(St().scanWidth, 1, kInputLineLength);
  end = linescan::LengthWithoutTrailingBlanks(line, linescan::FirstOf(line, width, '#'));
  start = 1;
  while (start <= end && line[start - 1] == ' ') ++start;
  continues = mCutContinuationMark(line, end);
}

// Reads the next line of the statement; false at the end of the input, which is
// reported as an error line, or when the reader refused the line.
bool ReadContinuation(WorkArea& WORK) {
  if (mReadContinuationLine(WORK)) return true;
  if (mLastLineRefused()) return false;
  const char text[] = "End of file when reading a continuation line ";
  mPutError(text);
  return false;
}

// The statement word. Returns false (after the error line) for a word that starts
// no statement; for a condition statement the assignment to the condition column
// is put in front.
bool StatementWord(INT4& p, INT4 end, LetTable& tokens, INT4& assignmentSeen) {
  const std::string_view line(Line(), static_cast<size_t>(std::max(end, 0)));
  const MacroToken first = mScanToken(line, p, end);
  std::string word = first.type == kTokenName ? mUpper(first.text) : "";
  if (word == "ELSE") {
    INT4 next = p;
    const MacroToken second = mScanToken(line, next, end);
    if (second.type == kTokenName && mUpper(second.text) == "IF") {
      word = "ELSEIF";
      p = next;
    }
  }
  if (word == "LET") return true;
  if (word == "IF" || word == "ELSEIF" || word == "WHERE" || word == "WHILE") {
    LetAppendToken(tokens, LT_COL, mLetConditionTarget().CondColumn, p);
    LetAppendToken(tokens, LT_ASSIGN, 1, p);
    assignmentSeen = 1;
    return true;
  }
  const char text[] = "Unrecognized command name";
  mPutError(text);
  return false;
}

// True when the next item after the position is "(".
bool FollowedByParenthesis(INT4 p, INT4 end) {
  const char* line = Line();
  while (p <= end && line[p - 1] == ' ') ++p;
  return p <= end && line[p - 1] == '(';
}

// Records a word of the statement and what it named, for the check of a kept
// statement; a statement with more words than the record holds is not kept.
void NoteWord(INT4 start, INT4 length, INT4 kind, INT4 number, INT4 assignmentSeen) {
  LetScanRecord& record = mLetScanRecord();
  // A suffixed name is read with the macro language's own messages; an indirect
  // reference (CK3) names another variable whenever its constant changes.
  const char* word = Line() + start - 1;
  if (std::memchr(word, '.', static_cast<size_t>(length)) != nullptr) record.keepable = false;
  if (kind > 0 && length > 2 && mIsCharKonstantAbbr(mToUpper(word[1]))) record.keepable = false;
  if (record.wordCount >= kLetTableSize) {
    record.keepable = false;
    return;
  }
  record.words[record.wordCount++] = LetWord{start, length, kind, number, assignmentSeen != 0};
}

// A word: a variable, an operator word or a function name.
void ScanWord(INT4& p, INT4 end, LetTable& tokens, INT4 assignmentSeen, WorkArea& WORK) {
  const char* line = Line();
  const INT4 start = p;
  mScanToken(std::string_view(line, static_cast<size_t>(std::max(end, 0))), p, end);
  const INT4 length = p - start;
  const char* word = line + start - 1;
  INT4 kind = 0, number = 0;
  LetResolveWord(word, length, kind, number);
  NoteWord(start, length, kind, number, assignmentSeen);
  INT4 functionValue = 0;
  const INT4 functionType = LetFunctionName(word, length, functionValue);
  const bool variable = kind >= VT_CONST && kind <= VT_MAT;
  if (variable && !(functionType != 0 && FollowedByParenthesis(p, end))) {
    LetVariableToken(tokens, kind, number, start, assignmentSeen, WORK);
    return;
  }
  const std::string upper = Upper(word, length);
  static const char* const kComparisons[] = {"EQ", "NE", "GE", "GT", "LE", "LT"};
  if (length == 2) {
    if (upper == "OR") {
      LetAppendToken(tokens, LT_OR, 1, start);
      return;
    }
    for (INT4 k = 0; k < 6; ++k)
      if (upper == kComparisons[k]) {
        LetAppendToken(tokens, LT_CMP, k + 1, start);
        return;
      }
  }
  if (length == 3 && upper == "AND") {
    LetAppendToken(tokens, LT_AND, 1, start);
    return;
  }
  if (length == 3 && upper == "NOT") {
    LetAppendToken(tokens, LT_UNARY, 1, start);
    return;
  }
  if (functionType == 0) {
    LETERR(16, sev::kSevere);
    return;
  }
  if (!LetAppendToken(tokens, functionType, functionValue, start)) return;
  if (functionType == LT_FUNC && TakesNoArgument(functionValue)) {
    St().noArgumentPending = 1;
    St().noArgumentPosition = start;
  }
}

// Scans the lines of the statement into the table; lastScanned receives the last
// position scanned. A scan stopped by a fatal problem still reads the statement's
// continuation lines.
void ScanLines(LetTable& tokens, INT4& lastScanned, WorkArea& WORK) {
  INT4 assignmentSeen = 0;
  INT4 start = 1, end = 0;
  bool continues = false;
  ScanRegion(start, end, continues);
  LetScanRecord& record = mLetScanRecord();
  record.wordCount = 0;
  record.end = end;
  // Text is packed into the work area for this statement alone, and a quoted name is
  // looked up by another reader: a statement with either is scanned each time.
  record.keepable = !continues && std::memchr(Line(), '\'', static_cast<size_t>(std::max(end, 0))) == nullptr &&
                    std::memchr(Line(), '"', static_cast<size_t>(std::max(end, 0))) == nullptr;
  INT4 p = start;
  St().position = p;
  if (!StatementWord(p, end, tokens, assignmentSeen)) return;
  bool stopped = false;
  for (;;) {
    const char* line = Line();
    while (!stopped && p <= end) {
      const char c = line[p - 1];
      St().position = p;
      if (c == ' ') {
        ++p;
      } else if (mIsCharAlpha(c)) {
        ScanWord(p, end, tokens, assignmentSeen, WORK);
      } else {
        LETSYM(p, tokens, end, assignmentSeen, WORK);
        if (St().fatalErrors > 0) stopped = true;
      }
    }
    lastScanned = end;
    if (!continues) return;
    // A statement that stopped still takes its continuation lines, so that they
    // are not read as commands of their own.
    St().continuationUsed = 1;
    if (!ReadContinuation(WORK)) return;
    ++St().line;
    ScanRegion(start, end, continues);
    p = 1;
  }
}

}  // namespace

LetScanRecord& mLetScanRecord() {
  static LetScanRecord record;
  return record;
}

void LetResolveWord(const char* word, INT4 length, INT4& kind, INT4& number) {
  kind = 0;
  number = 0;
  mResolveVariableWord(word, length, kind, number);
  if (kind > 0 || length >= kNameLength) return;
  kind = 0;
  char name[kNameLength];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, word, static_cast<size_t>(length));
  INT4 zero = 0;
  const INT4 unused = 0, nameLength = kNameLength;
  VARFND(FSTRING{name, kNameLength}, unused, kind, number, zero, nameLength);
}

INT4 LetStatementEnd(bool& continues) {
  INT4 start = 1, end = 0;
  ScanRegion(start, end, continues);
  return end;
}

bool LetAppendToken(LetTable& tokens, INT4 type, double value, INT4 position) {
  if (tokens.count >= kLetTableSize) {
    LETERR(26, sev::kSevere);
    return false;
  }
  LetEntry& entry = tokens.entries[tokens.count++];
  entry.type = type;
  entry.value = value;
  entry.position = position;
  entry.line = St().line;
  return true;
}

INT4 LetFunctionName(const char* word, INT4 length, INT4& value) {
  value = 0;
  // The first four characters upper-cased, blank-padded: every word of a statement
  // is looked up here, so without building a string for it.
  char key[4] = {' ', ' ', ' ', ' '};
  for (INT4 i = 0; i < std::min(length, 4); ++i)
    key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
  const auto is = [&key](const char* name) { return std::memcmp(key, name, 4) == 0; };
  for (INT4 n = 1; n <= 100; ++n)
    if (is(kFunctionNames[n - 1])) {
      value = n > 50 ? n - 50 : n;
      return LT_FUNC;
    }
  if (is("STD ")) {
    value = 34;
    return LT_FUNC;
  }
  if (is("MOD ") || is("IGAM")) {
    value = is("MOD ") ? 1 : 2;
    return LT_FUNC2;
  }
  for (INT4 v = 1; v <= 14; ++v)
    if (is(kRowFunctionNames[v - 1])) {
      value = v;
      return LT_ROWFUNC;
    }
  return 0;
}

void LETTXTK(const INT4& kind, const INT4& assignmentSeen, INT4& number, INT4& failed, WorkArea& WORK) {
  failed = 0;
  if (kind != VT_CONST || !assignmentSeen || !mIsConstText(number)) return;
  // The constant's whole text, however long (a macro's quoted text holds up to
  // 260 characters).
  std::string text = mConstText(number);
  if (text.empty()) return;
  INT4 n = static_cast<INT4>(text.size());
  INT4 index = 0;
  const INT4 collapse = 0;
  PACKTXT(FSTRING{text.data(), n}, collapse, n, '"', index, WORK);
  if (index <= 0) {
    failed = 1;
    return;
  }
  number = -index;
}

void LETPARSE(LetTable& tokens, WorkArea& WORK) {
  tokens = LetTable{};
  INT4 lastScanned = 0;
  ScanLines(tokens, lastScanned, WORK);
  if (mErrorCount() > 0 && St().fatalErrors == 0 && tokens.count == 0) return;
  St().position = lastScanned + 1;
  if (tokens.count >= kLetTableSize) {
    LETERR(26, sev::kSevere);
  } else {
    LetAppendToken(tokens, LT_END, 1, lastScanned + 1);
  }
  if (tokens.count > 0) LetNoteTarget(tokens.entries[0]);
}

void LetNoteTarget(const LetEntry& first) {
  const INT4 c = static_cast<INT4>(first.value);
  if (first.type == LT_COL && c >= 1 && c <= MAXCOL) {
    const INT4 kind = VT_COL, worksheet = 0, unknown = -1;
    mLetState().targetColumn = c;
    mLetState().targetMissing = mGetRCMissingCt(kind, c);
    mFSetRCMissingCt(kind, c, worksheet, unknown);
    // The store that follows changes the column or follows a one-text entry itself.
    mHoldColumnTextWidth(c);
    VARCHG(kind, c, worksheet);
    mHoldColumnTextWidth(0);
  }
}
