// The output line for the window side: texts with their count check, file names,
// the list separator, numbers formatted into a buffer, column formats, titles,
// errors, the internal check for a source file and line, and whole lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "output_test_support.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"
#include "test_support.h"

namespace {

using outtest::Lines;

class OutputBridgeTest : public outtest::OutputTest {
 protected:
  // The line the puts made, ended and shown.
  static std::string Ended() {
    mStreamEndLine();
    return Shown().empty() ? std::string("<nothing>") : Shown().back();
  }
};

TEST_F(OutputBridgeTest, TextsAndTheirCounts) {
  qvxtest::PromptRecorder prompts;
  mStreamPutText("Mean");
  mStreamPutTextN("=abcdef", 3);
  mStreamPutTrimmed("|x   ", 5);
  mStreamPutText(nullptr);
  EXPECT_EQ(Ended(), "Mean=ab|x");
  EXPECT_EQ(prompts.count(), 0u);

  // A count beyond the text is the caller's fault: the assertion box, then the
  // text's own characters and blanks up to the count.
  mStreamPutTextN("abc", 5);
  mStreamPutText("|");
  EXPECT_EQ(Ended(), "abc  |");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("fiCount <= fiLength"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("StreamC"), std::string::npos);
  mStreamPutTrimmed("ab", 4);
  EXPECT_EQ(Ended(), "ab");
  EXPECT_EQ(prompts.count(), 2u);
}

TEST_F(OutputBridgeTest, FileNameTakesTheCurrentFileNamesLength) {
  mParsedCommand().FileNameLength = 6;
  mStreamPutFileName("report.txt");
  EXPECT_EQ(Ended(), "report");
  mStreamPutFileName("ab");  // shorter than the length: blanks
  mStreamPutText("|");
  EXPECT_EQ(Ended(), "ab    |");
}

TEST_F(OutputBridgeTest, ListSeparatorOfTheLocale) {
  const char was = mGetOutputListSeparator();
  mSetOutputListSeparator(';');
  mStreamPutText("a");
  mStreamPutListSeparator();
  mSetOutputListSeparator('\0');
  mStreamPutListSeparator();  // puts nothing
  mStreamPutText("b");
  mSetOutputListSeparator(was);
  EXPECT_EQ(Ended(), "a;b");
}

TEST_F(OutputBridgeTest, NumbersIntoABuffer) {
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  mStreamFormatNumber(1.23456E+30, 5, 2, buffer);
  EXPECT_STREQ(buffer, "    *");  // the missing value
  mStreamFormatNumber(-3.14159, 8, 3, buffer);
  EXPECT_STREQ(buffer, "  -3.142");
  mStreamFormatNumber(2.0, 0, 0, buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(mOutputLine().Column, 1);  // the output line is not touched

  INT4 before = 0, after = 0;
  mStreamRealDigits(0.05, 3, &before, &after);  // 0.0500
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 4);
}

TEST_F(OutputBridgeTest, ColumnFormat) {
  // Two integer digits, two decimals, the point and the minus sign.
  const double values[] = {1.5, -2.25, 10.0};
  INT4 W = 0, D = 0;
  mStreamColumnFormat(values, 3, 6, 9, 20, &W, &D);
  EXPECT_EQ(W, 6);
  EXPECT_EQ(D, 2);
  // The width is limited by maxW.
  mStreamColumnFormat(values, 3, 6, 9, 4, &W, &D);
  EXPECT_EQ(W, 4);
}

// The title is the first 80 characters of the text, blank-padded; the caller's text
// stays as it was.
TEST_F(OutputBridgeTest, TitleIsACopyOfAtMost80Characters) {
  std::string longTitle;
  for (int i = 0; i < 10; ++i) longTitle += "0123456789";
  const std::string before = longTitle;
  mStreamSetTitle(longTitle.c_str());
  const ParsedCommand& command = mParsedCommand();
  EXPECT_EQ(std::string(command.TitleText.begin(), command.TitleText.end()), longTitle.substr(0, 80));
  EXPECT_EQ(command.TitleNumber, -1);
  EXPECT_EQ(longTitle, before);

  mStreamSetTitle("Descriptive Statistics");
  const std::string expected = std::string("Descriptive Statistics") + std::string(80 - 22, ' ');
  EXPECT_EQ(std::string(command.TitleText.begin(), command.TitleText.end()), expected);

  // The title writer then prints it before the command's output, once.
  mStreamPutTitle();
  EXPECT_NE(std::find(Shown().begin(), Shown().end(), "Descriptive Statistics"), Shown().end());
  EXPECT_EQ(command.TitleNumber, 0);
}

TEST_F(OutputBridgeTest, ErrorEndsTheCommand) {
  mStreamWriteError("Not enough data.");
  EXPECT_EQ(Shown(), Lines{"* ERROR * Not enough data."});
  EXPECT_EQ(mErrorState().IERROR, 1);
}

// A line break in the text starts a continuation line, written as it stands; the
// command counts one error.
TEST_F(OutputBridgeTest, ErrorWithContinuationLines) {
  mStreamWriteError("There is no data.\n        * Nothing made.\nlast");
  EXPECT_EQ(Shown(), (Lines{"* ERROR * There is no data.", "        * Nothing made.", "last"}));
  EXPECT_EQ(mErrorState().IERROR, 1);
}

TEST_F(OutputBridgeTest, InternalCheckOfASourceFileAndLine) {
  struct LastCheck : InternalCheckReport {
    std::string module, location;
    void outAssert(const char* m, const char* l) override {
      module = m;
      location = l;
    }
  } last;
  ServiceOverride installed(mInternalCheckReport, mSetInternalCheckReport, last);
  std::string& module = last.module;
  std::string& location = last.location;
  struct Case {
    const char* file;
    INT4 line;
    const char* module;
    const char* location;
  } cases[] = {
      {"C:\\src\\Optimiz.cpp", 1025, "Optimiz.", "1025  "},
      {"Optimiz.cpp", 0, "Optimiz.", "??????"},
      {"Tally.cpp", 999999, "Tally.cp", "999999"},
      {"Tally.cpp", 1000000, "Tally.cp", "??????"},
      {"Tally.cpp", -2, "Tally.cp", "??????"},
      {"a\\b\\", 7, "UNKNOWN ", "7     "},
      {"", 5, "UNKNOWN ", "5     "},
      {nullptr, 5, "UNKNOWN ", "5     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(null)");
    module.clear();
    location.clear();
    mStreamAssert(c.file, c.line);
    EXPECT_EQ(module, c.module);
    EXPECT_EQ(location, c.location);
  }
}

TEST_F(OutputBridgeTest, WholeLineAtTheEndOfTheSessionText) {
  struct CountedMoves : SessionCaret {
    int moves = 0;
    INT4 terMoveToEnd() override {
      ++moves;
      return 1;
    }
  } caret;
  ServiceOverride installed(mSessionCaret, mSetSessionCaret, caret);
  const int& moves = caret.moves;
  mStreamWriteLine("Done.", 0);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(Shown(), Lines{"Done."});
}

}  // namespace
