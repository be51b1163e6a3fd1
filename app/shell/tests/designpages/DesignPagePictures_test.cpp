// The pages a user reads to tell a design's effects apart, as drawn: the design
// plot macros called as the design dialogs call them and the one-sample and column
// dotplots, typed at the Session prompt with a shown MDI frame as the graph
// library's host. Each page's texts are read from its tree and its labels from the
// pixels of its rendered picture: every panel names its factor and its response
// with the names the worksheet gives the columns, never a macro's scratch column.
//
// Where things are, by hand: the picture is W x H pixels, the page's fractions
// running right and up. A panel in the figure region x0..x1, y0..y1 has its frame
// from 0.2 to 0.8 of the region each way; its x axis's label lies below the tick
// labels, more than 6% of the page below the frame's bottom edge. The built-in
// stroke font of the test mode advances every character by the same width, so a
// label's ink is as wide as its characters are many (less one gap).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "qvxdraw.h"
#include "screen_pixels.h"
#include "shell/tests/graph_session_test_support.h"

namespace design_page_pictures_test {

constexpr int kWidth = 800, kHeight = 640;

// The lines typed, one graph window each where a comment says so (in order).
const char* const kLines[] = {
    // A two-level design in Time (C11) and Temperature (C12) with the response
    // Yield (C13); a central composite design in Pressure (C14) and Rate (C15) with
    // the responses Strength (C16) and Cost (C17) and their fitted quadratics.
    "SET C11", "-1 1 -1 1 -1 1 -1 1", "END",
    "SET C12", "-1 -1 1 1 -1 -1 1 1", "END",
    "SET C13", "6.5 8.5 10.5 16.5 5.5 7.5 9.5 15.5", "END",
    "SET C14", "-1 1 -1 1 -1.41421 1.41421 0 0 0 0 0", "END",
    "SET C15", "-1 -1 1 1 0 0 -1.41421 1.41421 0 0 0", "END",
    "LET C16 = 10 + 2*C14 + C14*C14",
    "LET C17 = 20 + 4*C15 - C15*C15",
    "NAME C11 'Time' C12 'Temperature' C13 'Yield' C14 'Pressure' C15 'Rate' C16 'Strength' C17 'Cost'",
    "RSRegress C16 = C14 C15 C14*C14 C15*C15 C14*C15;", "  Quadratic C18;", "  Brief 0.",
    "RSRegress C17 = C14 C15 C14*C14 C15*C15 C14*C15;", "  Quadratic C19;", "  Brief 0.",
    "SET C21", "5.1 4.8 6.2 5.9 7.1 6.6 7.4 6.9", "END",
    "NAME C21 'Weight'",
    "SET C24", "-1 -1 -1 -1 1 1 1 1", "END",
    "NAME C24 'Catalyst'",
    // Graphs 1 to 5: the design plot macros.
    "%FFMain C11 C12;", "  Resp C13;", "  Title \"Main effects\".",
    "%FFInt C11 C12;", "  Resp C13.",
    "%FFCube C11 C12;", "  Resp C13.",
    "%FFCube C11 C12 C24;", "  Resp C13.",
    "%GFMain C11 C12;", "  Resp C13.",
    "%GFInt C11 C12;", "  Resp C13.",
    "%OverCont;", "  Response C16 C17;", "  Quadratic C18 - C19;", "  Factors C14 C15;", "  Lv1 10.5 12.5;",
    "  Lv2 18 22;", "  Hold 0 0;", "  Single C14 C15;", "  Title \"Overlaid contours\";", "  CleanUp.",
    // Graphs 6 and 7: the one-sample t dotplot and the dotplot of a column.
    "TTES 6 C21;", "  GDOT.",
    "DESCRIBE C21;", "  GDOT.",
};
constexpr size_t kGraphs = 9;
enum Graph : size_t { kFFMain, kFFInt, kSquare, kCube, kGFMain, kGFInt, kOverCont, kOneSample, kColumn };

struct Page {
  drawtest::Pixels pixels;
  std::vector<std::string> texts;  // every text of the graph's tree
  bool Dark(int x, int y) const {
    const uint32_t v = pixels[static_cast<size_t>(y) * kWidth + x];
    return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 128;
  }
  int DarkIn(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, kHeight - 1); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x) n += Dark(x, y) ? 1 : 0;
    return n;
  }
  // The width of the ink in the rectangle, from its leftmost dark column to its
  // rightmost; 0 without ink.
  int InkWidth(int x0, int x1, int y0, int y1) const {
    int left = -1, right = -1;
    for (int x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x)
      if (DarkIn(x, x, y0, y1) > 0) {
        if (left < 0) left = x;
        right = x;
      }
    return left < 0 ? 0 : right - left + 1;
  }
  bool Has(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
};

