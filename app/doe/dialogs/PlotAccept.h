// The rules of the design plot dialogs, kept free of window code: what OK of the
// factorial, response-surface and overlaid contour plot dialogs and of their
// setup, levels, options and contours dialogs accepts and refuses, and how a plot
// record gets its first defaults. Each accept writes into the record it is given,
// as the dialogs do; a refusal answers the message the dialog shows (it then
// stays open) and leaves the record as far as it was written.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "doe/design/PlotSettings.h"
#include "doe/dialogs/GeneratorEntry.h"

struct DOEHolder;
struct DOEStoredModelList;
struct DOEColumnFilter;

// The factors of a response's fitted model, index 1 to the design's factor
// entries: a factorial model's main effects, or every factor of a term of a
// response-surface model. All false without a model.
std::vector<bool> mDOEPlotModelFactors(const DOEStoredModelList* list, UINT4 response, bool factorial);

// ---------------------------------------------------------------- factorial plots

// The columns a setup dialog's response edit takes: numeric, not wholly missing,
// of the design's run count, after the design's columns and factors; with fitted
// means only analysed responses; for a custom design none of its factor, order,
// point or block columns. At most 25.
DOEColumnFilter mDOEFactPlotResponseFilter(DOEHolder& holder, bool fittedMeans);

// The least and greatest number of factors a factorial plot (0 main effects, 1
// interaction, 2 cube) takes with data or fitted means.
std::array<UINT4, 2> mDOEFactPlotFactorLimits(UINT4 plotKind, bool fittedMeans);

// Whether the record still fits the fitted factorial models: every response has a
// model with the factors of the first response's model, and every chosen factor is
// in it.
bool mDOEFactPlotFitsModels(const DOEFactPlotSettings& plot, const DOEStoredModelList* models);

// OK of the main dialog: the records in the order main effects, interaction,
// cube; checked the three boxes (the cube's ignored for a general full
// factorial); fitted the state of the fitted-means radio.
DOEEntryResult mDOEFactPlotMainAccept(const std::array<DOEFactPlotSettings*, 3>& plots, const std::array<bool, 3>& checked,
                                      bool general, bool fitted, const DOEStoredModelList* models);

// OK of a setup dialog: the response columns as the response edit read them (the
// edit's own check already passed), its text, and the Selected side of the factor
// chooser (flag per factor entry); factorItems are the chooser's item texts.
DOEEntryResult mDOEFactPlotSetupAccept(DOEFactPlotSettings& plot, const std::vector<INT4>& responses,
                                       std::string_view responseText, const std::vector<bool>& chosen, bool fitted,
                                       const DOEStoredModelList* models, const std::vector<std::string>& factorItems);

// OK of the options dialogs: the Y edits' texts (empty allowed), the full-matrix
// box (interaction only) and the title.
DOEEntryResult mDOEFactPlotOptionsAccept(DOEFactPlotSettings& plot, std::string_view yMin, std::string_view yMax,
                                         bool fullMatrix, std::string_view title);

// -------------------------------------------------------- response-surface plots

// The first defaults of a record: each factor held at the middle of its levels,
// a black wireframe on a white surface. The hold settings past the record's room
// go into extraHold (factor 8 first).
void mDOERSPlotSetDefaults(DOERSPlotSettings& plot, std::vector<double>& extraHold);

// The hold settings of every factor entry, from the record and from beside it,
// and back (what the settings dialog shows and stores).
std::vector<double> mDOERSPlotHoldValues(const DOERSPlotSettings& plot, const std::vector<double>& extraHold);
void mDOERSPlotSetHoldValues(DOERSPlotSettings& plot, std::vector<double>& extraHold, const std::vector<double>& values);

// OK of the main dialog: contour then surface.
DOEEntryResult mDOERSPlotMainAccept(DOERSPlotSettings& contour, DOERSPlotSettings& surface, bool contourChecked,
                                    bool surfaceChecked, const DOEStoredModelList* models);

// OK of the contour or surface setup dialog: the chosen response column, the
// pair radio, the axis list positions (from 0) and the coded radio.
DOEEntryResult mDOERSPlotSetupAccept(DOERSPlotSettings& plot, UINT4 response, bool allPairs, INT4 xIndex, INT4 yIndex,
                                     bool coded, const DOEStoredModelList* models);

// The values list of the contour-levels dialog: numbers between blanks, 1 to 15
// of them. A word refused is selected from selStart to selEnd; a wrong count
// selects the whole text.
struct DOEValuesCheck {
  bool ok = true;
  std::string message;
  size_t selStart = 0, selEnd = 0;
};
DOEValuesCheck mDOEContourValuesCheck(std::string_view text);

// OK of the contour-levels dialog: mode 0 defaults, 1 the number edit, 2 the
// values edit.
DOEEntryResult mDOEContourLevelsAccept(DOERSPlotSettings& plot, UINT4 mode, std::string_view number,
                                       std::string_view values, bool lineTypes, bool blackLines);

// OK of the scale and title options dialog.
DOEEntryResult mDOERSOptionsAccept(DOERSPlotSettings& plot, bool defineX, std::string_view xMin, std::string_view xMax,
                                   bool defineY, std::string_view yMin, std::string_view yMax, std::string_view title);

// ------------------------------------------------------------ overlaid contours

// Reading the selection of the overlaid contour dialog: the chosen response
// columns in candidate order and the axis list positions (from 0). contoursSet
// holds the flags of the record's current responses and becomes those of the new
// choice; contoursNeeded tells whether a chosen response still needs its values.
DOEEntryResult mDOEOverlaidReadSelection(DOERSPlotSettings& plot, const std::vector<UINT4>& chosen, INT4 xIndex,
                                         INT4 yIndex, std::array<bool, kDOEOverlaidResponses>& contoursSet,
                                         bool& contoursNeeded, const DOEStoredModelList* models);

// OK of the contours dialog: a low and a high text per chosen response; focus is
// the row (from 0) and whether the high edit is at fault after a refusal.
struct DOEContoursAccept {
  DOEEntryResult result;
  size_t row = 0;
  bool high = false;
};
DOEContoursAccept mDOEOverlaidContoursAccept(DOERSPlotSettings& plot, const std::vector<std::string>& low,
                                             const std::vector<std::string>& high);
