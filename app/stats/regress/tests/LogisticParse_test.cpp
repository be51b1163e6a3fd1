// The readers of the logistic regressions: the model line, the shared and the
// command's own subcommands, and their messages (texts as the commands print
// them; the defaults and the rules worked by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "stats/regress/LogisticState.h"

namespace logistic_parse_test {

using Lines = std::vector<std::string>;

// Thrown when the reader asks for more lines than a test queued, so a typed command that is not
// properly ended stops the test with an exception.
struct LinesRanOut {};

// C1 to C4 serve as response, predictor, factor or frequency columns; C5 and C6 are there to be
// refused, though C5 also serves as a column of order values. The member shown belongs to the
// latest Read, so check it before reading again.
class LogisticParseTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mTranscriptHost().SetExhaustedHandler([] { throw LinesRanOut{}; });
    INITSESS(Work());
    const std::vector<double> ten{0, 1, 0, 1, 1, 0, 1, 0, 1, 1};
    for (INT4 c : {1, 2, 3, 4}) MakeColumn(c, ten);
    // Three rows against the ten of C1 to C4: as a predictor or as frequencies this column gives
    // the unequal lengths message.
    MakeColumn(5, {1, 2, 3});
    // Ten rows, so the length matches, but the last value is the missing value code, which STAR
    // refuses.
    MakeColumn(6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1.23456e30});
  }
  void TearDown() override {
    // The handler is set on the host, not on the fixture; cleared here, it cannot throw into a
    // later test.
    mTranscriptHost().SetExhaustedHandler(nullptr);
    worktest::WorkAreaTest::TearDown();
  }

  // Reads the typed command line and subcommand lines with the reader of `kind`;
  // shown receives the Session text from the command line on.
  std::unique_ptr<LogisticState> Read(INT4 kind, const Lines& typed) {
    // The whole command is queued first: RDCMDLN takes the command line, and LOGREAD then fetches
    // the subcommand lines itself.
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    NEWCMD(1, Work());
    RDCMDLN(Work());
    // Marks the end of the transcript so far, so that messages of an earlier Read in the same test
    // cannot satisfy Shows.
    const size_t before = mSessionTranscript().size();
    std::unique_ptr<LogisticState> s = LOGREAD(kind, Work());
    const Lines& all = mSessionTranscript();
    shown.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    return s;
  }

  // Whether a line of the Session text holds `text`.
  bool Shows(const std::string& text) const {
    for (const std::string& l : shown)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  Lines shown;
};

TEST_F(LogisticParseTest, ALineWithoutSubcommandsRunsWithTheDefaults) {
  const auto s = Read(1, {"BLOGISTIC C1 = C2 C3"});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->commandKind, 1);
  EXPECT_EQ(s->responses, (std::vector<INT4>{1}));
  EXPECT_EQ(s->modelColumns, (std::vector<INT4>{2, 3}));
  EXPECT_EQ(s->link, 1);
  EXPECT_EQ(s->maxIterations, 20);
  EXPECT_EQ(s->hlGroups, 10);
  EXPECT_EQ(s->ctolLoglik, 1e-4);
  EXPECT_EQ(s->tolScreen1, 1e-18);
  EXPECT_EQ(s->tolScreen2, 2e-21);
}

TEST_F(LogisticParseTest, SubcommandsFillTheState) {
  // A semicolon at the end of a line announces another subcommand and the period after GPDB ends
  // the command. TOLE has one value here, so only the first screen tolerance changes and the
  // second keeps its default of 2e-21.
  const auto s = Read(1, {"BLOG C1 = C2 C3;", "FREQ C4;", "FACT C2;", "NORM;", "ITER 7;", "CTOL 0.01 0.002;",
                          "TOLE 0.5;", "HOSM 3;", "LRST 0.1 0.15;", "COEF C20;", "GPDB."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->freqColumn, 4);
  EXPECT_EQ(s->factors, (std::vector<INT4>{2}));
  EXPECT_EQ(s->link, 2);
  EXPECT_EQ(s->maxIterations, 7);
  EXPECT_EQ(s->ctolLoglik, 0.01);
  EXPECT_EQ(s->ctolParam, 0.002);
  EXPECT_EQ(s->tolScreen1, 0.5);
  EXPECT_EQ(s->tolScreen2, 2e-21);
  EXPECT_EQ(s->hlGroups, 3);
  EXPECT_EQ(s->lrStepwise, 1);
  EXPECT_EQ(s->alphaEnter, 0.1);
  EXPECT_EQ(s->alphaRemove, 0.15);
  EXPECT_EQ(s->coefColumn, 20);
  EXPECT_EQ(s->plotDbetaProb, 1);
  // The last of the likelihood-ratio subcommands is in force; LRFO alone takes
  // 0.1 as a single-precision value.
  const auto f = Read(2, {"OLOG C1 = C2;", "LRFO 0.2;", "LRTE;", "LRFO."});
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->lrTests, 0);
  // The 0.2 of the first LRFO does not survive either: the bare LRFO at the end puts its own
  // default in place.
  EXPECT_EQ(f->lrForward, 1);
  EXPECT_EQ(f->alphaEnter, 0.10000000149011612);
}

