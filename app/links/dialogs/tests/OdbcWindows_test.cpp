// The database query's windows on a SQLite data source of their own: the data-source
// dialog standing in for the driver manager's prompt, the query dialog with its
// field lists, the statement it builds with quoted identifiers, the command text it
// queues, and the menu's import end to end with the placed command only reporting.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datacmd/dialogs/LetCalcDialog.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogResetServices.h"
#include "resources/tests/window_steps.h"
#include "links/odbc/OdbcMenu.h"
#include "links/odbc/OdbcSession.h"
#include "links/odbc/tests/odbc_test_support.h"
#include "qvxservice.h"
#include "resources/OdbcDialogIds.h"
#include "session/SessionGenerated.h"
#include "links/dialogs/OdbcQueryDialog.h"
#include "links/dialogs/OdbcUseRows.h"
#include "links/dialogs/OdbcWindows.h"
#include "test_support.h"

namespace odbc_windows_test {

using dialogtest::Steps;
using odbctest::Lines;

std::string DatabaseFile() {
  const char* build = std::getenv("QVX_BUILD_DIR");
  return std::string(build ? build : ".") + "/odbc/shellwindows.db";
}
std::string Connection() { return "DRIVER=SQLite3;Database=" + DatabaseFile() + ";"; }

// The dialog of that title when it is up.
HWND Dialog(const char* title) {
  const HWND window = FindWindowA("#32770", title);
  return window && IsWindowVisible(window) ? window : nullptr;
}
constexpr char kSourceTitle[] = "Select Data Source (ODBC)";
constexpr char kQueryTitle[] = "Query Database (ODBC)";

std::vector<std::string> ListItems(HWND list, UINT count, UINT length, UINT get) {
  std::vector<std::string> items;
  const LRESULT n = SendMessageA(list, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    std::string text(static_cast<size_t>(SendMessageA(list, length, i, 0)) + 1, '\0');
    SendMessageA(list, get, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find('\0'));
    items.push_back(text);
  }
  return items;
}
std::vector<std::string> Fields(HWND dialog, int id) {
  return ListItems(GetDlgItem(dialog, id), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}
std::vector<std::string> Tables(HWND dialog) {
  return ListItems(GetDlgItem(dialog, IDC_ODBC_TABLES), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

void Command(HWND dialog, int id, WORD note = BN_CLICKED) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, note), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void ChooseTable(HWND dialog, int index) {
  SendDlgItemMessageA(dialog, IDC_ODBC_TABLES, CB_SETCURSEL, index, 0);
  Command(dialog, IDC_ODBC_TABLES, CBN_SELCHANGE);
}
bool UseRowsEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDC_ODBC_USE_ROWS)); }

// Once the query dialog is up: every field chosen, the clause taken from the Use-rows
// window, and the second table chosen; the dialog, or nullptr while it is not up.
HWND ClauseThenSecondTable() {
  const HWND d = Dialog(kQueryTitle);
  if (!d) return nullptr;
  Command(d, IDC_ODBC_ADD_ALL);
  Command(d, IDC_ODBC_USE_ROWS);
  ChooseTable(d, 1);
  return d;
}

// A Use-rows window of the tests: it keeps what it was given and hands back the
// clause "WHERE Total > 5" as an accepted one.
struct FixedWhere : OdbcUseRowsWindow {
  std::string table, select;
  void run(HWND, ODBCQueryDialog& owner, const std::string& t, const std::string& s,
           const std::optional<std::string>&) override {
    table = t;
    select = s;
    owner.SetWhere("WHERE Total > 5");
  }
};

