// The catalogue lists (see OdbcCatalog.h).
#include "links/odbc/OdbcCatalog.h"

#include "links/odbc/OdbcCalls.h"

namespace {

// Fills dialog controls from the driver's catalogue functions. Each list allocates its own
// statement on the session's connection, so the session must be connected first. It then runs the
// catalogue call, reads the rows through EachRow and drops the statement. A name composed for the
// table list can be split again into the arguments of the column list.
constexpr SQLLEN kTextBuffer = 512;

// Text column `column` of the current row; false when it cannot be read (a NULL is
// the empty text).
bool ReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& text) {
  // Holds 511 characters and the terminator; a longer value arrives cut and still counts as read.
  char buffer[kTextBuffer] = {};
  SQLLEN indicator = 0;
  if (!odbc::Succeeded(odbc::GetData()(stmt, column, SQL_C_CHAR, buffer, kTextBuffer, &indicator))) return false;
  text = indicator == SQL_NULL_DATA ? "" : buffer;
  return true;
}

// A statement of its own on the connection; null after the connection's diagnostics.
SQLHSTMT CatalogStatement() {
  // The session's own statement handle stays untouched, so a catalogue list does not disturb it.
  SQLHSTMT stmt = nullptr;
  const SQLRETURN r = odbc::AllocStmt()(odbc::Dbc(), &stmt);
  if (!odbc::Succeeded(r)) {
    mODBCReportError(r, nullptr, mODBCSessionState().hdbc, nullptr);
    return nullptr;
  }
  return stmt;
}

// A null argument places no restriction on the search, while an empty text would ask for objects
// that have no qualifier or owner. The pointer refers into `text`, which must outlive the call.
SQLCHAR* Argument(const std::string& text) { return text.empty() ? nullptr : odbc::Text(text.c_str()); }

// Reads the rows of the statement's result, handing each to `row`, which answers
// false to end the list; true when the rows ran out.
template <typename Row>
bool EachRow(SQLHSTMT stmt, Row row) {
  for (;;) {
    const SQLRETURN r = odbc::Fetch()(stmt);
    // The end of the rows is not a success code, so it must be tested before the error branch.
    if (r == SQL_NO_DATA) return true;
    if (!odbc::Succeeded(r)) {
      mODBCReportError(r, nullptr, nullptr, stmt);
      return false;
    }
    if (!row()) return false;
  }
}

}  // namespace

std::string mODBCListedTableName(const std::string& qualifier, const std::string& owner, const std::string& table) {
  // Without an owner the qualifier is dropped too: "sales", "" and "orders" give "orders", while
  // "sales", "dbo" and "orders" give "sales.dbo.orders".
  if (owner.empty()) return table;
  return (qualifier.empty() ? "" : qualifier + ".") + owner + "." + table;
}

void mODBCSplitTableName(const std::string& name, std::string& qualifier, std::string& owner, std::string& table) {
  // Cleared first so that a name of one or two parts leaves no text from an earlier call.
  qualifier.clear();
  owner.clear();
  const size_t first = name.find('.');
  if (first == std::string::npos) {
    table = name;
    return;
  }
  const size_t second = name.find('.', first + 1);
  if (second == std::string::npos) {
    owner = name.substr(0, first);
    table = name.substr(first + 1);
    return;
  }
  // For "a.b.c.d" the dots used are at 1 and 3, giving "a", "b" and "c.d".
  qualifier = name.substr(0, first);
  owner = name.substr(first + 1, second - first - 1);
  table = name.substr(second + 1);
}

char mODBCTypeMark(INT4 sqlType) {
  switch (sqlType) {
    // Drivers may report either the older or the newer date and time codes, so both are listed.
    case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
      return 'D';
    case SQL_BIT: case SQL_TINYINT: case SQL_BIGINT: case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER:
    case SQL_SMALLINT: case SQL_FLOAT: case SQL_REAL: case SQL_DOUBLE:
      return ' ';
    case SQL_LONGVARBINARY: case SQL_VARBINARY: case SQL_BINARY: case SQL_LONGVARCHAR: case SQL_CHAR:
    case SQL_VARCHAR:
      return 'T';
    default: return 0;
  }
}

