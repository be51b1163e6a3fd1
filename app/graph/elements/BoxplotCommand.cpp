// The BOXPLOT command (see BoxplotCommand.h).
#include "graph/elements/BoxplotCommand.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/elements/BoxplotElement.h"
#include "graph/elements/CategoryPositions.h"
#include "graph/elements/ChartData.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCount = 4;
constexpr char kKeywords[] = "SYMBCONNBOX NOBR";
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 0};
constexpr INT4 kOutlierSymbol = 4;
constexpr std::string_view kOverlayForms = "Models must be of the same form for overlay.";

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// The command's models: which have a category column, and whether both forms occur.
struct Models {
  std::vector<bool> categories;
  bool mixed = false;
};
Models& CurrentModels() {
  static Models models;
  return models;
}

// Overlaid models must all have a category column or none: overlay is switched
// off with the error line. True when it was.
bool RefuseMixedOverlay() {
  graphopt::GraphSwitches& sw = O().switches;
  if (sw.overlay != 1 || !CurrentModels().mixed) return false;
  sw.overlay = 0;
  mPutError(kOverlayForms);
  return true;
}

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  graphopt::GraphSwitches& sw = O().switches;
  if (RefuseMixedOverlay()) return;
  switch (k) {
    case 1: return GSYMBRD(1, errflag, endflag, WORK);
    case 2: return GCONNRD(1, 0, errflag, endflag, WORK);
    case 3: return GBOXRD(errflag, endflag, WORK);
    case 4: sw.brushing = 0; return;
    default:
      mGraphAssert("GBOXBAR", "011600");
      mPlotState().abort = 1;
  }
}

// Model 1's look at every model: lengths, and a category of its own (the model's
// number in every row) for each model without a category column.
bool PrepareModels(WorkArea& WORK) {
  Models& m = CurrentModels();
  m = Models{};
  const INT4 models = mGraphCore().panelCount;
  for (INT4 p = 1; p <= models; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    const bool categories = x.column != 0 || x.data != 0;
    m.categories.push_back(categories);
    GPANAXROLE(p, 1, 1, WORK);
    if (categories && x.rows != y.rows) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    if (categories) continue;
    INT4 b = 0;
    WRKGET(std::max(1, y.rows), kWorkDoubles, b, WORK);
    if (Failed()) return false;
    for (INT4 i = 1; i <= y.rows; ++i) WORK.SetWord(b + i, static_cast<double>(p));
    // A discrete axis of one category, without a column to label it.
    GPANAXOPTA(p, 1, b, WORK);
    GPANAXOPTB(p, 1, y.rows, WORK);
  }
  const auto with = std::count(m.categories.begin(), m.categories.end(), true);
  m.mixed = with > 0 && with < static_cast<long>(m.categories.size());
  return true;
}

// Overlaid models without a category column stand at their own numbers: the
// category axis is labelled by each model's y name (32 characters, blank-padded).
void ModelNameLabels(WorkArea& WORK) {
  const Models& m = CurrentModels();
  const INT4 models = static_cast<INT4>(m.categories.size());
  if (O().switches.overlay != 1 || std::all_of(m.categories.begin(), m.categories.end(), [](bool c) { return c; }))
    return;
  constexpr INT4 kWidth = 32, kWords = kWidth / 8;
  INT4 place = 0;
  WRKGET(std::max(models, 1) * kWords, kWorkWords, place, WORK);
  if (Failed()) return;
  for (INT4 p = 1; p <= models; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    char name[kWidth + 1];
    const INT4 n = y.column > 0 ? VARNAM(VT_COL, y.column, 0, kLabelLong, FSTRING{name, kWidth + 1}, kWidth + 1) : 0;
    char* label = WORK.WordChars(place + (p - 1) * kWords + 1);
    std::memset(label, ' ', kWidth);
    std::memcpy(label, name, static_cast<size_t>(std::clamp(n, INT4{0}, kWidth)));
  }
  mCategoryPositions().axis[0] = CategoryRecord{models, place, kWidth, kWords};
}

