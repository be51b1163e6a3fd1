// The ODBC import of a million rows of (INTEGER, REAL with every thousandth value
// NULL, VARCHAR(20), DATE) from a SQLite database through the driver manager, timed
// against a bare loop over the same statement (columns bound, rows fetched into
// arrays): the driver is the limit, so the import should take at most 1.5 times the
// loop. The database is made through the driver at build/odbc/bench.db (or the path
// in QVX_ODBC_BENCH_DB, as the machine the driver runs on names it), where
// scripts/bench.sh also times R's DBI::dbGetQuery on it when RSQLite is installed.
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "links/odbc/OdbcImport.h"
#include "links/odbc/OdbcSession.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Milliseconds;

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;
const char* const kSelect = "SELECT n, x, s, d FROM big";

std::string DatabasePath() {
  if (const char* path = std::getenv("QVX_ODBC_BENCH_DB")) return path;
  const char* build = std::getenv("QVX_BUILD_DIR");
  return std::string(build ? build : ".") + "/odbc/bench.db";
}

std::string Connection() { return "DRIVER=SQLite3;Database=" + DatabasePath() + ";"; }

struct Connected {
  SQLHENV env = nullptr;
  SQLHDBC dbc = nullptr;
  bool ok = false;
  Connected() {
    SQLAllocEnv(&env);
    SQLAllocConnect(env, &dbc);
    std::string text = Connection();
    SQLCHAR out[1024];
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                         sizeof out, &length, SQL_DRIVER_NOPROMPT);
    ok = r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO;
  }
  ~Connected() {
    SQLDisconnect(dbc);
    SQLFreeConnect(dbc);
    SQLFreeEnv(env);
  }
  bool Run(const char* sql) {
    SQLHSTMT stmt = nullptr;
    SQLAllocStmt(dbc, &stmt);
    const SQLRETURN r = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    SQLFreeStmt(stmt, SQL_DROP);
    return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO || r == SQL_NO_DATA;
  }
};

// The bare loop: the four columns bound, every row fetched into arrays.
long long BareLoop() {
  Connected c;
  SQLHSTMT stmt = nullptr;
  SQLAllocStmt(c.dbc, &stmt);
  SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kSelect)), SQL_NTS);
  std::vector<double> n, x, d;
  std::vector<std::string> s;
  double nv = 0, xv = 0;
  char sv[21] = {};
  TIMESTAMP_STRUCT dv{};
  SQLLEN ind[4] = {};
  SQLBindCol(stmt, 1, SQL_C_DOUBLE, &nv, sizeof nv, &ind[0]);
  SQLBindCol(stmt, 2, SQL_C_DOUBLE, &xv, sizeof xv, &ind[1]);
  SQLBindCol(stmt, 3, SQL_C_CHAR, sv, sizeof sv, &ind[2]);
  SQLBindCol(stmt, 4, SQL_C_TIMESTAMP, &dv, sizeof dv, &ind[3]);
  while (SQLFetch(stmt) == SQL_SUCCESS) {
    n.push_back(nv);
    x.push_back(ind[1] == SQL_NULL_DATA ? 0 : xv);
    s.emplace_back(sv);
    d.push_back(dv.day);
  }
  SQLFreeStmt(stmt, SQL_DROP);
  return static_cast<long long>(n.size());
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  {
    Connected c;
    if (!c.ok) {
      std::printf("no SQLite3 driver through %s\n", Connection().c_str());
      return 1;
    }
    c.Run("DROP TABLE IF EXISTS big");
    c.Run("CREATE TABLE big (n INTEGER, x REAL, s VARCHAR(20), d DATE)");
    c.Run("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000000) "
          "INSERT INTO big SELECT i, CASE WHEN i % 1000 = 0 THEN NULL ELSE i * 0.25 END, 'row' || i, "
          "date('2000-01-01', '+' || (i % 5000) || ' days') FROM c");
  }
  std::printf("rows: %d, database %s\n", kRows, DatabasePath().c_str());
  double loop = 1e30, import = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    Clock::time_point start = Clock::now();
    const long long fetched = BareLoop();
    loop = std::min(loop, Milliseconds(start));
    if (fetched != kRows) std::printf("  (bare loop fetched %lld rows)\n", fetched);

    const INT4 columns[] = {1, 2, 3, 4};
    INT4 imported = 0;
    start = Clock::now();
    mODBCImport(Connection().c_str(), kSelect, columns, 4, imported);
    import = std::min(import, Milliseconds(start));
    mODBCCloseSession();
    if (!imported || mGetRCRowCt(VT_COL, 1) != kRows) std::printf("  (import failed)\n");
    mErrorState() = ErrorState{};
  }
  std::printf("bare fetch loop:       %9.1f ms\n", loop);
  std::printf("ODBC import:           %9.1f ms  (%.2f times the loop; goal at most 1.5)\n", import, import / loop);
  return 0;
}
