// The input line's scans: the first comment mark and the length without trailing
// blanks, at every place a mark or a last character can fall against the eight-byte
// steps (the first and last byte of a step, the short tail, the whole 2050-character
// line), with the neighbouring bytes chosen to trip a faulty word test (a byte one
// above or below the mark, bytes with the high bit set).
#include <gtest/gtest.h>

#include <string>

#include "interp/LineScan.h"

namespace {

constexpr INT4 kLine = 2050;

std::string Blanks(size_t n) { return std::string(n, ' '); }

TEST(LineScan, FirstMarkWhereverItFalls) {
  struct Case {
    std::string text;
    INT4 scanned;
    INT4 expected;
  } cases[] = {
      {"", 0, 0},
      {"#", 1, 0},
      {"LET K1 = 1", 10, 10},                      // none
      {"LET K1 = 1 # one", 16, 11},                // in the second step
      {"ABCDEFG#", 8, 7},                          // the last byte of a step
      {"ABCDEFGH#", 9, 8},                         // the first byte of the next step
      {"ABCDEFGH#", 8, 8},                         // just past the scanned part
      {"\"$\"$\"$\"$\"$\"$#", 13, 12},             // '"' and '$' are one below and above '#'
      {"\x80\xff\xa3\xe3\x7f\x01\x22\x24#", 9, 8},  // high and low bytes around it
      {"##", 2, 0},                                // the first of two
      {Blanks(kLine - 2) + "#", kLine - 1, kLine - 2},  // the last column scanned
      {Blanks(kLine - 1) + "#", kLine - 1, kLine - 1},  // the line's last column is not scanned
  };
  for (const Case& c : cases)
    EXPECT_EQ(linescan::FirstOf(c.text.data(), c.scanned, '#'), c.expected) << "[" << c.text << "] " << c.scanned;
}

TEST(LineScan, LengthWithoutTrailingBlanks) {
  struct Case {
    std::string text;
    INT4 expected;
  } cases[] = {
      {"", 0},
      {" ", 0},
      {Blanks(kLine), 0},
      {"X", 1},
      {"X" + Blanks(kLine - 1), 1},
      {"LET K1 = 1" + Blanks(kLine - 10), 10},
      {"ABCDEFGH" + Blanks(8), 8},    // a step of text, then a step of blanks
      {"ABCDEFG" + Blanks(9), 7},     // the text ends inside a step
      {" BCDEFGH " + Blanks(7), 8},   // a blank inside the text stays
      {"\xa0" + Blanks(15), 1},       // a non-breaking blank is text
      {Blanks(kLine - 1) + "Z", kLine},
      {"\t" + Blanks(20), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linescan::LengthWithoutTrailingBlanks(c.text.data(), static_cast<INT4>(c.text.size())), c.expected)
        << "[" << c.text << "]";
}

TEST(LineScan, AgreesWithTheCharacterByCharacterScanOnEveryShortLine) {
  // Every line of up to 20 characters over ' ', '#', 'A' and '"' in four places
  // (the rest blanks), against the plain loops.
  const char alphabet[] = {' ', '#', 'A', '"'};
  for (INT4 n = 0; n <= 20; ++n)
    for (INT4 code = 0; code < 256; ++code)
      for (INT4 place = 0; place + 4 <= n || (n < 4 && place == 0); ++place) {
        std::string text = Blanks(static_cast<size_t>(n));
        for (INT4 k = 0; k < 4 && place + k < n; ++k) text[static_cast<size_t>(place + k)] = alphabet[(code >> (2 * k)) & 3];
        INT4 mark = n;
        for (INT4 i = 0; i < n; ++i)
          if (text[static_cast<size_t>(i)] == '#') {
            mark = i;
            break;
          }
        INT4 length = n;
        while (length > 0 && text[static_cast<size_t>(length - 1)] == ' ') --length;
        ASSERT_EQ(linescan::FirstOf(text.data(), n, '#'), mark) << "[" << text << "]";
        ASSERT_EQ(linescan::LengthWithoutTrailingBlanks(text.data(), n), length) << "[" << text << "]";
      }
}

}  // namespace
