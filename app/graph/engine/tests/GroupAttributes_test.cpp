// The group attribute setters with the line and marker tools: lists cycling over
// the groups, values outside the limits and mode 0 falling back to the defaults,
// type 0 switching lines or symbols off, the marker map and size factor, and a
// repeated request reaching the drawing library once. The request's value blocks
// are written word by word.
#include "graph/engine/GroupAttributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "qvxservice.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

class RecordedDrawing : public GraphDrawing {
 public:
  std::vector<std::string> calls;
  void setColorByIndex(std::string_view kinds, INT4 index) override {
    calls.push_back(std::string(kinds) + " " + std::to_string(index));
  }
  void setVisibility(std::string_view v) override { calls.push_back(std::string(v)); }
  void setLinePattern(std::string_view p) override { calls.push_back("line " + std::string(p)); }
  void setEdgePattern(std::string_view p) override { calls.push_back("edge " + std::string(p)); }
  void setLineWeight(double w) override { calls.push_back("weight " + std::to_string(w)); }
  void setEdgeWeight(double w) override { calls.push_back("edge weight " + std::to_string(w)); }
  void setMarkerSize(double s) override { sizes.push_back(s); }
  void setMarkerSymbol(std::string_view s) override { calls.push_back("symbol " + std::string(s)); }
  void setFacePattern(std::string_view p) override { calls.push_back("face " + std::string(p)); }
  void setUserOption(std::string_view o) override { calls.push_back("option " + std::string(o)); }
  std::vector<double> sizes;
};

class GroupAttributesTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    installed_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    W_.assign(100, 0.0);
  }
  // A value block at word b: W(b) the count, then the values; its list pair.
  graphopt::AttrList List(INT4 b, const std::vector<double>& values) {
    W_[static_cast<size_t>(b)] = static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i) W_[static_cast<size_t>(b) + 1 + i] = values[i];
    return {static_cast<INT4>(values.size()), b};
  }
  RecordedDrawing drawing_;
  std::optional<ServiceOverride<GraphDrawing>> installed_;
  std::vector<double> W_;
};

TEST_F(GroupAttributesTest, LineTypeZeroHidesAndATypeShowsAgain) {
  graphopt::LineAttrOptions& o = mGraphOptions().lineAttr;
  o.type = List(10, {0, 1, 2});
  EXPECT_EQ(GCONNATTR(1, 1, W_.data()), 0);
  EXPECT_EQ(o.currentLineType, 0);
  EXPECT_TRUE(drawing_.calls.empty());  // the tools are not asked
  // Through the tools: off, then on again before the pattern.
  GSETLTYPE(0);
  EXPECT_EQ(GCONNATTR(2, 1, W_.data()), 1);
  EXPECT_EQ(o.currentLineType, 1);
  EXPECT_EQ(GCONNATTR(3, 1, W_.data()), 1);
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"lines=off,edges=off", "lines=on ,edges=on", "line ----",
                                                      "edge ----", "line - -", "edge - -"}));
}

TEST_F(GroupAttributesTest, ListsCycleOverTheGroupsAndRepeatsAreNotSent) {
  graphopt::LineAttrOptions& o = mGraphOptions().lineAttr;
  o.colour = List(10, {2, 3, 4});
  o.size = List(20, {0.5});
  std::vector<INT4> bits;
  for (INT4 k = 1; k <= 5; ++k) bits.push_back(GCONNATTR(k, 1, W_.data()));
  EXPECT_EQ(bits, (std::vector<INT4>{6, 6, 6, 6, 6}));
  // Colours 2 3 4 2 3; the width 0.5 sent once, as 1.0 for lines and edges.
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{
                                "lines, edges, face contrast 2", "weight 1.000000", "edge weight 1.000000",
                                "lines, edges, face contrast 3", "lines, edges, face contrast 4",
                                "lines, edges, face contrast 2", "lines, edges, face contrast 3"}));
}

