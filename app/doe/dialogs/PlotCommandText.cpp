// Plot command text of the design dialogs (see PlotCommandText.h).
#include "doe/dialogs/PlotCommandText.h"

#include <algorithm>
#include <cstring>

#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/GeneratedText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Highest column number that mDOEFreeColumnsFromTop tries; its search runs down from here to 1.
constexpr INT4 kMostColumns = 1000;
// The Windows message box style for an exclamation icon with a single OK button.
constexpr UINT4 kBoxExclamation = 0x30;
constexpr size_t kMainPlot = kDOEMainPlotSlot, kCubePlot = kDOECubePlotSlot, kInteractionPlot = kDOEInteractionPlotSlot;
constexpr size_t kContourPlot = kDOEContourPlotSlot, kSurfacePlot = kDOESurfacePlotSlot, kOverlaidPlot = kDOEOverlaidPlotSlot;

std::string Num(long long n) { return std::to_string(n); }
std::string Col(INT4 c) { return mDOECat("C", Num(c)); }

// The array reference lets the compiler deduce N, so the length passed on is the size of the
// record's field itself; a plain pointer does not compile here.
template <size_t N>
std::string Trimmed(const char (&text)[N]) {
  return mDOETrimmed(text, N);
}

// Rests on the numeric order of the design kinds: a kind numbered at or below kDOEPlackettBurman
// counts as two-level. mDOEPlotCommandTexts makes the same comparison, so a new kind must be
// placed with both in mind.
bool IsTwoLevel(UINT4 kind) { return kind <= kDOEPlackettBurman; }

// The factors (1-based) whose flag is set among the first `count` flags.
std::vector<INT4> ChosenFactors(const UINT4* flags, size_t count) {
  std::vector<INT4> factors;
  // The smaller of the two counts keeps the loop inside both the flag array and the design's
  // factor entries. Flags 1, 0, 1 give factors 1 and 3, in ascending order.
  const size_t n = std::min<size_t>(count, mDOECurrentDesign().FactorEntries());
  for (size_t i = 0; i < n; ++i)
    if (flags[i]) factors.push_back(static_cast<INT4>(i + 1));
  return factors;
}

// Turns a list of 1-based factor numbers into flags indexed by factor number, with entry 0 unused.
// The numbers must lie between 1 and the design's factor entries, since they index the vector
// unchecked; ChosenFactors yields such numbers.
std::vector<bool> AsSelection(const std::vector<INT4>& factors) {
  std::vector<bool> selected(mDOECurrentDesign().FactorEntries() + 1u, false);
  for (INT4 f : factors) selected[static_cast<size_t>(f)] = true;
  return selected;
}

// The factors that take part in the response-surface model's terms.
std::vector<INT4> SurfaceModelFactors(const DOEStoredModel& model) {
  const std::vector<bool> selected = mDOESelectedFactors(model.termWords.data(), static_cast<INT4>(model.termWords.size()));
  std::vector<INT4> factors;
  // Starts at 1 because the flags are indexed by the 1-based factor number.
  for (size_t f = 1; f < selected.size(); ++f)
    if (selected[f]) factors.push_back(static_cast<INT4>(f));
  return factors;
}

// The model's terms as crossed columns, ";" and a line feed: a factorial model by
// its term names (main effects whose flag is clear left out), a response-surface
// model by the flags of the design's term list.
void WriteModelTerms(DOECommandText& text, DOEHolder& holder, const DOEStoredModel& model, bool factorial) {
  if (!factorial) {
    // Works on a copy padded with zeros to MAXIMUM_TERMS, so the stored model stays as it is and
    // the callee gets a pointer to a full-length flag array.
    std::vector<UINT4> flags(model.termWords);
    flags.resize(MAXIMUM_TERMS, 0);
    mDOEAppendTermList(text, holder, flags.data(), static_cast<INT4>(model.termWords.size()));
    return;
  }
  for (size_t i = 0; i < model.texts.size(); ++i) {
    // A term without a flag word is still written; only a flag that exists and is 0 drops it. With
    // flag words 1, 0, 1 and four texts, the first, third and fourth are written.
    if (i < model.termWords.size() && !model.termWords[i]) continue;
    text.Piece(mDOECat(mDOETermNameColumns(holder, model.texts[i]), " "));
  }
  text.EndSubcommand();
}

