// The 3-D surface element and the SURF command (see SurfaceElement.h).
#include "graph/elements/SurfaceElement.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourElement.h"
#include "graph/elements/ContourMesh.h"
#include "graph/elements/DrawEntries.h"
#include "graph/elements/Graph3DCommand.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/View3DHandlers.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ContourChartReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "interp/ArgumentChecks.h"
#include "interp/InterpreterAccess.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

// Draws a surface over a rectangular x-y mesh built from a panel's points, with projection lines
// and symbols when asked for. SURFACECMD reads and draws panel by panel, while SURFDRAW draws from
// settings read earlier; both end in G3SURFDR, with different modes for the z values. G3SURFDR
// reduces the points to distinct ones, builds the mesh, finds its z values and lets mDraw3DGraph
// call DrawElements, which sends the surface to G3MESHDR. Settings pass through the graph option
// state, so they must be in place before G3SURFDR starts.
constexpr INT4 kFewestPoints = 3;
constexpr INT4 kSurfaceCode = 58, kProjectCode = 55, kSymbolCode = 50;
constexpr INT4 kCount = 18;
constexpr char kKeywords[] = "SYMBPROJSURFNMESMESHREGUIRREVPOSVTARVUP VFIEVPROHSRELSHALBRILIGHVBOXVASP";
// Four characters for each of the 18 keywords and the closing null make 73. The check catches a
// wrong length but not a wrong order, and the order must match kPatterns and the cases in Act.
static_assert(sizeof kKeywords == 4 * kCount + 1);
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 958, 958, 0,   158, 958, 958,
                                    958,   958,   958,   958, 958, 958, 958, 958, 958};

graphopt::GraphOptionState& O() { return mGraphOptions(); }

using Handler = void (*)(INT4&, INT4&, WorkArea&);
// Keywords 8 to 18 in table order: VPOS (8) is entry 0 and VASP (18) is entry 10. A keyword added
// before VPOS shifts the offset used in Act.
constexpr Handler kViewHandlers[] = {G3RDVPOS, G3RDVTAR, G3RDVUP,  G3RDVFIE, G3RDVPRO, G3RDHSRE,
                                     G3RDLSHA, G3RDLBRI, G3RDLIGH, G3RDVBOX, G3RDVASP};

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  switch (k) {
    case 1: return GSYMBRD(0, errflag, endflag, WORK);
    case 2: return GPROJRD(errflag, endflag, WORK);
    case 3: return G3RDSURF(errflag, endflag, WORK);
    case 4: return mReadMeshSubcommand(MeshSubcommand::kCount, errflag, endflag, WORK);
    case 5: return mReadMeshSubcommand(MeshSubcommand::kValues, errflag, endflag, WORK);
    case 6: return mReadMeshSubcommand(MeshSubcommand::kRegular, errflag, endflag, WORK);
    case 7: return mReadMeshSubcommand(MeshSubcommand::kIrregular, errflag, endflag, WORK);
    default:
      if (k >= 8 && k <= kCount) return kViewHandlers[k - 8](errflag, endflag, WORK);
      mGraphAssert("G3SURF", "033000");
      // The abort flag makes G3SURFDR and SURFDRAW return before they draw anything.
      mPlotState().abort = 1;
  }
}

// The mesh and the data elements of the request in order (surface, project,
// symbol), or the mesh with the default area attributes.
bool DrawElements(const ContourMeshXY& mesh, const std::vector<double>& zi, const PanelAxis& x, const PanelAxis& y,
                  const PanelAxis& z, WorkArea& WORK) {
  static constexpr INT4 kItems[] = {kSurfaceCode, kProjectCode, kSymbolCode};
  INT4 count = 0, start = 0;
  // Each item found is a pair of integers: its place in kItems from 1 and its position in the
  // request. A pair starting with 2 is a projection, kItems[1].
  GRQFIND(kItems, 3, count, start, WORK);
  if (Failed()) return false;
  const auto nx = static_cast<INT4>(mesh.x.size()), ny = static_cast<INT4>(mesh.y.size());
  mUse3DPanelForElements(x, y, z);
  if (count == 0) {
    GRSTFILL();
    G3MESHDR(nx, ny, mesh.x, mesh.y, zi, WORK);
  }
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kItems[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    // Loading comes first because G3MESHDR and GPROJDR receive no item argument; they work from
    // the shared options and request words.
    GITEMLOAD(code, p, mRequestWords(WORK));
    if (Failed()) break;
    if (code == kSurfaceCode)
      G3MESHDR(nx, ny, mesh.x, mesh.y, zi, WORK);
    else if (code == kProjectCode)
      GPROJDR(WORK);
    else
      mDraw3DSymbols(x, y, z, false, WORK);
  }
  if (!Failed()) return true;
  GFINISH(WORK);
  return false;
}

// The n distinct complete points become the panel's x, y and z columns (n rows
// each, in scratch space kept for the command), so that the scales, symbols and
// projection lines of the panel see the points the surface is drawn from.
void UseDistinctPoints(const ContourPoints& points, WorkArea& WORK) {
  const auto n = static_cast<INT4>(points.x.size());
  const std::vector<double>* columns[3] = {&points.x, &points.y, &points.z};
  for (INT4 a = 1; a <= 3; ++a) {
    INT4 place = 0;
    WRKGET(n, kWorkDoubles, place, WORK);
    if (Failed()) return;
    // The place returned by WRKGET is the word before the block, so the n values go to place + 1
    // up to place + n.
    for (INT4 i = 0; i < n; ++i) WORK.SetWord(place + 1 + i, (*columns[a - 1])[static_cast<size_t>(i)]);
    // The panel now refers to this scratch block, so the block must not be released here. Place
    // and row count are set together, since the old count would run past the n values.
    GPANAXOPTA(O().panel, a, place, WORK);
    GPANAXOPTB(O().panel, a, n, WORK);
  }
}

}  // namespace

