// The annotation, region, frame and scale subcommands typed after PLOT C2*C1: the
// items and options they write, the option-state fields they set and the
// messages of the lines refused (a refused line writes no item and changes
// nothing). Expected values are worked by hand from the subcommand rules.
#include "compute/ColumnStorage.h"
#include "compute/WorkText.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/CommandCycle.h"
#include "graph/engine/tests/plot_subcommands_test_support.h"

namespace annotation_subcommands_test {

using namespace plotsubtest;
using Options_ = std::vector<std::vector<double>>;

class AnnotationSubcommands : public PlotSubcommands {
 protected:
  // Builds text column c three characters wide. Each text is blank-padded to that width, so "c" is
  // stored as "c" and two blanks, and a text longer than three would be cut. Rows count from 1
  // while the vector counts from 0.
  static void TextColumn(INT4 c, const std::vector<std::string>& texts) {
    const INT4 width = 3, n = static_cast<INT4>(texts.size());
    TXTALC(n, width, c, Work());
    for (INT4 i = 1; i <= n; ++i) {
      std::string field = texts[static_cast<size_t>(i - 1)];
      field.resize(width, ' ');
      TXTPUT(i, c, width, FSTRING{field.data(), width}, Work());
    }
  }
  // Walks the whole request again on each call and keeps the order of the items, so index 0 is the
  // first item with that code.
  static std::vector<requesttest::Item> ItemsOf(INT4 code) {
    std::vector<requesttest::Item> items;
    for (const requesttest::Item& item : requesttest::Items(Work()))
      if (item.code == code) items.push_back(item);
    return items;
  }
  // The first text of the text list in word k of the item.
  static std::string TextOf(const requesttest::Item& item, size_t k) {
    return requesttest::ListText(Work(), static_cast<INT4>(item.words[k]));
  }
  // Word k holds the place of a block in the work area, not a value, so the numbers have to be
  // fetched through it.
  static std::vector<double> Block(const requesttest::Item& item, size_t k) {
    return requesttest::Values(Work(), static_cast<INT4>(item.words[k]));
  }
};

const std::string kTooFew = Error("0 is too few arguments.");
const std::string kRange01 = "* ERROR * Specify a value between 0 and 1 inclusive.";

// Each case gives the lines typed, the messages expected and a check of the resulting state, or
// nullptr where the messages are enough. The function at the end prepares the data, types the
// lines and returns the messages. A refused subcommand followed by kIgnored leaves no item, which
// the checks confirm by looking for its code.
TEST_F(AnnotationSubcommands, TextsAndTitles) {
  RunCases(
      {
          {{"TEXT 0.5 0.9 \"abc\";", "SIZE 2;", "END"},
           {},
           [] {
             // The five fixed words of a text item are x, y, the text list, the number of texts
             // and the text length, here 0.5, 0.9, the list, 1 and 3. Options start after them,
             // hence the 5 passed to Options.
             const auto items = ItemsOf(45);
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].words[0], 0.5);
             EXPECT_EQ(items[0].words[1], 0.9);
             EXPECT_EQ(items[0].words[3], 1.0);
             EXPECT_EQ(items[0].words[4], 3.0);
             EXPECT_EQ(TextOf(items[0], 2), "abc");
             EXPECT_EQ(Options(45, 5).size(), 1u);
           }},
          // Three rows, a text column of two: the third text is 80 blanks, and
          // every row takes the first row's attributes.
          {{"TEXT C1 C2 C4;", "COLOR 3.", "END"},
           {},
           [] {
             const auto items = ItemsOf(45);
             ASSERT_EQ(items.size(), 3u);
             EXPECT_EQ(TextOf(items[0], 2), "ab");
             EXPECT_EQ(TextOf(items[1], 2), "c");
             EXPECT_EQ(TextOf(items[2], 2), std::string(80, ' '));
             for (const auto& item : items) {
               EXPECT_EQ(item.words[4], 3.0);  // the text column's width
               // COLOR was typed once but appears on all three items. Its option begins at word 5,
               // directly behind the five fixed words.
               EXPECT_EQ(item.options, 1);
               EXPECT_EQ(item.words[5], 1071.0);
             }
             EXPECT_EQ(items[2].words[0], 3.0);
             EXPECT_EQ(items[2].words[1], 3.0);
           }},
          {{"TEXT \"a\" 0.9 \"abc\";", "END"}, {Error("Expecting numeric data."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(45).empty()); }},
          {{"TEXT 0.1 0.9 5;", "END"}, {Error("Expecting text data."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(45).empty()); }},
          {{"TEXT C4 C4 C4;", "END"}, {Error("X column must be numeric")}, nullptr},
          {{"TEXT C1 C2 C3;", "END"}, {Error("Text column must be alpha")}, nullptr},
          {{"TITLE \"One\";", "RIGHT;", "TITLE \"Two\";", "FOOT \"F\";", "LEFT;", "END"},
           {},
           [] {
             // A title has three fixed words: text list, number of texts and length, so word 2 is
             // 3 for "One". RIGHT applies to the title typed just before it; the second title adds
             // no option, which is why two titles yield a single one. LEFT likewise lands on the
             // footnote.
             const auto titles = ItemsOf(34);
             ASSERT_EQ(titles.size(), 2u);
             EXPECT_EQ(TextOf(titles[0], 0), "One");
             EXPECT_EQ(titles[0].words[2], 3.0);
             EXPECT_EQ(Options(34, 3), (Options_{{1082}}));
             EXPECT_EQ(TextOf(titles[1], 0), "Two");
             ASSERT_EQ(ItemsOf(36).size(), 1u);
             EXPECT_EQ(Options(36, 3), (Options_{{1080}}));
           }},
          {{"TITLE;", "END"}, {kTooFew, kIgnored}, [] { EXPECT_TRUE(ItemsOf(34).empty()); }},
          {{"TITLE 5;", "END"}, {Error("Expecting text data."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(34).empty()); }},
          // Titles and footnotes may come before TRANSPOSE.
          {{"TITLE \"a\";", "FOOT \"b\";", "WTITLE \"w\";", "TRAN;", "END"},
           {},
           [] { EXPECT_EQ(O().switches.transpose, 1); }},
      },
      [](const Lines& typed) {
        // C4 must be filled before the lines are typed, since several cases read it. It has two
        // rows on purpose, one fewer than the three points of C1 and C2, to reach the blank third
        // text.
        Fresh();
        TextColumn(4, {"ab", "c"});
        return Plot(typed);
      });
}

