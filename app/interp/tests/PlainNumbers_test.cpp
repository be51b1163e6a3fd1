// The plain-number scan of data lines: the lines it takes give the values the free
// grammar gives them, bit for bit (the free grammar parses each line as a data line
// and is the second method), and every line it must leave to the free grammar is
// refused. Values worked by hand where the table states them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/PlainNumbers.h"

namespace plain_numbers_test {

using namespace grammartest;

std::vector<double> Scan(const std::string& line, bool& taken, size_t room = 100) {
  std::vector<double> values(room);
  INT4 count = 0;
  taken = mScanPlainNumbers(line.data(), static_cast<INT4>(line.size()), values, count);
  values.resize(taken ? static_cast<size_t>(count) : 0);
  return values;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PlainNumbers : public GrammarTest {
 protected:
  // The line read as a data line by the free grammar, compared bit for bit.
  static void ExpectAsFreeGrammar(const std::string& line) {
    bool taken = false;
    const std::vector<double> plain = Scan(line, taken);
    ASSERT_TRUE(taken) << line;
    Reset();
    Free(line, 10);
    const Args free = ArgList();
    ASSERT_EQ(plain.size(), free.size()) << line;
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(free[i].kind, 1) << line;
      EXPECT_TRUE(SameBits(plain[i], free[i].value)) << line << " value " << i << ": " << plain[i] << " vs " << free[i].value;
    }
  }
};

TEST_F(PlainNumbers, TakenLinesHoldTheValuesWorkedByHand) {
  struct Case {
    std::string line;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"1 2 3", {1, 2, 3}},
      {"  -2.5,7\t.25  ", {-2.5, 7, 0.25}},
      {"-.5 5. 007 0.000", {-0.5, 5, 7, 0}},
      {",,12,,", {12}},
      {"1000000000000000000000", {1e21}},
  };
  for (const Case& c : cases) {
    bool taken = false;
    EXPECT_EQ(Scan(c.line, taken), c.values) << c.line;
    EXPECT_TRUE(taken) << c.line;
  }
  bool taken = false;
  EXPECT_TRUE(std::signbit(Scan("-0", taken).at(0)));
}

TEST_F(PlainNumbers, OtherLinesAreLeftToTheFreeGrammar) {
  // Exponents (also a sign run into a number), stars, texts, letters, comments, a
  // lone sign or point, a second point, a plus, 31 digits, semicolons.
  for (const std::string line : {"1E3", "5-3", "1 2.5-1", "* 2", "'a' 1", "\"x\"", "C1", "1 # note", "- 5", "1 .",
                                 "1.5.2", "+5", "1 ++", "1234567890123456789012345678901", "1;2", "1 2 &", "\r"}) {
    bool taken = true;
    Scan(line, taken);
    EXPECT_FALSE(taken) << line;
  }
  // More numbers than the list holds.
  bool taken = true;
  Scan("1 2 3", taken, 2);
  EXPECT_FALSE(taken);
}

TEST_F(PlainNumbers, ValuesAreTheFreeGrammarsBitForBit) {
  for (const std::string line : {"1 2 3", "-2.5,7\t.25", "0.1 0.2 0.3 1.7976 -0.000001", "3.14159265358979323846",
                                 "99999999999999999999.9999999999", ".000000000000000000000000000001",
                                 "-123456.789012 42.", "1,234"})
    ExpectAsFreeGrammar(line);
  // Random decimals of every length and scale.
  std::mt19937 random(7);
  for (int k = 0; k < 400; ++k) {
    std::string line;
    for (int i = 0; i < 5; ++i) {
      const int digits = 1 + static_cast<int>(random() % 20);
      const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
      std::string number = random() % 2 ? "-" : "";
      for (int d = 0; d < digits; ++d) {
        if (d == point) number += '.';
        number += static_cast<char>('0' + random() % 10);
      }
      if (point == digits) number += '.';
      line += number + (random() % 3 ? " " : ",");
    }
    ExpectAsFreeGrammar(line);
  }
}

}  // namespace plain_numbers_test
