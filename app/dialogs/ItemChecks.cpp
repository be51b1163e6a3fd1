// The item checks and their messages (see ItemChecks.h).
#include "dialogs/ItemChecks.h"

#include <cmath>
#include <cstdio>

#include "compute/VariableAccess.h"
#include "dialogs/DialogWarnings.h"
#include "qvxconsts.h"

namespace {

// Judges the scanner's current token against an edit box's filter and puts a refusal into words.
// The check functions answer 0 or a code; mClgReportTextError then joins the code's sentence from
// mClgItemErrorText with the description of accepted input from mClgUsageText. Checks and messages
// share the scanner's state and not a token of their own, so a message must be built while the
// refused token is still current.
constexpr double kUnsetConstant = -1.234e30;
constexpr INT4 kColumn = 3, kMatrix = 4;

ClgScanToken& Token() { return mClgScanner().current(); }

}  // namespace

INT4 mClgCheckColumn(const ClgTextFilter& f, bool bSkipLengthCheck) {
  const INT4 n = Token().number;
  const bool text = mGetRCTextWidth(kColumn, n) > 0;
  const bool date = mIsRCDateTime(kColumn, n) != 0;
  if (!f.bColumns) return 28;
  if (text && !f.bText) return 29;
  // A column that need not exist passes here, whatever its length or missing values; only the text
  // test above applies to it.
  if (!f.bMustExist) return 0;
  const INT4 rows = mGetRCRowCt(kColumn, n);
  if (rows <= 0) return 31;
  if (f.flag(kFltDateTime) && !date) return text ? 29 : 30;
  if (date && f.flag(kFltNoDateTimeColumns)) return 30;
  if (!f.bNumeric && !text) return 30;
  if (!bSkipLengthCheck && !f.bUnequalLengths) {
    ClgScanner& sc = mClgScanner();
    // The first column to get this far sets the length the later ones must match: after one of 20
    // rows, one of 25 gives 33. A negative firstColumnLength means that no column has set it yet.
    if (sc.firstColumnLength < 0) sc.firstColumnLength = rows;
    else if (rows != sc.firstColumnLength) return 33;
  }
  if (text) return 0;
  const INT4 missing = mGetRCMissingCt(kColumn, n);
  // With this flag a single missing value refuses the column; without it, only a column with
  // nothing but missing values is refused, and bMissing lifts even that.
  if (f.flag(kFltNoMissingColumns) && missing > 0) return 65;
  if (!f.bMissing && missing == rows) return 32;
  return 0;
}

INT4 mClgCheckConstant(const ClgTextFilter& f) {
  ClgScanToken& t = Token();
  if (!f.bConstants) return 13;
  if (!f.bMustExist) return 0;
  if (mIsConstText(t.number)) {
    if (!f.bText) return 14;
    return 0;
  }
  double value = 0;
  mGetConstValue(t.number, value);
  // mClgCheckNumber reads the value from the token, so the constant's value must be put there
  // first. mClgItemErrorText later prints it from there as well.
  t.value = value;
  // Tested before bNumeric, so a constant without a value gives 16 even in a box that takes no
  // numbers.
  if (value == kUnsetConstant) return 16;
  if (!f.bNumeric) return 15;
  return mClgCheckNumber(f);
}

bool mClgIsInteger(double value, INT4& code) {
  if (std::fabs(value) > 2147000000.0) return code = 19, false;
  const double whole = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
  if (std::fabs(value - whole) > 0.01) return code = 23, false;
  return true;
}

