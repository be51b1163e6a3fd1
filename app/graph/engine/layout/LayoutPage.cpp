// Layout pages (see LayoutPage.h).
#include "graph/engine/layout/LayoutPage.h"

#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/FrameReaders.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "macro/MacroCommands.h"
#include "qvxmessages.h"

namespace {

// Takes a layout page from LAYOUT to ENDLAYOUT. LAYOUTCMD empties the request, reads the
// subcommands and calls mLayoutPageBegin, which starts the graph and raises two flags that belong
// together: layoutPageOpen in the graph options and layout in the command cycle. The ending
// functions do nothing unless layoutPageOpen is set, and with an error recorded they cancel the
// page through GLAYCANCEL instead of finishing it.
constexpr char kKeywords[] = "GSAVASPE";
constexpr INT4 kPatterns[2] = {10119, 2213};

// The macro language's end of a page that a macro opened: the engine's.
class EngineMacroLayoutEnd final : public MacroLayoutEnd {
 public:
  void endLayout(WorkArea& WORK) override { mEndLayoutMode(WORK); }
  void closeAllSegments() override { GCLOSEALL(); }
  void clearSegmentCount() override { GSEGCNTCLR(); }
};
EngineMacroLayoutEnd g_macroLayoutEnd;

bool PageOpen() { return mGraphOptions().switches.layoutPageOpen != 0; }

// A fresh graph with no panels and an empty request; a work area without room for
// the request's first block is the work area's own error.
void Prepare(WorkArea& WORK) {
  constexpr INT4 kFirstRequestBlock = 80;
  if (WRKAVL() < kFirstRequestBlock) return REPERR(msg::kWorksheetTooLarge, sev::kSevere);
  graphopt::GraphOptionState& opt = mGraphOptions();
  opt.switches.graphFamily = 2;
  opt.panel = 0;
  GRESETOPT();
  ItemLoaderContext& context = mItemLoaderContext();
  context.xData = context.yData = context.xRows = context.yRows = 0;
  mGraphCore().panelCount = 0;
  mGraphCore().firstPanel = 0;
  GRQINIT(WORK);
}

// LAYOUT's own keywords, read after the annotation subcommands: GSAVE, which saves
// the whole page at ENDLAYOUT, and ASPECT, the page's aspect.
void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // k is the keyword's place in kKeywords, four letters to a keyword: 1 is GSAV, 2 is ASPE.
  if (k == 1) {
    if (GSAVESUB(errflag, endflag, WORK)) mGraphBuild().layoutSavePending = 1;
    return;
  }
  if (k == 2) return GRDASPECT(errflag, endflag, WORK);
  mGraphAssert("GGENSUB", "618000");
  // LAYOUTCMD tests this after reading the subcommands and then returns without opening a page.
  mPlotState().abort = 1;
}

}  // namespace

void mLayoutPageBegin(WorkArea& WORK) {
  GBEGIN(WORK);
  if (Failed()) return;
  GANNOTDR(WORK);
  graphopt::OtherWords& other = mGraphOptions().other;
  other.layoutCounters[1] = other.layoutCounters[0];  // the page's segments so far are ordered
  // Both flags go up before GFINISH, so this finish runs in layout mode; mLayoutPageEnd lowers
  // them first, so its finish runs outside it.
  mGraphOptions().switches.layoutPageOpen = 1;
  mCommandCycle().layout = 1;
  GFINISH(WORK);
}

void mLayoutPageEnd(WorkArea& WORK) {
  if (!PageOpen()) return;
  if (Failed()) return GLAYCANCEL();
  mGraphOptions().switches.layoutPageOpen = 0;
  mCommandCycle().layout = 0;
  mGraphBuild().layoutSavePending = 0;
  GFINISH(WORK);
}

void mInstallEngineMacroLayoutEnd() { mSetMacroLayoutEnd(&g_macroLayoutEnd); }

void mCloseLayoutPage() {
  // Abandons the page whether or not an error is recorded, without GFINISH.
  if (PageOpen()) GLAYCANCEL();
}

void LAYOUTCMD(WorkArea& WORK) {
  if (Failed()) return;
  if (mArgCount() >= 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  if (PageOpen()) {
    const std::string_view text = "LAYOUT Already active. Use ENDLAYOUT.";
    return mPutError(text);
  }
  const GraphCommandWordScope scope("LAYO");
  Prepare(WORK);
  if (Failed()) return;
  // The abort flag is shared state, so one left by an earlier command would otherwise stop this
  // one at the test below.
  mPlotState().abort = 0;
  // Subcommands are read only when the command ends in a semicolon; a plain LAYOUT opens its page
  // at once.
  if (subc::LastChar() == ';') GPLOTSUBLINES(kKeywords, kPatterns, 2, Act, WORK, GANNOTSUB);
  if (mPlotState().abort == 1) return;
  if (Failed()) return;
  mLayoutPageBegin(WORK);
  if (Failed()) return;
  mPutLine("* NOTE  * Beginning LAYOUT mode.");
  mPutLine("          Type ENDLAYOUT to end mode.");
}

void ENDLAYOUTCMD(WorkArea& WORK) {
  if (!PageOpen()) return;
  if (Failed()) return GLAYCANCEL();
  // An argument here reports an error and leaves the page open, because mEndLayoutMode is not
  // reached.
  if (mArgCount() >= 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  mEndLayoutMode(WORK);
}

void mEndLayoutMode(WorkArea& WORK) {
  if (!PageOpen()) return;
  // Tested again because a macro's end of page comes here without passing through ENDLAYOUTCMD.
  if (Failed()) return GLAYCANCEL();
  const GraphCommandWordScope scope("ENDL");
  mLayoutPageEnd(WORK);
  // The finish can itself record an error, and then the closing note is left out.
  if (!Failed()) mPutLine("* NOTE  * Ending LAYOUT mode.");
}
