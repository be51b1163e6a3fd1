// The residual plots a model-fitting command draws after its fit: a histogram of
// the residuals (RESHIST), a normal probability plot (RESNORM), residuals versus the
// fitted values (RESFITS), versus the order of the data (RESORDER) and versus each
// of a list of variables (RESVAR), each in its own graph window.
//
// The caller has stored the residuals (and the fits) in columns. kind is always 1
// (a high-resolution graph); the residual type is 1 regular, 2 standardized,
// 3 deleted. A residual column with no rows or only missing values means the
// residuals of that type could not be computed (the mean square error is 0): the
// plot writes "* Note * Could not calculate this type of residual with MSE=0" and
// an empty line instead of its graph.
//
// Each plot that passes its checks is handed, with its titles, to the
// ResidualPlotDrawer. The default drawer keeps a record of the plots it was asked
// for and composes each one through the programmatic graph request: a graph
// window titled as the request says, the panel (histogram: the residuals; normal
// plot: residuals against their normal scores from the normal-scores command;
// versus fits, order or a variable: that against the residuals), the titles,
// axis labels and ticks, and the dashed line at 0 of the plots against a
// variable. The composition checks the work area for 2 x rows + 500 doubles
// (message 29 with severity 4 when they do not fit) and deletes its scratch
// columns on every way out.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

enum class ResidualPlotKind { Histogram, NormalPlot, VersusFits, VersusOrder, VersusVariable };

// One plot as its window would show it.
struct ResidualPlotRequest {
  ResidualPlotKind plot = ResidualPlotKind::Histogram;
  INT4 residualColumn = 0;
  INT4 responseColumn = 0;
  INT4 residualType = 0;
  INT4 fitsColumn = 0;      // RESFITS only
  INT4 orderColumn = 0;     // RESORDER only; 0 = the row order
  INT4 variableColumn = 0;  // RESVAR only: the variable of this window
  std::string graphTitle;   // e.g. "Histogram of the Residuals"
  std::string subtitle;     // "(response is " name ")"
  std::string windowTitle;  // e.g. "Res Hist for " name
  std::string residualAxisLabel;  // "Residual", "Standardized Residual", "Deleted Residual" or ""
};

void RESHIST(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK);
void RESNORM(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK);
void RESFITS(const INT4& kind, const INT4& residualColumn, const INT4& fitsColumn, const INT4& responseColumn,
             const INT4& residualType, WorkArea& WORK);
void RESORDER(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
              const INT4& orderColumn, WorkArea& WORK);
void RESVAR(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& count,
            const INT4* variables, const INT4& residualType, WorkArea& WORK);

// 1 when the column has no rows or only missing values.
MBOOL ALLMISSING(const INT4& column, WorkArea& WORK);

// Tick increment for an axis of n positions: 1 up to 10, 2 up to 20, 5 up to 50,
// 10 up to 100, 20 up to 200, 50 up to 500, 100 up to 1000, 200 up to 2000, else 500.
INT4 IDXTICKINC(const INT4& n);

// Receives each plot that passed its checks.
class ResidualPlotDrawer {
 public:
  virtual ~ResidualPlotDrawer() = default;
  virtual void draw(const ResidualPlotRequest& request);
};
ResidualPlotDrawer& mResidualPlotDrawer();
void mSetResidualPlotDrawer(ResidualPlotDrawer* drawer);  // nullptr restores the default

// The default drawer's record (the most recent 1000 plots), a state record of the
// graph engine (empty as the program starts).
std::vector<ResidualPlotRequest>& mResidualPlotRecord();