// A value held in the plot's units: coded when asked, from the factor's levels.
std::string HoldValue(const DOEFactor& f, double x, bool coded) {
  // Maps the low level to -1 and the high level to 1. With levels 10 and 20, a value of 15 gives 1
  // - 2 * 5 / 10 = 0. Equal levels would divide by zero, so the value then stays in the factor's
  // own units.
  if (coded && f.dHigh != f.dLow) x = 1 - 2 * (f.dHigh - x) / (f.dHigh - f.dLow);
  return mDOEFormatNumber(x, {x});
}

// The hold setting of factor f (1-based): the record's own for factors 1 to 7,
// those kept beside it for the others, the centre of its levels when a block was
// written without them.
double HoldSetting(const DOERSPlotSettings& plot, const std::vector<double>& extraHold, INT4 f) {
  // Factor numbers count from 1 but aFactor counts from 0. For levels 10 and 20 the fallback
  // passed on below is 15.
  const DOEFactor& factor = mDOECurrentDesign().aFactor[f - 1];
  return mDOERSPlotHold(plot, extraHold, static_cast<size_t>(f), (factor.dLow + factor.dHigh) / 2);
}

// Writes one value per listed factor, in list order and without naming the factor, so the order of
// the list decides which value belongs to which factor.
void HoldSubcommand(DOECommandText& text, const DOERSPlotSettings& plot, const std::vector<double>& extraHold,
                    const std::vector<INT4>& factors, bool coded) {
  text.Put("  Hold ");
  for (INT4 f : factors)
    text.Piece(mDOECat(HoldValue(mDOECurrentDesign().aFactor[f - 1], HoldSetting(plot, extraHold, f), coded), " "));
  text.EndSubcommand();
}

// The flag decides, not the value, so a limit of 0 can be given. The name may carry an axis
// number, as in "Minimum 1".
void Limit(DOECommandText& text, UINT4 given, std::string_view name, double value) {
  if (given) text.Put(mDOECat("  ", name, " ", mDOEFormatNumber(value, {value}), ";\n"));
}

// An empty title writes no subcommand at all.
void Title(DOECommandText& text, const std::string& title) {
  if (!title.empty()) text.Put(mDOECat("  Title \"", title, "\";\n"));
}

// The factors of a stored model's main-effect terms.
std::vector<INT4> ModelFactors(const DOEStoredModel& model) {
  // Works because the leading term words stand for the main effects, one per factor. ChosenFactors
  // stops at the design's factor entries, so with 3 entries and 7 term words the last 4 are not
  // looked at.
  return ChosenFactors(model.termWords.data(), model.termWords.size());
}

// The refit of one response that stores its means (factorial plots).
std::string MeansFit(DOEHolder& holder, const DOEFactPlotSettings& plot, INT4 response, const DOEStoredModel& model,
                     const std::vector<INT4>& factors, INT4 meansColumn) {
  const DOEDesign& d = mDOECurrentDesign();
  const bool general = d.u4DesignKind == kDOEGeneralFactorial;
  DOECommandText text;
  // Blocks enter the fit in one of two ways. A general factorial puts the block column ahead of
  // the model terms on the command line; the other designs get a Blocks subcommand further down.
  // Both depend on firstOption.
  if (!general)
    text.Put(mDOECat("FFactorial ", Col(response), " = "));
  else if (model.firstOption)
    text.Put(mDOECat("GLM ", Col(response), " = ", Col(mDOEGetBlocksCol(holder)), " "));
  else
    text.Put(mDOECat("GLM ", Col(response), " = "));
  WriteModelTerms(text, holder, model, true);
  text.Put(general ? "  Interact " : "  Means ");
  std::vector<std::string> columns;
  for (INT4 f : factors) columns.push_back(Col(mDOEFactorColumn(holder, f)));
  // The plot kind shapes the list of means. For factors in C1, C2 and C3, an interaction plot
  // writes "( C1 C2 C3 )2", a cube plot "C1*C2*C3", and the rest the plain columns. A general
  // factorial's interaction plot also takes the plain list.
  if (plot.u4PlotKind == 1 && !general) {
    text.Piece("( ");
    for (const std::string& c : columns) text.Piece(mDOECat(c, " "));
    text.Piece(")2");
  } else if (plot.u4PlotKind == 2) {
    std::string crossed;
    // The star goes in front of each column but the first, so a single factor gives just its
    // column.
    for (const std::string& c : columns) crossed += mDOECat(crossed.empty() ? "" : "*", c);
    text.Piece(crossed);
  } else {
    for (const std::string& c : columns) text.Piece(mDOECat(c, " "));
  }
  text.EndSubcommand();
  if (model.firstOption && !general) text.Put(mDOECat("  Blocks ", Col(mDOEGetBlocksCol(holder)), ";\n"));
  if (model.secondOption) text.Put("  FitC;\n");
  if (!model.name.empty()) mDOEAppendColumnList(text, "  Covariates", model.name);
  // The refit takes the levels of every factor of its model, whichever the plot shows.
  if (!general) mDOETwoLevelUnitSubcommands(text, holder, AsSelection(ModelFactors(model)));
  // The period closes the command, so this piece has to stay last; a subcommand put after it would
  // fall outside the refit.
  text.Put(mDOECat("  SMeans ", Col(meansColumn), ";\n", "  Brief 0.\n"));
  return text.Text();
}

}  // namespace

