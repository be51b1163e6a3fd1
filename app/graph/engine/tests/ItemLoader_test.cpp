// The request item loader: one table of items, each written in the request layout
// (code, next, option count, word count, fixed values, options) and loaded, with
// the blocks it must leave and the assertions it must write.
#include "graph/engine/request/ItemLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"
#include "worksheet/tests/session_state_test_support.h"

namespace item_loader_test {

using graphopt::GraphOptionState;

// Filled by RecordedChecks and emptied by Load before each item. The tests compare the whole list,
// so order and repeats of the assertions count.
std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    // Module and location are joined with no separator, so the blank in an expected "GGETDAT
    // 068000" has to come from one of the two strings.
    g_checks.push_back(std::string(module) + location);
  }
};

// An item at p = 10 of a request whose words 1 .. 9 hold list values: word 5 the
// value 7 (a one-value list (1, 4)).
struct Item {
  // The code goes both into the request words and, as a separate argument, to GITEMLOAD.
  INT4 code;
  std::vector<double> fixed;
  // The loader is given no option lengths. The words after each code have to be as many as the
  // item's kind takes for it, or the next code is looked for in the wrong place.
  std::vector<std::vector<double>> options;  // each with its code first
};
// The item's own words start at kP + 1 = 11: code 11, next 12, option count 13, word count 14,
// fixed values from 15, then the options.
constexpr INT4 kP = 10;
// Builds the request as the loader addresses it, word i being element i of the vector. With three
// fixed values the first option code lands at 15 + 3 = 18.
std::vector<double> Words(const Item& item) {
  std::vector<double> W(kP + 1, 0.0);
  // A list (count, position) has its value i at position + i, so (1, 4) names word 4 + 1 = 5.
  W[5] = 7;
  W.push_back(item.code);
  W.push_back(0);  // no next item
  W.push_back(static_cast<double>(item.options.size()));
  // Holds the place of the word count, which is known only once the fixed values and options are
  // in.
  W.push_back(0);
  W.insert(W.end(), item.fixed.begin(), item.fixed.end());
  for (const auto& o : item.options) W.insert(W.end(), o.begin(), o.end());
  // kP plus this count is the index just past the item's last word. Three fixed values and no
  // options end at word 17, the size is 18 and the count 18 - 10 = 8. It has to be taken before
  // the padding is added.
  W[kP + 4] = static_cast<double>(W.size()) - kP;
  W.resize(W.size() + 8, 0.0);  // room past the end for a misread
  return W;
}

// One row of the table: `before` prepares the fresh blocks, the item is loaded, and `check` looks
// at what it left. A row that names no assertions requires that none were written.
struct Case {
  const char* what;
  std::function<void(GraphOptionState&, ItemLoaderContext&)> before;
  Item item;
  std::function<void(const GraphOptionState&, const ItemLoaderContext&)> check;
  std::vector<std::string> checks = {};  // assertions written
};

// 0.01 in single precision, widened to double. It differs from the double 0.01 by about 2e-10, far
// more than EXPECT_DOUBLE_EQ allows, so 0.01 itself would fail the inner-area checks.
constexpr double kSingle001 = 0.009999999776482582;

