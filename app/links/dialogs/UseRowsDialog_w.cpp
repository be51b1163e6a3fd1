// The Use-rows window of the database query (see UseRowsDialog.h).
#include "links/dialogs/UseRowsDialog.h"

#include <cstring>

#include "dialogs/WindowFrameCalls.h"
#include "links/dialogs/OdbcQueryDialog.h"
#include "links/dialogs/OdbcUseRows.h"
#include "links/odbc/OdbcCatalog.h"
#include "links/odbc/OdbcSession.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"
#include "resources/ProgramStrings.h"

namespace {

constexpr UINT4 kHelpUseRows = 13936;

// Finds the catalogue's own entry for a keyword by comparing the text. Category 0 is enough to
// search because it holds the functions of the other categories too. Null when the keyword is
// unknown.
const OdbcFunction* CatalogueEntry(const std::string& keyword) {
  for (const OdbcFunction* f : mODBCFunctionCatalogue()[0].functions)
    if (keyword == f->keyword) return f;
  return nullptr;
}

}  // namespace

// select_ and owner_ are references, so the caller's string and query dialog must outlive this
// object. OdbcUseRowsWindow::run meets this by running the dialog as a local.
UseRowsDialog::UseRowsDialog(HWND parent, ODBCQueryDialog& owner, std::optional<std::string> table,
                             const std::string& select)
    : CalcDialog(parent), table_(std::move(table)), select_(select), owner_(owner) {
  templateName_ = "CalcDlg";  // the resource CALCDLG; this name gives the box 1024 characters
}

// Without a table there are no fields to offer, so the dialog is refused before the base class
// sets anything up. Otherwise the remembered clause and category are put in after the base class's
// own Init.
INT4 UseRowsDialog::Init(HWND dialog) {
  if (!table_) {
    mMessageBox(mProgramString(IDS_CALC_INVALID_TABLE), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (!CalcDialog::Init(dialog)) return 0;
  SetExpression(mUseRowsStartText());
  const INT4 remembered = mUseRowsMemory().category;
  // The remembered number is used as an index, so one outside the list falls back to 0, "All
  // functions". With nine categories, 0 to 8 are accepted.
  const INT4 category = remembered >= 0 && static_cast<size_t>(remembered) < categories_.size() ? remembered : 0;
  SendMessageA(categoriesBox_, CB_SETCURSEL, category, 0);
  // CB_SETCURSEL sends no selection notice, so the function list has to be filled by hand to match
  // the category.
  FillFunctionList(category);
  SetFocus(expression_);
  return 1;
}

// Copies the ODBC catalogue into the calculator's own types. The order is kept, so a category's
// index means the same here, in the combo box and in the session's memory.
void UseRowsDialog::BuildCatalogue() {
  categories_.clear();
  for (const OdbcFunctionCategory& c : mODBCFunctionCatalogue()) {
    std::vector<CalcFunction> entries;
    for (const OdbcFunction* f : c.functions)
      entries.emplace_back(f->description, f->keyword, std::vector<std::string>(f->arguments.begin(), f->arguments.end()));
    categories_.emplace_back(c.name, std::move(entries));
  }
}

void UseRowsDialog::FillVariables() { mODBCListColumns(dialog_, IDC_CALC_VARIABLES, table_ ? table_->c_str() : "", 1); }

void UseRowsDialog::InsertVariable() {
  const std::string line = CurrentVariableLine();
  if (line.empty()) return;
  char buffer[514] = {};
  InsertText(mODBCFieldText(line, mODBCGetQuoteText(buffer)), false);
}

// The calculator's entry does not point back to the ODBC one, so the keyword leads to it. Nothing
// is typed when no function is chosen or the keyword is not found.
void UseRowsDialog::InsertFunction() {
  const CalcFunction* chosen = ChosenFunction();
  const OdbcFunction* f = chosen ? CatalogueEntry(chosen->keyword) : nullptr;
  if (f) TypeFunction(mODBCFunctionText(*f, SelectedText()), !f->arguments.empty());
}

void UseRowsDialog::Help() { mWindowFrameCalls().callHelp(dialog_, HELP_CONTEXT, kHelpUseRows); }

// On a refusal the focus returns to the expression so that the user can correct it.
INT4 UseRowsDialog::Accept() {
  if (mUseRowsAccept(owner_, select_, WindowText(expression_), ChosenCategory())) return 1;
  SetFocus(expression_);
  return 0;
}

// Starts over from a bare "where ", not from the remembered clause that Init offers.
void UseRowsDialog::Reset() {
  CalcDialog::Reset();
  SetExpression("where ");
  SetFocus(expression_);
}

// An empty table name becomes a missing table, which Init refuses with a box.
void OdbcUseRowsWindow::run(HWND parent, ODBCQueryDialog& owner, const std::string& table, const std::string& select,
                            const std::optional<std::string>& /*where*/) {
  // The dialog starts from what it remembers, not from the query dialog's clause.
  UseRowsDialog dialog(parent, owner, table.empty() ? std::nullopt : std::optional<std::string>(table), select);
  dialog.Run();
}