// Returns false and writes nothing when the response has no model in the list, so the caller can
// tell this from a model that was written.
bool mDOEModelListWriteTerms(DOECommandText& text, DOEHolder& holder, const DOEStoredModelList* list, UINT4 response) {
  const DOEStoredModel* model = mDOEModelListFind(list, response);
  if (!model) return false;
  // The kind of model is told by the identity of the list, not by its content: the holder's own
  // factorial list selects term names, any other list the response-surface form. A copy of the
  // factorial list would be written in the wrong form.
  WriteModelTerms(text, holder, *model, list == holder.factorialModels.get());
  return true;
}

// Builds the refit of a response-surface model whose Quadratic subcommand names the given column,
// which the plot command then refers to. The refit must therefore run before the plot. indentBrief
// changes just the blanks before the closing line.
std::string mDOEQuadraticFitText(DOEHolder& holder, INT4 response, const DOEStoredModel& model, INT4 column,
                                 bool indentBrief, INT4 blocksColumn) {
  DOECommandText text;
  text.Put(mDOECat("RSRegress ", Col(response), " = "));
  WriteModelTerms(text, holder, model, false);
  // A blocksColumn of 0 means that the caller has none of its own, and the holder's block column
  // is used.
  if (model.firstOption) text.Put(mDOECat("  Blocks ", Col(blocksColumn ? blocksColumn : mDOEGetBlocksCol(holder)), ";\n"));
  text.Put(mDOECat("  Quadratic ", Col(column), ";\n", indentBrief ? "  Brief 0.\n" : "Brief 0.\n"));
  return text.Text();
}

// Gives either n columns or an empty list, never a part, so callers need only test for that. If
// C1000 is in use and n is 2, the answer is 999 and 998, in that order. Nothing is reserved here:
// the call just looks at which columns are in use.
std::vector<INT4> mDOEFreeColumnsFromTop(INT4 n) {
  std::vector<INT4> columns;
  for (INT4 c = kMostColumns; c >= 1 && static_cast<INT4>(columns.size()) < n; --c)
    if (!mDOEColumnSpace().ColumnInUse(c)) columns.push_back(c);
  // Too few free columns are reported to the user here, so callers give up without a message of
  // their own. With n of 0 there is no message and the list is empty.
  if (static_cast<INT4>(columns.size()) < n) {
    mMessageBox(mProgramString(IDS_DOE_NO_FREE_COLUMNS), mProgramTitle(), kBoxExclamation);
    columns.clear();
  }
  return columns;
}

