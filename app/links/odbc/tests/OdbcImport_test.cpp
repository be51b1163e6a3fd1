// The ODBC command against a real SQLite data source: connecting by data-source name
// or connection string, joined texts, target columns and new named columns, NULLs,
// text widths, dates and times, diagnostics, ABORT and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "links/odbc/OdbcSession.h"
#include "links/odbc/tests/odbc_test_support.h"
#include "qvxconsts.h"
#include "test_support.h"
#include "worksheet/FormatAccess.h"

namespace {

using odbctest::Lines;

// At 120 characters this fits the VARCHAR(200) column but passes the width limit of 80, so
// importing it has to cut it.
const std::string kLong(120, 'x');

class OdbcImportTest : public odbctest::OdbcSessionTest {
 protected:
  void SetUp() override {
    odbctest::OdbcSessionTest::SetUp();
    odbctest::Database db;
    ASSERT_TRUE(db.ok()) << "the SQLite3 driver through " << odbctest::DriverConnection();
    // The table is dropped first because the database file outlives a test. The rows serve
    // different checks: a full one, one that is NULL except for its Id, and one with the long
    // name, a negative score and dates next to day 0.
    ASSERT_TRUE(db.Run({
        "DROP TABLE IF EXISTS people",
        "CREATE TABLE people (Age INTEGER, Id INTEGER, Name VARCHAR(200), Born DATE, Wake TIME, "
        "Seen TIMESTAMP, Score REAL)",
        "INSERT INTO people VALUES (30, 1, 'Ann', '2020-01-31', '07:30:00', '2021-03-04 13:45:00', 1.5)",
        "INSERT INTO people VALUES (NULL, 2, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO people VALUES (45, 3, '" + kLong + "', '1899-12-31', '23:59:59', '1900-01-01 00:00:00', -2.25)",
    }));
  }
};

// Without COLUMNS the result goes after the last used column (C4 here), named after
// the result columns: Age, #Id and a second Age become Age, _Id and Age_0.
TEST_F(OdbcImportTest, NewColumnsAfterTheLastUsedOneAreNamedAfterTheResult) {
  // Quotes inside SQLSTRING are doubled on the typed line, so \"\"#Id\"\" reaches the driver as a
  // quoted identifier #Id. The row typed into C4 makes it the last used column, which puts the
  // three results in C5 to C7.
  const Lines out = Run({"SET C4", "1 2", "END", "ODBC;", "CONNECT \"qvxtest\";",
                         "SQLSTRING \"SELECT Age, Id AS \"\"#Id\"\", Score AS Age FROM people ORDER BY Id\"."});
  EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set")) << testing::PrintToString(out);
  EXPECT_EQ(Name(5), "Age");
  EXPECT_EQ(Name(6), "_Id");
  EXPECT_EQ(Name(7), "Age_0");
  // A NULL number arrives as kMissingValue in its own row, so the columns stay aligned with each
  // other.
  EXPECT_EQ(Values(5), (std::vector<double>{30, kMissingValue, 45}));
  EXPECT_EQ(Values(6), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Values(7), (std::vector<double>{1.5, kMissingValue, -2.25}));
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 5), 1);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 6), 0);
}

// A connection string is used as it stands; a data-source name is found whatever its
// case; two SQLSTRING texts are joined without anything between them.
TEST_F(OdbcImportTest, ConnectionStringsNamesInAnyCaseAndJoinedTexts) {
  const struct {
    const char* name;
    std::string connect;
  } kCases[] = {
      {"name in upper case", "\"QVXTEST\""},
      {"connection string", "\"" + odbctest::DriverConnection() + "\""},
  };
  for (const auto& c : kCases) {
    // The blank before "people" belongs to the second text; without it the joined statement would
    // read "FROMpeople".
    const Lines out = Run({"ODBC;", "CONNECT " + c.connect + ";", "SQLSTRING \"SELECT Id FROM\" \" people\";",
                           "COLUMNS C1."});
    // Both passes fill C1 with the same numbers, so the values alone would not prove the second
    // import. The message does, because Run clears the transcript before each pass.
    EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set")) << c.name << testing::PrintToString(out);
    EXPECT_EQ(Values(1), (std::vector<double>{1, 2, 3})) << c.name;
  }
}