TEST_F(AnnotationSubcommands, PointsAndRegions) {
  // The defaults are single-precision numbers widened to double. 0.2f becomes 0.20000000298023224,
  // which differs from the double 0.2, so the exact comparisons below need these casts.
  const double lowDefault = static_cast<double>(0.2f), highDefault = static_cast<double>(0.8f);
  RunCases(
      {
          {{"MARK 0.1 0.2 0.3 0.4;", "END"},
           {},
           [] {
             // The arguments are x, y pairs: 0.1 0.2 0.3 0.4 splits into x 0.1, 0.3 and y 0.2,
             // 0.4, with the point count 2 in word 0. Three arguments cannot be paired, so the
             // next case is refused.
             const auto items = ItemsOf(42);
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].words[0], 2.0);
             EXPECT_EQ(Block(items[0], 1), (std::vector<double>{0.1, 0.3}));
             EXPECT_EQ(Block(items[0], 2), (std::vector<double>{0.2, 0.4}));
           }},
          {{"MARK 0.1 0.2 0.3;", "END"}, {Error("3 is an illegal number of arguments."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(42).empty()); }},
          // A missing coordinate is kept for the drawer to skip.
          {{"LINE C5 C6;", "TYPE 2.", "END"},
           {},
           [] {
             const auto items = ItemsOf(43);
             ASSERT_EQ(items.size(), 1u);
             // Columns are used where they are: the block is the column's data.
             const INT4 y = static_cast<INT4>(items[0].words[2]);
             // The count covers all three rows, including the one with the missing y.
             EXPECT_EQ(items[0].words[0], 3.0);
             // A block begins with its count, so row i is at y + i and y + 2 is the missing second
             // row.
             EXPECT_EQ(Work().Word(y + 2), kMissingValue);
             EXPECT_EQ(Options(43, 3).size(), 1u);
           }},
          {{"DATA 0.1 0.9 0.2 0.8;", "END"},
           {},
           [] {
             // The line gives x minimum, x maximum, y minimum, y maximum, but the state keeps
             // minima from index 0 and maxima from index 3. So 0.1 0.9 0.2 0.8 goes to indices 0,
             // 3, 1 and 4.
             const auto& d = O().regions.data;
             EXPECT_EQ(d[0], 0.1);
             EXPECT_EQ(d[3], 0.9);
             EXPECT_EQ(d[1], 0.2);
             EXPECT_EQ(d[4], 0.8);
             EXPECT_EQ(ItemsOf(18).size(), 1u);
           }},
          {{"DATA 0.5 0.4 0.1 0.9;", "END"},
           {Error("Minimum must be less than maximum."), kIgnored},
           [] { EXPECT_TRUE(ItemsOf(18).empty()); }},
          {{"DATA 0.1 1.2 0.1 0.9;", "END"}, {kRange01, kIgnored}, [] { EXPECT_TRUE(ItemsOf(18).empty()); }},
          {{"DATA 0.1 0.5;", "END"}, {Error("2 is an illegal number of arguments."), kIgnored}, nullptr},
          // Checked before it is stored: a data region too narrow for its margins
          // leaves the region as it was.
          {{"MARGIN 0.2 0.2 0 0;", "DATA 0.1 0.5 0.1 0.9;", "END"},
           {Error("Maximum margin exceeded."), kIgnored},
           [=] {
             // The margins add up to 0.4 and the requested region is 0.5 - 0.1 = 0.4 wide, which
             // leaves no room between them. The x maximum therefore still has its default.
             EXPECT_EQ(O().regions.data[3], highDefault);
             EXPECT_TRUE(ItemsOf(18).empty());
           }},
          {{"DATA;", "NOCLIP;", "END"},
           {},
           [=] {
             // DATA without arguments still writes an item, filled with the default region. The
             // item keeps the typed order, minimum then maximum for each axis, unlike the option
             // state.
             const auto items = ItemsOf(18);
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].words[0], lowDefault);
             EXPECT_EQ(items[0].words[0], 0.20000000298023224);
             EXPECT_EQ(items[0].words[1], 0.800000011920929);
             EXPECT_EQ(items[0].words[2], lowDefault);
             EXPECT_EQ(items[0].words[3], highDefault);
             // This is the switch GINDATA tests; at 0 it accepts points outside the scale ends.
             EXPECT_EQ(O().switches.dataClipping, 0);
           }},
          {{"LEGEND 0.8 1 0.3 0.7;", "CLIP;", "END"},
           {},
           [] {
             // legend.region takes the left edge 0.8 and the top edge 0.7, while regions.legend is
             // laid out like the data region, with the y minimum 0.3 at index 1.
             EXPECT_EQ(O().legend.region[0], 0.8);
             EXPECT_EQ(O().legend.region[1], 0.7);
             EXPECT_EQ(O().regions.legend[1], 0.3);
             // CLIP typed after LEGEND sets the legend's own clipping, whereas NOCLIP after DATA
             // cleared the data switch.
             EXPECT_EQ(O().legend.clipping, 1);
           }},
      },
      [](const Lines& typed) {
        Fresh();
        // C5 and C6 have the same length, and the missing y is in the middle row so that the LINE
        // case can find it in place.
        MakeColumn(5, {1, 3, 5});
        MakeColumn(6, {2, kMissingValue, 6});
        return Plot(typed);
      });
}

