// The diagnostic plots of the logistic and probit summaries: plain scatter plots of
// one scratch column against another, composed through the programmatic graph
// request, all with one look: window title, title, both axes with their labels,
// data ranges widened by 10% at each end, open symbols.
//
// The caller has opened the composition (CAOPEN) and made the columns; it closes
// the composition (CACLOSE) after its last plot. Texts end at their "<".
#pragma once
#include <string>
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Draws one plot of the n points (x from column xColumn, values at xData + 1
// onward; y likewise): the panels and graph options are reset, the row list of
// the plotted points that the caller set surviving the reset; the panel, the
// request items (DIAGREQ) and the scatter-plot drawer. Errors of the request
// writers are recorded by them; the caller stops on them after the plot.
void DIAGPLOT(INT4 xColumn, INT4 yColumn, INT4 xData, INT4 yData, std::string_view windowTitle,
              std::string_view title, std::string_view xLabel, std::string_view yLabel, INT4 n, WorkArea& WORK);

// The request items of such a plot in their order: the widened data ranges of the
// pending panel, the figure region, the data region (x 0.16 to 0.88, y 0.13 to
// 0.85), the window title, the title (size 1.3), the two axes with their labels
// (size 1.1), their ticks, the scale ranges and the symbol element (type 6, colour
// 1, size 0.8). n, the number of points, is not read.
void DIAGREQ(INT4 n, std::string_view title, std::string_view windowTitle, std::string_view xLabel,
             std::string_view yLabel, WorkArea& WORK);

// The text copied into a blank-padded field of 60 characters, as the plots take
// their titles and labels.
std::string DiagnosticPlotText(std::string_view text);
