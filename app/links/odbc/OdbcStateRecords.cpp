// The ODBC session's state record; RESTART keeps it: a session the File menu's query
// left open waits for the command it placed.
#include "links/odbc/OdbcStateRecords.h"

#include "links/odbc/OdbcSession.h"

namespace {

// A session still open is closed, its driver manager released, before the record
// is set back.
void CloseAndForget(ODBCSESSION& session) {
  mODBCCloseSession();
  session = ODBCSESSION{};
}

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ODBCSESSION", ResetRecord<ODBCSESSION, mODBCSessionState, CloseAndForget>, nullptr},
};

}  // namespace

std::span<const StateRecord> mOdbcStateRecords() { return kRecords; }