class OdbcWindowsTest : public odbctest::OdbcSessionTest {
 protected:
  void SetUp() override {
    odbctest::OdbcSessionTest::SetUp();
    odbctest::Database db(Connection());
    ASSERT_TRUE(db.ok()) << Connection();
    ASSERT_TRUE(db.Run({"DROP TABLE IF EXISTS orders", "DROP TABLE IF EXISTS people",
                        "CREATE TABLE orders (Id INTEGER, Total REAL, Note VARCHAR(10))",
                        "INSERT INTO orders VALUES (1, 2.5, 'a'), (2, 7.5, 'b'), (3, 10, 'c')",
                        "CREATE TABLE people (Name VARCHAR(20), Age INTEGER)",
                        "INSERT INTO people VALUES ('Ann', 30)"}));
    mClgFreeCommandText(2);
  }
  void TearDown() override {
    mClgFreeCommandText(2);
    odbctest::OdbcSessionTest::TearDown();
  }
  INT4 Cells() const override { return 100000; }
  // The File menu's query of the field Total through the connection string, then its
  // queued command run twice.
  void MenuImportThenReplay(const std::string& connection);
  // A session connected to the test's database, as the menu leaves it for the dialog.
  static void Connect() {
    ASSERT_EQ(mODBCOpenEnv(), 1);
    ASSERT_EQ(mODBCConnect(Connection().c_str()), 1);
  }
};

// The data sources of the driver manager are listed, a click puts one in the
// connection box, an empty box is refused with a box and the dialog stays, blanks
// around the text are dropped; Cancel gives nothing.
TEST_F(OdbcWindowsTest, TheDataSourceDialogListsTheSourcesAndTakesAConnectionString) {
  ASSERT_EQ(mODBCOpenEnv(), 1);
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> listed;
  std::string clicked;
  size_t boxesAtEmptyOk = 0;
  bool stayed = false;
  std::string connection;
  {
    Steps steps({[&] {
                   const HWND d = Dialog(kSourceTitle);
                   if (!d) return false;
                   listed = Fields(d, IDC_ODBC_SOURCE_LIST);
                   SendDlgItemMessageA(d, IDC_ODBC_SOURCE_LIST, LB_SETCURSEL, 1, 0);
                   Command(d, IDC_ODBC_SOURCE_LIST, LBN_SELCHANGE);
                   char text[600] = {};
                   GetDlgItemTextA(d, IDC_ODBC_SOURCE_TEXT, text, sizeof text);
                   clicked = text;
                   SetDlgItemTextA(d, IDC_ODBC_SOURCE_TEXT, "   ");
                   Command(d, IDOK);
                   boxesAtEmptyOk = prompts.count();
                   stayed = Dialog(kSourceTitle) != nullptr;
                   SetDlgItemTextA(d, IDC_ODBC_SOURCE_TEXT, "  DSN=qvxtest;UID=me  ");
                   Command(d, IDOK);
                   return true;
                 }});
    EXPECT_TRUE(mRunODBCSourceDialog(nullptr, connection));
  }
  EXPECT_NE(std::find(listed.begin(), listed.end(), "qvxtest"), listed.end()) << testing::PrintToString(listed);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "qvxscript"), listed.end());
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(clicked, listed[1]);
  EXPECT_EQ(boxesAtEmptyOk, 1u);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(connection, "DSN=qvxtest;UID=me");

  std::string untouched = "kept";
  {
    Steps steps({[&] {
      const HWND d = Dialog(kSourceTitle);
      if (!d) return false;
      Command(d, IDCANCEL);
      return true;
    }});
    EXPECT_FALSE(mRunODBCSourceDialog(nullptr, untouched));
  }
  EXPECT_EQ(untouched, "kept");
}

TEST(OdbcQueryText, QualifiedNamesAreQuotedPartByPart) {
  const struct {
    const char* name;
    const char* quote;
    const char* quoted;
    INT4 parts;
  } kCases[] = {
      {"owner.orders", "`", "`owner`.`orders`", 2},
      {"orders", "\"\"", "\"\"orders\"\"", 1},
      {"db.owner.orders", "[", "[db[.[owner[.[orders[", 3},
      {"Total", "", "Total", 1},
  };
  for (const auto& c : kCases) {
    std::string out = "left over";
    EXPECT_EQ(mQuoteQualifiedName(out, c.name, c.quote), c.parts) << c.name;
    EXPECT_EQ(out, c.quoted) << c.name;
  }
}

