// The graph option state: the whole-graph reset for the first and later panels,
// overlay, a layout page and the 3-D family; the block resets that keep their
// "not reset" fields; the attribute option appliers and how far each option moves
// the running position. Expected values are the documented defaults.
#include "graph/engine/options/GraphOptionState.h"

#include "graph/engine/GraphUtilities.h"

#include <gtest/gtest.h>

#include <vector>
#include "worksheet/tests/session_state_test_support.h"

namespace graph_option_state_test {

using namespace graphopt;

class GraphOptionStateTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { S().panel = 1; }
  static GraphOptionState& S() { return mGraphOptions(); }
  // Dirties the words that the resets restore.
  static void Dirty() {
    GraphOptionState& s = S();
    s.switches.aspectX = s.switches.aspectY = 2.0;
    s.switches.overlay = 1;
    s.switches.transpose = 1;
    s.other.layoutCounters[0] = s.other.layoutCounters[1] = 7;
    s.other.viewMode[0] = 9;
    s.regions.data[0] = 0.5;
    s.regions.rangeMin[0] = 3.0;
    s.legend.clipping = 1;
    s.tick.logScale[0] = 1;
    s.tick.labelDepth[1][2] = 0.3;
    s.lineAttr.type = {3, 40};
    s.label.precision = 7;
    s.frame.side[1][0].outwardTickLength = 0.5;
    s.defaults.markerType = 9;
    // The region table as a graph with a figure region and a data region left it.
    ClipRegionTable& clip = mClipRegions();
    clip.region1Set = 1;
    clip.nextFree = 4;
    clip.current = clip.figure = 2;
  }
};

