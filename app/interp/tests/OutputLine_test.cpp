// The output line: composing a line column by column, what a sent line holds, the
// routing to the Session window and the output file, forced lines, BRIEF 0,
// cancel and the clamp to the 515-column buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "compute/WindowSideState.h"
#include "compute/SessionInteraction.h"
#include "interp/SessionUnits.h"
#include "output_test_support.h"
#include "qvxservice.h"
#include "test_support.h"
#include "interp/CommandCycle.h"
#include "interp/ReaderState.h"

namespace {

using outtest::Lines;
using outtest::OutputTest;

constexpr INT4 kFileUnit = 50;
const char* const kFileName = "outline_test_output.lis";

std::string FileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An output file open on kFileUnit for the life of the object; removed afterwards.
class OutputFile {
 public:
  OutputFile() { EXPECT_EQ(mUnitOpenOutput(kFileUnit, kFileName, MFALSE), 0); }
  ~OutputFile() {
    mUnitClose(kFileUnit);
    std::remove(kFileName);
  }
  std::string Text() const { return FileText(kFileName); }
};

using OutputLineTest = OutputTest;

// What one ended line shows in the Session window, for lines put in several ways.
// Expected texts follow the sending rule: columns LeftMargin to HighColumn (at most
// 513), less that last column when it is blank; other trailing blanks stay.
TEST_F(OutputLineTest, SentLineHoldsTheColumnsUpToTheFurthestReached) {
  struct Case {
    const char* name;
    std::function<void()> compose;
    std::string shown;
  } cases[] = {
      {"text", [] { Put("abc"); }, "abc"},
      {"nothing put", [] {}, ""},
      {"characters", [] { OUTCHARS("xyz", 2); OUTCHAR('!'); }, "xy!"},
      {"skip keeps the blanks it passed", [] { Put("abc"); OUTSKIP(2); }, "abc  "},
      {"skip then text", [] { OUTSKIP(3); Put("z"); }, "   z"},
      // HighColumn becomes 11: columns 1 to 10 are sent.
      {"tab to column 10", [] { Put("abc"); OUTTAB(10); }, "abc       "},
      {"tab back overwrites", [] { Put("abcdef"); OUTTAB(2); Put("X"); }, "aXcdef"},
      {"trim stops at the last non-blank", [] { OUTTRIM("ab c    ", 8); }, "ab c"},
      {"trim of blanks puts one blank", [] { OUTTRIM("        ", 8); }, " "},
      {"text count below 1 puts nothing", [] { OUTTEXT(0, "abc"); OUTTEXT(-2, "abc"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mSessionClearTranscript();
    c.compose();
    OUTLINE();
    EXPECT_EQ(Shown(), Lines{c.shown});
    EXPECT_EQ(mOutputLine().Column, 1);
  }
}

TEST_F(OutputLineTest, LeftMarginIsTheFirstColumnOfEveryLine) {
  mOutputLine().LeftMargin = 4;
  CLEARLINE();
  Line("abc");
  OUTTAB(2);  // the second column counted from the margin: column 5
  Put("x");
  OUTLINE();
  EXPECT_EQ(Shown(), (Lines{"abc", " x"}));
  OUTRESET();
  EXPECT_EQ(mOutputLine().LeftMargin, 1);
}

TEST_F(OutputLineTest, ColumnsBeyond513AreNeverSentAndNothingIsWrittenPast515) {
  const std::string full(kOutputColumns, 'a');
  Line(full);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], std::string(kLastSentColumn, 'a'));

  // 600 characters: the column stays at the buffer's last column, the rest is
  // dropped, and the next line starts blank.
  Put(std::string(600, 'b'));
  EXPECT_EQ(mOutputLine().Column, kOutputColumns);
  OUTLINE();
  EXPECT_EQ(Shown()[1], std::string(kLastSentColumn, 'b'));
  Line("c");
  EXPECT_EQ(Shown()[2], "c");

  OUTTAB(700);
  EXPECT_EQ(mOutputLine().Column, kOutputColumns);
  EXPECT_EQ(mOutputLine().HighColumn, kOutputColumns);
  OUTSKIP(100);
  EXPECT_EQ(mOutputLine().Column, kOutputColumns);
  OUTLINE();  // 513 blank columns, less the last one
  EXPECT_EQ(Shown()[3], std::string(kLastSentColumn - 1, ' '));
}

TEST_F(OutputLineTest, FitsMeasuresAgainstTheOutputWidth) {
  OUTTAB(70);  // column 70
  ASSERT_EQ(mOutputLine().Column, 70);
  EXPECT_EQ(OUTFITS(10), 1);
  EXPECT_EQ(OUTFITS(11), 0);
}

TEST_F(OutputLineTest, BriefZeroDropsOrdinaryLinesButNotForcedOnes) {
  mOutputLine().BriefLevel = 0;
  Line("dropped");
  Put("forced");
  OUTFLUSH();
  EXPECT_EQ(Shown(), Lines{"forced"});
  EXPECT_EQ(mOutputLine().BriefLevel, 0);
  EXPECT_EQ(mOutputLine().ForcedLine, MFALSE);
}

TEST_F(OutputLineTest, ACancelDropsOrdinaryLinesAndShowsForcedOnes) {
  Line("before");
  mSetCancelRequested(MTRUE);  // the user pressed Ctrl+Break
  Line("dropped");
  EXPECT_EQ(mCommandCycle().CancelLatch, 1);
  Put("* NOTE  * Cancellation by user.");
  OUTFLUSH();
  EXPECT_EQ(Shown(), (Lines{"before", "* NOTE  * Cancellation by user."}));
}

TEST_F(OutputLineTest, AnOutputFileReceivesEveryLineAndTheTerminalAsSwitched) {
  OutputFile file;
  OutputLine& o = mOutputLine();
  o.OutputUnit = kFileUnit;

  Line("both");
  o.AlsoTerminal = MFALSE;
  Line("file only");
  Put("forced");
  OUTFLUSH();
  EXPECT_EQ(o.AlsoTerminal, MFALSE);
  Line("");

  EXPECT_EQ(Shown(), (Lines{"both", "forced"}));
  EXPECT_EQ(file.Text(), "both\r\nfile only\r\nforced\r\n\r\n");
}

TEST_F(OutputLineTest, EndingForOneUnitCanKeepTheLineForASecondUnit) {
  OutputFile file;
  OutputLine& o = mOutputLine();
  o.OutputUnit = kFileUnit;
  Put("echo");
  OUTLINEU(o.TerminalUnit, 0, 1);
  OUTLINEU(kFileUnit, 1, 0);
  Line("next");
  EXPECT_EQ(Shown(), (Lines{"echo", "next"}));
  EXPECT_EQ(file.Text(), "echo\r\nnext\r\n");
  // One count for the echo, one for "next"; the file copy counted nothing.
  EXPECT_EQ(o.PageLine, 3);
  EXPECT_EQ(o.ScreenLine, 3);
}

TEST_F(OutputLineTest, TerminalLinesFollowTheCommandLanguageAndCapture) {
  mSessionCommandsEnabled(0);
  mSessionResetCommandBuffer();  // a dialog generates commands: capture on
  Line("captured");
  SETMODE(0);
  Line("echoed");
  mReaderState().SessionEchoAllowed = 0;
  Line("not shown");
  EXPECT_EQ(Shown(), Lines{"echoed"});
  EXPECT_EQ(mSessionCapturedText(), "captured\r\n");
}

// A failed write to the output's file resets the line and reports once: with the
// system's text, or for a full disk (ENOSPC, as a WRITE or SAVE onto a full disk
// meets it) with the run-time error "Out of disk space" that a save of a foreign
// file type shows on the same disk, and no error line.
TEST_F(OutputLineTest, AFailedFileWriteResetsTheLineAndReportsOnce) {
  struct Case {
    INT4 status;
    Lines shown;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {EACCES, {std::string("* ERROR * ") + std::strerror(EACCES), ""}, {}},
      {ENOSPC, {""}, {"Run-Time Error:\nOut of disk space\n\nACTION:\nRemove any unnecessary files and retry"}},
  };
  for (const Case& c : cases) {
    struct FailingDisk : UnitLineWriter {
      INT4 status = 0;
      INT4 writeLine(INT4, const char*, INT4) override { return status; }
    } disk;
    disk.status = c.status;
    ServiceOverride installed(mUnitLineWriter, mSetUnitLineWriter, disk);
    Reset();
    qvxtest::PromptRecorder prompts;
    mOutputLine().OutputUnit = kFileUnit;
    Line("lost");
    // The error line went to the terminal (its copy to the failing file was
    // dropped); then the reset line itself.
    EXPECT_EQ(Shown(), c.shown) << c.status;
    std::vector<std::string> boxes;
    for (const qvxtest::Prompt& p : prompts.prompts()) boxes.push_back(p.text);
    EXPECT_EQ(boxes, c.boxes) << c.status;
    EXPECT_GT(mErrorState().IERROR, 0) << c.status;
    EXPECT_EQ(mErrorState().ERSEV0, 4) << c.status;
  }
}

TEST_F(OutputLineTest, BlankLineAtThePageTopCountsOnTheFilePageOnly) {
  OutputLine& o = mOutputLine();
  Line("");
  EXPECT_EQ(o.PageLine, 1);
  EXPECT_EQ(o.ScreenLine, 1);
  EXPECT_EQ(o.FileLine, 2);
  // A one-character line is a real line.
  o.FileLine = 1;
  Line("*");
  EXPECT_EQ(o.PageLine, 2);
  EXPECT_EQ(o.FileLine, 2);
}

TEST_F(OutputLineTest, ErrorLineIsForcedAndEndsTheCommand) {
  mOutputLine().BriefLevel = 0;
  OUTERROR(7, "Invalid Directory");
  EXPECT_EQ(Shown(), Lines{"* ERROR * Invalid"});
  EXPECT_EQ(mErrorState().IERROR, 1);
  EXPECT_EQ(mErrorState().ERSEV0, 4);
}

TEST_F(OutputLineTest, SetTitleMakesATitlePending) {
  const std::string title = std::string("Descriptive Statistics") + std::string(58, ' ');
  SETTITLE(title.data());
  EXPECT_EQ(std::string(mParsedCommand().TitleText.begin(), mParsedCommand().TitleText.end()), title);
  EXPECT_EQ(mParsedCommand().TitleNumber, -1);
}

TEST_F(OutputLineTest, ShowSessionOnlyWhenTheTerminalGetsOutput) {
  struct CountedShows : SessionAttention {
    int shown = 0;
    void activateMainWindow() override { ++shown; }
  } session;
  ServiceOverride installed(mSessionAttention, mSetSessionAttention, session);
  const int& shown = session.shown;
  SHOWSESS();
  mOutputLine().BriefLevel = 0;
  SHOWSESS();
  mOutputLine().BriefLevel = 2;
  mOutputLine().AlsoTerminal = MFALSE;
  SHOWSESS();
  EXPECT_EQ(shown, 1);
}

}  // namespace
