// The strict grammar's token scanner: the start of a line, tokens, look-ahead,
// names and quoted tokens (STRICTSTART, STRICTTOKEN, STRICTNEXT, STRICTPEEK,
// STRICTNAME and STRICTQUOTE, see StrictGrammar.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/FreeGrammar.h"
#include "interp/GrammarSupport.h"
#include "interp/PackedText.h"
#include "interp/Reader.h"
#include "interp/StrictGrammar.h"
#include "interp/StrictGrammarInternal.h"
#include "interp/MacroArgumentServices.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"

using namespace grammar;

namespace {

constexpr INT4 kNameLength = 32;   // a name has at most 31 characters
constexpr INT4 kLongestText = 260;  // characters of a quoted text

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The line's last significant position holds c.
bool FinalCharacter(INT4 p, char c) { return p == mParsedCommand().InputEnd && LineChar(p) == c; }

// A continuation mark starts at p: "&" or "++" at the line's end.
bool ContinuationAt(INT4 p) {
  const INT4 end = mParsedCommand().InputEnd;
  return (p == end && LineChar(p) == '&') || (p == end - 1 && LineChar(p) == '+' && LineChar(p + 1) == '+');
}

// Looks the name (blank padded to 32) up among the current worksheet's variables.
void FindVariable(const std::string& name, INT4& kind, INT4& number) {
  char wanted[kNameLength];
  for (INT4 k = 0; k < kNameLength; ++k) wanted[k] = k < static_cast<INT4>(name.size()) ? name[static_cast<size_t>(k)] : ' ';
  INT4 zero = 0;
  const INT4 unused = 0, length = kNameLength;
  VARFND(FSTRING{wanted, kNameLength}, unused, kind, number, zero, length);
}

void Fail(INT4 message) {
  mParsedCommand().TokenKind = -1;
  REPERR(message, sev::kSevere);
}

// The number of the digits word[from..]; saturates far above any variable number.
INT4 DigitsValue(const std::string& word, size_t from) {
  INT4 value = 0;
  for (size_t k = from; k < word.size(); ++k) value = value > 100000 ? value : value * 10 + (word[k] - '0');
  return value;
}

bool AllDigits(const std::string& word, size_t from) {
  if (word.size() <= from) return false;
  for (size_t k = from; k < word.size(); ++k)
    if (!IsDigit(word[k])) return false;
  return true;
}

// The word as a variable: K, C or M and digits, CK and digits, or a worksheet name.
void ClassifyWord(const std::string& word) {
  ParsedCommand& cmd = mParsedCommand();
  const std::string upper = [&] {
    std::string u = word;
    for (char& ch : u) ch = mToUpper(ch);
    return u;
  }();
  INT4 kind = 0, number = 0;
  const char prefix = upper[0];
  if (AllDigits(upper, 1) && (mIsCharKonstantAbbr(prefix) || mIsCharColumnAbbr(prefix) || mIsCharMatrixAbbr(prefix))) {
    number = DigitsValue(upper, 1);
    kind = mIsCharKonstantAbbr(prefix) ? VT_CONST : mIsCharColumnAbbr(prefix) ? VT_COL : VT_MAT;
    const INT4 high = kind == VT_MAT ? MaxMatrixNumber : MaxVariableNumber;
    if (number < 1 || number > high) return Fail(kind == VT_CONST ? msg::kInvalidConstantNumber : kind == VT_COL ? msg::kIllegalColumnNumber : msg::kIllegalMatrixNumber);
  } else if (mIsCharColumnAbbr(prefix) && upper.size() > 1 && mIsCharKonstantAbbr(upper[1]) && AllDigits(upper, 2)) {
    const INT4 k = DigitsValue(upper, 2);
    if (k < 1 || k > MaxVariableNumber) return Fail(msg::kInvalidConstantNumber);
    double held = 0.0;
    mFGetConstValue(k, held);
    if (held == kUnsetConstant) return Fail(msg::kUndefinedConstant);
    const double whole = std::floor(std::fabs(held) + 0.5) * (held < 0 ? -1.0 : 1.0);
    if (!(std::fabs(held) <= MaxVariableNumber + 1) || whole < 1 || whole > MaxVariableNumber) return Fail(msg::kIllegalColumnNumber);
    kind = VT_COL;
    number = static_cast<INT4>(whole);
  } else {
    FindVariable(word, kind, number);
    if (kind <= 0) {
      cmd.TokenKind = -1;
      mPutError("Unrecognized variable name.");
      return;
    }
  }
  cmd.TokenKind = kind;
  cmd.TokenValue = number;
}

// STRICTNAME in a local macro: the macro language resolves the name.
void MacroName(INT4& subclass) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 start = cmd.StrictCursor;
  INT4 pos = start, kind = -1, number = 0;
  RESOLVEMVAR(cmd.InputLine.data(), cmd.InputEnd, pos, kind, number);
  if (pos <= start) pos = start + 1;  // the scanner always moves on
  strict::LastMacroName().assign(cmd.InputLine.data() + start - 1, static_cast<size_t>(pos - start));
  cmd.StrictCursor = pos;
  subclass = kTokenVariable;
  if (mMacroErrorLevel() >= 3) {
    cmd.TokenKind = -1;
    REPERR(msg::kUnnumbered, sev::kSevere);
  } else if (kind > 0) {
    cmd.TokenKind = kind;
    cmd.TokenValue = number;
  } else if (cmd.FunctionsAllowed && LineChar(pos) == '(') {
    cmd.StrictCursor = start;
    subclass = kTokenFunction;
  } else {
    cmd.TokenKind = kind < 0 ? kind : -1;  // an unknown name ends the argument list
  }
}