TEST(OdbcQueryText, LoneQuotesAreDoubledAndPairsStay) {
  const struct {
    const char* given;
    const char* written;
  } kCases[] = {
      {"a\"b", "a\"\"b"},           {"a\"\"b", "a\"\"b"},       {"\"\"\"", "\"\"\"\""},
      {"\"", "\"\""},                {"no quotes", "no quotes"}, {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(mODBCDoubleLoneQuotes(c.given), c.written) << c.given;
}

// Short values take one line; a value of 100 characters breaks after the 75th
// character of its first line (Connect, a blank and a quote, then 66 characters),
// which ends with a quote, a blank and "&"; a doubled quote is never split.
TEST(OdbcQueryText, SubcommandLinesAndTheirBreaks) {
  mClgFreeCommandText(2);
  ODBCQueryDialog::WriteSubcommand("Connect", "DSN=x", false);
  ODBCQueryDialog::WriteSubcommand("SQLString", "SELECT a FROM t", true);
  EXPECT_EQ(mClgCommandText(2), "  Connect \"DSN=x\";\n  SQLString \"SELECT a FROM t\".\n");

  mClgFreeCommandText(2);
  std::string value;
  for (int i = 0; i < 100; ++i) value += static_cast<char>('0' + i % 10);
  ODBCQueryDialog::WriteSubcommand("Connect", value, false);
  EXPECT_EQ(mClgCommandText(2), "  Connect \"" + value.substr(0, 66) + "\" &\n  \"" + value.substr(66) + "\";\n");

  // The 66th character a quote: the line takes its pair and one more character.
  mClgFreeCommandText(2);
  std::string quoted = std::string(65, 'x') + "\"\"" + std::string(40, 'y');
  ODBCQueryDialog::WriteSubcommand("Connect", quoted, true);
  EXPECT_EQ(mClgCommandText(2),
            "  Connect \"" + quoted.substr(0, 68) + "\" &\n  \"" + quoted.substr(68) + "\".\n");

  // 74 characters of name and value with the 5 make 79: still one line; 75 do not.
  mClgFreeCommandText(2);
  ODBCQueryDialog::WriteSubcommand("Connect", std::string(67, 'z'), false);
  EXPECT_EQ(mClgCommandText(2), "  Connect \"" + std::string(67, 'z') + "\";\n");
  mClgFreeCommandText(2);
  ODBCQueryDialog::WriteSubcommand("Connect", std::string(68, 'z'), false);
  EXPECT_EQ(mClgCommandText(2), "  Connect \"" + std::string(66, 'z') + "\" &\n  \"zz\";\n");
  mClgFreeCommandText(2);
}

// The tables listed and the first chosen; fields moved with ">>", "<<" and "<"
// switch "&Use rows..." on and off; OK without fields gives both refusals and the
// dialog stays; Cancel queues nothing.
TEST_F(OdbcWindowsTest, FieldListsUseRowsAndRefusals) {
  Connect();
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> tables, firstFields, peopleFields;
  bool afterAll = false, afterNone = true, afterOneBack = true, stayed = false;
  std::vector<std::string> refusals;
  Steps steps({[&] {
    const HWND d = Dialog(kQueryTitle);
    if (!d) return false;
    tables = Tables(d);
    firstFields = Fields(d, IDC_ODBC_AVAILABLE);
    ChooseTable(d, 1);
    peopleFields = Fields(d, IDC_ODBC_AVAILABLE);
    Command(d, IDC_ODBC_ADD_ALL);
    afterAll = UseRowsEnabled(d);
    Command(d, IDC_ODBC_REMOVE_ALL);
    afterNone = UseRowsEnabled(d);
    SendDlgItemMessageA(d, IDC_ODBC_AVAILABLE, LB_SETCURSEL, 0, 0);
    Command(d, IDC_ODBC_ADD);
    SendDlgItemMessageA(d, IDC_ODBC_SELECTED, LB_SETCURSEL, 0, 0);
    Command(d, IDC_ODBC_REMOVE);
    afterOneBack = UseRowsEnabled(d);
    prompts.clear();
    Command(d, IDOK);
    for (const auto& p : prompts.prompts()) refusals.push_back(p.text);
    stayed = Dialog(kQueryTitle) != nullptr;
    Command(d, IDCANCEL);
    return true;
  }});
  EXPECT_EQ(mRunODBCQueryDialog(nullptr, Connection().c_str()), 0);
  EXPECT_EQ(tables, (std::vector<std::string>{"orders", "people"}));
  EXPECT_EQ(firstFields, (std::vector<std::string>{"Id", "Total", "Note"}));
  EXPECT_EQ(peopleFields, (std::vector<std::string>{"Name", "Age"}));
  EXPECT_TRUE(afterAll);
  EXPECT_FALSE(afterNone);
  EXPECT_FALSE(afterOneBack);
  EXPECT_EQ(refusals, (std::vector<std::string>{"No fields selected", "Table or Field not valid"}));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(mClgCommandText(2), "");
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);
}

// A Use-rows window of the test hands back a where clause; a table change then asks
// first, and No keeps the table, its fields and the clause; OK executes the
// statement with the clause and queues the command: identifiers between doubled
// double quotes (SQLite's quote), the password's value left out of Connect.
TEST_F(OdbcWindowsTest, TheWhereClauseSurvivesARefusedTableChangeAndGoesIntoTheCommand) {
  Connect();
  FixedWhere where;
  ServiceOverride installed(mOdbcUseRowsWindow, mSetOdbcUseRowsWindow, where);
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDNO);
  std::string question, caption;
  LRESULT shown = -1;
  std::vector<std::string> selectedAfterNo;
  Steps steps({[&] {
    const HWND d = ClauseThenSecondTable();
    if (!d) return false;
    if (prompts.count() > 0) question = prompts.last().text, caption = prompts.last().caption;
    shown = SendDlgItemMessageA(d, IDC_ODBC_TABLES, CB_GETCURSEL, 0, 0);
    selectedAfterNo = Fields(d, IDC_ODBC_SELECTED);
    SendDlgItemMessageA(d, IDC_ODBC_SELECTED, LB_SETCURSEL, 2, 0);
    Command(d, IDC_ODBC_REMOVE);  // Note back: Id and Total stay
    Command(d, IDOK);
    return true;
  }});
  const std::string withPassword = Connection() + "PWD=secret";
  EXPECT_EQ(mRunODBCQueryDialog(nullptr, withPassword.c_str()), 1);
  EXPECT_EQ(where.table, "orders");
  EXPECT_EQ(where.select, "SELECT \"\"Id\"\",\"\"Total\"\",\"\"Note\"\" FROM \"\"orders\"\"");
  EXPECT_EQ(question, "Changing the table will clear any queries you may have created. Do you wish to continue?");
  EXPECT_EQ(caption, "ODBC table change");
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(selectedAfterNo, (std::vector<std::string>{"Id", "Total", "Note"}));
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 0);
  EXPECT_EQ(mODBCSessionState().statementText, "SELECT \"Id\",\"Total\" FROM \"orders\" WHERE Total > 5");
  // The queued command, the Connect value spread over lines as its length asks.
  const std::string text = mClgCommandText(2);
  EXPECT_EQ(text.rfind("ODBC;\n  Connect \"", 0), 0u) << text;
  EXPECT_NE(text.find("  SQLString \"SELECT \"\"Id\"\",\"\"Total\"\" FROM \"\"orders\"\" WHERE Total > 5\".\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_EQ(mODBCSessionState().placedConnect, Connection() + "PWD=");
}

// Yes to the change question: the new table's fields, and the clause is gone (OK
// then runs the statement without it).
TEST_F(OdbcWindowsTest, ATableChangeAnsweredYesDropsTheWhereClause) {
  Connect();
  FixedWhere where;
  ServiceOverride installed(mOdbcUseRowsWindow, mSetOdbcUseRowsWindow, where);
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDYES);
  std::vector<std::string> available;
  size_t questions = 0;
  Steps steps({[&] {
    const HWND d = ClauseThenSecondTable();
    if (!d) return false;
    questions = prompts.count();
    available = Fields(d, IDC_ODBC_AVAILABLE);
    Command(d, IDC_ODBC_ADD_ALL);
    Command(d, IDOK);
    return true;
  }});
  EXPECT_EQ(mRunODBCQueryDialog(nullptr, Connection().c_str()), 1);
  EXPECT_EQ(questions, 1u);
  EXPECT_EQ(available, (std::vector<std::string>{"Name", "Age"}));
  EXPECT_EQ(mODBCSessionState().statementText, "SELECT \"Name\",\"Age\" FROM \"people\"");
}

