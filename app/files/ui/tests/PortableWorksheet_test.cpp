// The portable worksheet written and read back by PORTWS, and read from damaged
// files: every read ends with its error within the worksheet's limits.
#include "files/ui/PortableWorksheet.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/TextFileWindows.h"
#include "interp/FileNameBuffer.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionUnits.h"
#include "qvxservice.h"
#include "qvxconsts.h"
#include "test_support.h"
#include "files/ui/tests/worksheet_file_test_support.h"
#include "files/ui/tests/portable_worksheet_test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/Worksheet.h"

namespace portable_worksheet_test {

TEST_F(PortableWorksheetTest, RoundTrip) {
  // Values to ten significant digits, the missing value kept; texts of the widths
  // that change how many stand on a line, one of 80 ending in a blank; constants in
  // full precision; comments with line breaks.
  MakeColumn(1, {1.0 / 3.0, kMissingValue, -2.5e-7, 123456789.0123, 0, 42, 7e20});
  const std::vector<std::string> texts = {"alpha", "b", ""};
  for (const auto& [c, width] : std::vector<std::pair<INT4, INT4>>{{2, 5}, {3, 12}, {4, 39}, {5, 40}})
    MakeText(c, width, texts);
  MakeText(6, 80, {std::string(79, 'x') + " ", "@" + std::string(79, 'y')});
  MATALC(2, 3, 1, 0, 1, Work());
  double* m = mGetRCValuePtr(VT_MAT, 1);
  for (int i = 0; i < 6; ++i) m[i] = i + 0.5;
  mSetConstValue(1, 1.0 / 7.0);
  mSetConstValue(1000, 2.0);
  mSetConstText(5, "some text");
  mGetCurrentWorksheet()->mSetWorksheetComments("first\r\nsecond\nthird");
  mGetCurrentWorksheet()->mSetWorksheetCreator("Ann");
  Write();
  Read();
  ASSERT_FALSE(Failed());

  const double expected[] = {0.3333333333, kMissingValue, -2.5e-7, 123456789.0, 0, 42, 7e20};
  ASSERT_EQ(mGetRCLength(VT_COL, 1), 7);
  const double* v = mGetRCValuePtr(VT_COL, 1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  for (INT4 c = 2; c <= 5; ++c) {
    ASSERT_EQ(mGetRCRowCt(VT_COL, c), 3) << c;
    const INT4 width = mGetRCTextWidth(VT_COL, c);
    EXPECT_EQ(TextRow(c, 1), ("alpha" + std::string(static_cast<size_t>(width) - 5, ' '))) << c;
    EXPECT_EQ(TextRow(c, 3), std::string(static_cast<size_t>(width), ' ')) << c;
  }
  EXPECT_EQ(TextRow(6, 1), std::string(79, 'x') + " ");
  EXPECT_EQ(TextRow(6, 2), "@" + std::string(79, 'y'));
  EXPECT_EQ(mGetRCLength(VT_MAT, 1), 6);
  EXPECT_EQ(mGetRCColCt(VT_MAT, 1), 3);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 1)[5], 5.5);
  double k = 0;
  mGetConstValue(1, k);
  EXPECT_EQ(k, 1.0 / 7.0);
  mGetConstValue(1000, k);
  EXPECT_EQ(k, 2.0);
  char text[32] = {};
  EXPECT_EQ(mGetConstText(5, 30, text), MTRUE);
  EXPECT_STREQ(text, "some text");
  // The description texts come back in pieces of 16 characters: blanks fill the last.
  EXPECT_EQ(std::string(mGetCurrentWorksheet()->mGetWorksheetComments()),
            "first\r\nsecond\nthird" + std::string(13, ' '));
  EXPECT_EQ(std::string(mGetCurrentWorksheet()->mGetWorksheetCreator()), "Ann" + std::string(13, ' '));
}