// Makes model k's axes the data of the elements.
void UseModel(INT4 k, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  mUsePanelForElements(x, y);
}

// The group lists of an element grouped by c columns (each the category column, as
// the grouping reader requires in a boxplot) over the collected points: a point's
// code is its category position, and its legend text comes from its row.
void InstallPointGroups(const BoxPoints& points, INT4 c, WorkArea& WORK) {
  const size_t columns = static_cast<size_t>(std::max(c, 0));
  mInstallPointGroups(std::vector<std::vector<double>>(columns, points.positions),
                      std::vector<std::vector<INT4>>(columns, points.rows), WORK);
}

// The collected points as the symbol's data (exchanged in a transposed graph),
// in groups when the symbol has grouping columns.
void DrawPoints(const BoxPoints& points, bool brushable, bool outlierType, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  const bool transposed = o.switches.transpose == 1;
  const INT4 positions = mValueBlock(points.positions, WORK), values = mValueBlock(points.values, WORK);
  const INT4 n = static_cast<INT4>(points.values.size());
  std::vector<double> rows(points.rows.begin(), points.rows.end());
  if (Failed()) return;
  o.symbol.xData = transposed ? values : positions;
  o.symbol.yData = transposed ? positions : values;
  o.symbol.rows = n;
  if (outlierType && o.symbol.type.count == 0) {
    const INT4 type = mValueBlock({static_cast<double>(kOutlierSymbol)}, WORK);
    o.symbol.type = {1, type};
  }
  if (n == 0) return;
  InstallPointGroups(points, o.symbol.itemValue[0], WORK);
  if (!Failed())
    GSYMBDR(brushable && o.switches.brushing == 1 ? 1 : 0, 1, rows.data(), mItemLoaderContext().yRows, WORK);
  mClearPointGroups();
}

// The medians joined in category order.
void DrawMedianLine(INT4 p, WorkArea& WORK) {
  const BoxPoints points = GBOXPTS(0, true, false, false, WORK);
  ItemLoaderContext& c = mItemLoaderContext();
  const ItemLoaderContext saved = c;
  const bool transposed = O().switches.transpose == 1;
  const INT4 positions = mValueBlock(points.positions, WORK), values = mValueBlock(points.values, WORK);
  if (Failed()) return;
  c.xData = transposed ? values : positions;
  c.yData = transposed ? positions : values;
  c.xRows = c.yRows = static_cast<INT4>(points.values.size());
  GITEMLOAD(52, p, mRequestWords(WORK));
  O().connect.median = 1;
  InstallPointGroups(points, O().connect.itemValue1, WORK);
  if (!Failed()) GCONNDR(WORK);
  mClearPointGroups();
  c = saved;
}

void DrawElements(WorkArea& WORK) {
  static constexpr INT4 kItems[] = {72, 50, 52};
  INT4 count = 0, start = 0;
  GRQFIND(kItems, 3, count, start, WORK);
  graphopt::GraphOptionState& o = O();
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kItems[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    const INT4 mark = WRKTOP(WORK);
    if (code == 52) {
      DrawMedianLine(p, WORK);
    } else {
      GITEMLOAD(code, p, mRequestWords(WORK));
      if (code == 72) {
        GBOXDR(WORK);
      } else {
        const INT4* choice = o.symbol.choice;  // individual, medians, outliers
        const bool individual = choice[1] == 1, outliers = choice[3] == 1;
        const bool medians = choice[2] == 1 || (!individual && !outliers);
        DrawPoints(GBOXPTS(1, medians, outliers, individual, WORK), individual || outliers, outliers, WORK);
      }
    }
    WRKSTP(mark, WORK);
  }
  if (count > 0 || Failed()) return;
  // The default display: an interquartile-range box with whiskers and the outliers.
  GRSTBOXP(), GRSTFILL(), GRSTSYMB(), GRSTBOX(), GRSTLINE();
  o.box.whiskers = 1;
  GBOXDR(WORK);
  const INT4 mark = WRKTOP(WORK);
  DrawPoints(GBOXPTS(1, false, true, false, WORK), true, true, WORK);
  WRKSTP(mark, WORK);
}

}  // namespace

