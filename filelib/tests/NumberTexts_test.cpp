// Decimal texts read by every number reader of the library: the text reader, dBase
// 'N' and 'F' fields, and the conversion of a text cell to a number (which the
// Excel, Lotus and Quattro Pro cells that hold numbers as text go through on
// import). Each must give the nearest double, which the test takes from the
// standard library's std::from_chars: halfway cases, 17 significant digits, the
// smallest normal double, subnormals and the date limits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"

namespace number_texts_test {

using filelib_test::LogScope;
using filelib_test::RecordCell;
using filelib_test::TempFile;

const char* const kTexts[] = {
    "0.3", "0.75", "0.1", "-0.412292951137", "0.00012346",  // found 1-2 ulp off
    "9007199254740993",                    // 2^53 + 1: halfway, to the even 2^53
    "9007199254740995",                    // 2^53 + 3: halfway, to the even 2^53 + 4
    "1.00000000000000011102230246251565",  // just below 1 + ulp/2: 1
    "1.00000000000000011102230246251566",  // just above 1 + ulp/2: 1 + ulp
    "0.12345678901234567", "-3.1415926535897932", "98765432109876543", "4.35679265e-05",
    "1E-307", "1e-301", "1e-302", "2.2250738585072014E-308",  // the smallest normal double
    "2.2250738585072009e-308",                                // the largest subnormal
    "4.9406564584124654E-324", "2.4703282292062328e-324",     // the smallest subnormal
    "1.5e-315", "-7e-320",
    "1.001E18", "-1.001E18", "1.7976931348623157e308", "1e300", "123456789012.34567e-3",
};

double Nearest(const char* text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text, text + strlen(text), value);
  EXPECT_EQ(error, std::errc()) << text;
  EXPECT_EQ(end, text + strlen(text)) << text;
  return value;
}

::testing::AssertionResult SameBits(const char* text, double actual) {
  const double expected = Nearest(text);
  if (std::memcmp(&expected, &actual, sizeof actual) == 0) return ::testing::AssertionSuccess();
  char shown[120];
  snprintf(shown, sizeof shown, "%s: expected %.17g, got %.17g", text, expected, actual);
  return ::testing::AssertionFailure() << shown;
}

// The data cells a reader sent, in order.
std::vector<filelib_test::Recorded> DataCells(const LogScope& scope) {
  std::vector<filelib_test::Recorded> cells;
  for (const auto& c : scope.log.cells)
    if (c.type != DT_DIMENSIONS && c.type != DT_FIRSTCELL) cells.push_back(c);
  return cells;
}

TEST(NumberTexts, TheTextReaderGivesTheNearestDouble) {
  std::string lines;
  for (const char* text : kTexts) lines += std::string(text) + "\r\n";
  TempFile file("number_texts.txt", lines);
  LogScope scope;
  ASSERT_EQ(ReadAscFile(nullptr, nullptr, nullptr, file.name(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 0,
                        nullptr, nullptr),
            EFERR_NONE);
  const auto cells = DataCells(scope);
  ASSERT_EQ(cells.size(), std::size(kTexts));  // not one of them missing
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].type, DT_REAL) << kTexts[i];
    EXPECT_EQ(cells[i].row, i) << kTexts[i];
    EXPECT_TRUE(SameBits(kTexts[i], cells[i].value));
  }
}

// A table of one 'N' and one 'F' field, 31 wide, each record holding the text
// right-aligned in both.
std::string NumberTable(const std::vector<std::string>& texts) {
  constexpr int kWidth = 31;
  std::string h(32, '\0');
  h[0] = 3;
  h[4] = static_cast<char>(texts.size());
  const int headerBytes = 32 + 2 * 32 + 1, recordBytes = 1 + 2 * kWidth;
  h[8] = static_cast<char>(headerBytes);
  h[10] = static_cast<char>(recordBytes);
  auto descriptor = [](const char* name, char type) {
    std::string d(32, '\0');
    memcpy(&d[0], name, strlen(name));
    d[11] = type;
    d[16] = static_cast<char>(kWidth);
    return d;
  };
  std::string out = h + descriptor("N", 'N') + descriptor("F", 'F') + "\x0D";
  for (const std::string& text : texts) {
    const std::string field = std::string(kWidth - text.size(), ' ') + text;
    out += " " + field + field;
  }
  return out + "\x1A";
}

TEST(NumberTexts, DBaseNumberFieldsGiveTheNearestDouble) {
  std::vector<std::string> texts;  // those that fit the field
  for (const char* text : kTexts)
    if (strlen(text) <= 31) texts.push_back(text);
  TempFile file("number_texts.dbf", NumberTable(texts));
  LogScope scope;
  _EFILEOPTIONS options{};
  ASSERT_EQ(ReadDBaseFile(file.name(), RecordCell, 0, &options, 1), EFERR_NONE);
  const auto cells = DataCells(scope);
  ASSERT_EQ(cells.size(), 2 * texts.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].type, DT_REAL) << texts[i / 2];
    EXPECT_TRUE(SameBits(texts[i / 2].c_str(), cells[i].value));
  }
}

TEST(NumberTexts, ATextCellConvertedToANumberIsTheNearestDouble) {
  for (const char* text : kTexts) {
    _DATATYPE cell{};
    cell.u4Type = DT_STRING;
    strcpy(cell.tValue, text);
    ASSERT_EQ(CastToType(nullptr, nullptr, nullptr, DT_REAL, &cell, nullptr), 1) << text;
    EXPECT_EQ(cell.u4Type, DT_REAL);
    EXPECT_TRUE(SameBits(text, cell.dValue));
  }
}

// The other spellings the readers take: a decimal comma, the exponent letters d, D
// and E, a plus sign; a number below half the smallest subnormal is 0 of its sign,
// one beyond the largest double is no number.
TEST(NumberTexts, OtherSpellingsAndTheEnds) {
  struct Case {
    const char* text;
    char decimal;
    const char* same;  // the C spelling of its value; null: no number
  } cases[] = {
      {"0,3", ',', "0.3"},       {"-2,2250738585072014d-308", ',', "-2.2250738585072014e-308"},
      {"+.1", '.', "0.1"},       {"1.5D-320", '.', "1.5e-320"},
      {"0.75E+0 ", '.', "0.75"}, {"1e-400", '.', "0"},
      {"-1e-400", '.', "-0"},    {"1.8e308", '.', nullptr},
      {"-1e400", '.', nullptr},  {"1e", '.', nullptr},
      {"1.5.3", '.', nullptr},   {"inf", '.', nullptr},
  };
  for (const Case& c : cases) {
    mSetInputDecimal(c.decimal);
    _DATATYPE cell{};
    cell.u4Type = DT_STRING;
    strcpy(cell.tValue, c.text);
    const INT4 converted = CastToType(nullptr, nullptr, nullptr, DT_REAL, &cell, nullptr);
    mSetInputDecimal('.');
    if (!c.same) {
      EXPECT_EQ(converted, 0) << c.text;
      continue;
    }
    ASSERT_EQ(converted, 1) << c.text;
    EXPECT_TRUE(SameBits(c.same, cell.dValue)) << c.text;
  }
}

}  // namespace number_texts_test
