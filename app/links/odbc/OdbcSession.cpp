// The ODBC session (see OdbcSession.h).
#include "links/odbc/OdbcSession.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "compute/WindowSideState.h"
#include "interp/OutputBridge.h"
#include "links/odbc/OdbcCalls.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Binds the ODBC driver manager at run time and works one connection with one statement through
// it, all kept in the single ODBCSESSION record. A session runs from mODBCOpenEnv (library, entry
// points, environment) through mODBCConnectPrompt or mODBCConnect (connection, then statement) to
// mODBCExecute, and mODBCCloseSession takes it down in the reverse order. Handles are tested
// against null, so closing works from a half-opened session too. Diagnostics are cut into batches
// and go to message boxes or the Session window by bODBCCommandMode. The quote helpers convert
// between SQL text and its doubled-quote form in commands.
constinit ServiceSlot<OdbcLibraryLocation> g_location;

// The names stand in the order of OdbcEntry: mLoadODBC stores the address of name k in entries[k],
// so two names swapped here would call the wrong function.
constexpr const char* kEntryNames[] = {
    "SQLAllocEnv",   "SQLError",      "SQLFreeStmt",   "SQLFreeConnect",   "SQLFreeEnv",
    "SQLFetch",      "SQLDisconnect", "SQLColumns",    "SQLAllocStmt",     "SQLAllocConnect",
    "SQLDriverConnect", "SQLGetData", "SQLBindCol",    "SQLExecDirect",    "SQLNumResultCols",
    "SQLGetInfo",    "SQLDescribeCol", "SQLTables",    "SQLConnect",       "SQLDataSources"};
// Catches a missing or extra name only; the order has to be kept by hand.
static_assert(std::size(kEntryNames) == kOdbcEntryCount);

constexpr size_t kBatchLimit = 511;     // characters of one diagnostics box or Session block
constexpr size_t kSessionLine = 81;     // characters of a diagnostics line in the Session window
constexpr size_t kDataSourceText = 2048;

// The frame window, the owner the driver manager's dialogs are given.
SQLHWND FrameWindow() {
  HWND client = static_cast<HWND>(mGetMDIClient());
  return client ? GetParent(client) : nullptr;
}

// A connection that was opened must be disconnected first, since ODBC refuses to free it
// otherwise. The handle is forgotten in any case, so a second call does nothing.
void FreeConnection(ODBCSESSION& s) {
  if (s.hdbc && s.entries[kSQLFreeConnect]) odbc::FreeConnect()(static_cast<SQLHDBC>(s.hdbc));
  s.hdbc = nullptr;
}

// Allocates the statement of a new connection; 1, or 0 after the connection's
// diagnostics.
INT4 AllocateStatement(ODBCSESSION& s) {
  SQLHSTMT hstmt = nullptr;
  const SQLRETURN r = odbc::AllocStmt()(odbc::Dbc(), &hstmt);
  if (!odbc::Succeeded(r)) {
    // The connection stays open in s.hdbc here; the caller's mODBCCloseSession disconnects and
    // frees it.
    mODBCReportError(r, nullptr, s.hdbc, nullptr);
    return 0;
  }
  s.hstmt = hstmt;
  return 1;
}

INT4 AllocateConnection(ODBCSESSION& s) {
  if (!s.henv) return 0;
  SQLHDBC hdbc = nullptr;
  const SQLRETURN r = odbc::AllocConnect()(odbc::Env(), &hdbc);
  if (!odbc::Succeeded(r)) {
    // There is no connection handle yet, so the diagnostics are read from the environment.
    mODBCReportError(r, s.henv, nullptr, nullptr);
    return 0;
  }
  s.hdbc = hdbc;
  return 1;
}

// Hands each data source's name to stop, in the driver manager's order, until stop
// answers true (then true) or the list ends (false).
template <typename Stop>
bool EachDataSource(Stop stop) {
  SQLCHAR name[kDataSourceText], description[kDataSourceText];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  for (;;) {
    const SQLRETURN r = odbc::DataSources()(odbc::Env(), SQL_FETCH_NEXT, name, sizeof name, &nameLength,
                                            description, sizeof description, &descriptionLength);
    // The end of the list and an error both end the walk, as neither counts as success.
    if (!odbc::Succeeded(r)) return false;
    if (stop(reinterpret_cast<const char*>(name))) return true;
  }
}

// Whether a data source of the driver manager has that name (case ignored).
bool IsDataSourceName(const char* text) {
  return EachDataSource([text](const char* name) { return _stricmp(name, text) == 0; });
}

