// The 3-D scatter plot and the PLTX command (see Scatter3DElement.h).
#include "graph/elements/Scatter3DElement.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourMesh.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/View3DHandlers.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/ArgumentChecks.h"
#include "interp/InterpreterAccess.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "interp/CommandKit.h"

namespace {

// Runs the command that draws each panel's x, y and z columns as symbols in a 3-D box. PLOTXCMD
// gives the command runner one step that reads a panel and one that draws it. Reading passes the
// keyword tables and Act to the shared 3-D reader. Drawing fetches the columns, notes incomplete
// rows, applies jitter and lets mDraw3DGraph call DrawElements. Jitter amounts travel from reading
// to drawing in the graph option state, and the plot state's abort flag makes the drawing step
// return at once.
constexpr INT4 kProjectCode = 55, kSymbolCode = 50;
constexpr INT4 kCount = 14;
constexpr char kKeywords[] = "SYMBPROJRAY JITTNOJIVPOSVTARVUP VFIEVPROVBOXVASPHSRENOBR";
// Each keyword takes exactly four characters, blank padded, so 14 of them and the closing null
// make 57. A keyword's place in the string, counted from 1, is also its pattern's place and its
// case in Act.
static_assert(sizeof kKeywords == 4 * kCount + 1);
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 958, 0, 958, 958, 958, 958, 958, 958, 958, 958, 0};
constexpr double kDefaultJitter = static_cast<double>(0.025f);
constexpr INT4 kNoFurtherMessage = -1;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

using Handler = void (*)(INT4&, INT4&, WorkArea&);
// Keywords 6 to 13 in table order, so VPOS (6) is entry 0 and HSRE (13) is entry 7.
constexpr Handler kViewHandlers[] = {G3RDVPOS, G3RDVTAR, G3RDVUP, G3RDVFIE, G3RDVPRO, G3RDVBOX, G3RDVASP, G3RDHSRE};

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double* jitter = O().other.plot;
  switch (k) {
    case 1: return GSYMBRD(0, errflag, endflag, WORK);
    case 2: return GPROJRD(errflag, endflag, WORK);
    case 3: return;  // RAY is accepted and does nothing
    case 4: return G3PLOTJITTER(errflag, endflag, WORK);
    // Missing amounts on all three axes are what Jittered takes as no jitter.
    case 5: jitter[0] = jitter[1] = jitter[2] = kMissingValue; return;
    case 14: O().switches.brushing = 0; return;
    default:
      if (k >= 6 && k <= 13) return kViewHandlers[k - 6](errflag, endflag, WORK);
      mGraphAssert("G3PLOT", "098000");
      mPlotState().abort = 1;
  }
}

bool Jittered() {
  const double* j = O().other.plot;
  return j[0] != kMissingValue || j[1] != kMissingValue || j[2] != kMissingValue;
}

// The symbol and projection items of the request in order, or default symbols.
bool DrawElements(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z, WorkArea& WORK) {
  static constexpr INT4 kItems[] = {kProjectCode, kSymbolCode};
  INT4 count = 0, start = 0;
  // The result is a list of count integer pairs: the place in kItems, counted from 1, and the
  // item's position. A first integer of 2 therefore means kItems[1], the symbol code.
  GRQFIND(kItems, 2, count, start, WORK);
  mUse3DPanelForElements(x, y, z);
  if (count == 0 && !Failed()) mDraw3DSymbols(x, y, z, true, WORK);
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kItems[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    // The item must be loaded before it is drawn, because GPROJDR takes its options from the
    // shared state and not from arguments.
    GITEMLOAD(code, p, mRequestWords(WORK));
    if (Failed()) break;
    if (code == kSymbolCode)
      mDraw3DSymbols(x, y, z, false, WORK);
    else
      GPROJDR(WORK);
  }
  if (!Failed()) return true;
  GFINISH(WORK);
  return false;
}

}  // namespace

void G3PLOTJITTER(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double* const amounts = O().other.plot;
  const INT4 n = mArgCount();
  if (n == 0) {
    amounts[0] = amounts[1] = amounts[2] = kDefaultJitter;
    return;
  }
  if (n != 3) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
  // The amounts are collected here first, since the third may fail or be out of range after the
  // first two were accepted.
  double v[3];
  for (INT4 i = 1; i <= 3; ++i) {
    v[i - 1] = ARGREAL(i, WORK);
    if (Failed()) return;
  }
  for (double a : v)
    if (a < 0.0 || a > 1.0) {
      GCHKRANGE(1, 0.0, 1.0, 1);
      return SUBCERR(kNoFurtherMessage, errflag, endflag);
    }
  for (INT4 i = 0; i < 3; ++i) amounts[i] = v[i];
}

void G3PLOTRD(INT4 p, Graph3DSettings& settings, WorkArea& WORK) {
  mRead3DPanel(p, kKeywords, kPatterns, kCount, Act, settings, WORK);
}

void G3PLOTDR(WorkArea& WORK) {
  if (Failed() || mPlotState().abort == 1) return;
  graphopt::GraphOptionState& o = O();
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  const ContourPoints complete = mCompletePanelPoints(x, y, z, WORK);
  // Only rows present in all three columns count. With columns of 10, 10 and 8 rows and 7 complete
  // points, the note reports 1 missing row.
  const INT4 rows = std::min({x.rows, y.rows, z.rows});
  if (static_cast<INT4>(complete.x.size()) < rows) mNoteMissing(rows - static_cast<INT4>(complete.x.size()));
  if (o.panel == 1 && Jittered()) {
    GJITTER(WORK, WORK);
    if (Failed()) return;
    // The columns fetched above date from before the jitter, so they are fetched again for
    // drawing.
    GETPANEL(o.panel, x, y, z, WORK);
  }
  mDraw3DGraph([&] { return DrawElements(x, y, z, WORK); }, WORK);
}

void PLOTXCMD(WorkArea& WORK) {
  const GraphCommandWordScope word("PLTX");
  // One settings object serves all panels, because later panels take over what the first one read.
  Graph3DSettings settings;
  mRunGraphCommand([&](INT4 p) { G3PLOTRD(p, settings, WORK); }, [&WORK](INT4) { G3PLOTDR(WORK); }, WORK);
}
