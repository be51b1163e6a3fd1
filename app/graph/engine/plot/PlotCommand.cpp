// The PLOT command: driver, subcommands and drawing (see PlotCommand.h).
#include "graph/engine/plot/PlotCommand.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Handed to SUBCERR in place of a msg:: code where GCHKRANGE has already been called for the bad
// argument.
constexpr INT4 kNoFurtherMessage = -1;

constexpr INT4 kCount = 10;
// Words of four characters packed without separators. A word's position is the number Act
// receives, so this string, kPatterns and Keyword must keep one order: PROJ starts at character 4,
// is word 2, and equals kProj.
constexpr char kKeywords[] = "SYMBPROJCONNAREAJITTNOJILOWENOBRXYSALOGS";
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 10920, 212, 0, 10920, 0, 0, 1115};
enum Keyword : INT4 { kSymb = 1, kProj, kConn, kArea, kJitt, kNoji, kLowe, kNobr, kXysa, kLogs };

// JITTER without amounts: the single-precision 0.025 on both axes.
constexpr double kDefaultJitter = static_cast<double>(0.025f);

graphopt::GraphOptionState& O() { return mGraphOptions(); }

}  // namespace

// Whatever is stored here switches jittering on, because GPLOTDRAW tests the first amount only
// against kMissingValue; even JITTER 0 0 counts as given.
void mPlotJitter(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double* const amounts = O().other.plot;
  const INT4 n = mArgCount();
  if (n == 0) {
    amounts[0] = amounts[1] = kDefaultJitter;
    return;
  }
  if (n != 2) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
  const double x = ARGREAL(1, WORK), y = ARGREAL(2, WORK);
  if (Failed()) return;
  // Both amounts are checked before either is stored, so JITTER 0.5 2 is refused whole and the
  // earlier amounts stay in effect.
  if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0) {
    GCHKRANGE(1, 0.0, 1.0, 1);
    return SUBCERR(kNoFurtherMessage, errflag, endflag);
  }
  amounts[0] = x;
  amounts[1] = y;
}

namespace {

// LOGSCALE a: axis 1 or 2.
void Logscale(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 a = ARGINT(1, WORK);
  if (Failed()) return;
  if (a != 1 && a != 2) {
    GCHKRANGE(2, 1.0, 2.0, 1);
    return SUBCERR(kNoFurtherMessage, errflag, endflag);
  }
  // The value 1 matters beyond being non-zero: CheckLogAxis names the LOGSCALE subcommand in its
  // warning only for a flag of exactly 1.
  O().tick.logScale[a - 1] = 1;
}

// One keyword of PLOT's own table.
void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  switch (k) {
    case kSymb:
      return GSYMBRD(0, errflag, endflag, WORK);
    case kProj:
      // The element codes 55, 52, 57 and 39 used in this switch are the ones mDrawPlotElements
      // looks up in the request; a code changed here must change in kElements too.
      return mGraphDataElements().read(55, 0, errflag, endflag, WORK);
    case kConn:
      return mGraphDataElements().read(52, 1, errflag, endflag, WORK);
    case kArea:
      return mGraphDataElements().read(57, 1, errflag, endflag, WORK);
    case kLowe:
      return mGraphDataElements().read(39, 0, errflag, endflag, WORK);
    case kJitt:
      return mPlotJitter(errflag, endflag, WORK);
    case kNoji:
      // The missing value is the "no jitter" mark that GPLOTDRAW looks for, so NOJITTER also
      // cancels a JITTER given on an earlier line.
      O().other.plot[0] = O().other.plot[1] = kMissingValue;
      return;
    case kNobr:
      O().switches.brushing = 0;
      return;
    case kXysa:
      return GRDXYSAME(errflag, endflag, WORK);
    case kLogs:
      return Logscale(errflag, endflag, WORK);
    default:
      // Reached only when the keyword table has a word without a case above; abort then makes
      // GPLOTSUBLINES stop and keeps the graph from being drawn.
      mGraphAssert("GPLOT", "093000");
      mPlotState().abort = 1;
  }
}

void ReadSubcommands(WorkArea& WORK) { GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK); }