// Returns the texts in the order they must run: for fitted means one refit per response, then the
// macro that reads the stored means, with the Erase of their columns at its end. An empty result
// means that the plot is not built.
std::vector<std::string> mDOEGLMCommandTexts(DOEHolder& holder, std::string_view macro, const DOEFactPlotSettings& plot) {
  const DOEDesign& d = mDOECurrentDesign();
  const bool twoLevel = IsTwoLevel(d.u4DesignKind);
  // Caps the count taken from the record at the room of its response array, as the loops below
  // index that array by it.
  const UINT4 R = std::min<UINT4>(plot.u4Responses, kDOEPlotResponses);
  const std::vector<INT4> factors = ChosenFactors(plot.bFactorChosen, kDOEMaxFactorEntries);
  const DOEStoredModelList* list = holder.factorialModels.get();
  std::vector<std::string> texts;
  std::vector<INT4> means;
  if (plot.bFittedMeans) {
    // Each response is refitted with the model of its last analysis: a response
    // never analysed has none, and the plot is not built.
    for (UINT4 r = 0; r < R; ++r)
      if (!mDOEModelListFind(list, plot.u4ResponseCol[r])) return {};
    // Asked for after the check of the models, so that a plot dropped for want of a model does not
    // also bring up the message about columns.
    means = mDOEFreeColumnsFromTop(static_cast<INT4>(R));
    if (means.size() != R) return {};
    // Column means[r] takes the means of response r. The LSMeans list below keeps this order, so
    // it matches the order of the responses.
    for (UINT4 r = 0; r < R; ++r)
      texts.push_back(MeansFit(holder, plot, static_cast<INT4>(plot.u4ResponseCol[r]),
                               *mDOEModelListFind(list, plot.u4ResponseCol[r]), factors, means[r]));
  }
  DOECommandText text;
  text.Put(macro);
  // The chosen-factor flags double as term flags, since the first terms are the main effects. They
  // are padded because the term list writer is given a full-length flag array.
  std::vector<UINT4> flags(plot.bFactorChosen, plot.bFactorChosen + kDOEMaxFactorEntries);
  flags.resize(MAXIMUM_TERMS, 0);
  // The count ends at the factor entries, so no interaction can come into the list, and at the
  // design's term count where that is smaller.
  mDOEAppendTermList(text, holder, flags.data(), std::min<INT4>(d.FactorEntries(), d.i4Terms));
  const std::string responses = Trimmed(plot.szResponses);
  if (!responses.empty()) mDOEAppendColumnList(text, "  Resp", responses);
  // The list is empty with data means, so both this subcommand and the Erase below belong to
  // fitted means alone.
  if (!means.empty()) {
    text.Put("  LSMeans");
    for (INT4 c : means) text.Piece(mDOECat(" ", Col(c)));
    text.Put(";\n");
  }
  if (twoLevel) {
    // The levels of the factors in the first response's model, else the chosen ones.
    const DOEStoredModel* model = R > 0 ? mDOEModelListFind(list, plot.u4ResponseCol[0]) : nullptr;
    const std::vector<INT4> levelled = model ? ModelFactors(*model) : factors;
    mDOETwoLevelUnitSubcommands(text, holder, AsSelection(levelled));
  }
  Limit(text, plot.bYMin, "YMin", plot.dYMin);
  Limit(text, plot.bYMax, "YMax", plot.dYMax);
  if (plot.bFullMatrix) text.Put("  Full;\n");
  Title(text, Trimmed(plot.szTitle));
  text.Finish();
  // Finish has ended the macro command, so Erase stands as a command of its own. It shares the
  // macro's text and follows it, because the macro still needs the columns.
  if (!means.empty()) {
    text.Put("Erase");
    for (INT4 c : means) text.Piece(mDOECat(" ", Col(c)));
    text.Put(".\n");
  }
  texts.push_back(text.Text());
  return texts;
}

