// TEMPORARY definitions of the routines declared in PendingFromOthers.h, doing the
// least the plot command needs until the frame, symbol and category drawers land.
#include "graph/engine/plot/PendingFromOthers.h"

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"

// TEMPORARY: no frame is drawn yet.
void GFRAMEDR(WorkArea&, WorkArea&) {}

// TEMPORARY: no symbols are drawn yet.
void GSYMBDR(INT4, INT4, const double*, INT4, WorkArea&) {}

// TEMPORARY: the exchange of the five axis fields in every panel.
void GSAMEAXES(WorkArea& WORK, WorkArea&) {
  for (INT4 k = 1; k <= mGraphCore().panelCount; ++k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, WORK);
    const PanelAxis axes[2] = {y, x};
    for (INT4 a = 1; a <= 2; ++a) {
      const PanelAxis& p = axes[a - 1];
      GPANAXCOL(k, a, p.column, WORK);
      GPANAXROLE(k, a, p.role, WORK);
      GPANAXFUNC(k, a, p.function, WORK);
      GPANAXOPTB(k, a, p.rows, WORK);
      GPANAXOPTA(k, a, p.data, WORK);
    }
  }
}