TEST_F(LogisticParseTest, CommandLineErrors) {
  struct Case {
    INT4 kind;
    const char* line;
    const char* shown;
  } cases[] = {
      {1, "BLOG C1 C2 C3 = C4", "Specify one or two columns for the response variable."},
      {2, "OLOG C1 C2 = C4", "Specify one column for the response variable."},
      {3, "NLOG C1 C2 = C4", "Specify one column for the response variable."},
      {1, "BLOG C1 = C5", "Column lengths not equal."},
  };
  for (const Case& c : cases) {
    // Clears the error left by the case before, so that each line is read from a clean state.
    RESERR();
    EXPECT_EQ(Read(c.kind, {c.line}), nullptr) << c.line;
    EXPECT_TRUE(Shows(c.shown)) << c.line << ::testing::PrintToString(shown);
  }
}

// At the keyboard a refused subcommand may be typed again; here ABORT follows it.
TEST_F(LogisticParseTest, SubcommandErrors) {
  // Several rows sit exactly on a limit: 2 groups, a tolerance of 0, P1 equal to P2, a P of 1.
  // They fail if a strict comparison in the reader is loosened to accept equality.
  struct Case {
    INT4 kind;
    const char* subcommand;
    const char* shown;
  } cases[] = {
      {1, "ST.", "* ERROR * ST subcommand cannot be used unless"},
      {1, "HOSM 2.", "* ERROR * The number of groups must be greater than 2."},
      {1, "CTOL 0.001 0.", "* ERROR * Specify tolerances > 0."},
      {1, "TOLE 0.5 1.5.", "* ERROR * Specify tolerances < 1."},
      {1, "BRIEF 4.", "* ERROR * Specify a BRIEF level <= 3."},
      {1, "LRST 0.15 0.15.", "* ERROR * Specify P1 < P2."},
      {1, "LRST 0.15 1.5.", "* ERROR * Specify P values > 0.0 and < 1.0."},
      {1, "LRBA 1.", "* ERROR * Specify P > 0.0 and < 1.0."},
      {1, "REFE C1 1 C2.", "Illegal sequence of arguments."},
      {1, "FACT C2 C3 C2.", "Column repeated."},
      {1, "FREQ C5.", "Column lengths not equal."},
      {1, "STAR C6.", "Improper use of missing data"},
      {2, "ORDE 1 2 \"a\".", "* ERROR * The values must be all numeric or all text values."},
      {3, "LRTE.", "* ERROR * Likelihood-ratio tests are not available with NLOGISTIC."},
  };
  for (const Case& c : cases) {
    RESERR();
    // The command word must suit the kind passed to LOGREAD, and its semicolon makes the reader go
    // on to the subcommand under test.
    const char* word = c.kind == 1 ? "BLOG C1 = C2;" : c.kind == 2 ? "OLOG C1 = C2;" : "NLOG C1 = C2;";
    // After the refusal the reader asks for another line; ABORT answers it and makes LOGREAD
    // return null. Without it the queue would run out and LinesRanOut would be thrown.
    EXPECT_EQ(Read(c.kind, {word, c.subcommand, "ABORT"}), nullptr) << c.subcommand;
    EXPECT_TRUE(Shows(c.shown)) << c.subcommand << ::testing::PrintToString(shown);
  }
  // Typed again, the subcommand is taken.
  RESERR();
  // The refused HOSM 2 leaves the command open, so the next line replaces it and its period ends
  // the command.
  const auto s = Read(1, {"BLOG C1 = C2;", "HOSM 2;", "HOSM 4."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->hlGroups, 4);
}

TEST_F(LogisticParseTest, ReferencesAndOrderValues) {
  // REFE takes pairs of a column and a value, which is why C1 1 C2 is refused above. C2 holds
  // numbers, yet the text value "b" is accepted: reading does not compare the type of a reference
  // with its column.
  const auto s = Read(1, {"BLOG C1 = C2;", "REFE C1 1 C2 \"b\"."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  ASSERT_EQ(s->references.size(), 2u);
  EXPECT_EQ(s->references[0].column, 1);
  EXPECT_FALSE(s->references[0].isText);
  EXPECT_EQ(s->references[0].value, 1.0);
  EXPECT_TRUE(s->references[1].isText);
  EXPECT_EQ(s->references[1].text, "b");
  const auto o = Read(2, {"OLOG C1 = C2;", "ORDE \"x\" \"y\" \"z\"."});
  ASSERT_NE(o, nullptr) << ::testing::PrintToString(shown);
  ASSERT_EQ(o->orderValues.size(), 3u);
  EXPECT_EQ(o->orderValues[2].text, "z");
  // C5 has three rows and the response ten, but a column of order values lists the response's
  // values, so the equal length rule of FREQ does not apply.
  const auto c = Read(2, {"OLOG C1 = C2;", "ORDE C5."});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->orderColumn, 5);
}

}  // namespace logistic_parse_test