// A file built line by line, read by PORTWS and by the data file library's reader:
// the same names and values (texts of widths 5, 12, 39, 40 and 80, the last ending
// in the "@" that stands for a blank).
// A text constant longer than a line (200 or 260 characters, as a macro's quoted
// text may be) is written as its first 80 characters on one line, and read back so.
TEST_F(PortableWorksheetTest, LongTextConstantKeepsTheLine) {
  for (const size_t length : {size_t{200}, size_t{260}}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    mSetConstText(3, text.c_str());
    Write();
    std::ifstream file(path_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    file.close();
    const std::string header = "%      5      3     20    -80 K3" + std::string(47, ' ') + ".";
    EXPECT_NE(bytes.find(header + "\r\n" + text.substr(0, 80) + "\r\n"), std::string::npos) << length;
    Read();
    ASSERT_FALSE(Failed()) << length;
    char back[100] = {};
    EXPECT_EQ(mGetConstText(3, 80, back), MTRUE) << length;
    EXPECT_EQ(std::string(back), text.substr(0, 80)) << length;
  }
}

TEST_F(PortableWorksheetTest, TheLibrarysReaderGivesTheSameColumns) {
  auto line = [](std::string content) {
    if (content.size() < 80) {
      content.resize(79, ' ');
      content += '.';
    }
    return content + "\r\n";
  };
  auto object = [&](int type, int number, int count, int fourth, const char* name) {
    char fields[80];
    snprintf(fields, sizeof fields, "%%%7d%7d%7d%7d %-31s", type, number, count, fourth, name);
    return line(fields);
  };
  auto texts = [&](std::vector<std::string> values, size_t w) {
    const size_t k = std::max<size_t>(1, 80 / (w + 1));
    std::string out, text;
    for (size_t i = 0; i < values.size(); ++i) {
      values[i].resize(w, ' ');
      text += (i % k ? " " : "") + values[i];
      if (i % k == k - 1 || i + 1 == values.size()) {
        out += line(text);
        text.clear();
      }
    }
    return out;
  };
  std::string file = line("Quorvex Portable Worksheet P1.1             2024 3 9 Release 9.1");
  file += object(2, 1, 1, 0, "Rate") + line("    0.1428571429");
  file += object(3, 1, 7, 1, "Height") + line("             1.5               2               *               4     1234567.891");
  file += line("             0.1 -1.23456789E+10");
  const std::vector<std::string> words = {"alpha", "b", "", "delta"};
  for (const auto& [c, w] : std::vector<std::pair<int, int>>{{2, 5}, {3, 12}, {4, 39}, {5, 40}})
    file += object(3, c, 4, -w, ("T" + std::to_string(w)).c_str()) + texts(words, static_cast<size_t>(w));
  file += object(3, 6, 2, -80, "Long") + line(std::string(79, 'x') + "@") + line(std::string(80, 'y'));
  file += object(4, 1, 2, 1, "Grid") + line("               1               2");
  file += object(3, 7, 0, 0, "Empty");
  {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << file;
  }
  Read();
  ASSERT_FALSE(Failed());
  INT2 code = -1;
  const auto cells = wsfiletest::ReadWithLibrary("ReadQuorvexPortableWks", path_, code);
  EXPECT_EQ(code, 0);
  wsfiletest::ExpectCellsGiveTheColumns(cells, true, Work());
  EXPECT_EQ(TextRow(6, 1), std::string(79, 'x') + " ");
}

// The file just read or written names the current worksheet, gives its file type
// and enters the recent-files list.
class RecordingWindows final : public TextFileWindows {
 public:
  INT4 iniGetInt(const char*, const char*, INT4) override { return 0; }
  void setCurrentWorksheetName(const char* path, const char* title) override { named.push_back({path, title}); }
  void recentFileAdd(const char* path, INT4 length) override { recent.emplace_back(path, static_cast<size_t>(length)); }
  std::vector<std::pair<std::string, std::string>> named;
  std::vector<std::string> recent;
};

TEST_F(PortableWorksheetTest, TheFileReadOrWrittenIsRecorded) {
  RecordingWindows windows;
  ServiceOverride<TextFileWindows> install{mTextFileWindows, mSetTextFileWindows, windows};
  // The session files' full name (flag 0), or the command's file name (flag 1).
  mSessionFileSlots().fullName = "C:\\data\\book.QXT";
  mFRecordWorksheetFile(0, 2);
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 2);
  const std::string typed = "old.QXW";
  SETFNAME(FSTRING{const_cast<char*>(typed.data()), 7}, 7, 7);
  mFRecordWorksheetFile(1, 4);
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 4);
  using Named = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(windows.named, (Named{{"C:\\data\\book.QXT", "book.QXT"}, {"old.QXW", "old.QXW"}}));
  EXPECT_EQ(windows.recent, (std::vector<std::string>{"C:\\data\\book.QXT", "old.QXW"}));
  // No name: nothing recorded.
  mSessionFileSlots().fullName.clear();
  mFRecordWorksheetFile(0, 3);
  EXPECT_EQ(windows.named.size(), 2u);
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 4);
}

}  // namespace portable_worksheet_test
