// The session's pieces: diagnostics batches and where they are shown, the quoting
// of statements and identifiers, the type table and the column name rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/odbc/OdbcImport.h"
#include "links/odbc/OdbcSession.h"
#include "links/odbc/tests/odbc_test_support.h"
#include "qvxservice.h"
#include "test_support.h"

namespace {

using odbctest::Lines;

// Lines are joined with a line feed while the batch stays within 511 characters: 300 + 1 + 210
// just fits, 300 + 1 + 211 = 512 starts a new batch. A line of 1100 is cut into 511, 511 and 78,
// and the last piece can still take the next line.
TEST(OdbcText, DiagnosticsAreJoinedIntoBatchesOf511Characters) {
  const std::string a(300, 'a'), b(210, 'b'), c(211, 'c'), d(1100, 'd');
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> batches;
  } kCases[] = {
      {"none", {}, {}},
      {"two that fit: 300 + 1 + 210 = 511", {a, b}, {a + "\n" + b}},
      {"one more would pass 511", {a, c}, {a, c}},
      {"a long one is cut into pieces of 511", {d}, {d.substr(0, 511), d.substr(511, 511), d.substr(1022)}},
      {"pieces of a long one join the next lines", {d, "x"}, {d.substr(0, 511), d.substr(511, 511), d.substr(1022) + "\nx"}},
  };
  for (const auto& k : kCases) EXPECT_EQ(mODBCErrorBatches(k.lines), k.batches) << k.name;
}

// Every writer of the command text doubles each quote: a pair is one quote, so the
// four quotes that stand for an escaped quote inside an identifier stay two.
TEST(OdbcText, EachPairOfDoubleQuotesIsOneQuote) {
  const struct {
    const char* text;
    const char* statement;
  } kCases[] = {
      {"SELECT 1", "SELECT 1"},
      {"SELECT \"\"Age\"\" FROM t", "SELECT \"Age\" FROM t"},
      {"SELECT \"\"a\"\"\"\"b\"\" FROM t", "SELECT \"a\"\"b\" FROM t"},
      {"SELECT '\"' FROM t", "SELECT '\"' FROM t"},
      {"\"\"\"", "\"\""},
  };
  // Pairs are taken from left to right and a quote without a partner stays, so three quotes in a
  // row become two.
  for (const auto& k : kCases) EXPECT_EQ(mODBCCollapseQuotes(k.text), k.statement) << k.text;
}

// Date and time types are accepted under both sets of codes, 9 to 11 and 91 to 93. A text's width
// is its precision up to 80, with 0 also giving 80, and types that cannot be imported give kind 0.
TEST(OdbcText, SqlTypesGiveFieldKindsAndWidths) {
  const struct {
    INT4 type, precision;
    INT2 kind;
    INT4 width;
  } kCases[] = {
      {1, 10, kOdbcText, 10},     {12, 200, kOdbcText, 80},  {12, 0, kOdbcText, 80},   {-1, 65535, kOdbcText, 80},
      {-4, 5, kOdbcText, 5},      {2, 10, kOdbcNumber, 0},   {4, 10, kOdbcNumber, 0},  {8, 15, kOdbcNumber, 0},
      {-5, 19, kOdbcNumber, 0},   {-7, 1, kOdbcNumber, 0},   {9, 10, kOdbcDate, 0},    {91, 10, kOdbcDate, 0},
      {10, 8, kOdbcTime, 0},      {92, 8, kOdbcTime, 0},     {11, 19, kOdbcTimestamp, 0}, {93, 19, kOdbcTimestamp, 0},
      {0, 0, 0, 0},               {-8, 10, 0, 0},            {-11, 16, 0, 0},
  };
  for (const auto& k : kCases) {
    // Starting from -1 proves that both outputs are set even for a type that is not supported.
    INT2 kind = -1;
    INT4 width = -1;
    mODBCMapSqlType(k.type, k.precision, kind, width);
    EXPECT_EQ(kind, k.kind) << k.type;
    EXPECT_EQ(width, k.width) << k.type;
  }
}

class OdbcSessionTest : public odbctest::OdbcSessionTest {};

