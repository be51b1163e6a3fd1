// The File menu's query: our stand-in where the driver manager cannot prompt, the
// query dialog's placed command that only reports, and a later typed command that
// imports again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "links/odbc/OdbcMenu.h"
#include "links/odbc/OdbcSession.h"
#include "links/odbc/tests/odbc_test_support.h"
#include "qvxservice.h"
#include "test_support.h"

namespace {

using odbctest::Lines;

TEST(OdbcMenuText, PasswordsAreLeftOutOfThePlacedConnectText) {
  const struct {
    const char* given;
    const char* kept;
  } kCases[] = {
      {"DSN=qvxtest", "DSN=qvxtest"},
      {"DSN=qvxtest;UID=ann;PWD=secret;", "DSN=qvxtest;UID=ann;PWD=;"},
      {"DSN=x;pwd=secret", "DSN=x;pwd="},
      {"DSN=x;Password=s;Mode=ro", "DSN=x;Password=;Mode=ro"},
      {"DSN=x;PWD={a;b}c;Mode=ro", "DSN=x;PWD=;Mode=ro"},
      {"DSN=x; PWD =secret", "DSN=x; PWD ="},
      {"DSN=x;PWDX=kept", "DSN=x;PWDX=kept"},
      {"", ""},
  };
  for (const auto& k : kCases) EXPECT_EQ(mODBCWithoutPassword(k.given), k.kept) << k.given;
}

// The query windows of the test: the data source "qvxtest" chosen, the query run
// and its command placed as the query dialog does.
struct TestQueryWindows : OdbcQueryWindows {
  std::string sql = "SELECT Id FROM people ORDER BY Id";
  int chosen = 0;
  bool chooseDataSource(std::string& connection) override {
    ++chosen;
    connection = "qvxtest";
    return true;
  }
  INT4 runQueryDialog(const char* completed) override {
    if (!mODBCExecute(sql.c_str())) return 0;
    mODBCPlaceCommand(completed, sql);
    return 1;
  }
};

class OdbcMenuTest : public odbctest::OdbcSessionTest {
 protected:
  void SetUp() override {
    odbctest::OdbcSessionTest::SetUp();
    odbctest::Database db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Run({"DROP TABLE IF EXISTS people", "CREATE TABLE people (Id INTEGER)",
                        "INSERT INTO people VALUES (7)", "INSERT INTO people VALUES (8)"}));
  }
};

TEST_F(OdbcMenuTest, ThePlacedCommandReportsAndATypedOneImportsAgain) {
  TestQueryWindows windows;
  ServiceOverride installed(mOdbcQueryWindows, mSetOdbcQueryWindows, windows);
  EXPECT_EQ(mODBCQueryFromMenu(), 1);
  EXPECT_EQ(windows.chosen, 1);  // the driver manager here cannot prompt
  EXPECT_EQ(Values(1), (std::vector<double>{7, 8}));
  EXPECT_NE(mODBCSessionState().hdbc, nullptr);  // left open for the placed command
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 0);

  Lines out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id FROM people ORDER BY Id\"."});
  EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set")) << testing::PrintToString(out);
  EXPECT_TRUE(Shows(out, "Data Source Name: qvxtest"));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);  // no second import
  EXPECT_EQ(mODBCSessionState().hdbc, nullptr);
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);

  out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id FROM people ORDER BY Id\";", "COLUMNS C2."});
  EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set"));
  EXPECT_EQ(Values(2), (std::vector<double>{7, 8}));
}

// A placed command that was changed before it ran imports what it says, after the
// session the menu left open is closed.
TEST_F(OdbcMenuTest, AChangedCommandImportsAndClosesTheMenusSession) {
  TestQueryWindows windows;
  ServiceOverride installed(mOdbcQueryWindows, mSetOdbcQueryWindows, windows);
  ASSERT_EQ(mODBCQueryFromMenu(), 1);
  const Lines out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT Id * 2 FROM people ORDER BY Id\";",
                         "COLUMNS C5."});
  EXPECT_TRUE(Shows(out, "Successfully retrieved ODBC data set"));
  EXPECT_EQ(Values(5), (std::vector<double>{14, 16}));
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);
  EXPECT_EQ(mODBCSessionState().hdbc, nullptr);
}

TEST_F(OdbcMenuTest, ADialogLeftWithoutAQueryClosesTheSession) {
  struct NoQuery : TestQueryWindows {
    // As after a clause tested in the Use-rows dialog: the box mode set.
    INT4 runQueryDialog(const char*) override {
      mODBCSetCommandMode(0);
      return 0;
    }
  } windows;
  ServiceOverride installed(mOdbcQueryWindows, mSetOdbcQueryWindows, windows);
  EXPECT_EQ(mODBCQueryFromMenu(), 0);
  EXPECT_EQ(mODBCSessionState().henv, nullptr);
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
}

}  // namespace