// The texts of the current graph's tree.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  qd_begin_contents_search("?Current/...", "text");
  char type[32];
  qd_key key = 0;
  while (qd_find_contents(type, sizeof type, &key)) {
    float x = 0, y = 0, z = 0;
    char text[256] = {};
    if (qd_show_text(key, &x, &y, &z, text, sizeof text)) texts.emplace_back(text);
  }
  qd_end_contents_search();
  return texts;
}

// The texts a macro's scratch columns or a graph's own scratch column would give.
bool AnyScratchName(const std::vector<std::string>& texts, std::string& found) {
  static const std::set<std::string> scratch = {"EF", "LV", "E1", "X1", "E2", "X2", "GA", "GB", "XG", "YG"};
  static const std::regex column("C[0-9]+");
  for (const std::string& t : texts)
    if (scratch.count(t) || std::regex_match(t, column) || t == "0.00000" || t == "1.00000") {
      found = t;
      return true;
    }
  return false;
}

class DesignPagePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(graphsession::Run(session_, "DesignPagesFrame", kLines)) << graphsession::Boxes();
    HWND client = graphsession::Client();
    std::vector<HWND> windows;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
    std::reverse(windows.begin(), windows.end());
    for (HWND w : windows) {
      SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
      graphsession::Pump();
      pages_.push_back({drawtest::BufferRender("?Current", SIZE{kWidth, kHeight}), Texts()});
    }
  }
  static void TearDownTestSuite() { graphsession::End(session_); }
  void SetUp() override {
    ASSERT_EQ(session_.transcript.find("ERROR"), std::string::npos) << session_.transcript;
    ASSERT_EQ(pages_.size(), kGraphs) << session_.transcript << graphsession::Boxes();
  }
  static const Page& Of(Graph g) { return pages_[g]; }

  // The ink of the x axis's label of the panel in the figure region x0..x1 (page
  // fractions) whose frame's bottom lies at `bottom` (a fraction of the page up):
  // the band from 6% of the page below that edge to the page's foot.
  static int LabelWidth(const Page& p, double x0, double x1, double bottom) {
    const int top = static_cast<int>(kHeight * (1.0 - bottom + 0.06));
    return p.InkWidth(static_cast<int>(kWidth * x0), static_cast<int>(kWidth * x1) - 1, top, kHeight - 1);
  }

  static inline graphsession::GraphSession session_;
  static inline std::vector<Page> pages_;
};

// Two panels side by side, each in a figure region 0.9 high: frames from 0.18 up.
// Their x labels read Time and Temperature, 4 and 11 characters: by hand with the
// stroke font's advance a and its glyphs' width w (less than a), the widths are 3a
// + w and 10a + w, in the ratio 2.75 to 3.3.
TEST_F(DesignPagePictures, TheMainEffectsPanelsNameTheirFactorsAndTheResponse) {
  for (const Graph g : {kFFMain, kGFMain}) {
    SCOPED_TRACE(g == kFFMain ? "FFMain" : "GFMain");
    const Page& p = Of(g);
    EXPECT_TRUE(p.Has("Time"));
    EXPECT_TRUE(p.Has("Temperature"));
    EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "Mean of Yield"), 2) << "each panel's y label";
    std::string scratch;
    EXPECT_FALSE(AnyScratchName(p.texts, scratch)) << scratch;
    const int time = LabelWidth(p, 0.0, 0.5, 0.18), temperature = LabelWidth(p, 0.5, 1.0, 0.18);
    ASSERT_GT(time, 10) << "the first panel's x label";
    const double ratio = static_cast<double>(temperature) / time;
    EXPECT_GE(ratio, 2.6);
    EXPECT_LE(ratio, 3.4);
  }
}

