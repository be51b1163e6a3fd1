// Text in the work area: word packing, rows of text columns and text blocks,
// running texts and the comparisons.
#include "compute/WorkText.h"
#include "qvxmessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compute/tests/reported_checks_test_support.h"
#include "worksheet/VariableRef.h"

namespace work_text_test {

class WorkTextTest : public reporttest::ReportsTest {
 protected:
  // The eight characters of word k.
  static std::string WordText(INT4 k) { return std::string(Work().WordChars(k), 8); }
  static void SetWordText(INT4 k, const std::string& chars) {
    ASSERT_EQ(chars.size(), 8u);
    std::memcpy(Work().WordChars(k), chars.data(), 8);
  }
  // The words of a row laid end to end.
  static std::string Words(INT4 first, INT4 count) {
    std::string text;
    for (INT4 k = 0; k < count; ++k) text += WordText(first + k);
    return text;
  }
  // n scratch words at the top; result the word before the first of them.
  static INT4 Scratch(INT4 n) {
    INT4 index = 0;
    WRKGET(n, kWorkWords, index, Work());
    EXPECT_GT(index, 0);
    for (INT4 k = 0; k < n; ++k) SetWordText(index + k, "zzzzzzzz");
    return index - 1;
  }
  // A text column of `rows` rows and width w; result its start index.
  static INT4 TextColumn(INT4 c, INT4 rows, INT4 w) {
    TXTALC(rows, w, c, Work());
    EXPECT_EQ(mGetRCTextWidth(VT_COL, c), w);
    return mGetRCAddress(VT_COL, c);
  }
  // Words written one after another from word start + 1 (whole words, 8 characters each).
  static void Lay(INT4 start, const std::string& chars) {
    ASSERT_EQ(chars.size() % 8, 0u);
    for (size_t k = 0; k < chars.size() / 8; ++k) SetWordText(start + 1 + static_cast<INT4>(k), chars.substr(8 * k, 8));
  }
};

TEST_F(WorkTextTest, IndexArithmetic) {
  struct Case {
    INT4 chars, words;
  } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {80, 10}};
  for (const Case& c : cases) EXPECT_EQ(CHRWRD(c.chars), c.words) << c.chars;
  EXPECT_EQ(WRDCHR(3), 24);
  EXPECT_EQ(CMIDX(2, 3, 5), 12);  // (3 - 1) x 5 + 2
  EXPECT_EQ(CMIDX(1, 1, 7), 1);

  TextColumn(4, 2, 20);
  MakeColumn(5, {1.0, 2.0});
  struct Rows {
    INT4 kind, number, words;
  } rows[] = {{VT_COL, 4, 3}, {VT_COL, 5, 1}, {VT_COL, 6, 1}, {VT_CONST, 3, 1}, {VT_MAT, 2, 1}, {1, 1, 0}, {5, 1, 0}};
  for (const Rows& r : rows) EXPECT_EQ(WRDROW(r.kind, r.number, 0), r.words) << r.kind << "/" << r.number;
}

