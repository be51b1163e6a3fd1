// The command text of accepted design plot dialogs: the factorial effect plots
// (fits that store means, then a call of the plot macro), the response-surface
// plots (a fit that stores the fitted quadratic, then RSContour or RSSurface) and
// the overlaid contour plot (fits, then its macro), each fit refitting the model of
// the response's last analysis (ModelList.h); and the robust-design macro call of
// a custom array. The texts are queued one by one to run as if typed.
//
// The "...Texts" forms build the texts without queueing them and answer them in
// queue order; empty when nothing can be built (a message has been shown where
// one applies).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "doe/design/PlotSettings.h"
#include "qvxtypes.h"

struct DOEHolder;

class DOECommandText;
struct DOEStoredModel;
struct DOEStoredModelList;

// The response's model from the list, its terms as crossed columns, ";" and a
// line feed: a factorial model (the holder's factorial list) by its term names,
// main effects whose flag is clear left out; a response-surface model by the
// flags of the design's term list. false, and nothing written, without a model.
bool mDOEModelListWriteTerms(DOECommandText& text, DOEHolder& holder, const DOEStoredModelList* list, UINT4 response);

// The refit that stores a response's fitted quadratic model in the column:
// "RSRegress" with the model's terms, the Blocks subcommand when the model has
// blocks (blocksColumn, or the design's Blocks column when 0), Quadratic and
// "Brief 0." (indented when asked).
std::string mDOEQuadraticFitText(DOEHolder& holder, INT4 response, const DOEStoredModel& model, INT4 column,
                                 bool indentBrief, INT4 blocksColumn = 0);

// The highest n columns from C1000 down that are not in use, highest first; empty
// after message 7302 when there are fewer.
std::vector<INT4> mDOEFreeColumnsFromTop(INT4 n);

// One factorial plot: the means fits of its responses and the macro call.
std::vector<std::string> mDOEGLMCommandTexts(DOEHolder& holder, std::string_view macro, const DOEFactPlotSettings& plot);
// One response-surface plot: the fit of its response and the plot command;
// extraHold the hold settings of factors 8 and up kept beside the record.
std::vector<std::string> mDOERSPlotCommandTexts(DOEHolder& holder, std::string_view command, const DOERSPlotSettings& plot,
                                                const std::vector<double>& extraHold = {});
std::vector<std::string> mDOEOverlaidContourTexts(DOEHolder& holder, const DOERSPlotSettings& plot,
                                                  const std::vector<double>& extraHold = {});
std::vector<std::string> mDOERobustCommandTexts(DOEHolder& holder);
// The same for the custom-design description given (an inner/outer array's).
std::vector<std::string> mDOERobustCommandTexts(const std::vector<unsigned char>& description);
// Every factorial or response-surface plot that is switched on in the holder.
std::vector<std::string> mDOEPlotCommandTexts(DOEHolder& holder);

// The same, queued; 1 when something was queued.
MBOOL mDOEBuildPlotCommands(DOEHolder& holder);
MBOOL mDOEBuildOverlaidContourCommands(DOEHolder& holder);
MBOOL mDOEBuildRobustCommands(DOEHolder& holder);
MBOOL mDOEBuildRobustCommands(const std::vector<unsigned char>& description);