// The one pair's panel fills the page below its title: frame from 0.18 up, from
// 0.2 to 0.8 across. Its x label is Time (the factor across), its title
// Temperature (the factor of its lines), drawn between the page's top tenth and
// the frame in letters no smaller than the label's; the two-level macro ends each
// line in the word for its level.
TEST_F(DesignPagePictures, TheInteractionPanelNamesItsFactorsAndItsLines) {
  for (const Graph g : {kFFInt, kGFInt}) {
    SCOPED_TRACE(g == kFFInt ? "FFInt" : "GFInt");
    const Page& p = Of(g);
    EXPECT_TRUE(p.Has("Time"));
    EXPECT_TRUE(p.Has("Temperature"));
    EXPECT_TRUE(p.Has("Mean of Yield"));
    if (g == kFFInt) {
      EXPECT_TRUE(p.Has("low"));
      EXPECT_TRUE(p.Has("high"));
    }
    std::string scratch;
    EXPECT_FALSE(AnyScratchName(p.texts, scratch)) << scratch;
    const int time = LabelWidth(p, 0.0, 1.0, 0.18);
    EXPECT_GT(time, 10) << "the x label";
    // The frame's top at 0.72 of the page up: the title's band above it.
    const int title = p.InkWidth(0, kWidth - 1, kHeight / 10, static_cast<int>(kHeight * (1.0 - 0.72)) - 6);
    // The title's text is no smaller than the label's: 11 characters against 4.
    EXPECT_GE(static_cast<double>(title) / time, 2.6) << title << " against " << time;
  }
}

// One graph on the whole page: frame from 0.2 up. Its axes name the factors, and
// each response's two contours are labelled with its name and level, in place of
// the key of the scaled levels 0 and 1.
TEST_F(DesignPagePictures, TheOverlaidContoursNameTheirFactorsAndResponses) {
  const Page& p = Of(kOverCont);
  EXPECT_TRUE(p.Has("Pressure"));
  EXPECT_TRUE(p.Has("Rate"));
  for (const char* label : {"Strength low", "Strength high", "Cost low", "Cost high"}) EXPECT_TRUE(p.Has(label)) << label;
  std::string scratch;
  EXPECT_FALSE(AnyScratchName(p.texts, scratch)) << scratch;
  EXPECT_GT(LabelWidth(p, 0.0, 1.0, 0.2), 10) << "the x label";
}

// The one-sample t dotplot and the dotplot of a column show their one group on a
// scratch column, up the page: nothing is written left of its tick label (the
// frame's left edge at 0.1 of the page across, its tick label within 0.05 of it).
TEST_F(DesignPagePictures, TheOneGroupAxisHasNoLabel) {
  for (const Graph g : {kOneSample, kColumn}) {
    SCOPED_TRACE(g == kOneSample ? "TTES" : "DESCRIBE");
    const Page& p = Of(g);
    std::string scratch;
    EXPECT_FALSE(AnyScratchName(p.texts, scratch)) << scratch;
    EXPECT_TRUE(p.Has("Weight")) << "the data axis's label";
    EXPECT_EQ(p.DarkIn(0, kWidth / 20 - 1, kHeight / 5, kHeight * 4 / 5), 0);
  }
}

// The square of two factors and the cube of three, each on the whole page below
// the title: the frame's region from 0.2 to 0.8 across and 0.18 to 0.72 up, its
// scale from -0.2 to 1.2 each way for the square (so the front edge, y = 0, lies
// 0.14 of the region's height above its foot); the factor across is named below
// that edge, the one up beside the left edge, the depth's beside its edge, and
// "Mean of" the response above.
TEST_F(DesignPagePictures, TheSquareAndTheCubeNameTheirFactorsAndTheResponse) {
  for (const Graph g : {kSquare, kCube}) {
    SCOPED_TRACE(g == kSquare ? "square" : "cube");
    const Page& p = Of(g);
    EXPECT_TRUE(p.Has("Time"));
    EXPECT_TRUE(p.Has("Temperature"));
    EXPECT_EQ(p.Has("Catalyst"), g == kCube);
    EXPECT_TRUE(p.Has("Mean of Yield"));
  }
  // The square's front edge at 0.18 + 0.54 x 0.2 / 1.4 of the page up: below it,
  // between its corners (0 and 1 of the scale: 2/7 and 5/7 of the region across),
  // the name of the factor across.
  const Page& square = Of(kSquare);
  const double edge = 0.18 + 0.54 * 0.2 / 1.4, left = 0.2 + 0.6 * 2 / 7, right = 0.2 + 0.6 * 5 / 7;
  const int below = square.InkWidth(static_cast<int>(kWidth * left) + 10, static_cast<int>(kWidth * right) - 10,
                                    static_cast<int>(kHeight * (1 - edge)) + 4, static_cast<int>(kHeight * 0.82) - 2);
  EXPECT_GT(below, 20) << "Time below the front edge";
}

}  // namespace design_page_pictures_test
