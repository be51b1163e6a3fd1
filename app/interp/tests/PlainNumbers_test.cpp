// The plain-number scan of data lines: the lines it takes give the values the free
// grammar gives them, bit for bit (the free grammar parses each line as a data line
// and is the second method), and every line it must leave to the free grammar is
// refused. Values worked by hand where the table states them.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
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

// Data lines as SET and READ read them, by the plain scan and by the free grammar:
// each number is the nearest double, as the standard library's std::from_chars gives
// it (halfway cases, 17 significant digits, integers beyond 2^53, the date limits,
// the smallest and largest magnitudes a data line may hold). Texts with an exponent
// go to the free grammar only.
TEST_F(PlainNumbers, DataLinesGiveTheNearestDouble) {
  const char* const texts[] = {"0.3", "0.75", "0.1", "-0.412292951137", "0.00012346",
                               "9007199254740993", "9007199254740995", "0.12345678901234567",
                               "-3.1415926535897932", "98765432109876543", "1001000000000000000",
                               "-1001000000000000000", "0.0000000000000000000000000001", "1.001E18", "-1.001e18",
                               "4.35679265e-05", "1.7976931348623157E37", "4.9d-36", "123.456-7"};
  for (const char* text : texts) {
    std::string plainText = text;
    for (char& c : plainText) c = c == 'd' || c == 'E' ? 'e' : c;
    if (plainText.find('e') == std::string::npos && plainText.find('-', 1) != std::string::npos)
      plainText.replace(plainText.find('-', 1), 1, "e-");  // a sign after the digits starts the exponent
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(plainText.data(), plainText.data() + plainText.size(), expected).ec, std::errc()) << text;
    bool taken = false;
    const std::vector<double> plain = Scan(text, taken);
    if (taken) {
      ASSERT_EQ(plain.size(), 1u) << text;
      EXPECT_TRUE(SameBits(plain[0], expected)) << text << ": " << plain[0];
    }
    EXPECT_EQ(taken, strpbrk(text, "eEd") == nullptr && strchr(text + 1, '-') == nullptr) << text;
    Reset();
    Free(text, 10);
    const Args free = ArgList();
    ASSERT_EQ(free.size(), 1u) << text;
    EXPECT_EQ(free[0].kind, 1) << text;
    EXPECT_TRUE(SameBits(free[0].value, expected)) << text << ": " << free[0].value;
  }
}

}  // namespace plain_numbers_test
