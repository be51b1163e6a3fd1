// The composed dotplots and boxplots of the statistical commands read back as the
// boxplot element and the scatter-plot drawer find them: BoxCapture stands in for
// the graph elements' composed boxplot, the plot capture for the scatter-plot
// drawer, and the fixture installs both (with the graph window library, for the
// pages of two overlaid panels).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "worksheet/VariableRef.h"

#include "graph/engine/DataElements.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "graph/engine/tests/graph_window_host_test_support.h"
#include "qvxservice.h"

namespace samplecapture {

// The rows of a text column, trailing blanks dropped.
inline std::vector<std::string> TextRows(INT4 column) {
  std::vector<std::string> out;
  char buffer[64];
  for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, column); ++r) {
    const INT4 n = mGetColCellText(column, r, nullptr, buffer, 64);
    std::string t(buffer, static_cast<size_t>(n > 0 ? n : 0));
    t.erase(t.find_last_not_of(' ') + 1);
    out.push_back(t);
  }
  return out;
}

// Each composed boxplot, and the labels of its first tick item when they come from
// a text column (read while the composition still holds that column).
class BoxCapture : public GraphDataElements {
 public:
  void drawBoxplot(INT4 panel, WorkArea&) override {
    boxes.push_back(compositiontest::CaptureGraph(panel));
    const compositiontest::CapturedItem* tick = boxes.back().Find(28);
    const std::vector<double> label = tick ? tick->Option(107) : std::vector<double>{};
    tickNames.push_back(!label.empty() && label[0] < 0 ? TextRows(static_cast<INT4>(-label[0]))
                                                       : std::vector<std::string>{});
  }
  std::vector<compositiontest::CapturedGraph> boxes;
  std::vector<std::vector<std::string>> tickNames;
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