INT4 mClgCheckNumber(const ClgTextFilter& f) {
  const double v = Token().value;
  if (!f.bConstants) return 13;
  // Where items need not exist, only stored constants are accepted, so a typed number gives 17.
  // mClgCheckConstant has already returned in that case and does not reach this line.
  if (!f.bMustExist) return 17;
  // Settled before the integer and range tests, which would otherwise treat the missing value code
  // as an ordinary number.
  if (v == kMissingValue) return f.bMissing ? 0 : 18;
  INT4 code = 0;
  if (!f.bNonInteger && !mClgIsInteger(v, code)) return code;
  if (std::fabs(v) > 1.001e18) return 20;
  const float x = static_cast<float>(v);
  // Mode -1 means no limit, 0 excludes the limit itself, and other modes include it: with a
  // minimum of 0, the value 0 gives 21 in mode 0 and passes in mode 1. The value is narrowed to
  // float first, so a typed 0.1 equals a float limit of 0.1.
  if (f.i2MinimumMode != -1 && (x < f.fMinimum || (f.i2MinimumMode == 0 && x == f.fMinimum))) return 21;
  if (f.i2MaximumMode != -1 && (x > f.fMaximum || (f.i2MaximumMode == 0 && x == f.fMaximum))) return 22;
  return 0;
}

INT4 mClgCheckMatrix(const ClgTextFilter& f) {
  if (!f.bMatrices) return 26;
  if (!f.bMustExist) return 0;
  return mGetRCRowCt(kMatrix, Token().number) <= 0 ? 27 : 0;
}

namespace {

// The item as messages quote it.
std::string Quoted(const std::string& text) {
  const ClgScanToken& t = Token();
  // The scanner's throughVariable, when set, is quoted in place of the token's own span. The span
  // is cut from the text only if its start lies within it, since substr throws beyond the end.
  std::string item = mClgScanner().throughVariable;
  if (item.empty() && t.start >= 0 && static_cast<size_t>(t.start) <= text.size())
    item = text.substr(static_cast<size_t>(t.start), static_cast<size_t>(std::max(0, t.length)));
  if (item.size() > 30) item = item.substr(0, 30) + "...";
  return "\"" + item + "\"";
}

std::string ValueOf(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, " = %-.6G", v);
  return buffer;
}

struct Sentence {
  INT4 code;
  const char* text;
};
// The ending of a sentence matters: WithItem adds the quoted item only after a colon and blank or
// after two blanks, so "Too many items" stands alone. Codes whose wording depends on the token are
// handled in mClgItemErrorText's switch.
constexpr Sentence kSentences[] = {
    {2, "Too many items"}, {3, "Too few items"}, {4, "Duplicated items"},
    {5, "Missing or stray quote in name: "}, {6, "The following item could not be recognized: "},
    {7, "The following item is too long of a number: "}, {8, "This number contains invalid character(s): "},
    {9, "There are too many decimal points in this number: "}, {10, "This name contains invalid character(s): "},
    {12, "There is an invalid character in this quoted name: "}, {14, "The following is a text constant: "},
    {16, "This stored constant has no value: "}, {19, "The following is too large in absolute value for an integer: "},
    {20, "The following is too large in absolute value: "}, {25, "String contains leading and/or trailing blanks"},
    {27, "The following matrix is empty: "}, {28, "The following is a column: "}, {29, "The following is a text column: "},
    {31, "This column is empty: "}, {32, "This column contains all missing values: "}, {33, "Column lengths differ"},
    {34, "This name is more than 31 characters long: "}, {35, "No characters in name"},
    {36, "Leading or trailing blanks in name"}, {37, "There is no variable by this name: "},
    {38, "A new variable name cannot be used in a through construct:  "}, {39, "Incomplete through construct:  "},
    {41, "A number cannot be used in a through construct"}, {42, "You cannot use a colon in this text box"},
    {43, "Incomplete colon construct: "}, {44, "The following is not a constant: "},
    {45, "A missing value cannot be used in a colon construct"}, {46, "The value before a colon must be less than the value after"},
    {47, "Input types cannot be mixed"}, {57, "The following is used as part of two compound constructs: "},
    {58, "Columns and constants mixed"}, {59, "Columns and constants mixed"}, {60, "The number of items is not even"},
    {61, "The values are not strictly increasing"}, {62, "Missing or stray quote in quoted string"},
    {63, "Misplaced slash or incomplete start:end/increment construct"}, {64, "You cannot use a slash in this text box"},
    {65, "Column contains missing values"}, {66, "You cannot mix data types in this text box"},
};

