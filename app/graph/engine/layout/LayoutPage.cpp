// Layout pages (see LayoutPage.h).
#include "graph/engine/layout/LayoutPage.h"

#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/FrameReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "macro/MacroCommands.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kSevere = 4;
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

void Line(std::string_view text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTLINE();
}

// A fresh graph with no panels and an empty request.
void Prepare(WorkArea& WORK) {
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

// LAYOUT's subcommand lines: the annotation subcommands, then GSAVE and ASPECT.
// False after ABORT.
bool ReadSubcommands(WorkArea& WORK) {
  SUBCSTORE(2, kKeywords, 4, 2, WORK, WORK);
  INT4 found = 0, errflag = 0, endflag = 0;
  readers::TakeNestedAbort();
  GANNOTSUB(readers::kRegister, found, errflag, endflag, WORK);
  for (INT4 line = 1; line <= readers::kLineLimit; ++line) {
    SUBCRESET();
    errflag = endflag = 0;
    GANNOTSUB(readers::kRead, found, errflag, endflag, WORK);
    INT4 result = found == 1 ? readers::LastResult() : 0;
    if (found == 0 && errflag == 0 && !Failed()) {
      SUBCRD4(kKeywords, kPatterns, 2, result, errflag, endflag, WORK, WORK);
      if (result == 4 && errflag == 0) mRefuseNotBuilt("GSAV", errflag, endflag);
      if (result == 5 && errflag == 0) GRDASPECT(errflag, endflag, WORK);
      if (result > 5) mGraphAssert("GGENSUB", "618000");
    }
    if (readers::TakeNestedAbort() || result == 1 || result > 5) return false;
    if (result == 2 && mParsedCommand().SubLevel < 1) CMDHELP(1);
    if (result == 3 || Failed()) return true;
    if (errflag > 0 && !subc::FromKeyboard()) return true;
    if (endflag == 1 && errflag == 0) return true;
  }
  return true;
}

}  // namespace

void mLayoutPageBegin(WorkArea& WORK) {
  GBEGIN(WORK);
  if (Failed()) return;
  GANNOTDR(WORK);
  graphopt::OtherWords& other = mGraphOptions().other;
  other.layoutCounters[1] = other.layoutCounters[0];  // the page's segments so far are ordered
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
  if (PageOpen()) GLAYCANCEL();
}

void LAYOUTCMD(WorkArea& WORK) {
  if (Failed()) return;
  if (GETNARG() >= 1) return REPERR(msg::kIllegalArgumentCount, kSevere);
  if (PageOpen()) {
    const std::string_view text = "LAYOUT Already active. Use ENDLAYOUT.";
    return OUTERROR(static_cast<INT4>(text.size()), text.data());
  }
  const GraphCommandWordScope scope("LAYO");
  Prepare(WORK);
  if (Failed()) return;
  if (subc::LastChar() == ';' && !ReadSubcommands(WORK)) return;
  if (Failed()) return;
  mLayoutPageBegin(WORK);
  if (Failed()) return;
  Line("* NOTE  * Beginning LAYOUT mode.");
  Line("          Type ENDLAYOUT to end mode.");
}

void ENDLAYOUTCMD(WorkArea& WORK) {
  if (!PageOpen()) return;
  if (Failed()) return GLAYCANCEL();
  if (GETNARG() >= 1) return REPERR(msg::kIllegalArgumentCount, kSevere);
  mEndLayoutMode(WORK);
}

void mEndLayoutMode(WorkArea& WORK) {
  if (!PageOpen()) return;
  if (Failed()) return GLAYCANCEL();
  const GraphCommandWordScope scope("ENDL");
  mLayoutPageEnd(WORK);
  if (!Failed()) Line("* NOTE  * Ending LAYOUT mode.");
}