// Tests both sides of the limit: 1801 points are refused without an item, 1800 are accepted with
// one.
TEST_F(AnnotationSubcommands, PolygonOfMoreThan1800Points) {
  Fresh();
  std::vector<double> x(1801), y(1801);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i), y[i] = 1.0;
  MakeColumn(5, x);
  MakeColumn(6, y);
  EXPECT_EQ(Plot({"POLY C5 C6;", "END"}),
            (Lines{Error("The number of points for a POLYGON must be "), "          less than or equal to 1800.", kIgnored}));
  EXPECT_TRUE(ItemsOf(44).empty());
  Fresh();
  // Both columns lose their last value together, so x and y stay equally long at exactly 1800.
  x.pop_back(), y.pop_back();
  MakeColumn(5, x);
  MakeColumn(6, y);
  EXPECT_EQ(Plot({"POLY C5 C6;", "END"}), Lines{});
  EXPECT_EQ(ItemsOf(44).size(), 1u);
}

// NUMBER accepts up to 1000 major and 100 minor ticks. NMAJOR and NMINOR each add a further option
// that carries the other count along: 5 2, then 7 2, then 7 3. LENGTH 0.04 with no second argument
// stores half of it, 0.02, as the second value.
TEST_F(AnnotationSubcommands, FrameAndScale) {
  // Bound once, before any case runs, and read by the checks afterwards. This works only while the
  // option state stays at the same address from case to case.
  auto& r = O().regions;
  RunCases(
      {
          {{"AXIS 1 5 5;", "END"}, {Error("Minimum must be less than maximum."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(26).empty()); }},
          {{"AXIS 1 5;", "END"}, {Error("2 is an illegal number of arguments."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(26).empty()); }},
          {{"AXIS 2 0 10;", "SIDE 2;", "END"},
           {},
           [] {
             const auto items = ItemsOf(26);
             ASSERT_EQ(items.size(), 1u);
             // The fixed words are the axis number and the two scale ends. The ends must differ,
             // as the refusal of 5 5 shows.
             EXPECT_EQ(items[0].words[0], 2.0);
             EXPECT_EQ(items[0].words[1], 0.0);
             EXPECT_EQ(items[0].words[2], 10.0);
             EXPECT_EQ(Options(26, 3), (Options_{{260, 2}}));
           }},
          {{"TICK 1;", "NUMBER 1000 5.", "END"}, {}, [] { EXPECT_EQ(Options(28, 3), (Options_{{286, 1000, 5}})); }},
          {{"TICK 1;", "NUMBER 1001;", "NUMBER 5 101;", "NUMBER 1;", "END"},
           {Error("The maximum number of major ticks is 1000."), kIgnored,
            Error("The maximum number of minor ticks is 100."), kIgnored, Error("One or more arguments too small."),
            kIgnored},
           [] { EXPECT_TRUE(Options(28, 3).empty()); }},
          {{"TICK 1;", "NUMBER 5 2;", "NMAJOR 7;", "NMINOR 3.", "END"},
           {},
           [] { EXPECT_EQ(Options(28, 3), (Options_{{286, 5, 2}, {286, 7, 2}, {286, 7, 3}})); }},
          {{"TICK 1;", "LENGTH 0.04;", "ORIENT 2.", "END"},
           {},
           [] { EXPECT_EQ(Options(28, 3), (Options_{{281, 0.04, 0.02}, {288, 2, 2}})); }},
          {{"TICK 2 0 5 10;", "LENGTH 1.5;", "ORIENT 4.", "END"},
           {Error("One or more arguments too large."), kIgnored, Error("One or more arguments too large."), kIgnored},
           [] {
             // The refused LENGTH and ORIENT lines cost only themselves: the TICK item stays. Its
             // word 1 is the number of positions and word 2 their block.
             const auto items = ItemsOf(28);
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].words[1], 3.0);
             EXPECT_EQ(Block(items[0], 2), (std::vector<double>{0, 5, 10}));
           }},
          {{"GRID 1;", "REFERENCE 2 1.5 2.5;", "END"},
           {},
           [] {
             ASSERT_EQ(ItemsOf(30).size(), 1u);
             const auto refs = ItemsOf(32);
             ASSERT_EQ(refs.size(), 1u);
             // The first argument is the axis; the remaining ones are the positions, collected in
             // one block.
             EXPECT_EQ(refs[0].words[0], 2.0);
             EXPECT_EQ(Block(refs[0], 2), (std::vector<double>{1.5, 2.5}));
           }},
          // The default data region is 0.6 wide.
          {{"MARGIN 0.5 0.5 0 0;", "MARGIN 1 0 0 0;", "END"},
           {Error("Maximum margin exceeded."), kIgnored, Error("One or more arguments too large."), kIgnored},
           [&] { EXPECT_EQ(r.margins[0], static_cast<double>(0.01f)); }},
          {{"MARGIN 0.1 0.2 0.05 0;", "END"},
           {},
           [&] {
             // Margins are typed and stored in the same arrangement as the data region, so the
             // second argument, 0.2, goes to index 3 and the third, 0.05, to index 1.
             EXPECT_EQ(r.margins[0], 0.1);
             EXPECT_EQ(r.margins[3], 0.2);
             EXPECT_EQ(r.margins[1], 0.05);
             EXPECT_EQ(r.margins[4], 0.0);
           }},
          {{"MAXIMUM 1 10;", "MINIMUM 1 10;", "MINIMUM 1 11;", "MIN 4 1;", "END"},
           {Error("Minimum must be less than or equal to maximum."), kIgnored, Error("Invalid data."), kIgnored},
           [&] {
             // Equal limits are allowed here, unlike the ends of AXIS. The refused MINIMUM 1 11
             // leaves the earlier 10 in place.
             EXPECT_EQ(r.rangeMin[0], 10.0);
             EXPECT_EQ(r.rangeMax[0], 10.0);
           }},
          {{"MIN 2 5;", "MAX 2 4;", "END"},
           {Error("Maximum must be greater than or equal to minimum."), kIgnored},
           [&] { EXPECT_EQ(r.rangeMax[1], kMissingValue); }},
          {{"TRANSPOSE;", "MINIMUM 1 3;", "AXIS 1;", "END"},
           {},
           [&] {
             // After TRANSPOSE the typed axis 1 means axis 2: the minimum goes to index 1, index 0
             // stays missing, and the AXIS item carries 2.
             EXPECT_EQ(r.rangeMin[1], 3.0);
             EXPECT_EQ(r.rangeMin[0], kMissingValue);
             EXPECT_EQ(ItemsOf(26).at(0).words[0], 2.0);
           }},
          {{"ASPECT 2 1;", "END"},
           {},
           [] {
             EXPECT_EQ(O().switches.aspectX, 2.0);
             EXPECT_EQ(O().switches.aspectY, 1.0);
           }},
      },
      [](const Lines& typed) {
        Fresh();
        return Plot(typed);
      });
}