// The Session lines of one batch: an empty line, the batch in lines of 81
// characters, the first beginning with "* ERROR * ", and an empty line.
void WriteSessionBatch(const std::string& batch) {
  mStreamForceLine();
  // The mark's 10 characters count towards the first line, which so holds 71 of the batch: 160
  // characters make 170, written as lines of 81, 81 and 8.
  std::string text = "* ERROR * " + batch;
  // The line feeds that join diagnostics become blanks, so that only the cut at 81 breaks lines.
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  for (size_t at = 0; at < text.size(); at += kSessionLine) {
    mStreamPutText(text.substr(at, kSessionLine).c_str());
    mStreamForceLine();
  }
  mStreamForceLine();
}

}  // namespace

namespace odbc {

WaitCursor::WaitCursor() : previous_(mWorkBookWindows().showWaitCursor()) {}
WaitCursor::~WaitCursor() { mWorkBookWindows().restoreCursor(previous_); }

void Inform(const char* text) { mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONINFORMATION); }

}  // namespace odbc

ODBCSESSION& mODBCSessionState() {
  static ODBCSESSION state;
  return state;
}

std::string OdbcLibraryLocation::path() {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  // The call gives 0 on failure and the size it needs when the buffer is too short; both yield an
  // empty path, which mLoadODBC takes as a library not found.
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(folder, length) + "\\ODBC32.DLL";
}

OdbcLibraryLocation& mOdbcLibraryLocation() { return g_location.get(); }
void mSetOdbcLibraryLocation(OdbcLibraryLocation* location) { g_location.install(location); }

INT4 mLoadODBC() {
  ODBCSESSION& s = mODBCSessionState();
  // Releases a library still held from before, so that its load count does not grow with each
  // import.
  mODBCUnload();
  const std::string path = mOdbcLibraryLocation().path();
  s.library = path.empty() ? nullptr : LoadLibraryA(path.c_str());
  if (!s.library) {
    odbc::Inform("Unable to load necessary ODBC libraries.");
    return 0;
  }
  for (int k = 0; k < kOdbcEntryCount; ++k) {
    s.entries[k] = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(s.library), kEntryNames[k]));
    // All or nothing: most calls use their entry without testing it, so one missing name releases
    // the library and empties the whole table.
    if (!s.entries[k]) {
      odbc::Inform("Unable to get procedure address.");
      mODBCUnload();
      return 0;
    }
  }
  return 1;
}

void mODBCUnload() {
  ODBCSESSION& s = mODBCSessionState();
  if (s.library) FreeLibrary(static_cast<HMODULE>(s.library));
  s.library = nullptr;
  // The addresses point into the released library; nulled, they make the tests in the closing
  // functions skip the call.
  std::fill(std::begin(s.entries), std::end(s.entries), nullptr);
}

INT4 mODBCOpenEnv() {
  ODBCSESSION& s = mODBCSessionState();
  // The old handles are overwritten, not freed: an open session has to go through
  // mODBCCloseSession before this.
  s.henv = s.hdbc = s.hstmt = nullptr;
  s.statementText.clear();
  s.targetColumns.clear();
  if (!mLoadODBC()) return 0;
  SQLHENV henv = nullptr;
  // On this failure the library stays loaded until mODBCCloseEnv, which the menu's query calls
  // when opening fails.
  if (!odbc::Succeeded(odbc::AllocEnv()(&henv))) return 0;
  s.henv = henv;
  return 1;
}

INT4 mODBCCloseEnv() {
  ODBCSESSION& s = mODBCSessionState();
  INT4 freed = 0;
  // A set henv implies a loaded library, since mODBCOpenEnv stores it only after the binding
  // succeeded. The connection must be freed by now, or ODBC refuses to free the environment.
  if (s.henv) {
    freed = odbc::Succeeded(odbc::FreeEnv()(odbc::Env())) ? 1 : 0;
    s.henv = nullptr;
  }
  mODBCUnload();
  s.targetColumns.clear();
  return freed;
}

