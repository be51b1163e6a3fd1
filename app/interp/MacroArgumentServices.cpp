// What the argument grammars ask of the macro language (see MacroArgumentServices.h).
#include "interp/MacroArgumentServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/InterpreterAccess.h"
#include "qvxbase.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<MacroArgumentResolver> g_resolver;
MacroSymbolTables g_tables;
INT4 g_errorLevel = 0;

// The position after the run of letters and digits that starts at the position.
INT4 PastName(const char* line, INT4 lineEnd, INT4 position) {
  if (!line) return position;
  while (position >= 1 && position <= lineEnd && mIsCharAlphaNumeric(line[position - 1])) ++position;
  return position;
}

}  // namespace

MacroArgumentResolver& mMacroArgumentResolver() { return g_resolver.get(); }
void mSetMacroArgumentResolver(MacroArgumentResolver* resolver) { g_resolver.install(resolver); }
MacroSymbolTables& mMacroSymbolTables() { return g_tables; }
INT4 mMacroErrorLevel() { return g_errorLevel; }
void mSetMacroErrorLevel(INT4 level) { g_errorLevel = level; }

void FINDQUOTE(const char* line, const INT4& lineEnd, const INT4& open, INT4& close) {
  close = -1;
  if (!line || open < 1 || open > lineEnd) return;
  const char quote = line[open - 1];
  for (INT4 p = open + 1; p <= lineEnd; ++p) {
    if (line[p - 1] != quote) continue;
    if (p < lineEnd && line[p] == quote) {
      ++p;  // a doubled quote belongs to the text
      continue;
    }
    close = p;
    return;
  }
}

void MSUBARGS(const char* line, const INT4& lineEnd, INT4& position, INT4& group, INT4& depth, WorkArea&, WorkArea&) {
  mMacroArgumentResolver().subArgs(line, lineEnd, position, group, depth);
}

void MacroArgumentResolver::subArgs(const char* line, INT4 lineEnd, INT4& position, INT4&, INT4&) {
  position = PastName(line, lineEnd, position);
}

void RESOLVEMVAR(const char* line, const INT4& lineEnd, INT4& position, INT4& kind, INT4& number) {
  mMacroArgumentResolver().resolveName(line, lineEnd, position, kind, number);
}

void MacroArgumentResolver::resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number) {
  kind = -1;
  number = 0;
  position = PastName(line, lineEnd, position);
}

