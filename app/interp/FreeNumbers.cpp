// Free-format numbers of data lines and their messages (see FreeNumbers.h).
#include "interp/FreeNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "compute/VariableLabels.h"
#include "interp/DataReadState.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "qvxdecimal.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kFieldLimit = 36;    // columns of one field
constexpr INT4 kMessageLimit = 10;  // messages printed in full per read
constexpr INT4 kExponentDigits = 4;
// Decimal exponents beyond this limit are refused: the natural-logarithm overflow
// guard 86 times log10(e), the latter as the single-precision constant the limit
// has always been computed with (about 37.35).
const double kMagnitudeLimit = 86.0 * static_cast<double>(0.434294f);

const char* const kCodeTexts[] = {"Illegal number", "Two decimal points", "Number is too large",
                                  "Number is not right justified", "Embedded blank", "Illegal character"};

// The scan position in the field: positions first..last of the input line.
struct Cursor {
  const char* line;  // the input line; position p is line[p - 1]
  INT4 p;
  INT4 last;

  bool AtEnd() const { return p > last; }
  char Get() const { return line[p - 1]; }
  bool Is(char c) const { return !AtEnd() && Get() == c; }
  bool Digit() const { return !AtEnd() && mIsCharDigit(Get()); }
  INT4 DigitValue() const { return Get() - '0'; }
};

// The result of scanning a field that is not blank.
struct Scanned {
  INT4 code = 0;           // 0 or the message code
  double value = 0.0;      // the number when code is 0
  bool trailing = false;   // blanks followed the number within the field
};

// Exponent part: at c the character after the mantissa. Returns 0 or a code; the
// signed exponent goes to exponent, seen is set when exponent digits were read.
INT4 ScanExponent(Cursor& c, INT4& exponent, bool& seen) {
  INT4 sign = 1;
  const char letter = c.Get();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    ++c.p;
    if (c.Is(' ')) {
      ++c.p;  // exactly one blank; a digit must follow
    } else if (c.Is('-') || c.Is('+')) {
      sign = c.Get() == '-' ? -1 : 1;
      ++c.p;
    }
  } else if (letter == '-' || letter == '+') {
    sign = letter == '-' ? -1 : 1;
    ++c.p;
  } else if (letter == ' ') {
    return 0;  // the number ends here
  } else {
    return kNumIllegalCharacter;
  }
  if (!c.Digit()) return kNumIllegalCharacter;
  INT4 digits = 0, value = 0;
  for (; c.Digit(); ++c.p) {
    if (++digits > kExponentDigits) return kNumIllegalNumber;
    value = value * 10 + c.DigitValue();
  }
  exponent = sign * value;
  seen = true;
  return 0;
}

// Scans the field from its first non-blank column (c.p).
Scanned ScanNumber(Cursor c, INT4 decimals, INT4 inputEnd) {
  Scanned out;
  const char point = mGetInputDecimal();
  if (c.Is('*')) {
    for (++c.p; !c.AtEnd(); ++c.p)
      if (c.Get() != ' ') {
        out.code = kNumIllegalNumber;
        return out;
      }
    out.value = kMissingValue;
    return out;
  }

  double sign = 1.0;
  if (c.Is('-') || c.Is('+')) {
    if (c.Get() == '-') sign = -1.0;
    ++c.p;
  }
  bool pointSeen = false;
  if (c.Is(point)) {
    pointSeen = true;
    ++c.p;
  }
  if (!c.Digit()) {
    out.code = kNumIllegalNumber;
    return out;
  }

  // Mantissa: digit by digit; each digit after the point lowers the scale. The
  // digits gathered in a double give the magnitude that the bounds test.
  double value = 0.0;
  std::string digits;
  INT4 scale = 0;
  for (; !c.AtEnd(); ++c.p) {
    if (c.Digit()) {
      value = value * 10.0 + c.DigitValue();
      digits.push_back(c.Get());
      if (pointSeen) --scale;
    } else if (c.Get() == point) {
      if (pointSeen && c.p != inputEnd) {
        out.code = kNumTwoPoints;
        return out;
      }
      pointSeen = true;  // a second point at the line's end is accepted
    } else {
      break;
    }
  }

  INT4 exponent = 0;
  bool exponentSeen = false;
  if (!c.AtEnd()) {
    out.code = ScanExponent(c, exponent, exponentSeen);
    if (out.code != 0) return out;
  }

  if ((pointSeen || exponentSeen) && value != 0.0) {
    const INT4 s = scale + exponent;
    if (std::log10(value) + s > kMagnitudeLimit || s > kMagnitudeLimit || s < -kMagnitudeLimit) {
      out.code = kNumTooLarge;
      return out;
    }
    value = mDecimalDigitsValue(digits, s);
  } else if (!pointSeen && !exponentSeen && decimals > 0) {
    if (!c.AtEnd()) {
      out.code = kNumNotRightJustified;
      return out;
    }
    value = mDecimalDigitsValue(digits, -decimals);
  } else {
    value = mDecimalDigitsValue(digits, 0);  // an integer of more digits than a double holds exactly
  }

  out.trailing = !c.AtEnd();
  for (; !c.AtEnd(); ++c.p)
    if (c.Get() != ' ') {
      out.code = kNumEmbeddedBlank;
      return out;
    }
  out.value = sign * value;
  return out;
}

void PutText(const char* text) {
  INT4 n = 0;
  while (text[n] != '\0') ++n;
  OUTTEXT(n, text);
}

