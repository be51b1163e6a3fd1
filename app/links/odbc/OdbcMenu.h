// The File menu's database query: the driver manager's own prompt for the data
// source (or our stand-in where it cannot prompt), the query dialog, the fetch at
// once, and the session left open for the ODBC command the dialog placed, which then
// only reports.
#pragma once
#include <string>

#include "qvxtypes.h"

// The windows of the menu's query (see qvxservice.h for replacing them). The window
// side installs its own; the default has no windows: no data source is chosen and
// no query accepted.
class OdbcQueryWindows {
 public:
  virtual ~OdbcQueryWindows() = default;
  // Where the driver manager cannot prompt: the data sources listed and a connection
  // string taken from the user; false when the user cancelled.
  virtual bool chooseDataSource(std::string& /*connection*/) { return false; }
  // The query dialog on the connected session with the completed connection string:
  // nonzero when the user accepted a query (executed on the session, its command
  // placed through mODBCPlaceCommand).
  virtual INT4 runQueryDialog(const char* /*completed*/) { return 0; }
};
OdbcQueryWindows& mOdbcQueryWindows();
void mSetOdbcQueryWindows(OdbcQueryWindows* windows);  // nullptr restores the default

// Frame command 181; 1 when data were imported.
INT4 mODBCQueryFromMenu();
INT4 mODBCRunQueryDialog(const char* completed);
// What the query dialog does as it places its ODBC command: the mark set (mode 0)
// and the command's Connect and SQL texts kept, so that only that command reports.
// The Connect text is the connection string without the value of a PWD or PASSWORD
// attribute: the command only reports, and its text stays in the Session, the
// History and the journal.
void mODBCPlaceCommand(const std::string& connect, const std::string& sql);
std::string mODBCWithoutPassword(const std::string& connection);
