// RSContour and RSSurface: contour and surface plots of a fitted response surface
// (see SurfacePlotModel.h for the model and the grid). The graph model names the
// response column and its Quadratic Column; the subcommand lines go first to the
// common graph subcommands, then to the command's own table; each plot fills the
// grid of its factor pair, and the contour element (or the 3-D surface element)
// draws it as the current graph's data, the engine taking the graph's data, axis
// labels, default title and hold-values footnote from the response-surface panel
// installed for the run.
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/SurfacePlotModel.h"
#include "doe/design/SurfaceUnitsMarks.h"
#include "graph/elements/ContourElement.h"
#include "graph/elements/Graph3DCommand.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/SurfaceElement.h"
#include "graph/elements/View3DHandlers.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/ContourChartReaders.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/tools/GeometryTools.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kGraphs = 2;
// A footnote of 80 characters or more is written at 0.8 of the text size.
constexpr size_t kLongFootnote = 80;
constexpr double kLongFootnoteSize = 0.8;

// RSContour's keywords.
constexpr INT4 kContourCount = 11;
constexpr char kContourKeywords[] = "CONNAREALEVENLEVNMESHIGHLOW MIDDHOLDALLPSING";
static_assert(sizeof kContourKeywords == 4 * kContourCount + 1);
constexpr INT4 kContourPatterns[kContourCount] = {10920, 10920, 958, 958, 958, 0, 0, 0, 958, 0, 920};
enum ContourKey : INT4 { kConn = 1, kArea, kLeve, kNlev, kNmesC, kHighC, kLowC, kMiddC, kHoldC, kAllpC, kSingC };

// RSSurface's keywords.
constexpr INT4 kSurfaceCount = 21;
constexpr char kSurfaceKeywords[] =
    "SYMBPROJSURFNMESVPOSVTARVUP VFIEVPROHSRELSHALBRILIGHVBOXVASPHIGHLOW MIDDHOLDALLPSING";
static_assert(sizeof kSurfaceKeywords == 4 * kSurfaceCount + 1);
constexpr INT4 kSurfacePatterns[kSurfaceCount] = {10920, 10920, 10920, 958, 910, 910, 910, 910, 910, 910, 910,
                                                  910,   910,   910,   910, 0,   0,   0,   910, 0,   920};
enum SurfaceKey : INT4 {
  kSymb = 1, kProj, kSurf, kNmesS, kVpos, kVtar, kVup, kVfie, kVpro, kHsre, kLsha, kLbri, kLigh, kVbox, kVasp,
  kHighS, kLowS, kMiddS, kHoldS, kAllpS, kSingS
};

SurfacePlotState& S() { return mSurfacePlotState(); }
graphopt::GraphOptionState& O() { return mGraphOptions(); }
bool Refused(INT4 errflag) { return errflag != 0 || Failed(); }

// HOLD's values: k numbers or stored constants, none missing; RSContour also
// takes one column of k values.
void ReadHold(bool columnForm, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  SurfacePlotState& s = S();
  const INT4 n = mArgCount();
  std::vector<double> values;
  if (columnForm && n >= 1 && mArgKind(1) == VT_COL) {
    if (n > 1) return SUBCERR(msg::kIllegalArgument, errflag, endflag);
    const INT4 c = mArgRef(1);
    const INT4 rows = mIsRCInUse(VT_COL, c) ? mGetRCRowCt(VT_COL, c) : 0;
    if (rows == 0) return SUBCERR(msg::kNoDataInColumn, errflag, endflag);
    if (rows != s.k) {
      mPutError("Invalid number of entries in Hold column");
      errflag = 1, endflag = 1;
      return;
    }
    const double* v = mGetRCValuePtr(VT_COL, c);
    values.assign(v, v + rows);
  } else {
    if (n != s.k) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
    for (INT4 i = 1; i <= n; ++i) {
      values.push_back(ARGREAL(i, WORK));
      if (Failed()) return;
    }
  }
  // A missing hold value would leave every fitted value of the plot missing.
  for (const double v : values)
    if (v == kMissingValue) return SUBCERR(msg::kImproperMissingData, errflag, endflag);
  s.holds = values;
  s.holdMode = surfplot::kHold;
}

void ReadSingle(INT4& errflag, INT4& endflag) {
  SurfacePlotState& s = S();
  if (mArgCount() != 2) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
  s.single = {mArgRef(1), mArgRef(2)};
  s.plotMode = surfplot::kSingle;
  s.plots = 1;
}