// The menu's import end to end with the connection string typed into the data-source
// dialog (the driver manager here cannot prompt), the query dialog's OK, the fetch;
// the ODBC command is queued for the Session window to take as if typed. Its lines
// run in a session of their own (which starts on an empty worksheet): the placed
// command reports and closes the menu's session; the same lines again import into
// C1 what the menu imported.
void OdbcWindowsTest::MenuImportThenReplay(const std::string& connection) {
  OdbcDialogWindows windows;
  ServiceOverride installed(mOdbcQueryWindows, mSetOdbcQueryWindows, windows);
  mSessionSetGeneratedTextPending(false);
  Steps steps({[&] {
                 const HWND d = Dialog(kSourceTitle);
                 if (!d) return false;
                 SetDlgItemTextA(d, IDC_ODBC_SOURCE_TEXT, connection.c_str());
                 Command(d, IDOK);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kQueryTitle);
                 if (!d) return false;
                 SendDlgItemMessageA(d, IDC_ODBC_AVAILABLE, LB_SETCURSEL, 1, 0);
                 Command(d, IDC_ODBC_AVAILABLE, LBN_DBLCLK);  // Total
                 Command(d, IDOK);
                 return true;
               }});
  ASSERT_EQ(mODBCQueryFromMenu(), 1);
  EXPECT_TRUE(steps.done());
  EXPECT_TRUE(mSessionGeneratedTextPending());  // the Session window takes the lines
  mSessionSetGeneratedTextPending(false);
  EXPECT_EQ(Name(1), "Total");
  EXPECT_EQ(Values(1), (std::vector<double>{2.5, 7.5, 10}));
  // The queued lines typed as the Session window takes them.
  Lines typed;
  const std::string text = mClgCommandText(2);
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    typed.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  mClgFreeCommandText(2);
  ASSERT_GE(typed.size(), 3u);
  EXPECT_EQ(typed.front(), "ODBC;");
  EXPECT_EQ(typed.back(), "  SQLString \"SELECT \"\"Total\"\" FROM \"\"orders\"\"\".");
  Lines session = typed;
  session.insert(session.end(), typed.begin(), typed.end());
  const Lines out = Run(session);
  size_t reports = 0;
  for (const std::string& line : out) reports += line == "Successfully retrieved ODBC data set";
  EXPECT_EQ(reports, 2u) << testing::PrintToString(out);
  EXPECT_EQ(Name(1), "Total");
  EXPECT_EQ(Values(1), (std::vector<double>{2.5, 7.5, 10}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);  // one import only: the placed command's was none
  EXPECT_EQ(mODBCSessionState().hdbc, nullptr);
  EXPECT_EQ(mODBCSessionState().bODBCCommandMode, 1);
}

