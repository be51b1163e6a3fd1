// Line patterns and weights, marker symbols, hatches and text, checked on the
// pixels of small images. Dash lengths are in pixels of a one-pixel line:
// "- -" 8 on 4 off; "..." 2 on 3 off; "-.-" 8, 3, 2, 3; "-.." 8, 3, 2, 3, 2, 3;
// "-..." 8, 3, 2, 3, 2, 3, 2, 3; "-- --" 16 on 6 off; a wider line scales them.
#include <cmath>

#include "render_support.h"

namespace render_styles_test {

using namespace drawtest;

class RenderStyles : public DrawTest {};

std::string Repeat(const std::string& unit, size_t length) {
  std::string out;
  while (out.size() < length) out += unit;
  return out.substr(0, length);
}

TEST_F(RenderStyles, EachLinePatternAlongARow) {
  struct Case {
    const char* pattern;
    std::string row;
  };
  const Case cases[] = {
      {"---", Repeat("#", 40)},
      {"- -", Repeat("########....", 40)},
      {"...", Repeat("##...", 40)},
      {"-.-", Repeat("########...##...", 40)},
      {"-..", Repeat("########...##...##...", 40)},
      {"-...", Repeat("########...##...##...##...", 40)},
      {"-- --", Repeat("################......", 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    FreshTree();
    OpenPicture();
    qd_set_line_pattern(c.pattern);
    qd_insert_line(-1, Y(2, 5), 0, 1, Y(2, 5), 0);  // the whole width of row 2
    qd_close_segment();
    Image img = Rendered("/pic", 40, 5);
    EXPECT_EQ(img.Mask(kBlack)[2], c.row);
    EXPECT_EQ(img.Count(kBlack), static_cast<int>(std::count(c.row.begin(), c.row.end(), '#')));
  }
}

TEST_F(RenderStyles, ThePatternRunsOnAcrossTheCornersOfAPolyline) {
  // Along row 1 from pixel edge 0 to the centre of column 10 (10.5 pixels),
  // then down column 10 from the centre of row 1 (y = 1.5): the first dash
  // (8) ends at 8, the gap (4) runs 1.5 pixels past the corner, to y = 3;
  // the next dash runs to y = 11: the centres of rows 3..10.
  OpenPicture();
  qd_set_line_pattern("- -");
  float path[] = {static_cast<float>(X(0, 40)) - 0.025f, static_cast<float>(Y(1, 40)), 0,
                  static_cast<float>(X(10, 40)), static_cast<float>(Y(1, 40)), 0,
                  static_cast<float>(X(10, 40)), static_cast<float>(Y(30, 40)), 0};
  qd_insert_polyline(3, path);
  qd_close_segment();
  Image img = Rendered("/pic", 40, 40);
  // The first leg runs from pixel edge 0 to the centre of column 10.
  EXPECT_EQ(img.Mask(kBlack)[1].substr(0, 12), "########....");
  EXPECT_EQ(img.At(10, 2), kWhite);
  for (int y = 3; y <= 10; ++y) EXPECT_EQ(img.At(10, y), kBlack) << y;
  EXPECT_EQ(img.At(10, 11), kWhite);
}

TEST_F(RenderStyles, LineWeightWidensTheLineAndItsDashes) {
  // Weight 3 at 96 dpi is 3 pixels: a line through the centres of row 10
  // covers rows 9, 10 and 11; dashed, its dashes are 24 on and 12 off.
  OpenPicture();
  qd_set_line_weight(3);
  qd_insert_line(-1, Y(10, 40), 0, 1, Y(10, 40), 0);
  qd_open_segment("dashed");
  qd_set_line_pattern("- -");
  qd_insert_line(-1, Y(30, 40), 0, 1, Y(30, 40), 0);
  qd_close_segment();
  qd_close_segment();
  Image img = Rendered("/pic", 40, 40);
  std::vector<std::string> mask = img.Mask(kBlack);
  for (int y : {9, 10, 11}) EXPECT_EQ(mask[y], Repeat("#", 40)) << y;
  for (int y : {29, 30, 31}) EXPECT_EQ(mask[y], Repeat("########################............", 40)) << y;
  EXPECT_EQ(img.Count(kBlack), 3 * 40 + 3 * 28);
}

TEST_F(RenderStyles, MarkerSymbolsByHand) {
  // Height 100, size 3: 3 % of 100 x 3 = 9 pixels across, centred on pixel
  // (50, 50). "+" has two bars of 9 pixels sharing the centre; "x" two
  // diagonals of 7 (the half-diagonal 4.5 / sqrt 2 = 3.18 reaches the
  // centres 47..53); "*" both; "." one pixel; "[*]" a filled square from
  // 46 to 55 (pixel edges): 9 x 9; "[]" its outline, edges on pixel edges
  // along rows and columns 46 and 55.
  struct Case {
    const char* symbol;
    int pixels;
  };
  const Case cases[] = {{"+", 17}, {"x", 13}, {"*", 29}, {".", 1}, {"[*]", 81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    FreshTree();
    OpenPicture();
    qd_set_marker_symbol(c.symbol);
    qd_set_marker_size(3);
    qd_insert_marker(X(50, 100), Y(50, 100), 0);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    EXPECT_EQ(img.Count(kBlack), c.pixels);
    EXPECT_EQ(img.At(50, 50), kBlack);
  }
}

TEST_F(RenderStyles, EveryMarkerSymbolDrawsInsideItsSize) {
  // Each of the 30 symbols of size 5 on a 40-pixel image (6 pixels across)
  // draws something, and nothing beyond its radius of 3 (with one and a half
  // pixels of slack for the outline).
  const char* const symbols[] = {"o",   "+",   "x",   "*",   ".",   "@",   "(.)", "(+)", "(x)", "(())",
                                 "[]",  "[*]", "[.]", "[x]", "<>",  "<*>", "<.>", "<+>", "/\\", "/*\\",
                                 "/.\\", "|>", "|*>", "|.>", "<|",  "<*|", "<.|", "\\/", "\\*/", "\\./"};
  for (const char* symbol : symbols) {
    SCOPED_TRACE(symbol);
    FreshTree();
    OpenPicture();
    qd_set_marker_symbol(symbol);
    qd_set_marker_size(5);
    qd_insert_marker(X(20, 40), Y(20, 40), 0);
    qd_close_segment();
    Image img = Rendered("/pic", 40, 40);
    EXPECT_GT(img.Count(kBlack), 0);
    EXPECT_TRUE(Quiet()) << (Quiet() ? "" : Errors()[0].text);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (img.At(x, y) == kBlack) {
          EXPECT_LE(std::hypot(x - 20.0, y - 20.0), 3 + 1.5) << x << "," << y;
        }
  }
}

TEST_F(RenderStyles, HatchesDrawInFaceContrastOverTheFaceColour) {
  // A 24 x 24 square face filling pixels 0..23: "=" draws the rows whose
  // index is a multiple of 8 (0, 8, 16) in the contrast colour; "|" the
  // columns; "#" both.
  struct Case {
    const char* pattern;
    int contrast;
  };
  const Case cases[] = {{"=", 3 * 24}, {"|", 3 * 24}, {"#", 3 * 24 + 3 * 24 - 9}, {"solid", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    FreshTree();
    OpenPicture();
    qd_set_face_pattern(c.pattern);
    qd_set_visibility("edges=off");
    qd_set_color("faces=yellow, face contrast=red");
    float sq[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    qd_insert_polygon(4, sq);
    qd_close_segment();
    Image img = Rendered("/pic", 24, 24);
    EXPECT_EQ(img.Count(kRed), c.contrast);
    EXPECT_EQ(img.Count(kYellow), 24 * 24 - c.contrast);
  }
}

TEST_F(RenderStyles, TextAlignsItsBoxOnTheAnchorAndTurnsWithThePath) {
  // The built-in font: capitals 0.7 em tall, 5.5 units of 0.7/6 em per
  // character less the last 1.5 units. Size 0.3 sru on a 100-pixel image is
  // an em of 30 pixels: "I" is a box of 4 units (14 pixels) wide, 21 tall.
  auto ink = [](const Image& img, int* l, int* t, int* r, int* b) {
    *l = *t = 1000, *r = *b = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.At(x, y) == kBlack) *l = std::min(*l, x), *r = std::max(*r, x), *t = std::min(*t, y), *b = std::max(*b, y);
  };
  struct Case {
    const char* alignment;
    int left, top, right, bottom;  // the ink's bounding pixels, anchor at (50, 50)
  };
  // "I" has its bars from unit 1 to 3 and its stem at unit 2, top at 6 units
  // (21 pixels), bottom on the baseline: ink from x0 + 3.5 to x0 + 10.5. Bars
  // and stem lie on pixel edges, so each bound may land on either side (1).
  const Case cases[] = {
      {"<v", 53, 29, 59, 50},  // starts at the anchor, stands on it
      {">^", 39, 50, 45, 71},  // ends at the anchor, hangs below it
      {"**", 46, 39, 52, 60},  // centred both ways
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    FreshTree();
    OpenPicture();
    qd_set_text_font("size = 0.3 sru");
    qd_set_text_alignment(c.alignment);
    qd_insert_text(0, 0, 0, "I");
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    int l, t, r, b;
    ink(img, &l, &t, &r, &b);
    EXPECT_NEAR(l, c.left, 1);
    EXPECT_NEAR(r, c.right, 1);
    EXPECT_NEAR(t, c.top, 1);
    EXPECT_NEAR(b, c.bottom, 1);
  }
  // A path straight up turns the text a quarter: "-" (a bar 4 units, 14
  // pixels, long at half height) becomes a vertical bar.
  qd_delete_segment("/pic");
  OpenPicture();
  qd_set_text_font("size = 0.3 sru");
  qd_set_text_path(0, 1, 0);
  qd_insert_text(0, 0, 0, "-");
  qd_close_segment();
  int l, t, r, b;
  ink(Rendered("/pic", 100, 100), &l, &t, &r, &b);
  EXPECT_LE(r - l, 1);
  EXPECT_NEAR(b - t, 13, 1);
  // "no rotation" keeps it level.
  qd_open_segment("/pic");
  qd_set_text_font("no rotation");
  qd_close_segment();
  ink(Rendered("/pic", 100, 100), &l, &t, &r, &b);
  EXPECT_LE(b - t, 1);
  EXPECT_NEAR(r - l, 13, 1);
}

}  // namespace render_styles_test