// "* WARNING * LOG requires positive data." when the axis's data is not all
// above 0; the log scale of that axis is dropped.
void CheckLogAxis(INT4 axis, const PanelAxis& p, WorkArea& WORK) {
  // A reference, so clearing it at the end changes the option state itself, before GPLOTDRAW has
  // the graph built.
  INT4& flag = O().tick.logScale[axis - 1];
  if (flag == 0) return;
  double low = 0.0, high = 0.0;
  // The values start one word after p.data, hence the + 1. A minimum of exactly 0 fails the test
  // below: the data 0, 5, 10 loses its log scale.
  XMINMX(WORK.Words(p.data + 1), p.rows, low, high);
  if (low > 0.0) return;
  PUTTITLE();
  const std::string_view warning = "* WARNING * LOG requires positive data.";
  mPutText(warning);
  if (flag == 1) {
    const std::string_view ignored = axis == 1 ? "  LOGSCALE 1 Subcommand ignored." : "  LOGSCALE 2 Subcommand ignored.";
    mPutText(ignored);
  }
  OUTLINE();
  flag = 0;
}

// The rows where neither x nor y is missing.
INT4 CompleteRows(const PanelAxis& x, const PanelAxis& y, WorkArea& WORK) {
  // CMPROW takes work space for its row index. Only the count is wanted, so the space is given
  // back to the mark and index must not be used afterwards.
  const INT4 mark = WRKTOP(WORK);
  const INT4 addresses[2] = {x.data, y.data};
  INT4 count = 0, index = 0;
  CMPROW(2, addresses, x.rows, count, index, WORK, WORK);
  WRKSTP(mark, WORK);
  return count;
}

// The >= makes a column of 0 rows count as all missing, so GPLOTDRAW skips it as well.
bool AllMissing(const PanelAxis& p) { return mGetRCMissingCt(VT_COL, p.column) >= p.rows; }

}  // namespace

bool mDrawPlotElements(const PanelAxis& x, const PanelAxis& y, WorkArea& WORK) {
  graphopt::GraphOptionState& opt = O();
  // The worksheet rows of the points when the composing command gave them, else a
  // placeholder word and point i stands for row i.
  const INT4 rowsGiven = opt.other.pointRows > 0 ? 1 : 0;
  INT4 placeholder = opt.other.pointRows;
  // The symbol drawer is still handed a row pointer when no rows were given, so one word is
  // reserved to give it an address.
  if (rowsGiven == 0) WRKGET(1, kWorkDoubles, placeholder, WORK);
  if (Failed()) {
    // The graph is finished here, and false tells mDrawGraph not to finish it a second time.
    GFINISH(WORK);
    return false;
  }
  const double* rows = WORK.Words(placeholder);
  const INT4 brushRows = std::min(x.rows, y.rows);
  static constexpr INT4 kElements[] = {57, 55, 52, 50, 39};
  INT4 count = 0, start = 0;
  // GRQFIND leaves count pairs of integers at start: the 1-based place of the code in kElements,
  // then the item's position in the request. A pair beginning with 3 means kElements[2], code 52.
  GRQFIND(kElements, 5, count, start, WORK);
  // Moved back by one so that request[n] is word n of the work area, matching the 1-based
  // positions in p.
  const double* request = WORK.Words(1) - 1;
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kElements[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    GITEMLOAD(code, p, request);
    if (code == 50) {
      GSYMBDR(opt.switches.brushing, rowsGiven, rows, brushRows, WORK);
    } else {
      mGraphDataElements().draw(code, WORK);
    }
  }
  // Default symbols appear only when the request holds none of the five elements; a plot with
  // CONNECT alone therefore gets no symbols. A failure in the loop still returns true, which
  // leaves the finish to mDrawGraph.
  if (count == 0 && !Failed()) mDrawDefaultSymbols(x, y, rows, brushRows, WORK, rowsGiven);
  return true;
}

