// Paging: the "Continue? " prompt of an interactive session with a screen height,
// form feeds on the output file, the blank line held back at a page end, NEWPAGE,
// and the graphics pause note.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "interp/SessionUnits.h"
#include "interp/Paging.h"
#include "output_test_support.h"

namespace paging_test {

using outtest::Lines;
using outtest::OutputTest;
using outtest::TypedLines;

constexpr INT4 kFileUnit = 50;
const char* const kFileName = "paging_test_output.lis";

class PagingTest : public OutputTest {
 protected:
  // OH 20 in an interactive session: the page length in force is the screen height.
  static void ScreenHeight20() {
    mOutputLine().ScreenHeight = 20;
    mOutputLine().PageLength = 20;
  }
  // Ends lines first to last, each holding its number.
  static void Numbered(int first, int last) {
    for (int i = first; i <= last; ++i) Line(std::to_string(i));
  }
  static Lines NumberLines(int first, int last) {
    Lines lines;
    for (int i = first; i <= last; ++i) lines.push_back(std::to_string(i));
    return lines;
  }
  static void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }
};

std::string FileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(PagingTest, DefaultsNeverAsk) {
  TypedLines typed{"n"};
  Numbered(1, 100);
  EXPECT_EQ(Shown(), NumberLines(1, 100));
  EXPECT_EQ(TypedLines::Left(), 1u);
}

// 19 lines are shown; the 20th line's end asks before it is sent.
TEST_F(PagingTest, ContinuePromptAnsweredYesOrNo) {
  struct Case {
    const char* answer;
    bool goesOn;
  } cases[] = {{"y", true}, {"YES", true}, {"", true}, {"n", false}, {"NO", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Reset();
    ScreenHeight20();
    TypedLines typed{c.answer};
    Numbered(1, 25);
    Put("forced");
    OUTFLUSH();

    Lines expected = NumberLines(1, 19);
    expected.push_back(std::string("Continue? ") + c.answer);
    if (c.goesOn) {
      Append(expected, NumberLines(20, 25));
      expected.push_back("forced");
    }
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(mOutputLine().StopPrinting, c.goesOn ? MFALSE : MTRUE);

    // The next command starts with StopPrinting off and prints normally again.
    mOutputLine().StopPrinting = MFALSE;
    Line("next");
    EXPECT_EQ(Shown().back(), "next");
  }
}

TEST_F(PagingTest, AnyOtherAnswerExplainsAndAsksAgain) {
  ScreenHeight20();
  TypedLines typed{"x", "y"};
  Numbered(1, 21);
  Lines expected = NumberLines(1, 19);
  Append(expected, {"Continue? x", "20", "", "To print more output, type Y or YES or push return.",
                    "To terminate printing, type N or NO.", "Continue? y",
                    // The pending line was shown with the help and cleared.
                    "", "21"});
  EXPECT_EQ(Shown(), expected);
}

TEST_F(PagingTest, BlankLineAtAFullPageIsHeldBackButAOneCharacterLineIsSent) {
  ScreenHeight20();
  TypedLines typed{"y"};
  Numbered(1, 19);
  Line("");  // neither sent nor asking
  EXPECT_EQ(Shown(), NumberLines(1, 19));
  EXPECT_EQ(TypedLines::Left(), 1u);
  Line("*");
  Lines expected = NumberLines(1, 19);
  Append(expected, {"Continue? y", "*"});
  EXPECT_EQ(Shown(), expected);
}

TEST_F(PagingTest, AFailedCommandGetsNoPrompt) {
  ScreenHeight20();
  mErrorState().IERROR = 1;
  TypedLines typed{"n"};
  Numbered(1, 25);
  EXPECT_EQ(Shown(), NumberLines(1, 25));
}

TEST_F(PagingTest, NewPageAsksOnlyWhileAnExecFileRuns) {
  ScreenHeight20();
  TypedLines typed{"y"};
  Numbered(1, 5);
  OUTPAGE(-1);  // typed at the keyboard
  EXPECT_EQ(Shown(), NumberLines(1, 5));
  EXPECT_EQ(mOutputLine().PageLine, 1);
  mOutputLine().InputUnit = 32;  // an exec file's unit
  OUTPAGE(-1);
  Lines expected = NumberLines(1, 5);
  expected.push_back("Continue? y");
  EXPECT_EQ(Shown(), expected);
}

TEST_F(PagingTest, OutputFilePagesEndWithAFormFeedRecord) {
  ASSERT_EQ(mUnitOpenOutput(kFileUnit, kFileName, MFALSE), 0);
  OutputLine& o = mOutputLine();
  o.OutputUnit = kFileUnit;
  o.PageLength = o.FileHeight;  // 60: no screen height
  Numbered(1, 130);
  mUnitClose(kFileUnit);

  // 59 lines, then the form feed before the 60th line of each page.
  std::string expected;
  for (int i = 1; i <= 130; ++i) {
    if (i == 60 || i == 119) expected += " \f\r\n";
    expected += std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(FileText(kFileName), expected);
  EXPECT_EQ(Shown(), NumberLines(1, 130));  // the Session window gets no page breaks
  EXPECT_EQ(o.PageNumber, 3);
  std::remove(kFileName);
}

TEST_F(PagingTest, APromptStartsAFilePageWhenTheFilePageIsAlmostFull) {
  ASSERT_EQ(mUnitOpenOutput(kFileUnit, kFileName, MFALSE), 0);
  OutputLine& o = mOutputLine();
  o.OutputUnit = kFileUnit;
  o.ScreenHeight = 20;
  o.PageLength = 20;  // the smaller of the screen and file heights
  o.FileLine = 50;    // 10 lines left on the file page, fewer than a page
  OUTPAGE(-2);
  EXPECT_EQ(o.FileLine, 1);
  EXPECT_EQ(o.PageLine, 1);
  o.FileLine = 30;
  OUTPAGE(-2);
  EXPECT_EQ(o.FileLine, 30);
  mUnitClose(kFileUnit);
  EXPECT_EQ(FileText(kFileName), " \f\r\n");
  std::remove(kFileName);
}

TEST_F(PagingTest, GraphicsPauseNoteGoesToTheTerminalOnly) {
  ASSERT_EQ(mUnitOpenOutput(kFileUnit, kFileName, MFALSE), 0);
  mOutputLine().OutputUnit = kFileUnit;
  mOutputLine().StopPrinting = MTRUE;
  PAUSENOTE(0);
  mUnitClose(kFileUnit);
  EXPECT_EQ(Shown(), (Lines{"* NOTE * Entering graphics pause mode.", "",
                            "You can examine, save, print, and discard graph windows.  After you",
                            "leave pause mode, Quorvex will discard remaining graph windows as",
                            "needed, the oldest first.", "", "Press ENTER to continue."}));
  EXPECT_EQ(FileText(kFileName), "");
  std::remove(kFileName);
}

}  // namespace paging_test
