// The text layer of the model readers: a line gathered after its keyword with its
// continuation lines, and the echo with marker lines. Echo columns count the
// 6-character prompt ("QVX > "), so character i of a line stands in column i + 6.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stats/glm/GatheredText.h"

namespace gathered_text_test {

// Hands out the given lines one by one, then nothing (the input ended).
struct Lines {
  std::vector<std::string> left;
  size_t next = 0;
  std::optional<std::string> operator()() {
    if (next >= left.size()) return std::nullopt;
    return left[next++];
  }
};

TEST(GatheredText, KeywordEndsAtItsLengthOrAtTheFirstBlankFromItsFifthLetter) {
  struct Case {
    const char* line;
    INT4 wordLengthPlusOne;
    size_t end;
  };
  const Case cases[] = {
      {"MEANS C1", 5, 5},   // spelled out: the blank after MEANS
      {"MEAN C1", 5, 4},    // the blank after the four letters
      {"  GFITS", 5, 7},    // no blank after it: the end of the line
      {"BY C1", 3, 2},      // a short word is exactly its length
      {"B", 3, 1},          // never past the end of the line
  };
  for (const Case& c : cases) {
    GatheredText g;
    g.Start(c.line);
    EXPECT_EQ(g.KeywordEnd(c.wordLengthPlusOne), c.end) << c.line;
  }
}

TEST(GatheredText, ContinuationLinesJoinWithTheirLinesAndEchoColumns) {
  for (const bool dropStops : {true, false}) {
    GatheredText g;
    g.Start("MEANS C1 &   ");
    Lines next{{"  C2 C3.  "}};
    ASSERT_TRUE(g.Gather(g.KeywordEnd(5), std::ref(next), 20, dropStops));
    // " C1 &" from column 5 of the first line, the "&" made a blank, then the whole
    // second line, trailing blanks dropped (and the full stop when asked).
    EXPECT_EQ(g.text, dropStops ? " C1    C2 C3" : " C1    C2 C3.");
    EXPECT_EQ(g.lines, (std::vector<std::string>{"MEANS C1 &", "  C2 C3."}));
    EXPECT_EQ(g.terminator, 1);
    ASSERT_EQ(g.lineOf.size(), g.text.size());
    EXPECT_EQ(g.lineOf.front(), 0);
    EXPECT_EQ(g.columnOf.front(), 11);  // character 5 of the first line
    EXPECT_EQ(g.lineOf.back(), 1);
    EXPECT_EQ(g.columnOf.back(), dropStops ? 12 : 13);  // the "3" or the "." of "  C2 C3."
  }
}

TEST(GatheredText, EndOfInputAndTheLineLimitEndTheGathering) {
  GatheredText ended;
  ended.Start("MEANS C1 &");
  Lines none;
  ASSERT_TRUE(ended.Gather(5, std::ref(none), 20, true));
  EXPECT_EQ(ended.text, " C1");
  EXPECT_EQ(ended.terminator, -1);  // the last line ends in "&"

  GatheredText limited;
  limited.Start("MEANS C1 &");
  Lines more{{"C2 &", "C3."}};
  EXPECT_FALSE(limited.Gather(5, std::ref(more), 2, true));
  EXPECT_EQ(limited.lines.size(), 2u);
  EXPECT_EQ(more.next, 1u);  // the third line is never read
}

TEST(GatheredText, EchoPrintsEachLineWithItsMarkerLine) {
  GatheredText g;
  g.Start("A B &");
  Lines next{{"C", "D"}};
  ASSERT_TRUE(g.Gather(0, std::ref(next), 20, true));
  ASSERT_EQ(g.lines.size(), 2u);  // "C" does not continue
  const TextMarkers markers{{{0, 8}, 'J'}, {{1, 6}, 'K'}};
  const MarkerKind printed[] = {{'J', 'X', true, "J"}, {'K', 'T', false, "K"}};
  std::vector<std::string> out;
  mEchoMarkedText(g, markers, true, true, false, printed, [&out](std::string_view line) { out.emplace_back(line); });
  EXPECT_EQ(out, (std::vector<std::string>{"QVX > A B &", "        X", "CONT> C", "      T"}));

  // A subcommand's single line, not echoed, and its empty marker line when asked.
  GatheredText one;
  one.Start("GHIST C5");
  ASSERT_TRUE(one.Gather(5, Lines{}, 20, true));
  out.clear();
  mEchoMarkedText(one, {}, false, false, true, printed, [&out](std::string_view line) { out.emplace_back(line); });
  EXPECT_EQ(out, (std::vector<std::string>{""}));
  out.clear();
  mEchoMarkedText(one, {}, true, false, false, printed, [&out](std::string_view line) { out.emplace_back(line); });
  EXPECT_EQ(out, (std::vector<std::string>{"SUBC> GHIST C5"}));
}

// A letter missing from the table is printed as itself; the messages come in the
// table's order, each once, whatever the markers' places and counts.
TEST(GatheredText, MarkedKindsFollowTheTableOrder) {
  const MarkerKind kinds[] = {{'X', 'X', true, "first"}, {'J', 'X', true, "second"}, {'K', 'T', false, "third"}};
  GatheredText g;
  g.Start("A B C D");
  ASSERT_TRUE(g.Gather(0, Lines{}, 20, true));
  const TextMarkers markers{{{0, 6}, 'K'}, {{0, 8}, 'Q'}, {{0, 10}, 'J'}, {{0, 12}, 'K'}};
  std::vector<std::string> out;
  mEchoMarkedText(g, markers, false, true, false, kinds, [&out](std::string_view line) { out.emplace_back(line); });
  EXPECT_EQ(out, (std::vector<std::string>{"      T Q X T"}));
  std::vector<std::string> messages;
  for (const MarkerKind* k : mMarkedKinds(kinds, markers)) messages.emplace_back(k->message);
  EXPECT_EQ(messages, (std::vector<std::string>{"second", "third"}));
  EXPECT_TRUE(mMarkedKinds(kinds, {}).empty());
}

}  // namespace gathered_text_test