void ReadMesh(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  GRDMESH(errflag, endflag, WORK);
  if (Refused(errflag)) return;
  const graphopt::ContourOptions& c = O().contour;
  if (c.block[0][0] != 0) S().nx = c.block[0][0];
  if (c.block[1][0] != 0) S().ny = c.block[1][0];
}

// The keywords both commands share, by meaning: false for another keyword.
bool Common(INT4 hold, bool columnHold, INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  SurfacePlotState& s = S();
  switch (k - hold) {
    case -3: s.holdMode = surfplot::kHigh; return true;
    case -2: s.holdMode = surfplot::kLow; return true;
    case -1: s.holdMode = surfplot::kMiddle; return true;
    case 0: ReadHold(columnHold, errflag, endflag, WORK); return true;
    case 1:
      s.plotMode = surfplot::kAllPairs;
      s.plots = s.k * (s.k - 1) / 2;
      return true;
    case 2: ReadSingle(errflag, endflag); return true;
    default: return false;
  }
}

void ContourAct(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  SurfacePlotState& s = S();
  switch (k) {
    case kConn: return GCONNRD(0, 1, errflag, endflag, WORK);
    case kArea: return GAREARD(1, errflag, endflag, WORK);
    case kLeve:
      GRDCOLOPT(errflag, endflag, WORK);
      if (!Refused(errflag)) s.levelsGiven = s.countGiven = true;
      return;
    case kNlev:
      GRDNLEVELS(errflag, endflag, WORK);
      if (!Refused(errflag)) s.levelsGiven = false, s.countGiven = true;
      return;
    case kNmesC: return ReadMesh(errflag, endflag, WORK);
    default:
      if (!Common(kHoldC, true, k, errflag, endflag, WORK)) {
        mSurfacePlotAssert("046000");
        mPlotState().abort = 1;
      }
  }
}

void SurfaceAct(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  switch (k) {
    case kSymb: return GSYMBRD(0, errflag, endflag, WORK);
    case kProj: return GPROJRD(errflag, endflag, WORK);
    case kSurf: return G3RDSURF(errflag, endflag, WORK);
    case kNmesS:
      ReadMesh(errflag, endflag, WORK);
      if (!Refused(errflag)) O().contour.flag = 0;
      return;
    case kVpos: return G3RDVPOS(errflag, endflag, WORK);
    case kVtar: return G3RDVTAR(errflag, endflag, WORK);
    case kVup: return G3RDVUP(errflag, endflag, WORK);
    case kVfie: return G3RDVFIE(errflag, endflag, WORK);
    case kVpro: return G3RDVPRO(errflag, endflag, WORK);
    case kHsre: return G3RDHSRE(errflag, endflag, WORK);
    case kLsha: return G3RDLSHA(errflag, endflag, WORK);
    case kLbri: return G3RDLBRI(errflag, endflag, WORK);
    case kLigh: return G3RDLIGH(errflag, endflag, WORK);
    case kVbox: return G3RDVBOX(errflag, endflag, WORK);
    case kVasp: return G3RDVASP(errflag, endflag, WORK);
    default:
      if (!Common(kHoldS, false, k, errflag, endflag, WORK)) {
        mSurfacePlotAssert("133600");
        mPlotState().abort = 1;
      }
  }
}

// The column of graph g of the model (a single column).
INT4 GraphColumn(INT4 g, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(g, x, y, z, WORK);
  return x.column > 0 ? x.column : y.column;
}

// The defaults, the two graphs, k, the subcommands and the model; false when the
// command ends without a graph. RSSurface reads as a 3-D graph and keeps the 3-D
// settings it read for every plot.
bool ReadCommand(bool surface, Graph3DSettings& settings, WorkArea& WORK) {
  SurfacePlotState& s = S();
  mSurfacePlotDefaults(s, surface);
  mStartPlotGraph(1);
  if (surface) O().switches.graphFamily = 3;
  GRESETOPT();
  O().switches.brushing = 1;
  const INT4 graphs = mGraphCore().panelCount;
  if (graphs != kGraphs) {
    // The messages print the count of graphs, which the graph model holds in
    // place of the argument list.
    mSetArgCount(graphs);
    return REPERR(graphs < kGraphs ? msg::kTooFewArguments : msg::kTooManyArguments, sev::kSevere), false;
  }
  const INT4 response = GraphColumn(1, WORK), model = GraphColumn(2, WORK);
  if (Failed()) return false;
  const double* q = mIsRCInUse(VT_COL, model) && mGetRCRowCt(VT_COL, model) > 0 ? mGetRCValuePtr(VT_COL, model)
                                                                               : nullptr;
  const double k = q != nullptr ? q[0] : kMissingValue;
  if (!(k >= surfplot::kFewestFactors && k <= surfplot::kMostFactors && k == static_cast<INT4>(k)))
    return REPERR(msg::kQuadraticFactors, sev::kSevere), false;
  s.k = static_cast<INT4>(k);
  GRQINIT(WORK);
  if (mSubcommandsFollow()) {
    if (surface)
      GPLOTSUBLINES(kSurfaceKeywords, kSurfacePatterns, kSurfaceCount, SurfaceAct, WORK);
    else
      GPLOTSUBLINES(kContourKeywords, kContourPatterns, kContourCount, ContourAct, WORK);
  }
  if (Failed() || mPlotState().abort == 1) return false;
  settings.kept = true;
  settings.view = O().view3d;
  settings.mesh = O().contour;
  settings.brushing = O().switches.brushing;
  RSMODREAD(model, response, s, WORK);
  return !Failed();
}

