// The design menu's entry points besides the create commands (DesignMenu.h): the
// analyse, display and inner/outer array commands with their dialogs, and the
// define-custom, modify, plot and optimizer commands, whose dialogs come through
// DOELaterDialogs. Each works on the current worksheet's design, runs one modal
// dialog over the owner and returns its result (1 after OK), or 0 when it stops
// early; after Cancel or a refusal the worksheet's design records are as before.
#pragma once
#include <functional>

#include "qvxtypes.h"

class Worksheet;
struct MROptSettings;

// Menu command identifiers of these entry points.
inline constexpr UINT4 kDOEAnalyzeFactorial = 103, kDOEAnalyzeSurface = 178, kDOEAnalyzeMixture = 235;
inline constexpr UINT4 kDOEDefineFactorial = 8021, kDOEDefineSurface = 8022, kDOEDefineMixture = 8023;
inline constexpr UINT4 kDOEFactorialPlots = 104, kDOESurfacePlots = 180, kDOEOverlaidContour = 271;
inline constexpr UINT4 kDOEDisplayDesignCommand = 245, kDOEModifyDesignCommand = 239, kDOEOptimizeCommand = 182,
                       kDOEFitCustomArrayCommand = 236;

// 103 factorial, 178 response surface (a two-level design is analysed in its
// response-surface view), 235 mixture; on OK the analysis text is queued.
// The current worksheet's design into the current records (its custom design with
// its description when it has no created one); message 7472 and nullptr without a
// design or a worksheet.
Worksheet* mDOELoadWorksheetDesign();
INT4 mDOEAnalyzeDesign(UINT4 command, MHWND owner);
// On OK the factor columns take the chosen units and the rows the chosen order.
INT4 mDOEDisplayDesign(MHWND owner);
// On OK the worksheet keeps the inner/outer array and its robust-design call is queued.
INT4 mDOEFitCustomArray(MHWND owner);
// 8021 factorial, 8022 response surface, 8023 mixture: the custom design's records.
INT4 mDOEDefineCustomDesign(UINT4 command, MHWND owner);
INT4 mDOEModifyDesign(MHWND owner);
// 104 factorial plots, 180 contour and surface plots, 271 overlaid contour plot.
INT4 mDOEPlots(UINT4 command, MHWND owner);
// The same with the dialog given as a function that edits the holder's plot
// records (the current worksheet's, loaded as for the dialog) and answers 1 for
// OK or 0 for Cancel; what the entry point does around the dialog is unchanged.
INT4 mDOEPlotsRun(UINT4 command, const std::function<INT4()>& dialog);
// 182: on OK the optimizer's text is queued and the worksheet keeps the settings.
INT4 mDOEOptimizeResponses(MHWND owner);
// The same with the dialog given as a function that edits the working copy of the
// worksheet's optimizer settings (the design loaded and checked, a two-level
// design in its response-surface view) and answers 1 for OK or 0 for Cancel.
INT4 mDOEOptimizeRun(const std::function<INT4(MROptSettings&)>& dialog);
