// The composed dotplots and boxplots of the statistical commands read back as the
// boxplot element and the scatter-plot drawer find them: BoxCapture stands in for
// the graph elements' composed boxplot, the plot capture for the scatter-plot
// drawer, and the fixture installs both (with the graph window library, for the
// pages of two overlaid panels).
#pragma once
#include <optional>
#include <vector>

#include "graph/engine/DataElements.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "qvxservice.h"

namespace samplecapture {

class BoxCapture : public GraphDataElements {
 public:
  void drawBoxplot(INT4 panel, WorkArea&) override { boxes.push_back(compositiontest::CaptureGraph(panel)); }
  std::vector<compositiontest::CapturedGraph> boxes;
};

class SamplePlotTest : public outlinetest::GraphOutlineTest {
 protected:
  void SetUp() override {
    outlinetest::GraphOutlineTest::SetUp();
    plots_.emplace(mGraphLayoutEngine, mSetGraphLayoutEngine, plot_);
    elements_.emplace(mGraphDataElements, mSetGraphDataElements, box_);
  }
  void TearDown() override {
    elements_.reset();
    plots_.reset();
    outlinetest::GraphOutlineTest::TearDown();
  }
  // The texts of the text items (45) in order.
  static std::vector<std::string> Texts(const compositiontest::CapturedGraph& g) {
    std::vector<std::string> out;
    for (const compositiontest::CapturedItem& item : g.items)
      if (item.code == 45) out.push_back(item.text);
    return out;
  }

  compositiontest::PlotCapture plot_;
  BoxCapture box_;
  std::optional<ServiceOverride<GraphLayoutEngine>> plots_;
  std::optional<ServiceOverride<GraphDataElements>> elements_;
};

}  // namespace samplecapture
