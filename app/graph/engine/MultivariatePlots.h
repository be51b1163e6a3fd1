// The plots of the principal-components and factor-analysis commands: the scree
// plot of the eigenvalues (SCREEPLT), the score plot of the first two components
// or factors (SCOREPLT) and the loading plot of the first two factors (LOADPLT).
//
// Each call is handed, with the titles and axis labels of its graph, to the
// MultivariatePlotDrawer, whose default keeps a record of the calls and composes
// the graph: the scree plot's points at 1 .. q joined in order (axis from
// 1 - 0.02 q to 1.02 q, a tick every IDXTICKINC(q)), the score plot with dashed
// lines through 0, and the loading plot as a page of two overlaid panels: a line
// from the origin to each variable's loadings, then the variables' names there,
// both scaled to the loadings' range with the origin in it, widened by a
// fifteenth at both ends. Message 29 (severity 4) when the work area is short.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct MultivariatePlotRequest {
  enum class Plot { Scree, Score, Loading };
  Plot plot = Plot::Scree;
  INT4 kind = 0;  // 1 principal components, 2 factor analysis
  std::vector<double> x;  // scree: the eigenvalues; score and loading plots: the horizontal values
  std::vector<double> y;  // score and loading plots: the vertical values
  std::vector<INT4> variables;  // loading plot: the variables' columns
  INT4 firstColumn = 0, lastColumn = 0;
  std::string graphTitle, windowTitle, xLabel, yLabel;
};

// kind 1 labels the axis "Component Number", any other "Factor Number"; the q
// values are plotted against 1 .. q.
void SCREEPLT(const INT4& kind, const INT4& q, const double* values, const INT4& firstColumn, const INT4& lastColumn,
              WorkArea& WORK);
// The n pairs (x, y); kind 1 "First Component" / "Second Component", any other
// "First Factor" / "Second Factor".
void SCOREPLT(const INT4& kind, const INT4& n, const double* x, const double* y, const INT4& firstColumn,
              const INT4& lastColumn, WorkArea& WORK);
// kind must be 2 (else internal check QVXPLT 324000); the p variables' loadings on
// the first two factors, each drawn as a line from the origin labelled with its
// column's name.
void LOADPLT(const INT4& kind, const INT4& p, const double* first, const double* second, const INT4* variables,
             const INT4& firstColumn, const INT4& lastColumn, WorkArea& WORK);

// Receives each plot.
class MultivariatePlotDrawer {
 public:
  virtual ~MultivariatePlotDrawer() = default;
  virtual void draw(const MultivariatePlotRequest& request);
};
MultivariatePlotDrawer& mMultivariatePlotDrawer();
void mSetMultivariatePlotDrawer(MultivariatePlotDrawer* drawer);  // nullptr restores the default

// The default drawer's record (the most recent 1000 plots), a state record of the
// graph engine (empty as the program starts).
std::vector<MultivariatePlotRequest>& mMultivariatePlotRecord();
