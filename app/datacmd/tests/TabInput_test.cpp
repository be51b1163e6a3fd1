// Tab-delimited input: the fields of a line (empty ones included) and the widening
// and narrowing of text columns while their rows are kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interp/tests/session_work_area_test_support.h"
#include "datacmd/IoBlock.h"
#include "datacmd/TabInput.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace {

class TabInputTest : public worktest::SessionWorkAreaTest {
 protected:
  static void SetLine(const std::string& line) {
    SetInputLine(line);
    mIoBlock().FieldPosition = 0;
  }

  static std::string Text(INT4 first, INT4 last) {
    return last < first ? std::string() : std::string(mParsedCommand().InputLine.data() + first - 1, last - first + 1);
  }

  // Text column C1 of the width holding the rows, as the tab reader keeps it: one
  // listed column, capacity 5, the rows read so far, a row buffer of `buffer` words.
  static void TextColumn(INT4 width, const std::vector<std::string>& rows, INT4 widest, INT4 buffer) {
    IOBLOCK& io = mIoBlock();
    WorkArea& W = Work();
    io.ColumnCount = 1;
    WRKGET(1, kWorkIntegers, io.ColumnList, W);
    WRKGET(1, kWorkIntegers, io.ColumnTypes, W);
    WRKGET(1, kWorkIntegers, io.AddressList, W);
    WRKGET(1, kWorkIntegers, io.WidestList, W);
    WRKGET(buffer, kWorkWords, io.RowBuffer, W);
    io.RowBufferSize = buffer;
    W.SetInt(io.ColumnList, 1);
    W.SetInt(io.ColumnTypes, width);
    W.SetInt(io.WidestList, widest);
    W.SetWord(io.RowBuffer, 42.0);  // a word of the row being read
    io.Capacity = 5;
    io.RowsRead = static_cast<INT4>(rows.size());
    io.WordsPerRow = (width + 7) / 8;
    TXTALC(io.Capacity, width, 1, W);
    W.SetInt(io.AddressList, mGetRCAddress(VT_COL, 1));
    const INT4 words = (width + 7) / 8;
    for (size_t i = 0; i < rows.size(); ++i) {
      char* out = W.WordChars(mGetRCAddress(VT_COL, 1) + static_cast<INT4>(i) * words + 1);
      std::memset(out, ' ', static_cast<size_t>(words) * 8);
      std::memcpy(out, rows[i].data(), rows[i].size());
    }
  }

  // Row i (from 1) of C1 as the address list and width of the reader give it.
  static std::string Row(INT4 i) {
    const IOBLOCK& io = mIoBlock();
    const INT4 width = Work().Int(io.ColumnTypes);
    const INT4 words = (width + 7) / 8;
    EXPECT_EQ(Work().Int(io.AddressList), mGetRCAddress(VT_COL, 1));
    return std::string(Work().WordChars(Work().Int(io.AddressList) + (i - 1) * words + 1), static_cast<size_t>(words) * 8);
  }
};

TEST_F(TabInputTest, FieldsRunBetweenTabsAndMayBeEmpty) {
  SetLine("a\t\t  b \tc\t");
  const std::vector<std::string> expected = {"a", "", "  b ", "c", ""};  // the last tab ends an empty field
  std::vector<std::string> got;
  INT4 first = 0, last = 0, found = 0;
  for (FLDNEXT(first, last, found); found; FLDNEXT(first, last, found)) got.push_back(Text(first, last));
  EXPECT_EQ(got, expected);

  SetLine(" x  \tend");
  FLDNEXT(first, last, found);
  INT4 f = first, l = last;
  FLDTRIM(f, l, kTrimRight);
  EXPECT_EQ(Text(f, l), " x");  // a text value keeps its leading blanks
  f = first, l = last;
  FLDTRIM(f, l, kTrimBoth);
  EXPECT_EQ(Text(f, l), "x");
  f = first, l = last;
  FLDTRIM(f, l, kTrimLeft);
  EXPECT_EQ(Text(f, l), "x  ");
}

TEST_F(TabInputTest, WideningKeepsTheRowsAndNarrowingNeedsFewerWords) {
  TextColumn(4, {"ab", "abc"}, 3, 256);
  TXTWIDEN(1, 10, Work());
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 10);
  EXPECT_EQ(mIoBlock().WordsPerRow, 2);
  EXPECT_EQ(Row(1), std::string("ab") + std::string(14, ' '));
  EXPECT_EQ(Row(2), std::string("abc") + std::string(13, ' '));

  // The longest value 3 needs one word where width 10 needs two: narrowed to 3.
  TXTSHRNK(Work());
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 3);
  EXPECT_EQ(Row(2), std::string("abc") + std::string(5, ' '));
  EXPECT_EQ(mIoBlock().WordsPerRow, 1);
}

TEST_F(TabInputTest, AColumnThatNeedsTheSameWordsKeepsItsWidth) {
  TextColumn(4, {"ab", "abc"}, 3, 256);  // 3 and 4 characters both fit one word
  TXTSHRNK(Work());
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 4);
  TextColumn(20, {"abcdefghij"}, 10, 256);  // 10 needs 2 words, 20 needs 3
  TXTSHRNK(Work());
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 10);
  EXPECT_EQ(Row(1), std::string("abcdefghij") + std::string(6, ' '));
}

TEST_F(TabInputTest, TheRowBufferDoublesWhenAWiderRowNoLongerFits) {
  TextColumn(8, {"12345678"}, 8, 1);
  TXTWIDEN(1, 30, Work());  // 4 words a row: the buffer of 1 word doubles twice
  const IOBLOCK& io = mIoBlock();
  EXPECT_EQ(io.RowBufferSize, 4);
  EXPECT_EQ(io.WordsPerRow, 4);
  EXPECT_EQ(Work().Word(io.RowBuffer), 42.0);  // the words already filled moved along
  EXPECT_EQ(Row(1), std::string("12345678") + std::string(24, ' '));
}

}  // namespace