void G3SURFRD(INT4 p, Graph3DSettings& settings, WorkArea& WORK) {
  mRead3DPanel(p, kKeywords, kPatterns, kCount, Act, settings, WORK);
}

void G3RDSURF(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  // The item is opened before its attribute lines are read, and a failure here leaves them unread.
  GRQITEM(kSurfaceCode, nullptr, 0, WORK);
  if (Failed()) return;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 2, found, e, end, WORK); }};
  readers::ReadItemLines(attributeReaders, errflag, endflag, WORK, "G3GENSUB", "435500");
}

void G3MESHDR(INT4 nx, INT4 ny, std::span<const double> x, std::span<const double> y, std::span<const double> z,
              WorkArea& WORK) {
  if (Failed()) return;
  // The factors are widened before multiplying, so that a large mesh does not overflow INT4.
  std::vector<double> points(static_cast<size_t>(3) * static_cast<size_t>(nx) * static_cast<size_t>(ny));
  size_t at = 0;
  // x runs fastest, giving ny rows of nx vertices, the order in which z is stored and the mesh is
  // inserted below. With nx = 3, the vertex i = 1, j = 2 takes z[7], and its three coordinates
  // start at points[21].
  for (INT4 j = 0; j < ny; ++j)
    for (INT4 i = 0; i < nx; ++i) {
      points[at++] = G3MAPAX(1, x[static_cast<size_t>(i)]);
      points[at++] = G3MAPAX(2, y[static_cast<size_t>(j)]);
      points[at++] = G3MAPAX(3, z[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)]);
    }
  GOPENNUM("Object/Data", "Surface");
  mGWInsertMesh(ny, nx, points.data());
  GraphDrawing& d = mGraphDrawing();
  d.setVisibility("edges=mesh quads only");
  d.setVisibility("markers=off");
  // FSTRING is built from a bare pointer and a length, so the text is kept in a named string that
  // lives through the call.
  std::string lights = "?Picture/Include/Lights";
  mGWIncludeSegment(FSTRING{lights.data(), static_cast<INT4>(lights.size())}, static_cast<INT4>(lights.size()));
  GDATAWIN();
  const gtools::StyleTable& styles = gtools::mStyleTable();
  GLINEATTR(styles.inUse[0]);
  GFILLATTR(styles.inUse[3] + 1);
  GAREAATTR(1, 1, mRequestWords(WORK));
  GCLOSESEG();
  G3BITMAP();
}

void G3SURFDR(INT4 mode, WorkArea& WORK) {
  if (Failed() || mPlotState().abort == 1) return;
  PanelAxis x, y, z;
  GETPANEL(O().panel, x, y, z, WORK);
  ContourPoints points = mCompletePanelPoints(x, y, z, WORK);
  const INT4 rows = std::min({x.rows, y.rows, z.rows});
  // The note is made before GCDUPXY merges points, so rows that only repeat an x-y place are not
  // reported as missing.
  if (static_cast<INT4>(points.x.size()) < rows) mNoteMissing(rows - static_cast<INT4>(points.x.size()));
  const INT4 n = GCDUPXY(points);
  // Three distinct points are the fewest a surface is drawn from; with fewer the plot ends in a
  // severe error before any mesh is built.
  if (n < kFewestPoints) return REPERR(msg::kTooFewDistinctPoints, sev::kSevere);
  // The columns are replaced when rows were lost for either reason. Of 12 rows with one incomplete
  // and two at the same place, 10 points remain, and 10 < 12.
  if (n < rows) UseDistinctPoints(points, WORK);
  if (Failed()) return;
  // The panel may now refer to the reduced columns, so the copies fetched at the start are out of
  // date.
  GETPANEL(O().panel, x, y, z, WORK);
  ContourMeshXY mesh;
  GCMESH(points, mesh, WORK);
  if (Failed()) return;
  std::vector<double> zi;
  // Without z values there is nothing to draw, and the method leaves before the graph is begun.
  if (!mMeshZValues(mode, points, mesh, zi)) return;
  // The callback holds the mesh, z values and columns by reference to locals, so it must run
  // before this method returns.
  mDraw3DGraph([&] { return DrawElements(mesh, zi, x, y, z, WORK); }, WORK);
}

void SURFACECMD(WorkArea& WORK) {
  const GraphCommandWordScope word("SURF");
  Graph3DSettings settings;
  mRunGraphCommand(
      [&](INT4 p) { G3SURFRD(p, settings, WORK); },
      [&WORK](INT4) { G3SURFDR(1, WORK); }, WORK);
}

void SURFDRAW(const Graph3DSettings& settings, WorkArea& WORK) {
  // After a failure or an abort the options are left as they are, since nothing will be drawn from
  // them.
  if (Failed() || mPlotState().abort == 1) return;
  // Each plot starts from the settings read with the command, whatever the
  // drawing of an earlier plot left in the options.
  graphopt::GraphOptionState& o = O();
  // G3SURFDR takes only a mode, so the view, mesh and brushing settings have to be copied into the
  // options before the call.
  o.view3d = settings.view;
  o.contour = settings.mesh;
  o.switches.brushing = settings.brushing;
  G3SURFDR(0, WORK);
}
