// The contour element and the CONTOUR command (see ContourElement.h).
#include "graph/elements/ContourElement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ContourMesh.h"
#include "graph/elements/ContourTrace.h"
#include "graph/elements/Gridding.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/ContourChartReaders.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisScale.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCount = 8;
constexpr char kKeywords[] = "CONNAREALEVENLEVMESHNMESREGUIRRE";
static_assert(sizeof kKeywords == 4 * kCount + 1);
constexpr INT4 kPatterns[kCount] = {10920, 10920, 958, 958, 958, 958, 0, 158};
constexpr INT4 kConnectCode = 52, kAreaCode = 57;
constexpr INT4 kFewestPoints = 3;
// The nice levels: 4 to 7 scale values, or exactly n + 1 for NLEVELS n.
constexpr INT4 kFewestNiceValues = 4, kMostNiceValues = 7;
constexpr double kLevelTolerance = 1e-12;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  switch (k) {
    case 1: return GCONNRD(0, 1, errflag, endflag, WORK);
    case 2: return GAREARD(1, errflag, endflag, WORK);
    case 3: return GRDCOLOPT(errflag, endflag, WORK);
    case 4: return GRDNLEVELS(errflag, endflag, WORK);
    case 5: return mReadMeshSubcommand(MeshSubcommand::kValues, errflag, endflag, WORK);
    case 6: return mReadMeshSubcommand(MeshSubcommand::kCount, errflag, endflag, WORK);
    case 7: return mReadMeshSubcommand(MeshSubcommand::kRegular, errflag, endflag, WORK);
    case 8: return mReadMeshSubcommand(MeshSubcommand::kIrregular, errflag, endflag, WORK);
    default:
      mGraphAssert("GCONTOUR", "034600");
      mPlotState().abort = 1;
  }
}

