// The session command ODBC (see OdbcCommand.h).
#include "links/odbc/OdbcCommand.h"

#include <algorithm>
#include <new>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "interp/TextArguments.h"
#include "links/odbc/OdbcImport.h"
#include "links/odbc/OdbcSession.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {
// Past the line limit the command fails with error 2; the list's ending line ends
// it, even a NOTE line without an ending.
const SubcommandLimit kLimit{.lines = 30000, .message = msg::kIllegalArgument};
constexpr INT4 kListLimit = 40;
constexpr INT4 kTextLimit = 80;  // characters a text argument gives
constexpr INT4 kValueKind = 1, kConstantKind = 2;

constexpr char kKeywords[] = "CONNSQLSCOLU";
constexpr INT4 kPatterns[] = {11959, 11959, 11928};
constexpr INT4 kKeywordCount = 3;
constexpr INT4 kConnect = 1, kSqlString = 2, kColumns = 3;

// Argument i of the subcommand line as a text of at most 80 characters.
std::string TextArgument(INT4 i, WorkArea& WORK) {
  const INT4 kind = mArgKind(i), ref = mArgRef(i);
  char text[kTextLimit + 1] = {};
  if (kind == kValueKind && mArgTypedOrVariableNumber(i) == -kMissingValue) {
    INT4 got = 0;
    UNPACKTXT(ref, kTextLimit, FSTRING{text, kTextLimit}, got, WORK);
    return std::string(text, static_cast<size_t>(std::clamp(got, 0, kTextLimit)));
  }
  if (kind == kConstantKind && mIsConstText(ref)) return mConstText(ref, kTextLimit);
  return {};
}

// Keeps the line's arguments in the keyword's list; a list of more than 40 is error 4.
void TakeList(ODBCOPTIONS& o, INT4 keyword, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 1 || n > kListLimit) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  if (keyword == kColumns) {
    o.columns.clear();
    for (INT4 i = 1; i <= n; ++i) o.columns.push_back(mArgRef(i));
    return;
  }
  std::vector<std::string>& list = keyword == kConnect ? o.connect : o.sql;
  list.clear();
  for (INT4 i = 1; i <= n; ++i) list.push_back(TextArgument(i, WORK));
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& t : texts) joined += t;
  return joined;
}

}  // namespace

std::unique_ptr<CommandOptions> ODBCPARSE(WorkArea& WORK) {
  auto options = std::make_unique<ODBCOPTIONS>();
  // Without a ";" at its end the command line has no subcommands to read. An error
  // a subcommand records ends the command, also at the terminal.
  if (!mSubcommandsFollow()) return options;
  const auto onKeyword = [&o = *options, &WORK](INT4 keyword) {
    TakeList(o, keyword, WORK);
    return Failed() ? SubcommandVerdict::kStop : SubcommandVerdict::kAccepted;
  };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kNoteEnds, kLimit) !=
      SubcommandEnd::kDone)
    return nullptr;
  return options;
}

void ODBCEXEC(WorkArea&, CommandOptions& options) {
  const ODBCOPTIONS& o = mOptionsOf<ODBCOPTIONS>(options);
  ODBCSESSION& s = mODBCSessionState();
  std::string connect, sql;
  try {
    connect = Joined(o.connect);
    sql = Joined(o.sql);
  } catch (const std::bad_alloc&) {
    return REPERR(msg::kNotEnoughMemory, sev::kSevere);
  }
  // The command the File menu's query placed reports the import the menu made;
  // any other command imports, after closing a session the menu left waiting.
  const bool placed = s.bODBCCommandMode == 0 && s.hdbc && connect == s.placedConnect && sql == s.placedSql;
  const bool waiting = mODBCTakeDialogQuery() == 0;
  s.placedConnect.clear();
  s.placedSql.clear();
  if (placed) return mODBCFinish();
  if (waiting) mODBCCloseSession();
  if (o.connect.empty() || o.sql.empty()) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  INT4 imported = 0;
  mODBCImport(connect.c_str(), sql.c_str(), o.columns.data(), static_cast<INT4>(o.columns.size()), imported);
  if (imported) mODBCFinish();
}