INT4 mODBCConnectPrompt(char* completed) {
  ODBCSESSION& s = mODBCSessionState();
  if (!AllocateConnection(s)) return 0;
  SQLCHAR empty[1] = {};
  SQLSMALLINT length = 0;
  const SQLRETURN r = odbc::DriverConnect()(odbc::Dbc(), FrameWindow(), empty, 0,
                                            reinterpret_cast<SQLCHAR*>(completed), 512, &length, SQL_DRIVER_PROMPT);
  // Kept before the connection is freed, because the menu's query offers its own chooser only
  // after SQL_ERROR and takes any other failure as final.
  s.promptResult = r;
  if (!odbc::Succeeded(r)) {
    // Leaves the environment ready for mODBCConnect to allocate a new connection.
    FreeConnection(s);
    return 0;
  }
  return AllocateStatement(s);
}

INT4 mODBCConnect(const char* text) {
  ODBCSESSION& s = mODBCSessionState();
  if (!AllocateConnection(s)) return 0;
  SQLRETURN r;
  // "Sales" goes to SQLConnect if a data source has that name; "DSN=Sales;UID=x" matches no name
  // and is taken as a connection string.
  if (IsDataSourceName(text)) {
    SQLCHAR empty[1] = {};
    r = odbc::Connect()(odbc::Dbc(), odbc::Text(text), SQL_NTS, empty, SQL_NTS, empty, SQL_NTS);
  } else {
    SQLCHAR out[kDataSourceText] = {};
    SQLSMALLINT length = 0;
    // Without prompting, an incomplete string fails instead of opening a dialog. The completed
    // string in out is not used.
    r = odbc::DriverConnect()(odbc::Dbc(), FrameWindow(), odbc::Text(text), SQL_NTS, out, sizeof out, &length,
                              SQL_DRIVER_NOPROMPT);
  }
  if (!odbc::Succeeded(r)) {
    // Reported before the handle is freed, as the diagnostics belong to it.
    mODBCReportError(r, nullptr, s.hdbc, nullptr);
    FreeConnection(s);
    return 0;
  }
  return AllocateStatement(s);
}

std::string mODBCCollapseQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Skips the second quote of a pair, so pairs count from the left: three quotes become two,
    // four become two, and a lone quote stays.
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return out;
}

std::string mODBCDoubleLoneQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '"') continue;
    // Both quotes of a pair are consumed together, or the second would look like a lone one. Three
    // quotes make four: a pair kept, then a lone one doubled. A second pass changes nothing.
    if (i + 1 < text.size() && text[i + 1] == '"')
      out += text[++i];  // a pair already doubled stays
    else
      out += '"';
  }
  return out;
}

// Unlike mODBCDoubleLoneQuotes this doubles pairs as well: two quotes become four, which
// mODBCCollapseQuotes turns back into two.
std::string mODBCDoubleQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char ch : text) {
    out += ch;
    if (ch == '"') out += '"';
  }
  return out;
}

void* mODBCExecute(const char* sql) {
  ODBCSESSION& s = mODBCSessionState();
  if (!s.hstmt) return nullptr;
  // A null text is executed as an empty one.
  s.statementText = mODBCCollapseQuotes(sql ? sql : "");
  SQLRETURN r;
  {
    odbc::WaitCursor wait;
    r = odbc::ExecDirect()(odbc::Stmt(), odbc::Text(s.statementText.c_str()), SQL_NTS);
  }
  // Success with information comes here too; mODBCReportError then reads its diagnostics without
  // showing them.
  if (r != SQL_SUCCESS) mODBCReportError(r, nullptr, nullptr, s.hstmt);
  if (!odbc::Succeeded(r)) {
    // Closes the cursor but keeps the statement allocated, so another query can be executed on it.
    odbc::FreeStmt()(odbc::Stmt(), SQL_CLOSE);
    return nullptr;
  }
  return s.hstmt;
}

void mODBCCloseCursor() {
  ODBCSESSION& s = mODBCSessionState();
  if (s.hstmt && s.entries[kSQLFreeStmt]) odbc::FreeStmt()(odbc::Stmt(), SQL_CLOSE);
}

void mODBCCloseSession() {
  ODBCSESSION& s = mODBCSessionState();
  // The order matters: statement, disconnect, connection, environment, and the library last, since
  // each of these calls goes through its entry points. The command mode and the placed texts are
  // left to the caller.
  if (s.hstmt && s.entries[kSQLFreeStmt]) odbc::FreeStmt()(odbc::Stmt(), SQL_DROP);
  s.hstmt = nullptr;
  s.statementText.clear();
  if (s.hdbc && s.entries[kSQLDisconnect]) odbc::Disconnect()(odbc::Dbc());
  FreeConnection(s);
  mODBCCloseEnv();
}

