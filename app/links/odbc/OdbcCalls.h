// The bound entry points of the driver manager with their own types, for the
// session's, the catalogue's and the import's code (only after mLoadODBC succeeded).
#pragma once
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include "links/odbc/OdbcSession.h"

namespace odbc {

// Turns the untyped addresses in the session state into callable ODBC functions. Each accessor
// reads its slot anew on every call, so it works only while the session's table is filled. The
// same state supplies the environment, connection and statement handles, which change as the
// session opens and closes.
template <typename Fn>
Fn Entry(OdbcEntry k) {
  return reinterpret_cast<Fn>(mODBCSessionState().entries[k]);
}

inline SQLHENV Env() { return static_cast<SQLHENV>(mODBCSessionState().henv); }
inline SQLHDBC Dbc() { return static_cast<SQLHDBC>(mODBCSessionState().hdbc); }
inline SQLHSTMT Stmt() { return static_cast<SQLHSTMT>(mODBCSessionState().hstmt); }

// Takes the function's type from the ODBC headers inside decltype, which is never evaluated, so no
// import library is needed. The same name prefixed with k selects the slot.
#define QVX_ODBC_ENTRY(name) Entry<decltype(&::name)>(k##name)
inline auto AllocEnv() { return QVX_ODBC_ENTRY(SQLAllocEnv); }
inline auto Error() { return QVX_ODBC_ENTRY(SQLError); }
inline auto FreeStmt() { return QVX_ODBC_ENTRY(SQLFreeStmt); }
inline auto FreeConnect() { return QVX_ODBC_ENTRY(SQLFreeConnect); }
inline auto FreeEnv() { return QVX_ODBC_ENTRY(SQLFreeEnv); }
inline auto Fetch() { return QVX_ODBC_ENTRY(SQLFetch); }
inline auto Disconnect() { return QVX_ODBC_ENTRY(SQLDisconnect); }
inline auto Columns() { return QVX_ODBC_ENTRY(SQLColumns); }
inline auto AllocStmt() { return QVX_ODBC_ENTRY(SQLAllocStmt); }
inline auto AllocConnect() { return QVX_ODBC_ENTRY(SQLAllocConnect); }
inline auto DriverConnect() { return QVX_ODBC_ENTRY(SQLDriverConnect); }
inline auto GetData() { return QVX_ODBC_ENTRY(SQLGetData); }
inline auto BindCol() { return QVX_ODBC_ENTRY(SQLBindCol); }
inline auto ExecDirect() { return QVX_ODBC_ENTRY(SQLExecDirect); }
inline auto NumResultCols() { return QVX_ODBC_ENTRY(SQLNumResultCols); }
inline auto GetInfo() { return QVX_ODBC_ENTRY(SQLGetInfo); }
inline auto DescribeCol() { return QVX_ODBC_ENTRY(SQLDescribeCol); }
inline auto Tables() { return QVX_ODBC_ENTRY(SQLTables); }
inline auto Connect() { return QVX_ODBC_ENTRY(SQLConnect); }
inline auto DataSources() { return QVX_ODBC_ENTRY(SQLDataSources); }
#undef QVX_ODBC_ENTRY

// SQL_SUCCESS_WITH_INFO counts as success, so text cut to its buffer is accepted. SQL_NO_DATA does
// not, so fetch loops test for it first.
inline bool Succeeded(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }
// ODBC declares its input texts without const; use this only for arguments the driver reads.
inline SQLCHAR* Text(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

// The hourglass for the lifetime of the object.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  // A copy would run the destructor a second time.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  MHANDLE previous_;
};

// An information box titled with the program's name.
void Inform(const char* text);

}  // namespace odbc