// For the cases that start from the default blocks.
const auto nothing = [](GraphOptionState&, ItemLoaderContext&) {};
const Case kCases[] = {
    {"an axis with no options only resets and copies", nothing, {26, {2, 0.5, 9.5}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.axis.axis, 2);
       EXPECT_EQ(s.axis.start, 0.5);
       EXPECT_EQ(s.axis.end, 9.5);
       // No word of the item gives noLine or side. These are the values an axis without options
       // has to end with.
       EXPECT_EQ(s.axis.noLine, 0);
       EXPECT_EQ(s.axis.side, 1);
     }},
    {"an axis option the kind does not take is reported and read again", nothing,
     {26, {1, 0, 1}, {{555}, {106}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.axis.noLine, 0); },
     {"GGETDAT 068000", "GGETDAT 068000"}},
    {"title alignment: the last option wins", nothing, {34, {1, 2, 3}, {{1080}, {1082}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The 1 belongs to option 1082, which follows 1080 in the item.
       EXPECT_EQ(s.title.alignment, 1);
       EXPECT_EQ(s.title.text.r, 1);
       // The three fixed words are the text reference: r is the first and L the third.
       EXPECT_EQ(s.title.text.L, 3);
     }},
    {"footnote text options go to the label block", nothing, {36, {4, 5, 6}, {{1081}, {1074, 6}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.footnote.alignment, 0);
       // Option 1074 is found in the shared label block, not in the footnote's own.
       EXPECT_EQ(s.label.precision, 6);
     }},
    {"a data region during a matrix plot is left as it was",
     [](GraphOptionState&, ItemLoaderContext& c) { c.matrixPlot = 1; }, {18, {0.1, 0.9, 0.15, 0.85}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The item's 0.1 and 0.85 must not arrive here. 0.2 and 0.8 are the defaults Load put in,
       // compared as single-precision constants.
       EXPECT_EQ(s.regions.data[0], graphopt::F(0.2f));
       EXPECT_EQ(s.regions.data[4], graphopt::F(0.8f));
     }},
    {"a data region with its inner area", nothing, {18, {0.1, 0.9, 0.15, 0.85}, {{110, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The request gives x-min, x-max, y-min, y-max, but the block keeps the lows at 0 and 1 and
       // their highs three places on. The four words therefore go to 0, 3, 1 and 4.
       const double* d = s.regions.data;
       EXPECT_EQ(d[0], 0.1);
       EXPECT_EQ(d[3], 0.9);
       EXPECT_EQ(d[1], 0.15);
       EXPECT_EQ(d[4], 0.85);
       // The inner area lies 0.01 inside the region at each edge checked: 0.1 becomes 0.11 at the
       // left and 0.85 becomes 0.84 at the top.
       EXPECT_DOUBLE_EQ(s.regions.six[0], 0.1 + kSingle001);
       EXPECT_DOUBLE_EQ(s.regions.six[4], 0.85 - kSingle001);
       EXPECT_EQ(s.fillAttr.fillType.count, 1);
       // The list is stored as its count and position. The value 7 in word 5 is not fetched here.
       EXPECT_EQ(s.fillAttr.fillType.position, 4);
     }},
    {"a box with the second kind and no whisker option has whiskers", nothing, {72, {1, 2}, {{721}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.box.whiskers, 1); }},
    {"a box with the third kind has none", nothing, {72, {1, 2}, {{722}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.box.whiskers, 0); }},
    {"whiskers asked for with the third kind are dropped", nothing, {72, {1, 2}, {{724}, {722}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.box.whiskers, 0); }},
    {"a box width value clears the width pair", nothing, {72, {1, 2}, {{700, 3, 4}, {723, 0.5}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // Option 700 stored the pair (3, 4) first, so this 0 shows that the later 723 took it back.
       EXPECT_EQ(s.box.width[0], 0);
       EXPECT_EQ(s.box.widthValue, 0.5);
     }},
    {"an area with direction 2 and no order has base mode 1", nothing, {57, {1, 2}, {{550, 2}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.area.baseMode, 1); }},
    {"an area with direction 1 has base mode 2", nothing, {57, {1, 2}, {{550, 1}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.area.baseMode, 2); }},
    {"ORDER 0 before the direction keeps base mode 0", nothing, {57, {1, 2}, {{522, 0}, {550, 2}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // Without option 522 the same direction 2 gives base mode 1, as two cases above. An ORDER
       // of 0 that was given thus has to be told apart from none given.
       EXPECT_EQ(s.area.baseMode, 0);
       EXPECT_EQ(s.area.direction, 2);
     }},
    {"a grid steps over 286 and 287 and applies 103", nothing, {30, {2}, {{286, 5}, {287}, {103, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.grid.axis, 2);
       EXPECT_EQ(s.lineAttr.type.count, 1);
       // Reached only if 286 was stepped over with its one word and 287 with none. A wrong length
       // would make the loader miss the code 103.
       EXPECT_EQ(s.lineAttr.type.position, 4);
     }},
    {"ticks in an upper-right matrix plot take its side; 260 overrides",
     [](GraphOptionState&, ItemLoaderContext& c) { c.matrixPlot = 1, c.matrixForm = 3, c.matrixAxisSide = 2; },
     {28, {1, 3, 40}, {{286, 5, 2}, {281, 0.1, 0.05}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The item has no option 260, so the side is the context's matrixAxisSide.
       EXPECT_EQ(s.tick.side, 2);
       EXPECT_EQ(s.tick.positionIndex, 40);
       EXPECT_EQ(s.tick.majorCount, 5);
       // Option 286 has two words for ticks, major and minor count, but one word in the grid case
       // above. An option's length depends on the kind of item.
       EXPECT_EQ(s.tick.minorCount, 2);
       EXPECT_EQ(s.tick.minorLength, 0.05);
     }},
    {"a reference in an upper-right matrix plot is on side 1",
     [](GraphOptionState&, ItemLoaderContext& c) { c.matrixPlot = 1, c.matrixForm = 3, c.matrixAxisSide = 2; },
     {32, {2, 1, 8}, {{108}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The context is the same as in the ticks case, with matrixAxisSide 2, yet a reference does
       // not take that side.
       EXPECT_EQ(s.reference.side, 1);
       EXPECT_EQ(s.reference.labelOff, 1);
     }},
    {"symbols take the panel (z in 3-D), choices and first list values",
     [](GraphOptionState& s, ItemLoaderContext& c) {
       // The values all differ, so each check shows which field was copied. Rows of 20 cannot have
       // come from xRows.
       c.xData = 11, c.yData = 12, c.zData = 13, c.xRows = 30, c.yRows = 20;
       s.switches.graphFamily = 3;
     },
     {50, {1, 2}, {{500}, {503}, {505, 0, 1, 4}, {1070, 1, 4}, {107, 1, 2, 3}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.symbol.xData, 11);
       EXPECT_EQ(s.symbol.zData, 13);
       EXPECT_EQ(s.symbol.rows, 20);
       EXPECT_EQ(std::vector<INT4>(s.symbol.choice, s.symbol.choice + 4), (std::vector<INT4>{0, 0, 1, 0}));
       EXPECT_EQ(s.symbol.type.position, 4);
       // The font is the list's value itself, read through (1, 4) from word 5, while the symbol
       // type just above keeps the list's position.
       EXPECT_EQ(s.symbol.labelFont, 7);
       EXPECT_EQ(s.symbol.noDataLabels, 0);
     }},
    {"connect lines: the last of 520 and 521 holds", nothing, {52, {1, 2}, {{520, 0.3}, {521, 4}, {502}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.connect.step, 4);
       // Option 521 not only sets the step but also puts the 0.3 of the earlier 520 back to
       // missing.
       EXPECT_EQ(s.connect.fit, kMissingValue);
       EXPECT_EQ(s.connect.flag502, 1);
     }},
    {"a smoother's store options", nothing, {39, {1, 2}, {{391, 0.25}, {394, 1, 17}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.smoother.fraction, 0.25);
       // Option 394 belongs to the second store slot. Its first word is the store setting and its
       // second the target.
       EXPECT_EQ(s.smoother.store[1], 1);
       EXPECT_EQ(s.smoother.storeTarget[1], 17);
     }},
    {"a light", nothing, {59, {1, 2, 3}, {{591, 4}, {593, 0}}},
     [](const GraphOptionState&, const ItemLoaderContext&) {
       // The light has its own block behind its own accessor, and Load itself does not reset that
       // one.
       const LightOptions& l = mLightOptions();
       EXPECT_EQ(l.direction[2], 3);
       EXPECT_EQ(l.colour, 4);
       EXPECT_EQ(l.system, 1);
       EXPECT_EQ(l.visible, 0);
     }},
    {"a label element", nothing, {54, {9}, {{107, 5, 6, 7}, {508, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.labelElement.itemValue1, 9);
       // Option 107 carries a text reference of three words, of which textR is the first and textL
       // the third.
       EXPECT_EQ(s.labelElement.textR, 5);
       EXPECT_EQ(s.labelElement.textL, 7);
       EXPECT_EQ(s.label.font.count, 1);
     }},
    {"a month unit", nothing, {67, {1, 4, 120}, {}},
     [](const GraphOptionState&, const ItemLoaderContext& c) {
       // Index 4 is the month in the order second, minute, hour, day, month. Position 120 lies
       // past the end of the test's words, so the loader may copy it but not follow it.
       EXPECT_EQ(c.units[4].count, 4);
       EXPECT_EQ(c.units[4].position, 120);
     }},
    {"an interval count clears cut points and midpoints",
     [](GraphOptionState& s, ItemLoaderContext&) { s.histogram.cutPoints = {3, 30}, s.histogram.midpoints = {2, 20}; },
     {92, {0, 5, 50}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.histogram.intervalCounts.count, 5);
       // The setup gave both lists values. Their counts must fall to 0 so that the interval count
       // is the one setting left.
       EXPECT_EQ(s.histogram.cutPoints.count, 0);
       EXPECT_EQ(s.histogram.midpoints.count, 0);
     }},
    {"a bar with an option it does not take", nothing, {70, {1, 2}, {{720, 1}}},
     [](const GraphOptionState&, const ItemLoaderContext&) {}, {"GGETDAT 416000"}},
    {"an unknown code", nothing, {99, {}, {}}, [](const GraphOptionState&, const ItemLoaderContext&) {},
     {"GGETDAT 039500"}},
    // The other kinds, one item each: the blocks its row of the loader must reach.
    {"a figure region in request order (x-min, x-max, y-min, y-max)", nothing, {17, {0.1, 0.9, 0.2, 0.8}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The same order of places as in the data region: lows at 0 and 1, highs at 3 and 4.
       const double* f = s.regions.figure;
       EXPECT_EQ((std::vector<double>{f[0], f[3], f[1], f[4]}), (std::vector<double>{0.1, 0.9, 0.2, 0.8}));
     }},
    {"a legend region takes text and fill options", nothing,
     {19, {0.7, 0.95, 0.3, 0.9}, {{1074, 6}, {110, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.regions.legend[0], 0.7);
       EXPECT_EQ(s.regions.legend[4], 0.9);
       EXPECT_EQ(s.label.precision, 6);
       EXPECT_EQ(s.fillAttr.fillType.position, 4);
     }},
    {"margins", nothing, {20, {0.01, 0.02, 0.03, 0.04}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       const double* m = s.regions.margins;
       EXPECT_EQ((std::vector<double>{m[0], m[3], m[1], m[4]}), (std::vector<double>{0.01, 0.02, 0.03, 0.04}));
     }},
    {"annotation symbols take symbol attributes", nothing, {42, {3, 20, 30}, {{100, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.annotation.count, 3);
       EXPECT_EQ(s.annotation.xBlock, 20);
       EXPECT_EQ(s.annotation.yBlock, 30);
       EXPECT_EQ(s.symbolAttr.type.position, 4);
     }},
    {"annotation lines take line attributes", nothing, {43, {3, 20, 30}, {{103, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.lineAttr.type.position, 4); }},
    {"annotation polygons take fill attributes", nothing, {44, {3, 20, 30}, {{110, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.fillAttr.fillType.position, 4); }},
    {"a text item: its place, its text and text options", nothing, {45, {0.3, 0.4, 1, 2, 3}, {{1074, 6}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The place takes the first two fixed words, so the text reference starts at the third and
       // its L is the fifth.
       EXPECT_EQ(s.text.x, 0.3);
       EXPECT_EQ(s.text.y, 0.4);
       EXPECT_EQ(s.text.text.r, 1);
       EXPECT_EQ(s.text.text.L, 3);
       EXPECT_EQ(s.label.precision, 6);
     }},
    {"connect lines of the second code", nothing, {53, {1, 2}, {{503}, {522, 3}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.connect.itemValue2, 2);
       EXPECT_EQ(s.connect.median, 1);
       EXPECT_EQ(s.connect.order, 3);
     }},
    {"a projection", nothing, {55, {1, 2}, {{550, 2}, {551, 1, 4}, {103, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.project.itemValue2, 2);
       EXPECT_EQ(s.project.direction, 2);
       EXPECT_EQ(s.project.base.position, 4);
       EXPECT_EQ(s.lineAttr.type.position, 4);
     }},
    {"a line item steps over its two words and takes line attributes only", nothing,
     {40, {5, 6}, {{103, 1, 4}, {110, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.lineAttr.type.position, 4); },
     {"GGETDAT 574000"}},
    {"a fill item takes fill attributes only", nothing, {58, {}, {{110, 1, 4}, {103, 1, 4}}},
     [](const GraphOptionState& s, const ItemLoaderContext&) { EXPECT_EQ(s.fillAttr.fillType.position, 4); },
     {"GGETDAT 582000"}},
    {"the time element", nothing, {75, {4, 5}, {}},
     [](const GraphOptionState&, const ItemLoaderContext& c) {
       EXPECT_EQ(c.timeElement[0], 4);
       EXPECT_EQ(c.timeElement[1], 5);
     }},
    {"the time start", nothing, {71, {6, 8}, {}},
     [](const GraphOptionState&, const ItemLoaderContext& c) {
       EXPECT_EQ(c.timeStart[0], 6);
       EXPECT_EQ(c.timeStart[1], 8);
     }},
    {"cut points", nothing, {90, {0, 3, 30}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       // The count and position are the second and third fixed words. The leading 0 is neither of
       // them.
       EXPECT_EQ(s.histogram.cutPoints.count, 3);
       EXPECT_EQ(s.histogram.cutPoints.position, 30);
     }},
    {"midpoints", nothing, {91, {0, 2, 20}, {}},
     [](const GraphOptionState& s, const ItemLoaderContext&) {
       EXPECT_EQ(s.histogram.midpoints.count, 2);
       EXPECT_EQ(s.histogram.midpoints.position, 20);
     }},
};

// Loads a case's item into fresh blocks and checks what it leaves.
void Load(const Case& c) {
  // Names the case in each failure message, since all cases fail at the same few lines.
  SCOPED_TRACE(c.what);
  // Both blocks are global, so without this reset a case would see what the one before it left.
  mGraphOptions() = GraphOptionState{};
  mItemLoaderContext() = ItemLoaderContext{};
  g_checks.clear();
  // Has to follow the resets, which would otherwise wipe out what the case prepared.
  c.before(mGraphOptions(), mItemLoaderContext());
  const std::vector<double> W = Words(c.item);
  GITEMLOAD(c.item.code, kP, W.data());
  c.check(mGraphOptions(), mItemLoaderContext());
  // Compared after the load even when the case names none, so an unexpected assertion fails the
  // case too.
  EXPECT_EQ(g_checks, c.checks);
}

TEST(ItemLoader, ItemsOfEveryKindFillTheirBlocks) {
  // Declared before the override that uses it, so it is destroyed after it.
  RecordedChecks recorded;
  ServiceOverride<InternalCheckReport> installed(mInternalCheckReport, mSetInternalCheckReport, recorded);
  for (const Case& c : kCases) Load(c);
}

// Gives each kind one option code, 9999, that it does not take, and expects exactly one assertion
// with that kind's location.
TEST(ItemLoader, EachKindReportsARefusedOptionAtItsOwnLocation) {
  RecordedChecks recorded;
  ServiceOverride<InternalCheckReport> installed(mInternalCheckReport, mSetInternalCheckReport, recorded);
  // (code, words of fixed values, location of the kind's assertion)
  const struct {
    // `fixed` has to match the kind's number of fixed words, or 9999 would not stand where the
    // loader looks for the first option. Codes 52 and 53 share one location.
    INT4 code, fixed;
    const char* location;
  } kinds[] = {{26, 3, "068000"}, {28, 3, "097000"}, {30, 1, "119500"}, {32, 3, "144500"},
               {50, 2, "311000"}, {52, 2, "339500"}, {53, 2, "339500"}, {55, 2, "358500"},
               {57, 2, "387500"}, {70, 2, "416000"}, {72, 2, "445000"}, {54, 1, "529500"},
               {39, 2, "562000"}, {40, 2, "574000"}, {58, 0, "582000"}, {59, 3, "597500"}};
  for (const auto& k : kinds) {
    // Kept in a named string because Case holds only a pointer, which has to stay valid until Load
    // returns.
    const std::string what = "code " + std::to_string(k.code);
    Load({what.c_str(), nothing, {k.code, std::vector<double>(k.fixed, 1.0), {{9999}}},
          [](const GraphOptionState&, const ItemLoaderContext&) {}, {std::string("GGETDAT ") + k.location}});
  }
}

TEST(ItemLoader, EachTimeUnitFillsItsOwnWords) {
  // The codes of the second, minute, hour, day, month, quarter, year, index and
  // time stamp units, in the order of ItemLoaderContext::units.
  const INT4 codes[] = {61, 62, 63, 64, 67, 68, 69, 73, 74};
  // Loads one unit at a time and then looks at all nine, so a code that reaches a neighbour's
  // words is caught as well.
  for (INT4 unit = 0; unit < 9; ++unit) {
    SCOPED_TRACE(codes[unit]);
    mItemLoaderContext() = ItemLoaderContext{};
    // A state left over from before. The checks below want 0, so loading the unit has to replace
    // it.
    mItemLoaderContext().units[unit].state = 5;
    // The position differs for each unit: month is unit 4, code 67, and gets 44. Writing 40.0
    // makes the sum a double, as a braced list of doubles does not accept a non-constant integer.
    const std::vector<double> W = Words({codes[unit], {0, 2, 40.0 + unit}, {}});
    GITEMLOAD(codes[unit], kP, W.data());
    for (INT4 u = 0; u < 9; ++u) {
      const ItemLoaderContext::Unit& got = mItemLoaderContext().units[u];
      EXPECT_EQ(got.count, u == unit ? 2 : 0) << u;
      EXPECT_EQ(got.position, u == unit ? 40 + unit : 0) << u;
      EXPECT_EQ(got.state, 0) << u;
    }
  }
}

// Code 60 has to be accepted with fixed words and an option and still leave the graph options as
// they were.
TEST(ItemLoader, CodeSixtyChangesNoBlock) {
  qvxtest::SessionStateGuard fresh;
  // Set by hand so that a load which reset the axis block, as code 26 does, would show up in the
  // comparison.
  mGraphOptions().axis.axis = 5;
  const GraphOptionState before = mGraphOptions();
  const std::vector<double> W = Words({60, {1, 2}, {{106}}});
  GITEMLOAD(60, kP, W.data());
  // Compares the whole block byte by byte, so a field added later is covered without a check of
  // its own.
  EXPECT_EQ(std::memcmp(&before, &mGraphOptions(), sizeof before), 0);
}

}  // namespace item_loader_test
