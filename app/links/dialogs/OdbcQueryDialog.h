// The query dialog of the File menu's database query ("ODBCQUERYDLG"): one table of
// the connected data source, its fields moved into the selected list, and a where
// clause from the Use-rows dialog. OK builds the SELECT statement with quoted
// identifiers, executes it once on the session to prove it (the caller fetches its
// rows), and queues the ODBC command that reports the import in slot 2: "ODBC;", a
// Connect subcommand with the connection string (without the value of a PWD or
// PASSWORD attribute) and an SQLString subcommand with the statement.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ListWidget.h"
#include "qvxtypes.h"

class ODBCQueryDialog;

// The Use-rows dialog that the "&Use rows..." button opens (see qvxservice.h for
// replacing it): it is given the table, the SELECT text and the where text, and
// hands an accepted clause back through ODBCQueryDialog::SetWhere. The default runs
// the Use-rows window (UseRowsDialog.h).
class OdbcUseRowsWindow {
 public:
  virtual ~OdbcUseRowsWindow() = default;
  virtual void run(HWND parent, ODBCQueryDialog& owner, const std::string& table, const std::string& select,
                   const std::optional<std::string>& where);
};
OdbcUseRowsWindow& mOdbcUseRowsWindow();
void mSetOdbcUseRowsWindow(OdbcUseRowsWindow* window);  // nullptr restores the default

class ODBCQueryDialog {
 public:
  ODBCQueryDialog(HWND parent, const char* connection);
  virtual ~ODBCQueryDialog();
  ODBCQueryDialog(const ODBCQueryDialog&) = delete;
  ODBCQueryDialog& operator=(const ODBCQueryDialog&) = delete;

  virtual INT4 Init(HWND dialog);
  virtual void TableChanged();
  virtual void AddField();
  virtual void AddAllFields();
  virtual void RemoveField();
  virtual void RemoveAllFields();
  virtual void Help();

  // The SELECT text of the chosen table and selected fields, or none after the box
  // that says which is missing.
  std::optional<std::string> BuildSelect();
  // OK: 1 when the statement ran and the command is queued; 0 keeps the dialog open.
  INT4 Accept();
  // The lines of one subcommand appended to slot 2 (long values over several lines
  // joined by "&").
  static void WriteSubcommand(const char* name, const std::string& value, bool last);
  // The where text becomes a copy of text; its length.
  INT4 SetWhere(const char* text);
  void UseRows();

  const std::optional<std::string>& table() const { return table_; }
  const std::optional<std::string>& where() const { return where_; }

 private:
  void EnableUseRows(bool on);

  std::unique_ptr<ListWidget> listWidget_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  HWND available_ = nullptr, selected_ = nullptr, tables_ = nullptr;
  std::string templateName_ = "ODBCQUERYDLG";
  std::string connection_;
  std::optional<std::string> table_;
  std::optional<std::string> select_;
  std::optional<std::string> where_;
  std::vector<ListWidgetItem> fields_;
};

// Runs the dialog modally over the parent: 1 after a successful OK, 0 after Cancel.
INT4 mRunODBCQueryDialog(HWND parent, const char* connection);
INT_PTR CALLBACK mODBCQueryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The name's dot-separated parts each between the quote texts, joined by "."; the
// number of parts. "owner.orders" with a backquote gives `owner`.`orders` and 2.
INT4 mQuoteQualifiedName(std::string& output, const std::string& name, const std::string& quote);
