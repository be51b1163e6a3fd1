// What the statistical side asks of the Session window (see SessionWindowServices.h).
#include "session/SessionWindowServices.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<SessionEditor> g_editor;
}  // namespace

SessionEditor& mSessionEditor() { return g_editor.get(); }
void mSetSessionEditor(SessionEditor* editor) { g_editor.install(editor); }

void mSessionClearPending() { mSessionEditor().clearPending(); }
INT4 mSessionMarkLine(INT4 mode) { return mSessionEditor().markLine(mode); }
void mSessionClearText(INT4 all) { mSessionEditor().clearText(all); }
void mSessionResetLines() { mSessionEditor().resetLines(); }
