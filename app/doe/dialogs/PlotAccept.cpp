// The rules of the design plot dialogs (see PlotAccept.h).
#include "doe/dialogs/PlotAccept.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/design/ModelList.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/NumberEntry.h"
#include "resources/DesignPlotIds.h"
#include "resources/ProgramStrings.h"

namespace {

// Checks what the plot dialogs hand over as plain texts, list positions and flags, and writes
// accepted values into the plot records. It touches no controls: the result is either ok or a
// message that the dialog shows. The factorial, response-surface and overlaid plots share one way
// to ask which factors a response's stored model holds, and most refusals about factors rest on
// it. Main accepts ask again even after a setup has passed, because the models may have changed in
// between.
DOEEntryResult Refuse(UINT4 id) { return {false, mProgramString(id)}; }
// A default result counts as ok and has no message.
DOEEntryResult Accepted() { return {}; }

template <size_t N>
void CopyText(char (&to)[N], std::string_view text) {
  // Text that is too long is cut so that a closing zero remains: an array of 8 keeps 7 characters.
  // Clearing the array first supplies that zero and removes the tail of a longer earlier text.
  const size_t n = std::min(text.size(), N - 1);
  std::memset(to, 0, N);
  std::memcpy(to, text.data(), n);
}

// A number edit that may stay empty: its value, or the refusal of its text.
DOENumberEntry Optional(std::string_view text) {
  DOERange range;
  range.bAllowEmpty = true;
  return mDOECheckDoubleText(text, range);
}
DOENumberEntry Required(std::string_view text) { return mDOECheckDoubleText(text, DOERange{}); }

size_t FactorEntries() { return mDOECurrentDesign().FactorEntries(); }

// Whether the model of the response holds factor f (from 1).
bool Holds(const std::vector<bool>& factors, INT4 f) {
  // Place 0 of the flags is unused. A list with no selection gives position -1, which callers pass
  // as factor 0, and that is answered with false like a factor past the end.
  return f >= 1 && static_cast<size_t>(f) < factors.size() && factors[static_cast<size_t>(f)];
}

size_t CountOf(const std::vector<bool>& flags) { return static_cast<size_t>(std::count(flags.begin(), flags.end(), true)); }

// An axis pair of factor list positions: different, and their factors in the
// model (for the overlaid plot: in some chosen response's model).
DOEEntryResult AxisPair(DOERSPlotSettings& plot, INT4 xIndex, INT4 yIndex) {
  if (xIndex == yIndex) return Refuse(IDS_DOEPLOT_SAME_AXES);
  // Positions count from 0 and factors from 1, so position 2 is stored as factor 3.
  plot.u2XFactor = static_cast<UINT2>(xIndex + 1);
  plot.u2YFactor = static_cast<UINT2>(yIndex + 1);
  return Accepted();
}

}  // namespace

std::vector<bool> mDOEPlotModelFactors(const DOEStoredModelList* list, UINT4 response, bool factorial) {
  const size_t n = FactorEntries();
  // The result has one place more than there are factors, and its length does not depend on the
  // response, so callers can compare the models of two responses directly. A response without a
  // model yields no factors, which the callers' counts then refuse.
  std::vector<bool> factors(n + 1, false);
  const DOEStoredModel* model = mDOEModelListFind(list, response);
  if (!model) return factors;
  if (factorial) {
    // In a factorial model the word at place f - 1 tells whether factor f is in it. For the other
    // models mDOESelectedFactors works the factors out from the words.
    for (size_t f = 1; f <= n && f <= model->termWords.size(); ++f) factors[f] = model->termWords[f - 1] != 0;
    return factors;
  }
  const std::vector<bool> selected = mDOESelectedFactors(model->termWords.data(), static_cast<INT4>(model->termWords.size()));
  for (size_t f = 1; f <= n && f < selected.size(); ++f) factors[f] = selected[f];
  return factors;
}

// ---------------------------------------------------------------- factorial plots