// The z range of the panel's complete points, or with OVERLAY the range over all
// panels taken on panel 1 and kept for the others.
void ZRange(const ContourPoints& p, double& low, double& high, WorkArea& WORK) {
  low = *std::min_element(p.z.begin(), p.z.end());
  high = *std::max_element(p.z.begin(), p.z.end());
  graphopt::GraphOptionState& o = O();
  const INT4 panels = mGraphCore().panelCount;
  if (o.switches.overlay != 1 || panels < 2) return;
  ContourLevelRange& kept = mContourLevelRange();
  if (o.panel >= 2) {
    low = kept.low;
    high = kept.high;
    return;
  }
  for (INT4 k = 1; k <= panels && !Failed(); ++k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, WORK);
    for (INT4 i = 1; i <= z.rows && z.data != 0; ++i) {
      const double v = WORK.Word(z.data + i);
      if (v == kMissingValue) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  kept = {low, high};
}

// Draws each piece of the contour picture into the child of its level or band
// in the open set segment: "Connect" k for level k's lines, "Area" k for band k.
class ContourSegments : public ContourPieces {
 public:
  explicit ContourSegments(WorkArea& WORK) : WORK_(WORK) {}
  void GCPIECE(const double* x, const double* y, INT4 n, INT4 segment, INT4 kind) override {
    GOPENSEG((kind == 1 ? "Connect" : "Area") + std::to_string(segment));
    const std::span<const double> px(x, static_cast<size_t>(n)), py(y, static_cast<size_t>(n));
    if (kind == 1)
      GCONNLINE(px, py, segment, WORK_);
    else
      GAREAPOLY(px, py, segment, WORK_);
    GCLOSESEG();
  }

 private:
  WorkArea& WORK_;
};

// A scratch column (C500 upward, for the caller to free) holding the values,
// whose rows the legend shows as the groups' texts; 0 after a failure.
INT4 LegendColumn(std::span<const double> values, WorkArea& WORK) {
  INT4 c = 0;
  CAGETCOL(c, WORK);
  if (Failed() || c <= 0) return 0;
  const auto n = static_cast<INT4>(values.size());
  COLALC(n, c, 0, 1, WORK);
  if (Failed()) {
    CAFREECOL(c);
    return 0;
  }
  const INT4 d = mGetRCAddress(VT_COL, c);
  for (INT4 i = 0; i < n; ++i) WORK.SetWord(d + 1 + i, values[static_cast<size_t>(i)]);
  return c;
}

// Group k's attributes for its child and its legend key.
void GroupAttributes(INT4 code, INT4 k, WorkArea& WORK) {
  const double* W = mRequestWords(WORK);
  if (code == kConnectCode) {
    GLINEATTR(1);
    mGroupLineAttributes(k, W);
  } else {
    mAreaKeyStyle(k, W);
  }
}

// The legend of a display in the legend segment: its rows laid out over the
// band numbers (a row per band, labelled with the level at its upper edge; the
// top band's row has no label), then the key of each group: a key per band for
// the bands, a key per level for the lines. False after a failure.
bool DrawLegend(INT4 legendKey, INT4 code, const std::vector<double>& levels, WorkArea& WORK) {
  const auto bands = static_cast<INT4>(levels.size());
  const INT4 keys = code == kConnectCode ? bands - 1 : bands;
  const INT4 mark = WRKTOP(WORK);
  const INT4 column = LegendColumn(levels, WORK);
  INT4 list = 0;
  if (column != 0) WRKGET(1, kWorkIntegers, list, WORK);
  bool ok = column != 0 && !Failed();
  if (ok) {
    WORK.SetInt(list + 1, column);
    const INT4 kind = code == kConnectCode ? kLegendConnect : kLegendArea;
    ElementGroups groups;
    ok = mBuildElementGroups(1, list, bands, legendKey, kind, groups, WORK);
    for (INT4 k = 1; ok && k <= keys; ++k)
      mElementLegendKey(legendKey, kind, k, groups, [&] { GroupAttributes(code, k, WORK); }, WORK);
  }
  if (column != 0) CAFREECOL(column);
  WRKSTP(mark, WORK);
  return ok && !Failed();
}

// One display: its legend, its groups' children opened in order with their
// attributes, then the picture drawn into them. False after an error.
bool DrawDisplay(INT4 code, INT4 legendKey, const ContourMeshXY& mesh, const std::vector<double>& zi,
                 const std::vector<double>& levels, WorkArea& WORK) {
  const auto nlev = static_cast<INT4>(levels.size()) - 1;
  const INT4 groups = code == kConnectCode ? nlev : nlev + 1;
  const std::string_view child = code == kConnectCode ? "Connect" : "Area";
  if (legendKey != 0 && !DrawLegend(legendKey, code, levels, WORK)) return false;
  for (INT4 k = 1; k <= groups; ++k) {
    GOPENNUM(".", child);
    GDATAWIN();
    GroupAttributes(code, k, WORK);
    GCLOSESEG();
  }
  std::vector<INT4> bands(static_cast<size_t>(nlev + 1));
  for (INT4 k = 1; k <= nlev + 1; ++k) bands[static_cast<size_t>(k - 1)] = k;
  ContourSegments out(WORK);
  const auto nx = static_cast<INT4>(mesh.x.size()), ny = static_cast<INT4>(mesh.y.size());
  GCONTSRF(mesh.x, nx, mesh.y, ny, zi, nx, levels, bands, nlev, code == kConnectCode ? 1 : 0, out);
  return !Failed();
}

// The displays of the request in order (AREA 57, CONNECT 52), or one CONNECT
// display with default options.
bool DrawDisplays(const ContourMeshXY& mesh, const std::vector<double>& zi, const std::vector<double>& levels,
                  WorkArea& WORK) {
  static constexpr INT4 kItems[] = {kAreaCode, kConnectCode};
  INT4 count = 0, start = 0;
  GRQFIND(kItems, 2, count, start, WORK);
  if (Failed()) return false;
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Contour") : 0;
  GOPENNUM("Object/Data/Contour", "set");
  bool ok = true;
  if (count == 0) {
    GRSTCONN(), GRSTLABEL(), GRSTLINE();
    ok = DrawDisplay(kConnectCode, legendKey, mesh, zi, levels, WORK);
  }
  for (INT4 i = 0; i < count && ok; ++i) {
    const INT4 code = kItems[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    GITEMLOAD(code, p, mRequestWords(WORK));
    ok = !Failed() && DrawDisplay(code, legendKey, mesh, zi, levels, WORK);
  }
  GCLOSESEG();
  if (!ok) GFINISH(WORK);
  return ok;
}

}  // namespace

bool mMeshZValues(INT4 locate, const ContourPoints& p, const ContourMeshXY& mesh, std::vector<double>& zi) {
  const auto nx = static_cast<INT4>(mesh.x.size()), ny = static_cast<INT4>(mesh.y.size());
  zi.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), 0.0);
  const graphopt::ContourOptions& c = O().contour;
  if (c.flag == 1) {
    for (INT4 j = 1; j <= ny; ++j)
      for (INT4 i = 1; i <= nx; ++i) {
        const size_t node = static_cast<size_t>(j - 1) * static_cast<size_t>(nx) + static_cast<size_t>(i - 1);
        if (locate == 0) {
          zi[node] = node < p.z.size() ? p.z[node] : kMissingValue;
          continue;
        }
        const INT4 row = GCLOCROW(i, mesh.x, j, mesh.y, nx, ny, p.x, p.y);
        if (row == 0) return false;
        zi[node] = p.z[static_cast<size_t>(row - 1)];
      }
    return true;
  }
  const double fill = c.value != kMissingValue ? c.value : *std::min_element(p.z.begin(), p.z.end());
  std::fill(zi.begin(), zi.end(), fill);
  const auto n = static_cast<INT4>(p.x.size());
  std::vector<double> wk(static_cast<size_t>(14 * n));
  std::vector<INT4> iwk(static_cast<size_t>(7 * n));
  const INT4 faultsBefore = mErrorState().ERSEV0;
  GRIDINTP(n, p.x, p.y, p.z, nx, ny, mesh.x, mesh.y, zi, nx, wk, 14 * n, iwk, 7 * n);
  const bool fault = mFTakePendingFlag() != 0 || (mErrorState().ERSEV0 >= sev::kSevere && faultsBefore < sev::kSevere);
  if (fault) {
    constexpr std::string_view first = "Unable to do interpolation on specified mesh.";
    constexpr std::string_view second = "          Use default mesh or try a different mesh.";
    mPutError(first);
    mPutText(second);
    OUTFLUSH();
    return false;
  }
  return !Failed();
}

