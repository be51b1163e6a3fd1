// The input line's scans: the first comment mark and the length without trailing
// blanks, at every place a mark or a last character can fall against the sixteen-byte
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
      {"ABCDEFGHIJKLMNO#", 16, 15},                // the last byte of a sixteen-byte step
      {"ABCDEFGHIJKLMNOP#", 17, 16},               // the first byte of the next one
      {"ABCDEFGHIJKLMNOP#", 16, 16},               // just past the scanned part
      {Blanks(31) + "#" + Blanks(8), 40, 31},      // the last byte of the second step
      {Blanks(32) + "#", 33, 32},                  // the short tail after two steps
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
      {"ABCDEFGHIJKLMNOP" + Blanks(16), 16},  // a sixteen-byte step of text, then one of blanks
      {"ABCDEFGHIJKLMNO" + Blanks(17), 15},   // the text ends one short of a step
      {"A" + Blanks(15) + "B" + Blanks(15), 17},  // the text ends on the first byte of a step
      {"ABC" + Blanks(13) + "D", 17},         // a short tail of text after a step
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
