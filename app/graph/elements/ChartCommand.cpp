// The CHART command (see ChartCommand.h).
#include "graph/elements/ChartCommand.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/elements/CategoryPositions.h"
#include "graph/elements/ChartData.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/ContourChartReaders.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCount = 11;
// Each keyword takes exactly four characters, which is why BAR is padded. The order is that of the
// patterns below and of the Keyword numbers, so a new keyword must enter all three and kCount.
constexpr char kKeywords[] = "CLUSSTACCPERCUMUINCRDECRSYMBPROJCONNAREABAR ";
// The zero entries belong to the four keywords that Act handles by setting an option, without
// calling a reader.
constexpr INT4 kPatterns[kCount] = {251, 120, 0, 0, 0, 0, 10920, 10920, 10920, 10920, 10920};
enum Keyword : INT4 { kClus = 1, kStac, kCper, kCumu, kIncr, kDecr, kSymb, kProj, kConn, kArea, kBar };
// CellValue's code for the number of rows in a cell, missing values included.
constexpr INT4 kCountFunction = 8;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// Whether a chart keyword other than CLUSTER and STACK was read for this chart.
bool& OtherKeywordSeen() {
  // The flag outlives a command, so GCHARTRD clears it on panel 1 before any subcommand is read.
  static bool seen = false;
  return seen;
}

// The four lines that refuse CLUSTER or STACK after another chart keyword.
void RefuseLateGrouping(INT4& errflag) {
  constexpr std::string_view lines[] = {"          CUMULATIVE, CPERCENT, INCREASING, DECREASING, ",
                                        "          SYMBOL, CONNECT, PROJECT, AREA, and BAR.",
                                        "        * Subcommand ignored."};
  constexpr std::string_view first = "CLUSTER and STACK must be specified before ";
  mPutError(first);
  for (std::string_view l : lines) {
    mPutText(l);
    OUTFLUSH();
  }
  // Keyboard input goes on after RESERR with errflag untouched; for other input errflag tells the
  // caller of the refusal.
  if (subc::FromKeyboard()) {
    RESERR();
    return;
  }
  errflag = 1;
}

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // This test comes before the flag is set, so CLUSTER and STACK may follow each other in either
  // order, but neither may follow any other chart keyword.
  if ((k == kClus || k == kStac) && OtherKeywordSeen()) return RefuseLateGrouping(errflag);
  if (k != kClus && k != kStac) OtherKeywordSeen() = true;
  switch (k) {
    case kClus: return GRDCLUSTER(errflag, endflag, WORK);
    case kStac: return GRDSTACK(errflag, endflag, WORK);
    case kCper: O().chartAux.cpercent = 1; return;
    case kCumu: O().chartAux.cumulative = 1; return;
    // INCREASING and DECREASING share one field, so the one read last wins.
    case kIncr: mChartCategoryOrder().ordered = 1; return;
    case kDecr: mChartCategoryOrder().ordered = 2; return;
    case kSymb: return GSYMBRD(0, errflag, endflag, WORK);
    case kProj: return GPROJRD(errflag, endflag, WORK);
    case kConn: return GCONNRD(0, 1, errflag, endflag, WORK);
    case kArea: return GAREARD(1, errflag, endflag, WORK);
    case kBar: return GBARRD(0, errflag, endflag, WORK);
    default:
      mGraphAssert("GCHART", "093000");
      // Abort makes GCHARTRD stop before the categories are numbered and GCHARTDR return without
      // drawing.
      mPlotState().abort = 1;
  }
}

// Panel 1's look at every panel: equal lengths; a chart of one column counts the
// rows of each of its values.
bool PreparePanels(WorkArea& WORK) {
  const INT4 panels = mGraphCore().panelCount;
  for (INT4 p = 1; p <= panels; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    // GCHDATA pairs the two axes row by row, so unequal lengths are refused here.
    if (x.column != 0 && x.rows != y.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), false;
    if (x.column != 0) continue;
    // A chart of one column has no measured variable left for a function to work on.
    if (y.function != 0) return REPERR(msg::kGraphTypeNotAllowed, sev::kSevere), false;
    // The column becomes the categories; its rows are counted.
    GPANAXCOL(p, 1, y.column, WORK);
    // Axis 1 takes over the place and row count of the axis 2 data, so GCATPOS can number it like
    // any category variable.
    GPANAXOPTA(p, 1, y.data, WORK);
    GPANAXOPTB(p, 1, y.rows, WORK);
    GPANAXROLE(p, 1, 1, WORK);
    GPANAXROLE(p, 2, 0, WORK);
    GPANAXFUNC(p, 2, kCountFunction, WORK);
  }
  return true;
}

// The present measured values of the current panel, and the note of the others.
void MissingNote(const PanelAxis& y) {
  // A text column has no numeric values to compare with the missing value.
  if (y.column > 0 && mIsRCText(VT_COL, y.column) == MTRUE) return;
  INT4 missing = 0;
  const WorkArea& W = mWorkArea();
  for (INT4 i = 1; i <= y.rows; ++i) missing += W.Word(y.data + i) == kMissingValue ? 1 : 0;
  if (missing > 0) mNoteMissing(missing);
}

