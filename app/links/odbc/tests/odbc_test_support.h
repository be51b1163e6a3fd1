// What the ODBC tests share: the SQLite data source "qvxtest" filled through the
// driver itself (odbc32 called directly, not through the program's binding), and a
// session on a work area large enough for a million rows, run on typed lines.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkAreaMemory.h"
#include "interp/SessionServices.h"
#include "interp/tests/typed_session_test_support.h"
#include "links/odbc/OdbcSession.h"
#include "worksheet/VariableRef.h"

namespace odbctest {

using sessiontest::Lines;

// The database file of the data source (a path of the machine the driver runs on).
inline std::string DatabasePath() {
  const char* build = std::getenv("QVX_BUILD_DIR");
  return std::string(build ? build : ".") + "/odbc/qvxtest.db";
}

inline std::string DriverConnection() { return "DRIVER=SQLite3;Database=" + DatabasePath() + ";"; }

// A connection of the tests' own to the database (or to the one the connection
// string names).
class Database {
 public:
  explicit Database(std::string text = DriverConnection()) {
    SQLAllocEnv(&env_);
    SQLAllocConnect(env_, &dbc_);
    SQLCHAR out[1024];
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                         sizeof out, &length, SQL_DRIVER_NOPROMPT);
    ok_ = r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO;
  }
  ~Database() {
    SQLDisconnect(dbc_);
    SQLFreeConnect(dbc_);
    SQLFreeEnv(env_);
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool ok() const { return ok_; }

  // Runs each statement; false at the first that fails.
  bool Run(const Lines& statements) {
    for (const std::string& sql : statements) {
      SQLHSTMT stmt = nullptr;
      SQLAllocStmt(dbc_, &stmt);
      std::string text = sql;
      const SQLRETURN r = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
      SQLFreeStmt(stmt, SQL_DROP);
      if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO && r != SQL_NO_DATA) {
        ADD_FAILURE() << "statement failed: " << sql;
        return false;
      }
    }
    return true;
  }

  // The first row's values of the query as doubles.
  std::vector<double> Numbers(const std::string& sql) {
    std::vector<double> values;
    SQLHSTMT stmt = nullptr;
    SQLAllocStmt(dbc_, &stmt);
    std::string text = sql;
    if (SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS) == SQL_SUCCESS &&
        SQLFetch(stmt) == SQL_SUCCESS) {
      SQLSMALLINT columns = 0;
      SQLNumResultCols(stmt, &columns);
      for (SQLUSMALLINT c = 1; c <= columns; ++c) {
        double value = 0;
        SQLLEN indicator = 0;
        SQLGetData(stmt, c, SQL_C_DOUBLE, &value, sizeof value, &indicator);
        values.push_back(value);
      }
    }
    SQLFreeStmt(stmt, SQL_DROP);
    return values;
  }

 private:
  SQLHENV env_ = nullptr;
  SQLHDBC dbc_ = nullptr;
  bool ok_ = false;
};

// A session on a work area of `cells` words with one current worksheet.
class OdbcSessionTest : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    mReleaseWorkArea();
    mSetWorksheetSizePreference(Cells());
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    StartSession();
  }
  void TearDown() override {
    mODBCCloseSession();
    sessiontest::TypedSessionTest::TearDown();
  }
  virtual INT4 Cells() const { return 2000000; }

  // The typed lines run as a session (STOP ends it); the Session's lines of this run.
  static Lines Run(const Lines& typed) {
    mSessionClearTranscript();
    return sessiontest::TypedSessionTest::Run(typed);
  }

  static bool Shows(const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  static std::string Name(INT4 c) {
    char name[40] = {};
    mGetRCNameBufC(VT_COL, c, 31, name, 2, 0);
    return name;
  }

  static std::vector<double> Values(INT4 c) {
    std::vector<double> values;
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, c); ++r) values.push_back(mGetColCellValue(c, r, nullptr));
    return values;
  }

  static std::vector<std::string> Texts(INT4 c) {
    std::vector<std::string> texts;
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, c); ++r) {
      char text[100] = {};
      mGetColCellText(c, r, nullptr, text, sizeof text);
      texts.emplace_back(text);
    }
    return texts;
  }
};

}  // namespace odbctest
