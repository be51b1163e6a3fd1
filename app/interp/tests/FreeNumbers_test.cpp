// Free-format numbers of data lines: the accepted number syntax, the codes of bad
// fields, the four-line messages with their counts, the ten-message limit with the
// read's summary, and the fields for which no message is given.
// Expected values are the numbers written in the fields, worked out by hand.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "interp/tests/session_work_area_test_support.h"
#include "interp/DataReadState.h"
#include "interp/FreeNumbers.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "missing_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using qvxtest::kMissing;

class FreeNumbersTest : public worktest::SessionWorkAreaTest {
 protected:
  // Puts the line into the input line (the last significant character ends it).
  static void SetLine(const std::string& line) { SetInputLine(line); }

  // Reads the field first..last of the current line for column `variable`, row `row`.
  INT4 Read(INT4 first, INT4 last, INT4 decimals = 0, INT4 warningsOnly = 0, INT4 row = 1, INT4 variable = 1) {
    FREENUMS(warningsOnly, first, last, decimals, variable, row, errors_, Work(), Work());
    return mParsedCommand().TokenKind;
  }
  // Reads the whole line as one field.
  INT4 ReadLine(const std::string& line, INT4 decimals = 0, INT4 row = 1, INT4 variable = 1) {
    SetLine(line);
    return Read(1, static_cast<INT4>(line.size()), decimals, 0, row, variable);
  }

  static double Value() { return mParsedCommand().TokenValue; }
  static const Lines& Shown() { return mSessionTranscript(); }

  INT4 errors_ = 0;  // the caller's error count
};

