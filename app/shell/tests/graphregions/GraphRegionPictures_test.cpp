// Graphs drawn in a region of the page, as a user sees them: commands typed at the
// Session prompt with a shown MDI frame as the graph library's host, and the
// pictures of their windows rendered by the drawing library and read pixel by
// pixel. A graph given a FIGURE region has its frame there, and its tick marks,
// tick labels and axes belong to that frame, as on a whole page; so do the panels
// of a layout page, which also shows the page's title; and each page of the design
// plot macros shows the title it was given.
//
// Where things are, by hand: see graph_picture_test_support.h. A layout page's
// title lies above every figure region the macros give (none reaches above 0.9),
// in the top tenth.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tests/graph_picture_test_support.h"

namespace graph_region_pictures_test {

using graphpictures::ExpectAxesOnTheFrame;
using graphpictures::kHeight;
using graphpictures::kWidth;
using graphpictures::Picture;
using graphpictures::Region;

// The lines typed, one graph window each where a comment says so (in order).
const char* const kLines[] = {
    "SET C1", "1 2 3 4 5 6 7 8 9 10", "END",
    "SET C2", "2.4 4.6 3.5 5.7 7.9 6.8 9.0 10.1 7.9 11.2", "END",
    // Graph 1: one plot in the left half of the page.
    "Plot C2*C1;", "  Figure 0 0.5 0 0.9.",
    // Graph 2: a page of two panels, a plot on the left, a histogram on the right.
    "Layout;", "  Title \"Two panels\".",
    "Plot C2*C1;", "  Figure 0 0.5 0 0.9.",
    "Histogram C2;", "  Figure 0.5 1 0 0.9.",
    "EndLayout",
    // A two-level design in two factors, A (C11) and B (C12), with a response
    // (C13) and a central composite design in two factors (C14, C15) with two
    // responses of it (C16, C17) and their fitted quadratics (C18, C19).
    "SET C11", "-1 1 -1 1 -1 1 -1 1", "END",
    "SET C12", "-1 -1 1 1 -1 -1 1 1", "END",
    "SET C13", "6.5 8.5 10.5 16.5 5.5 7.5 9.5 15.5", "END",
    "SET C14", "-1 1 -1 1 -1.41421 1.41421 0 0 0 0 0", "END",
    "SET C15", "-1 -1 1 1 0 0 -1.41421 1.41421 0 0 0", "END",
    "LET C16 = 10 + 2*C14 + C14*C14",
    "LET C17 = 20 + 4*C15 - C15*C15",
    "RSRegress C16 = C14 C15 C14*C14 C15*C15 C14*C15;", "  Quadratic C18;", "  Brief 0.",
    "RSRegress C17 = C14 C15 C14*C14 C15*C15 C14*C15;", "  Quadratic C19;", "  Brief 0.",
    // Graphs 3 to 9: the design plot macros as the design dialogs call them, with
    // a title, and the interaction plot once without one.
    "%FFMain C11 C12;", "  Resp C13;", "  Title \"Main effects of A and B\".",
    "%FFInt C11 C12;", "  Resp C13;", "  Title \"Interaction of A and B\".",
    "%FFInt C11 C12;", "  Resp C13.",
    "%FFCube C11 C12;", "  Resp C13;", "  Title \"Cube of A and B\".",
    "%GFMain C11 C12;", "  Resp C13;", "  Title \"General main effects\".",
    "%GFInt C11 C12;", "  Resp C13;", "  Title \"General interaction\".",
    "%OverCont;", "  Response C16 C17;", "  Quadratic C18 - C19;", "  Factors C14 C15;", "  Lv1 10.5 12.5;",
    "  Lv2 18 22;", "  Hold 0 0;", "  Single C14 C15;", "  Title \"Overlaid contours\";", "  CleanUp.",
};
constexpr size_t kGraphs = 9;
enum Graph : size_t { kPlot, kPage, kFFMain, kFFInt, kFFIntUntitled, kFFCube, kGFMain, kGFInt, kOverCont };

class GraphRegionPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(graphsession::Run(session_, "RegionPicturesFrame", kLines)) << graphsession::Boxes();
    pictures_ = graphpictures::Pictures();
  }
  static void TearDownTestSuite() { graphsession::End(session_); }
  void SetUp() override {
    ASSERT_EQ(session_.transcript.find("ERROR"), std::string::npos) << session_.transcript;
    ASSERT_EQ(pictures_.size(), kGraphs) << session_.transcript << graphsession::Boxes();
  }

  static const Picture& Of(Graph g) { return pictures_[g]; }

  // Dark pixels of the page's top tenth, where a layout page's title goes.
  static int TitleBand(const Picture& p) { return p.DarkIn(0, kWidth - 1, 0, kHeight / 10 - 1); }
  // Dark pixels above the frame of a graph on the whole page (0.2 to 0.8 across,
  // its top at 0.8 up), where the graph's own title goes.
  static int AboveTheFrame(const Picture& p) {
    const Region whole{0.0, 1.0, 0.0, 1.0};
    return p.DarkIn(static_cast<int>(whole.Left()), static_cast<int>(whole.Right()), 0,
                    static_cast<int>(whole.Top()) - 5);
  }

  static inline graphsession::GraphSession session_;
  static inline std::vector<Picture> pictures_;
};

TEST_F(GraphRegionPictures, APlotInAFigureRegionHasItsAxesOnItsFrame) {
  ExpectAxesOnTheFrame(Of(kPlot), {0.0, 0.5, 0.0, 0.9}, "plot in the left half");
  // Nothing is drawn in the right half of the page.
  EXPECT_EQ(Of(kPlot).DarkIn(kWidth / 2 + 2, kWidth - 1, 0, kHeight - 1), 0);
}

TEST_F(GraphRegionPictures, EachPanelOfALayoutHasItsAxesOnItsOwnFrame) {
  ExpectAxesOnTheFrame(Of(kPage), {0.0, 0.5, 0.0, 0.9}, "the plot on the left");
  ExpectAxesOnTheFrame(Of(kPage), {0.5, 1.0, 0.0, 0.9}, "the histogram on the right");
  EXPECT_GT(TitleBand(Of(kPage)), 50) << "the page's title";
}

// The interaction plot of two factors has one panel, the pair of the upper triangle
// alone, which fills the page below the title: from 0 to 1 across and 0 to 0.9 up.
TEST_F(GraphRegionPictures, TheInteractionPanelHasItsAxesOnItsFrame) {
  ExpectAxesOnTheFrame(Of(kFFInt), {0.0, 1.0, 0.0, 0.9}, "the interaction panel");
}

TEST_F(GraphRegionPictures, EveryDesignPlotPageShowsItsTitle) {
  // The layout pages of the factorial plots.
  const struct {
    Graph graph;
    const char* name;
  } pages[] = {{kFFMain, "FFMain"}, {kFFInt, "FFInt"}, {kFFCube, "FFCube"}, {kGFMain, "GFMain"}, {kGFInt, "GFInt"}};
  for (const auto& page : pages) EXPECT_GT(TitleBand(Of(page.graph)), 50) << page.name;
  EXPECT_EQ(TitleBand(Of(kFFIntUntitled)), 0) << "no title given, none drawn";
  // The overlaid contour plot is one graph on the whole page with its own title.
  EXPECT_GT(AboveTheFrame(Of(kOverCont)), 50) << "OverCont";
}

}  // namespace graph_region_pictures_test
