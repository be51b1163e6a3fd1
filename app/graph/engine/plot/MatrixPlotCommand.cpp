// The MATRIXPLOT command (see MatrixPlotCommand.h).
#include "graph/engine/plot/MatrixPlotCommand.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/Views.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/PanelScale.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

namespace mp = matrixplot;

constexpr INT4 kDataRegionItem = 18;
constexpr INT4 kNoFurtherMessage = -1;
constexpr INT4 kCount = 14;
// Four characters per keyword, short ones filled up with blanks. The n-th keyword, the n-th entry
// of kPatterns and the value n in Keyword belong together, so an insertion must be made at the
// same place in all three; the assertion checks only the length of the string.
constexpr char kKeywords[] = "SYMBPROJCONNAREAJITTNOJILL  UR  FULLDIAGBOUNRCSPLOWENOBR";
static_assert(sizeof kKeywords == 4 * kCount + 1);
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 10920, 212, 0, 0, 0, 0, 0, 0, 1212, 10920, 0};
enum Keyword : INT4 { kSymb = 1, kProj, kConn, kArea, kJitt, kNoji, kLl, kUr, kFull, kDiag, kBoun, kRcsp, kLowe, kNobr };

graphopt::GraphOptionState& O() { return mGraphOptions(); }
MatrixPlotState& M() { return mMatrixPlot(); }
// The cell being worked on. M().row and M().column must be set before this is used; Cell and
// mDrawMatrixPanels do so.
mp::Cell& Current() { return M().layout.At(M().row, M().column); }

void Line(std::string_view text) {
  PUTTITLE();
  mPutText(text);
  OUTLINE();
}

// RCSPACE s, or RCSPACE r c: spacings in [0, 1] or the subcommand changes nothing.
void Spacing(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n != 1 && n != 2) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
  // A single number serves for both directions: RCSPACE 0.02 sets rows and columns to 0.02.
  // Negative values are refused below, which keeps them free as the sign for automatic spacing in
  // mMatrixGeometry.
  const double r = ARGREAL(1, WORK), c = n == 2 ? ARGREAL(2, WORK) : r;
  if (Failed()) return;
  if (r < 0.0 || r > 1.0 || c < 0.0 || c > 1.0) {
    GCHKRANGE(1, 0.0, 1.0, 1);
    return SUBCERR(kNoFurtherMessage, errflag, endflag);
  }
  M().rowSpacing = r;
  M().columnSpacing = c;
}

// Called back for each subcommand with its keyword number k. The form and label subcommands only
// store their choice, the last one given winning; MLAYOUT turns it into cells after the
// subcommands have been read.
void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  mp::Layout& l = M().layout;
  switch (k) {
    case kSymb: return GSYMBRD(0, errflag, endflag, WORK);
    case kProj: return mGraphDataElements().read(55, 0, errflag, endflag, WORK);
    case kConn: return mGraphDataElements().read(52, 1, errflag, endflag, WORK);
    case kArea: return mGraphDataElements().read(57, 1, errflag, endflag, WORK);
    case kLowe: return mGraphDataElements().read(39, 0, errflag, endflag, WORK);
    case kJitt: return mPlotJitter(errflag, endflag, WORK);
    // The missing x amount also keeps MPLOTDRAW from calling GJITTER at all.
    case kNoji: O().other.plot[0] = O().other.plot[1] = kMissingValue; return;
    case kLl: l.form = mp::kLowerLeft; return;
    case kUr: l.form = mp::kUpperRight; return;
    case kFull: l.form = mp::kFull; return;
    case kDiag: l.labelMode = mp::kDiagonal; return;
    case kBoun: l.labelMode = mp::kBoundary; return;
    case kRcsp: return Spacing(errflag, endflag, WORK);
    case kNobr: O().switches.brushing = 0; return;
    default:
      mGraphAssert("GMTXPLOT", "065500");
      mPlotState().abort = 1;
  }
}

// "* NOTE * N missing = n" for the rows where x or y is missing.
void NoteMissing(const PanelAxis& x, const PanelAxis& y, WorkArea& WORK) {
  // The mark lets the row index made by CMPROW go back to the work area before any return, also
  // after a failure.
  const INT4 mark = WRKTOP(WORK);
  const INT4 addresses[2] = {x.data, y.data};
  INT4 count = 0, index = 0;
  CMPROW(2, addresses, x.rows, count, index, WORK, WORK);
  WRKSTP(mark, WORK);
  // With 50 rows of which 47 are complete the note says 3; with no incomplete row nothing is
  // printed.
  if (Failed() || count >= x.rows) return;
  const std::string_view note = "* NOTE * N missing = ";
  mPutText(note);
  OUTINT(x.rows - count, 0);
  OUTLINE();
}