void mDrawDefaultSymbols(const PanelAxis& x, const PanelAxis& y, const double* rows, INT4 n, WorkArea& WORK,
                         INT4 rowsGiven) {
  graphopt::GraphOptionState& opt = O();
  // No item is loaded on this path, so settings left by an earlier one are reset, and the row
  // count and data addresses that GSYMBDR works from are filled in by hand.
  GRSTSYMB();
  GRSTBOX();
  GRSTLABEL();
  opt.symbol.rows = n;
  opt.symbol.xData = x.data;
  opt.symbol.yData = y.data;
  opt.symbol.itemValue[0] = opt.symbol.itemValue[1] = 0;
  GSYMBDR(opt.switches.brushing, rowsGiven, rows, n, WORK);
}

// Must run after the last GETPANEL and before the elements are drawn, since GITEMLOAD works from
// the addresses and row counts kept here.
void mUsePanelForElements(const PanelAxis& x, const PanelAxis& y) {
  ItemLoaderContext& context = mItemLoaderContext();
  context.xData = x.data;
  context.yData = y.data;
  context.xRows = x.rows;
  context.yRows = y.rows;
}

void GPLOTSUBLINES(const char* keywords, const INT4* patterns, INT4 count, PlotKeywordAction act,
                   WorkArea& WORK, CommonSubcommandReader common, PlotHelpNotice onHelp) {
  const INT4 width = 4, lists = 2;
  SUBCSTORE(lists, keywords, width, count, WORK, WORK);
  INT4 found = 0, errflag = 0, endflag = 0;
  // The result is dropped on purpose: the call clears an abort mark left over from before, which
  // the check inside the loop would otherwise take for this command's.
  readers::TakeNestedAbort();
  common(readers::kRegister, found, errflag, endflag, WORK);
  for (INT4 line = 1; line <= readers::kLineLimit; ++line) {
    SUBCRESET();
    errflag = endflag = 0;
    common(readers::kRead, found, errflag, endflag, WORK);
    INT4 result = found == 1 ? readers::LastResult() : 0;
    // The command's own table is tried only when the common reader neither recognised the line nor
    // reported an error, so a common subcommand wins over an own keyword that matches the same
    // text.
    if (found == 0 && errflag == 0 && !Failed()) {
      SUBCRD4(keywords, patterns, count, result, errflag, endflag, WORK, WORK);
      // Results 1 to 3 are ABORT, HELP and the end of the lines; own keywords follow from 4. A
      // result of 5 reaches act as 2, which is kProj in PLOT's table.
      if (result > 3 && errflag == 0 && !Failed()) act(result - 3, errflag, endflag, WORK);
    }
    // ABORT or the end of the input, here or in the lines of a subcommand.
    if (readers::TakeNestedAbort()) result = 1;
    if (result == 1) {
      mPlotState().abort = 1;
      return;
    }
    if (result == 2 && onHelp != nullptr) onHelp();
    if (result == 2) mShowHelpOfHelpLine();
    if (result == 3 || mPlotState().abort == 1 || Failed()) return;
    if (errflag > 0 && !subc::FromKeyboard()) return;
    // After an error typed at the keyboard this test fails even on a closing line, so the loop
    // goes on and the user can enter the subcommand again.
    if (endflag == 1 && errflag == 0) return;
  }
}

PlotState& mPlotState() {
  static PlotState state;
  return state;
}

void mStartPlotGraph(INT4 k) {
  PlotState& state = mPlotState();
  state.abort = 0;
  graphopt::GraphOptionState& opt = O();
  opt.switches.graphFamily = 2;
  state.graph = k;
  opt.panel = k;
}

void GPLOTSUB(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  mStartPlotGraph(k);
  graphopt::GraphOptionState& opt = O();
  // Graph 1 always starts afresh: an overlay flag there is the last command's.
  if (k == 1 || opt.switches.overlay == 0) GRESETOPT();
  // Set after the reset and before the subcommand lines are read, so that NOBRUSH on graph 1 can
  // still turn it off.
  opt.switches.brushing = 1;
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  // Unequal lengths are refused before the request is started; the later steps, such as the
  // missing count in GPLOTDRAW, rely on x.rows standing for both columns.
  if (x.rows != y.rows) {
    REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    return;
  }
  // Done once per command, because the later graphs draw from the request filled while graph 1 was
  // prepared.
  if (k == 1) GRQINIT(WORK);
  if (subc::LastChar() != ';') return;
  ReadSubcommands(WORK);
}