TEST_F(GraphOptionStateTest, WholeGraphResetByPanelLayoutAndFamily) {
  struct Case {
    const char* name;
    INT4 panel, layout, family;
    bool switchesReset, aspectReset, countersReset, viewModeReset;
    double margin;
    INT4 dataClipping;
  };
  const Case cases[] = {
      {"first panel", 1, 0, 2, true, true, true, true, F(0.01f), 1},
      {"first panel, 3-D", 1, 0, 3, true, true, true, true, F(0.03f), 0},
      {"first panel in a layout page", 1, 1, 2, true, false, false, false, F(0.01f), 1},
      // A later panel of an overlaid graph keeps the switches and view mode.
      {"later panel, overlaid", 2, 0, 2, false, false, true, false, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Dirty();
    GraphOptionState& s = S();
    s.panel = c.panel;
    s.switches.layoutPageOpen = c.layout;
    s.switches.graphFamily = c.family;
    EXPECT_EQ(GRESETOPT(), 0);
    EXPECT_EQ(s.switches.transpose, c.switchesReset ? 0 : 1);
    EXPECT_EQ(s.switches.overlay, c.switchesReset ? 0 : 1);
    EXPECT_EQ(s.switches.aspectX, c.aspectReset ? kMissingValue : 2.0);
    EXPECT_EQ(s.other.layoutCounters[1], c.countersReset ? 0 : 7);
    EXPECT_EQ(s.other.viewMode[0], c.viewModeReset ? 2 : 9);
    EXPECT_EQ(s.regions.data[0], c.switchesReset ? F(0.2f) : 0.5);
    EXPECT_EQ(s.regions.rangeMin[0], c.switchesReset ? kMissingValue : 3.0);
    EXPECT_EQ(s.legend.clipping, c.switchesReset ? 0 : 1);
    EXPECT_EQ(s.tick.logScale[0], c.panel < 2 ? 0 : 1);
    // A new graph starts its region table afresh, with region 1 to be set up and
    // made current by its begin; an overlaid graph's later panel keeps the table.
    const ClipRegionTable& clip = mClipRegions();
    EXPECT_EQ(clip.region1Set, c.switchesReset ? 0 : 1);
    EXPECT_EQ(clip.nextFree, c.switchesReset ? 2 : 4);
    EXPECT_EQ(clip.current, c.switchesReset ? 1 : 2);
    EXPECT_EQ(clip.figure, c.switchesReset ? 1 : 2);
    if (c.switchesReset) {
      EXPECT_EQ(s.regions.margins[3], c.margin);
      EXPECT_EQ(s.switches.dataClipping, c.dataClipping);
      EXPECT_EQ(s.switches.graphFamily, c.family);
    }
    // Every call: defaults, tick records, label depths, the line and label blocks.
    EXPECT_EQ(s.defaults.markerType, 6);
    EXPECT_EQ(s.tick.labelDepth[1][2], 0.0);
    EXPECT_EQ(s.frame.side[1][0].outwardTickLength, 0.019999999552965164);
    EXPECT_EQ(s.frame.side[1][0].majorCount, 4);
    EXPECT_EQ(s.lineAttr.type.count, 0);
    EXPECT_EQ(s.label.precision, 2);
    EXPECT_EQ(s.other.windowRequest[1], 3);
  }
}

// The tick block of an overlaid graph's later panels keeps the first panel's
// settings; without overlay a later panel gets fresh ones.
TEST_F(GraphOptionStateTest, TickResetSkippedForLaterOverlaidPanels) {
  for (const INT4 overlay : {1, 0}) {
    SetUp();
    S().switches.overlay = overlay;
    S().panel = 2;
    S().tick.majorCount = 5;
    S().tick.side = 2;
    S().tick.logScale[1] = 1;
    GRSTSCALE();
    EXPECT_EQ(S().tick.majorCount, overlay ? 5 : 0);
    EXPECT_EQ(S().tick.side, overlay ? 2 : 1);
    EXPECT_EQ(S().tick.logScale[1], 1);  // only the first panel's reset clears it
    EXPECT_EQ(S().tick.labelGap, 0.014999999664723873);
  }
}

TEST_F(GraphOptionStateTest, BlockResetsKeepTheirLastingFields) {
  GraphOptionState& s = S();
  s.symbol.zData = 4;
  s.symbol.rows = 9;
  s.connect.itemValue1 = 3;
  s.connect.order = 1;
  s.smoother.storeTarget[1] = 12;
  s.smoother.store[0] = 1;
  s.defaults.fillDefault1 = 2;
  s.defaults.edgeType = 3;
  s.lineAttr.currentLineType = 0;
  GRSTSYMB();
  GRSTLINE();
  GRSTSMOOTH();
  GRSTFILL();
  EXPECT_EQ(s.symbol.zData, 4);
  EXPECT_EQ(s.symbol.rows, 0);
  EXPECT_EQ(s.symbol.labelOffset[1], 0.012500000186264515);
  EXPECT_EQ(s.connect.itemValue1, 3);
  EXPECT_EQ(s.connect.order, -9);
  EXPECT_EQ(s.smoother.storeTarget[1], 12);
  EXPECT_EQ(s.smoother.store[0], -99);
  EXPECT_EQ(s.fillAttr.currentFillType, 2);  // the current default
  EXPECT_EQ(s.fillAttr.currentEdgeType, 3);
  EXPECT_EQ(s.lineAttr.currentLineType, 1);  // GRSTFILL runs GRSTCONN too
  s.title.alignment = 1;
  s.footnote.alignment = 1;
  GRSTCLAB();
  EXPECT_EQ(s.title.alignment, 0);
  EXPECT_EQ(s.footnote.alignment, -1);
  s.title.alignment = 1;
  GRSTFOOT();
  EXPECT_EQ(s.title.alignment, 0);
  EXPECT_EQ(s.footnote.size, 0.009999999776482582);
}

// The grouping-column counts that the element block resets keep within a graph
// are gone at the start of the next graph (a later panel of the same graph still
// has them, as its items set them again), so that an element drawn without an
// item of its own groups nothing.
TEST_F(GraphOptionStateTest, AGraphStartsWithoutTheGroupsOfTheGraphBefore) {
  for (const INT4 panel : {1, 2}) {
    SCOPED_TRACE(panel);
    GraphOptionState& s = S();
    s.connect.itemValue1 = s.project.itemValue1 = s.area.itemValue1 = s.smoother.itemValue1 = 1;
    s.panel = panel;
    GRESETOPT();
    GRSTLINE();  // as the time-series plot does before its default connect line
    const INT4 expected = panel == 1 ? 0 : 1;
    EXPECT_EQ(s.connect.itemValue1, expected);
    EXPECT_EQ(s.project.itemValue1, expected);
    EXPECT_EQ(s.area.itemValue1, expected);
    EXPECT_EQ(s.smoother.itemValue1, expected);
  }
}

// Options as a request lays them out: code, then its values; the running position
// is one word after the code.
TEST_F(GraphOptionStateTest, AppliersFillTheirListsAndStepOverEachOption) {
  // W[1..]: 101 (3 values in block 200), 100 (2 in 210), 105 (1 in 220).
  const std::vector<double> W = {0, 101, 3, 200, 100, 2, 210, 103, 1, 220};
  INT4 pos = 2;
  GOPTSYMB(pos, W.data());
  EXPECT_EQ(pos, 5);
  GOPTSYMB(pos, W.data());
  EXPECT_EQ(pos, 8);
  GOPTSYMB(pos, W.data());  // 103 is not a symbol option: stepped over
  EXPECT_EQ(pos, 11);
  EXPECT_EQ(S().symbolAttr.colour.count, 3);
  EXPECT_EQ(S().symbolAttr.colour.position, 200);
  EXPECT_EQ(S().symbolAttr.type.position, 210);
  EXPECT_EQ(S().symbolAttr.size.count, 0);
  pos = 8;
  GOPTLINE(pos, W.data());
  EXPECT_EQ(S().lineAttr.type.position, 220);

  struct TextCase {
    std::vector<double> words;  // W[1..]: code and values
    INT4 advance;
  };
  const TextCase texts[] = {
      {{1073, 0.0, 1.0}, 3}, {{1074, 4.0}, 2}, {{1075, -1.0, 2.0}, 3},
      {{1076, 0.25, -0.5}, 3}, {{1072, 2, 300}, 3}, {{999, 1.0}, 2},
  };
  for (const TextCase& c : texts) {
    std::vector<double> words = {0};
    words.insert(words.end(), c.words.begin(), c.words.end());
    INT4 p = 2;
    GOPTTEXT(p, words.data());
    EXPECT_EQ(p, 2 + c.advance) << c.words[0];
  }
  const LabelOptions& l = S().label;
  EXPECT_EQ(l.angle[0], 0.0);
  EXPECT_EQ(l.angle[1], 1.0);
  EXPECT_EQ(l.precision, 4);
  EXPECT_EQ(l.placement[0], -1);
  EXPECT_EQ(l.placement[1], 2);
  EXPECT_EQ(l.offset[1], -0.5);
  EXPECT_EQ(l.size.position, 300);
}

}  // namespace graph_option_state_test