DOEColumnFilter mDOEFactPlotResponseFilter(DOEHolder& holder, bool fittedMeans) {
  const DOEDesign& d = mDOECurrentDesign();
  DOEColumnFilter filter;
  filter.flags = DOECOL_NOTALLMISSING | DOECOL_FIRSTCOLUMN;
  if (fittedMeans) filter.flags |= DOECOL_RESPONSE;
  if (mDOECurrent().custom) filter.flags |= DOECOL_NOTFACTOR | DOECOL_NOTDESIGNCOL;
  filter.requiredLength = d.u2TotalRuns;  // the design's rows, as the check counted them
  // The first column after the leading ones and the factors: 4 leading columns, 3 factors and 1
  // added factor give column 9.
  filter.firstColumn = mDOEGetLeadingColCount(holder) + d.u2Factors + d.u2AddFactors + 1;
  filter.maxColumns = static_cast<INT4>(kDOEPlotResponses);
  return filter;
}

// The least and the most factors for a kind of plot. Setup's accept uses the pair both for its
// test and for the numbers in its message, so the two cannot drift apart.
std::array<UINT4, 2> mDOEFactPlotFactorLimits(UINT4 plotKind, bool fittedMeans) {
  if (plotKind == 1) return {2, 15};
  if (plotKind == 2) return {2, fittedMeans ? 3u : 8u};
  return {1, 50};
}

bool mDOEFactPlotFitsModels(const DOEFactPlotSettings& plot, const DOEStoredModelList* models) {
  const UINT4 n = std::min<UINT4>(plot.u4Responses, kDOEPlotResponses);
  // Without responses there is no model to disagree with, so the record fits.
  if (n == 0) return true;
  if (!mDOEModelListFind(models, plot.u4ResponseCol[0])) return false;
  const std::vector<bool> first = mDOEPlotModelFactors(models, plot.u4ResponseCol[0], true);
  for (UINT4 r = 1; r < n; ++r) {
    if (!mDOEModelListFind(models, plot.u4ResponseCol[r])) return false;
    // The responses share one choice of factors, so their models must hold exactly the same ones.
    // After that, testing the chosen factors against the first model is enough.
    if (mDOEPlotModelFactors(models, plot.u4ResponseCol[r], true) != first) return false;
  }
  // The record marks factors from place 0, the model flags from place 1.
  for (size_t f = 1; f < first.size() && f <= kDOEMaxFactorEntries; ++f)
    if (plot.bFactorChosen[f - 1] && !first[f]) return false;
  return true;
}

DOEEntryResult mDOEFactPlotMainAccept(const std::array<DOEFactPlotSettings*, 3>& plots, const std::array<bool, 3>& checked,
                                      bool general, bool fitted, const DOEStoredModelList* models) {
  // In a general design the third plot is left out of the draw flags and the checks, though it
  // still gets the fitted-means flag at the end.
  const size_t count = general ? 2 : 3;
  for (size_t i = 0; i < count; ++i) plots[i]->bDrawPlot = checked[i] ? 1 : 0;
  for (size_t i = 0; i < count; ++i)
    if (plots[i]->bDrawPlot && plots[i]->u4FactorsChosen == 0) return Refuse(IDS_DOEPLOT_MAIN_NOT_SET + static_cast<UINT4>(i));
  if (fitted) {
    // Models refitted since the setup may no longer hold what a record chose.
    for (size_t i = 0; i < count; ++i)
      if (plots[i]->bDrawPlot && !mDOEFactPlotFitsModels(*plots[i], models))
        return Refuse(IDS_DOEPLOT_MAIN_INVALID + static_cast<UINT4>(i));
  }
  for (DOEFactPlotSettings* plot : plots) plot->bFittedMeans = fitted ? 1 : 0;
  return Accepted();
}