// The bars arranged as the subcommands ask; false after an error.
bool Arrange(INT4 k, WorkArea& WORK, WorkArea& IWORK) {
  // The order of the steps matters. Ordering needs the plain heights, percentages are taken of
  // heights already cumulated, and stacking needs the positions that clustering sets. Steps
  // limited to panel 1 treat all panels at once, so repeating them would accumulate twice;
  // GCHORDER and GCHCLUST also have work to do for each later panel.
  const graphopt::GraphOptionState& o = O();
  if (mChartCategoryOrder().ordered != 0) GCHORDER(WORK, IWORK);
  if (k == 1 && o.chartAux.cumulative == 1) GCHCUMU(WORK, IWORK);
  if (k == 1 && o.chartAux.cpercent == 1) GCHPCT(WORK, IWORK);
  if (o.other.chart.clusterColumn > 0) GCHCLUST(WORK, IWORK);
  if (k == 1 && o.other.chart.stackColumn > 0) GCHSTACK(WORK, IWORK);
  // GCHDATA recorded the bars before they were arranged, so each panel's record is made again from
  // the final positions and heights.
  if (k == 1)
    for (INT4 p = 1; p <= static_cast<INT4>(mChartBars().panels.size()); ++p) mChartPanelRecord(p, WORK);
  return !Failed();
}

// The grouping columns (count, place of their list) of the loaded element item.
std::pair<INT4, INT4> ElementGrouping(INT4 code) {
  const graphopt::GraphOptionState& o = O();
  switch (code) {
    case 57: return {o.area.itemValue1, o.area.itemValue2};
    case 55: return {o.project.itemValue1, o.project.itemValue2};
    case 52: return {o.connect.itemValue1, o.connect.itemValue2};
    case 50: return {o.symbol.itemValue[0], o.symbol.itemValue[1]};
    default: return {o.bar.itemValue[0], o.bar.itemValue[1]};
  }
}

// The loaded element's group lists over the current panel's bars: a grouping
// column is the cluster, stack or category column (the grouping reader allows no
// other in a chart), and each bar takes its cluster, stack or category number.
void InstallBarGroups(INT4 code, WorkArea& WORK) {
  const auto [c, list] = ElementGrouping(code);
  // An element without grouping columns gets no group lists.
  if (c <= 0) return;
  const graphopt::ChartGrouping& chart = O().other.chart;
  const ChartPanelBars& b = mChartBars().panels.at(static_cast<size_t>(O().panel - 1));
  std::vector<std::vector<double>> codes;
  std::vector<std::vector<INT4>> rows;
  for (INT4 j = 1; j <= c; ++j) {
    // The list's entries start one word after its place.
    const INT4 column = WORK.Int(list + j);
    if (column == chart.clusterColumn) {
      codes.emplace_back(b.clusters.begin(), b.clusters.end());
      rows.push_back(b.clusterRows);
    } else if (column == chart.stackColumn) {
      codes.emplace_back(b.stacks.begin(), b.stacks.end());
      rows.push_back(b.stackRows);
    } else {
      // These are the numbers after any reordering by GCHORDER, while the rows beside them still
      // name the first worksheet row of each category.
      codes.push_back(b.categories);
      rows.push_back(b.categoryRows);
    }
  }
  // The two lists run in parallel: entry j of each belongs to grouping column j and holds one
  // value per bar.
  mInstallPointGroups(codes, rows, WORK);
}

void DrawElements(WorkArea& WORK) {
  static constexpr INT4 kItems[] = {70, 57, 55, 52, 50};
  INT4 count = 0, start = 0;
  GRQFIND(kItems, 5, count, start, WORK);
  // Bars of a category share its room only when there is a cluster column; otherwise one bar takes
  // it.
  const INT4 clusterBars = O().other.chart.clusterColumn > 0 ? mChartBars().clusterBars : 1;
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    // Each found item is a pair: its position in kItems, counted from 1, and the number GITEMLOAD
    // needs to load it. A pair starting with 3 is therefore code 55.
    const INT4 code = kItems[WORK.Int(start + 2 * i) - 1];
    // The mark lets WRKSTP give back the work space of this element before the next one is loaded.
    const INT4 mark = WRKTOP(WORK);
    GITEMLOAD(code, WORK.Int(start + 2 * i + 1), mRequestWords(WORK));
    InstallBarGroups(code, WORK);
    if (!Failed()) {
      switch (code) {
        case 57: GAREADR(WORK); break;
        case 55: GPROJDR(WORK); break;
        case 52: GCONNDR(WORK); break;
        case 50: GSYMBDR(0, 0, nullptr, mItemLoaderContext().yRows, WORK); break;
        default: GBARDR(clusterBars, WORK);
      }
    }
    // Groups are cleared after a failure too, so they can't carry over to the next element.
    mClearPointGroups();
    WRKSTP(mark, WORK);
  }
  // Without any requested element the chart is drawn as plain bars.
  if (count > 0 || Failed()) return;
  GRSTBAR();
  GRSTFILL();
  GBARDR(clusterBars, WORK);
}

}  // namespace

