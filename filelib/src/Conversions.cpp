// Cell value conversions: printing a cell as text, turning a cell into another data
// type in place, and the numeric-text test that the readers share.
#include <cstdio>
#include <cstring>
#include <string>

#include "FileLibrary.h"
#include "qvxdecimal.h"

namespace {

constexpr char kModule[] = "EFileConv";

bool IsMissingKind(UINT4 type) { return type == DT_MISSING || type == DT_SKIPROW || type == DT_BLANK; }

// "%16.9f" of the value, with the trailing zeros cut, and the decimal character too
// when nothing follows it, where the input decimal character stands before them
// (the print always writes a period, so with a decimal comma nothing is cut).
std::string FixedText(double value) {
  char buffer[400];
  snprintf(buffer, sizeof buffer, "%16.9f", value);
  std::string text(buffer);
  const size_t decimal = text.rfind(mGetInputDecimal());
  if (decimal == std::string::npos) return text;
  size_t end = text.size();
  while (end > decimal + 1 && text[end - 1] == '0') --end;
  if (end == decimal + 1) --end;
  text.resize(end);
  return text;
}

// The printed form of the cell, or false when it cannot be printed.
bool PrintCell(void* object, EFDATEFORMATTER formatter, const _DATATYPE& cell, UINT4 target,
               const char* numericFormat, std::string& text) {
  char buffer[400] = {};
  switch (cell.u4Type) {
    case DT_MISSING: case DT_SKIPROW: case DT_BLANK:
      text = target == DT_STRING ? " " : "           *";
      return true;
    case DT_INTEGER:
      snprintf(buffer, sizeof buffer, "%12lu", static_cast<unsigned long>(cell.u4Value));
      text = buffer;
      return true;
    case DT_REAL: case DT_DATETIME:
      if (target == DT_REAL && numericFormat) {
        snprintf(buffer, sizeof buffer, numericFormat, cell.dValue);
        text = buffer;
      } else if (target == DT_DATETIME) {
        if (!formatter) return false;
        char out[kCellTextBytes] = {};
        formatter(object, cell.dValue, 0, out);
        out[kCellTextBytes - 1] = '\0';
        text = out;
      } else {
        text = FixedText(cell.dValue);
      }
      return true;
    case DT_STRING: case DT_DATETEXT:
      text.assign(cell.tValue, strnlen(cell.tValue, kCellTextBytes - 1));
      return true;
    case DT_BOOLEAN:
      text = cell.i2Value ? "TRUE" : "FALSE";
      return true;
    default:
      mAssert("FALSE", kModule, __LINE__, MFALSE, 0);
      return false;
  }
}

void PutText(_DATATYPE& cell, UINT4 type, const char* text) {
  memset(cell.tValue, 0, kCellTextBytes);
  memcpy(cell.tValue, text, strnlen(text, kCellTextBytes - 1));
  cell.u4Type = type;
}

bool ParseDate(void* object, EFDATEPARSER parser, const char* text, double& value) {
  return parser && parser(object, text, &value) == 1;
}

INT4 ToNumber(void* object, EFDATEPARSER parser, _DATATYPE& cell) {
  double value = 0.0;
  switch (cell.u4Type) {
    case DT_INTEGER: value = cell.u4Value; break;
    case DT_REAL: case DT_DATETIME: value = cell.dValue; break;
    case DT_BOOLEAN: value = cell.i2Value; break;
    case DT_STRING:
      if (!IsNumericString(cell.tValue) || !qvxfile::ParseNumber(cell.tValue, value)) return 0;
      break;
    case DT_DATETEXT:
      if (!ParseDate(object, parser, cell.tValue, value)) return 0;
      break;
    default: return 0;
  }
  cell.dValue = value;
  cell.u4Type = DT_REAL;
  return 1;
}

INT4 ToText(void* object, EFDATEFORMATTER formatter, _DATATYPE& cell, const char* numericFormat) {
  std::string text;
  if (!PrintCell(object, formatter, cell, DT_STRING, numericFormat, text)) return 0;
  const size_t first = text.find_first_not_of(" \t\r\n\f\v");
  PutText(cell, DT_STRING, first == std::string::npos ? "" : text.c_str() + first);
  return 1;
}

// Target DT_DATETEXT or DT_DATETIME.
INT4 ToDate(void* object, EFDATEPARSER parser, EFDATEFORMATTER formatter, UINT4 target, _DATATYPE& cell) {
  double value = 0.0;
  switch (cell.u4Type) {
    case DT_INTEGER: value = cell.u4Value; break;
    case DT_BOOLEAN: value = cell.i2Value; break;
    case DT_REAL: case DT_DATETIME: value = cell.dValue; break;
    case DT_STRING: case DT_DATETEXT:
      if (cell.u4Type == DT_DATETEXT && target == DT_DATETEXT) return 1;
      if (!ParseDate(object, parser, cell.tValue, value)) return 0;
      if (target == DT_DATETEXT) {
        cell.u4Type = DT_DATETEXT;
        return 1;
      }
      break;
    default: return 0;
  }
  if (target == DT_DATETIME) {
    cell.dValue = value;
    cell.u4Type = DT_DATETIME;
    return 1;
  }
  if (!formatter) return 0;
  char out[kCellTextBytes] = {};
  formatter(object, value, 0, out);
  out[kCellTextBytes - 1] = '\0';
  PutText(cell, DT_DATETEXT, out);
  return 1;
}

}  // namespace

