// The interpreter's session settings and input restore (see SessionStart.h).
#include "interp/SessionStart.h"

#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<InputRestore> g_inputRestore;

}  // namespace

SessionSettings& mSessionSettings() {
  static SessionSettings settings;
  return settings;
}
InputRestore& mInputRestore() { return g_inputRestore.get(); }
void mSetInputRestore(InputRestore* restore) { g_inputRestore.install(restore); }

void RESTIO() { mInputRestore().restoreInput(); }

void InputRestore::restoreInput() {
  mReaderState().EndOfInput = 0;
  mParsedCommand().FileNameLength = 0;
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
}