DOEEntryResult mDOEFactPlotSetupAccept(DOEFactPlotSettings& plot, const std::vector<INT4>& responses,
                                       std::string_view responseText, const std::vector<bool>& chosen, bool fitted,
                                       const DOEStoredModelList* models, const std::vector<std::string>& factorItems) {
  const size_t n = std::min(responses.size(), kDOEPlotResponses);
  plot.u4Responses = static_cast<UINT4>(n);
  // Clearing first removes columns of an earlier, longer choice that the copy below would not
  // reach.
  std::fill(std::begin(plot.u4ResponseCol), std::end(plot.u4ResponseCol), 0u);
  for (size_t r = 0; r < n; ++r) plot.u4ResponseCol[r] = static_cast<UINT4>(responses[r]);
  // Kind 2 can be set up without a response; the others need at least one.
  const UINT4 least = plot.u4PlotKind == 2 ? 0 : 1;
  if (n < least) return Refuse(IDS_DOE_NO_RESPONSE);
  CopyText(plot.szResponses, responseText);
  const std::array<UINT4, 2> limits = mDOEFactPlotFactorLimits(plot.u4PlotKind, fitted);
  const size_t entries = std::min<size_t>(chosen.size(), kDOEMaxFactorEntries);
  const size_t picked = static_cast<size_t>(std::count(chosen.begin(), chosen.begin() + static_cast<long>(entries), true));
  // With fitted means, kind 2 takes 2 to 3 factors, so a choice of 4 is refused with those two
  // numbers in the message.
  if (picked < limits[0] || picked > limits[1]) {
    char message[256];
    std::snprintf(message, sizeof message, mProgramString(IDS_DOEPLOT_FACTOR_COUNT), static_cast<int>(limits[0]),
                  static_cast<int>(limits[1]));
    return {false, message};
  }
  // Fitted means come from the models, so these must agree on their factors and hold the chosen
  // ones. With no response there is no model to ask.
  if (fitted && n > 0) {
    const std::vector<bool> first = mDOEPlotModelFactors(models, plot.u4ResponseCol[0], true);
    for (size_t r = 1; r < n; ++r)
      if (mDOEPlotModelFactors(models, plot.u4ResponseCol[r], true) != first) return Refuse(IDS_DOEPLOT_MODELS_DIFFER);
    for (size_t f = 0; f < entries; ++f)
      if (chosen[f] && !Holds(first, static_cast<INT4>(f + 1))) {
        char message[256];
        // The message names the factor as the dialog's list shows it, or by its letter when the
        // caller gave no item for it.
        const std::string item = f < factorItems.size() ? factorItems[f] : mDOEFactorLetter(static_cast<INT4>(f + 1));
        std::snprintf(message, sizeof message, mProgramString(IDS_DOEPLOT_FACTOR_NOT_IN_MODEL), item.c_str());
        return {false, message};
      }
  }
  // Factors beyond the caller's list are cleared too, so an earlier choice does not linger there.
  std::fill(std::begin(plot.bFactorChosen), std::end(plot.bFactorChosen), 0u);
  for (size_t f = 0; f < entries; ++f) plot.bFactorChosen[f] = chosen[f] ? 1 : 0;
  plot.u4FactorsChosen = static_cast<UINT4>(picked);
  return Accepted();
}

DOEEntryResult mDOEFactPlotOptionsAccept(DOEFactPlotSettings& plot, std::string_view yMin, std::string_view yMax,
                                         bool fullMatrix, std::string_view title) {
  const DOENumberEntry low = Optional(yMin);
  if (!low.ok) return {false, low.message};
  const DOENumberEntry high = Optional(yMax);
  if (!high.ok) return {false, high.message};
  // The bounds are compared when both are given. Writing the test as a negation refuses equal
  // bounds as well: 5 and 5 fail.
  if (!low.empty && !high.empty && !(high.value > low.value)) return Refuse(IDS_DOEPLOT_Y_SCALE_ORDER);
  // An empty bound is stored as flag 0 with the value 0.0, so the flag alone tells it from a bound
  // that really is 0. All checks come before this first write, and a refusal leaves the record as
  // it was.
  plot.bYMin = low.empty ? 0 : 1;
  plot.dYMin = low.empty ? 0.0 : low.value;
  plot.bYMax = high.empty ? 0 : 1;
  plot.dYMax = high.empty ? 0.0 : high.value;
  plot.bFullMatrix = fullMatrix ? 1 : 0;
  CopyText(plot.szTitle, title);
  return Accepted();
}

// -------------------------------------------------------- response-surface plots

void mDOERSPlotSetDefaults(DOERSPlotSettings& plot, std::vector<double>& extraHold) {
  const DOEDesign& d = mDOECurrentDesign();
  const size_t n = std::min<size_t>(d.FactorEntries(), kDOEMaxFactorEntries);
  // The record has room for kDOEHoldFactors hold values and the rest go to extraHold. If that room
  // were seven, ten factors would need three extra places.
  extraHold.assign(n > kDOEHoldFactors ? n - kDOEHoldFactors : 0, 0.0);
  for (size_t f = 0; f < n; ++f) {
    // A factor is held at the middle of its range: 20 to 80 gives 50.
    const double middle = (d.aFactor[f].dLow + d.aFactor[f].dHigh) / 2;
    (f < kDOEHoldFactors ? plot.dHold[f] : extraHold[f - kDOEHoldFactors]) = middle;
  }
  plot.u2WireColor = 1;
  plot.u2SurfaceColor = 0;
  // The overlaid dialog tests this mark when it opens, so hold values that the user has changed
  // are not reset to the middle.
  plot.bDefaultsSet = 1;
}

