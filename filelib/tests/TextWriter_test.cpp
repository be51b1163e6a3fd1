// The text writer: the bytes written for each kind of cell, rows left out, and a
// failed write that leaves the target as it was.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "filelib_test_support.h"

namespace text_writer_test {

using filelib_test::TaggedFormatter;
using filelib_test::TempFile;

// The rows a supply callback gives: each a list of cells.
struct Sheet {
  std::vector<std::vector<_DATATYPE>> rows;
  std::vector<MCALLERWORD> users;
  static Sheet* current;
};
inline Sheet* Sheet::current = nullptr;

INT2 Supply(_DATATYPE* cell, UINT4 row, UINT4 col, MCALLERWORD user) {
  Sheet& s = *Sheet::current;
  s.users.push_back(user);
  if (row >= s.rows.size() || col >= s.rows[row].size()) return 0;
  *cell = s.rows[row][col];
  return 1;
}

_DATATYPE Real(double v) {
  _DATATYPE c{};
  c.u4Type = DT_REAL;
  c.dValue = v;
  return c;
}
_DATATYPE Text(const char* t) {
  _DATATYPE c{};
  c.u4Type = DT_STRING;
  strcpy(c.tValue, t);
  return c;
}
_DATATYPE Of(UINT4 type, UINT4 word = 0) {
  _DATATYPE c{};
  c.u4Type = type;
  c.u4Value = word;
  return c;
}
_DATATYPE Date(double v) {
  _DATATYPE c = Real(v);
  c.u4Type = DT_DATETIME;
  return c;
}

INT2 Write(Sheet& sheet, const char* name, UINT2 separator, UINT2 delimiter, UINT2 decimal) {
  Sheet::current = &sheet;
  const INT2 code = CreateAscFile(nullptr, TaggedFormatter, name, Supply, separator, delimiter, decimal);
  Sheet::current = nullptr;
  return code;
}

// "%16.9e" gives two or three exponent digits, as the platform prints them.
const std::string kOneAndAHalf = "( 1\\.500000000e\\+00|1\\.500000000e\\+000)";
const std::string kMinusTwo = "(-2\\.000000000e\\+00|-2\\.000000000e\\+000)";

TEST(TextWriter, BytesOfEachCellType) {
  Sheet sheet;
  sheet.rows = {
      {Text("name"), Text("x y"), Text("d"), Text("n")},
      {Real(1.5), Of(DT_MISSING), Date(20240101), Of(DT_INTEGER, 7)},
      {Of(DT_SKIPROW), Real(9)},  // the whole row is left out
      {Of(DT_BLANK), Of(DT_BOOLEAN, 1), Of(DT_DATETEXT), Of(DT_DIMENSIONS), Real(-2)},
      {Of(DT_MISSING)},
  };
  TempFile file("writer_types.txt");
  ASSERT_EQ(Write(sheet, file.name(), '\t', '"', '.'), 0);
  const std::string pattern = "\"name\"\t\"x y\"\t\"d\"\t\"n\"\r\n" + kOneAndAHalf +
                              "\t\t\"D20240101/0\"\t7\r\n\t" + kMinusTwo + "\r\n\r\n";
  EXPECT_TRUE(std::regex_match(file.Read(), std::regex(pattern))) << file.Read();
}

TEST(TextWriter, DecimalCommaAndNoDelimiter) {
  Sheet sheet;
  sheet.rows = {{Text("a"), Real(1.5)}};
  TempFile file("writer_comma.txt");
  ASSERT_EQ(Write(sheet, file.name(), ';', kCharNone, ','), 0);
  EXPECT_TRUE(std::regex_match(file.Read(), std::regex("a;( 1,500000000e\\+00|1,500000000e\\+000)\r\n")))
      << file.Read();
  // The supply callback sees the separator in the low 16 bits and the delimiter in the high ones.
  ASSERT_FALSE(sheet.users.empty());
  EXPECT_EQ(sheet.users[0], static_cast<MCALLERWORD>(';' | (kCharNone << 16)));
  EXPECT_EQ(mGetOutputDecimal(), '.');  // restored
}

TEST(TextWriter, NothingToWriteGivesAnEmptyFile) {
  Sheet sheet;
  TempFile file("writer_empty.txt", "old contents");
  ASSERT_EQ(Write(sheet, file.name(), '\t', '"', '.'), 0);
  EXPECT_EQ(file.Read(), "");
}

TEST(TextWriter, FailuresLeaveTheTargetAlone) {
  TempFile file("writer_kept.txt", "kept");
  EXPECT_EQ(CreateAscFile(nullptr, nullptr, file.name(), nullptr, '\t', '"', '.'), 1);
  EXPECT_EQ(CreateAscFile(nullptr, nullptr, nullptr, Supply, '\t', '"', '.'), 1);
  Sheet sheet;
  sheet.rows = {{Real(1)}};
  EXPECT_EQ(Write(sheet, "no_such_folder\\out.txt", '\t', '"', '.'), 4);
  EXPECT_EQ(file.Read(), "kept");
  // A folder of that name cannot be replaced: the text written beside it goes away.
  CreateDirectoryA("writer_folder.txt", nullptr);
  EXPECT_NE(Write(sheet, "writer_folder.txt", '\t', '"', '.'), 0);
  EXPECT_EQ(GetFileAttributesA("writer_folder.txt") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  RemoveDirectoryA("writer_folder.txt");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("writer_folder.txt.~*", &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace text_writer_test