TEST_F(OdbcWindowsTest, TheMenuImportsAndItsPlacedCommandOnlyReports) { MenuImportThenReplay(Connection()); }

// A connection string with quotes in it is written with each quote doubled: the
// command reads back the very string the menu connected with, so the placed command
// is known as the menu's and only reports, and run again it connects the same way.
TEST_F(OdbcWindowsTest, QuotesInTheConnectionStringReadBackAsTheyWere) {
  MenuImportThenReplay(Connection() + "Description=orders \"\"on\"\" \"file\";");
}

TEST(OdbcQueryText, TheConnectionStringHasEveryQuoteDoubled) {
  const struct {
    const char* given;
    const char* written;
  } kCases[] = {{"a\"b", "a\"\"b"}, {"a\"\"b", "a\"\"\"\"b"}, {"\"", "\"\""}, {"no quotes", "no quotes"}, {"", ""}};
  for (const auto& c : kCases) EXPECT_EQ(mODBCDoubleQuotes(c.given), c.written) << c.given;
}

TEST(OdbcUseRowsCatalogue, NineCategoriesOfSixtyThreeFunctions) {
  const auto& catalogue = mODBCFunctionCatalogue();
  const std::vector<std::pair<std::string, size_t>> kExpected = {
      {"All functions", 63}, {"Arithmetic", 8}, {"Trigonometry", 10}, {"Logarithms", 3}, {"Statistics", 3},
      {"Date/Time", 17},     {"text", 18},      {"System", 3},        {"Data type conversion", 1}};
  ASSERT_EQ(catalogue.size(), kExpected.size());
  for (size_t i = 0; i < kExpected.size(); ++i) {
    EXPECT_EQ(catalogue[i].name, kExpected[i].first);
    EXPECT_EQ(catalogue[i].functions.size(), kExpected[i].second) << kExpected[i].first;
  }
  std::vector<std::string> all;
  for (const OdbcFunction* f : catalogue[0].functions) all.push_back(f->keyword);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 63u);
  EXPECT_EQ(all.front(), "ABS");
  EXPECT_EQ(all.back(), "YEAR");
  std::vector<std::string> logs;
  for (const OdbcFunction* f : catalogue[3].functions) logs.push_back(f->keyword);
  EXPECT_EQ(logs, (std::vector<std::string>{"LOG", "LOG10", "EXP"}));
  for (const OdbcFunction* f : catalogue[0].functions) {
    const std::string keyword = f->keyword;
    const std::string expected = keyword == "CEILING" ? "Ceiling" : keyword == "FLOOR" ? "Floor" : keyword;
    EXPECT_EQ(f->description, expected);
  }
}

