// The macro swap file: records of 256 bytes, 64 integers or 256 characters to a
// record, blocks one after the other, and the bounds of the record numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/tests/output_test_support.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSwapFile.h"

namespace {

// Blocks of integers and characters are written to the swap file, read back and compared. The
// record number is passed by reference: a successful call moves it past the block, so a test must
// set it back to the start before reading. Every test begins with the file open, and a refused
// call shows in the return value and in the error state.
class MacroSwapFileTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Reset();
    // A failed open ends the setup with a fatal failure, and gtest then skips the test body.
    ASSERT_TRUE(MSWOPEN());
  }
  void TearDown() override {
    // This also runs after the test that closes the file itself, so a second close has to be
    // harmless.
    mCloseSwapFile();
    OutputTest::TearDown();
  }
};

TEST_F(MacroSwapFileTest, BlocksTakeWholeRecords) {
  struct Case {
    INT4 integers, characters;  // block sizes
    // 65 integers take 260 bytes and so a second record; an empty block takes none and leaves the
    // number unchanged.
    INT4 records;               // records each takes
  } cases[] = {{64, 256, 1}, {65, 257, 2}, {1, 1, 1}, {128, 512, 2}, {0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<INT4> values(static_cast<size_t>(c.integers));
    std::iota(values.begin(), values.end(), -3);
    INT4 record = 7;
    ASSERT_TRUE(MSWPUTI(values.data(), c.integers, record));
    EXPECT_EQ(record, 7 + c.records) << c.integers;
    std::vector<INT4> back(values.size(), 99);
    record = 7;
    ASSERT_TRUE(MSWGETI(back.data(), c.integers, record));
    EXPECT_EQ(record, 7 + c.records);
    EXPECT_EQ(back, values);

    std::string text(static_cast<size_t>(c.characters), ' ');
    // The 26 letters do not divide 256 evenly, so the second record starts with 'w' and cannot be
    // mistaken for the first.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    record = 3;
    ASSERT_TRUE(MSWPUTC(reinterpret_cast<const unsigned char*>(text.data()), c.characters, record));
    EXPECT_EQ(record, 3 + c.records) << c.characters;
    // No written text contains '?', so a character that was not read back shows up.
    std::string read(text.size(), '?');
    record = 3;
    ASSERT_TRUE(MSWGETC(reinterpret_cast<unsigned char*>(read.data()), c.characters, record));
    EXPECT_EQ(read, text);
  }
  EXPECT_FALSE(Failed());
}

TEST_F(MacroSwapFileTest, SecondBlockFollowsTheFirst) {
  const std::vector<INT4> code = {2147000000, -1, 0, 65536, -2147000000};
  const std::string text = "ROUTINE$NOTE one$";
  INT4 record = 1;
  ASSERT_TRUE(MSWPUTI(code.data(), 5, record));
  ASSERT_TRUE(MSWPUTC(reinterpret_cast<const unsigned char*>(text.data()), static_cast<INT4>(text.size()), record));
  // Five integers leave record 1 partly filled, yet the text starts in record 2, so the next free
  // record is 3.
  EXPECT_EQ(record, 3);
  std::vector<INT4> codeBack(5);
  std::string textBack(text.size(), ' ');
  record = 1;
  ASSERT_TRUE(MSWGETI(codeBack.data(), 5, record));
  ASSERT_TRUE(MSWGETC(reinterpret_cast<unsigned char*>(textBack.data()), static_cast<INT4>(text.size()), record));
  EXPECT_EQ(codeBack, code);
  EXPECT_EQ(textBack, text);
}

TEST_F(MacroSwapFileTest, RecordNumbersOutsideTheFileAreRefused) {
  const INT4 value = 5;
  // These lie just outside the valid numbers 1 to 5000; a refusal leaves record as it was.
  for (INT4 start : {0, 5001}) {
    Reset();
    RESERR();
    INT4 record = start;
    EXPECT_FALSE(MSWPUTI(&value, 1, record));
    EXPECT_EQ(record, start);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Shown().front(), "* ASSERTION FAILED IN MODULE MRUTIL   AT LINE 280600");
  }
  // A block that would run past record 5000 stops with an error line.
  RESERR();
  // 130 integers need three records (64 + 64 + 2), so from 4999 the last would be 5001.
  std::vector<INT4> values(130, 1);
  INT4 record = 4999;
  EXPECT_FALSE(MSWPUTI(values.data(), 130, record));
  EXPECT_TRUE(Failed());
}

TEST_F(MacroSwapFileTest, ClosingDeletesTheFile) {
  const INT4 value = 42;
  INT4 record = 1;
  ASSERT_TRUE(MSWPUTI(&value, 1, record));
  EXPECT_TRUE(mSwapFileOpen());
  // The name is copied while the file is open, to look for it after the close.
  const std::string path = mSwapFileName();
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  mCloseSwapFile();
  EXPECT_FALSE(mSwapFileOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
  record = 1;
  INT4 back = 0;
  // Record 1 is a valid number, so the refusal comes from the closed file.
  EXPECT_FALSE(MSWGETI(&back, 1, record));  // nothing is open any more
}

}  // namespace
