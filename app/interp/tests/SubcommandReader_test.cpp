// The command kit's subcommand reader (mReadSubcommands): the rules where commands
// differ, each against the reader's default on the same lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterShell.h"
#include "interp/SubcommandReader.h"
#include "interp/tests/help_command_test_support.h"
#include "interp/tests/subcommand_test_support.h"
#include "interp/TranscriptHost.h"
#include "qvxmessages.h"

namespace subcommand_reader_test {

using subcommandtest::Reads;
using subcommandtest::SubcommandTest;

// FIRST takes one number, SECOND columns.
constexpr char kTable[] = "FIRSSECO";
constexpr INT4 kPatterns[] = {1111, 12920};

class SubcommandReaderTest : public SubcommandTest {
 protected:
  // Reads the list with the rules; the handler notes each keyword it is given and
  // answers with `verdict`.
  SubcommandEnd ReadList(const SubcommandRules& rules, SubcommandVerdict verdict = SubcommandVerdict::kAccepted) {
    const auto handler = [this, verdict](INT4 keyword) {
      keywords_.push_back(keyword);
      if (noteOnFirst_ && keywords_.size() == 1) REPERR(msg::kUnnecessaryArguments, sev::kNote);
      return verdict;
    };
    return mReadSubcommands(kTable, kPatterns, 2, handler, Work(), rules);
  }
  std::vector<INT4> keywords_;
  bool noteOnFirst_ = false;
};

// A NOTE line without an ending from a file: the reader flags it as the list's
// end; by default that fails the command (an unnumbered severe error), with
// endLineAlwaysEnds it just ends the list.
TEST_F(SubcommandReaderTest, NoteLineWithoutEndingFromAFileFails) {
  Exec({"FIRST 1;", "NOTE", "AFTER"});
  EXPECT_EQ(ReadList({}), SubcommandEnd::kFailed);
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
}

TEST_F(SubcommandReaderTest, NoteLineWithoutEndingEndsTheListWhenTheRuleSaysSo) {
  Exec({"FIRST 1;", "NOTE", "AFTER"});
  EXPECT_EQ(ReadList({.endLineAlwaysEnds = true}), SubcommandEnd::kDone);
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// An unknown word typed at the terminal: by default the user types the line again;
// with unknownWordFails the reading ends there, with nothing recorded.
TEST_F(SubcommandReaderTest, UnknownWordTypedIsTypedAgain) {
  Type({"bogus 1;", "first 2."});
  EXPECT_EQ(ReadList({}), SubcommandEnd::kDone);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(Reads(), 2);
}

TEST_F(SubcommandReaderTest, UnknownWordTypedFailsWhenTheRuleSaysSo) {
  Type({"bogus 1;", "first 2."});
  EXPECT_EQ(ReadList({.unknownWordFails = true}), SubcommandEnd::kFailed);
  EXPECT_TRUE(keywords_.empty());
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Reads(), 1);
}

// Past the line limit (two lines of three): error 24 by default, the command's own
// message with limitMessage, and no error with limitIsFault off.
struct LimitCase {
  SubcommandRules rules;
  SubcommandEnd end;
  INT4 message;  // held in the first slot, 0: none
};
class PastTheLineLimit : public SubcommandReaderTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(PastTheLineLimit, EndsAsTheRulesSay) {
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(GetParam().rules), GetParam().end);
  EXPECT_EQ(mErrorState().ERNUM[0], GetParam().message);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(NextExecLine(), "FIRST 3.");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PastTheLineLimit,
    testing::Values(LimitCase{{.lineLimit = 2}, SubcommandEnd::kFailed, msg::kImpossible},
                    LimitCase{{.lineLimit = 2, .limitMessage = msg::kIllegalArgument}, SubcommandEnd::kFailed,
                              msg::kIllegalArgument},
                    LimitCase{{.lineLimit = 2, .limitIsFault = false}, SubcommandEnd::kDone, 0}));

// A note the first line's handler recorded from a file: held for after the command
// by default, dropped by the reset before the next line with resetBeforeEachLine.
class ResetBeforeEachLine : public SubcommandReaderTest, public testing::WithParamInterface<bool> {};

TEST_P(ResetBeforeEachLine, KeepsOrDropsTheNoteOfTheLineBefore) {
  const bool reset = GetParam();
  noteOnFirst_ = true;
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList({.resetBeforeEachLine = reset}), SubcommandEnd::kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(mErrorState().ERNUM[0], reset ? 0 : msg::kUnnecessaryArguments);
}

INSTANTIATE_TEST_SUITE_P(Rules, ResetBeforeEachLine, testing::Bool());

// HELP typed at the first level: the command's help topic is asked for, unless the
// rules say HELP does nothing; either way the list goes on.
class HelpAtTheFirstLevel : public SubcommandReaderTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SubcommandReaderTest::SetUp();
    mSetInterpreterShell(&help_);
  }
  void TearDown() override {
    mSetInterpreterShell(nullptr);
    SubcommandReaderTest::TearDown();
  }
  helptest::HelpKeys help_;
};

TEST_P(HelpAtTheFirstLevel, ShowsTheHelpOrNot) {
  const bool shown = GetParam();
  Type({"help;", "first 1."});
  EXPECT_EQ(ReadList({.helpShown = shown}), SubcommandEnd::kDone);
  EXPECT_EQ(help_.keys.size(), shown ? 1u : 0u);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
}

INSTANTIATE_TEST_SUITE_P(Rules, HelpAtTheFirstLevel, testing::Bool());

}  // namespace subcommand_reader_test