// The command string also selects the options: "RSSurface" gets the surface subcommands, and any
// other command is treated as a contour plot. An empty result means no fitted model or no free
// column.
std::vector<std::string> mDOERSPlotCommandTexts(DOEHolder& holder, std::string_view command, const DOERSPlotSettings& plot,
                                                const std::vector<double>& extraHold) {
  const DOEStoredModel* model = mDOEModelListFind(holder.surfaceModels.get(), plot.u2Response);
  if (!model) return {};  // the response was never analysed: no model to plot
  const std::vector<INT4> temporary = mDOEFreeColumnsFromTop(1);
  if (temporary.empty()) return {};
  // Set after both early returns, so a plot that gives no text leaves the marks untouched.
  DOEMarks& marks = mDOECurrent().marks;
  marks.plotColumn = temporary[0];
  (command == "RSSurface" ? marks.surfaceUnits : marks.contourUnits) = plot.bCoded ? kDOECoded : kDOEUncoded;
  std::vector<std::string> texts{mDOEQuadraticFitText(holder, plot.u2Response, *model, temporary[0], false)};
  DOECommandText text;
  text.Put(mDOECat(command, " ", Col(plot.u2Response), " ", Col(temporary[0]), ";\n"));
  // Takes the factors of the fitted model, the two axis factors included, and the plot's own
  // choice of units.
  HoldSubcommand(text, plot, extraHold, SurfaceModelFactors(*model), plot.bCoded != 0);
  const std::string levels = Trimmed(plot.szContourLevels);
  // The same text field holds a number of levels in mode 1 and the level values in mode 2. Other
  // modes write neither subcommand.
  if (plot.u4ContourMode == 1) text.Put(mDOECat("  NLevels ", levels, ";\n"));
  if (plot.u4ContourMode == 2) text.Put(mDOECat("  Levels ", levels, ";\n"));
  if (command == "RSSurface") {
    text.Put("  Surface;\n");
    text.Put(mDOECat("  EColor ", Num(plot.u2WireColor), ";\n", "  Color ", Num(plot.u2SurfaceColor), ";\n"));
  } else {
    text.Put("  Connect;\n");
    text.Put(plot.bLineTypes ? "  Type 1 2 3;\n" : "  Type 1;\n");
    text.Put(plot.bBlackLines ? "  Color 1;\n" : "  Color 1 2 9 4 6 11 8 5 12 3;\n");
  }
  // Axis 1 is the X axis and axis 2 the Y axis in these subcommands.
  Limit(text, plot.bXMin, "Minimum 1", plot.dXMin);
  Limit(text, plot.bXMax, "Maximum 1", plot.dXMax);
  Limit(text, plot.bYMin, "Minimum 2", plot.dYMin);
  Limit(text, plot.bYMax, "Maximum 2", plot.dYMax);
  // The axis factors of the record matter just for a single plot; with all pairs they are not
  // read.
  if (plot.bAllPairs)
    text.Put("  AllPairs;\n");
  else
    text.Put(mDOECat("  Single ", Col(mDOEFactorColumn(holder, plot.u2XFactor)), " ", Col(mDOEFactorColumn(holder, plot.u2YFactor)), ";\n"));
  Title(text, Trimmed(plot.szTitle));
  text.Finish();
  texts.push_back(text.Text());
  return texts;
}

// Refits each response into its own column of one adjoining block, then writes a macro command
// that names the block as a range. The texts must run in that order. Gives nothing without
// responses, without a model for one of them, or without a free block.
std::vector<std::string> mDOEOverlaidContourTexts(DOEHolder& holder, const DOERSPlotSettings& plot,
                                                  const std::vector<double>& extraHold) {
  const DOEDesign& d = mDOECurrentDesign();
  const INT4 k = static_cast<INT4>(std::min<UINT4>(plot.u4Responses, kDOEOverlaidResponses));
  std::vector<const DOEStoredModel*> models;
  // Looks up all the models before asking for columns or writing text, so one missing model drops
  // the whole plot rather than a part of it.
  for (INT4 i = 0; i < k; ++i) {
    models.push_back(mDOEModelListFind(holder.surfaceModels.get(), plot.u4ResponseCol[i]));
    if (!models.back()) return {};  // a response without a fitted model
  }
  if (k == 0) return {};
  // The columns must adjoin, since response i uses first + i and the macro gets a range. That is
  // why mDOEFreeColumnsFromTop, which may leave gaps, does not serve here.
  const INT4 first = mDOEFindFreeColumns(k);
  if (first == 0) return {};
  std::vector<std::string> texts;
  std::vector<bool> used(d.FactorEntries() + 1u, false);
  for (INT4 i = 0; i < k; ++i) {
    texts.push_back(mDOEQuadraticFitText(holder, static_cast<INT4>(plot.u4ResponseCol[i]), *models[i], first + i, true));
    // Collects the union of the models' factors: models in factors 1, 2 and in 2, 3 give 1, 2, 3.
    // The Factors and Hold subcommands below both run over this one list, so their entries match
    // by position.
    for (INT4 f : SurfaceModelFactors(*models[i])) used[static_cast<size_t>(f)] = true;
  }
  std::vector<INT4> factors;
  for (size_t f = 1; f < used.size(); ++f)
    if (used[f]) factors.push_back(static_cast<INT4>(f));
  DOECommandText text;
  text.Put("%OverCont;\n  Response");
  for (INT4 i = 0; i < k; ++i) text.Piece(mDOECat(" ", Col(static_cast<INT4>(plot.u4ResponseCol[i]))));
  text.Put(";\n");
  // With 3 responses and a first column of 5 this writes "C5 - C7"; a single response gets the
  // column alone.
  text.Put(k == 1 ? mDOECat("  Quadratic ", Col(first), ";\n") : mDOECat("  Quadratic ", Col(first), " - ", Col(first + k - 1), ";\n"));
  text.Put("  Factors");
  for (INT4 f : factors) text.Piece(mDOECat(" ", Col(mDOEFactorColumn(holder, f))));
  text.Put(";\n");
  for (INT4 i = 0; i < k; ++i) {
    const double low = plot.dLowContour[i], high = plot.dHighContour[i];
    // The subcommand names count from 1 in response order, so Lv1 carries the low and high contour
    // of the first response.
    text.Put(mDOECat("  Lv", Num(i + 1), " ", mDOEFormatNumber(low, {low}), " ", mDOEFormatNumber(high, {high}), ";\n"));
  }
  // Coding follows the design's units here, whereas the single contour and surface plots follow
  // the record's bCoded.
  HoldSubcommand(text, plot, extraHold, factors, d.u4Units == kDOECoded);
  text.Put(mDOECat("  Single ", Col(mDOEFactorColumn(holder, plot.u2XFactor)), " ", Col(mDOEFactorColumn(holder, plot.u2YFactor)), ";\n"));
  Limit(text, plot.bYMin, "YMinimum", plot.dYMin);
  Limit(text, plot.bYMax, "YMaximum", plot.dYMax);
  Limit(text, plot.bXMin, "XMinimum", plot.dXMin);
  Limit(text, plot.bXMax, "XMaximum", plot.dXMax);
  Title(text, Trimmed(plot.szTitle));
  text.Put("  CleanUp;\n");
  text.Finish();
  texts.push_back(text.Text());
  return texts;
}

