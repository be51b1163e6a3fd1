// The response optimizer's command text (see MROptCommandText.h).
#include "doe/dialogs/MROptCommandText.h"

#include <algorithm>
#include <utility>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/GeneratedText.h"
#include "doe/dialogs/OptimizerChecks.h"
#include "doe/dialogs/PlotCommandText.h"
#include "doe/optimize/MROptScratch.h"
#include "worksheet/WorkBook.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr size_t kCustomBlocksWord = 52;  // the custom design's Blocks column

std::string Col(INT4 c) { return mDOECat("C", std::to_string(c)); }

// The selected records: positions 0 to i4ResponseCount - 1 whose flag is set.
std::vector<const MROptResponse*> Selected(const MROptSettings& s) {
  // The pointers refer into the settings' own vector, so it must not change while the selection is
  // in use.
  std::vector<const MROptResponse*> selected;
  // A negative count is raised to 0 before the cast, which would otherwise make it huge, and the
  // vector's size caps a count that is too large.
  const size_t n = std::min(s.responses.size(), static_cast<size_t>(std::max(s.i4ResponseCount, 0)));
  for (size_t i = 0; i < n; ++i)
    if (s.responses[i].bSelected) selected.push_back(&s.responses[i]);
  return selected;
}

// A subcommand of one value per selected response.
template <class Value>
void PerResponse(DOECommandText& text, const char* keyword, const std::vector<const MROptResponse*>& selected,
                 Value value) {
  text.Put(keyword);
  // Every subcommand walks the same selection, so the nth value of each belongs to the nth
  // response on the command line. Piece breaks long lists over continuation lines.
  for (const MROptResponse* r : selected) text.Piece(mDOECat(" ", value(*r)));
  text.Put(";\n");
}

// Whether the fitted model of some selected response holds factor f (1-based).
bool AnyModelHasFactor(const DOEHolder& holder, const std::vector<const MROptResponse*>& selected, INT4 f) {
  for (const MROptResponse* r : selected) {
    const DOEStoredModel* model = mDOEModelListFind(holder.surfaceModels.get(), r->i4Column);
    // A response without a stored model is passed over; the others still decide.
    if (!model) continue;
    const std::vector<bool> factors = mDOESelectedFactors(model->termWords.data(), static_cast<INT4>(model->termWords.size()));
    // The flags are indexed by the 1-based factor number, and a factor beyond their end counts as
    // not in the model.
    if (static_cast<size_t>(f) < factors.size() && factors[static_cast<size_t>(f)]) return true;
  }
  return false;
}

// "  Start" with the starting values of the factors some model holds, in
// ascending order of factor column, as MROptimize reads them.
void StartSubcommand(DOECommandText& text, DOEHolder& holder, const MROptSettings& s,
                     const std::vector<const MROptResponse*>& selected) {
  std::vector<std::pair<INT4, std::string>> values;
  for (size_t k = 0; k < s.startValues.size(); ++k) {
    const INT4 f = static_cast<INT4>(k + 1);
    // startValues counts from 0 and factors from 1. Each value is paired with its factor's
    // worksheet column, and factors that no selected model holds get no value at all.
    if (AnyModelHasFactor(holder, selected, f)) values.emplace_back(mDOEFactorColumn(holder, f), s.startValues[k]);
  }
  // With factor 1 in C5 and factor 2 in C3, the value of factor 2 is written first.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  text.Put("  Start");
  for (const auto& v : values) text.Piece(mDOECat(" ", v.second));
  text.Put(";\n");
}

// Writes one MROptimize command into text, which may already hold the Name command. The scratch
// columns must stand in the order of the selected responses, because the Quadratics subcommand is
// matched to them by position.
void OptimizerCommand(DOECommandText& text, DOEHolder& holder, const MROptSettings& s,
                      const std::vector<const MROptResponse*>& selected, const std::vector<INT4>& scratch, INT4 k) {
  PerResponse(text, "MROptimize", selected, [](const MROptResponse& r) { return Col(static_cast<INT4>(r.i4Column)); });
  text.Put("  Quadratics");
  for (INT4 c : scratch) text.Piece(mDOECat(" ", Col(c)));
  text.Put(";\n");
  PerResponse(text, "  Goal", selected, [](const MROptResponse& r) { return std::to_string(r.i4Goal); });
  // A minimize goal writes its target in place of the lower bound, so the subcommand still has one
  // value for each response. Maxaccept does the same with the upper bound of a maximize goal.
  PerResponse(text, "  Minaccept", selected, [](const MROptResponse& r) {
    return std::string(r.i4Goal == kMROptGoalMinimize ? mMROptText(r.szTarget) : mMROptText(r.szLower));
  });
  PerResponse(text, "  Target", selected, [](const MROptResponse& r) { return std::string(mMROptText(r.szTarget)); });
  PerResponse(text, "  Maxaccept", selected, [](const MROptResponse& r) {
    return std::string(r.i4Goal == kMROptGoalMaximize ? mMROptText(r.szTarget) : mMROptText(r.szUpper));
  });
  PerResponse(text, "  UTWeight", selected, [](const MROptResponse& r) { return std::string(mMROptText(r.szWeight)); });
  PerResponse(text, "  Importance", selected,
              [](const MROptResponse& r) { return std::string(mMROptText(r.szImportance)); });
  if (s.bStartValues) StartSubcommand(text, holder, s, selected);
  // The name must match the one given by the Name command that the caller put in front.
  if (s.bStoreDesirability) text.Put(mDOECat("  DStore 'DESIR", std::to_string(k), "';\n"));
  if (s.bOptimizationPlot) text.Put("  OptiPlot;\n");
  // Which subcommand comes last depends on the settings, so the closing period is set only now. It
  // must happen before the plots are appended, since Finish cuts the text at its last semicolon.
  text.Finish();
}