std::vector<std::string> mODBCErrorBatches(const std::vector<std::string>& lines) {
  std::vector<std::string> batches;
  std::string batch;
  auto add = [&](const std::string& piece) {
    // The 1 is the joining line feed: pieces of 300 and 210 make 511 and share a batch, while 300
    // and 211 make 512 and start a new one.
    const size_t joined = batch.empty() ? piece.size() : batch.size() + 1 + piece.size();
    if (!batch.empty() && joined > kBatchLimit) {
      batches.push_back(batch);
      batch.clear();
    }
    if (!batch.empty()) batch += '\n';
    batch += piece;
  };
  // A line of 1100 characters is added as pieces of 511, 511 and 78; the test for at == 0 lets an
  // empty line through once.
  for (const std::string& line : lines)
    for (size_t at = 0; at < line.size() || at == 0; at += kBatchLimit) add(line.substr(at, kBatchLimit));
  if (!batch.empty()) batches.push_back(batch);
  return batches;
}

void mODBCReportError(INT4 returnCode, void* henv, void* hdbc, void* hstmt) {
  const ODBCSESSION& s = mODBCSessionState();
  if (!s.entries[kSQLError]) return;
  std::vector<std::string> lines;
  SQLCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLCHAR message[kBatchLimit + 1] = {};
  SQLSMALLINT length = 0;
  // A message longer than the buffer comes cut, with success and information: it is
  // shown as far as it came rather than lost. Each call takes the next diagnostic.
  constexpr int kMostDiagnostics = 64;
  for (int n = 0; n < kMostDiagnostics &&
                  odbc::Succeeded(odbc::Error()(static_cast<SQLHENV>(henv), static_cast<SQLHDBC>(hdbc),
                                                static_cast<SQLHSTMT>(hstmt), state, &native, message,
                                                sizeof message, &length));
       ++n) {
    // The fixed words, a 5-character state and 8 hexadecimal digits take 65 characters, so the 80
    // extra hold them beside the longest message.
    char line[kBatchLimit + 80];
    snprintf(line, sizeof line, "SQL Error State: %s, Native Error Code: %lX, ODBC Error: %s",
             reinterpret_cast<const char*>(state), static_cast<unsigned long>(native),
             reinterpret_cast<const char*>(message));
    lines.emplace_back(line);
  }
  // Tested only after the loop, so that the pending diagnostics have been taken from the handle.
  if (returnCode == SQL_SUCCESS_WITH_INFO) return;
  const std::vector<std::string> batches = mODBCErrorBatches(lines);
  for (size_t i = 0; i < batches.size(); ++i) {
    if (s.bODBCCommandMode == 0)
      mMessageBox(batches[i].c_str(), i == 0 ? "SQL_ERROR results" : "SQL_ERROR results continued",
                  MB_OK | MB_ICONINFORMATION);
    else
      WriteSessionBatch(batches[i]);
  }
}

std::vector<std::string> mODBCDataSourceNames() {
  std::vector<std::string> names;
  if (!mODBCSessionState().henv) return names;
  // Answering false each time keeps the walk going to the end of the list.
  EachDataSource([&names](const char* name) {
    names.emplace_back(name);
    return false;
  });
  return names;
}

char* mODBCGetQuoteText(char* buffer) {
  char quote[514] = {};
  SQLSMALLINT length = 0;
  const SQLRETURN r = mODBCSessionState().hdbc
                          ? odbc::GetInfo()(odbc::Dbc(), SQL_IDENTIFIER_QUOTE_CHAR, quote, 513, &length)
                          : SQL_ERROR;
  // Without a connection the result was set to SQL_ERROR and gives the blank as well. A double
  // quote is doubled because mODBCExecute collapses pairs; another quote character, such as a
  // backquote, is copied unchanged.
  if (!odbc::Succeeded(r)) strcpy(buffer, " ");
  else if (strcmp(quote, "\"") == 0) strcpy(buffer, "\"\"");
  else strcpy(buffer, quote);
  return buffer;
}

INT4 mODBCTakeDialogQuery() {
  ODBCSESSION& s = mODBCSessionState();
  // The mark is used up by one call: the first after a placed query gives 0, the next gives 1.
  // From then on diagnostics go to the Session window.
  if (s.bODBCCommandMode == 0) {
    s.bODBCCommandMode = 1;
    return 0;
  }
  return s.bODBCCommandMode;
}

void mODBCSetCommandMode(INT4 value) { mODBCSessionState().bODBCCommandMode = value; }