// The refusals hold for axis 1 alone, so NUMBER 3 on axis 2 is accepted, with 0 minor ticks.
TEST_F(AnnotationSubcommands, CategoricalTicks) {
  // Axis 1 shows a categorical variable: whole ascending positions only, no counts.
  const auto categorical = [](const Lines& typed) {
    // The steps are run one by one here because the axis role has to be set between parsing the
    // command and reading its subcommands.
    Fresh();
    INT4 wordBlank = 0;
    SetLine("PLOT C2*C1;", 0, wordBlank);
    GMODPARSE(Work(), Work());
    // Must come before GPLOTSUB, since the tick checks depend on axis 1 already being categorical.
    GPANAXROLE(1, 1, 1, Work());
    // All lines are queued first, END included, because GPLOTSUB is called once to read them.
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    GPLOTSUB(1, Work());
    return Messages();
  };
  RunCases(
      {
          {{"TICK 1 1 2 2.5;", "END"}, {Error("Column contains unexpected non-integer value."), kIgnored}, [] { EXPECT_TRUE(ItemsOf(28).empty()); }},
          {{"TICK 1 3 2;", "END"},
           {Error("Categorical tick positions must be specified in ascending order."), kIgnored},
           [] { EXPECT_TRUE(ItemsOf(28).empty()); }},
          {{"TICK 1 1 2;", "NUMBER 3;", "END"},
           {Error("You cannot specify the number of ticks for categorical axes."), kIgnored},
           [] { EXPECT_TRUE(Options(28, 3).empty()); }},
          // The maximum's message comes first.
          {{"TICK 1;", "NUMBER 1001;", "END"}, {Error("The maximum number of major ticks is 1000."), kIgnored}, nullptr},
          {{"TICK 2;", "NUMBER 3.", "END"}, {}, [] { EXPECT_EQ(Options(28, 3), (Options_{{286, 3, 0}})); }},
      },
      categorical);
}