// The response-surface panel of the run: the grid of the current plot, the
// columns that name its axes and the hold-values footnote.
class PlotPanel : public ResponseSurfacePanel {
 public:
  explicit PlotPanel(const SurfacePlotState& s) : s_(s) {}
  void Update() {
    gridRows = s_.ny, gridColumns = s_.nx;
    xData = s_.xData, yData = s_.yData, zData = s_.zData;
    responseColumn = s_.responseColumn;
    xColumn = s_.xColumn, yColumn = s_.yColumn;
  }
  void RSHOLDNOTE(double x, double y, WorkArea& WORK) override {
    const std::string text = RSHOLDTEXT(s_);
    if (text.empty()) return;
    if (text.size() < kLongFootnote) return GTEXTAT(x, y, text);
    // A long note is written at 0.8 of the text size in a segment of its own:
    // the size put back afterwards then leaves the note's size in the picture.
    const double* W = WORK.Words(1) - 1;
    double& size = mGraphOptions().defaults.labelSize;
    const double saved = size;
    GOPENSEG("");
    size = kLongFootnoteSize;
    GLABELATTR(1, 1, W);
    GTEXTAT(x, y, text);
    GCLOSESEG();
    size = saved;
    GLABELATTR(1, 1, W);
  }

 private:
  const SurfacePlotState& s_;
};

// While the plots are drawn: the panel installed and the engine's plot flag set;
// the plots are counted as the command's graphs while they are drawn (the
// request's two panels are the response and the Quadratic Column).
class PlotScope {
 public:
  explicit PlotScope(PlotPanel& panel) {
    mSetResponseSurfacePanel(&panel);
    mGraphCore().responseSurface = 1;
  }
  ~PlotScope() {
    mGraphBuild().commandGraph = 0;
    mGraphCore().responseSurface = 0;
    mSetResponseSurfacePanel(nullptr);
  }
  PlotScope(const PlotScope&) = delete;
  PlotScope& operator=(const PlotScope&) = delete;
};

void DrawPlots(bool surface, const Graph3DSettings& settings, WorkArea& WORK) {
  SurfacePlotState& s = S();
  PlotPanel panel(s);
  const PlotScope scope(panel);
  graphopt::ContourOptions& c = O().contour;
  for (INT4 j = 1; j <= s.plots; ++j) {
    // Each plot is a graph of its own, with a graph file of its own numbered by
    // the plot.
    mGraphBuild().commandGraph = j;
    mResetGraphFilesOpened();
    RSGRID(j, s, WORK);
    panel.Update();
    // Each plot gets its own default levels unless levels were given.
    if (!s.levelsGiven) {
      c.two[1] = 0;
      if (!s.countGiven) c.two[0] = 0;
    }
    if (surface)
      SURFDRAW(settings, WORK);
    else
      GCONTDR(1, WORK);
  }
}

void RunPlotCommand(bool surface, WorkArea& WORK) {
  mPlotState() = PlotState{};
  GMODPARSE(WORK, WORK);
  Graph3DSettings settings;
  if (!Failed() && ReadCommand(surface, settings, WORK) && mPlotState().abort != 1) DrawPlots(surface, settings, WORK);
  if (mDOEAfterRSPlot() == 0) mPutError("Error modifing DOE design");
}

}  // namespace

void RSCONTOURCMD(WorkArea& WORK) { RunPlotCommand(false, WORK); }
void RSSURFACECMD(WorkArea& WORK) { RunPlotCommand(true, WORK); }
