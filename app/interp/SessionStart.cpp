// The interpreter's session settings and input restore (see SessionStart.h).
#include "interp/SessionStart.h"

#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<InputRestore> g_inputRestore;
constinit ServiceSlot<SessionDoubleBlock> g_doubleBlock;

}  // namespace

// Built at the first call, so code that runs during static initialization already finds the
// fresh-session values.
SessionSettings& mSessionSettings() {
  static SessionSettings settings;
  return settings;
}
InputRestore& mInputRestore() { return g_inputRestore.get(); }
void mSetInputRestore(InputRestore* restore) { g_inputRestore.install(restore); }

// SESDSV and SESDRS copy up to kSessionDoubleCount doubles through this pointer, so an override
// must return storage at least that long.
double* SessionDoubleBlock::values() { return mSessionSettings().doubles; }
SessionDoubleBlock& mSessionDoubleBlock() { return g_doubleBlock.get(); }
void mSetSessionDoubleBlock(SessionDoubleBlock* block) { g_doubleBlock.install(block); }

void RESTIO() { mInputRestore().restoreInput(); }

void InputRestore::restoreInput() {
  mReaderState().EndOfInput = 0;
  mParsedCommand().FileNameLength = 0;
  // Takes whatever KeyboardUnit holds now, so that must be set first.
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
}
