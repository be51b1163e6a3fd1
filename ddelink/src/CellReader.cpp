// Reading a received text cell by cell: tab-separated cells, rows ended by a line
// feed (a carriage return before it skipped), the text ending at its first zero.
#include <cstring>

#include "LinkManager.h"

namespace qvxlink {

namespace {

constexpr size_t kTextChars = sizeof(CELLDATA::Text) - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies the value starting at the reader into the cell's text (at most 255
// characters kept, the rest read and dropped) up to a tab (consumed) or a zero,
// line feed or carriage return (left). A number candidate also takes the sign
// directly after an "E" or "e" with it.
void CopyValue(CellReader& reader, CELLDATA& cell, bool numberCandidate) {
  size_t kept = 0;
  auto keep = [&](char c) {
    if (kept < kTextChars) cell.Text[kept++] = c;
  };
  const char*& p = reader.next;
  while (*p && *p != '\n' && *p != '\r') {
    if (*p == '\t') {
      ++p;
      break;
    }
    char c = *p++;
    keep(c);
    if (numberCandidate && (c == 'E' || c == 'e') && (*p == '+' || *p == '-')) keep(*p++);
  }
  cell.Text[kept] = '\0';
}

// Whether the number candidate's text has the shape of a number: a digit somewhere;
// after the first character only digits, the decimal separator, "+", "-" and an
// exponent marker with its sign; the separator, "+" and "-" each at most once
// after the first character (the exponent's sign counts with its marker).
bool HasNumberShape(const char* text, char decimal) {
  bool digit = IsDigit(text[0]);
  int separators = 0, pluses = 0, minuses = 0;
  for (const char* p = text + 1; *p; ++p) {
    if (IsDigit(*p)) {
      digit = true;
    } else if (*p == decimal) {
      ++separators;
    } else if (*p == '+') {
      ++pluses;
    } else if (*p == '-') {
      ++minuses;
    } else if ((*p == 'E' || *p == 'e') && (p[1] == '+' || p[1] == '-')) {
      ++p;  // the marker and its sign
    } else {
      return false;
    }
  }
  return digit && separators <= 1 && pluses <= 1 && minuses <= 1;
}

// The candidate's value when the base library's number reader takes it whole (a
// leading "+" changes no value and is left out for it).
bool ReadNumber(const char* text, double& value) {
  return mIsNumber(text + (text[0] == '+' ? 1 : 0), &value, nullptr, MFALSE) != 0;
}

}  // namespace

INT4 mReadNextCell(CellReader& reader, CELLDATA& cell) {
  memset(&cell, 0, sizeof cell);
  const char*& p = reader.next;
  for (;; ++p) {
    if (*p == '\t') {
      ++p;
      cell.Kind = 2;
      return kTokenEmpty;
    }
    if (*p == '\n') {
      ++p;
      return kTokenLineEnd;
    }
    if (*p == '\0') return kTokenEnd;
    if (!mIsSpace(static_cast<unsigned char>(*p))) break;
  }
  const char decimal = mGetInputDecimal();
  const bool candidate = IsDigit(*p) || *p == decimal || *p == '-' || *p == '+';
  CopyValue(reader, cell, candidate);
  double value = 0.0;
  if (candidate && HasNumberShape(cell.Text, decimal) && ReadNumber(cell.Text, value)) {
    cell.Kind = 0;
    cell.Value = value;
  } else {
    cell.Kind = 1;
  }
  return kTokenValue;
}

void mMeasureDataText(const char* text, INT4 (&dimensions)[2]) {
  dimensions[0] = dimensions[1] = 0;
  if (!text) return;
  INT4 lineFeeds = 0, tabs = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n')
      ++lineFeeds;
    else if (*p == '\t' && lineFeeds == 0)
      ++tabs;
  }
  dimensions[0] = lineFeeds > 0 ? lineFeeds : 1;
  dimensions[1] = tabs + 1;
}

}  // namespace qvxlink