// READ's fields give the nearest double, as the standard library's std::from_chars
// gives it, with or without an exponent and with implied decimals.
TEST_F(FreeNumbersTest, FieldsGiveTheNearestDouble) {
  struct Case {
    const char* field;
    INT4 decimals;
    const char* same;  // the C spelling of its value
  } cases[] = {
      {"0.3", 0, "0.3"},
      {"-0.412292951137", 0, "-0.412292951137"},
      {"0.00012346", 0, "0.00012346"},
      {"9007199254740993", 0, "9007199254740993"},
      {"0.12345678901234567", 0, "0.12345678901234567"},
      {"1.001E18", 0, "1.001e18"},
      {"-1.001d18", 0, "-1.001e18"},
      {"4.9E-36", 0, "4.9e-36"},
      {"12345678901234567-20", 0, "12345678901234567e-20"},
      {"41229295113700004", 17, "0.41229295113700004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(c.same, c.same + strlen(c.same), expected).ec, std::errc());
    EXPECT_EQ(ReadLine(c.field, c.decimals), 1);
    const double value = Value();
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value;
  }
}

// The second line of a number message holds the code's text.
std::string TextLine(const Lines& lines) { return lines.size() >= 3 ? lines[2] : std::string(); }

TEST_F(FreeNumbersTest, NumbersOfTheFreeSyntax) {
  struct Case {
    std::string field;
    INT4 decimals;
    double expected;
  } cases[] = {
      {"  12.5", 0, 12.5},
      {"-.5", 0, -0.5},
      {"+7", 0, 7.0},
      {".5.", 0, 0.5},  // the second point is the line's last character
      {"1.5E3", 0, 1500.0},
      {"1.5e+3", 0, 1500.0},
      {"1.5D3", 0, 1500.0},
      {"1.5d3", 0, 1500.0},
      {"1.5E 3", 0, 1500.0},
      {"1.5+3", 0, 1500.0},
      {"1.5E-3", 0, 0.0015},
      {"1.5-3", 0, 0.0015},
      {"1E-37", 0, 1e-37},
      {"2E37", 0, 2e37},  // log10 2 + 37 = 37.30, below the limit of 37.35
      {"12345678901234567890", 0, 12345678901234567890.0},  // no magnitude check without point or exponent
      {"  1234", 2, 12.34},
      {"-1234", 3, -1.234},
      {"12.5", 2, 12.5},  // a written point overrides the implied decimals
      {"0.0E99", 0, 0.0},  // zero is never too large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    mSessionClearTranscript();
    EXPECT_EQ(ReadLine(c.field, c.decimals), 1);
    EXPECT_DOUBLE_EQ(Value(), c.expected);
    EXPECT_TRUE(Shown().empty());
  }
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(mDataReadState().NumWarningCount, 0);
}

TEST_F(FreeNumbersTest, BadFieldsGiveTheirCodes) {
  struct Case {
    std::string line;
    INT4 last;  // the field is columns 1..last
    INT4 decimals;
    const char* text;
  } cases[] = {
      {"1.2.3  9", 5, 0, "* Two decimal points"},  // not the line's end
      {"12x", 3, 0, "* Illegal character"},
      {"1.5E", 4, 0, "* Illegal character"},
      {"1.5E -3", 7, 0, "* Illegal character"},  // after the one blank a digit must follow
      {"1.5-", 4, 0, "* Illegal character"},
      {"1E12345", 7, 0, "* Illegal number"},  // five exponent digits
      {"1E40", 4, 0, "* Number is too large"},
      {"1.0E38", 6, 0, "* Number is too large"},
      {"1E-40", 5, 0, "* Number is too large"},
      {"* 5", 3, 0, "* Illegal number"},
      {"- 5", 3, 0, "* Illegal number"},  // no blank between sign and number
      {"-", 1, 0, "* Illegal number"},
      {".", 1, 0, "* Illegal number"},
      {"x1", 2, 0, "* Illegal number"},
      {"12 34", 5, 0, "* Embedded blank"},
      {"12 34", 5, 2, "* Number is not right justified"},
      {"1234  ", 6, 2, "* Number is not right justified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mSessionClearTranscript();
    mDataReadState() = DataReadState{};
    errors_ = 0;
    SetLine(c.line);
    EXPECT_EQ(Read(1, c.last, c.decimals), -1);
    EXPECT_EQ(Value(), kMissing);
    EXPECT_EQ(TextLine(Shown()), std::string(8, ' ') + c.text);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(mDataReadState().NumErrorCount, 1);
  }
}

TEST_F(FreeNumbersTest, StarAndBlankFields) {
  EXPECT_EQ(ReadLine("  *  "), 1);
  EXPECT_EQ(Value(), kMissing);
  EXPECT_EQ(ReadLine("      "), 0);
  EXPECT_EQ(Value(), kMissing);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(errors_, 0);
}

TEST_F(FreeNumbersTest, TheLocalesDecimalCharacterIsThePoint) {
  const char was = mGetInputDecimal();
  mSetInputDecimal(',');
  EXPECT_EQ(ReadLine("2,5"), 1);
  EXPECT_DOUBLE_EQ(Value(), 2.5);
  EXPECT_EQ(ReadLine("2.5"), -1);  // now an illegal character
  mSetInputDecimal(was);
}

// A number followed by blanks stands, with a warning that is not an error.
TEST_F(FreeNumbersTest, TrailingBlanksGiveAWarning) {
  EXPECT_EQ(ReadLine("12.5  ", 0, 3, 2), 1);
  EXPECT_DOUBLE_EQ(Value(), 12.5);
  const Lines expected = {"",
                          "* WARNING * When reading row 3 of C2",
                          "          * Number is not right justified",
                          "          * Number is:  12.5  ",
                          "                        ------",
                          ""};
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(mDataReadState().NumWarningCount, 1);
  EXPECT_EQ(mDataReadState().NumErrorCount, 0);
}

// The row is named for the first error of a read and for warnings before any
// error; the label is the matrix's while the read goes into a matrix; without a row
// nothing is said of where.
TEST_F(FreeNumbersTest, MessageHeadsNameTheirPlace) {
  ReadLine("12x", 0, 3, 2);
  ReadLine("x2", 0, 4, 2);
  ReadLine("7  ", 0, 5, 2);  // a warning after an error
  mDataReadState().ReadIntoMatrix = 1;
  ReadLine("x", 0, 6, 1);
  ReadLine("x", 0, 0, 1);
  const Lines& lines = Shown();
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[1], "* ERROR * When reading row 3 of C2");
  EXPECT_EQ(lines[2], "        * Illegal character");
  EXPECT_EQ(lines[3], "        * Number is:  12x");
  EXPECT_EQ(lines[4], "                      ---");
  EXPECT_EQ(lines[7], "* ERROR * When reading C2");
  EXPECT_EQ(lines[13], "* WARNING * When reading C2");
  EXPECT_EQ(lines[19], "* ERROR * When reading M1");
  EXPECT_EQ(lines[25], "* ERROR * ");
  EXPECT_EQ(errors_, 4);
}

// After ten messages of one read the eleventh says that only a summary follows;
// later ones are counted silently; the end of the read prints the summary.
TEST_F(FreeNumbersTest, TenMessagesThenOnlyASummary) {
  for (INT4 row = 1; row <= 11; ++row) ReadLine("4x", 0, row, 1);
  ReadLine("5 ", 0, 12, 1);  // a warning, the twelfth message
  EXPECT_EQ(errors_, 11);
  EXPECT_EQ(mDataReadState().NumErrorCount, 11);
  EXPECT_EQ(mDataReadState().NumWarningCount, 1);

  const INT4 none = 0;
  NUMERR(none, none, none, none, none, none, none, Work(), Work());
  const Lines& lines = Shown();
  ASSERT_EQ(lines.size(), 10u * 6u + 2u + 3u);
  // The tenth message in full, then the notice and the summary.
  const Lines tail(lines.end() - 11, lines.end());
  const Lines expected = {"",
                          "* ERROR * When reading C1",
                          "        * Illegal character",
                          "        * Number is:  4x",
                          "                      --",
                          "",
                          "* More than 10 messages -- only summary ",
                          "  information given for remaining errors.",
                          "Summary:  11 errors, 1 warnings",
                          "",
                          ""};
  EXPECT_EQ(tail, expected);
}

TEST_F(FreeNumbersTest, NoSummaryAfterTenMessagesOrFewer) {
  for (INT4 row = 1; row <= 10; ++row) ReadLine("4x", 0, row, 1);
  const size_t shown = Shown().size();
  const INT4 none = 0;
  NUMERR(none, none, none, none, none, none, none, Work(), Work());
  EXPECT_EQ(Shown().size(), shown);
}

// With the warnings-only flag a bad field is a warning and not the caller's error.
TEST_F(FreeNumbersTest, WarningsOnlyReads) {
  SetLine("12x");
  EXPECT_EQ(Read(1, 3, 0, 1, 2), -1);
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(mDataReadState().NumWarningCount, 1);
  ASSERT_GE(Shown().size(), 3u);
  EXPECT_EQ(Shown()[1], "* WARNING * When reading row 2 of C1");
  EXPECT_EQ(Shown()[2], "          * Illegal character");
}

// While the tab reader has not stored a whole line, bad fields give no message and
// are not counted; the field still reads as bad.
TEST_F(FreeNumbersTest, TabFieldsReportOnlyOnceTheLineIsStored) {
  mDataReadState().TabFields = 1;
  EXPECT_EQ(ReadLine("12x"), -1);
  EXPECT_EQ(ReadLine("5 "), 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(mDataReadState().NumErrorCount + mDataReadState().NumWarningCount, 0);

  mDataReadState().TabLineState = 1;
  EXPECT_EQ(ReadLine("12x"), -1);
  EXPECT_EQ(errors_, 1);
  EXPECT_FALSE(Shown().empty());
}

TEST_F(FreeNumbersTest, InternalErrors) {
  SetLine(std::string(40, '1'));
  EXPECT_EQ(Read(1, 37), -1);  // 37 columns
  EXPECT_EQ(Value(), kMissing);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "* ASSERTION FAILED IN MODULE FREEREAD AT LINE 734400");
  EXPECT_EQ(mErrorState().ERNUM[0], 63);
  EXPECT_EQ(Read(1, 36), 1);  // 36 columns are a field

  ClearErrors();
  const INT4 code = 7, severity = 4, first = 1, last = 3, row = 1, variable = 1, flag = 0;
  NUMERR(flag, code, severity, first, last, row, variable, Work(), Work());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "* ASSERTION FAILED IN MODULE FREEREAD AT LINE 768900");
  EXPECT_EQ(mDataReadState().NumErrorCount, 0);
}

}  // namespace
