// The query dialog of the database query (see OdbcQueryDialog.h).
#include "links/dialogs/OdbcQueryDialog.h"

#include <cstring>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/WindowFrameCalls.h"
#include "links/odbc/OdbcCatalog.h"
#include "links/odbc/OdbcMenu.h"
#include "links/odbc/OdbcSession.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "resources/OdbcDialogIds.h"
#include "resources/ProgramStrings.h"
#include "session/SessionGenerated.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Lets the user pick a table and its fields, builds a SELECT statement from them, and on OK
// executes it and writes the matching command text. The dialog procedure only forwards messages to
// the ODBCQueryDialog object, whose address it keeps in the window. TableChanged resets the fields
// and the where clause, the Add and Remove methods move fields between the two lists, and UseRows
// lets another window set the where clause. BuildSelect reads the lists afresh on each call, so
// Accept and UseRows work from what is selected at that moment. Init must run first, as the other
// steps need its window handles and list widget.
constexpr INT4 kCommandSlot = 2;
constexpr UINT4 kHelpQueryDialog = 13935;
constexpr size_t kShortLine = 80;     // name, value and 5 below this: one line
constexpr size_t kBreakAt = 75;       // a long value's lines break from here on
constexpr size_t kLongestLine = 150;  // a run of quotes breaks a line here, between pairs

constinit ServiceSlot<OdbcUseRowsWindow> g_useRows;

// Serves list boxes and combo boxes alike, as the caller passes the two message numbers. A bad
// index gives a negative length and so an empty text.
std::string ItemText(HWND list, UINT getLength, UINT getText, WPARAM index) {
  const LRESULT length = SendMessageA(list, getLength, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, getText, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// A box with one of the dialog's refusals: no caption, so that Windows titles it.
void Refuse(UINT4 text) { mMessageBox(mProgramString(text), nullptr, MB_OK); }

}  // namespace

OdbcUseRowsWindow& mOdbcUseRowsWindow() { return g_useRows.get(); }
void mSetOdbcUseRowsWindow(OdbcUseRowsWindow* window) { g_useRows.install(window); }

// Empty parts count too: "a..b" gives three parts, the middle one being just the two quote texts.
// A name without a dot is one part.
INT4 mQuoteQualifiedName(std::string& output, const std::string& name, const std::string& quote) {
  output.clear();
  INT4 parts = 0;
  size_t at = 0;
  for (;;) {
    const size_t dot = name.find('.', at);
    if (parts > 0) output += '.';
    output += quote + name.substr(at, dot == std::string::npos ? std::string::npos : dot - at) + quote;
    ++parts;
    if (dot == std::string::npos) return parts;
    at = dot + 1;
  }
}

ODBCQueryDialog::ODBCQueryDialog(HWND parent, const char* connection)
    : parent_(parent), connection_(connection ? connection : "") {}

ODBCQueryDialog::~ODBCQueryDialog() {
  // The widget exists only once Init has run, so a dialog that never opened has nothing to free.
  if (listWidget_) listWidget_->Free();
}

INT4 ODBCQueryDialog::Init(HWND dialog) {
  dialog_ = dialog;
  available_ = GetDlgItem(dialog, IDC_ODBC_AVAILABLE);
  selected_ = GetDlgItem(dialog, IDC_ODBC_SELECTED);
  tables_ = GetDlgItem(dialog, IDC_ODBC_TABLES);
  // The widget must exist before TableChanged runs at the end, since that fills it. The tables
  // must also be listed and the first one selected by then.
  listWidget_ = std::make_unique<ListWidget>();
  listWidget_->Init(dialog, IDC_ODBC_AVAILABLE, IDC_ODBC_SELECTED, IDC_ODBC_ADD, IDC_ODBC_ADD_ALL, IDC_ODBC_REMOVE,
                    IDC_ODBC_REMOVE_ALL);
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
  for (HWND control : {available_, selected_, tables_}) SendMessageA(control, WM_SETFONT, font, FALSE);
  mODBCListTables(dialog, IDC_ODBC_TABLES);
  SendMessageA(tables_, CB_SETCURSEL, 0, 0);
  TableChanged();
  return 1;
}

void ODBCQueryDialog::TableChanged() {
  // Asks only when there is a where clause to lose. The first call, from Init, has neither table
  // nor clause and goes straight on.
  if (where_ && table_) {
    const INT4 answer = mMessageBox(
        "Changing the table will clear any queries you may have created. Do you wish to continue?",
        "ODBC table change", MB_YESNO);
    if (answer == IDNO) {
      // On No the box already shows the new table, so the old one is selected again. CB_SETCURSEL
      // sends no change notification, so this does not call the method again.
      const LRESULT at = SendMessageA(tables_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(table_->c_str()));
      SendMessageA(tables_, CB_SETCURSEL, at == CB_ERR ? 0 : at, 0);
      return;
    }
  }
  LRESULT current = SendMessageA(tables_, CB_GETCURSEL, 0, 0);
  if (current == CB_ERR) current = 0;
  const std::string text = ItemText(tables_, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(current));
  // With no table to read, the old table, fields and where clause stay as they are.
  if (text.empty()) return;
  table_ = text;
  SendMessageA(available_, LB_RESETCONTENT, 0, 0);
  SendMessageA(selected_, LB_RESETCONTENT, 0, 0);
  mODBCListColumns(dialog_, IDC_ODBC_AVAILABLE, table_->c_str(), 0);
  const LRESULT count = SendMessageA(available_, LB_GETCOUNT, 0, 0);
  // The items are rebuilt from the list box, so their order is that of the listed columns. LB_ERR
  // counts as no columns.
  fields_.assign(static_cast<size_t>(count > 0 ? count : 0), ListWidgetItem{});
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string name = ItemText(available_, LB_GETTEXTLEN, LB_GETTEXT, i);
    strncpy(fields_[i].text, name.c_str(), sizeof fields_[i].text - 1);  // a longer name is cut
    fields_[i].chosen = 0;
  }
  listWidget_->Fill(static_cast<INT4>(fields_.size()), fields_.data());
  // The selected list is now empty, and the old where clause was written for the table just left;
  // both are reset together.
  EnableUseRows(false);
  where_.reset();
}

