// The Use-rows window of the database query: a member of the calculator family on the
// template "CALCDLG" whose variable list shows the table's fields, whose catalogue
// offers the ODBC scalar functions in their escape form, and whose OK tests the where
// clause at the data source before handing it to the query dialog (OdbcUseRows.h).
#pragma once
#include <optional>
#include <string>

#include "datacmd/dialogs/CalcDialog.h"

class ODBCQueryDialog;

class UseRowsDialog : public CalcDialog {
 public:
  UseRowsDialog(HWND parent, ODBCQueryDialog& owner, std::optional<std::string> table, const std::string& select);
  INT4 Init(HWND dialog) override;
  void InsertFunction() override;
  void InsertVariable() override;
  void Help() override;
  INT4 Accept() override;
  void Reset() override;
  void FillVariables() override;
  void BuildCatalogue() override;

 private:
  std::optional<std::string> table_;
  const std::string& select_;
  ODBCQueryDialog& owner_;
};
