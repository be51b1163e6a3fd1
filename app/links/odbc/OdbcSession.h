// The program's one ODBC session: the driver manager bound by name for each import,
// the environment, connection and statement, the last SQL text executed, the target
// columns of the ODBC command, and the mode that tells whether diagnostics go to
// message boxes (a query dialog waits for its command) or to the Session window.
//
// The driver manager is "ODBC32.DLL" of the system folder, loaded by its full path
// and released when the session closes. Its plain ANSI entry points are called
// (SQLConnect, never SQLConnectA): every driver manager exports them.
//
// The catalogue lists for the query dialog are in OdbcCatalog.h; the import into
// worksheet columns is OdbcImport.h.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// The twenty entry points in the order they are bound.
enum OdbcEntry : int {
  kSQLAllocEnv, kSQLError, kSQLFreeStmt, kSQLFreeConnect, kSQLFreeEnv, kSQLFetch, kSQLDisconnect, kSQLColumns,
  kSQLAllocStmt, kSQLAllocConnect, kSQLDriverConnect, kSQLGetData, kSQLBindCol, kSQLExecDirect,
  kSQLNumResultCols, kSQLGetInfo, kSQLDescribeCol, kSQLTables, kSQLConnect, kSQLDataSources,
  kOdbcEntryCount
};

struct ODBCSESSION {
  void* library = nullptr;            // the driver manager while a session is open
  void* entries[kOdbcEntryCount] = {};
  void* henv = nullptr;
  void* hdbc = nullptr;
  void* hstmt = nullptr;
  std::string statementText;          // the last SQL text executed
  std::vector<INT4> targetColumns;    // the COLUMNS list of the ODBC command; empty: none
  // 1 from start-up: the ODBC command connects by itself and diagnostics go to the
  // Session window; 0: a query dialog has an executed query waiting for its command
  // (diagnostics in message boxes).
  INT4 bODBCCommandMode = 1;
  // The Connect and SQL texts of the command the query dialog placed, kept with the
  // mode 0 while its session stays open: only that command takes the report path.
  std::string placedConnect;
  std::string placedSql;
  // What the driver manager answered the last prompt for a data source: SQL_ERROR
  // where it cannot prompt, as against the user's cancel.
  INT4 promptResult = 0;
};
// The record (a state record: how the program starts, kept by RESTART).
ODBCSESSION& mODBCSessionState();

// Where the driver manager is loaded from (see qvxservice.h for replacing it): the
// system folder's ODBC32.DLL.
class OdbcLibraryLocation {
 public:
  virtual ~OdbcLibraryLocation() = default;
  virtual std::string path();
};
OdbcLibraryLocation& mOdbcLibraryLocation();
void mSetOdbcLibraryLocation(OdbcLibraryLocation* location);  // nullptr restores the default

// 1 when the library and all twenty entry points were found; otherwise the box that
// says which failed, and 0.
INT4 mLoadODBC();
// Every handle, the statement text and the target columns forgotten; the driver
// manager bound; an environment allocated. 1 when both succeeded.
INT4 mODBCOpenEnv();
// Frees the environment and releases the driver manager; drops the target columns.
// 1 when the environment was freed.
INT4 mODBCCloseEnv();
void mODBCUnload();
// Connects through the driver manager's own prompt; the completed connection string
// into the buffer (512 bytes). 1 connected with a statement; a cancel shows nothing.
INT4 mODBCConnectPrompt(char* completed);
// Connects to the data source of that name (case ignored) with an empty user and
// password, or with the text as a connection string without prompting. 1 connected
// with a statement.
INT4 mODBCConnect(const char* text);
// The names of the driver manager's data sources, in its order (none without an
// environment). The enumeration runs to its end, so the next one starts afresh.
std::vector<std::string> mODBCDataSourceNames();
// Executes the SQL text (each pair of double quotes counted as one quote); the
// statement handle when it ran, else 0 after its diagnostics.
void* mODBCExecute(const char* sql);
void mODBCCloseCursor();
// Drops the statement, the statement text, the connection and the environment.
void mODBCCloseSession();
// Shows the diagnostics of the handles (0 for those that do not apply), unless the
// return code is success with information, whose diagnostics are read and dropped.
void mODBCReportError(INT4 returnCode, void* henv, void* hdbc, void* hstmt);
// The identifier quote of the data source ready for the command text: a double
// quote doubled, one blank when the source cannot tell. Returns the buffer (at
// least 514 bytes).
char* mODBCGetQuoteText(char* buffer);
// 0 when the mode was 0 (it is 1 now), else the mode.
INT4 mODBCTakeDialogQuery();
void mODBCSetCommandMode(INT4 value);

// The diagnostics as the lines the program shows: "SQL Error State: ..., Native
// Error Code: ... (hexadecimal), ODBC Error: ..." joined by line feeds into batches
// of at most 511 characters (a longer single diagnostic is cut into pieces of 511).
std::vector<std::string> mODBCErrorBatches(const std::vector<std::string>& lines);
// Each pair of double quotes in the text made one quote.
std::string mODBCCollapseQuotes(const std::string& text);
// Every lone double quote doubled; pairs already doubled stay as they are.
std::string mODBCDoubleLoneQuotes(const std::string& text);
// Every double quote doubled: the text as a quoted command text that reads back as
// the text itself.
std::string mODBCDoubleQuotes(const std::string& text);

