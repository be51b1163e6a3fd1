// The line elements' readers and drawers installed for the engine's commands
// (see LineElements.h and graph/engine/DataElements.h).
#include "graph/elements/BoxplotCommand.h"
#include "graph/elements/ChartCommand.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/DataElements.h"

namespace {

// Maps element codes to their readers and drawers. The code switches in read and draw list the
// same five codes and must stay in step, or an element would be read but not drawn.
class LineElements : public GraphDataElements {
 public:
  // Only codes 52 and 57 receive orderAllowed. A code not listed goes to the base class's read, so
  // errflag and endflag are then whatever that sets.
  void read(INT4 code, INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK) override {
    switch (code) {
      case 52: return GCONNRD(0, orderAllowed, errflag, endflag, WORK);
      case 55: return GPROJRD(errflag, endflag, WORK);
      case 57: return GAREARD(orderAllowed, errflag, endflag, WORK);
      case 39: return GLOWRD(errflag, endflag, WORK);
      case 70: return GBARRD(0, errflag, endflag, WORK);
      default: return GraphDataElements::read(code, orderAllowed, errflag, endflag, WORK);
    }
  }
  // Unlike read, an unlisted code returns here without drawing and without calling the base class.
  void draw(INT4 code, WorkArea& WORK) override {
    switch (code) {
      case 52: return GCONNDR(WORK);
      case 55: return GPROJDR(WORK);
      case 57: return GAREADR(WORK);
      case 39: return GLOWDR(WORK);
      case 70: return GBARDR(1, WORK);
      default: return;
    }
  }
  void groupData(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK) override {
    GELEMGRP(c, columnList, out, WORK);
  }
  void drawBoxplot(INT4 panel, WorkArea& WORK) override { mDrawComposedBoxplot(panel, WORK); }
  void drawChart(INT4 panel, WorkArea& WORK) override { mDrawComposedChart(panel, WORK); }
};

// Static storage keeps this object alive after the installer below has handed out its address.
LineElements g_lineElements;

}  // namespace

void mInstallGraphDataElements() { mSetGraphDataElements(&g_lineElements); }