// Picks the plots by design kind and returns their texts in table order. A kind in neither group
// gives an empty list, as does a design whose plot slots are empty.
std::vector<std::string> mDOEPlotCommandTexts(DOEHolder& holder) {
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  std::vector<std::string> texts;
  auto add = [&texts](std::vector<std::string> more) { texts.insert(texts.end(), more.begin(), more.end()); };
  if (kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial) {
    const bool general = kind == kDOEGeneralFactorial;
    // A null macro marks a plot that the design does not have: a general factorial has no cube
    // plot, and the loop passes over it even if its slot holds a record.
    const std::pair<size_t, const char*> plots[] = {
        {kMainPlot, general ? "%GFMain " : "%FFMain "},
        {kInteractionPlot, general ? "%GFInt " : "%FFInt "},
        {kCubePlot, general ? nullptr : "%FFCube "},
    };
    for (const auto& [slot, macro] : plots) {
      if (!macro || holder.plots[slot].empty()) continue;
      const DOEFactPlotSettings plot = mDOEFactPlotFromBytes(holder.plots[slot]);
      if (plot.bDrawPlot && plot.u4FactorsChosen > 0) add(mDOEGLMCommandTexts(holder, macro, plot));
    }
  } else if (kind == kDOEBoxBehnken || kind == kDOECentralComposite) {
    const std::pair<size_t, const char*> plots[] = {{kContourPlot, "RSContour"}, {kSurfacePlot, "RSSurface"}};
    for (const auto& [slot, command] : plots) {
      if (holder.plots[slot].empty()) continue;
      const DOERSPlotSettings plot = mDOERSPlotFromBytes(holder.plots[slot]);
      // Response column 0 means that no response was chosen.
      if (!plot.bDrawPlot || plot.u2Response == 0) continue;
      std::vector<std::string> more = mDOERSPlotCommandTexts(holder, command, plot, mDOERSPlotExtraHold(holder.plots[slot]));
      if (more.empty()) continue;  // the plot's marks only go with its text
      DOEMarks& marks = mDOECurrent().marks;
      (slot == kContourPlot ? marks.contour : marks.surface) = true;
      add(std::move(more));
    }
  }
  return texts;
}

std::vector<std::string> mDOERobustCommandTexts(DOEHolder& holder) {
  return mDOERobustCommandTexts(holder.customDefinition);
}

