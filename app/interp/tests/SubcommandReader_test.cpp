// The command kit's subcommand reader (mReadSubcommands): every handler verdict and
// every branch of the header's numbered rules, for every preset, typed at the
// terminal and read from a file; each preset's own line limit and a limit given;
// the keyword level of its own, nested lists and the rest of a failed list.
//
// Every expected end is worked from the rules in SubcommandReader.h. Which preset
// each rule singles out, and where it is checked:
//   rule 1  kFreshLines, kTableLayout    NoteOfTheLineBefore*, CarriedCount*
//   rule 2  kCharGraph                   EndOfTheInputAbandons, Abort*
//   rule 3  kNoteEnds, kFileOptions, kFileOptionsQuietHelp, kGlmNested, kKeptEnd,
//           kCharGraph                   NoteLine*, OverlongEndLine*
//   rule 4  kFileOptions, kFileOptionsQuietHelp
//                                        UnknownWord*, HeldLine*, CarriedCountTyped
//   rule 5  HELP: kFileOptionsQuietHelp, kQuietHelp; BY groups: kQuietHelp;
//           keywordSeenOnError: kDesign; held line: kCharGraph, kStatistics,
//           kQuietHelp, kTables, kTableLayout
//                                        Help*, ByGroupsFail*, KeywordSeenOnError,
//                                        HeldLine*
//   rule 6  counted: kPlain, kNoteEnds, kFreshLines, kFileOptions,
//           kFileOptionsQuietHelp, kKeptEnd; typed: kStatistics, kQuietHelp,
//           kRegression, kDesign         GivenUpLineFromAFile, NoteLine*, Verdicts
//                                        (kRetype), ByGroupsFail*, OverlongEndLine*,
//                                        CarriedCountTyped, FlaggedLineTyped
//   rule 7  the handler's verdicts       Verdicts
//   limit   each preset's own, one given OwnLimit*, PastTheLineLimit
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/InterpreterShell.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandReader.h"
#include "interp/Subcommands.h"
#include "interp/tests/help_command_test_support.h"
#include "interp/tests/subcommand_test_support.h"
#include "interp/TranscriptHost.h"
#include "qvxmessages.h"

namespace subcommand_reader_test {

using subcommandtest::Reads;
using subcommandtest::SubcommandTest;
using P = SubcommandPreset;
using E = SubcommandEnd;
using V = SubcommandVerdict;

// FIRST takes one number, SECOND two or more columns, BY the columns of BY groups.
constexpr char kTable[] = "FIRSSECOBY  ";
constexpr INT4 kPatterns[] = {1111, 12920, 11520};
constexpr INT4 kCount = 3;

// A line of the second list of a two-list level (HoldForTheSecondList).
constexpr char kSecondList[] = "OTHE";

class SubcommandReaderTest : public SubcommandTest {
 protected:
  void TearDown() override {
    mErrorState().NOSTCR = 0;
    SubcommandTest::TearDown();
  }
  // Reads the list with the preset. The handler notes each keyword it is given and
  // answers with verdicts_ in turn, then kAccepted; the lines the reader refused at
  // the terminal are counted (unless the hooks bring their own).
  SubcommandEnd ReadList(P preset, SubcommandLimit limit = {}, SubcommandHooks hooks = {}) {
    const auto handler = [this](INT4 keyword) {
      keywords_.push_back(keyword);
      if (noteOnFirst_ && keywords_.size() == 1) REPERR(msg::kUnnecessaryArguments, sev::kNote);
      const size_t call = keywords_.size() - 1;
      return call < verdicts_.size() ? verdicts_[call] : V::kAccepted;
    };
    if (!hooks.refusedAtTerminal) hooks.refusedAtTerminal = [this] { ++refusedHeard_; };
    return mReadSubcommands(kTable, kPatterns, kCount, handler, Work(), preset, limit, hooks);
  }
  // A level of two lists, the reader's table the first: a line of the second is
  // held for it (rule 5's held line).
  static void HoldForTheSecondList() {
    SUBCSTORE(2, kTable, 4, kCount, Work(), Work());
    SUBCARGS(kSecondList, 4, 1, Work(), Work());
  }
  // A subcommand line whose text runs past the input width (160): refused with an
  // error of its own, the reader's word END kept and nothing flagged.
  static std::string OverlongEndLine() { return "END " + std::string(170, 'X'); }