// Line 1 of a number message: the prefix and where the value was read.
void PutMessageHead(bool warning, INT4 row, INT4 variable, WorkArea& W1, WorkArea& W2) {
  const DataReadState& rs = mDataReadState();
  PutText(warning ? "* WARNING * " : "* ERROR * ");
  if (row > 0) {
    PutText("When reading ");
    const bool firstOfItsKind = warning ? rs.NumErrorCount == 0 : rs.NumErrorCount == 1;
    if (firstOfItsKind) {
      PutText("row ");
      OUTINT(row, 0);
      PutText(" of ");
    }
    char label[8];
    const INT4 kind = rs.ReadIntoMatrix ? VT_MAT : VT_COL;
    const INT4 width = 8, style = 1, left = -1;
    VARLBL(kind, variable, FSTRING{label, width}, width, width, style, left, W1, W2);
    OUTTRIM(label, width);
  }
  OUTFLUSH();
}

void PrintMessage(bool warning, INT4 code, INT4 first, INT4 last, INT4 row, INT4 variable, WorkArea& W1,
                  WorkArea& W2) {
  const INT4 indent = warning ? 10 : 8;
  // Only columns of the input line are shown, whatever the caller passed.
  first = std::max(first, 1);
  last = std::min(last, kInputLineLength);
  const INT4 width = std::max(last - first + 1, 0);
  OUTFLUSH();
  PutMessageHead(warning, row, variable, W1, W2);
  OUTSKIP(indent);
  PutText("* ");
  PutText(kCodeTexts[code - 1]);
  OUTFLUSH();
  OUTSKIP(indent);
  PutText("* Number is:  ");
  OUTTEXT(width, mParsedCommand().InputLine.data() + (first - 1));
  OUTFLUSH();
  OUTSKIP(indent + 14);
  for (INT4 i = 0; i < width; ++i) OUTCHAR('-');
  OUTFLUSH();
  OUTFLUSH();
}

void PrintSummary() {
  const DataReadState& rs = mDataReadState();
  PutText("Summary:  ");
  OUTINT(rs.NumErrorCount, 0);
  PutText(" errors, ");
  OUTINT(rs.NumWarningCount, 0);
  PutText(" warnings");
  OUTFLUSH();
  OUTFLUSH();
  OUTFLUSH();
}

// Errors and warnings of the read so far (wide, so that no count can overflow).
int64_t MessageTotal() {
  const DataReadState& rs = mDataReadState();
  return static_cast<int64_t>(rs.NumErrorCount) + rs.NumWarningCount;
}

}  // namespace

void mFreeReadCheck(const char* location) {
  char module[] = "FREEREAD";
  char where[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  for (INT4 i = 0; i < 6 && location[i] != '\0'; ++i) where[i] = location[i];
  const INT4 moduleLength = 8, locationLength = 6;
  OUTASSERT(FSTRING{module, moduleLength}, moduleLength, FSTRING{where, locationLength}, locationLength);
}

void NUMERR(const INT4& warningsOnly, const INT4& code, const INT4& severity, const INT4& first, const INT4& last,
            const INT4& row, const INT4& variable, WorkArea& W1, WorkArea& W2) {
  if (code < 1) {
    if (MessageTotal() > kMessageLimit) PrintSummary();
    return;
  }
  if (code > kNumIllegalCharacter) {
    mFreeReadCheck("768900");
    return;
  }
  DataReadState& rs = mDataReadState();
  const bool warning = severity < 3 || warningsOnly != 0;
  if (warning)
    ++rs.NumWarningCount;
  else
    ++rs.NumErrorCount;

  const int64_t total = MessageTotal();
  if (total <= kMessageLimit) {
    PrintMessage(warning, code, first, last, row, variable, W1, W2);
  } else if (total == kMessageLimit + 1) {
    PutText("* More than 10 messages -- only summary ");
    OUTFLUSH();
    PutText("  information given for remaining errors.");
    OUTFLUSH();
  }
}

void FREENUMS(const INT4& warningsOnly, const INT4& first, const INT4& last, const INT4& decimals,
              const INT4& variable, const INT4& row, INT4& errorCount, WorkArea& W1, WorkArea& W2) {
  ParsedCommand& command = mParsedCommand();
  command.TokenValue = kMissingValue;
  if (last - first > kFieldLimit - 1 || first < 1 || last > kInputLineLength) {
    command.TokenKind = -1;
    mFreeReadCheck("734400");
    return;
  }

  Cursor c{command.InputLine.data(), first, last};
  while (c.Is(' ')) ++c.p;
  if (c.AtEnd()) {
    command.TokenKind = 0;
    return;
  }

  const Scanned scanned = ScanNumber(c, decimals, command.InputEnd);
  const DataReadState& rs = mDataReadState();
  const bool messages = rs.TabFields == 0 || rs.TabLineState == 1;
  if (scanned.code != 0) {
    command.TokenKind = -1;
    if (!messages) return;
    const INT4 severity = 4;
    NUMERR(warningsOnly, scanned.code, severity, first, last, row, variable, W1, W2);
    if (warningsOnly == 0) ++errorCount;
    return;
  }
  command.TokenValue = scanned.value;
  command.TokenKind = 1;
  if (scanned.trailing && messages) {
    const INT4 warnings = 1, severity = 2;
    NUMERR(warnings, kNumNotRightJustified, severity, first, last, row, variable, W1, W2);
  }
}
