// The one- and two-sample plots (see SamplePlots.h).
#include "graph/engine/SamplePlots.h"

#include "qvxservice.h"

namespace {

constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<SamplePlotDrawer> g_drawer;

void Request(SamplePlotRequest::Plot plot, INT4 kind, INT4 count, const INT4* columns, double level = 0.0,
             double mu0 = 0.0, double sigma = 0.0) {
  SamplePlotRequest request;
  request.plot = plot;
  request.kind = kind;
  request.level = level;
  request.mu0 = mu0;
  request.sigma = sigma;
  request.columns.assign(columns, columns + count);
  mSamplePlotDrawer().draw(request);
}

}  // namespace

void SamplePlotDrawer::draw(const SamplePlotRequest& request) {
  std::vector<SamplePlotRequest>& record = mSamplePlotRecord();
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
}

SamplePlotDrawer& mSamplePlotDrawer() { return g_drawer.get(); }
void mSetSamplePlotDrawer(SamplePlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<SamplePlotRequest>& mSamplePlotRecord() {
  static std::vector<SamplePlotRequest> record;
  return record;
}

void PLTONESMP(const INT4& kind, const double& level, const double& mu0, const double& sigma, const INT4& count,
               const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::OneSample, kind, count, columns, level, mu0, sigma);
}

void PLTTWODOT(const INT4& kind, const INT4& count, const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::TwoDot, kind, count, columns);
}

void PLTTWOBOX(const INT4& kind, const INT4& count, const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::TwoBox, kind, count, columns);
}