std::vector<double> mDOERSPlotHoldValues(const DOERSPlotSettings& plot, const std::vector<double>& extraHold) {
  const DOEDesign& d = mDOECurrentDesign();
  std::vector<double> values;
  for (size_t f = 1; f <= std::min<size_t>(d.FactorEntries(), kDOEMaxFactorEntries); ++f)
    values.push_back(mDOERSPlotHold(plot, extraHold, f, (d.aFactor[f - 1].dLow + d.aFactor[f - 1].dHigh) / 2));
  return values;
}

void mDOERSPlotSetHoldValues(DOERSPlotSettings& plot, std::vector<double>& extraHold, const std::vector<double>& values) {
  const size_t n = std::min<size_t>(values.size(), kDOEMaxFactorEntries);
  // The extra places grow when needed but do not shrink, and holds past the end of the given
  // values keep what they had.
  if (n > kDOEHoldFactors && extraHold.size() < n - kDOEHoldFactors) extraHold.resize(n - kDOEHoldFactors, 0.0);
  for (size_t f = 0; f < n; ++f) (f < kDOEHoldFactors ? plot.dHold[f] : extraHold[f - kDOEHoldFactors]) = values[f];
}

DOEEntryResult mDOERSPlotMainAccept(DOERSPlotSettings& contour, DOERSPlotSettings& surface, bool contourChecked,
                                    bool surfaceChecked, const DOEStoredModelList* models) {
  contour.bDrawPlot = contourChecked ? 1 : 0;
  surface.bDrawPlot = surfaceChecked ? 1 : 0;
  const std::pair<DOERSPlotSettings*, UINT4> plots[] = {{&contour, IDS_DOEPLOT_CONTOUR_NOT_SET},
                                                        {&surface, IDS_DOEPLOT_SURFACE_NOT_SET}};
  for (const auto& [plot, notSet] : plots) {
    if (!plot->bDrawPlot) continue;
    // Response 0 marks a plot that has not been set up, as setup's accept stores the response. The
    // contour plot is tested first, so its refusal is the one shown when both would fail.
    if (plot->u2Response == 0) return Refuse(notSet);
    if (CountOf(mDOEPlotModelFactors(models, plot->u2Response, false)) < 2) return Refuse(IDS_DOEPLOT_TWO_FACTORS);
  }
  return Accepted();
}

DOEEntryResult mDOERSPlotSetupAccept(DOERSPlotSettings& plot, UINT4 response, bool allPairs, INT4 xIndex, INT4 yIndex,
                                     bool coded, const DOEStoredModelList* models) {
  const std::vector<bool> factors = mDOEPlotModelFactors(models, response, false);
  if (CountOf(factors) < 2) return Refuse(IDS_DOEPLOT_TWO_FACTORS);
  // With all pairs asked for, the two positions are neither checked nor stored, and the record
  // keeps its earlier axes.
  if (!allPairs) {
    if (xIndex == yIndex) return Refuse(IDS_DOEPLOT_SAME_AXES);
    if (!Holds(factors, xIndex + 1)) return Refuse(IDS_DOEPLOT_NO_X_FACTOR);
    if (!Holds(factors, yIndex + 1)) return Refuse(IDS_DOEPLOT_NO_Y_FACTOR);
    // Equal positions were refused above, so the result needs no test. This is also the first
    // write to the record, so a refused setup leaves it unchanged.
    AxisPair(plot, xIndex, yIndex);
  }
  plot.bAllPairs = allPairs ? 1 : 0;
  plot.u2Response = static_cast<UINT2>(response);
  plot.bCoded = coded ? 1 : 0;
  return Accepted();
}

