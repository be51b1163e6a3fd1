// The ready-made plots of the one- and two-sample procedures: the dotplots and
// boxplots of the Z and t intervals and tests of the mean (PLTONESMP) and of two
// samples (PLTTWODOT, PLTTWOBOX).
//
// Each request is handed to the SamplePlotDrawer, whose default keeps a record of
// the requests and composes the graphs: for PLTONESMP one window per column, the
// data as a dotplot (odd kinds) or boxplot (even kinds) along a horizontal data
// axis with the mean, its confidence interval and (kinds 1, 2, 5, 6) the
// hypothesised mean drawn on it; for PLTTWODOT a page of the two samples' dotplots
// with their means as short lines, for PLTTWOBOX their boxplots with the means as
// solid circles. A column with fewer than two values has no mean: its graph shows
// no interval and no mean. Message 29 (severity 4) when the work area is short.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Kinds of PLTONESMP: 1 t-test dotplot, 2 t-test boxplot, 3 t-interval dotplot,
// 4 t-interval boxplot, 5 Z-test dotplot, 6 Z-test boxplot, 7 Z-interval dotplot,
// 8 Z-interval boxplot. Kinds of PLTTWODOT and PLTTWOBOX: 1 a data column split by
// its subscripts column, 2 two sample columns.
struct SamplePlotRequest {
  enum class Plot { OneSample, TwoDot, TwoBox };
  Plot plot = Plot::OneSample;
  INT4 kind = 0;
  double level = 0.0, mu0 = 0.0, sigma = 0.0;  // PLTONESMP only; sigma missing for t
  std::vector<INT4> columns;
};

// One graph of all the listed columns with the interval at the level (percent) and,
// for the tests, the hypothesised mean.
void PLTONESMP(const INT4& kind, const double& level, const double& mu0, const double& sigma, const INT4& count,
               const INT4* columns, WorkArea& WORK);
// The dotplots / boxplots of the two samples of one pair of columns.
void PLTTWODOT(const INT4& kind, const INT4& count, const INT4* columns, WorkArea& WORK);
void PLTTWOBOX(const INT4& kind, const INT4& count, const INT4* columns, WorkArea& WORK);

// The overlaid panel of mean lines: each pair of points with the same code in the
// code column joined by a line (type 1, colour 2, size 2), no frame, no legend,
// the data region of the panel below and the scales given.
void mGraphMeanLines(INT4 codeColumn, double yLo, double yHi, double xLo, double xHi, WorkArea& WORK);

// Receives each request.
class SamplePlotDrawer {
 public:
  virtual ~SamplePlotDrawer() = default;
  virtual void draw(const SamplePlotRequest& request);
};
SamplePlotDrawer& mSamplePlotDrawer();
void mSetSamplePlotDrawer(SamplePlotDrawer* drawer);  // nullptr restores the default

// The default drawer's record (the most recent 1000 requests), a state record of the
// graph engine (empty as the program starts).
std::vector<SamplePlotRequest>& mSamplePlotRecord();
