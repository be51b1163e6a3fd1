// The variables that words of data-command lines name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacmd/VariableWords.h"
#include "let_test_support.h"

namespace {

using lettest::LetTest;

class VariableWordTest : public LetTest {};

TEST_F(VariableWordTest, ReferencesAndOtherWords) {
  mSetConstValue(3, 7.0);  // CK3 is C7
  struct Case {
    std::string word;
    INT4 kind;
    INT4 number;
  };
  const std::vector<Case> cases = {
      {"C12", 3, 12},          {"k3", 2, 3},    {"M2", 4, 2},   {"CK3", 3, 7}, {"c012", 3, 12},
      // Beyond the worksheet: still the letter's kind, so the caller reports the number.
      {"C4294967297", 3, 999999999}, {"M101", 4, 101}, {"C0", 3, 0}, {"K1001", 2, 1001},
      // No reference at all.
      {"X", 0, 0},             {"C1A", 0, 0},   {"Cx", 0, 0},   {"C", 0, 0},
  };
  for (const Case& c : cases) {
    INT4 kind = -5, number = -5;
    mResolveVariableWord(c.word.data(), static_cast<INT4>(c.word.size()), kind, number);
    EXPECT_EQ(kind, c.kind) << c.word;
    if (c.kind > 0) {
      EXPECT_EQ(number, c.number) << c.word;
    }
  }
}

// LET takes the indirect reference: CK3 is the column whose number K3 holds.
TEST_F(VariableWordTest, LetReadsIndirectReference) {
  Fill(2, {1, 2});
  mSetConstValue(3, 2.0);
  Let("LET C4 = CK3 * 2");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(4), (std::vector<double>{2, 4}));
}

}  // namespace
