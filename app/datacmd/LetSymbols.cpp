// The LET scanner's non-letter items: operators, parentheses, separators, numbers,
// quoted names and text literals.
#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/LetLanguage.h"
#include "interp/FreeGrammar.h"
#include "interp/PackedText.h"
#include "interp/ParsedCommand.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroNames.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

// Turns one item of a statement line that is not a word into a token of the LET table, or reports
// an error through LETERR or LETERRAT. LETSYM looks at the character at the scan position and the
// one after it, handles operators itself, and passes numbers, quotes and ")" to helpers. The
// meaning of "-", a single quote and ")" depends on the token appended last, and that of "=" on
// assignmentSeen, so items must arrive from left to right. Variables named in quotes go through
// LetVariableToken, which word scanning shares.
LetState& St() { return mLetState(); }
const char* Line() { return mParsedCommand().InputLine.data(); }
INT4 LastType(const LetTable& tokens) { return tokens.count > 0 ? tokens.entries[tokens.count - 1].type : -1; }

constexpr INT4 kNameLength = 32;

// A "-" is a negation after these token types, else a subtraction.
bool OperatorBefore(INT4 type) {
  switch (type) {
    case LT_ADDOP:
    case LT_MULOP:
    case LT_LPAREN:
    case LT_ASSIGN:
    case LT_COMMA:
    case LT_OR:
    case LT_AND:
    case LT_CMP:
    case LT_UNARY:
      return true;
    default:
      return false;
  }
}

void Number(INT4& p, INT4 end, LetTable& tokens) {
  const INT4 start = p;
  const double value = mScanToken(std::string_view(Line(), static_cast<size_t>(std::max(end, 0))), p, end).value;
  // Written as a negated test so that a NaN is refused along with values above the limit.
  if (!(value <= kLetMaxNumber)) {
    LETERR(29, sev::kSevere);
    return;
  }
  LetAppendToken(tokens, LT_NUM, value, start);
}

// 'name': the missing value '*' or a variable named so.
void QuotedName(INT4& p, INT4 end, LetTable& tokens, INT4 assignmentSeen, WorkArea& WORK) {
  const char* line = Line();
  const INT4 open = p;
  INT4 close = -1;
  for (INT4 q = open + 1; q <= end; ++q)
    if (line[q - 1] == '\'') {
      close = q;
      break;
    }
  if (close < 0) {
    LETERR(1, sev::kSevere);
    p = end + 1;
    return;
  }
  p = close + 1;
  // Positions count from 1 but the array from 0: with the quotes at 5 and 7, line[5] is the
  // character at position 6.
  if (close == open + 2 && line[open] == '*') {
    LetAppendToken(tokens, LT_NUM, LetMissing(), open);
    return;
  }
  ParsedCommand& pc = mParsedCommand();
  // Cleared first, so that a name of 32 or more characters, which skips the lookup, ends in error
  // 13 and not in the kind left by an earlier token.
  pc.TokenKind = -1;
  if (close - open - 1 < kNameLength) {
    const INT4 nameOnly = 1;
    ARGQNAME(open, close, nameOnly, FSTRING{nullptr, 0}, kNameLength);
  }
  if (mErrorCount() > 0) return;
  const INT4 kind = pc.TokenKind;
  INT4 number = static_cast<INT4>(pc.TokenValue);
  if ((kind == VT_COL || kind == VT_CONST) && mInLocalMacro()) {
    LETERR(30, sev::kSevere);
    return;
  }
  if (kind < VT_CONST || kind > VT_MAT) {
    LETERR(13, sev::kSevere);
    return;
  }
  LetVariableToken(tokens, kind, number, open, assignmentSeen, WORK);
}


// "text": a text literal stored in the work area.
void TextLiteral(INT4& p, INT4 end, LetTable& tokens, WorkArea& WORK) {
  const char* line = Line();
  const INT4 open = p;
  INT4 close = -1;
  FINDQUOTE(line, end, open, close);
  if (close < 0) {
    LETERR(1, sev::kSevere);
    p = end + 1;
    return;
  }
  p = close + 1;
  const INT4 inside = close - open - 1;
  // The copy never grows past the quotes' contents, so no limit is reached here.
  std::vector<char> text(static_cast<size_t>(std::max(inside, 0)) + 1, ' ');
  INT4 n = 0;
  MQTSCAN(line + open, inside, text.data(), n, inside);
  if (n > kLetLongestLiteral) {
    LETERR(29, sev::kSevere);
    return;
  }
  // An empty literal is packed as a single blank, so the packed length is at least 1.
  if (n == 0) {
    text[0] = ' ';
    n = 1;
  }
  INT4 index = 0;
  const INT4 collapse = 0;
  PACKTXT(FSTRING{text.data(), n}, collapse, n, '"', index, WORK);
  if (index <= 0) return;  // the work area's error is pending
  // The negative sign marks a packed text; LETTXTK stores the texts of constants the same way.
  LetAppendToken(tokens, LT_CON, -index, open);
}

// ")" ends a call of a function without argument: the "(" before it gets a dummy
// argument; anything between them is refused.
void ClosingParenthesis(INT4 p, LetTable& tokens) {
  LetState& st = St();
  // For NOW() the last token is "(", so the table receives "(", the dummy number, then ")". The
  // flag is cleared only once the dummy is in the table.
  if (st.noArgumentPending) {
    if (LastType(tokens) != LT_LPAREN) {
      LETERRAT(35, sev::kSevere, st.noArgumentPosition, st.line);
      return;
    }
    if (!LetAppendToken(tokens, LT_NUM, kLetNoArgument, p)) return;
    st.noArgumentPending = 0;
  }
  LetAppendToken(tokens, LT_RPAREN, 1, p);
}

}  // namespace