TEST_F(WorkTextTest, CharactersPackIntoWordsAndIntegers) {
  double word = 0.0;
  char ab[] = "AB";
  CHRPUT(FSTRING{ab, 2}, 2, word);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&word), 8), "AB      ");
  char text[10] = "xxxxxxxxx";
  CHRGET(word, FSTRING{text, 9}, 8);
  EXPECT_STREQ(text, "AB      x");  // characters after n are left as they were
  CHRGET(word, FSTRING{text, 9}, 1);
  EXPECT_STREQ(text, "AB      x");

  INT4 integer = 0;
  char xyz[] = "XYZW";
  CH4PUT(FSTRING{xyz, 4}, 3, integer);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&integer), 4), "XYZ ");
  char four[6] = "-----";
  CH4GET(integer, FSTRING{four, 5}, 4);
  EXPECT_STREQ(four, "XYZ -");
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// A count above the word's size is an internal check; nothing is read or written
// beyond the word.
TEST_F(WorkTextTest, CountsBeyondTheWordAreInternalChecks) {
  struct Case {
    const char* location;
    void (*act)(double& word, INT4& integer, FSTRING text);
  } cases[] = {
      {"221500", [](double& word, INT4&, FSTRING text) { CHRGET(word, text, 12); }},
      {"224500", [](double& word, INT4&, FSTRING text) { CHRPUT(text, 12, word); }},
      {"227700", [](double&, INT4& integer, FSTRING text) { CH4GET(integer, text, 6); }},
      {"230100", [](double&, INT4& integer, FSTRING text) { CH4PUT(text, 6, integer); }},
  };
  for (const Case& c : cases) {
    ClearReports();
    struct {
      double word;
      double after;
    } words = {0.0, 7.5};
    struct {
      INT4 integer;
      INT4 after;
    } integers = {0, 99};
    std::memcpy(&words.word, "abcdefgh", 8);
    std::memcpy(&integers.integer, "wxyz", 4);
    char text[13] = "0123456789AB";
    c.act(words.word, integers.integer, FSTRING{text, 12});
    ExpectOnlyCheck("BOOK", c.location);
    EXPECT_EQ(words.after, 7.5) << c.location;
    EXPECT_EQ(integers.after, 99) << c.location;
  }
}

TEST_F(WorkTextTest, RowsOfTextColumnsAreReadBlankPadded) {
  const INT4 start = TextColumn(1, 3, 5);  // one word a row
  Lay(start, "one     two     three   ");
  char text[13];
  std::memset(text, '#', sizeof text);
  TXTGET(2, 1, 12, FSTRING{text, 12}, Work());
  EXPECT_EQ(std::string(text, 12), "two         ");  // 5 characters and 7 blanks

  // Only the column's width is taken even when the row's word holds more.
  SetWordText(start + 3, "threeXYZ");
  std::memset(text, '#', sizeof text);
  TXTGET(3, 1, 7, FSTRING{text, 12}, Work());
  EXPECT_EQ(std::string(text, 12), "three  #####");

  // A text block by its start and width: width 12 takes two words a row.
  const INT4 block = Scratch(4);
  Lay(block, "first row.......second row......");
  std::memset(text, '#', sizeof text);
  TXAGET(block, 2, 12, 12, FSTRING{text, 12}, Work());
  EXPECT_EQ(std::string(text, 12), "second row..");
  std::memset(text, '#', sizeof text);
  TXAGET(block, 1, 12, 4, FSTRING{text, 12}, Work());
  EXPECT_EQ(std::string(text, 12), "firs########");
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(WorkTextTest, RowsOfTextColumnsAreWrittenBlankPadded) {
  const INT4 start = TextColumn(2, 2, 20);  // three words a row
  Lay(start, std::string(48, 'z'));
  char abc[] = "abc";
  TXTPUT(1, 2, 3, FSTRING{abc, 3}, Work());
  EXPECT_EQ(Words(start + 1, 3), "abc" + std::string(21, ' '));
  EXPECT_EQ(Words(start + 4, 3), std::string(24, 'z'));  // row 2 untouched

  // A value longer than the width is cut to it.
  char digits[] = "0123456789012345678901234";
  TXTPUT(2, 2, 25, FSTRING{digits, 25}, Work());
  EXPECT_EQ(Words(start + 4, 3), "01234567890123456789    ");
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(WorkTextTest, TextRoutinesOnColumnsWithoutTextAreInternalChecks) {
  MakeColumn(3, {1.5, 2.5});
  char text[9] = "abcdefgh";
  TXTPUT(1, 3, 8, FSTRING{text, 8}, Work());
  ExpectOnlyCheck("BOOK", "173400");
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{1.5, 2.5}));  // the value survives

  ClearReports();
  TXTGET(1, 3, 8, FSTRING{text, 8}, Work());
  ExpectOnlyCheck("BOOK", "168500");
  EXPECT_EQ(std::string(text, 8), "        ");

  ClearReports();
  TXAGET(mGetRCAddress(VT_COL, 3), 1, 0, 4, FSTRING{text, 8}, Work());
  ExpectOnlyCheck("BOOK", "381100");

  ClearReports();
  INT4 result = 7;
  TXTROW(3, 1, 2, 0, result, Work());
  ExpectOnlyCheck("BOOK", "191200");
}