// Sets the region that the following drawing calls use. Only the x and y entries change; entries 2
// and 5, the z limits, keep their values. It also overwrites margins 3 and 4, from which MGEOM
// takes the graph's own settings, so those must be read beforehand.
void SetRegion(const double* data, double horizontal, double vertical) {
  graphopt::RegionDefaults& g = O().regions;
  for (INT4 i : {0, 1, 3, 4}) g.data[i] = data[i];
  g.margins[0] = g.margins[3] = horizontal;
  g.margins[1] = g.margins[4] = vertical;
}

// Draws cell (row, column) of graph k.
void Cell(INT4 row, INT4 column, INT4 k, WorkArea& WORK) {
  // The position is stored first because both calls below find their cell through Current().
  M().row = row;
  M().column = column;
  MPLOTSUB(k, WORK);
  if (mPlotState().abort == 1 || Failed()) return;
  MPLOTDRAW(WORK);
}

// The annotation over the whole grid, with the graph's own data region and text
// factor back, and the graph shown.
void FinishGrid(WorkArea& WORK) {
  MatrixPlotState& m = M();
  if (mGraphBuild().windowOpen == 0) return;
  // MGEOM saved this region and the text factor at the first cell, before replacing them with the
  // cell's values.
  SetRegion(m.region, O().regions.margins[0], O().regions.margins[1]);
  O().defaults.labelSizeFactor = m.textFactor;
  // The annotation is clipped, if at all, to the whole grid as one region.
  const double* f = O().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
  // The region is in fractions of the figure and is scaled to it here: a figure from 0.5 to 1.0
  // with a region from 0.1 to 0.9 gives 0.55 to 0.95.
  const double w = f[3] - f[0], h = f[4] - f[1];
  mClipRegions().current =
      O().switches.dataClipping == 1
          ? GCLIPREG({f[0] + m.region[0] * w, f[0] + m.region[3] * w, f[1] + m.region[1] * h, f[1] + m.region[4] * h}, 1)
          : 1;
  if (!Failed() && mPlotState().abort == 0) GANNOTDR(WORK);
  // The phase is raised before GFINISH, so that this closing call can be told from those made for
  // single cells, which run in phase 0 or 1.
  mGraphBuild().matrixPhase = 2;
  GFINISH(WORK);
}

// The command line with its continuation lines (ending in "&" or "++") joined,
// blank lines skipped, while the whole fits the input line; false after an error.
bool JoinContinuedLines(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  // The text is copied because each RDCMD below reads its line into the same buffer.
  std::string text(pc.InputLine.data(), static_cast<size_t>(std::max(pc.InputEnd, INT4{0})));
  const auto mark = [&text]() -> size_t {
    if (!text.empty() && text.back() == '&') return 1;
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "++") == 0 ? 2 : 0;
  };
  for (size_t n = mark(); n > 0; n = mark()) {
    // The mark is removed and the next line follows directly, with no blank added: "C1 &" and "C2"
    // give "C1 C2", but "C1&" and "C2" give "C1C2".
    text.erase(text.size() - n);
    do {
      INT4 position = 0, wordEnd = 0;
      RDCMD(position, ++pc.StrictLines, wordEnd, WORK);
      if (Failed() || mReaderState().EndOfInput > 0) return false;
    } while (pc.InputEnd < 1);
    if (text.size() + static_cast<size_t>(pc.InputEnd) > kInputLineLength) {
      const std::string_view error = "MATRIXPLOT command with its continuation lines is too long.";
      mPutError(error);
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
    text.append(pc.InputLine.data(), static_cast<size_t>(pc.InputEnd));
  }
  return mSetCommandLine(text);
}

