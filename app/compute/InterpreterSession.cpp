// What the access layer asks of the interpreter's session (see InterpreterSession.h).
#include "compute/InterpreterSession.h"

#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<InterpreterSession> g_session;
}  // namespace

void InterpreterSession::errorLine(const char*, INT4) { REPERR(msg::kUnnumbered, sev::kSevere); }

InterpreterSession& mInterpreterSession() { return g_session.get(); }
void mSetInterpreterSession(InterpreterSession* session) { g_session.install(session); }

MBOOL GRPCHK(const INT4& k) { return mInterpreterSession().acceptGroupCount(k); }