bool qvxfile::ParseNumber(const char* text, double& value) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t') ++text;
  size_t length = strlen(text);
  while (length > 0 && mIsSpace(static_cast<unsigned char>(text[length - 1]))) --length;
  if (length > 0 && text[0] == '+') ++text, --length;  // a plus sign changes no value
  const char decimal = mGetInputDecimal();
  std::string plain(text, length);
  for (char& c : plain) {
    if (c == decimal) c = '.';
    else if (c == 'd' || c == 'D' || c == 'E') c = 'e';
  }
  return mDecimalValue(plain, value);
}

INT4 ConvertDataToString(void* dateObject, EFDATEFORMATTER formatter, const _DATATYPE* cell, UINT4 target,
                         char* result, INT4 size, const char* numericFormat) {
  if (!cell) return mAssert("pDatatype", kModule, __LINE__, MFALSE, 0), 0;
  if (!result) return mAssert("ptResultStr", kModule, __LINE__, MFALSE, 0), 0;
  std::string text;
  if (!PrintCell(dateObject, formatter, *cell, target, numericFormat, text)) return 0;
  if (size <= 0 || text.size() >= static_cast<size_t>(static_cast<UINT2>(size))) {
    mAssert("strlen( pt ) < (UINT2)iSizeOfResultStr", kModule, __LINE__, MFALSE, 0);
    return 0;
  }
  memcpy(result, text.c_str(), text.size() + 1);
  return 1;
}

INT4 CastToType(void* dateObject, EFDATEPARSER parser, EFDATEFORMATTER formatter, UINT4 target,
                _DATATYPE* cell, const char* numericFormat) {
  if (!cell) return 0;
  switch (target) {
    case DT_REAL: return ToNumber(dateObject, parser, *cell);
    case DT_STRING: return ToText(dateObject, formatter, *cell, numericFormat);
    case DT_DATETEXT: case DT_DATETIME:
      if (IsMissingKind(cell->u4Type)) return 0;
      return ToDate(dateObject, parser, formatter, target, *cell);
    default: return 0;
  }
}

// A number: an optional sign or leading decimal character, digits with at most one
// decimal character, an optional exponent ("d", "D", "e" or "E", an optional sign,
// digits), then only white space. A text that ends while a digit is still required
// (a lone sign or decimal character) is not numeric; one that ends after an exponent
// letter or its sign is.
INT4 IsNumericString(const char* text) {
  enum State { kStart, kSign, kLeadDecimal, kInteger, kFraction, kExpLetter, kExpSign, kExpDigits, kTrailing };
  if (!text || !*text) return 0;
  const char decimal = mGetInputDecimal();
  State state = kStart;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    const bool digit = c >= '0' && c <= '9';
    const bool space = mIsSpace(static_cast<unsigned char>(c)) != 0;
    const bool sign = c == '+' || c == '-';
    const bool exponent = c == 'd' || c == 'D' || c == 'e' || c == 'E';
    switch (state) {
      case kStart:
        if (digit) state = kInteger;
        else if (c == decimal) state = kLeadDecimal;
        else if (sign) state = kSign;
        else return 0;
        break;
      case kSign:
        if (digit) state = kInteger;
        else if (c == decimal) state = kLeadDecimal;
        else return 0;
        break;
      case kLeadDecimal:
        if (!digit) return 0;
        state = kFraction;
        break;
      case kInteger: case kFraction:
        if (digit) break;
        if (c == decimal && state == kInteger) state = kFraction;
        else if (exponent) state = kExpLetter;
        else if (space) state = kTrailing;
        else return 0;
        break;
      case kExpLetter:
        if (sign) state = kExpSign;
        else if (digit) state = kExpDigits;
        else return 0;
        break;
      case kExpSign: case kExpDigits:
        if (digit) state = kExpDigits;
        else if (space && state == kExpDigits) state = kTrailing;
        else return 0;
        break;
      case kTrailing:
        if (!space) return 0;
        break;
    }
  }
  return state == kSign || state == kLeadDecimal ? 0 : 1;
}