void BOXPLTRD(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  mStartPlotGraph(k);
  graphopt::GraphOptionState& opt = O();
  if (k == 1 && !PrepareModels(WORK)) return;
  if (k == 1 || opt.switches.overlay == 0) GRESETOPT();
  opt.switches.brushing = 1;
  GRSTLINE();
  if (k == 1) GRQINIT(WORK);
  if (k == 1 && subc::LastChar() == ';') GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK);
  if (mPlotState().abort == 1 || Failed()) return;
  // OVERLAY as the last subcommand.
  if (k == 1) RefuseMixedOverlay();
  if (k == 1) GDTSAMECHK(WORK);
  // The categories are numbered along axis 1 in the untransposed terms.
  const bool transposed = opt.switches.transpose == 1;
  INT4& same = opt.switches.sameAxes;
  if (transposed && (same == 1 || same == 2)) same = 3 - same;
  GCATPOS(WORK, WORK);
  if (transposed && (same == 1 || same == 2)) same = 3 - same;
  ModelNameLabels(WORK);
  UseModel(k, WORK);
}

void BOXPLTDR(INT4 mode, WorkArea& WORK, WorkArea& IWORK) {
  PlotState& state = mPlotState();
  if (Failed() || state.abort == 1) return;
  graphopt::GraphOptionState& opt = O();
  const INT4 k = opt.panel;
  const INT4 models = std::max(1, mGraphCore().panelCount);
  if (opt.switches.transpose == 1) {
    if (k == 1) GSAMEAXES(WORK, IWORK);
    CategoryPositions& p = mCategoryPositions();
    const INT4 same = opt.switches.sameAxes;
    if (same <= 1 || k == 1) std::swap(p.axis[0], p.axis[1]);
  }
  if (Failed()) return;
  UseModel(k, WORK);
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  const bool transposed = opt.switches.transpose == 1;
  const PanelAxis& value = transposed ? x : y;
  const PanelAxis& position = transposed ? y : x;
  const INT4 rows = std::min(x.rows, y.rows);
  INT4 kept = 0;
  for (INT4 i = 1; i <= rows; ++i)
    if (WORK.Word(value.data + i) != kMissingValue && WORK.Word(position.data + i) != kMissingValue) ++kept;
  if (kept == 0) return REPERR(msg::kAllMissing, sev::kSevere);
  if (kept < rows && mode == 2) mNoteMissing(rows - kept);
  BoxplotModel& model = mBoxplotModel();
  model.number = k;
  model.models = models;
  const Models& m = CurrentModels();
  model.categories = static_cast<size_t>(k) <= m.categories.size() ? m.categories[static_cast<size_t>(k - 1)] : true;
  // The category axis runs from half a position below category 1 to half above C.
  const INT4 categoryAxis = transposed ? 2 : 1;
  mPanelScales().positions[categoryAxis - 1] = std::max(1, mCategoryPositions().axis[categoryAxis - 1].count);
  mDrawGraph(k, [&WORK] {
    DrawElements(WORK);
    return true;
  }, WORK);
}

void GBOXPLOTCMD(WorkArea& WORK) {
  mRunGraphCommand([&WORK](INT4 k) { BOXPLTRD(k, WORK); }, [&WORK](INT4) { BOXPLTDR(2, WORK, WORK); }, WORK);
}

void mDrawComposedBoxplot(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  PlotState& state = mPlotState();
  state.abort = 0;
  state.graph = k;
  if (k == 1 && !PrepareModels(WORK)) return;
  GCATPOS(WORK, WORK);
  UseModel(k, WORK);
  BOXPLTDR(1, WORK, WORK);
}
