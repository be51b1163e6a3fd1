// The plots of the principal-components and factor-analysis commands: the scree
// plot of the eigenvalues (SCREEPLT), the score plot of the first two components
// or factors (SCOREPLT) and the loading plot of the first two factors (LOADPLT).
//
// Drawing them belongs to the graphs of the statistical commands, which are not
// built yet: each call is handed, with the titles and axis labels its graph would
// show, to the MultivariatePlotDrawer, whose default keeps a record of the calls and
// records message 49 with severity 2 ("Command not implemented in this version.",
// printed as a note after the command), so that no plot is reported drawn and the
// command's stored results stand. Tests read that record.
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