TEST_F(GroupAttributesTest, OutOfLimitsAndModeZeroTakeTheDefaults) {
  graphopt::LineAttrOptions& o = mGraphOptions().lineAttr;
  o.type = List(10, {9});     // above line type 7
  o.colour = List(20, {16});  // above colour 15
  o.size = List(30, {-2});
  EXPECT_EQ(GCONNATTR(1, 1, W_.data()), 7);
  EXPECT_EQ(o.currentLineType, 1);
  mMarkAttributeCachesUnset();
  drawing_.calls.clear();
  o.type = List(10, {3});
  o.colour = List(20, {5});
  EXPECT_EQ(GCONNATTR(1, 0, W_.data()), 7);
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"line ----", "edge ----", "lines, edges, face contrast 1",
                                                      "weight 1.000000", "edge weight 1.000000"}));
  // No lists: nothing applied.
  mGraphOptions().lineAttr = graphopt::LineAttrOptions{};
  EXPECT_EQ(GCONNATTR(1, 1, W_.data()), 0);
}

TEST_F(GroupAttributesTest, MarkersMapSizeAndSwitchOff) {
  graphopt::SymbolAttrOptions& o = mGraphOptions().symbolAttr;
  o.type = List(10, {3, 31, 1, 0});
  o.size = List(20, {1});
  o.colour = List(30, {20});
  EXPECT_EQ(GSYMBATTR(1, 1, W_.data()), 56);
  EXPECT_EQ(o.currentMarkerType, 5);  // type 3 drawn as 5
  EXPECT_EQ(GSYMBATTR(2, 1, W_.data()), 56);
  EXPECT_EQ(o.currentMarkerType, 6);  // 31 beyond the limit: the default
  EXPECT_EQ(GSYMBATTR(3, 1, W_.data()), 56);
  EXPECT_EQ(o.currentMarkerType, 4);
  EXPECT_EQ(GSYMBATTR(4, 0, W_.data()), 0);  // type 0: off whatever the mode
  EXPECT_EQ(o.currentMarkerType, 0);
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"symbol X  ", "markers 1", "symbol (*)", "symbol () "}));
  EXPECT_EQ(drawing_.sizes, (std::vector<double>{0.421875}));
}

// Fill type 7 is hatch 3, fill 0 hollow; without a colour list the segment takes
// "LDFill" 1; fill 0 with edge 0 leaves nothing visible.
TEST_F(GroupAttributesTest, AreasFillsAndEdges) {
  graphopt::FillAttrOptions& o = mGraphOptions().fillAttr;
  o.fillType = List(10, {7, 0, 1, 12});
  o.fillColour = List(20, {3, 99});
  EXPECT_EQ(GAREAATTR(1, 1, W_.data()), 2048 + 4096 + 8192);
  EXPECT_EQ(o.currentFillType, 7);
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"faces = on", "face ##", "option LDFill =         0",
                                                      "faces 3"}));
  drawing_.calls.clear();
  EXPECT_EQ(GAREAATTR(2, 1, W_.data()), 2048 + 4096 + 8192);  // hollow; colour 99 invalid
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"faces = off", "option LDFill =         1", "faces 0"}));
  drawing_.calls.clear();
  o.fillColour = {};
  EXPECT_EQ(GAREAATTR(4, 1, W_.data()), 2048 + 4096);  // type 12 beyond the limit: style 1, hatch 4
  EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"faces = on", "face solid", "option LDFill =         1"}));
  // No fill and no edge: nothing visible, no bits.
  o.edgeType = List(30, {0});
  EXPECT_EQ(GAREAATTR(2, 1, W_.data()), 0);
  EXPECT_EQ(o.currentFillType, 0);
  EXPECT_EQ(mGraphOptions().lineAttr.currentLineType, 0);
}

// Fill types 2 to 9 are drawn with hatch patterns 4, 5, 6, 1, 2, 3, 7, 8.
TEST_F(GroupAttributesTest, FillTypesMapToHatchPatterns) {
  graphopt::FillAttrOptions& o = mGraphOptions().fillAttr;
  o.fillType = List(10, {2, 3, 4, 5, 6, 8, 9});
  const char* const faces[] = {"face //", "face \\\\\\\\", "face <><>", "face ==", "face ||", "face ::", "face [][]"};
  for (INT4 k = 1; k <= 7; ++k) {
    drawing_.calls.clear();
    GAREAATTR(k, 1, W_.data());
    ASSERT_GE(drawing_.calls.size(), 2u);
    EXPECT_EQ(drawing_.calls[1], faces[k - 1]) << k;
  }
}

}  // namespace
