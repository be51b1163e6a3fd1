// The shared reading and drawing of the 3-D graph commands (see Graph3DCommand.h).
#include "graph/elements/Graph3DCommand.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "graph/elements/Frame3D.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "interp/CommandKit.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"

namespace {


graphopt::GraphOptionState& O() { return mGraphOptions(); }
// True only for the second and later panels of an overlay, for example overlay 1 with panel 2.
// Such a panel draws into the graph that panel 1 began, so mDraw3DGraph skips the begin, the box
// and the frame for it.
bool LaterOverlaidPanel() { return O().switches.overlay != 0 && O().panel >= 2; }

}  // namespace

void mRead3DPanel(INT4 p, const char* keywords, const INT4* patterns, INT4 count, PlotKeywordAction act,
                  Graph3DSettings& settings, WorkArea& WORK) {
  if (Failed()) return;
  mStartPlotGraph(p);
  graphopt::GraphOptionState& o = O();
  o.switches.graphFamily = 3;
  // Panel 1 resets the options in every case. A later panel resets them only without overlay;
  // overlaid, it carries on with the option state as it stands.
  if (p == 1 || o.switches.overlay == 0) GRESETOPT();
  o.switches.brushing = 1;
  // This has to follow the reset and the default brushing flag above, since either would overwrite
  // the values restored here.
  if (p >= 2 && settings.kept) {
    o.view3d = settings.view;
    o.contour = settings.mesh;
    o.switches.brushing = settings.brushing;
  }
  PanelAxis x, y, z;
  GETPANEL(p, x, y, z, WORK);
  // The check stands before the return for later panels, so it covers every panel, while the
  // request and the subcommand lines belong to panel 1 alone.
  if (x.rows != y.rows || x.rows != z.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  if (p != 1) return;
  GRQINIT(WORK);
  if (subc::LastChar() == ';') GPLOTSUBLINES(keywords, patterns, count, act, WORK);
  settings.kept = true;
  settings.view = o.view3d;
  settings.mesh = o.contour;
  settings.brushing = o.switches.brushing;
}

void mDraw3DGraph(const std::function<bool()>& elements, WorkArea& WORK) {
  if (!LaterOverlaidPanel()) {
    GBEGIN(WORK);
    // A failure after GBEGIN still goes through GFINISH before returning.
    if (Failed()) return GFINISH(WORK);
    G3BOX();
    G3FRAMEDR(WORK);
    if (Failed()) return GFINISH(WORK);
  }
  if (!elements()) return;
  GANNOTDR(WORK);
  GFINISH(WORK);
}

void mUse3DPanelForElements(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z) {
  mUsePanelForElements(x, y);
  mItemLoaderContext().zData = z.data;
}

bool mDraw3DSymbols(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z, bool defaults, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  // Point i of the panel stands for row i: a placeholder for the rows' list.
  INT4 placeholder = 0;
  WRKGET(1, kWorkDoubles, placeholder, WORK);
  if (Failed()) return false;
  const double* rows = WORK.Words(placeholder);
  const INT4 n = std::min(x.rows, y.rows);
  if (!defaults) {
    GSYMBDR(o.switches.brushing, 0, rows, n, WORK);
    return !Failed();
  }
  // The default symbols find z in the symbol options. The loaded item takes the other branch, with
  // its z set beforehand through mUse3DPanelForElements.
  o.symbol.zData = z.data;
  mDrawDefaultSymbols(x, y, rows, n, WORK);
  return !Failed();
}