void ODBCQueryDialog::EnableUseRows(bool on) { EnableWindow(GetDlgItem(dialog_, IDC_ODBC_USE_ROWS), on); }

void ODBCQueryDialog::AddField() {
  listWidget_->MoveSelectedForward();
  EnableUseRows(true);
}

void ODBCQueryDialog::AddAllFields() {
  listWidget_->MoveAllForward();
  EnableUseRows(true);
}

void ODBCQueryDialog::RemoveField() {
  listWidget_->MoveSelectedBack();
  // With no field left no statement can be built, so Use rows is switched off. Otherwise the focus
  // returns to the Remove button, so that several fields can be removed in a row.
  if (SendMessageA(selected_, LB_GETCOUNT, 0, 0) <= 0)
    EnableUseRows(false);
  else
    SetFocus(GetDlgItem(dialog_, IDC_ODBC_REMOVE));
}

void ODBCQueryDialog::RemoveAllFields() {
  listWidget_->MoveAllBack();
  EnableUseRows(false);
}

void ODBCQueryDialog::Help() { mWindowFrameCalls().callHelp(dialog_, HELP_CONTEXT, kHelpQueryDialog); }

std::optional<std::string> ODBCQueryDialog::BuildSelect() {
  if (!table_) {
    Refuse(IDS_ODBC_NO_TABLE);
    return std::nullopt;
  }
  const LRESULT count = SendMessageA(selected_, LB_GETCOUNT, 0, 0);
  if (count <= 0) {
    Refuse(IDS_ODBC_NO_FIELDS);
    return std::nullopt;
  }
  char buffer[514] = {};
  const std::string quote = mODBCGetQuoteText(buffer);
  // ODBC reports a single blank when the data source has no identifier quotes; the names are then
  // used as they are.
  const bool quoting = quote != " ";
  std::string quoted, fields;
  for (LRESULT i = 0; i < count; ++i) {
    std::string field = ItemText(selected_, LB_GETTEXTLEN, LB_GETTEXT, static_cast<WPARAM>(i));
    if (quoting) {
      mQuoteQualifiedName(quoted, field, quote);
      field = quoted;
    }
    if (i > 0) fields += ',';
    fields += field;
  }
  std::string table = *table_;
  if (quoting) {
    mQuoteQualifiedName(quoted, table, quote);
    table = quoted;
  }
  // With a double quote as quote text, the fields id and total of owner.orders give SELECT
  // "id","total" FROM "owner"."orders". The member keeps the text for UseRows, while the caller
  // gets a copy.
  select_ = "SELECT " + fields + " FROM " + table;
  return select_;
}

INT4 ODBCQueryDialog::SetWhere(const char* text) {
  // A null text becomes an empty clause, not a missing one, so TableChanged will still ask before
  // dropping it.
  where_ = text ? text : "";
  return static_cast<INT4>(where_->size());
}

void ODBCQueryDialog::UseRows() {
  // A successful BuildSelect has set select_, which is why it can be dereferenced below. A failed
  // one has already shown its own box.
  if (!BuildSelect() || !table_) return;
  mOdbcUseRowsWindow().run(dialog_, *this, *table_, *select_, where_);
}