// A plain list of columns becomes one group, "(...)", read as the square form;
// parentheses without "*" are refused (138), as is a line without arguments (144).
bool ListAsGroup() {
  const ParsedCommand& pc = mParsedCommand();
  std::string text(pc.InputLine.data(), static_cast<size_t>(std::max(pc.InputEnd, INT4{0})));
  bool quoted = false, parenthesis = false, star = false;
  INT4 depth = 0;
  // Characters between single quotes are skipped, so a quoted name may contain parentheses or a
  // star without changing how the line is read.
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') parenthesis = true, ++depth;
    if (c == ')') parenthesis = true, --depth;
    if (c == '*') star = true;
  }
  // Unbalanced parentheses are not refused here; such a line passes unchanged to GMODPARSE.
  if (parenthesis && !star && depth == 0) return REPERR(msg::kGraphTypeNotAllowed, sev::kSevere), false;
  if (parenthesis || star) return true;
  const size_t word = text.find_first_of("Mm");
  // The search for the blank that ends the command word starts after its first four letters.
  // "MATRIXPLOT C1 C2 C3;" becomes "MATRIXPLOT (C1 C2 C3);", the final semicolon or period staying
  // outside the group.
  const size_t blank = word == std::string::npos ? word : text.find(' ', word + 4);
  if (blank == std::string::npos) return REPERR(msg::kNoValidGraphs, sev::kSevere), false;
  size_t end = text.size();
  if (end > blank + 1 && (text[end - 1] == ';' || text[end - 1] == '.')) --end;
  std::string grouped;
  grouped.reserve(text.size() + 2);
  grouped.append(text, 0, blank + 1);
  grouped.push_back('(');
  grouped.append(text, blank + 1, end - blank - 1);
  grouped.push_back(')');
  grouped.append(text, end, std::string::npos);
  // The line is two characters longer now, so one that just fitted before can be refused here.
  return mSetCommandLine(grouped);
}

void DrawCells(WorkArea& WORK) {
  MatrixPlotState& m = M();
  m.layout.At(1, 1).drawn = 1;
  // The first call does more than draw: for graph 1, MPLOTSUB reads the subcommands and runs
  // MLAYOUT. The list of graphs and the final number of columns exist only afterwards, which is
  // why they are read below it.
  Cell(1, 1, 1, WORK);
  const mp::Layout& l = m.layout;
  const INT4 count = static_cast<INT4>(l.graphs.size());
  // Without a list, graph 1 is already done and the loop starts at 2. With a list, the first call
  // only set up the window, so the loop starts at entry 1. The cell comes from the position i, not
  // from the graph number: for n = 4 with LL and BOUNDARY, entry 5 is graph 10 and goes to row 2,
  // column 2 of the 3 x 3 grid.
  for (INT4 i = l.listed != 0 ? 1 : 2; i <= count && mPlotState().abort == 0 && !Failed(); ++i)
    Cell((i - 1) / l.columns + 1, (i - 1) % l.columns + 1, l.graphs[static_cast<size_t>(i - 1)], WORK);
  FinishGrid(WORK);
}

// The matrix plot's state on entry and on leaving.
void Begin() {
  // All settings of an earlier matrix plot are dropped here, so the layout must be filled in after
  // Begin, not before.
  M() = MatrixPlotState{};
  mPlotState() = PlotState{};
  O().switches.overlay = 0;
  mItemLoaderContext().matrixPlot = 1;
  mGraphBuild().matrixPhase = 0;
}
void End() {
  // The item loader and the graph build are shared with other graphs, so their matrix flags must
  // be cleared on every way out. The callers therefore have no return between Begin and End.
  ItemLoaderContext& context = mItemLoaderContext();
  context.matrixPlot = 0;
  context.matrixForm = 0;
  context.matrixAxisSide = 1;
  mGraphBuild().matrixPhase = 0;
  M().layout.form = M().layout.labelMode = 0;
}

}  // namespace