// The escape form: the selection (shorter than 80 characters) as the first argument,
// the placeholders otherwise, empty parentheses without arguments.
TEST(OdbcUseRowsCatalogue, FunctionsAreTypedInTheEscapeForm) {
  auto find = [](const char* keyword) {
    for (const OdbcFunction* f : mODBCFunctionCatalogue()[0].functions)
      if (std::string(f->keyword) == keyword) return f;
    return static_cast<const OdbcFunction*>(nullptr);
  };
  const struct {
    const char* keyword;
    std::string selection;
    std::string text;
    size_t start, length;
  } kCases[] = {
      {"ROUND", "", "{fn ROUND(number,num_digits)}", 10, 6},
      {"UCASE", "Total", "{fn UCASE(Total)}", 10, 5},
      {"CURDATE", "", "{fn CURDATE()}", 0, 0},
      {"CURDATE", "Total", "{fn CURDATE()}", 0, 0},
      {"LOCATE", "", "{fn LOCATE(text1,text2[, start_position)}", 11, 5},
      {"SQRT", std::string(79, 'x'), "{fn SQRT(" + std::string(79, 'x') + ")}", 9, 79},
      {"SQRT", std::string(80, 'x'), "{fn SQRT(number)}", 9, 6},
  };
  for (const auto& c : kCases) {
    const OdbcFunction* f = find(c.keyword);
    ASSERT_NE(f, nullptr) << c.keyword;
    const OdbcFunctionText t = mODBCFunctionText(*f, c.selection);
    EXPECT_EQ(t.text, c.text) << c.keyword;
    EXPECT_EQ(t.argumentStart, c.start) << c.keyword;
    EXPECT_EQ(t.argumentLength, c.length) << c.keyword;
  }
  EXPECT_EQ(mODBCFieldText("  Total", " "), "Total");
  EXPECT_EQ(mODBCFieldText("  Total", "\"\""), " \"\"Total\"\"");
  EXPECT_EQ(mODBCFieldText("T owner.Name", "`"), " `owner`.`Name`");
}

