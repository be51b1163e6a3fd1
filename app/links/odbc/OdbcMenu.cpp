// The File menu's database query (see OdbcMenu.h).
#include "links/odbc/OdbcMenu.h"

#include <cctype>
#include <cstring>

#include "compute/WindowServices.h"
#include "links/odbc/OdbcCalls.h"
#include "links/odbc/OdbcImport.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<OdbcQueryWindows> g_windows;

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Connects through the driver manager's prompt or, where it cannot prompt (an error
// rather than the user's cancel), through our stand-in; the completed connection
// string into the 512-byte buffer.
INT4 ConnectByChoice(char* completed) {
  if (mODBCConnectPrompt(completed)) return 1;
  if (mODBCSessionState().promptResult != SQL_ERROR) return 0;
  std::string connection;
  if (!mOdbcQueryWindows().chooseDataSource(connection) || connection.size() >= 512) return 0;
  if (!mODBCConnect(connection.c_str())) return 0;
  strcpy(completed, connection.c_str());
  return 1;
}

// The mark and the placed command's texts forgotten: the next ODBC command imports.
void ForgetPlacedCommand() {
  ODBCSESSION& s = mODBCSessionState();
  s.bODBCCommandMode = 1;
  s.placedConnect.clear();
  s.placedSql.clear();
}

}  // namespace

OdbcQueryWindows& mOdbcQueryWindows() { return g_windows.get(); }
void mSetOdbcQueryWindows(OdbcQueryWindows* windows) { g_windows.install(windows); }

INT4 mODBCRunQueryDialog(const char* completed) { return mOdbcQueryWindows().runQueryDialog(completed); }

std::string mODBCWithoutPassword(const std::string& connection) {
  std::string kept;
  size_t at = 0;
  while (at < connection.size()) {
    // One attribute: KEY=value up to ";", a value in braces taken whole.
    const size_t equals = connection.find('=', at);
    size_t end = connection.find(';', at);
    if (equals != std::string::npos && (end == std::string::npos || equals < end) && equals + 1 < connection.size() &&
        connection[equals + 1] == '{') {
      const size_t close = connection.find('}', equals);
      end = close == std::string::npos ? std::string::npos : connection.find(';', close);
    }
    const std::string attribute = connection.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::string key = Upper(attribute.substr(0, attribute.find('=')));
    const size_t first = key.find_first_not_of(' '), last = key.find_last_not_of(' ');
    const std::string name = first == std::string::npos ? "" : key.substr(first, last - first + 1);
    if ((name == "PWD" || name == "PASSWORD") && attribute.find('=') != std::string::npos)
      kept += attribute.substr(0, attribute.find('=') + 1);
    else
      kept += attribute;
    if (end == std::string::npos) break;
    kept += ';';
    at = end + 1;
  }
  return kept;
}

void mODBCPlaceCommand(const std::string& connect, const std::string& sql) {
  ODBCSESSION& s = mODBCSessionState();
  s.bODBCCommandMode = 0;
  s.placedConnect = mODBCWithoutPassword(connect);
  s.placedSql = sql;
}

INT4 mODBCQueryFromMenu() {
  if (!mODBCOpenEnv()) {
    odbc::Inform("Failed to initialize ODBC interface");
    mODBCCloseEnv();
    return 0;
  }
  char completed[512] = {};
  if (!ConnectByChoice(completed)) {
    mODBCCloseSession();
    return 0;
  }
  if (!mODBCRunQueryDialog(completed)) {
    // A clause tested in the Use-rows dialog set the box mode: the command mode
    // comes back with the session's end.
    mODBCCloseSession();
    ForgetPlacedCommand();
    return 0;
  }
  INT4 fetched;
  {
    odbc::WaitCursor wait;
    fetched = mODBCFetch();
  }
  if (!fetched) {
    // The mark goes with the session: the placed command then imports by itself.
    mODBCCloseSession();
    ForgetPlacedCommand();
    return 0;
  }
  const INT4 full = 0;
  mFRefreshDataWindow(full);
  return 1;
}
