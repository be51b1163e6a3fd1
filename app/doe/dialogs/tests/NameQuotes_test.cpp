// When a variable name must be written between apostrophes in command text.
#include <gtest/gtest.h>

#include "doe/dialogs/NameQuotes.h"

namespace {

TEST(NameQuotes, QuotesDigitsFirstOtherCharactersAndIdentifierLikeNames) {
  const struct {
    const char* name;
    bool quoted;
  } cases[] = {
      {"Total", false},   {"x", false},      {"Yield2", false},  // letters and digits only
      {"2nd", true},      {"9", true},                             // a digit first
      {"Net sales", true}, {"a_b", true},    {"x-y", true},   {"r.1", true},  // other characters
      {"C3", true},       {"c12", true},     {"K1", true},    {"k1000", true}, {"M2", true}, {"m7", true},
      {"C", false},       {"K", false},      {"M", false},    // one letter alone is a name
      {"C3a", false},     {"Cx1", false},    {"Col1", false}, {"KM1", false},  // not all digits after
      {"D3", false},      {"X12", false},                         // other letters never read as ids
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(mNameNeedsQuotes(c.name) != 0, c.quoted) << '"' << c.name << '"';
  EXPECT_EQ(mNameNeedsQuotes(nullptr), 0);
}

}  // namespace
