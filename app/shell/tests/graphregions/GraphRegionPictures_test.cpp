// Graphs drawn in a region of the page, as a user sees them: commands typed at the
// Session prompt with a shown MDI frame as the graph library's host, and the
// pictures of their windows rendered by the drawing library and read pixel by
// pixel. A graph given a FIGURE region has its frame there, and its tick marks,
// tick labels and axes belong to that frame, as on a whole page; so do the panels
// of a layout page, which also shows the page's title; and each page of the design
// plot macros shows the title it was given.
//
// Where things are, by hand: the picture is W x H pixels, the page's fractions
// running right and up. A figure region from x0 to x1 and y0 to y1 has its frame
// (the default data region, 0.2 to 0.8 of the figure each way) from x0 + 0.2 (x1 -
// x0) to x0 + 0.8 (x1 - x0) across and y0 + 0.2 (y1 - y0) to y0 + 0.8 (y1 - y0) up.
// Tick marks stand 0.02 of the figure's extent outside the frame's edge; the tick
// labels start a gap of 0.015 beyond them. A layout page's title lies above every
// figure region the macros give (none reaches above 0.9), in the top tenth.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qvxdraw.h"
#include "screen_pixels.h"
#include "shell/tests/graph_session_test_support.h"

namespace graph_region_pictures_test {

constexpr int kWidth = 800, kHeight = 640;
// The share of the frame's side that an axis's ticks and labels spread over at the
// least: the end ticks lie within the scale's margins of the frame's ends (the
// histogram's about an eighth in from each), while an axis scaled down by its
// region once more spans at most the region's share of the page (here a half).
constexpr double kSpread = 2.0 / 3.0;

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

// A rendered picture as 0xRRGGBB pixels, rows top down.
struct Picture {
  drawtest::Pixels pixels;
  bool Dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    const uint32_t v = pixels[static_cast<size_t>(y) * kWidth + x];
    return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 128;
  }
  // Dark pixels in the rectangle of columns x0..x1 and rows y0..y1.
  int DarkIn(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += Dark(x, y) ? 1 : 0;
    return n;
  }
  // The middles of the runs of places along one direction (columns when `across`,
  // else rows) from `from` to `to` that have a dark pixel in the band `b0`..`b1`
  // of the other direction: the tick marks crossing that band.
  std::vector<double> Runs(bool across, int from, int to, int b0, int b1) const {
    std::vector<double> middles;
    int start = -1;
    for (int p = from; p <= to + 1; ++p) {
      bool dark = false;
      for (int b = b0; b <= b1 && p <= to && !dark; ++b) dark = across ? Dark(p, b) : Dark(b, p);
      if (dark && start < 0) start = p;
      if (!dark && start >= 0) middles.push_back((start + p - 1) / 2.0), start = -1;
    }
    return middles;
  }
};

// A figure region in page fractions and its frame in pixels, by hand as above.
struct Region {
  double x0, x1, y0, y1;
  double Left() const { return kWidth * (x0 + 0.2 * (x1 - x0)); }
  double Right() const { return kWidth * (x0 + 0.8 * (x1 - x0)); }
  double Top() const { return kHeight * (1.0 - (y0 + 0.8 * (y1 - y0))); }
  double Bottom() const { return kHeight * (1.0 - (y0 + 0.2 * (y1 - y0))); }
  // The tick marks' outward length in pixels across and up.
  double TickAcross() const { return 0.02 * (x1 - x0) * kWidth; }
  double TickUp() const { return 0.02 * (y1 - y0) * kHeight; }
};

class GraphRegionPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(graphsession::Run(session_, "RegionPicturesFrame", kLines)) << graphsession::Boxes();
    // The newest graph window is on top: the windows in the order made.
    HWND client = graphsession::Client();
    std::vector<HWND> windows;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
    std::reverse(windows.begin(), windows.end());
    for (HWND w : windows) {
      SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
      graphsession::Pump();
      // "?Current" names the driver segment of the current graph.
      pictures_.push_back({drawtest::BufferRender("?Current", SIZE{kWidth, kHeight})});
    }
  }
  static void TearDownTestSuite() { graphsession::End(session_); }
  void SetUp() override {
    ASSERT_EQ(session_.transcript.find("ERROR"), std::string::npos) << session_.transcript;
    ASSERT_EQ(pictures_.size(), kGraphs) << session_.transcript << graphsession::Boxes();
  }

  static const Picture& Of(Graph g) { return pictures_[g]; }

  // The frame of the region is drawn where the region puts it; its X tick marks
  // stand below its bottom edge within its width and spread over it, their labels
  // below them likewise, and its Y tick marks stand left of its left edge within
  // its height and spread over it.
  static void ExpectAxesOnTheFrame(const Picture& p, const Region& r, const std::string& what) {
    SCOPED_TRACE(what);
    const int left = static_cast<int>(r.Left() + 0.5), right = static_cast<int>(r.Right() + 0.5);
    const int top = static_cast<int>(r.Top() + 0.5), bottom = static_cast<int>(r.Bottom() + 0.5);
    const int height = bottom - top, width = right - left;
    // The frame: its edges are lines over (nearly) their whole length.
    EXPECT_GT(p.DarkIn(left - 1, left + 1, top, bottom), height * 9 / 10);
    EXPECT_GT(p.DarkIn(right - 1, right + 1, top, bottom), height * 9 / 10);
    EXPECT_GT(p.DarkIn(left, right, bottom - 1, bottom + 1), width * 9 / 10);
    EXPECT_GT(p.DarkIn(left, right, top - 1, top + 1), width * 9 / 10);
    // Searched over the whole figure region, so that misplaced marks are found too.
    const int figureLeft = static_cast<int>(r.x0 * kWidth), figureRight = static_cast<int>(r.x1 * kWidth) - 1;
    const int figureTop = static_cast<int>((1.0 - r.y1) * kHeight);
    const int figureBottom = static_cast<int>((1.0 - r.y0) * kHeight) - 1;
    const auto within = [](const std::vector<double>& at, int low, int high, int slack, const char* name) {
      ASSERT_GE(at.size(), 3u) << name;
      for (double v : at) {
        EXPECT_GE(v, low - slack) << name;
        EXPECT_LE(v, high + slack) << name;
      }
      EXPECT_GE(at.back() - at.front(), kSpread * (high - low)) << name << ": spread over the frame";
    };
    const int tickUp = static_cast<int>(r.TickUp()), tickAcross = static_cast<int>(r.TickAcross());
    within(p.Runs(true, figureLeft, figureRight, bottom + 2, bottom + tickUp - 2), left, right, 2, "X tick marks");
    // The labels' band: past the ticks and the gap, one line of text high.
    const int labelTop = bottom + tickUp + static_cast<int>(0.015 * (r.y1 - r.y0) * kHeight) + 1;
    const std::vector<double> labels = p.Runs(true, figureLeft, figureRight, labelTop, labelTop + 8);
    ASSERT_FALSE(labels.empty()) << "X tick labels";
    // A label is centred on its tick: it reaches past the frame by half its width.
    EXPECT_GE(labels.front(), left - 12);
    EXPECT_LE(labels.back(), right + 12);
    EXPECT_GE(labels.back() - labels.front(), kSpread * width) << "X tick labels spread under the frame";
    within(p.Runs(false, figureTop, figureBottom, left - tickAcross + 2, left - 2), top, bottom, 2, "Y tick marks");
  }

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