bool mSetCommandLine(const std::string& text) {
  ParsedCommand& pc = mParsedCommand();
  if (text.size() > kInputLineLength) {
    const std::string_view error = "MATRIXPLOT command with its continuation lines is too long.";
    mPutError(error);
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  // The length is checked before anything is changed. The blanks wipe out the rest of a longer
  // earlier line, and InputContinues is cleared because the text is already complete.
  std::fill(pc.InputLine.begin(), pc.InputLine.end(), ' ');
  std::copy(text.begin(), text.end(), pc.InputLine.begin());
  pc.InputEnd = static_cast<INT4>(text.size());
  pc.InputContinues = 0;
  return true;
}

MatrixPlotState& mMatrixPlot() {
  static MatrixPlotState state;
  return state;
}

// Prepares graph k. Graph 1 also does the work for the whole command: it resets the options, reads
// the subcommands and computes the layout. Later graphs only look up their panel and check it.
void MPLOTSUB(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  PlotState& plot = mPlotState();
  plot.abort = 0;
  plot.graph = k;
  graphopt::GraphOptionState& opt = O();
  opt.switches.graphFamily = 2;
  opt.panel = k;
  if (k == 1) {
    GRESETOPT();
    // These defaults must come after GRESETOPT and before the subcommands, so that NOBRUSH can
    // still switch brushing off.
    opt.switches.brushing = 1;
    // The whole matrix is one clip region: points are not held to a cell's limits.
    opt.switches.dataClipping = 0;
  }
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  const bool same = x.column == y.column;
  // A variable against itself is not drawn. Graph 1 must go on all the same, since the subcommands
  // are read there; in a square grid it is such a pair.
  if (same) Current().drawn = 0;
  if (same && k != 1) return;
  if (x.rows != y.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  if (k != 1) return;
  GRQINIT(WORK);
  if (subc::LastChar() == ';') GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK);
  if (plot.abort == 1 || Failed()) return;
  mp::Layout& l = M().layout;
  // MLAYOUT must follow the subcommands, because they set the form and label mode it reads.
  MLAYOUT(l);
  if (l.diagonalWithdrawn != 0) Line("* NOTE  * Diagonal labeling only valid for MATR C..C");
  ItemLoaderContext& context = mItemLoaderContext();
  context.matrixForm = l.form;
  context.matrixAxisSide = l.axisSide;
  // MLAYOUT has just rebuilt the cells, so the mark made above is lost and is set again. With a
  // list, cell (1, 1) belongs to another graph (graph 5 for n = 4 with LL) and must stay drawn.
  if (same && l.listed == 0) {
    Current().drawn = 0;
    if (l.square == 0 && M().row != l.rows) Current().xTickLabels = 0;
  }
}

void MGEOM(WorkArea& WORK) {
  if (Failed()) return;
  MatrixPlotState& m = M();
  graphopt::GraphOptionState& o = O();
  const bool first = m.row == 1 && m.column == 1;
  // With a list, cell (1, 1) is visited twice, by the set-up pass and by the first listed graph. A
  // second run would take the cell's own box for the graph's region and draw the box again; the
  // region set by the first pass is still in force.
  if (first && m.layout.listed != 0 && m.boxesComputed != 0) return;
  if (first) {
    for (INT4 i = 0; i < 6; ++i) m.region[i] = o.regions.data[i];
    m.textFactor = o.defaults.labelSizeFactor;
    const mp::Box region{m.region[0], m.region[1], m.region[3], m.region[4]};
    // Margins 3 and 4 still hold the graph's settings at this point; SetRegion below replaces them
    // with the cell's.
    m.geometry = mp::mMatrixGeometry(m.layout.rows, m.layout.columns, region, m.rowSpacing, m.columnSpacing,
                                     o.regions.margins[3], o.regions.margins[4]);
    m.boxesComputed = 1;
    if (m.geometry.spacingTooLarge != 0) Line("* NOTE * rscpace value too large - defaults used.");
    if (m.geometry.marginsTooLarge != 0) Line("* NOTE * Margin values too large - defaults used.");
    o.defaults.labelSizeFactor = m.textFactor * m.geometry.textFactor;
  }
  const mp::CellBoxes& b = m.geometry.At(m.row, m.column, m.layout.columns);
  const double box[6] = {b.outer.left, b.outer.bottom, 0.0, b.outer.right, b.outer.top, 0.0};
  SetRegion(box, b.horizontalMargin, b.verticalMargin);
  if (Current().drawn != 0) MPANELBOX(WORK);
}

void MPANELBOX(WorkArea& WORK) {
  if (Failed()) return;
  GOPENNUM("Region/Data Box", "Box");
  mSetFigureView();
  const gtools::StyleTable& styles = gtools::mStyleTable();
  // The default attributes come first, so that those of the DATA subcommand can replace them.
  GLINEATTR(styles.inUse[0]);
  GFILLATTR(styles.inUse[3]);
  // The DATA subcommand's area attributes fill every cell's box; its region is
  // not used (each cell has its own).
  const GraphBuildState& build = mGraphBuild();
  if (build.matrixDataItems[1] > 0) {
    const double* W = mRequestWords(WORK);
    GITEMLOAD(kDataRegionItem, build.matrixDataItems[0], W);
    GAREAATTR(1, 1, W);
    // The segment is open from GOPENNUM on and has to be closed on this way out too.
    if (Failed()) return GCLOSESEG();
  }
  const double* r = O().regions.data;
  const double x[5] = {r[0], r[3], r[3], r[0], r[0]}, y[5] = {r[1], r[1], r[4], r[4], r[1]};
  GPOLYGON(5, x, y);
  GCLOSESEG();
}

void MPLOTDRAW(WorkArea& WORK) {
  if (Failed() || mPlotState().abort == 1) return;
  MatrixPlotState& m = M();
  graphopt::GraphOptionState& o = O();
  const INT4 k = mPlotState().graph;
  const bool drawn = Current().drawn != 0;
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  // Graph 1 enters here even when its cell stays empty, because GBEGIN is called only for it.
  if (drawn || k == 1) {
    NoteMissing(x, y, WORK);
    if (k == 1) {
      // GJITTER handles all panels in one call, so it runs once, before the first drawing. The x
      // amount alone decides whether it is called.
      if (o.other.plot[0] != kMissingValue) GJITTER(WORK, WORK);
      GBEGIN(WORK);
      if (Failed()) return GFINISH(WORK);
    }
  }
  if (mGraphBuild().windowOpen == 0 && o.switches.layoutPageOpen == 0) return;
  MGEOM(WORK);
  GPANSCALE(WORK);
  if (Failed()) return GFINISH(WORK);
  if (m.layout.listed != 0 && k == 1) {
    // The set-up pass of an explicit list: the window and the boxes only.
    GFINISH(WORK);
    return;
  }
  // The panel is read again because x and y were fetched before GJITTER stored its copies.
  GETPANEL(k, x, y, z, WORK);
  mUsePanelForElements(x, y);
  // The frame is called for undrawn cells too, as they can carry the ticks or names of the grid's
  // edge; only the data elements depend on drawn.
  GFRAMEMTX(WORK);
  if (drawn && !Failed() && !mDrawPlotElements(x, y, WORK)) return;
  GFINISH(WORK);
  if (drawn) mGraphBuild().matrixPhase = 1;
}

void MATRIXPLOTCMD(WorkArea& WORK) {
  Begin();
  MatrixPlotState& m = M();
  if (JoinContinuedLines(WORK) && ListAsGroup()) GMODPARSE(WORK, WORK);
  if (!Failed()) {
    const ModelGrid& grid = mModelGrid();
    m.layout.rows = grid.rows;
    m.layout.columns = grid.columns;
    m.layout.square = grid.square;
    // Cells are found by dividing graph numbers by the number of columns, so the model's grid and
    // the panel count must agree before anything is drawn.
    if (grid.rows * grid.columns != mGraphCore().panelCount) {
      mGraphAssert("GMODRV", "572000");
    } else {
      DrawCells(WORK);
    }
  }
  End();
}

// Draws n x n panels that are already set up, without a command line. MPLOTSUB is not called, so
// the settings it would make (clipping, layout, loader context, panel and graph number) are made
// here.
void mDrawMatrixPanels(INT4 n, WorkArea& WORK) {
  if (Failed()) return;
  Begin();
  MatrixPlotState& m = M();
  O().switches.dataClipping = 0;
  m.layout.rows = m.layout.columns = n;
  m.layout.square = 1;
  m.layout.form = mp::kLowerLeft;
  // With no label mode given, MLAYOUT chooses names on the diagonal. The grid thus keeps its full
  // size and no list is made, so k can be turned straight into a cell below: for n = 3, k = 5 is
  // row 2, column 2.
  MLAYOUT(m.layout);
  ItemLoaderContext& context = mItemLoaderContext();
  context.matrixForm = m.layout.form;
  context.matrixAxisSide = m.layout.axisSide;
  const INT4 panels = mGraphCore().panelCount;
  if (n * n != panels) {
    mGraphAssert("CAUTL", "034800");
  } else {
    for (INT4 k = 1; k <= panels && !Failed(); ++k) {
      m.row = (k - 1) / n + 1;
      m.column = k - (m.row - 1) * n;
      O().panel = k;
      mPlotState().graph = k;
      MPLOTDRAW(WORK);
    }
    FinishGrid(WORK);
  }
  End();
}