  std::vector<INT4> keywords_;
  std::vector<V> verdicts_;
  bool noteOnFirst_ = false;
  INT4 refusedHeard_ = 0;
};

// ------------------------------------------------------------ every preset

// What the rules give each preset, one column per branch, worked from the rules:
//  rule 1  noteKept       a note the first line's handler recorded, read from a file,
//                         is still held after the list (kFreshLines and kTableLayout
//                         drop it before the next line)
//          carriedFile    a count carried from before the command, from a file, none
//                         standing: kFreshLines resets the state to it and fails the
//                         line unread (kFailed); the others read the line (kDone)
//          standingFile   ... the carried count standing when the list starts: the
//                         reader fails the line unread (kFailed), save kTableLayout,
//                         which clears it (kDone)
//  rule 2  inputEndSkips  the end of the input (or an abandoning held line) marks the
//                         command not to be executed
//  rule 3  noteFromFile   "FIRST 1;" then a NOTE line without an ending from a file:
//                         kDone at once, kFailed for the kept-end presets (flagged
//                         outside the terminal), else rule 6 outside the terminal
//          noteCounted    ... and rule 6 counts an unnumbered severe error (nothing
//                         else was recorded)
//          noteTypedEnds  the same typed ends the list (rule 3 at once, or rule 6 "on
//                         the ending line"); kStatistics and kQuietHelp (the reader
//                         left the line's end at 0), kRegression and kDesign (flagged)
//                         read on
//          endKept        an ending line with an error of its own (not flagged) ends
//                         the list at rule 3 with the error kept; else rule 6 decides
//  rule 4  unknownTypedFails  a word outside the table typed ends the reading
//  rule 5  helpShown      HELP at the first level asks for the command's help
//          byHandled      a BY line whose groups recorded an error goes to the handler
//          held           a line held for another list: kAbandoned, kFailed (rule 4,
//                         nothing recorded) or, read on, kFailed past the limit
//  rule 6  counted        a failed line from a file with nothing recorded is counted
//          endsAsLineSays a typed error line ends the list as its ending says (after
//                         the verdict), not on the ending line
//          typedEndEnds   a typed ending line with an error of its own (not flagged)
//                         ends the list (kRegression: never)
//          carriedTyped   a count carried from before the command, typed: every line
//                         fails before it is read (the reader ends it there, rule 6's
//                         refusal is heard): kFailed past the limit, kDone for
//                         kStatistics and kQuietHelp (the reader's end), kAbandoned for
//                         kDesign, kFailed at once by rule 4, kDone past kTables' limit
//          carriedTries   ... the lines refused at the terminal meanwhile
//  limit   own            the preset's own limit
struct PresetRow {
  P preset;
  const char* name;
  bool noteKept;
  E carriedFile;
  E standingFile;
  bool inputEndSkips;
  E noteFromFile;
  bool noteCounted;
  bool noteTypedEnds;
  bool endKept;
  bool unknownTypedFails;
  bool helpShown;
  bool byHandled;
  E held;
  bool counted;
  bool endsAsLineSays;
  bool typedEndEnds;
  E carriedTyped;
  INT4 carriedTries;
  SubcommandLimit own;
};

constexpr SubcommandLimit kOwn{5000, msg::kImpossible};
constexpr E kDone = E::kDone;
constexpr E kFail = E::kFailed;
constexpr E kAband = E::kAbandoned;

// clang-format off
const PresetRow kRows[] = {
  //                                                 rule 1               rule 2 rule 3                        rule 4 rule 5              rule 6                                limit
  //  preset                    name                 kept   carry  stand  skips  noteFile count typEnd endKept unknwn help   by     held   count  asSays typEnd carryT tries  own
    {P::kPlain,                "Plain",               true,  kDone, kFail, false, kFail, true,  true,  false, false, true,  false, kFail, true,  false, true,  kFail, 5000,  kOwn},
    {P::kNoteEnds,             "NoteEnds",            true,  kDone, kFail, false, kDone, false, true,  true,  false, true,  false, kFail, true,  false, true,  kFail, 5000,  kOwn},
    {P::kFreshLines,           "FreshLines",          false, kFail, kFail, false, kFail, true,  true,  false, false, true,  false, kFail, true,  false, true,  kFail, 5000,  kOwn},
    {P::kFileOptions,          "FileOptions",         true,  kDone, kFail, false, kDone, false, true,  true,  true,  true,  false, kFail, true,  false, true,  kFail, 0,     kOwn},
    {P::kFileOptionsQuietHelp, "FileOptionsQuietHelp",true,  kDone, kFail, false, kDone, false, true,  true,  true,  false, false, kFail, true,  false, true,  kFail, 0,     kOwn},
    {P::kKeptEnd,              "KeptEnd",             true,  kDone, kFail, false, kFail, false, true,  true,  false, true,  false, kFail, true,  false, true,  kFail, 5000,  kOwn},
    {P::kCharGraph,            "CharGraph",           true,  kDone, kFail, true,  kFail, false, true,  true,  false, true,  false, kAband,false, false, true,  kFail, 5000,  kOwn},
    {P::kStatistics,           "Statistics",          true,  kDone, kFail, false, kFail, false, false, false, false, true,  false, kAband,false, true,  true,  kDone, 1,     kOwn},
    {P::kQuietHelp,            "QuietHelp",           true,  kDone, kFail, false, kFail, false, false, false, false, false, true,  kAband,false, true,  true,  kDone, 1,     kOwn},
    {P::kTables,               "Tables",              true,  kDone, kFail, false, kFail, false, true,  false, false, true,  false, kAband,false, false, true,  kDone, 10000, {10000, kListJustEnds}},
    {P::kTableLayout,          "TableLayout",         false, kDone, kDone, false, kFail, false, true,  false, false, true,  false, kAband,false, false, true,  kFail, 5000,  kOwn},
    {P::kGlmNested,            "GlmNested",           true,  kDone, kFail, false, kDone, false, true,  true,  false, true,  false, kFail, false, false, true,  kFail, 5000,  kOwn},
    {P::kRegression,           "Regression",          true,  kDone, kFail, false, kFail, false, false, false, false, true,  false, kFail, false, false, false, kFail, 30000, {30000, msg::kImpossible}},
    {P::kDesign,               "Design",              true,  kDone, kFail, false, kFail, false, false, false, false, true,  false, kFail, false, false, true,  kAband,1,     kOwn},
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
  P Preset() const { return GetParam().preset; }
  helptest::HelpKeys help_;
};

// Rule 7, from a file and typed: the line ending with "." ends the list.
TEST_P(EveryPreset, ListEndingWithAFullStopIsDone) {
  Exec({"FIRST 1;", "SECOND C1 C2.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 2}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(EveryPreset, TypedListEndingWithAFullStopIsDone) {
  Type({"first 1;", "second c1 c2.", "first 3."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 2}));
  EXPECT_EQ(Reads(), 2);
}

// Rule 1: the note of the line before is held or dropped from a file; typed, the
// reader resets the error state before every line whatever the preset.
TEST_P(EveryPreset, NoteOfTheLineBeforeFromAFile) {
  noteOnFirst_ = true;
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(mErrorState().ERNUM[0], GetParam().noteKept ? msg::kUnnecessaryArguments : 0);
}

TEST_P(EveryPreset, NoteOfTheLineBeforeTyped) {
  noteOnFirst_ = true;
  Type({"first 1;", "first 2."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
}

// Rule 1 with a count carried from before the command, from a file: a reset gives
// it back (kFreshLines), and the reader then fails the line before reading it (rule
// 4 or rule 6, the count standing); kTableLayout clears it.
TEST_P(EveryPreset, CarriedCountFromAFile) {
  Exec({"FIRST 1.", "AFTER"});
  mErrorState().NOSTCR = 1;
  const E end = ReadList(Preset());
  EXPECT_EQ(end, GetParam().carriedFile);
  EXPECT_EQ(keywords_, (end == kDone ? std::vector<INT4>{1} : std::vector<INT4>{}));
  EXPECT_EQ(NextExecLine(), end == kDone ? "AFTER" : "FIRST 1.");
}

TEST_P(EveryPreset, CarriedCountStandingFromAFile) {
  Exec({"FIRST 1.", "AFTER"});
  mErrorState().NOSTCR = mErrorState().IERROR = 1;
  const E end = ReadList(Preset());
  EXPECT_EQ(end, GetParam().standingFile);
  EXPECT_EQ(keywords_, (end == kDone ? std::vector<INT4>{1} : std::vector<INT4>{}));
  EXPECT_EQ(NextExecLine(), end == kDone ? "AFTER" : "FIRST 1.");
}

// ... and typed: each reset gives the count back, so every round fails before a
// line is read (rule 6 at the terminal) until the list ends as the preset says.
TEST_P(EveryPreset, CarriedCountTyped) {
  const PresetRow& row = GetParam();
  Type({"first 1."});
  mErrorState().NOSTCR = 1;
  const E end = ReadList(Preset());
  EXPECT_EQ(end, row.carriedTyped);
  EXPECT_EQ(refusedHeard_, row.carriedTries);
  EXPECT_EQ(Reads(), 0);
  EXPECT_TRUE(keywords_.empty());
  const bool pastLimit = row.carriedTries == row.own.lines;
  EXPECT_EQ(mErrorState().ERNUM[0], pastLimit && row.own.message != kListJustEnds ? row.own.message : 0);
  EXPECT_EQ(mSubcommandsAborted(end), end == kAband);
}

// Rule 2: ABORT abandons the list (the reader marks the command not to be executed
// itself); the end of the input abandons it, and only kCharGraph marks it so.
TEST_P(EveryPreset, AbortTypedAbandons) {
  Type({"first 1;", "abort", "first 3."});
  const E end = ReadList(Preset());
  EXPECT_EQ(end, kAband);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SkipExecution, 1);
  EXPECT_TRUE(mSubcommandsAborted(end));
  EXPECT_EQ(Reads(), 2);
}

TEST_P(EveryPreset, AbortFromAFileAbandons) {
  Exec({"FIRST 1;", "ABORT", "AFTER"});
  const E end = ReadList(Preset());
  EXPECT_EQ(end, kAband);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SkipExecution, 1);
  EXPECT_TRUE(mSubcommandsAborted(end));
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(EveryPreset, EndOfTheInputAbandons) {
  Exec({"FIRST 1;"});
  const E end = ReadList(Preset());
  EXPECT_EQ(end, kAband);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SkipExecution, GetParam().inputEndSkips ? 1 : 0);
  EXPECT_FALSE(mSubcommandsAborted(end));
}

// Rule 3 (and rule 5's END): an ending line ends the list, typed and from a file.
TEST_P(EveryPreset, EndLineEndsTheList) {
  Exec({"FIRST 1;", "END", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(EveryPreset, EndLineTypedEndsTheList) {
  Type({"first 1;", "end", "first 3."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(Reads(), 2);
}

// Rules 3 and 6 on a NOTE line without an ending (flagged) from a file.
TEST_P(EveryPreset, NoteLineWithoutEndingFromAFile) {
  Exec({"FIRST 1;", "NOTE", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), GetParam().noteFromFile);
  EXPECT_EQ(mErrorState().IERROR > 0, GetParam().noteCounted);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(refusedHeard_, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// ... and typed: it ends the list, or the next line is read.
TEST_P(EveryPreset, NoteLineWithoutEndingTyped) {
  Type({"first 1;", "note", "first 3.", "first 4."});
  const bool ends = GetParam().noteTypedEnds;
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, (ends ? std::vector<INT4>{1} : std::vector<INT4>{1, 1}));
  EXPECT_EQ(Reads(), ends ? 2 : 3);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// Rules 3 and 6 on an ending line with an error of its own (too long, not flagged):
// from a file the kept-end presets end the list with the error (rule 3), the others
// fail (rule 6); typed the others reset it and end the list, save kRegression.
TEST_P(EveryPreset, OverlongEndLineFromAFile) {
  const bool kept = GetParam().endKept;
  Exec({"FIRST 1;", OverlongEndLine(), "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kept ? kDone : kFail);
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(EveryPreset, OverlongEndLineTyped) {
  const bool ends = GetParam().endKept || GetParam().typedEndEnds;
  Type({OverlongEndLine(), "first 2.", "first 3."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(mErrorState().IERROR > 0, GetParam().endKept);
  EXPECT_EQ(keywords_, (ends ? std::vector<INT4>{} : std::vector<INT4>{1}));
  EXPECT_EQ(Reads(), ends ? 1 : 2);
  EXPECT_EQ(refusedHeard_, 0);
}

// Rules 4 and 6: an unknown word typed is forgiven (the next line is read), or ends
// the reading with nothing recorded.
TEST_P(EveryPreset, UnknownWordTyped) {
  Type({"bogus 1;", "first 2."});
  const bool fails = GetParam().unknownTypedFails;
  EXPECT_EQ(ReadList(Preset()), fails ? kFail : kDone);
  EXPECT_EQ(keywords_, (fails ? std::vector<INT4>{} : std::vector<INT4>{1}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Reads(), fails ? 1 : 2);
  EXPECT_EQ(refusedHeard_, fails ? 0 : 1);
}

// From a file the reader reports the unknown word (error 102, "Remaining
// subcommands ignored" and error 24) and passes over the rest of the list: every
// preset fails there (rule 4 or rule 6), with the errors recorded.
TEST_P(EveryPreset, UnknownWordFromAFileFails) {
  Exec({"FIRST 1;", "BOGUS 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kFail);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(refusedHeard_, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// Rule 6 at the terminal: a keyword line the reader refused (FIRST wants a number)
// is heard of and forgiven; no preset ends the list there (the reader left the
// line's end at 0, and it is no ending line).
TEST_P(EveryPreset, FlaggedLineTyped) {
  Type({"first c1;", "first 2.", "first 3."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(refusedHeard_, 1);
  EXPECT_EQ(Reads(), 2);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// Rule 6 outside the terminal with nothing recorded: the reader refused the line but
// recorded nothing (a nested list gave the command up already) and passed over the
// list to its end; the reading fails, counted by the presets that count.
TEST_P(EveryPreset, GivenUpLineFromAFile) {
  mParsedCommand().SubListGivenUp = 1;
  Exec({"FIRST C1;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kFail);
  EXPECT_TRUE(keywords_.empty());
  EXPECT_EQ(mErrorState().IERROR, GetParam().counted ? 1 : 0);
  EXPECT_EQ(refusedHeard_, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// Rule 5: HELP at the first level, typed and from a file.
TEST_P(EveryPreset, HelpTyped) {
  Type({"help;", "first 1."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(help_.keys.size(), GetParam().helpShown ? 1u : 0u);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
}

TEST_P(EveryPreset, HelpFromAFile) {
  Exec({"FIRST 1;", "HELP;", "FIRST 2.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kDone);
  EXPECT_EQ(help_.keys.size(), GetParam().helpShown ? 1u : 0u);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// Rules 5 and 6 on a BY line whose groups recorded an error (C9 holds no data; the
// reader flags nothing and leaves the line's end at 1): kQuietHelp's handler hears
// it. Typed, kStatistics and kQuietHelp end the list as the line's end says, the
// others read on; from a file the reading fails.
TEST_P(EveryPreset, ByGroupsFailTyped) {
  const PresetRow& row = GetParam();
  Type({"by c9;", "first 1.", "first 2."});
  EXPECT_EQ(ReadList(Preset()), kDone);
  std::vector<INT4> heard;
  if (row.byHandled) heard.push_back(3);
  if (!row.endsAsLineSays) heard.push_back(1);
  EXPECT_EQ(keywords_, heard);
  EXPECT_EQ(Reads(), row.endsAsLineSays ? 1 : 2);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_P(EveryPreset, ByGroupsFailFromAFile) {
  Exec({"BY C9;", "FIRST 1.", "AFTER"});
  EXPECT_EQ(ReadList(Preset()), kFail);
  EXPECT_EQ(keywords_, (GetParam().byHandled ? std::vector<INT4>{3} : std::vector<INT4>{}));
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kNoDataInColumn);
  EXPECT_EQ(NextExecLine(), "FIRST 1.");
}

// Rule 5's last sentence (and rule 4): a line held for the level's second list
// abandons the command, ends the reading by rule 4 with nothing recorded, or is
// taken again at each round until the limit (3 lines, error 24).
TEST_P(EveryPreset, HeldLineTyped) {
  const PresetRow& row = GetParam();
  HoldForTheSecondList();
  Type({"other 1.", "first 2."});
  const E end = ReadList(Preset(), {.lines = 3});
  EXPECT_EQ(end, row.held);
  EXPECT_TRUE(keywords_.empty());
  EXPECT_EQ(Reads(), 1);
  EXPECT_EQ(mSubcommandsAborted(end), end == kAband);
  EXPECT_EQ(mParsedCommand().SkipExecution, row.inputEndSkips ? 1 : 0);
  const bool readOn = end == kFail && !row.unknownTypedFails;
  EXPECT_EQ(mErrorState().ERNUM[0], readOn ? msg::kImpossible : 0);
}

TEST_P(EveryPreset, HeldLineFromAFile) {
  const PresetRow& row = GetParam();
  HoldForTheSecondList();
  Exec({"OTHER 1.", "AFTER"});
  const E end = ReadList(Preset(), {.lines = 3});
  EXPECT_EQ(end, row.held);
  EXPECT_TRUE(keywords_.empty());
  EXPECT_EQ(mSubcommandsAborted(end), end == kAband);
  EXPECT_EQ(mParsedCommand().SkipExecution, row.inputEndSkips ? 1 : 0);
  const bool readOn = end == kFail && !row.unknownTypedFails;
  EXPECT_EQ(mErrorState().ERNUM[0], readOn ? msg::kImpossible : 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// From a file a refused line whose handler recorded an error ends the reading, the
// error standing, whatever the preset (rule 6 outside the terminal).
TEST_P(EveryPreset, RefusedLineWithAnErrorFromAFileFails) {
  Exec({"FIRST 1;", "FIRST 2.", "AFTER"});
  const auto handler = [this](INT4 keyword) {
    keywords_.push_back(keyword);
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return V::kRetype;
  };
  EXPECT_EQ(mReadSubcommands(kTable, kPatterns, kCount, handler, Work(), Preset()), kFail);
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kIllegalArgument);
  EXPECT_EQ(NextExecLine(), "FIRST 2.");
}

// The preset's own limit: typed lines that go on, one more than the limit; the
// limit's lines are read and its rule applies (the list just ends, or error 24).
TEST_P(EveryPreset, OwnLimit) {
  const SubcommandLimit own = GetParam().own;
  Type(std::vector<std::string>(static_cast<size_t>(own.lines) + 1, "first 1;"));
  const E end = ReadList(Preset());
  EXPECT_EQ(end, own.message == kListJustEnds ? kDone : kFail);
  EXPECT_EQ(Reads(), own.lines);
  EXPECT_EQ(static_cast<INT4>(keywords_.size()), own.lines);
  EXPECT_EQ(mErrorState().ERNUM[0], own.message == kListJustEnds ? 0 : own.message);
  if (end == kDone) {
    EXPECT_TRUE(mSubcommandLimitReached());
  }
}

// A message given keeps the preset's own count of lines.
TEST_P(EveryPreset, OwnLinesWithTheMessageGiven) {
  const SubcommandLimit own = GetParam().own;
  Type(std::vector<std::string>(static_cast<size_t>(own.lines) + 1, "first 1;"));
  EXPECT_EQ(ReadList(Preset(), {.message = msg::kIllegalArgument}), kFail);
  EXPECT_EQ(Reads(), own.lines);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kIllegalArgument);
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryPreset, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PresetRow>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the handler's verdicts

// Each verdict on the first line, the handler taking the rest (rule 7, and rule 6
// for kRetype): the lines are "FIRST 1;" or "FIRST 1.", then "SECOND C1 C2.", then
// one the reading must not reach. `calls` is 1 when the list ends at the first line
// (the second is left unread), 2 when the second is read too; 0: as the row's
// endsAsLineSays says (1 when it does).
struct VerdictCase {
  const char* name;
  V verdict;
  bool typed;
  bool firstEnds;  // the first line ends with "."
  E end;
  INT4 calls;
};

// clang-format off
const VerdictCase kVerdicts[] = {
  // taken: the line's ending decides
    {"AcceptedGoesOnFile",  V::kAccepted, false, false, kDone, 2},
    {"AcceptedGoesOnTyped", V::kAccepted, true,  false, kDone, 2},
    {"AcceptedEndsFile",    V::kAccepted, false, true,  kDone, 1},
    {"AcceptedEndsTyped",   V::kAccepted, true,  true,  kDone, 1},
  // kLast ends the list on a line going on; kGoOn reads on past a "."
    {"LastFile",            V::kLast,     false, false, kDone, 1},
    {"LastTyped",           V::kLast,     true,  false, kDone, 1},
    {"GoOnFile",            V::kGoOn,     false, true,  kDone, 2},
    {"GoOnTyped",           V::kGoOn,     true,  true,  kDone, 2},
  // kRetype with nothing recorded: from a file the line stands as taken (no error,
  // rule 7); typed it is given again, the list going on (no ending line), except
  // where the line's "." ends it (kStatistics, kQuietHelp)
    {"RetypeGoesOnFile",    V::kRetype,   false, false, kDone, 2},
    {"RetypeEndsFile",      V::kRetype,   false, true,  kDone, 1},
    {"RetypeGoesOnTyped",   V::kRetype,   true,  false, kDone, 2},
    {"RetypeEndsTyped",     V::kRetype,   true,  true,  kDone, 0},
  // kStop ends the reading at once, typed too, with nothing recorded
    {"StopGoesOnFile",      V::kStop,     false, false, kFail, 1},
    {"StopGoesOnTyped",     V::kStop,     true,  false, kFail, 1},
    {"StopEndsFile",        V::kStop,     false, true,  kFail, 1},
    {"StopEndsTyped",       V::kStop,     true,  true,  kFail, 1},
};
// clang-format on

class Verdicts : public SubcommandReaderTest,
                 public testing::WithParamInterface<std::tuple<PresetRow, VerdictCase>> {};

TEST_P(Verdicts, EndAsTheRulesSay) {
  const auto& [row, c] = GetParam();
  verdicts_ = {c.verdict};
  const std::string first = c.firstEnds ? "FIRST 1." : "FIRST 1;";
  if (c.typed) Type({first, "second c1 c2.", "first 3."});
  else Exec({first, "SECOND C1 C2.", "AFTER"});
  const INT4 calls = c.calls != 0 ? c.calls : (row.endsAsLineSays ? 1 : 2);
  const E end = ReadList(row.preset);
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(keywords_, (calls == 1 ? std::vector<INT4>{1} : std::vector<INT4>{1, 2}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(refusedHeard_, 0);
  EXPECT_FALSE(mSubcommandsAborted(end));
  if (c.typed) {
    EXPECT_EQ(Reads(), calls);
  } else {
    EXPECT_EQ(NextExecLine(), calls == 1 ? "SECOND C1 C2." : "AFTER");
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, Verdicts, testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kVerdicts)),
                         [](const testing::TestParamInfo<std::tuple<PresetRow, VerdictCase>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ------------------------------------------------------------ a limit given

// Two lines of three read, then the preset's own rule (error 24, or for kTables the
// list just ends), the limit's own message, or the list just ends; the third line is
// left unread.
struct LimitCase {
  SubcommandLimit limit;
  INT4 message;  // recorded past the limit; kPresetsOwnLimit: the preset's own
};
const LimitCase kLimits[] = {{{.lines = 2}, kPresetsOwnLimit},
                             {{.lines = 2, .message = msg::kIllegalArgument}, msg::kIllegalArgument},
                             {{.lines = 2, .message = kListJustEnds}, kListJustEnds}};

class PastTheLineLimit : public SubcommandReaderTest,
                         public testing::WithParamInterface<std::tuple<PresetRow, LimitCase>> {};

TEST_P(PastTheLineLimit, EndsAsTheLimitSays) {
  const auto& [row, c] = GetParam();
  const INT4 message = c.message == kPresetsOwnLimit ? row.own.message : c.message;
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  const E end = ReadList(row.preset, c.limit);
  EXPECT_EQ(end, message == kListJustEnds ? kDone : kFail);
  EXPECT_EQ(mErrorState().ERNUM[0], message == kListJustEnds ? 0 : message);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 1}));
  EXPECT_EQ(NextExecLine(), "FIRST 3.");
  if (end == kDone) {
    EXPECT_TRUE(mSubcommandLimitReached());
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, PastTheLineLimit,
                         testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kLimits)),
                         [](const testing::TestParamInfo<std::tuple<PresetRow, LimitCase>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(info.index % std::size(kLimits));
                         });

// ------------------------------------------------------------ the hooks

// Past the limit the command's own report stands in for the limit's message.
TEST_F(SubcommandReaderTest, PastLimitHookReplacesTheMessage) {
  bool told = false;
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  EXPECT_EQ(ReadList(P::kTables, {.lines = 2}, {.pastLimit = [&told] { told = true; }}), kFail);
  EXPECT_TRUE(told);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
}

// kDesign's keywordSeenOnError: the handler of that keyword also hears a line the
// reader refused (FIRST wants a number, C1 is a column); another keyword does not.
// From a file the refused line then ends the reading; typed the next line is read.
struct SeenCase {
  INT4 seen;
  std::vector<INT4> fromFile;
  std::vector<INT4> typed;
};
class KeywordSeenOnError : public SubcommandReaderTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(KeywordSeenOnError, HandlerHearsTheRefusedLineFromAFile) {
  Exec({"FIRST C1;", "SECOND C1;", "FIRST 4.", "AFTER"});
  EXPECT_EQ(ReadList(P::kDesign, {}, {.keywordSeenOnError = GetParam().seen}), kFail);
  EXPECT_EQ(keywords_, GetParam().fromFile);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_P(KeywordSeenOnError, HandlerHearsTheRefusedLineTyped) {
  Type({"first c1;", "first 2.", "first 3."});
  EXPECT_EQ(ReadList(P::kDesign, {}, {.keywordSeenOnError = GetParam().seen}), kDone);
  EXPECT_EQ(keywords_, GetParam().typed);
  EXPECT_EQ(Reads(), 2);
}

INSTANTIATE_TEST_SUITE_P(Presets, KeywordSeenOnError,
                         testing::Values(SeenCase{0, {}, {1}}, SeenCase{2, {}, {1}}, SeenCase{1, {1}, {1, 1}}));

// ------------------------------------------------------------ a keyword level of its own

// A list read with a keyword level of its own whose FIRST reads an inner list (INNER,
// one number) at a level of its own, as the life-data commands' groups do: a line of
// the outer table ends the inner list and is held for the outer one, which takes it
// without reading it again; each reading gives its level back.
class OwnLevel : public SubcommandReaderTest, public testing::WithParamInterface<bool> {
 protected:
  void Lines(const std::vector<std::string>& lines) {
    if (GetParam()) {
      Type(lines);
    } else {
      std::vector<std::string> upper = lines;
      for (std::string& line : upper)
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      upper.emplace_back("AFTER");
      Exec(upper);
    }
  }
  SubcommandEnd ReadNested() {
    const INT4 inner[] = {1111};
    const auto innerHandler = [this](INT4 keyword) {
      inner_.push_back(keyword);
      innerLevel_ = mParsedCommand().SubLevel;
      return V::kAccepted;
    };
    const auto outerHandler = [&](INT4 keyword) {
      keywords_.push_back(keyword);
      outerLevel_ = mParsedCommand().SubLevel;
      if (keyword != 1) return V::kAccepted;
      innerEnd_ = mReadSubcommands("INNE", inner, 1, innerHandler, Work(), P::kRegression, {}, {.keywordLevel = true});
      afterInner_ = mParsedCommand().SubLevel;
      if (innerEnd_ != E::kDone && !mEnclosingListGoesOn(innerEnd_)) return V::kStop;
      return mEnclosingListGoesOn(innerEnd_) ? V::kGoOn : V::kLast;
    };
    return mReadSubcommands(kTable, kPatterns, kCount, outerHandler, Work(), P::kRegression, {},
                            {.keywordLevel = true});
  }
  std::vector<INT4> inner_;
  INT4 innerLevel_ = -1, outerLevel_ = -1, afterInner_ = -1;
  E innerEnd_ = E::kFailed;
};

TEST_P(OwnLevel, OuterLineEndsTheInnerListAndIsTakenByTheOuter) {
  const INT4 mark = WRKTOP(Work());
  Lines({"first 1;", "inner 2;", "second c1 c2.", "first 4."});
  EXPECT_EQ(ReadNested(), kDone);
  EXPECT_EQ(innerEnd_, kDone);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 2}));
  EXPECT_EQ(inner_, std::vector<INT4>{1});
  EXPECT_EQ(innerLevel_, 2);
  EXPECT_EQ(afterInner_, 1);
  EXPECT_EQ(outerLevel_, 1);
  EXPECT_EQ(mParsedCommand().SubLevel, 0);
  EXPECT_EQ(WRKTOP(Work()), mark);
  if (GetParam()) {
    EXPECT_EQ(Reads(), 3);
  } else {
    EXPECT_EQ(NextExecLine(), "FIRST 4.");
  }
}

// The inner list's "." ends it and the outer list with it.
TEST_P(OwnLevel, InnerFullStopEndsBothLists) {
  Lines({"first 1;", "inner 2.", "second c1 c2."});
  EXPECT_EQ(ReadNested(), kDone);
  EXPECT_EQ(innerEnd_, kDone);
  EXPECT_FALSE(mEnclosingListGoesOn(innerEnd_));
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SubLevel, 0);
  if (GetParam()) {
    EXPECT_EQ(Reads(), 2);
  } else {
    EXPECT_EQ(NextExecLine(), "SECOND C1 C2.");
  }
}

// ABORT in the inner list abandons it; the outer handler stops, and both levels are
// given back.
TEST_P(OwnLevel, AbortInTheInnerListGivesBothLevelsBack) {
  const INT4 mark = WRKTOP(Work());
  Lines({"first 1;", "abort", "second c1 c2."});
  EXPECT_EQ(ReadNested(), kFail);
  EXPECT_EQ(innerEnd_, kAband);
  EXPECT_TRUE(mSubcommandsAborted(innerEnd_));
  EXPECT_FALSE(mEnclosingListGoesOn(innerEnd_));
  EXPECT_EQ(keywords_, std::vector<INT4>{1});
  EXPECT_EQ(mParsedCommand().SubLevel, 0);
  EXPECT_EQ(WRKTOP(Work()), mark);
}

INSTANTIATE_TEST_SUITE_P(TypedAndFromAFile, OwnLevel, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Typed" : "FromAFile");
                         });

// From a file a NOTE line without an ending fails the inner list with nothing
// recorded (kRegression counts nothing): the outer list goes on.
TEST_F(SubcommandReaderTest, NoteLineEndingAnInnerListFromAFileLetsTheOuterGoOn) {
  const INT4 inner[] = {1111};
  E innerEnd = kDone;
  const auto outerHandler = [&](INT4 keyword) {
    keywords_.push_back(keyword);
    if (keyword != 1) return V::kAccepted;
    innerEnd = mReadSubcommands("INNE", inner, 1, [](INT4) { return V::kAccepted; }, Work(), P::kRegression, {},
                                {.keywordLevel = true});
    return mEnclosingListGoesOn(innerEnd) ? V::kGoOn : V::kLast;
  };
  Exec({"FIRST 1;", "INNER 2;", "NOTE", "SECOND C1 C2.", "AFTER"});
  EXPECT_EQ(mReadSubcommands(kTable, kPatterns, kCount, outerHandler, Work(), P::kRegression, {},
                             {.keywordLevel = true}),
            kDone);
  EXPECT_EQ(innerEnd, kFail);
  EXPECT_EQ(keywords_, (std::vector<INT4>{1, 2}));
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mParsedCommand().SubLevel, 0);
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// ------------------------------------------------------------ the rest of a list

// After a failed line from a file the rest of the list is read and dropped up to
// the line ending with ".", and counted.
TEST_F(SubcommandReaderTest, BypassCountsTheLinesUpToTheEnd) {
  Exec({"FIRST 1;", "FIRST 2;", "FIRST 3.", "AFTER"});
  INT4 seen = 0;
  // The first line read as the failed one.
  EXPECT_EQ(ReadList(P::kPlain, {.lines = 1, .message = kListJustEnds}), kDone);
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
  EXPECT_EQ(ReadList(P::kPlain, {.lines = 1, .message = kListJustEnds}), kDone);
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