// The plots of the stored desirability DESIRk: the Y axis's factor column first.
void Plots(DOECommandText& text, DOEHolder& holder, const MROptSettings& s, INT4 k) {
  const std::string desir = mDOECat("'DESIR", std::to_string(k), "'");
  // The axis settings count factors from 0 and mDOEFactorColumn from 1.
  auto factor = [&holder](INT4 index) { return Col(mDOEFactorColumn(holder, index + 1)); };
  if (s.bContourPlot) {
    text.Put(mDOECat("ContourPlot ", desir, "*", factor(s.i4ContourY), "*", factor(s.i4ContourX), ";\n"));
    text.Put("  Connect;\n  Color 1 2 9 4;\n  Type 1 1 1 1 2 2 2 2;\n  NLevel 8;\n  Irregular;\n");
    // Each plot command carries its own closing period, so Finish is not called for it.
    text.Put("  NMesh 1 35;\n  NMesh 2 35.\n");
  }
  if (s.bSurfacePlot) {
    text.Put(mDOECat("SurfacePlot ", desir, "*", factor(s.i4SurfaceY), "*", factor(s.i4SurfaceX), ";\n"));
    text.Put("  Surface;\n  Irregular;\n  NMesh 1 35;\n  NMesh 2 35.\n");
  }
}

}  // namespace

// Builds the texts in the order they are to be queued: one refit for each selected response, then
// a single text with the optional Name command, the optimizer command and the plots. An early
// return before the refits leaves texts empty, which tells the caller to queue nothing.
MROptCommandTexts mMROptCommandTexts(DOEHolder& holder, const MROptSettings& settings, MBOOL custom) {
  MROptCommandTexts out;
  const std::vector<const MROptResponse*> selected = Selected(settings);
  std::vector<const DOEStoredModel*> models;
  for (const MROptResponse* r : selected) {
    // models runs parallel to selected, so the same index serves both in the refit loop below.
    models.push_back(mDOEModelListFind(holder.surfaceModels.get(), r->i4Column));
    if (!models.back()) return out;  // a response never analysed has no model to refit
  }
  if (selected.empty()) return out;
  out.scratch = mDOEFreeColumnsFromTop(static_cast<INT4>(selected.size()));
  // Each response needs its own scratch column; with too few free ones nothing is built.
  if (out.scratch.size() != selected.size()) return out;
  // A custom design keeps its blocks column in its own record, other designs answer it through
  // mDOEGetBlocksCol.
  const INT4 blocks = custom ? static_cast<INT4>(mDOECustomWord(holder, kCustomBlocksWord)) : mDOEGetBlocksCol(holder);
  for (size_t i = 0; i < selected.size(); ++i)
    out.texts.push_back(mDOEQuadraticFitText(holder, static_cast<INT4>(selected[i]->i4Column), *models[i],
                                             out.scratch[i], true, blocks));
  DOECommandText text;
  INT4 k = 0;
  if (settings.bStoreDesirability) {
    const INT4 column = mDOEFindFreeColumns(1);
    if (column == 0) return out;  // the refits stay queued; no optimizer command
    // k makes the name: 3 gives 'DESIR3'. The same k goes to the optimizer command and the plots
    // so that all three mean one column. It stays 0, and unused, when nothing is stored.
    k = mDOEFirstFreeSuffix("DESIR", 1);
    text.Put(mDOECat("Name ", Col(column), " 'DESIR", std::to_string(k), "'.\n"));
  }
  OptimizerCommand(text, holder, settings, selected, out.scratch, k);
  // The plots draw the stored desirability column, so without storage there is nothing to plot and
  // the plot settings have no effect.
  if (settings.bStoreDesirability) Plots(text, holder, settings, k);
  out.texts.push_back(text.Text());
  // Stays false when the refits are built but no column was free for the desirability.
  out.optimizerCommand = true;
  return out;
}

// Without a current worksheet nothing is built. Otherwise the texts are built in full before the
// first is queued, so running out of memory while building them leaves none of them in the queue.
void mMROptBuildCommands(const MROptSettings& settings, MBOOL custom) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  mDOEBuildGuarded([&] {
    MROptCommandTexts built = mMROptCommandTexts(worksheet->designHolder, settings, custom);
    if (built.texts.empty()) return MFALSE;
    MROptScratch& scratch = mMROptScratch();
    // The texts already name the scratch columns, so the list can be moved out of the result. It
    // is recorded and marked pending before the commands that use those columns are queued.
    scratch.MROptScratchColumns = std::move(built.scratch);
    scratch.MROptScratchPending = MTRUE;
    for (const std::string& t : built.texts) mDOEQueueGeneratedText(t);
    return MTRUE;
  });
}