TEST_F(OdbcImportTest, TargetColumnsMustMatchTheResultAndKeepTheirNames) {
  // Two commands run in one session: the first offers two targets for three fields and is refused,
  // the second has three and imports. This also shows that a refused command does not stop the one
  // after it.
  const Lines out = Run({"NAME C10 'Ten'", "ODBC;", "CONNECT \"qvxtest\";",
                         "SQLSTRING \"SELECT Id, Age, Score FROM people\";", "COLUMNS C20 C21.", "ODBC;",
                         "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id, Age, Score FROM people ORDER BY Id\";",
                         "COLUMNS C10 C11 C12."});
  EXPECT_TRUE(Shows(out, "* ERROR * Number of target columns and requested fields different."))
      << testing::PrintToString(out);
  EXPECT_TRUE(Shows(out, "        * Command cancelled."));
  // The mismatch is found before a value is stored, so neither target receives a partial result.
  EXPECT_EQ(mGetRCRowCt(VT_COL, 20), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 21), 0);
  EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set"));
  // Targets given by COLUMNS do not take the result's names: C10 keeps "Ten" and C11 stays
  // unnamed, unlike the new columns made when COLUMNS is left out.
  EXPECT_EQ(Name(10), "Ten");
  EXPECT_EQ(Name(11), "");
  EXPECT_EQ(Values(10), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Values(12), (std::vector<double>{1.5, kMissingValue, -2.25}));
}

// NULL texts are two blanks and counted; VARCHAR(200) makes a column of width 80 at
// most, cut to the longest text stored.
TEST_F(OdbcImportTest, TextsNullsAndWidths) {
  // The three imports differ only in the rows they fetch, so the final width is seen to follow the
  // stored texts and not the declared VARCHAR(200): 80 with the long name, 3 with "Ann" and a
  // NULL, 2 with a NULL alone.
  Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Name FROM people ORDER BY Id\";", "COLUMNS C1.",
       "ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Name FROM people WHERE Id < 3 ORDER BY Id\";",
       "COLUMNS C2.", "ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Name FROM people WHERE Id = 2\";",
       "COLUMNS C3."});
  ASSERT_EQ(mGetRCRowCt(VT_COL, 1), 3);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 80);
  // The blanks stored for a NULL read back here as an empty text, so the width of C3 and the
  // missing counts are what reveal them.
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"Ann", "", kLong.substr(0, 80)}));
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 1);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 3);  // "Ann"
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 3), 2);  // only the two blanks of a NULL
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 3), 1);
}

// Day 0 is 30 December 1899; by hand: 31 January 2020 is day 43861, 4 March 2021 day
// 44259, 1 January 1900 day 2; 07:30 is 0.3125 of a day.
TEST_F(OdbcImportTest, DatesTimesAndTimestampsWithTheirFormats) {
  Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Born, Wake, Seen FROM people ORDER BY Id\";",
       "COLUMNS C1 C2 C3."});
  // The last date, 31 December 1899, is one day after day 0 and so gives 1.
  EXPECT_EQ(Values(1), (std::vector<double>{43861, kMissingValue, 1}));
  const std::vector<double> wake = Values(2);
  ASSERT_EQ(wake.size(), 3u);
  // Only the fraction of the day is compared, which leaves open what whole day a time value
  // carries. 07:30 is 7.5 / 24 = 0.3125.
  EXPECT_NEAR(wake[0] - std::floor(wake[0]), 0.3125, 1e-9);
  EXPECT_EQ(wake[1], kMissingValue);
  // 23:59:59 is one second short of a full day, so a value rounded up to midnight would give a
  // fraction of 0 and fail.
  EXPECT_NEAR(wake[2] - std::floor(wake[2]), 86399.0 / 86400.0, 1e-7);
  const std::vector<double> seen = Values(3);
  ASSERT_EQ(seen.size(), 3u);
  // 13:45 is 13.75 hours, so the cell is 44259 plus about 0.573.
  EXPECT_NEAR(seen[0], 44259 + 13.75 / 24, 1e-7);
  EXPECT_EQ(seen[2], 2);
  for (INT4 c = 1; c <= 3; ++c) {
    EXPECT_EQ(mGetRCFormatType(VT_COL, c), 3) << c;  // date/time
    EXPECT_EQ(mGetRCMissingCt(VT_COL, c), 1) << c;
  }
  // The formats: the user's date format, time with AM/PM, date with " h:mm".
  const struct {
    INT4 column;
    bool date, time, twelveHour;
  } kFormats[] = {{1, true, false, false}, {2, false, true, true}, {3, true, true, false}};
  for (const auto& f : kFormats) {
    TimeFormatRecord record{};
    mGetRCDateFmt(VT_COL, f.column, &record);
    mTimeCls format;
    // The flags below are read only after Unpack has accepted the column's record.
    ASSERT_EQ(format.Unpack(&record), 1) << f.column;
    EXPECT_EQ(format.HasDate(), f.date) << f.column;
    EXPECT_EQ(format.HasTime(), f.time) << f.column;
    // The flag is stored the other way round: is24Hour equal to 0 means a clock with AM and PM,
    // expected here for the time column only.
    EXPECT_EQ(format.is24Hour == 0, f.twelveHour) << f.column;
  }
}