// OK of the Use-rows dialog: the clause remembered first, then refused when empty or
// a part of "where " (case counts), else tested at the data source; one that runs
// goes back to the query dialog.
TEST_F(OdbcWindowsTest, UseRowsClausesAreRememberedCheckedAndTested) {
  Connect();
  mResetUseRowsMemory();
  EXPECT_EQ(mUseRowsStartText(), "where ");
  const std::string select = "SELECT Id FROM orders";
  const struct {
    const char* expression;
    INT4 accepted;
    const char* box;  // the caption of the box shown, if any
  } kCases[] = {
      {"", 0, "Quorvex"},
      {"  \n ", 0, "Quorvex"},
      {"where", 0, "Quorvex"},
      {"here", 0, "Quorvex"},
      {" where \n", 0, "Quorvex"},
      {"WHERE", 0, "SQL_ERROR results"},  // not refused here: the data source refuses it
      {"where Nope > 1", 0, "SQL_ERROR results"},
      {"where Total\n> 5", 1, nullptr},
  };
  for (const auto& c : kCases) {
    ODBCQueryDialog owner(nullptr, Connection().c_str());
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mUseRowsAccept(owner, select, c.expression, 3), c.accepted) << c.expression;
    if (c.box) {
      ASSERT_GE(prompts.count(), 1u) << c.expression;
      EXPECT_EQ(prompts.prompts()[0].caption, c.box) << c.expression;
      if (std::string(c.box) == "Quorvex") {
        EXPECT_EQ(prompts.prompts()[0].text, "Invalid ODBC expression.    \n\nToo few items.");
      }
      EXPECT_FALSE(owner.where().has_value()) << c.expression;
    } else {
      EXPECT_EQ(prompts.count(), 0u) << c.expression;
      EXPECT_EQ(owner.where(), std::optional<std::string>("where Total > 5"));
    }
    // Even a refused clause is what the next opening shows; an empty box is refused
    // before anything is remembered (the first case: nothing remembered yet).
    EXPECT_EQ(mUseRowsStartText(), *c.expression ? c.expression : "where ") << c.expression;
    EXPECT_EQ(mUseRowsMemory().category, *c.expression ? 3 : 0) << c.expression;
  }
  EXPECT_EQ(mODBCSessionState().statementText, "SELECT Id FROM orders where Total > 5");
  mResetUseRowsMemory();
  EXPECT_EQ(mUseRowsStartText(), "where ");
  EXPECT_EQ(mUseRowsMemory().category, 0);
}

