// The pause after a graph (see GraphPause.h).
#include "graph/engine/layout/GraphPause.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/AnswerRoutines.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxservice.h"
#include "interp/CommandKit.h"

namespace {
// Chooses how the program waits after a graph: a key wait, a timed wait, or a note followed by an
// answer line. GPAUSEDO picks by the pause setting; both waits go through the object in this slot,
// and the display is updated before any of them starts.
constinit ServiceSlot<GraphPauseWait> g_wait;
}  // namespace

GraphPauseWait& mGraphPauseWait() { return g_wait.get(); }
void mSetGraphPauseWait(GraphPauseWait* wait) { g_wait.install(wait); }

void GPAUSEDO() {
  if (mErrorCount() > 0 || GETINTR() == 0) return;
  const INT4 setting = mGraphBuild().pauseSetting;
  if (setting < 0)
    GPAUSEKEY();
  else
    GPAUSE(setting);
}

void GPAUSEKEY() {
  mGraphDrawing().updateDisplay();
  mGraphPauseWait().waitForKey();
  mGraphWindowLibrary().noteGraphicsPause();
}

void GPAUSE(INT4 n) {
  mGraphDrawing().updateDisplay();
  GraphWindowLibrary& library = mGraphWindowLibrary();
  if (n > 0) {
    // The setting counts seconds and the wait takes milliseconds, so n = 5 waits 5000.
    mGraphPauseWait().waitFor(n * 1000);
    library.noteGraphicsPause();
    return;
  }
  // Zero lands here, as would a negative n passed directly, since only GPAUSEDO diverts those.
  if (library.shouldPauseForGraph() == 0) return;
  PAUSENOTE(0);
  SHOWSESS();
  INT4 answer = 0;
  const INT4 echo = 0;
  PARSNM(answer, echo);  // the answer itself is not used
}
