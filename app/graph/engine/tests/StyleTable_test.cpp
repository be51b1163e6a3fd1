// The graph tools' style table: the styles the option state defines at the start
// of a graph, the assertion for a style number outside 1 to 5, the stop of the
// set-up while an error is pending, and the limits kept in the option state.
#include "graph/engine/tools/StyleTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/InternalCheck.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "worksheet/tests/session_state_test_support.h"

namespace style_table_test {

using namespace gtools;

// Kept at namespace scope and shared by the tests, so SetUp has to empty it before each one.
std::vector<std::string> g_checks;

// Records the internal checks, and fails the command as the real check does.
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    // The two parts are joined without a separator, so any padding in the module name shows up in
    // the expected strings.
    g_checks.push_back(std::string(module) + location);
    REPERR(msg::kSystemError, sev::kSevere);
  }
};

class StyleTableTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    checksInstalled_.emplace(mInternalCheckReport, mSetInternalCheckReport, checks_);
    g_checks.clear();
  }
  void TearDown() override { checksInstalled_.reset(); }
  RecordedChecks checks_;
  // Declared after checks_, so it is destroyed before the recorder it was given.
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

TEST_F(StyleTableTest, StylesOfANewGraph) {
  GSTYLEINIT();
  const StyleTable& t = mStyleTable();
  struct Marker {
    INT4 type, colour;
    double size;
  };
  // Entry k belongs to style number k + 1, so the row of zeros is style 5, for which no marker is
  // expected.
  const Marker markers[] = {{6, 1, 1.0}, {6, 1, 0.5}, {6, 1, 0.5}, {1, 1, 0.5}, {0, 0, 0.0}};
  const INT4 lineTypes[] = {1, 1, 3, 0, 0};
  for (INT4 k = 0; k < kStyles; ++k) {
    EXPECT_EQ(t.marker[k].type, markers[k].type) << k;
    EXPECT_EQ(t.marker[k].colour, markers[k].colour) << k;
    EXPECT_EQ(t.marker[k].size, markers[k].size) << k;
    EXPECT_EQ(t.line[k].type, lineTypes[k]) << k;
  }
  // Style 4 has line type 0 like style 5, but its colour and width show that the set-up did define
  // it.
  EXPECT_EQ(t.line[3].colour, 1);
  EXPECT_EQ(t.line[3].width, 1.0);
  EXPECT_EQ(t.text[0].font, 2);
  EXPECT_EQ(t.text[0].precision, 3);
  EXPECT_EQ(t.text[0].size, 1.0);
  EXPECT_EQ(t.text[0].colour, 1);
  EXPECT_EQ(t.fill[0].fillType, 4);  // hollow
  EXPECT_EQ(t.fill[0].pattern, 1);
  EXPECT_EQ(t.fill[1].fillType, 1);  // solid
  EXPECT_EQ(t.fill[1].colour, 0);
  EXPECT_EQ(t.inUse[3], 1);
  EXPECT_TRUE(g_checks.empty());
}

// Each of the four definers gets one number outside the range, 0 from below and 6 or 7 from above.
// The first assertion already leaves a severe error pending, so the three later entries also show
// that the number is checked despite a pending error.
TEST_F(StyleTableTest, StyleNumberBeyondFiveIsAnAssertion) {
  GDEFLSTYLE(6, 1, 1, 1.0);
  GDEFMSTYLE(0, 1, 1, 1.0);
  GDEFTSTYLE(6, 1, 1, 1.0, 0.0, 1);
  GDEFFSTYLE(7, 1, 1, 1);
  EXPECT_EQ(g_checks, (std::vector<std::string>{"GTOOLS  342400", "GTOOLS  349200", "GTOOLS  358200",
                                                "GTOOLS  365400"}));
}

TEST_F(StyleTableTest, PendingErrorStopsTheSetUp) {
  REPERR(msg::kImpossible, sev::kSevere);
  GSTYLEINIT();
  // A completed set-up would give marker type 6 and fill type 1 here, as StylesOfANewGraph
  // expects.
  EXPECT_EQ(mStyleTable().marker[0].type, 0);
  EXPECT_EQ(mStyleTable().fill[1].fillType, 0);
}

TEST_F(StyleTableTest, LimitsKeptInTheOptionState) {
  // A reference into the option state, so the checks below read what GSTYLELIMITS leaves there.
  graphopt::AttributeLimits& l = mGraphOptions().limits;
  // The values are matched to the fields by position, so reordering the structure's fields would
  // change the starting limits.
  l = graphopt::AttributeLimits{0, 0, 5, 0, 0, 4, {0, 0, 0}, 0, 7, 0, 0};
  GSTYLELIMITS();
  EXPECT_EQ(l.lowestMarkerType, 1);
  EXPECT_EQ(l.highestMarkerType, 30);
  EXPECT_EQ(l.lowestLineType, 1);
  EXPECT_EQ(l.highestLineType, 7);
  EXPECT_EQ(l.fillLimits[0], 1);
  EXPECT_EQ(l.fillLimits[1], 4);
  EXPECT_EQ(l.fillLimits[2], 2);
  EXPECT_EQ(l.highestFillType, 9);
  EXPECT_EQ(l.highestFont, 100000);
  EXPECT_EQ(l.highestColour, 15);
}

}  // namespace style_table_test
