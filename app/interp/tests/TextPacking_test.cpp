// Texts kept in the work area (PACKTXT, read back with UNPACKTXT) and the command's
// file name (SETFNAME, FNAMEFROMK): word counts, collapsed quotes, a short buffer,
// an exhausted work area, the length checks and the file-name errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "grammar_test_support.h"
#include "interp/FileNameBuffer.h"
#include "interp/PackedText.h"

namespace text_packing_test {

using namespace grammartest;

class TextPacking : public GrammarTest {
 protected:
  // Packs the text; result its index (0 when nothing was stored).
  static INT4 Pack(std::string text, INT4 collapse, INT4 n, char quote = '\'') {
    INT4 index = 0;
    PACKTXT(FSTRING{text.data(), static_cast<INT4>(text.size())}, collapse, n, quote, index, Work());
    return index;
  }
};

TEST_F(TextPacking, WordsTakenFromTheTop) {
  struct Case {
    std::string text;
    INT4 words;  // the length word and ceil(n / 8) character words
  } cases[] = {{"abcdefgh", 2}, {"abcdefghi", 3}, {"a", 2}, {std::string(80, 'x'), 11}};
  for (const Case& c : cases) {
    const INT4 top = Work().top;
    const INT4 n = static_cast<INT4>(c.text.size());
    const INT4 index = Pack(c.text, 0, n);
    EXPECT_EQ(index, top + 1) << c.text;
    EXPECT_EQ(Work().top - top, c.words) << c.text;
    EXPECT_EQ(Work().Word(index), double(n)) << c.text;
    EXPECT_EQ(TextAt(index), c.text);
  }
  // The last word is blank padded after the characters.
  const INT4 index = Pack("abcdefghi", 0, 9);
  EXPECT_EQ(std::string(Work().WordChars(index + 2), 8), "i       ");
}

TEST_F(TextPacking, DoubledQuotesCollapsed) {
  EXPECT_EQ(TextAt(Pack("it''s", 1, 4)), "it's");
  EXPECT_EQ(TextAt(Pack("say \"\"hi\"\"", 1, 8, '"')), "say \"hi\"");
  // Without collapsing, the characters are taken as they stand.
  EXPECT_EQ(TextAt(Pack("it''s", 0, 5)), "it''s");
  // A count beyond the source gives blanks, never characters from beyond it.
  EXPECT_EQ(TextAt(Pack("ab", 0, 4)), "ab  ");
}

TEST_F(TextPacking, UnpackIntoAShortBuffer) {
  const INT4 index = Pack("abcde", 0, 5);
  char buffer[3] = {'-', '-', '-'};
  INT4 got = 0;
  const INT4 capacity = 3;
  UNPACKTXT(index, capacity, FSTRING{buffer, 3}, got, Work());
  EXPECT_EQ(got, 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST_F(TextPacking, ExhaustedWorkArea) {
  const INT4 limit = Work().limit;
  Work().limit = Work().top;  // no word left to take
  const INT4 top = Work().top;
  EXPECT_EQ(Pack("abc", 0, 3), 0);
  Work().limit = limit;
  EXPECT_EQ(Work().top, top);
  EXPECT_GT(mErrorState().IERROR, 0);
  // Texts are not stored while that error is pending.
  EXPECT_EQ(Pack("abc", 0, 3), 0);
}

TEST_F(TextPacking, SetFileName) {
  std::string name = "data.qvx and more";
  SETFNAME(FSTRING{name.data(), 17}, 17, 8);
  EXPECT_EQ(FileName(), "data.qvx");
  EXPECT_EQ(mParsedCommand().FileNameGiven, 1);
  EXPECT_EQ(std::string(mParsedCommand().FileName.begin() + 8, mParsedCommand().FileName.end()),
            std::string(252, ' '));

  // Lengths outside 1..260 are internal checks; the name stays as it was.
  for (const auto& [n, location] : {std::pair{0, "539900"}, std::pair{261, "540000"}}) {
    mSessionClearTranscript();
    std::string longName(300, 'n');
    SETFNAME(FSTRING{longName.data(), 300}, 300, n);
    EXPECT_EQ(mSessionTranscript(), Lines{std::string("* ASSERTION FAILED IN MODULE FREEREAD AT LINE ") + location});
    EXPECT_EQ(FileName(), "data.qvx");
  }
}

TEST_F(TextPacking, FileNameFromStoredConstant) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "* ERROR * No characters in filename."},
      {" lead.txt", "* ERROR * Leading or trailing blanks in filename."},
      {"trail.txt ", "* ERROR * Leading or trailing blanks in filename."},
  };
  const INT4 flag = 1, k = 4, direction = 1;
  for (const Case& c : cases) {
    Reset();
    mSetConstText(k, c.text);
    INT4 unit = 99;
    FNAMEFROMK(flag, k, kFileType, direction, unit, Work());
    EXPECT_EQ(unit, -1) << c.text;
    EXPECT_EQ(mParsedCommand().FileNameGiven, 0) << c.text;
    EXPECT_EQ(mSessionTranscript(), Lines{c.error}) << c.text;
    EXPECT_GT(mErrorState().IERROR, 0) << c.text;
  }

  // A good name is taken and the file opened on a unit.
  const char* const path = "fnamefromk_test.txt";
  { std::ofstream(path) << "one line\n"; }
  Reset();
  mSetConstText(k, path);
  INT4 unit = 99;
  FNAMEFROMK(flag, k, kFileType, direction, unit, Work());
  EXPECT_EQ(FileName(), path);
  EXPECT_GE(unit, 0);
  EXPECT_EQ(mUnitIsOpen(unit), MTRUE);
  mUnitClose(unit);
  std::remove(path);

  // Flag 0: no name from this command.
  Reset();
  mParsedCommand().FileNameGiven = 1;
  unit = 99;
  const INT4 none = 0, closeDirection = -2;
  FNAMEFROMK(none, k, kFileJournal, closeDirection, unit, Work());
  EXPECT_EQ(mParsedCommand().FileNameGiven, 0);
  EXPECT_EQ(unit, -1);
}

}  // namespace text_packing_test