// Reads the description as a raw block: 4-byte words by index for the settings, and the text of
// the inner columns from byte 224 on. Returns an empty list when columns are to be stored but no
// free block is found.
std::vector<std::string> mDOERobustCommandTexts(const DOEBlock& description) {
  auto word = [&description](size_t i) {
    UINT4 w = 0;
    // A word that the block is too short to hold reads as 0, so its option counts as off. Word 700
    // needs at least 2804 bytes. memcpy avoids any demand on the alignment of the block.
    if (description.size() >= 4 * (i + 1)) memcpy(&w, description.data() + 4 * i, 4);
    return w;
  };
  static constexpr const char* kPrefixes[] = {"SNRA", "MEAN", "STDE", "CV"};
  static constexpr const char* kStorage[] = {"SNRatio", "Means", "StDevs", "CV"};
  static constexpr const char* kGraphs[] = {"  GSN;\n", "  GMeans;\n", "  GStds;\n", "  LogStd;\n"};
  static constexpr const char* kTypes[] = {"  Higher;\n", "  NOM1;\n", "  NOM2;\n", "  Lower;\n"};
  INT4 stores = 0;
  // Words 700 to 703 tell which of the four statistics are stored, in the order of kPrefixes and
  // kStorage.
  for (size_t j = 0; j < 4; ++j) stores += word(700 + j) ? 1 : 0;
  std::vector<INT4> suffix(4, 1);
  DOECommandText text;
  if (stores > 0) {
    // Takes one adjoining block and hands it out without gaps. If just the first and third
    // statistics are stored and the block starts at 5, they get C5 and C6.
    INT4 column = mDOEFindFreeColumns(stores);
    if (column == 0) return {};
    text.Put("Name ");
    for (size_t j = 0; j < 4; ++j)
      if (word(700 + j)) {
        // The suffix is kept because the storage subcommands at the end must repeat the very names
        // given here.
        suffix[j] = mDOEFirstFreeSuffix(kPrefixes[j], 1);
        text.Piece(mDOECat(Col(column++), " '", kPrefixes[j], Num(suffix[j]), "' "));
      }
    text.TrimTrailingBlanks();
    text.Put("\n");
  }
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // Without factors in the design, neither the inner columns nor the graphs are written.
  const bool factors = mDOECurrentDesign().u2Factors > 0;
  text.Put("%Robust;\n");
  mDOEAppendColumnList(text, "  Response", Trimmed(a.szResponses));
  if (factors) {
    std::string inner;
    if (description.size() > 224) inner = mDOETrimmed(reinterpret_cast<const char*>(description.data() + 224), description.size() - 224);
    mDOEAppendColumnList(text, "  Inner", inner);
  }
  // The test keeps the index inside kTypes; a larger value writes no type. A block too short for
  // this word reads as 0 and so gives "Higher".
  if (word(1) < 4) text.Put(kTypes[word(1)]);
  if (factors)
    for (size_t j = 0; j < 4; ++j)
      if (word(696 + j)) text.Put(kGraphs[j]);
  for (size_t j = 0; j < 4; ++j)
    if (word(700 + j)) text.Put(mDOECat("  ", kStorage[j], " '", kPrefixes[j], Num(suffix[j]), "';\n"));
  text.Finish();
  return {text.Text()};
}

namespace {
// An empty list queues nothing and answers MFALSE, which is how a builder that gave up reports it.
MBOOL QueueAll(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) mDOEQueueGeneratedText(t);
  return texts.empty() ? MFALSE : MTRUE;
}
}  // namespace

MBOOL mDOEBuildPlotCommands(DOEHolder& holder) {
  // The whole list is built before QueueAll sees it, so no text is queued while later ones are
  // still being made.
  return mDOEBuildGuarded([&holder] { return QueueAll(mDOEPlotCommandTexts(holder)); });
}
MBOOL mDOEBuildOverlaidContourCommands(DOEHolder& holder) {
  // An empty slot means there is no overlaid contour record to read, so this ends before any
  // decoding.
  if (holder.plots[kOverlaidPlot].empty()) return MFALSE;
  return mDOEBuildGuarded([&holder] {
    // The same block is read twice: once for the record and once for the hold settings that do not
    // fit in it.
    const DOEBlock& block = holder.plots[kOverlaidPlot];
    return QueueAll(mDOEOverlaidContourTexts(holder, mDOERSPlotFromBytes(block), mDOERSPlotExtraHold(block)));
  });
}
MBOOL mDOEBuildRobustCommands(DOEHolder& holder) { return mDOEBuildRobustCommands(holder.customDefinition); }
MBOOL mDOEBuildRobustCommands(const DOEBlock& description) {
  return mDOEBuildGuarded([&description] { return QueueAll(mDOERobustCommandTexts(description)); });
}