// The Use-rows window itself: "where " at the first opening, the table's fields with
// their type marks, a field typed between the data source's quotes, the keypad and an
// ODBC function in the escape form, Reset, the refusal of "where", and a clause that
// runs handed back to the query dialog and shown at the next opening.
TEST_F(OdbcWindowsTest, TheUseRowsWindowBuildsAndTestsTheClause) {
  Connect();
  mResetUseRowsMemory();
  qvxtest::PromptRecorder prompts;
  constexpr char kUseRowsTitle[] = "Query Database (ODBC) - Use Rows";
  std::string first, typedField, function, afterReset, reopened;
  std::vector<std::string> fields;
  std::pair<DWORD, DWORD> argument{};
  bool stayed = false;
  size_t limited = 0;
  const auto Expression = [](HWND u) {
    char text[1100] = {};
    GetDlgItemTextA(u, 6004, text, sizeof text);
    return std::string(text);
  };
  Steps steps({[&] {
                 const HWND d = Dialog(kQueryTitle);
                 if (!d) return false;
                 Command(d, IDC_ODBC_ADD_ALL);
                 PostMessageA(d, WM_COMMAND, IDC_ODBC_USE_ROWS, 0);
                 return true;
               },
               [&] {
                 const HWND u = Dialog(kUseRowsTitle);
                 if (!u) return false;
                 first = Expression(u);
                 fields = Fields(u, 6001);
                 SendDlgItemMessageA(u, 6001, LB_SETCURSEL, 1, 0);  // Total
                 Command(u, 6002);
                 Command(u, 6041);  // " > "
                 Command(u, 6034);  // "5"
                 typedField = Expression(u);
                 SetDlgItemTextA(u, 6004, "");
                 const LRESULT round = SendDlgItemMessageA(u, 6009, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>("ROUND"));
                 SendDlgItemMessageA(u, 6009, LB_SETCURSEL, round, 0);
                 Command(u, 6009, LBN_DBLCLK);
                 function = Expression(u);
                 DWORD start = 0, end = 0;
                 SendDlgItemMessageA(u, 6004, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                 argument = {start, end};
                 SetDlgItemTextA(u, 6004, "");
                 for (int i = 0; i < 1030; ++i) Command(u, 6030);  // the box takes 1024 characters
                 limited = Expression(u).size();
                 SendMessageA(u, WM_SYSCOMMAND, 10000, 0);  // the system menu's Reset Defaults
                 afterReset = Expression(u);
                 SetDlgItemTextA(u, 6004, "where");
                 Command(u, IDOK);
                 stayed = Dialog(kUseRowsTitle) != nullptr;
                 SetDlgItemTextA(u, 6004, typedField.c_str());
                 Command(u, IDOK);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kQueryTitle);
                 if (!d || Dialog(kUseRowsTitle)) return false;
                 PostMessageA(d, WM_COMMAND, IDC_ODBC_USE_ROWS, 0);
                 return true;
               },
               [&] {
                 const HWND u = Dialog(kUseRowsTitle);
                 if (!u) return false;
                 reopened = Expression(u);
                 Command(u, IDCANCEL);
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kQueryTitle);
                 if (!d || Dialog(kUseRowsTitle)) return false;
                 Command(d, IDOK);
                 return true;
               }});
  EXPECT_EQ(mRunODBCQueryDialog(nullptr, Connection().c_str()), 1);
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(first, "where ");
  EXPECT_EQ(fields, (std::vector<std::string>{"  Id", "  Total", "T Note"}));
  EXPECT_EQ(typedField, "where  \"\"Total\"\" > 5");
  EXPECT_EQ(function, "{fn ROUND(number,num_digits)}");
  EXPECT_EQ(argument, (std::pair<DWORD, DWORD>{10, 16}));
  EXPECT_EQ(limited, 1024u);
  EXPECT_EQ(afterReset, "where ");
  EXPECT_TRUE(stayed);
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.prompts()[0].text, "Invalid ODBC expression.    \n\nToo few items.");
  EXPECT_EQ(reopened, typedField);
  EXPECT_EQ(mODBCSessionState().statementText, "SELECT \"Id\",\"Total\",\"Note\" FROM \"orders\" where  \"Total\" > 5");
}

// Opened without a table, the window says so and ends at once.
TEST_F(OdbcWindowsTest, TheUseRowsWindowWithoutATableEndsAtOnce) {
  qvxtest::PromptRecorder prompts;
  ODBCQueryDialog owner(nullptr, Connection().c_str());
  OdbcUseRowsWindow window;
  window.run(nullptr, owner, "", "SELECT Id FROM orders", std::nullopt);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Invalid table name.");
  EXPECT_FALSE(owner.where().has_value());
}

// The session restart's resets, as the program installs them, empty what the
// calculator and the Use-rows dialog remember.
TEST(CalcMemory, TheSessionRestartEmptiesTheMemories) {
  DialogResets& resets = mDialogResets();
  OdbcQueryWindows& windows = mOdbcQueryWindows();
  mInstallOdbcWindows();
  mLetCalcMemory() = LetCalcMemory{"'C3'", "C1 * 2", 4};
  mUseRowsMemory() = UseRowsMemory{"where Id > 1", 2};
  mCalcDlgReset();
  mQueryDlgReset();
  mSetDialogResets(&resets);
  mSetOdbcQueryWindows(&windows);
  EXPECT_EQ(mLetCalcMemory().result, "");
  EXPECT_EQ(mLetCalcMemory().expression, "");
  EXPECT_EQ(mLetCalcMemory().category, 0);
  EXPECT_EQ(mUseRowsMemory().whereText, "");
  EXPECT_EQ(mUseRowsMemory().category, 0);
}

}  // namespace odbc_windows_test