// A row that would run past the end of the work area is written only up to it:
// the guard word stays intact. Running texts neither write nor read past the end.
TEST_F(WorkTextTest, NothingIsWrittenPastTheEndOfTheWorkArea) {
  TextColumn(1, 2, 24);  // three words a row
  const INT4 size = Work().size;
  mFSetRCAddress(VT_COL, 1, 0, size - 2);  // row 1 is the words size - 1, size and size + 1
  ASSERT_EQ(mVirtualAllocWithRetry(size - 2, 2), MTRUE);
  char text[25] = "abcdefghijklmnopqrstuvwx";
  TXTPUT(1, 1, 24, FSTRING{text, 24}, Work());
  ExpectOnlyCheck("BOOK", "174100");
  EXPECT_EQ(Words(size - 1, 2), "abcdefghijklmnop");
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);

  ClearReports();
  INT4 position = size - 1;
  char digits[25] = "012345678901234567890123";
  TXWPUT(FSTRING{digits, 24}, 24, position, Work());
  EXPECT_EQ(position, size + 2);
  EXPECT_EQ(WordText(size), "01234567");
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  char back[25];
  std::memset(back, '#', 24);
  position = size - 1;
  TXWGET(24, position, FSTRING{back, 24}, Work());
  EXPECT_EQ(std::string(back, 24), "01234567" + std::string(16, ' '));
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(WorkTextTest, RunningTextsMoveTheCursorAWordAtATime) {
  const INT4 base = Scratch(4);
  char text[] = "HELLO WORLD!";
  INT4 position = base;
  TXWPUT(FSTRING{text, 12}, 12, position, Work());
  EXPECT_EQ(position, base + 2);
  EXPECT_EQ(Words(base + 1, 3), "HELLO WORLD!    zzzzzzzz");

  char back[13] = "############";
  position = base;
  TXWGET(12, position, FSTRING{back, 12}, Work());
  EXPECT_EQ(position, base + 2);
  EXPECT_STREQ(back, "HELLO WORLD!");
  position = base;
  TXWGET(8, position, FSTRING{back, 12}, Work());  // exactly one word
  EXPECT_EQ(position, base + 1);
  position = base;
  TXWGET(0, position, FSTRING{back, 12}, Work());
  EXPECT_EQ(position, base);

  // WRDCPY: two words copied, the other two blank.
  const INT4 target = Scratch(5);
  WRDCPY(base, 2, target, 4, Work());
  EXPECT_EQ(Words(target + 1, 5), "HELLO WORLD!" + std::string(20, ' ') + "zzzzzzzz");
}

TEST_F(WorkTextTest, BlankTestFindsTheFirstCharacterThatIsNoBlank) {
  const INT4 start = TextColumn(1, 4, 12);  // two words a row
  Lay(start, std::string(16, ' ') + std::string(11, ' ') + "a    " + std::string(9, ' ') + "\t" + std::string(6, ' ') +
                 std::string(7, ' ') + "\xe9" + std::string(8, ' '));
  struct Case {
    INT4 row, result;
  } cases[] = {{1, 0}, {2, 1}, {3, -1}, {4, 1}};  // a; a tab is below the blank; an accented letter above it
  for (const Case& c : cases) {
    INT4 result = 9;
    TXTBLK(1, c.row, result, Work());
    EXPECT_EQ(result, c.result) << c.row;
  }
}

TEST_F(WorkTextTest, UnpackingFillsTheBufferWithBlanks) {
  double words[2];
  std::memcpy(words, "abcdefghijklmnop", 16);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  TXTUNP(10, words, FSTRING{buffer, 14}, 14);
  EXPECT_EQ(std::string(buffer, 16), "abcdefghij    ##");
  std::memset(buffer, '#', sizeof buffer);
  TXTUNP(16, words, FSTRING{buffer, 14}, 6);  // never more than buffersize
  EXPECT_EQ(std::string(buffer, 16), "abcdef##########");
}