ContourLevelRange& mContourLevelRange() {
  static ContourLevelRange range;
  return range;
}

std::vector<double> ContourGivenLevels(std::span<const double> given, double zHigh) {
  std::vector<double> levels(given.begin(), given.end());
  levels.push_back(1.0 + std::max(given.back(), zHigh));
  return levels;
}

std::vector<double> ContourNiceLevels(double zLow, double zHigh, INT4 fewest, INT4 most) {
  ScaleInputs in;
  in.nmin = fewest;
  in.nmax = most;
  in.dmin = zLow;
  in.dmax = zHigh;
  in.toll = in.tolu = 0.99;
  in.tolerance = kLevelTolerance;
  const ScaleResult s = GSCALE(in);
  std::vector<double> levels;
  for (INT4 k = 1; k <= s.ticks; ++k) {
    double v = s.tmin + k * s.step;
    if (std::abs(v) < std::abs(kLevelTolerance * s.step)) v = 0.0;
    levels.push_back(v);
  }
  return levels;
}

std::vector<double> GCLEVELS(double zLow, double zHigh, WorkArea& WORK) {
  const graphopt::ContourOptions& c = O().contour;
  const INT4 n = c.two[0], place = c.two[1];
  if (n > 0 && place != 0) {
    std::vector<double> given(static_cast<size_t>(n));
    for (INT4 k = 1; k <= n; ++k) given[static_cast<size_t>(k - 1)] = WORK.Word(place + k);
    return ContourGivenLevels(given, zHigh);
  }
  if (n > 0) return ContourNiceLevels(zLow, zHigh, n + 1, n + 1);
  return ContourNiceLevels(zLow, zHigh, kFewestNiceValues, kMostNiceValues);
}

void GCONTRD(INT4 p, WorkArea& WORK) {
  if (Failed()) return;
  mStartPlotGraph(p);
  graphopt::GraphOptionState& o = O();
  graphopt::ContourOptions& c = o.contour;
  const graphopt::ContourOptions saved = c;
  if (p == 1 || o.switches.overlay == 0) {
    GRESETOPT();
  } else {
    c.two[0] = c.two[1] = 0;
  }
  o.switches.brushing = 1;
  if (p >= 2) {
    c.two[0] = saved.two[0];
    c.two[1] = saved.two[1];
    for (INT4 d = 0; d < 2; ++d) c.block[d][0] = saved.block[d][0], c.block[d][1] = saved.block[d][1];
    if (mMeshOptionsGiven()) c.flag = 0;
    // IRREGULAR and its fill value, read with the first panel, hold for every
    // panel as the levels and mesh do.
    if (saved.flag == 0) c.flag = 0;
    c.value = saved.value;
  }
  PanelAxis x, y, z;
  GETPANEL(p, x, y, z, WORK);
  if (x.rows != y.rows || x.rows != z.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  if (p == 1) GRQINIT(WORK);
  if (p == 1 && subc::LastChar() == ';') GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK);
}

void GCONTDR(INT4 locate, WorkArea& WORK) {
  if (Failed() || mPlotState().abort == 1) return;
  graphopt::GraphOptionState& o = O();
  const INT4 k = o.panel;
  // TRANSPOSE: the y column runs across and the x column up, for every panel.
  if (k == 1 && o.switches.transpose == 1) {
    GSAMEAXES(WORK, WORK);
    if (Failed()) return;
  }
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  ContourPoints points = mCompletePanelPoints(x, y, z, WORK);
  const auto rows = std::min({x.rows, y.rows, z.rows});
  if (static_cast<INT4>(points.x.size()) < rows) mNoteMissing(rows - static_cast<INT4>(points.x.size()));
  // The levels span the z values of the rows, before duplicates are merged.
  double zLow = 0.0, zHigh = 0.0;
  if (!points.z.empty()) ZRange(points, zLow, zHigh, WORK);
  if (GCDUPXY(points) < kFewestPoints) return REPERR(msg::kTooFewDistinctPoints, sev::kSevere);
  const std::vector<double> levels = GCLEVELS(zLow, zHigh, WORK);
  ContourMeshXY mesh;
  GCMESH(points, mesh, WORK);
  if (Failed()) return;
  std::vector<double> zi;
  if (!mMeshZValues(locate, points, mesh, zi)) return;
  mDrawGraph(k, [&] { return DrawDisplays(mesh, zi, levels, WORK); }, WORK);
}

void GCONTOURCMD(WorkArea& WORK) {
  // The legend keys of a contour plot are laid out by the graph command word,
  // which the reader does not copy for this command: it is set for the command.
  const GraphCommandWordScope word("CONT");
  mRunGraphCommand([&WORK](INT4 p) { GCONTRD(p, WORK); }, [&WORK](INT4) { GCONTDR(1, WORK); }, WORK);
}
