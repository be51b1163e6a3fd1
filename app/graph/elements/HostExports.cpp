// The program's exports for the graph window library (see HostExports.h).
#include "graph/elements/HostExports.h"

#include "compute/ErrorRecorder.h"
#include "graph/elements/BrushDialogs.h"
#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushingSettings.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/CommandKit.h"

INT4 mUnitsInTTY(void) { return mOutputLine().TerminalUnit; }
INT4 mUnitsInUnit(void) { return mOutputLine().OutputUnit; }
INT4 mQueryQvxError(void) { return mErrorCount(); }

// The length serves both as the size of the caller's buffer and as the limit passed on, so it must
// not exceed the real size.
INT4 mGetLstCmd(char* buffer, INT4 length) {
  FSTRING text{buffer, length};
  return GETLSTC(text, length);
}

void mQvxError(const INT4* number, const INT4* severity) { REPERR(*number, *severity); }

// Calling the three keep functions makes this module refer to theirs, so one call from the host
// ties in all four.
INT4 mKeepGraphHostExports() {
  return mKeepBrushingExports() + mKeepBrushDialogExports() + mKeepBrushPaletteExports() > 0 ? 1 : 0;
}