void LetVariableToken(LetTable& tokens, INT4 kind, INT4 number, INT4 position, INT4 assignmentSeen, WorkArea& WORK) {
  // Constants share the column limit. The range is checked before LETTXTK, which can replace the
  // number with a negative text index.
  const INT4 limit = kind == VT_MAT ? MAXMAT : MAXCOL;
  if (number < 1 || number > limit) {
    LETERR(14, sev::kSevere);
    return;
  }
  if (kind == VT_COL) {
    LetAppendToken(tokens, LT_COL, number, position);
  } else if (kind == VT_MAT) {
    LetAppendToken(tokens, LT_MAT, number, position);
  } else {
    INT4 failed = 0;
    LETTXTK(kind, assignmentSeen, number, failed, WORK);
    if (failed) {
      ++St().fatalErrors;
      ++St().totalErrors;
      return;
    }
    LetAppendToken(tokens, LT_CON, number, position);
  }
}

void LETSYM(INT4& position, LetTable& tokens, const INT4& scanEnd, INT4& assignmentSeen, WorkArea& WORK) {
  const char* line = Line();
  INT4& p = position;
  const char c = line[p - 1];
  // Past the end of the scan a blank stands in, so a two-character operator cannot take in a
  // character beyond it.
  const char c2 = p < scanEnd ? line[p] : ' ';
  const char decimal = mGetInputDecimal();
  // A blank never separates here (blanks are skipped); while no list separator has
  // been chosen from the locale (the base library's blank default) the comma serves.
  const char separator = mGetInputListSeparator() == ' ' ? ',' : mGetInputListSeparator();
  St().position = p;
  if (c == ' ') {
    ++p;
    return;
  }
  // Tested before numbers: where one character is both separator and decimal mark, ",5" gives a
  // separator and then 5.
  if (c == separator) {
    LetAppendToken(tokens, LT_COMMA, 1, p++);
    return;
  }
  if ((c >= '0' && c <= '9') || (c == decimal && c2 >= '0' && c2 <= '9')) {
    Number(p, scanEnd, tokens);
    return;
  }
  const INT4 at = p;
  switch (c) {
    case '+':
      LetAppendToken(tokens, LT_ADDOP, 1, at);
      break;
    case '-':
      if (OperatorBefore(LastType(tokens))) LetAppendToken(tokens, LT_UNARY, 2, at);
      else LetAppendToken(tokens, LT_ADDOP, 2, at);
      break;
    case '*':
      if (c2 == '*') {
        // Steps over the second character only; the shared step at the end takes the other, while
        // the token keeps the position of the first.
        ++p;
        LetAppendToken(tokens, LT_POWER, 1, at);
      } else {
        LetAppendToken(tokens, LT_MULOP, 1, at);
      }
      break;
    case '/':
      LetAppendToken(tokens, LT_MULOP, 2, at);
      break;
    case '(':
    case '[':
      LetAppendToken(tokens, LT_LPAREN, 1, at);
      break;
    case ')':
      ClosingParenthesis(at, tokens);
      break;
    case ']':
      LetAppendToken(tokens, LT_RPAREN, 1, at);
      break;
    case '=':
      if (c2 == '=') {
        ++p;
        LetAppendToken(tokens, LT_CMP, 1, at);
      } else if (!assignmentSeen) {
        assignmentSeen = 1;
        LetAppendToken(tokens, LT_ASSIGN, 1, at);
      } else {
        LetAppendToken(tokens, LT_CMP, 1, at);
      }
      break;
    case '>':
      if (c2 == '=') ++p;
      // Comparison codes follow the word operators: 1 EQ, 2 NE, 3 GE, 4 GT, 5 LE, 6 LT.
      LetAppendToken(tokens, LT_CMP, c2 == '=' ? 3 : 4, at);
      break;
    case '<':
      if (c2 == '=' || c2 == '>') ++p;
      LetAppendToken(tokens, LT_CMP, c2 == '=' ? 5 : c2 == '>' ? 2 : 6, at);
      break;
    case '~':
      if (c2 == '=') {
        ++p;
        LetAppendToken(tokens, LT_CMP, 2, at);
      } else {
        LetAppendToken(tokens, LT_UNARY, 1, at);
      }
      break;
    case '|':
    case '!':
      LetAppendToken(tokens, LT_OR, 1, at);
      break;
    case '&':
      LetAppendToken(tokens, LT_AND, 1, at);
      break;
    case '\'':
      // Directly after a matrix the quote transposes it, so M1' opens no quoted name.
      if (LastType(tokens) == LT_MAT) {
        LetAppendToken(tokens, LT_TRANSPOSE, 1, at);
        break;
      }
      QuotedName(p, scanEnd, tokens, assignmentSeen, WORK);
      // The helper has already moved p past the closing quote, or past the line's end if there is
      // none; the shared step would skip a character.
      return;
    case '"':
      TextLiteral(p, scanEnd, tokens, WORK);
      return;
    default:
      LETERR(17, sev::kSevere);
      break;
  }
  ++p;
}