void GPLOTDRAW(INT4 noteFlag, WorkArea& WORK, WorkArea& IWORK, INT4 /*graphWindow: the smoother's*/) {
  PlotState& state = mPlotState();
  if (Failed() || state.abort == 1) return;
  graphopt::GraphOptionState& opt = O();
  const INT4 k = state.graph;
  // The panel drawn: graph k's for the command, the composition's own for a
  // composition, which draws each panel as graph 1.
  PanelAxis x, y, z;
  GETPANEL(opt.panel, x, y, z, WORK);
  if (AllMissing(x) || AllMissing(y)) return;
  if (k == 1) {
    GDTSAMECHK(WORK);
    if (Failed()) return;
  }
  // The log checks come before the axes are exchanged, while flag 0 still belongs to x and flag 1
  // to y.
  CheckLogAxis(1, x, WORK);
  CheckLogAxis(2, y, WORK);
  const INT4 complete = CompleteRows(x, y, WORK);
  if (Failed()) return;
  // With 20 rows of which 17 are complete, the note reports 3.
  if (complete < x.rows && noteFlag == 0) mNoteMissing(x.rows - complete);
  // GJITTER works on every panel at once, so it runs with graph 1 only; a call per graph would add
  // jitter to coordinates already jittered.
  if (opt.other.plot[0] != kMissingValue && k == 1) GJITTER(WORK, IWORK);
  if (k == 1 && opt.switches.transpose == 1) {
    // This too covers every panel, and a second call would exchange the axes back. The log flags
    // travel with their axes: LOGSCALE 1 alone, flags 1 and 0, becomes 0 and 1.
    GSAMEAXES(WORK, IWORK);
    std::swap(opt.tick.logScale[0], opt.tick.logScale[1]);
  }
  if (Failed()) return;
  // The axes fetched above may be out of date after the jitter or the exchange, so they are read
  // again before the elements are given their addresses.
  GETPANEL(opt.panel, x, y, z, WORK);
  mUsePanelForElements(x, y);
  mDrawGraph(k, [&] { return mDrawPlotElements(x, y, WORK); }, WORK);
}

void GPLOTCMD(WorkArea& WORK) {
  mRunGraphCommand([&WORK](INT4 k) { GPLOTSUB(k, WORK); }, [&WORK](INT4) { GPLOTDRAW(0, WORK, WORK, 0); }, WORK);
}

void mNoteMissing(INT4 missing) {
  PUTTITLE();
  constexpr std::string_view note = "* NOTE * N missing = ";
  mPutText(note);
  OUTINT(missing, 0);
  OUTLINE();
}

void mDrawGraph(INT4 k, const std::function<bool()>& elements, WorkArea& WORK) {
  // Graphs 2 and up of an overlay draw into the window and frame that graph 1 made; their
  // elements, annotation and finish calls still run.
  if (!(O().switches.overlay == 1 && k >= 2)) {
    GBEGIN(WORK);
    // A failure after the window was made (a panel scale, say) cancels the window
    // and closes what is open, as a failure while drawing does.
    if (Failed()) return GFINISH(WORK);
    GFRAMEDR(WORK);
  }
  if (!elements()) return;
  GANNOTDR(WORK);
  GFINISH(WORK);
}

void mRunGraphCommand(const std::function<void(INT4)>& read, const std::function<void(INT4)>& draw,
                      WorkArea& WORK) {
  // Starts from a clean state, so an ABORT in an earlier command cannot stop this one.
  mPlotState() = PlotState{};
  GMODPARSE(WORK, WORK);
  if (Failed()) return;
  const INT4 graphs = mGraphCore().panelCount;
  for (INT4 k = 1; k <= graphs; ++k) {
    read(k);
    // ABORT ends the whole command, not just graph k. There is no test for a failure here: PLOT's
    // two callbacks return at once after one, and a new callback has to do the same.
    if (mPlotState().abort == 1) return;
    draw(k);
  }
}
