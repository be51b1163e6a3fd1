// The import of an SQL query's result into columns of the current worksheet: the
// session's statement described column by column, its rows fetched into target
// columns that grow by blocks of rows, NULLs stored as missing values (texts as two
// blanks) and counted, dates and times given the user's formats.
//
// The typed ODBC command reaches it through mODBCImport; the File menu's database
// query through mODBCQueryFromMenu (OdbcMenu.h).
#pragma once
#include <string>

#include "qvxtypes.h"

// Field kinds of a result column.
enum OdbcFieldKind : INT2 { kOdbcText = 1, kOdbcNumber = 2, kOdbcDate = 3, kOdbcTime = 4, kOdbcTimestamp = 5 };

constexpr INT4 kOdbcTextWidth = 80;   // widest text column the import makes
constexpr INT4 kOdbcMostColumns = 1000;

// One fetch descriptor per result column.
struct ODBCCOLDESC {
  INT2 FieldKind = 0;
  char FieldName[32] = {};
  INT4 FieldWidth = 0;   // the text width (texts; 0 otherwise)
  INT4 MissingCount = 0;
  INT4 LongestText = 0;  // of the texts stored
  INT4 TargetColumn = 0;
  // The binding's length or indicator word (-1 = NULL). It is pointer sized, as the
  // driver manager writes it, so it is kept beside FieldWidth rather than in it.
  long long Indicator = 0;
  union {
    char text[kOdbcTextWidth + 1];
    double number;
    unsigned char stamp[16];  // an ODBC timestamp
  } ValueBuffer = {};
};

// The field kind and text width of an SQL data type (ODBC 2 numbering, and the
// ODBC 3 date, time and timestamp numbers 91 to 93); kind 0 for a type the import
// cannot take. precision: the column's, 0 when unknown.
void mODBCMapSqlType(INT4 sqlType, INT4 precision, INT2& kind, INT4& width);

// Connects with the text, executes the SQL text and fetches the result into the
// COLUMNS list's columns (count 0: new columns after the last used one, named after
// the result columns). result: 1 when data were imported. Every way out but success
// closes the session.
void mODBCImport(const char* connect, const char* sql, const INT4* columns, INT4 count, INT4& result);
// Fetches the session's executed statement into the worksheet; 1 on success.
INT4 mODBCFetch();
INT4 mODBCDescribeColumn(INT4 column, INT2& kind, char* name, INT4& width);
INT4 mODBCPrepareColumns(INT4 count, INT4& rowsPerBlock, ODBCCOLDESC* descriptors, INT4 baseColumn);
INT4 mODBCFetchRows(INT4 count, INT4 rowsPerBlock, ODBCCOLDESC* descriptors, INT4 baseColumn);
// The column name rules (the name holds at least 32 bytes): blanks trimmed, cut to
// 31 characters, a leading "*" and every "#", "'" and unprintable character made
// "_"; an empty name becomes four blanks, any other is made unique.
void mODBCMakeColumnName(char* name);
void mODBCMakeNameUnique(char* name);
// The report of a successful import in the Session window: the data source's name,
// database, DBMS name and version.
void mODBCReportSource();
// The report, then the session closed.
void mODBCFinish();
