// The ready-made plots of the one- and two-sample procedures: the dotplots and
// boxplots of the Z and t intervals and tests of the mean (PLTONESMP) and of two
// samples (PLTTWODOT, PLTTWOBOX).
//
// Composing these plots for the layout engine is not built yet: each request is
// handed to the SamplePlotDrawer, whose default keeps a record of the requests and
// draws nothing. Tests read that record.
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