// The characters that may follow a word.
bool EndsWord(INT4 p) {
  const ParsedCommand& cmd = mParsedCommand();
  if (p > cmd.InputEnd) return true;
  const char a = LineChar(p);
  if (a == ' ' || a == mGetInputListSeparator() || a == ')' || a == '-' || a == ':' || a == '/') return true;
  if (FinalCharacter(p, ';') || FinalCharacter(p, '.') || ContinuationAt(p)) return true;
  return a == '*' && cmd.FunctionsAllowed;
}

// The closing quote of the quote at open, searched up to width: the first quote
// not followed by a second one (two in a row stand for one, collected into text).
// 0 when there is none.
INT4 ClosingQuote(INT4 open, INT4 width, std::string& text) {
  const char q = LineChar(open);
  for (INT4 p = open + 1; p <= width; ++p) {
    if (LineChar(p) != q) {
      text += LineChar(p);
    } else if (p + 1 <= width && LineChar(p + 1) == q) {
      text += q;
      ++p;
    } else {
      return p;
    }
  }
  return 0;
}

// InputEnd found again after a closing quote beyond it: the last non-blank
// character before the next "#" (or before the line's width).
void FindLineEndAfter(INT4 close, INT4 width) {
  INT4 limit = width;
  for (INT4 p = close + 1; p <= width; ++p)
    if (LineChar(p) == '#') {
      limit = p - 1;
      break;
    }
  INT4 last = limit;
  while (last > close && LineChar(last) == ' ') --last;
  mParsedCommand().InputEnd = last;
}

}  // namespace

namespace strict {

StrictTokenState& mStrictTokenState() {
  static StrictTokenState state;
  return state;
}
std::string& LastMacroName() { return mStrictTokenState().lastMacroName; }

bool InLocalMacro() { return GETMACK() == 1; }

void Token(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, bool allowContinuation, WorkArea& WORK,
           WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  continued = 0;
  tokenClass = kTokenItem;
  for (;;) {
    while (cmd.StrictCursor <= cmd.InputEnd && LineChar(cmd.StrictCursor) == ' ') ++cmd.StrictCursor;
    if (cmd.StrictCursor < 1 || cmd.StrictCursor > cmd.InputEnd) {
      subclass = kTokenEnd;
      c = ' ';
      return;
    }
    const INT4 at = cmd.StrictCursor;
    c = mToUpper(LineChar(at));
    if (!mIsCharAlpha(c) && at == cmd.InputEnd && (c == ';' || c == '.')) {
      subclass = kTokenEnd;
      ++cmd.StrictCursor;
      return;
    }
    if (ContinuationAt(at)) {
      subclass = kTokenContinuation;
      continued = 1;
      if (!allowContinuation) return;
      cmd.StrictCursor = cmd.InputEnd + 1;  // past the mark, should the next line not come
      mKeepContinuedLine(at - 1);
      ++cmd.StrictLines;
      INT4 position = 0, wordEnd = 0;
      RDCMD(position, cmd.StrictLines, wordEnd, WORK);
      if (Failed() || mReaderState().EndOfInput > 0) return;
      cmd.StrictCursor = position;
      continue;
    }
    if (c == '+' || c == '-' || c == mGetInputDecimal() || IsDigit(c)) {
      INT4 p = at;
      if (c == '+' || c == '-') ++p;
      if (p <= cmd.InputEnd && LineChar(p) == mGetInputDecimal()) ++p;
      if (p <= cmd.InputEnd && IsDigit(LineChar(p))) {
        PARSEARGS(p, WORK);
        cmd.StrictCursor = p;
        subclass = kTokenNumber;
        return;
      }
      tokenClass = kTokenCharacter;
      ++cmd.StrictCursor;
      return;
    }
    if (c == '\'' || c == '"') {
      STRICTQUOTE(subclass, WORK);
      return;
    }
    if (mIsCharAlpha(c)) {
      STRICTNAME(subclass, WORK, IWORK);
      return;
    }
    tokenClass = kTokenCharacter;
    ++cmd.StrictCursor;
    return;
  }
}

}  // namespace strict