INT4 ODBCQueryDialog::Accept() {
  const std::optional<std::string> select = BuildSelect();
  // BuildSelect has already said what is missing; this adds that the query as a whole is not
  // valid.
  if (!select) {
    Refuse(IDS_ODBC_QUERY_NOT_VALID);
    return 0;
  }
  const std::string statement = *select + (where_ ? " " + *where_ : std::string());
  // ODBC refuses to execute a statement handle whose cursor is still open, so the cursor of an
  // earlier run is closed first.
  mODBCCloseCursor();
  // Nothing has been queued up to this point, so after a failed statement the user can correct the
  // choices and press OK again.
  if (!mODBCExecute(statement.c_str())) return 0;
  mODBCSetCommandMode(0);
  // The command's texts: the statement as written (each pair of quotes read back as
  // one), the connection string without a password, which the command that only
  // reports does not need and which the Session, History and journal would keep.
  // The connection string is used as the command reads it, so each of its quotes is
  // doubled: run again, the command connects with the very same string.
  const std::string connect = mODBCWithoutPassword(connection_);
  // The texts are appended in the order the command is read: its name, Connect ending in a
  // semicolon, then SQLString ending in the period that closes the command.
  mClgAppendCommandText(kCommandSlot, "ODBC;\n");
  WriteSubcommand("Connect", mODBCDoubleQuotes(connect), false);
  const std::string written = mODBCDoubleLoneQuotes(statement);
  WriteSubcommand("SQLString", written, true);
  // This call takes the values themselves, with the doubling of quotes undone, not the text as
  // written into the command.
  mODBCPlaceCommand(connect, mODBCCollapseQuotes(written));
  // The Session window takes the command as if typed: it is shown there, kept in the
  // History and the journal, and can be run again.
  mSessionSetGeneratedTextPending(true);
  return 1;
}

void ODBCQueryDialog::WriteSubcommand(const char* name, const std::string& value, bool last) {
  const std::string end = last ? "\".\n" : "\";\n";
  // The 5 stands for two leading blanks, the blank after the name and the two quotes. For Connect
  // (7 characters) a value of 67 makes 79 and stays on one line; 68 makes 80 and goes to the loop.
  if (strlen(name) + value.size() + 5 < kShortLine) {
    mClgAppendCommandText(kCommandSlot, ("  " + std::string(name) + " \"" + value + end).c_str());
    return;
  }
  // SQLString with its blank and quote takes 11 characters, so without quotes in the value the
  // first line breaks after 64 of them, at 75. Later lines begin with just a quote and take 74.
  std::string line = std::string(name) + " \"";
  size_t run = 0;  // quotes in a row just added
  for (size_t i = 0; i < value.size(); ++i) {
    const char ch = value[i];
    line += ch;
    run = ch == '"' ? run + 1 : 0;
    // The last character never causes a break, so the final line always has some of the value
    // before its closing quote.
    if (i + 1 == value.size()) break;
    // A doubled quote is never split; a long run of them breaks between pairs.
    if (line.size() < kBreakAt || (run > 0 && (run % 2 == 1 || line.size() < kLongestLine))) continue;
    // The two blanks of indentation are added only here, so the limits above do not count them.
    mClgAppendCommandText(kCommandSlot, ("  " + line + "\" &\n").c_str());
    line.assign(1, '"');
    // A break inside a run of quotes comes only after an even number, so counting afresh on the
    // new line keeps the pairs together.
    run = 0;
  }
  mClgAppendCommandText(kCommandSlot, ("  " + line + end).c_str());
}

INT_PTR CALLBACK mODBCQueryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG has stored the object, hence the tests of
  // self below.
  auto* self = reinterpret_cast<ODBCQueryDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      // Without an object there is nothing to run, so the dialog ends with the same result as
      // Cancel.
      if (!lParam) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      mWindowFrameCalls().centerWindow(dialog, 0);
      reinterpret_cast<ODBCQueryDialog*>(lParam)->Init(dialog);
      return TRUE;
    case WM_HELP:
      if (self) self->Help();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam), note = HIWORD(wParam);
      switch (id) {
        case IDOK:
          // A 0 from Accept leaves the dialog open with its choices intact.
          if (self->Accept()) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_ODBC_TABLES:
          if (note == CBN_SELCHANGE) self->TableChanged();
          return TRUE;
        case IDC_ODBC_ADD: self->AddField(); return TRUE;
        case IDC_ODBC_ADD_ALL: self->AddAllFields(); return TRUE;
        case IDC_ODBC_REMOVE: self->RemoveField(); return TRUE;
        case IDC_ODBC_REMOVE_ALL: self->RemoveAllFields(); return TRUE;
        case IDC_ODBC_AVAILABLE:
          // A double click moves the field at once, like the Add button; a mere selection only
          // enables that button.
          if (note == LBN_DBLCLK) self->AddField();
          if (note == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_ODBC_ADD), TRUE);
          return TRUE;
        case IDC_ODBC_SELECTED:
          if (note == LBN_DBLCLK) self->RemoveField();
          if (note == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_ODBC_REMOVE), TRUE);
          return TRUE;
        case IDC_ODBC_USE_ROWS: self->UseRows(); return TRUE;
        case IDC_ODBC_HELP: self->Help(); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

INT4 mRunODBCQueryDialog(HWND parent, const char* connection) {
  // The object lives on the stack for as long as the modal dialog runs, so the pointer stored in
  // the window stays valid.
  ODBCQueryDialog dialog(parent, connection);
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "ODBCQUERYDLG", parent, mODBCQueryDialogProc,
                                         reinterpret_cast<LPARAM>(&dialog));
  // DialogBoxParamA returns -1 when the dialog cannot be created; that too is reported as 0.
  return result == 1 ? 1 : 0;
}
