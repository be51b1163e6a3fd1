// The command kit's subcommand reader (mReadSubcommands): every preset on the same
// lines, typed at the terminal and read from a file, with the ends the header's
// numbered rules give for it, and the line limit.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterShell.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandReader.h"
#include "interp/tests/help_command_test_support.h"
#include "interp/tests/subcommand_test_support.h"
#include "interp/TranscriptHost.h"
#include "qvxmessages.h"

namespace subcommand_reader_test {

using subcommandtest::Reads;
using subcommandtest::SubcommandTest;
using P = SubcommandPreset;
using E = SubcommandEnd;

// FIRST takes one number, SECOND columns.
constexpr char kTable[] = "FIRSSECO";
constexpr INT4 kPatterns[] = {1111, 12920};

class SubcommandReaderTest : public SubcommandTest {
 protected:
  // Reads the list with the preset; the handler notes each keyword it is given and
  // accepts it (refuses the first with kRetype when refuseFirst_).
  SubcommandEnd ReadList(P preset, SubcommandLimit limit = {}, const SubcommandHooks& hooks = {}) {
    const auto handler = [this](INT4 keyword) {
      keywords_.push_back(keyword);
      if (noteOnFirst_ && keywords_.size() == 1) REPERR(msg::kUnnecessaryArguments, sev::kNote);
      if (refuseFirst_ && keywords_.size() == 1) return SubcommandVerdict::kRetype;
      return SubcommandVerdict::kAccepted;
    };
    return mReadSubcommands(kTable, kPatterns, 2, handler, Work(), preset, limit, hooks);
  }
  std::vector<INT4> keywords_;
  bool noteOnFirst_ = false;
  bool refuseFirst_ = false;
};

// ------------------------------------------------------------ every preset

// What the rules give each preset where presets differ. Each column is worked
// from the numbered rules in SubcommandReader.h:
//  noteFromFile   "FIRST 1;" then a NOTE line without an ending from a file: rule 3
//                 (kDone at once, or kFailed for the kept-end presets), else rule 6
//                 outside the terminal (kFailed);
//  noteCounted    ... and rule 6 counts an unnumbered severe error (nothing was
//                 recorded: the NOTE line only gets the "; assumed" note);
//  noteTypedEnds  the same typed: the list ends at the NOTE line (rule 3 at once, or
//                 rule 6 "on the ending line"); else it goes on to the next line
//                 (kStatistics and kQuietHelp: the reader left the line's end at 0;
//                 kRegression never; kDesign never for a flagged line);
//  unknownTypedFails  a word outside the table typed: rule 4, else rule 6 forgives it;
//  refusedEnds    a keyword line ending with "." that the handler refused (kRetype)
//                 at the terminal ends the list: rule 6 "as the line's ending says";
//  inputEndSkips  the end of the input marks the command not to be executed (rule 2);
//  helpShown      HELP typed at the first level asks for the command's help (rule 5).
struct PresetRow {
  P preset;
  const char* name;
  E noteFromFile;
  bool noteCounted;
  bool noteTypedEnds;
  bool unknownTypedFails;
  bool refusedEnds;
  bool inputEndSkips;
  bool helpShown;
};

// clang-format off
const PresetRow kRows[] = {
  //  preset                      name                  noteFile    count  typedEnd unknown refused skips  help
    {P::kPlain,                 "Plain",               E::kFailed, true,  true,  false, false, false, true},
    {P::kNoteEnds,              "NoteEnds",            E::kDone,   false, true,  false, false, false, true},
    {P::kFreshLines,            "FreshLines",          E::kFailed, true,  true,  false, false, false, true},
    {P::kFileOptions,           "FileOptions",         E::kDone,   false, true,  true,  false, false, true},
    {P::kFileOptionsQuietHelp,  "FileOptionsQuietHelp",E::kDone,   false, true,  true,  false, false, false},
    {P::kKeptEnd,               "KeptEnd",             E::kFailed, false, true,  false, false, false, true},
    {P::kCharGraph,             "CharGraph",           E::kFailed, false, true,  false, false, true,  true},
    {P::kStatistics,            "Statistics",          E::kFailed, false, false, false, true,  false, true},
    {P::kQuietHelp,             "QuietHelp",           E::kFailed, false, false, false, true,  false, false},
    {P::kTables,                "Tables",              E::kFailed, false, true,  false, false, false, true},
    {P::kTableLayout,           "TableLayout",         E::kFailed, false, true,  false, false, false, true},
    {P::kGlmNested,             "GlmNested",           E::kDone,   false, true,  false, false, false, true},
    {P::kRegression,            "Regression",          E::kFailed, false, false, false, false, false, true},
    {P::kDesign,                "Design",              E::kFailed, false, false, false, false, false, true},
};
// clang-format on

class EveryPreset : public SubcommandReaderTest, public testing::WithParamInterface<PresetRow> {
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

// Rule 7, from a file and typed: the line ending with "." ends the list.
TEST_P(EveryPreset, ListEndingWithAFullStopIsDone) {
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(EveryPreset, TypedListEndingWithAFullStopIsDone) {
  Type({"first 1;", "first 2.", "first 3."});
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(Reads(), 2);
}

// Rule 2: ABORT abandons the list (the reader marks the command not to be executed
// itself); the end of the input abandons it, and only kCharGraph marks it so.
TEST_P(EveryPreset, AbortTypedAbandons) {
  Type({"first 1;", "abort", "first 3."});
  EXPECT_EQ(ReadList(GetParam().preset), E::kAbandoned);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SkipExecution, 1);
  EXPECT_TRUE(mSubcommandsAborted());
}

TEST_P(EveryPreset, EndOfTheInputAbandons) {
  Exec({"FIRST 1;"});
  EXPECT_EQ(ReadList(GetParam().preset), E::kAbandoned);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SkipExecution, GetParam().inputEndSkips ? 1 : 0);
  EXPECT_FALSE(mSubcommandsAborted());
}

// Rules 4 and 6: an unknown word typed is forgiven (the next line is read), or ends
// the reading with nothing recorded.
TEST_P(EveryPreset, UnknownWordTyped) {
  Type({"bogus 1;", "first 2."});
  const bool fails = GetParam().unknownTypedFails;
  EXPECT_EQ(ReadList(GetParam().preset), fails ? E::kFailed : E::kDone);
  EXPECT_EQ(keywords_, (fails ? std::vector<INT4>{} : std::vector<INT4>{1}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Reads(), fails ? 1 : 2);
}

// From a file the reader reports the unknown word (error 102, "Remaining
// subcommands ignored" and error 24) and passes over the rest of the list: every
// preset fails there (rule 4 or rule 6), with the errors recorded.
TEST_P(EveryPreset, UnknownWordFromAFileFails) {
  Exec({"FIRST 1;", "BOGUS 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(GetParam().preset), E::kFailed);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// Rules 3 and 6 on a NOTE line without an ending from a file.
TEST_P(EveryPreset, NoteLineWithoutEndingFromAFile) {
  Exec({"FIRST 1;", "NOTE", "AFTER"});
  EXPECT_EQ(ReadList(GetParam().preset), GetParam().noteFromFile);
  EXPECT_EQ(mErrorState().IERROR > 0, GetParam().noteCounted);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// ... and typed: it ends the list, or the next line is read.
TEST_P(EveryPreset, NoteLineWithoutEndingTyped) {
  Type({"first 1;", "note", "first 3.", "first 4."});
  const bool ends = GetParam().noteTypedEnds;
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(keywords_, (ends ? std::vector<INT4>{1} : std::vector<INT4>{1, 1}));
  EXPECT_EQ(Reads(), ends ? 2 : 3);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// Rule 6: a line the handler refused at the terminal may be typed again; on a line
// ending with "." only kStatistics and kQuietHelp end the list there.
TEST_P(EveryPreset, RefusedLineTyped) {
  refuseFirst_ = true;
  Type({"first 1.", "first 2.", "first 3."});
  const bool ends = GetParam().refusedEnds;
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(keywords_, (ends ? std::vector<INT4>{1} : std::vector<INT4>{1, 1}));
  EXPECT_EQ(Reads(), ends ? 1 : 2);
}

// From a file a refused line whose handler recorded an error ends the reading, the
// error standing, whatever the preset (rule 6 outside the terminal).
TEST_P(EveryPreset, RefusedLineWithAnErrorFromAFileFails) {
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  const auto handler = [this](INT4 keyword) {
    keywords_.push_back(keyword);
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return SubcommandVerdict::kRetype;
  };
  EXPECT_EQ(mReadSubcommands(kTable, kPatterns, 2, handler, Work(), GetParam().preset), E::kFailed);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kIllegalArgument);
  EXPECT_EQ(NextExecLine(), "FIRST 2.");
}

// Rule 5: HELP at the first level.
TEST_P(EveryPreset, HelpTyped) {
  Type({"help;", "first 1."});
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(help_.keys.size(), GetParam().helpShown ? 1u : 0u);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryPreset, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PresetRow>& info) { return std::string(info.param.name); });

// The limit, whatever the preset: two lines of three read, then error 24 (the
// default), the limit's own message, or the list just ends; the third line is left
// unread.
struct LimitCase {
  SubcommandLimit limit;
  E end;
  INT4 message;  // held in the first slot, 0: none
};
const LimitCase kLimits[] = {{{.lines = 2}, E::kFailed, msg::kImpossible},
                             {{.lines = 2, .message = msg::kIllegalArgument}, E::kFailed, msg::kIllegalArgument},
                             {{.lines = 2, .message = kListJustEnds}, E::kDone, 0}};

class PastTheLineLimit : public SubcommandReaderTest,
                         public testing::WithParamInterface<std::tuple<PresetRow, LimitCase>> {};

TEST_P(PastTheLineLimit, EndsAsTheLimitSays) {
  const auto& [row, c] = GetParam();
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(row.preset, c.limit), c.end);
  EXPECT_EQ(mErrorState().ERNUM[0], c.message);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(NextExecLine(), "FIRST 3.");
  if (c.end == E::kDone) {
    EXPECT_TRUE(mSubcommandLimitReached());
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, PastTheLineLimit,
                         testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kLimits)),
                         [](const testing::TestParamInfo<std::tuple<PresetRow, LimitCase>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(info.index % std::size(kLimits));
                         });

// ------------------------------------------------------------ single rules

// Rule 1: a note the first line's handler recorded from a file is held for after
// the command, or dropped by the reset before the next line (kFreshLines).
struct ResetCase {
  P preset;
  INT4 held;  // the first slot after reading
};
class ResetBeforeEachLine : public SubcommandReaderTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ResetBeforeEachLine, KeepsOrDropsTheNoteOfTheLineBefore) {
  noteOnFirst_ = true;
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList(GetParam().preset), E::kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(mErrorState().ERNUM[0], GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Presets, ResetBeforeEachLine,
                         testing::Values(ResetCase{P::kPlain, msg::kUnnecessaryArguments}, ResetCase{P::kFreshLines, 0},
                                         ResetCase{P::kTableLayout, 0}));

// Rule 1 for kTableLayout: the count carried from before the command is cleared
// too, so a carried error does not fail the first line; kFreshLines resets to it.
TEST_F(SubcommandReaderTest, TableLayoutClearsTheCarriedCount) {
  Exec({"FIRST 1.", "AFTER"});
  mErrorState().NOSTCR = 1;
  EXPECT_EQ(ReadList(P::kTableLayout), E::kDone);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  mErrorState().NOSTCR = 0;
}

TEST_F(SubcommandReaderTest, FreshLinesKeepsTheCarriedCount) {
  Exec({"FIRST 1.", "AFTER"});
  mErrorState().NOSTCR = 1;
  EXPECT_EQ(ReadList(P::kFreshLines), E::kFailed);
  EXPECT_TRUE(keywords_.empty());
  mErrorState().NOSTCR = 0;
}

// The hooks: a refused line typed is heard of; past the limit the command's own
// report stands in for the limit's message.
TEST_F(SubcommandReaderTest, RefusedAtTerminalHearsOfEachRefusedLine) {
  INT4 heard = 0;
  Type({"bogus;", "first c1;", "first 1."});
  EXPECT_EQ(ReadList(P::kStatistics, {}, {.refusedAtTerminal = [&heard] { ++heard; }}), E::kDone);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
}

TEST_F(SubcommandReaderTest, PastLimitHookReplacesTheMessage) {
  bool told = false;
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(P::kTables, {.lines = 2}, {.pastLimit = [&told] { told = true; }}), E::kFailed);
  EXPECT_TRUE(told);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
}

// kDesign's keywordSeenOnError: the handler of that keyword also hears a line the
// reader refused (FIRST wants a number, C1 is a column); another keyword does not.
struct SeenCase {
  INT4 seen;
  std::vector<INT4> keywords;
};
class KeywordSeenOnError : public SubcommandReaderTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(KeywordSeenOnError, HandlerHearsTheRefusedLine) {
  Exec({"FIRST C1;", "SECOND C1;", "FIRST 4.", "AFTER"});
  EXPECT_EQ(ReadList(P::kDesign, {}, {.keywordSeenOnError = GetParam().seen}), E::kFailed);
  EXPECT_EQ(keywords_, GetParam().keywords);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

INSTANTIATE_TEST_SUITE_P(Presets, KeywordSeenOnError,
                         testing::Values(SeenCase{0, {}}, SeenCase{2, {}}, SeenCase{1, {1}}));

// ------------------------------------------------------------ the rest of a list

// After a failed line from a file the rest of the list is read and dropped up to
// the line ending with ".", and counted.
TEST_F(SubcommandReaderTest, BypassCountsTheLinesUpToTheEnd) {
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  INT4 seen = 0;
  // The first line read as the failed one.
  EXPECT_EQ(ReadList(P::kPlain, {.lines = 1, .message = kListJustEnds}), E::kDone);
  EXPECT_EQ(mBypassRestOfList([&seen] { return ++seen > 0; }, ".", false), 2);
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(Shown("* 2 lines bypassed."));
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// `seen` may stop the reading (the line not counted); the limit stops it too.
struct BypassCase {
  INT4 stopAt;  // the line (from 1) `seen` refuses, 0: none
  INT4 lineLimit;
  INT4 count;
  const char* shown;  // "" when nothing is shown
};
class BypassStops : public SubcommandReaderTest, public testing::WithParamInterface<BypassCase> {};

TEST_P(BypassStops, AsSeenOrTheLimitSay) {
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3;", "FIRST 4.", "AFTER"});
  EXPECT_EQ(ReadList(P::kPlain, {.lines = 1, .message = kListJustEnds}), E::kDone);
  INT4 line = 0;
  const INT4 stopAt = GetParam().stopAt;
  EXPECT_EQ(mBypassRestOfList([&] { return ++line != stopAt; }, "", false, GetParam().lineLimit), GetParam().count);
  if (*GetParam().shown != '\0') {
    EXPECT_TRUE(Shown(GetParam().shown));
  } else {
    EXPECT_EQ(TimesShown("* 0 lines bypassed"), 0);
  }
}

// Three lines follow the first: all three, two (the third refused), none (the first
// refused), one (limit 1).
INSTANTIATE_TEST_SUITE_P(Cases, BypassStops,
                         testing::Values(BypassCase{0, 100, 3, "* 3 lines bypassed"},
                                         BypassCase{3, 100, 2, "* 2 lines bypassed"}, BypassCase{1, 100, 0, ""},
                                         BypassCase{0, 1, 1, "* 1 lines bypassed"}));

}  // namespace subcommand_reader_test
