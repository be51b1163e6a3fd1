// The windows of the File menu's database query: the data-source dialog that stands
// in for the driver manager's own prompt where it cannot prompt (Wine's answers
// IM002), and the query dialog "ODBCQUERYDLG" (OdbcQueryDialog.h). The program
// installs them at start for the menu's query (links/odbc/OdbcMenu.h).
#pragma once
#include <windows.h>

#include <string>

#include "links/odbc/OdbcMenu.h"

class OdbcDialogWindows : public OdbcQueryWindows {
 public:
  bool chooseDataSource(std::string& connection) override;
  INT4 runQueryDialog(const char* completed) override;
};
void mInstallOdbcWindows();

// The data-source dialog over the owner: the data sources of the open environment
// listed (a click puts the name in the connection box), the connection string taken
// on OK (an empty one is refused with a box and the dialog stays). False on Cancel.
bool mRunODBCSourceDialog(HWND owner, std::string& connection);