INT4 mODBCListTables(MHWND dialog, INT4 comboBox) {
  SQLHSTMT stmt = CatalogStatement();
  if (!stmt) return 0;
  SQLRETURN r;
  {
    // The inner block ends the hourglass before any message box appears.
    odbc::WaitCursor wait;
    r = odbc::Tables()(stmt, nullptr, SQL_NTS, nullptr, SQL_NTS, nullptr, SQL_NTS, nullptr, SQL_NTS);
  }
  bool whole = false;
  if (!odbc::Succeeded(r)) {
    odbc::Inform("Unable to retrieve ODBC table names.");
  } else {
    whole = EachRow(stmt, [&] {
      std::string qualifier, owner, table;
      // The columns are read in ascending order, which SQLGetData requires of drivers without the
      // extension for random order.
      if (!ReadText(stmt, 1, qualifier) || !ReadText(stmt, 2, owner) || !ReadText(stmt, 3, table)) {
        odbc::Inform("Unable to retrieve ODBC table information.");
        return false;
      }
      const std::string listed = mODBCListedTableName(qualifier, owner, table);
      const LRESULT added = SendDlgItemMessageA(static_cast<HWND>(dialog), comboBox, CB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(listed.c_str()));
      if (added == CB_ERRSPACE) {
        odbc::Inform("Out of memory.  Unable to allocate SQL table name.");
        return false;
      }
      return true;
    });
  }
  // SQL_DROP frees the handle itself, not just its cursor, and is reached after a failed list too.
  odbc::FreeStmt()(stmt, SQL_DROP);
  return whole ? 1 : 0;
}

INT4 mODBCListColumns(MHWND dialog, INT4 listBox, const char* table, INT4 withTypeMarks) {
  std::string qualifier, owner, name;
  // A null table becomes the empty text, since a std::string cannot be made from null.
  mODBCSplitTableName(table ? table : "", qualifier, owner, name);
  SQLHSTMT stmt = CatalogStatement();
  if (!stmt) return 0;
  SQLRETURN r;
  {
    odbc::WaitCursor wait;
    r = odbc::Columns()(stmt, Argument(qualifier), SQL_NTS, Argument(owner), SQL_NTS, odbc::Text(name.c_str()),
                        SQL_NTS, nullptr, SQL_NTS);
  }
  bool whole = false;
  if (!odbc::Succeeded(r)) {
    odbc::Inform("Unable to retrieve ODBC column names.");
  } else {
    whole = EachRow(stmt, [&] {
      std::string column;
      SQLSMALLINT type = 0;
      SQLLEN indicator = 0;
      // Column 4 is the name and 5 the type code; the type is read only when marks are wanted.
      if (!ReadText(stmt, 4, column) ||
          (withTypeMarks &&
           !odbc::Succeeded(odbc::GetData()(stmt, 5, SQL_C_SHORT, &type, sizeof type, &indicator)))) {
        odbc::Inform("Unable to retrieve ODBC column information.");
        return false;
      }
      std::string listed = column;
      if (withTypeMarks) {
        const char mark = mODBCTypeMark(type);
        // Ends the list without a message; names added before this column stay in the box.
        if (!mark) return false;
        // The mark and a blank put every name at the third character: "D hired", or two blanks
        // before a number's name.
        listed = std::string(1, mark) + " " + column;
      }
      SendDlgItemMessageA(static_cast<HWND>(dialog), listBox, LB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(listed.c_str()));
      return true;
    });
  }
  odbc::FreeStmt()(stmt, SQL_DROP);
  return whole ? 1 : 0;
}