void STRICTSTART() {
  ParsedCommand& cmd = mParsedCommand();
  cmd.StrictLines = 1;
  if (cmd.ReadMode != 0 && cmd.ReadMode != 3) {
    cmd.StrictCursor = 1;
    return;
  }
  INT4 p = 1;
  while (p <= cmd.InputEnd && LineChar(p) == ' ') ++p;
  while (p <= cmd.InputEnd && LineChar(p) != ' ') ++p;
  cmd.StrictCursor = p;  // InputEnd + 1 when the word ends the line
}

void STRICTTOKEN(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, WorkArea& WORK, WorkArea& IWORK) {
  strict::Token(tokenClass, subclass, c, continued, true, WORK, IWORK);
}

void STRICTNEXT(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, WorkArea& WORK, WorkArea& IWORK) {
  STRICTTOKEN(tokenClass, subclass, c, continued, WORK, IWORK);
  if (mParsedCommand().FunctionsAllowed && tokenClass == kTokenItem && subclass == kTokenFunction) STRICTFUNC(WORK, IWORK);
}

void STRICTPEEK(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, INT4& kind, double& value,
                WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 cursor = cmd.StrictCursor;
  const INT4 savedKind = cmd.TokenKind;
  const double savedValue = cmd.TokenValue;
  const INT4 lines = cmd.StrictLines;
  STRICTTOKEN(tokenClass, subclass, c, continued, WORK, IWORK);
  kind = cmd.TokenKind;
  value = cmd.TokenValue;
  cmd.TokenKind = savedKind;
  cmd.TokenValue = savedValue;
  if (!continued) {
    cmd.StrictCursor = cursor;
  } else if (tokenClass == kTokenItem && subclass == kTokenContinuation) {
    // The next line could not be read: the cursor stays past the continuation mark.
  } else if (cmd.StrictLines != lines) {
    cmd.StrictCursor = 1;  // the token is read again from the new line's start
  }
}

void STRICTNAME(INT4& subclass, WorkArea&, WorkArea&) {
  ParsedCommand& cmd = mParsedCommand();
  subclass = kTokenVariable;
  if (strict::InLocalMacro()) return MacroName(subclass);
  const INT4 start = cmd.StrictCursor;
  INT4 p = start;
  while (p <= cmd.InputEnd && mIsCharAlphaNumeric(LineChar(p))) ++p;
  if (p <= cmd.InputEnd && LineChar(p) == '(') {
    if (cmd.FunctionsAllowed) {
      subclass = kTokenFunction;  // STRICTFUNC reads the construct from the name
      return;
    }
  } else if (!EndsWord(p)) {
    cmd.StrictCursor = p;
    return Fail(msg::kInvalidName);
  }
  cmd.StrictCursor = p;
  if (p - start >= kNameLength) return Fail(msg::kInvalidName);
  ClassifyWord(std::string(cmd.InputLine.data() + start - 1, static_cast<size_t>(p - start)));
}

void STRICTQUOTE(INT4& subclass, WorkArea& WORK) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 open = cmd.StrictCursor;
  const char q = LineChar(open);
  const INT4 width = std::min(cmd.InputWidth, kInputLineLength);
  std::string text;  // doubled quotes collapsed
  const INT4 close = ClosingQuote(open, width, text);
  subclass = kTokenText;
  if (close == 0) {
    cmd.StrictCursor = width + 1;
    cmd.TokenKind = -1;
    mPutError("Missing or stray quote.");
    return;
  }
  if (close > cmd.InputEnd) FindLineEndAfter(close, width);  // a "#" inside the quotes began no comment
  cmd.StrictCursor = close + 1;
  const INT4 after = close + 1;
  const char a = LineChar(after);
  const bool stray = after <= cmd.InputEnd && a != ' ';
  const bool finalMark = after == cmd.InputEnd && (a == ';' || a == '.' || a == '&');
  const INT4 n = static_cast<INT4>(text.size());
  if (n > kLongestText) return Fail(msg::kTextConstantTooLong);
  if (q == '\'' && text == "*") {
    subclass = kTokenMissing;
    cmd.TokenKind = 1;
    cmd.TokenValue = kMissingValue;
    return;
  }
  if (q == '\'' && n < kNameLength && !strict::InLocalMacro()) {
    INT4 kind = 0, number = 0;
    FindVariable(text, kind, number);
    if (kind > 0) {
      const bool follows = a == mGetInputListSeparator() || a == '(' || a == ')' || a == '-' || a == ':' ||
                           a == '/' || (a == '*' && cmd.FunctionsAllowed);
      if (stray && !finalMark && !follows) return Fail(msg::kUndefinedName);
      subclass = kTokenVariable;
      cmd.TokenKind = kind;
      cmd.TokenValue = number;
      return;
    }
  }
  if (stray && !finalMark) return Fail(msg::kUndefinedName);
  INT4 index = 0;
  const INT4 collapse = 1;
  PACKTXT(FSTRING{cmd.InputLine.data() + open, close - open - 1}, collapse, n, q, index, WORK);
  if (index <= 0) {
    cmd.TokenKind = -1;
    return;
  }
  cmd.TokenKind = kTextTokenKind;
  cmd.TokenValue = index;
}
