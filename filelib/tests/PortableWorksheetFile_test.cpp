// The portable worksheet's file test: the first line decides.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qvxfile.h"

namespace portable_worksheet_file_test {

// Writes the bytes of each table row to one file, in binary mode so that the line ends reach the
// disk unchanged, and checks that IsQuorvexPortableWks accepts just the files whose first line has
// 80 characters, starts with the name and version in either case and ends in a full stop.
TEST(PortableWorksheetFile, FirstLineDecides) {
  const std::string name = "Quorvex Portable Worksheet P1.1";
  // The name has 31 characters, so 31 + 48 + 1 = 80. The dated case keeps that sum with 31 + 13 +
  // 20 + 15 + 1.
  const std::string header = name + std::string(48, ' ') + ".";  // 80 characters
  const struct {
    const char* what;
    std::string bytes;
    INT4 expected;
  } cases[] = {
      {"DOS line end", header + "\r\n%", 1},
      {"line feed only", header + "\n%", 1},
      {"no line end", header, 1},
      {"case ignored", "QUORVEX portable WORKSHEET p1.1" + std::string(48, ' ') + ".\r\n", 1},
      // The text after the name is not checked, column 80 is.
      {"date and release", name + std::string(13, ' ') + "2026 312 Release 9.1" + std::string(15, ' ') + ".\r\n", 1},
      {"79 characters", header.substr(1) + "\r\n", 0},
      {"81 characters", header + "x\r\n", 0},
      {"no full stop in column 80", header.substr(0, 79) + " \r\n", 0},
      {"another product's name", "Quorvex Portable Spreadsheet P1.1" + std::string(46, ' ') + ".\r\n", 0},
      {"another version", "Quorvex Portable Worksheet P1.2" + std::string(48, ' ') + ".\r\n", 0},
      {"empty file", "", 0},
  };
  const char* path = "pwf_test.QXT";
  for (const auto& c : cases) {
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(IsQuorvexPortableWks(path), c.expected) << c.what;
  }
  std::remove(path);
  // A path that cannot be opened and a null path answer 0, the same as a wrong first line.
  EXPECT_EQ(IsQuorvexPortableWks("pwf_absent.QXT"), 0);
  EXPECT_EQ(IsQuorvexPortableWks(nullptr), 0);
}

}  // namespace portable_worksheet_file_test
