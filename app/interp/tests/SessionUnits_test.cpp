// Reading a unit's file: lines as the file holds them whatever their length and
// wherever the unit's blocks of the file end, long lines cut to the caller's
// room, and the byte routines taking up where the lines stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "interp/SessionUnits.h"

namespace session_units_test {

constexpr INT4 kUnit = 77;

class SessionUnitsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    mUnitClose(kUnit);
    std::remove(path_.c_str());
  }

  // Writes the bytes as the file and opens it for reading on the unit.
  void Open(const std::string& bytes) {
    {
      std::ofstream file(path_, std::ios::binary);
      file << bytes;
    }
    ASSERT_EQ(mUnitOpenInput(kUnit, path_.c_str()), 0);
  }

  // The next line (status 0 expected), at most `capacity` characters.
  static std::string Line(INT4 capacity = 600) {
    std::vector<char> text(static_cast<size_t>(capacity) + 1, '#');
    INT4 length = -1;
    EXPECT_EQ(mUnitReadLine(kUnit, text.data(), capacity, length), 0);
    return std::string(text.data(), static_cast<size_t>(length));
  }

  static INT4 Status() {
    char text[8];
    INT4 length = 0;
    return mUnitReadLine(kUnit, text, 8, length);
  }

  const std::string path_ = "session_units_test.txt";
};

// Lines of every length from 0 to 299 characters, ending in CR LF and LF in turn,
// four times over: a file of some 180,000 characters, more than two of the unit's
// blocks, ending in the middle of lines of many lengths. Each line comes back whole,
// in order; then the end of the file.
TEST_F(SessionUnitsTest, LinesComeBackWholeAcrossTheBlocksOfTheFile) {
  std::vector<std::string> lines;
  std::string bytes;
  for (int copy = 0; copy < 4; ++copy) {
    for (int n = 0; n < 300; ++n) {
      std::string line;
      for (int k = 0; k < n; ++k) line.push_back(static_cast<char>('a' + (n + k + copy) % 26));
      lines.push_back(line);
      bytes += line + (n % 2 == 0 ? "\r\n" : "\n");
    }
  }
  ASSERT_GT(bytes.size(), 2u * 64u * 1024u);
  Open(bytes);
  for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(Line(), lines[i]) << "line " << i + 1;
  EXPECT_EQ(Status(), -1);
  EXPECT_EQ(Status(), -1);
}

// A last line without a line end is a line; a line longer than the room gives the
// room's characters and the rest of it is passed over; a carriage return is taken
// off the line's end only; a file that begins with the UTF-8 byte-order mark is read
// after it, at the start and after a rewind.
TEST_F(SessionUnitsTest, EndsOfLinesCutLinesAndTheByteOrderMark) {
  Open("\xEF\xBB\xBF" "first\r\n\r\n" "a\rb\n" "0123456789ABCDEF\r\n" "0123\r\n" "last");
  EXPECT_EQ(Line(), "first");
  EXPECT_EQ(Line(), "");
  EXPECT_EQ(Line(), "a\rb");
  EXPECT_EQ(Line(10), "0123456789");
  // Exactly the room and its carriage return: the return is taken off.
  EXPECT_EQ(Line(5), "0123");
  EXPECT_EQ(Line(), "last");
  EXPECT_EQ(Status(), -1);
  ASSERT_EQ(mUnitRewind(kUnit), 0);
  EXPECT_EQ(Line(), "first");
}

// After lines are read, the bytes left, the bytes read and the bytes passed over
// count from where the lines stopped, not from where the unit's reading ahead
// stopped.
TEST_F(SessionUnitsTest, BytesFollowOnFromTheLinesRead) {
  std::string bytes = "one\r\ntwo\r\n";
  for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>('0' + i % 10));
  Open(bytes);
  EXPECT_EQ(Line(), "one");
  EXPECT_EQ(mUnitBytesLeft(kUnit), static_cast<long long>(bytes.size()) - 5);
  EXPECT_EQ(Line(), "two");
  char got[6] = {};
  INT4 count = 0;
  ASSERT_EQ(mUnitReadBytes(kUnit, got, 5, count), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(got, 5), "01234");
  // Past the bytes read ahead and into the rest of the file.
  ASSERT_EQ(mUnitSkipBytes(kUnit, 70000), 0);
  EXPECT_EQ(mUnitBytesLeft(kUnit), 100000 - 70005);
  ASSERT_EQ(mUnitReadBytes(kUnit, got, 3, count), 0);
  EXPECT_EQ(std::string(got, 3), "567");  // byte 70005 of the digits
  // Asking for more than is left: what there is, and the end.
  std::vector<char> rest(40000);
  EXPECT_EQ(mUnitReadBytes(kUnit, rest.data(), 40000, count), -1);
  EXPECT_EQ(count, 100000 - 70008);
  EXPECT_EQ(mUnitBytesLeft(kUnit), 0);
  EXPECT_EQ(mUnitSkipBytes(kUnit, 1), -1);
}

// Passing over more than the file holds after a line ends at the end of the file.
TEST_F(SessionUnitsTest, SkippingPastTheEndAfterALine) {
  Open("line\nabc");
  EXPECT_EQ(Line(), "line");
  EXPECT_EQ(mUnitSkipBytes(kUnit, 2), 0);
  EXPECT_EQ(mUnitBytesLeft(kUnit), 1);
  EXPECT_EQ(mUnitSkipBytes(kUnit, 5), -1);
  EXPECT_EQ(Status(), -1);
}

}  // namespace session_units_test
