// Printing cells, converting cells between types, and the numeric-text test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filelib_test_support.h"
#include "test_support.h"

namespace conversions_test {

using filelib_test::SlashDateParser;
using filelib_test::TaggedFormatter;

// Checks how cells are printed, how they are cast from one type to another, and which texts count
// as numbers. Real, Text and Of build zeroed cells with one value set, and tables of cases run
// them through the library. SlashDateParser and TaggedFormatter serve as the caller's date
// callbacks, and their results, such as 19970304 for 3/4/1997 and a leading D, show that they were
// used. The input decimal character is state shared with the library, so Decimal restores it at
// the end of a scope.
_DATATYPE Real(double v, UINT4 type = DT_REAL) {
  _DATATYPE c{};
  c.u4Type = type;
  c.dValue = v;
  return c;
}
// The text and its terminator must fit in tValue, as strcpy does not check.
_DATATYPE Text(const char* t, UINT4 type = DT_STRING) {
  _DATATYPE c{};
  c.u4Type = type;
  strcpy(c.tValue, t);
  return c;
}
_DATATYPE Of(UINT4 type, UINT4 word = 0) {
  _DATATYPE c{};
  c.u4Type = type;
  c.u4Value = word;
  return c;
}

// Sets the input decimal character for a scope.
struct Decimal {
  // Initialised before the constructor body runs, so it holds the character from before the
  // change.
  char previous;
  explicit Decimal(char c) : previous(mGetInputDecimal()) { mSetInputDecimal(c); }
  ~Decimal() { mSetInputDecimal(previous); }
};

// A digit is needed before the exponent, but the exponent's own digits may be missing, as in
// "1e+". Trailing blanks pass after a plain number and not after an exponent; a leading blank is
// refused.
TEST(IsNumericString, TheFormOfANumber) {
  struct Case {
    const char* text;
    INT4 numeric;
  } cases[] = {
      {"12", 1},   {"-0.5", 1},  {".5", 1},    {"1e5", 1},   {"1.5D+3", 1}, {"7   ", 1}, {"+.5", 1},
      {"1.", 1},   {"1e", 1},    {"1e+", 1},   {"2E-07", 1}, {"3d4", 1},
      {"", 0},     {"+", 0},     {".", 0},     {"1.2.3", 0}, {"12a", 0},   {"1 2", 0},  {"e5", 0},
      {"+.", 0},   {"-e5", 0},   {"1e5.", 0},  {"1e+-5", 0}, {"1e ", 0},   {"1e+ 5", 0}, {" 1", 0},
      {"1e5 x", 0}, {"1,5", 0},  {"*", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumericString(c.text), c.numeric) << '"' << c.text << '"';
  // Set after the loop, because the table expects the point to be the decimal character.
  Decimal comma(',');
  EXPECT_EQ(IsNumericString("1,5"), 1);
  EXPECT_EQ(IsNumericString("1.5"), 0);
  EXPECT_EQ(IsNumericString(std::string(1000, '9').c_str()), 1);  // the whole text is examined
}

// With a text target a real looks like %16.9f with its trailing zeros cut: 2.5 fills 16 places as
// five blanks and 2.500000000, and five blanks and 2.5 remain. Integers, and the star of a missing
// value, are set right in 12 places.
TEST(ConvertDataToString, EachCellType) {
  struct Case {
    _DATATYPE cell;
    UINT4 target;
    const char* expected;
  } cases[] = {
      {Real(2.5), DT_STRING, "     2.5"},
      {Real(3.0), DT_STRING, "     3"},
      {Real(-0.125), DT_BLANK, "    -0.125"},
      {Real(100.0), DT_STRING, "   100"},
      {Real(1.5), DT_REAL, "1.50"},  // the caller's format for a numeric target
      {Real(20240101, DT_DATETIME), DT_DATETIME, "D20240101/0"},
      {Of(DT_MISSING), DT_REAL, "           *"},
      {Of(DT_BLANK), DT_REAL, "           *"},
      {Of(DT_SKIPROW), DT_STRING, " "},
      {Of(DT_MISSING), DT_STRING, " "},
      {Of(DT_INTEGER, 42), DT_STRING, "          42"},
      {Of(DT_INTEGER, 4294967295u), DT_STRING, "  4294967295"},
      {Text("abc"), DT_REAL, "abc"},
      {Text("3/4/1997", DT_DATETEXT), DT_STRING, "3/4/1997"},
      {Of(DT_BOOLEAN, 1), DT_STRING, "TRUE"},
      {Of(DT_BOOLEAN, 0), DT_STRING, "FALSE"},
  };
  for (const Case& c : cases) {
    char out[64] = {};
    EXPECT_EQ(ConvertDataToString(nullptr, TaggedFormatter, &c.cell, c.target, out, sizeof out, "%.2f"), 1);
    EXPECT_STREQ(out, c.expected);
  }
}

// With the comma set, the zeros after the printed point stay, so all 16 characters come out.
TEST(ConvertDataToString, DecimalCommaCutsNothing) {
  Decimal comma(',');
  const _DATATYPE cell = Real(2.5);
  char out[32];
  ASSERT_EQ(ConvertDataToString(nullptr, nullptr, &cell, DT_STRING, out, sizeof out, nullptr), 1);
  EXPECT_STREQ(out, "     2.500000000");
}

TEST(ConvertDataToString, RefusesControlCellsAndShortBuffers) {
  qvxtest::PromptRecorder prompts;
  char out[8] = "kept";
  for (UINT4 type : {DT_DIMENSIONS, DT_FIRSTCELL, 12u}) {
    const _DATATYPE cell = Of(type);
    EXPECT_EQ(ConvertDataToString(nullptr, nullptr, &cell, DT_STRING, out, sizeof out, nullptr), 0) << type;
  }
  const _DATATYPE cell = Real(2.5);  // "     2.5" is 8 characters: no room for the terminator
  EXPECT_EQ(ConvertDataToString(nullptr, nullptr, &cell, DT_STRING, out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "kept");
  // Three refused types and one short buffer make four messages. The count is taken before the
  // huge number is tried.
  EXPECT_EQ(prompts.count(), 4u);
  const _DATATYPE huge = Real(1e300);  // 300 digits and more before the point
  char big[16];
  EXPECT_EQ(ConvertDataToString(nullptr, nullptr, &huge, DT_STRING, big, sizeof big, nullptr), 0);
}

// "1e" passes IsNumericString and yet does not convert. A date text goes through the parser, so
// "soon" fails there, and cells without a value give 0.
TEST(CastToType, ToNumber) {
  struct Case {
    _DATATYPE cell;
    INT4 result;
    double value;
  } cases[] = {
      {Text("12.5"), 1, 12.5},         {Text("abc"), 0, 0},          {Text("1e"), 0, 0},
      {Text("-2E3"), 1, -2000.0},      {Text("+.5"), 1, 0.5},      {Of(DT_BOOLEAN, 1), 1, 1.0},  {Of(DT_INTEGER, 7), 1, 7.0},
      {Real(4.25), 1, 4.25},           {Real(9.5, DT_DATETIME), 1, 9.5},
      {Text("3/4/1997", DT_DATETEXT), 1, 19970304.0},
      {Text("soon", DT_DATETEXT), 0, 0},
      {Of(DT_MISSING), 0, 0},          {Of(DT_BLANK), 0, 0},         {Of(DT_SKIPROW), 0, 0},
      {Of(DT_DIMENSIONS), 0, 0},
  };
  for (Case& c : cases) {
    // The cast changes the cell in place, so the source type is kept for the failure message.
    const UINT4 before = c.cell.u4Type;
    EXPECT_EQ(CastToType(nullptr, SlashDateParser, nullptr, DT_REAL, &c.cell, nullptr), c.result) << before;
    if (c.result) {
      EXPECT_EQ(c.cell.u4Type, DT_REAL);
      EXPECT_DOUBLE_EQ(c.cell.dValue, c.value);
    }
  }
}

// A missing cell becomes an empty text and counts as converted, unlike the cast to a number. The
// date/time cell comes out as bare digits, neither in the formatter's D form nor as 2.02401e+07,
// which %g would give.
TEST(CastToType, ToText) {
  struct Case {
    _DATATYPE cell;
    const char* text;
  } cases[] = {
      {Real(2.5), "2.5"}, {Real(3.0), "3"},     {Of(DT_MISSING), ""},       {Of(DT_INTEGER, 12), "12"},
      {Of(DT_BOOLEAN, 0), "FALSE"}, {Text("x y"), "x y"}, {Real(20240101, DT_DATETIME), "20240101"},
  };
  for (Case& c : cases) {
    ASSERT_EQ(CastToType(nullptr, nullptr, TaggedFormatter, DT_STRING, &c.cell, "%g"), 1);
    EXPECT_EQ(c.cell.u4Type, DT_STRING);
    EXPECT_STREQ(c.cell.tValue, c.text);
  }
}

// A text needs the parser to become a date/time value, and the cast fails without one; numbers and
// booleans are taken over as they are and need no callback.
TEST(CastToType, ToDateTime) {
  _DATATYPE text = Text("3/4/1997");
  ASSERT_EQ(CastToType(nullptr, SlashDateParser, TaggedFormatter, DT_DATETIME, &text, nullptr), 1);
  EXPECT_EQ(text.u4Type, DT_DATETIME);
  EXPECT_EQ(text.dValue, 19970304.0);

  _DATATYPE notDate = Text("abc");
  EXPECT_EQ(CastToType(nullptr, SlashDateParser, TaggedFormatter, DT_DATETIME, &notDate, nullptr), 0);
  _DATATYPE noParser = Text("3/4/1997");
  EXPECT_EQ(CastToType(nullptr, nullptr, TaggedFormatter, DT_DATETIME, &noParser, nullptr), 0);

  _DATATYPE real = Real(5.0);  // a number is taken as the date/time value; target 8 prints it
  ASSERT_EQ(CastToType(nullptr, SlashDateParser, TaggedFormatter, DT_DATETEXT, &real, nullptr), 1);
  EXPECT_EQ(real.u4Type, DT_DATETEXT);
  EXPECT_STREQ(real.tValue, "D5/0");

  _DATATYPE boolean = Of(DT_BOOLEAN, 1);
  ASSERT_EQ(CastToType(nullptr, nullptr, nullptr, DT_DATETIME, &boolean, nullptr), 1);
  EXPECT_EQ(boolean.dValue, 1.0);

  _DATATYPE dateText = Text("12/25/2000", DT_DATETEXT);
  ASSERT_EQ(CastToType(nullptr, SlashDateParser, nullptr, DT_DATETIME, &dateText, nullptr), 1);
  EXPECT_EQ(dateText.dValue, 20001225.0);

  // The text keeps its own wording; no formatter is passed that could print it anew.
  _DATATYPE textToDateText = Text("1/2/2003");
  ASSERT_EQ(CastToType(nullptr, SlashDateParser, nullptr, DT_DATETEXT, &textToDateText, nullptr), 1);
  EXPECT_EQ(textToDateText.u4Type, DT_DATETEXT);
  EXPECT_STREQ(textToDateText.tValue, "1/2/2003");

  for (UINT4 type : {DT_MISSING, DT_BLANK, DT_SKIPROW, DT_DIMENSIONS, DT_FIRSTCELL}) {
    _DATATYPE cell = Of(type);
    EXPECT_EQ(CastToType(nullptr, SlashDateParser, TaggedFormatter, DT_DATETIME, &cell, nullptr), 0) << type;
  }
  _DATATYPE other = Real(1.0);
  // Type numbers that are no target of a cast: even a plain number is refused.
  for (UINT4 target : {0u, 3u, 6u, 7u, 10u}) {
    EXPECT_EQ(CastToType(nullptr, nullptr, nullptr, target, &other, nullptr), 0) << target;
  }
}

}  // namespace conversions_test