DOEValuesCheck mDOEContourValuesCheck(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Blanks at the end of the text stop the scan here instead of counting as an empty value.
    if (i >= text.size()) break;
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string_view token = text.substr(i, end - i);
    if (!Required(token).ok) {
      DOEValuesCheck refused{false, {}, 0, 0};
      char message[160];
      // A very long entry is cut to fit the message buffer.
      std::snprintf(message, sizeof message, mProgramString(IDS_DOEPLOT_NOT_NUMERIC_VALUE), std::string(token).c_str());
      refused.message = message;
      refused.selStart = text.find(token);
      refused.selEnd = refused.selStart + token.size();
      return refused;
    }
    ++count;
    i = end;
  }
  // One to 15 values are allowed, so an empty text is refused here with a count of 0. The range
  // returned covers the whole text, because no single value is at fault.
  if (count < 1 || count > 15) return {false, mProgramString(IDS_DOEPLOT_VALUE_COUNT), 0, text.size()};
  return {};
}

DOEEntryResult mDOEContourLevelsAccept(DOERSPlotSettings& plot, UINT4 mode, std::string_view number,
                                       std::string_view values, bool lineTypes, bool blackLines) {
  if (mode == 1) {
    // Mode 1 takes a number of levels from 1 to 15 and mode 2 a list of values. Both are kept as
    // text in the same field, so the stored mode is what tells how to read it.
    const DOENumberEntry levels = mDOECheckUnsignedText(number, DOERange{1, 15, kDOERangeBetween, false});
    if (!levels.ok) return {false, levels.message};
    CopyText(plot.szContourLevels, number);
  } else if (mode == 2) {
    const DOEValuesCheck check = mDOEContourValuesCheck(values);
    if (!check.ok) return {false, check.message};
    CopyText(plot.szContourLevels, values);
  } else {
    // Another mode is stored as 0 and leaves the text of the levels alone.
    mode = 0;
  }
  plot.u4ContourMode = mode;
  plot.bLineTypes = lineTypes ? 1 : 0;
  plot.bBlackLines = blackLines ? 1 : 0;
  return Accepted();
}

DOEEntryResult mDOERSOptionsAccept(DOERSPlotSettings& plot, bool defineX, std::string_view xMin, std::string_view xMax,
                                   bool defineY, std::string_view yMin, std::string_view yMax, std::string_view title) {
  DOENumberEntry axis[2][2];
  const bool define[2] = {defineX, defineY};
  const std::string_view texts[2][2] = {{xMin, xMax}, {yMin, yMax}};
  const UINT4 order[2] = {IDS_DOEPLOT_X_SCALE_ORDER, IDS_DOEPLOT_Y_SCALE_ORDER};
  for (size_t a = 0; a < 2; ++a) {
    for (size_t e = 0; e < 2; ++e) {
      // The first index is the axis, X then Y, and the second the end, low then high. An axis that
      // is not defined counts as empty and its texts are not read, so leftovers in its edits
      // cannot cause a refusal.
      axis[a][e].empty = true;
      if (!define[a]) continue;
      axis[a][e] = Optional(texts[a][e]);
      if (!axis[a][e].ok) return {false, axis[a][e].message};
    }
    if (!axis[a][0].empty && !axis[a][1].empty && !(axis[a][1].value > axis[a][0].value)) return Refuse(order[a]);
  }
  // Both axes have passed by now, so a fault on Y does not leave a half-changed X scale behind.
  plot.bXMin = axis[0][0].empty ? 0 : 1;
  plot.dXMin = axis[0][0].empty ? 0.0 : axis[0][0].value;
  plot.bXMax = axis[0][1].empty ? 0 : 1;
  plot.dXMax = axis[0][1].empty ? 0.0 : axis[0][1].value;
  plot.bYMin = axis[1][0].empty ? 0 : 1;
  plot.dYMin = axis[1][0].empty ? 0.0 : axis[1][0].value;
  plot.bYMax = axis[1][1].empty ? 0 : 1;
  plot.dYMax = axis[1][1].empty ? 0.0 : axis[1][1].value;
  CopyText(plot.szTitle, title);
  return Accepted();
}

// ------------------------------------------------------------ overlaid contours