TEST_F(AnnotationSubcommands, WindowTitleAndLayoutRefusals) {
  // The title is a fixed array, so the string built from it includes the trailing blanks. That is
  // why "Mine" is compared with 76 blanks added, 4 + 76 = 80.
  const auto title = [] {
    const auto& t = mCommandCycle().CommandWindowTitle;
    return std::string(t.begin(), t.end());
  };
  // Exactly the longest title accepted; one more "w" makes 81 characters and is refused.
  const std::string eighty(80, 'w');
  RunCases(
      {
          {{"WTITLE \"Mine\";", "END"}, {}, [&] { EXPECT_EQ(title(), "Mine" + std::string(76, ' ')); }},
          {{"WTITLE \"" + eighty + "\";", "END"}, {}, [&] { EXPECT_EQ(title(), eighty); }},
          // A longer text is refused as it is read.
          {{"WTITLE \"" + eighty + "w\";", "END"},
           {Error("Text data values limited to 80 characters."), kIgnored},
           nullptr},
          {{"WTITLE 3;", "END"}, {Error("Expecting text data."), kIgnored}, nullptr},
      },
      [](const Lines& typed) {
        Fresh();
        return Plot(typed);
      });
  Fresh();
  // Set after Fresh and directly before the line is typed, so that ASPECT meets an open layout
  // page.
  O().switches.layoutPageOpen = 1;
  EXPECT_EQ(Plot({"ASPECT 2 1;", "END"}),
            (Lines{Error("Cannot set individual aspect ratios while in LAYOUT mode."), kIgnored}));
  // Still missing, so the refused line stored nothing, though 2 and 1 were accepted outside a
  // layout.
  EXPECT_EQ(O().switches.aspectX, kMissingValue);
}

}  // namespace annotation_subcommands_test