TEST_F(WorkTextTest, RowsCompareByCaseAndText) {
  const INT4 block = Scratch(12);
  // Width 12, two words a row.
  Lay(block, "abc             ABC             abd             abc             ABD             "
             "abcd            ");
  struct Case {
    INT4 row1, row2, magnitude, sign;  // sign 0: either sign
  } cases[] = {
      {1, 2, 1, 0},   // differ only in case
      {1, 3, 2, -1},  // abc before abd
      {3, 1, 2, 1},
      {1, 4, 0, 0},   // identical once trailing blanks go
      {2, 3, 2, -1},  // ABC against abd: not only case; ABC first
      {3, 5, 1, 0},
      {6, 1, 2, 1},   // abcd after abc
  };
  for (const Case& c : cases) {
    INT4 result = 99;
    TXTCMP(block, 0, 12, c.row1, c.row2, 0, result, Work());
    EXPECT_EQ(result < 0 ? -result : result, c.magnitude) << c.row1 << "/" << c.row2;
    if (c.sign != 0) {
      EXPECT_EQ(result > 0 ? 1 : -1, c.sign) << c.row1 << "/" << c.row2;
    }
    INT4 swapped = 99;
    TXTCMP(block, 0, 12, c.row2, c.row1, 0, swapped, Work());
    EXPECT_EQ(swapped, -result) << c.row1 << "/" << c.row2;
  }

  // The same through a text column.
  const INT4 start = TextColumn(7, 2, 12);
  Lay(start, "Mean            mean            ");
  INT4 result = 99;
  TXTROW(7, 1, 2, 0, result, Work());
  EXPECT_EQ(result < 0 ? -result : result, 1);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(WorkTextTest, ComparisonReadsAtMost120Characters) {
  const INT4 block = Scratch(34);
  // Width 130 (17 words a row): the rows differ only after character 120.
  Lay(block, std::string(128, 'q') + std::string(8, 'a') + std::string(128, 'q') + std::string(8, 'b'));
  INT4 result = 99;
  TXTCMP(block, 0, 130, 1, 2, 0, result, Work());
  ExpectOnlyCheck("BOOK", "236200");
  EXPECT_EQ(result, 0);
}

TEST_F(WorkTextTest, WordRunsComparePaddedWithBlankWords) {
  const INT4 base = Scratch(6);
  Lay(base, "abcdefgh        abcdefghij      ABCDEFGH");
  INT4 result = 99;
  TXWCMP(base, 2, base, 1, result, Work());  // "abcdefgh" and a blank word against "abcdefgh"
  EXPECT_EQ(result, 0);
  TXWCMP(base + 2, 2, base, 1, result, Work());  // "abcdefghij" after "abcdefgh"
  EXPECT_EQ(result, 2);
  TXWCMP(base, 1, base + 4, 1, result, Work());
  EXPECT_EQ(result < 0 ? -result : result, 1);
  EXPECT_EQ(mErrorState().IERROR, 0);

  struct Case {
    const char* location;
    INT4 nwords1, nwords2;
  } cases[] = {{"252100", 0, 1}, {"252100", 2, 0}, {"252700", 11, 2}};
  for (const Case& c : cases) {
    ClearReports();
    result = 99;
    TXWCMP(base, c.nwords1, base, c.nwords2, result, Work());
    ExpectOnlyCheck("BOOK", c.location);
    EXPECT_EQ(result, 99) << c.location;  // the check leaves an error pending: no result
  }
  // While an error is pending nothing is compared.
  ClearReports();
  REPERR(msg::kInsufficientStorage, sev::kSevere);
  result = 99;
  TXWCMP(base, 1, base, 1, result, Work());
  EXPECT_EQ(result, 99);
}

}  // namespace work_text_test