DOEEntryResult mDOEOverlaidReadSelection(DOERSPlotSettings& plot, const std::vector<UINT4>& chosen, INT4 xIndex,
                                         INT4 yIndex, std::array<bool, kDOEOverlaidResponses>& contoursSet,
                                         bool& contoursNeeded, const DOEStoredModelList* models) {
  // The previous choice, with the values of the responses that had them.
  const UINT4 before = std::min<UINT4>(plot.u4Responses, kDOEOverlaidResponses);
  // The loop below overwrites the response columns in place, so the old columns, values and flags
  // are copied first.
  std::vector<UINT4> previous(plot.u4ResponseCol, plot.u4ResponseCol + before);
  std::vector<double> lows(plot.dLowContour, plot.dLowContour + before), highs(plot.dHighContour, plot.dHighContour + before);
  const std::array<bool, kDOEOverlaidResponses> previousSet = contoursSet;
  size_t count = 0;
  for (UINT4 column : chosen) {
    if (CountOf(mDOEPlotModelFactors(models, column, false)) < 2) return Refuse(IDS_DOEPLOT_TWO_FACTORS);
    if (count < kDOEOverlaidResponses) plot.u4ResponseCol[count] = column;
    ++count;  // a column past the tenth is only counted
  }
  // The overlaid plot needs two to ten responses. Columns past the tenth were counted but not
  // stored, which lets this test refuse them without writing past the array.
  if (count < 2 || count > kDOEOverlaidResponses) return Refuse(IDS_DOEPLOT_RESPONSE_COUNT);
  plot.u4Responses = static_cast<UINT4>(count);
  if (const DOEEntryResult axes = AxisPair(plot, xIndex, yIndex); !axes.ok) return axes;
  bool x = false, y = false;
  for (size_t i = 0; i < count; ++i) {
    const std::vector<bool> factors = mDOEPlotModelFactors(models, plot.u4ResponseCol[i], false);
    // One chosen model that holds the factor is enough for an axis; the responses need not share
    // it.
    x = x || Holds(factors, xIndex + 1);
    y = y || Holds(factors, yIndex + 1);
  }
  if (!x) return Refuse(IDS_DOEPLOT_NO_X_FACTOR);
  if (!y) return Refuse(IDS_DOEPLOT_NO_Y_FACTOR);
  contoursNeeded = false;
  for (size_t i = 0; i < count; ++i) {
    // Contour values follow their response to its new row. If columns 5 and 7 had values and 7 and
    // 9 are chosen now, row 0 takes over the values of 7, while row 1 starts at zero, is marked
    // not set and makes the contours needed.
    const auto at = std::find(previous.begin(), previous.end(), plot.u4ResponseCol[i]);
    const size_t p = static_cast<size_t>(at - previous.begin());
    if (at != previous.end() && previousSet[p]) {
      plot.dLowContour[i] = lows[p];
      plot.dHighContour[i] = highs[p];
      contoursSet[i] = true;
    } else {
      plot.dLowContour[i] = plot.dHighContour[i] = 0.0;
      contoursSet[i] = false;
      contoursNeeded = true;
    }
  }
  // Places past the new count lose their marks, so a shorter choice leaves no old row marked as
  // set.
  for (size_t i = count; i < kDOEOverlaidResponses; ++i) contoursSet[i] = false;
  return Accepted();
}

DOEContoursAccept mDOEOverlaidContoursAccept(DOERSPlotSettings& plot, const std::vector<std::string>& low,
                                             const std::vector<std::string>& high) {
  // The smallest of the four numbers keeps each index inside both lists, the chosen responses and
  // the arrays.
  const size_t rows = std::min({low.size(), high.size(), static_cast<size_t>(plot.u4Responses), kDOEOverlaidResponses});
  for (size_t i = 0; i < rows; ++i) {
    // An empty text is refused here, although the edits themselves allow it.
    const DOENumberEntry l = Required(low[i]);
    if (!l.ok) return {{false, l.message}, i, false};
    const DOENumberEntry h = Required(high[i]);
    if (!h.ok) return {{false, h.message}, i, true};
    // Low must be strictly below high, so 5 and 5 are refused. The fault is put on the high value,
    // and the dialog selects that edit.
    if (!(l.value < h.value)) return {Refuse(IDS_DOEPLOT_HIGH_NOT_ABOVE_LOW), i, true};
    plot.dLowContour[i] = l.value;
    plot.dHighContour[i] = h.value;
  }
  return {};
}