// The item quoted after a sentence that ends in ": " or ":  ".
std::string WithItem(const char* sentence, const std::string& text) {
  const std::string s(sentence);
  return s.size() >= 2 && (s.back() == ' ' && (s[s.size() - 2] == ':' || s[s.size() - 2] == ' ')) ? s + Quoted(text) : s;
}

std::string KindText(INT4 cls) {
  return cls == CLASS_CONSTANTREF ? "The following is a constant: " : cls == CLASS_MATRIXREF ? "The following is a matrix: " : "The following is a column: ";
}

}  // namespace

std::string mClgItemErrorText(const ClgTextFilter&, INT4 code, const std::string& text) {
  const ClgScanToken& t = Token();
  const bool number = t.cls == CLASS_NUMBER;
  std::string s = "\n\n";
  switch (code) {
    case 11:
      s += t.cls == CLASS_COLUMNREF ? "This is an invalid column number: " + Quoted(text)
           : t.cls == CLASS_CONSTANTREF ? "This is an invalid stored constant number: " + Quoted(text)
                                        : std::string("This is an invalid matrix number: ") + Quoted(text);
      break;
    case 13:
    case 17:
      // The missing value code is itself a token of class number, so it has to be told apart by
      // its value.
      s += (number ? (t.value == kMissingValue ? "The following is the missing value code: " : "The following is a number: ")
                   : "The following is a stored constant: ") + Quoted(text);
      break;
    case 15: break;
    case 18: s += number ? "'*' is the missing value code" : "This stored constant = '*' : " + Quoted(text); break;
    case 21:
    case 22:
    case 23:
      s += std::string(code == 21 ? "The following is too small: " : code == 22 ? "The following is too large: " : "The following is not an integer: ") + Quoted(text);
      // A stored constant is quoted by its name, which does not show why it was refused, so its
      // value follows: one holding 2.5 gets " = 2.5".
      if (t.cls == CLASS_CONSTANTREF || (t.cls == CLASS_NAME && t.kind == KIND_CONSTANT)) s += ValueOf(t.value);
      break;
    case 24: s += std::to_string(t.length) + " is too many characters"; break;
    case 26: s += "The following is a matrix: " + Quoted(text); break;
    case 30: s += std::string(mIsRCDateTime(kColumn, t.number) ? "The following is a date/time column: " : "The following is a numeric column: ") + Quoted(text); break;
    case 40: {
      // The mismatch concerns both ends, so the previous token is quoted too. It must still be the
      // other end of the construct, with its span inside text.
      const ClgScanToken& a = mClgScanner().previous();
      s += "Mismatch in through construct.  " + KindText(t.cls) + Quoted(text) + ".  " + KindText(a.cls) + "\"" + text.substr(static_cast<size_t>(a.start), static_cast<size_t>(a.length)) + "\"";
      break;
    }
    default:
      // A code with neither a case above nor an entry in the table yields only the line breaks and
      // the full stop.
      for (const Sentence& k : kSentences)
        if (k.code == code) s += WithItem(k.text, text);
      break;
  }
  return s + ".\n";
}