void GCHARTRD(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  PlotState& state = mPlotState();
  state.abort = 0;
  graphopt::GraphOptionState& opt = O();
  state.graph = k;
  // GCATPOS and the drawing routines take the panel from the options, so it must be set before
  // they run.
  opt.panel = k;
  opt.switches.graphFamily = 2;
  // Overlaid panels keep the options of panel 1; otherwise each panel starts from reset ones.
  if (k == 1 || opt.switches.overlay == 0) GRESETOPT();
  if (k == 1) {
    GRSTAUX();
    mChartCategoryOrder() = ChartCategoryOrder{};
    OtherKeywordSeen() = false;
    // This must precede the numbering below: a chart of one column has no axis 1 data until its
    // column is moved there.
    if (!PreparePanels(WORK)) return;
    GRQINIT(WORK);
    if (subc::LastChar() == ';')
      GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK, GSUBCMDS, [] { OtherKeywordSeen() = true; });
    if (state.abort == 1 || Failed()) return;
    GDTSAMECHK(WORK);
  }
  const bool transposed = opt.switches.transpose == 1;
  INT4& same = opt.switches.sameAxes;
  // In a transposed chart the categories are drawn on the other axis, while their records stay on
  // axis 1. Modes 1 and 2 change places during GCATPOS, so a SAME of 2 is seen as 1 and shares the
  // categories. Modes 0 and 3 mean the same either way.
  if (transposed && (same == 1 || same == 2)) same = 3 - same;
  GCATPOS(WORK, WORK);
  if (transposed && (same == 1 || same == 2)) same = 3 - same;
}

bool GCHMISSCHK(WorkArea& WORK, WorkArea& IWORK) {
  (void)IWORK;
  // Panel 1 checks all panels, so later ones pass at once.
  if (O().panel != 1) return true;
  for (INT4 p = 1; p <= mGraphCore().panelCount; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    // Functions from 8 up count rows or missing values and have a result even when every value is
    // missing.
    if (y.function >= 8 || y.column <= 0) continue;
    if (mFGetRCMissingCt(VT_COL, y.column, 0) == y.rows) return REPERR(msg::kAllMissing, sev::kSevere), false;
  }
  return true;
}

void GCHARTDR(WorkArea& WORK, WorkArea& IWORK) {
  if (Failed() || mPlotState().abort == 1) return;
  graphopt::GraphOptionState& opt = O();
  const INT4 k = opt.panel;
  if (!GCHMISSCHK(WORK, IWORK)) return;
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  MissingNote(y);
  if (k == 1) {
    INT4 emptyCell = 0;
    // One call makes the bars of all panels; later panels find them in mChartBars.
    GCHDATA(emptyCell, WORK, IWORK);
    if (Failed()) return;
    if (emptyCell == 1) {
      constexpr std::string_view first = "CUMULATIVE cannot be used with empty or ";
      constexpr std::string_view second = "          nonexistent CLUSTER or STACK groups.";
      mPutError(first);
      mPutText(second);
      OUTFLUSH();
      return;
    }
  }
  if (!Arrange(k, WORK, IWORK)) return;
  if (opt.switches.transpose == 1) {
    if (k == 1) GSAMEAXES(WORK, IWORK);
    CategoryPositions& p = mCategoryPositions();
    // A transposed chart reads its categories from the axis 2 record. Panel 1 always swaps; later
    // panels swap again only in modes 0 and 1, and otherwise panel 1's swap still holds.
    if (opt.switches.sameAxes <= 1 || k == 1) std::swap(p.axis[0], p.axis[1]);
  }
  if (Failed()) return;
  // The panel record now names the arranged bars instead of worksheet rows, so it is read again
  // before drawing.
  GETPANEL(k, x, y, z, WORK);
  mUsePanelForElements(x, y);
  const INT4 categoryAxis = opt.switches.transpose == 1 ? 2 : 1;
  // An empty category record still gets one position.
  mPanelScales().positions[categoryAxis - 1] = std::max(1, mCategoryPositions().axis[categoryAxis - 1].count);
  mDrawGraph(k, [&WORK] {
    DrawElements(WORK);
    return true;
  }, WORK);
}

void GCHARTCMD(WorkArea& WORK) {
  mRunGraphCommand([&WORK](INT4 k) { GCHARTRD(k, WORK); }, [&WORK](INT4) { GCHARTDR(WORK, WORK); }, WORK);
}

void mDrawComposedChart(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  PlotState& state = mPlotState();
  state.abort = 0;
  state.graph = k;
  // GCHARTRD isn't run here, so the caller must already have set the options' panel to k: GCATPOS
  // and GCHARTDR read it there.
  GCATPOS(WORK, WORK);
  GCHARTDR(WORK, WORK);
}