TEST_F(OdbcImportTest, RefusedStatementsShowTheDriversDiagnosticsInTheSession) {
  const Lines out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Missing FROM nowhere\";",
                         "COLUMNS C1."});
  bool seen = false;
  for (const std::string& line : out) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind("* ERROR * SQL Error State: ", 0) == 0) seen = true;
    EXPECT_LE(line.size(), 81u) << line;
  }
  EXPECT_TRUE(seen) << testing::PrintToString(out);
  // The batch runs on in lines of 81 characters.
  std::string joined;
  // The lines are joined with nothing between them, so a message broken at the line width can
  // still be found whole.
  for (const std::string& line : out) joined += line;
  EXPECT_NE(joined.find("ODBC Error: [SQLite]no such table: nowhere"), std::string::npos) << joined;
  EXPECT_FALSE(Shows(out, "Successfully retrieved"));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
  EXPECT_EQ(mODBCSessionState().henv, nullptr);  // the session is closed
}

TEST_F(OdbcImportTest, MissingTextsBadSourcesAbortAndStatementsWithoutColumns) {
  // The first command lacks CONNECT and the second lacks SQLSTRING; each must be refused on its
  // own, hence a count of exactly two.
  const Lines missing = Run({"ODBC;", "SQLSTRING \"SELECT Id FROM people\".", "ODBC;", "CONNECT \"qvxtest\"."});
  size_t count = 0;
  for (const std::string& line : missing) count += line.find("is an illegal number of arguments") != std::string::npos;
  EXPECT_EQ(count, 2u) << testing::PrintToString(missing);

  // ABORT takes the place of the closing period, and the command ends without fetching although
  // its texts are complete.
  const Lines aborted = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id FROM people\";", "ABORT"});
  EXPECT_FALSE(Shows(aborted, "Successfully retrieved"));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);

  const Lines bad = Run({"ODBC;", "CONNECT \"DRIVER=NoSuchDriver\";", "SQLSTRING \"SELECT 1\"."});
  EXPECT_TRUE(Shows(bad, "* ERROR * SQL Error State: ")) << testing::PrintToString(bad);

  // Setting Age to itself leaves the table's values as they were. The statement succeeds but has
  // no result columns, which is answered with a note instead of an error, and the session is still
  // closed.
  const Lines update = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"UPDATE people SET Age = Age\"."});
  EXPECT_TRUE(Shows(update, "* NOTE * The statement returned no columns; nothing was imported."))
      << testing::PrintToString(update);
  EXPECT_FALSE(Shows(update, "Successfully retrieved"));
  EXPECT_EQ(mODBCSessionState().henv, nullptr);
}

TEST_F(OdbcImportTest, TheReportNamesTheSource) {
  const Lines out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id FROM people\";", "COLUMNS C1."});
  EXPECT_TRUE(Shows(out, "Data Source Name: qvxtest")) << testing::PrintToString(out);
  EXPECT_TRUE(Shows(out, "   Database Name: "));
  EXPECT_TRUE(Shows(out, "       DBMS Name: SQLite"));
  // Only the major version is compared, so the test holds for different releases of SQLite 3.
  EXPECT_TRUE(Shows(out, "    DBMS Version: 3."));
}

// 1200 result columns into an empty worksheet: the message, then the first 1000
// imported.
TEST_F(OdbcImportTest, MoreThanAThousandColumnsImportTheFirstThousand) {
  std::string create = "CREATE TABLE wide (c1 INTEGER DEFAULT 1";
  // Column i defaults to the number i, so one INSERT with default values fills the row and each
  // value tells which column it came from.
  for (int i = 2; i <= 1200; ++i) create += ", c" + std::to_string(i) + " INTEGER DEFAULT " + std::to_string(i);
  odbctest::Database db;
  ASSERT_TRUE(db.Run({"DROP TABLE IF EXISTS wide", create + ")", "INSERT INTO wide DEFAULT VALUES"}));
  // The recorder has to be in place before the command runs, since the message about the limit
  // comes as a prompt and not in the transcript.
  qvxtest::PromptRecorder prompts;
  Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT * FROM wide\"."});
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.prompts()[0].text,
            "Maximum number of Quorvex columns is 1000.\nRemaining columns will be ignored.");
  EXPECT_EQ(Values(1), (std::vector<double>{1}));
  // The last column kept shows that the cut falls after c1000 and that names and values still
  // belong together there.
  EXPECT_EQ(Name(1000), "c1000");
  EXPECT_EQ(Values(1000), (std::vector<double>{1000}));
}

}  // namespace
