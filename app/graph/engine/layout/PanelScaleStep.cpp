// The panel scale step of the graph begin (see PanelScaleStep.h).
#include "graph/engine/layout/PanelScaleStep.h"

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/view3d/View3D.h"
#include "qvxconsts.h"

// Turns the data of the current panel's axes into mapping ranges. An axis without a column or
// data, or with either limit still missing, keeps the mapping it had.
void mPanelScaleStep(WorkArea& WORK) {
  PanelAxis axes[3];
  GETPANEL(mGraphOptions().panel, axes[0], axes[1], axes[2], WORK);
  AxisMapping& mapping = mAxisMapping();
  for (INT4 k = 0; k < 3; ++k) {
    if (axes[k].column == 0 || axes[k].data == 0) continue;
    double low = kMissingValue, high = kMissingValue;
    GPANRANGE(&axes[k].data, &axes[k].rows, 1, low, high, WORK);
    // Comes after the data range so that user limits can replace it; axes count from 1 here.
    GUSERRANGE(k + 1, low, high);
    if (low == kMissingValue || high == kMissingValue) continue;
    mapping.low[k] = low;
    mapping.high[k] = high;
  }
}
