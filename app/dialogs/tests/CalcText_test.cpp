// The calculator family's text operations: leading blanks and tabs, trailing white
// space of every kind, and line feeds made blanks with carriage returns kept.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CalcText.h"

namespace {

TEST(CalcText, StripBlanksKeepsInnerTextAndLeadingLineFeeds) {
  const struct {
    std::string given, kept;
  } kCases[] = {
      {"  a b \t", "a b"},     {"\t\tx\r\n\v\f ", "x"}, {"\nx", "\nx"},  // a leading line feed stays
      {"   ", ""},             {"\r\n", ""},            {"", ""},
      {"where ", "where"},
  };
  for (const auto& c : kCases) {
    std::string text = c.given;
    EXPECT_EQ(mStripBlanks(text), static_cast<INT4>(c.kept.size())) << c.given;
    EXPECT_EQ(text, c.kept);
  }
}

TEST(CalcText, NewlinesBecomeBlanksCarriageReturnsStay) {
  std::string text = "a\nb\r\nc\n";
  EXPECT_EQ(mNewlinesToBlanks(text), 3);
  EXPECT_EQ(text, "a b\r c ");
  std::string none = "abc";
  EXPECT_EQ(mNewlinesToBlanks(none), 0);
  EXPECT_EQ(none, "abc");
}

}  // namespace