namespace {

bool IsWordChar(char c) { return mIsCharAlphaNumeric(c) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number whose first character is at position p (from 1): its end (the position
// after it) and its value, read with the input decimal character.
INT4 ReadNumber(const char* line, INT4 lineEnd, INT4 p, double& value) {
  const char decimal = mGetInputDecimal();
  std::string text;
  auto digits = [&](INT4 q) {
    while (q <= lineEnd && IsDigit(line[q - 1])) text += line[q++ - 1];
    return q;
  };
  p = digits(p);
  if (p <= lineEnd && line[p - 1] == decimal) {
    text += '.';
    p = digits(p + 1);
  }
  if (p <= lineEnd && (line[p - 1] == 'E' || line[p - 1] == 'e')) {
    INT4 q = p + 1;
    std::string exponent = "e";
    if (q <= lineEnd && (line[q - 1] == '+' || line[q - 1] == '-')) exponent += line[q++ - 1];
    if (q <= lineEnd && IsDigit(line[q - 1])) {
      text += exponent;
      p = q;
      p = digits(p);
    }
  }
  value = std::strtod(text.c_str(), nullptr);
  return p;
}

}  // namespace

void RESOLVEMVAR(const char* line, INT4& position, const INT4& lineEnd, INT4& itemClass, FSTRING item,
                 INT4& itemLength, INT4& kind, INT4& number, double& value) {
  itemClass = kMacroItemNone;
  itemLength = 0;
  kind = 0;
  number = 0;
  value = 0.0;
  if (item.ptText) std::memset(item.ptText, ' ', static_cast<size_t>(std::max(item.lLength, 0)));
  if (!line) return;
  INT4 p = std::max(position, 1);
  while (p <= lineEnd && line[p - 1] == ' ') ++p;
  if (p > lineEnd) {
    position = p;
    return;
  }
  const INT4 start = p;
  const char c = line[p - 1];
  const char decimal = mGetInputDecimal();
  if (mIsCharAlpha(c)) {
    while (p <= lineEnd && IsWordChar(line[p - 1])) ++p;
    itemClass = kMacroItemWord;
  } else if (IsDigit(c) || (c == decimal && p < lineEnd && IsDigit(line[p]))) {
    p = ReadNumber(line, lineEnd, p, value);
    itemClass = kMacroItemNumber;
  } else {
    ++p;
    itemClass = kMacroItemSymbol;
  }
  itemLength = p - start;
  if (item.ptText)
    std::memcpy(item.ptText, line + start - 1, static_cast<size_t>(std::min(itemLength, std::max(item.lLength, 0))));
  position = p;
  if (itemClass == kMacroItemWord && GETMACK() >= 1 && GETMACK() <= 2) {
    INT4 nameLength = 0;
    INT4 suffix = -1;
    PARSESUFFIX(line + start - 1, itemLength, nameLength, suffix);
    RESOLVESUFFIX(line + start - 1, nameLength, suffix, kind, number);
  }
}

void PARSESUFFIX(const char* word, const INT4& length, INT4& nameLength, INT4& suffix) {
  nameLength = std::max(length, 0);
  while (nameLength > 0 && IsDigit(word[nameLength - 1])) --nameLength;
  suffix = -1;
  if (nameLength == length) return;
  suffix = 0;
  // Once past any legal variable number the suffix stays at 999999999, which every
  // kind refuses; it is never accumulated beyond that, so it cannot wrap onto a
  // small number.
  constexpr INT4 kBeyondAny = 999999999;
  for (INT4 k = nameLength; k < length; ++k) {
    if (suffix >= kBeyondAny / 10) {
      suffix = kBeyondAny;
      break;
    }
    suffix = suffix * 10 + (word[k] - '0');
  }
}

void RESOLVESUFFIX(const char* name, const INT4& nameLength, const INT4& suffix, INT4& kind, INT4& number) {
  mMacroArgumentResolver().resolveSuffix(name, nameLength, suffix, kind, number);
}

void MacroArgumentResolver::resolveSuffix(const char* name, INT4 nameLength, INT4 suffix, INT4& kind,
                                          INT4& number) {
  kind = 0;
  number = 0;
  if (nameLength != 1 || suffix < 0) return;
  if (mIsCharColumnAbbr(name[0])) kind = 3;
  else if (mIsCharKonstantAbbr(name[0])) kind = 2;
  else if (mIsCharMatrixAbbr(name[0])) kind = 4;
  if (kind != 0) number = suffix;
}

void MQTSCAN(const char* text, const INT4& length, const char& quote, FSTRING out, INT4& outLength) {
  outLength = 0;
  for (INT4 k = 0; k < length; ++k) {
    if (outLength >= out.lLength) return;
    out.ptText[outLength++] = text[k];
    if (text[k] == quote && k + 1 < length && text[k + 1] == quote) ++k;
  }
}

void MRESNAME(const char* name, const INT4& length, INT4& symbol) {
  symbol = mMacroArgumentResolver().symbolNumber(name, length);
}

void MMAPVAR(const INT4& attributes, const INT4& index, const char* name, const INT4& nameLength, const INT4& kind,
             const INT4& number, INT4& flag, INT4& first, INT4& last, INT4& status, WorkArea&) {
  status = mMacroArgumentResolver().mapVariable(attributes, index, name, nameLength, kind, number, flag, first, last);
}

INT4 MacroArgumentResolver::mapVariable(INT4, INT4, const char*, INT4, INT4, INT4 number, INT4& flag, INT4& first,
                                        INT4& last) {
  flag = 0;
  first = number;
  last = number;
  return 0;
}