TEST_F(OdbcSessionTest, ColumnNameRules) {
  // The existing "Age" is what forces the suffix: a result column of that name becomes "Age_0".
  Run({"NAME C1 'Age'", "NAME C2 'Age_'"});
  const struct {
    const char* given;
    const char* name;
  } kCases[] = {
      {"  Weight  ", "Weight"},
      {"*Star", "_Star"},
      {"#Id", "_Id"},
      {"it's", "it_s"},
      {"a\tb", "a_b"},
      {"   ", "    "},
      {"", "    "},
      {"Age", "Age_0"},
      {"age", "age_0"},  // names are compared without regard to case
      {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234"},
  };
  for (const auto& k : kCases) {
    // The name is changed in place and can grow, as when an empty one becomes four blanks or "Age"
    // gains "_0", so the buffer needs room beyond the given text. Long names are cut to 31
    // characters.
    char name[64] = {};
    strcpy(name, k.given);
    mODBCMakeColumnName(name);
    EXPECT_STREQ(name, k.name) << k.given;
  }
}

// The dialog's mode shows diagnostics in boxes, a batch past 511 characters going on
// in a second box; the command mode writes them in the Session window.
TEST_F(OdbcSessionTest, DiagnosticsInBoxesOrInTheSession) {
  ASSERT_EQ(mODBCOpenEnv(), 1);
  ASSERT_EQ(mODBCConnect("qvxtest"), 1);
  // The driver's message repeats the unknown table name, so 600 characters push it past one batch
  // of 511.
  const std::string longName(600, 'q');
  {
    mODBCSetCommandMode(0);
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mODBCExecute(("SELECT * FROM " + longName).c_str()), nullptr);
    ASSERT_EQ(prompts.count(), 2u);
    EXPECT_EQ(prompts.prompts()[0].caption, "SQL_ERROR results");
    EXPECT_EQ(prompts.prompts()[0].text.rfind("SQL Error State: ", 0), 0u) << prompts.prompts()[0].text;
    EXPECT_EQ(prompts.prompts()[0].text.size(), 511u);
    EXPECT_EQ(prompts.prompts()[1].caption, "SQL_ERROR results continued");
    // The mask keeps the icon bits of the box style and leaves out the button bits.
    EXPECT_EQ(prompts.prompts()[0].style & 0xF0u, 64u);  // the information icon
  }
  {
    mODBCSetCommandMode(1);
    qvxtest::PromptRecorder prompts;
    // Clearing first ensures that the error line found below comes from this statement.
    mSessionClearTranscript();
    EXPECT_EQ(mODBCExecute("SELECT * FROM nowhere"), nullptr);
    EXPECT_EQ(prompts.count(), 0u);
    const Lines out = mSessionTranscript();
    EXPECT_TRUE(Shows(out, "* ERROR * SQL Error State: ")) << testing::PrintToString(out);
  }
  // A statement that runs gives the statement handle.
  EXPECT_NE(mODBCExecute("SELECT 1"), nullptr);
  mODBCCloseSession();
  EXPECT_EQ(mODBCSessionState().library, nullptr);
}

TEST_F(OdbcSessionTest, QuoteTextAndTheDialogsMark) {
  char quote[514] = {};
  EXPECT_STREQ(mODBCGetQuoteText(quote), " ");  // no connection: no quoting
  ASSERT_EQ(mODBCOpenEnv(), 1);
  ASSERT_EQ(mODBCConnect(odbctest::DriverConnection().c_str()), 1);
  // The driver's quote character comes back doubled, ready for command text in which each quote is
  // written twice; mODBCCollapseQuotes later makes it one again.
  EXPECT_STREQ(mODBCGetQuoteText(quote), "\"\"");
  mODBCCloseSession();

  mODBCSetCommandMode(0);
  // The dialog's mark can be taken once: the first call returns 0 and sets the command mode back
  // to 1, so the second call already finds 1.
  EXPECT_EQ(mODBCTakeDialogQuery(), 0);
  EXPECT_EQ(mODBCTakeDialogQuery(), 1);
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);
}

TEST_F(OdbcSessionTest, AMissingDriverManagerIsReportedOnce) {
  struct Nowhere : OdbcLibraryLocation {
    std::string path() override { return "C:\\no\\such\\folder\\ODBC32.DLL"; }
  } nowhere;
  ServiceOverride installed(mOdbcLibraryLocation, mSetOdbcLibraryLocation, nowhere);
  qvxtest::PromptRecorder prompts;
  // Starting from 1 shows that the import itself reports 0 when it fails early.
  INT4 imported = 1;
  mODBCImport("qvxtest", "SELECT 1", nullptr, 0, imported);
  EXPECT_EQ(imported, 0);
  // Two boxes are expected, one for the library that did not load and one for the import that gave
  // up; a repeated message would break the count.
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.prompts()[0].text, "Unable to load necessary ODBC libraries.");
  EXPECT_EQ(prompts.prompts()[1].text, "Failed to initialize ODBC interface");
  EXPECT_EQ(mODBCSessionState().library, nullptr);
}

}  // namespace