namespace {

// A max below min means no upper limit. Min 2 and max -1 give "2 or more ", 2 and 2 give "2 ", 1
// and 3 give "at least 1 and at most 3 ", and 0 and 5 give "at most 5 ". Each result ends in a
// blank, ready for the noun.
std::string CountWords(INT4 min, INT4 max) {
  if (max == 1) return "a single ";
  std::string s;
  if (min > 0) {
    if (max == min) s += std::to_string(min) + " ";
    else if (max > min) s += "at least " + std::to_string(min) + " and ";
    else s += std::to_string(min) + " or more ";
  }
  if (max > 1 && max > min) s += "at most " + std::to_string(max) + " ";
  return s;
}

std::string ColumnWords(const ClgTextFilter& f, bool plural) {
  std::string s;
  if (plural && !f.bDuplicates) s += "distinct ";
  // The first matching word wins, so a date/time box is not also called numeric.
  if (f.bMustExist && f.flag(kFltDateTime)) s += "date/time ";
  else if (f.bMustExist && !f.bText) s += "numeric ";
  else if (!f.bMustExist && !f.bText) s += "nontext ";
  else if (!f.bNumeric) s += "text ";
  s += plural ? "columns" : "column";
  if (f.bMustExist && plural && !f.bUnequalLengths) s += " of equal length";
  return s;
}

std::string Bound(float v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.6G", static_cast<double>(v));
  return buffer;
}

// Words the limits as mClgCheckNumber applies them: a minimum of 0 in mode 0 and a maximum of 1 in
// mode 1 give "numeric constants > 0 and <= 1". Limits are left out where constants need not
// exist, because the checks do not apply them there.
std::string ConstantWords(const ClgTextFilter& f, bool plural) {
  std::string s;
  if (!f.bMustExist) s += "stored ";
  else if (f.bText && !f.bNumeric) s += "text ";
  else if (!f.bText) s += f.bNonInteger ? "numeric " : "integer ";
  s += plural ? "constants" : "constant";
  if (f.bMustExist) {
    if (f.i2MinimumMode != -1) s += (f.i2MinimumMode == 0 ? " > " : " >= ") + Bound(f.fMinimum);
    if (f.i2MaximumMode != -1) s += std::string(f.i2MinimumMode != -1 ? " and" : "") + (f.i2MaximumMode == 0 ? " < " : " <= ") + Bound(f.fMaximum);
  }
  return s;
}

std::string MatrixWords(const ClgTextFilter& f, bool plural) {
  return std::string(plural ? "matrices" : "matrix") + (f.bMustExist ? " containing data" : "");
}

}  // namespace

// The branches run from special to general and the first match wins: a literal box with the
// date/time flag must be caught before the plain string wording.
std::string mClgUsageText(const ClgTextFilter& f) {
  std::string s;
  if (f.bLiteral && f.flag(kFltDateTime)) {
    s = "\nUse a date/time value in a default format";
  } else if (f.bLiteral && f.i2MaxItems != 1) {
    s = std::string("\n") + (f.bColumns ? "Use a text column, or " : "") + "use one or more text strings.  Strings may be delimited by blanks or by double quotes";
  } else if (f.bLiteral) {
    s = "\nUse a string";
    if (f.i2MaxLength != -1) s += " at most " + std::to_string(f.i2MaxLength) + " long";
    if (!f.bBlanks) s += ", without leading or trailing blanks";
  } else if (f.flag(kFltOneColumn)) {
    // The item limits describe the constants here; the column alternative is always a single one.
    s = "\nUse " + CountWords(1, 1) + ColumnWords(f, false) + " or " + CountWords(f.i2MinItems, f.i2MaxItems) + ConstantWords(f, true);
  } else if (f.flag(kFltPairs)) {
    s = "\nUse " + CountWords(2, 2) + ColumnWords(f, true) + " or an even number of " + ConstantWords(f, true);
  } else {
    const bool plural = f.i2MaxItems != 1;
    // The number of accepted kinds picks the joining words: three give "columns, constants, or
    // matrices", two are joined by "or". After constants, the "or" is due only if matrices follow,
    // since columns come before them.
    const INT4 k = (f.bColumns ? 1 : 0) + (f.bConstants ? 1 : 0) + (f.bMatrices ? 1 : 0);
    s = "\nUse " + CountWords(f.i2MinItems, f.i2MaxItems);
    if (f.bColumns) s += ColumnWords(f, plural) + (k == 3 ? ", " : k == 2 ? " or " : "");
    if (f.bConstants) s += ConstantWords(f, plural) + (k == 3 ? ", or " : k == 2 && f.bMatrices ? " or " : "");
    if (f.bMatrices) s += MatrixWords(f, plural);
  }
  return s + ".";
}

void mClgReportTextError(INT4 code, const ClgTextFilter& f, const std::string& text) {
  const std::string title = "Invalid " + f.pszName + ".";
  // The temporary strings behind these pointers live only until the call returns.
  mClgWarningBox(title.c_str(), mClgItemErrorText(f, code, text).c_str(), mClgUsageText(f).c_str(), nullptr);
}
