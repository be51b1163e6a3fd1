// FFactorial's reading of its command line and subcommands into its options, run
// through the interpreter with typed lines. Expected values follow the subcommand
// rules (start values, percentages, single-precision levels worked by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/FactorialAnalysis.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/Reader.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace factorialanalysisparse_test {

using Lines = std::vector<std::string>;
using Columns = std::vector<INT4>;

struct LinesRanOut {};

class FactorialAnalysisParseTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mTranscriptHost().SetExhaustedHandler([] { throw LinesRanOut{}; });
    INITSESS(Work());
    for (INT4 c = 1; c <= 8; ++c) MakeColumn(c, {1, -1, 1, -1, 1, -1, 1, -1});
    MakeColumn(9, {1, 2, 3});
  }
  void TearDown() override {
    mTranscriptHost().SetExhaustedHandler(nullptr);
    worktest::WorkAreaTest::TearDown();
  }

  // Reads the typed command line and subcommand lines; shown receives the Session
  // text from the command line on.
  std::unique_ptr<FfacOptions> Read(const Lines& typed) {
    RESERR();
    mTranscriptHost().ClearQueue();
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    NEWCMD(1, Work());
    RDCMDLN(Work());
    const size_t before = mSessionTranscript().size();
    std::unique_ptr<CommandOptions> options = FFACPARSE(Work());
    const Lines& all = mSessionTranscript();
    shown.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    return std::unique_ptr<FfacOptions>(static_cast<FfacOptions*>(options.release()));
  }

  bool Shows(const std::string& text) const {
    for (const std::string& l : shown)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  static bool Empty(INT4 column) { return mGetRCLength(VT_COL, column) <= 0; }

  Lines shown;
};

TEST_F(FactorialAnalysisParseTest, ALineWithoutSubcommandsTakesTheStartValues) {
  mOutputLine().BriefLevel = 2;
  const auto s = Read({"FFAC C1 = C2 C3 C2*C3"});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->model.responses, Columns{1});
  EXPECT_EQ(s->model.terms.size(), 3u);
  EXPECT_EQ(s->BRIEF, 2);
  EXPECT_EQ(s->INUNIT, -1);
  EXPECT_EQ(s->RTYPE, 1);
  EXPECT_EQ(s->ALIASORD, 0);
  // 1.0E-4, 2.0E-7, 0.01 and 2.0E-6 in single precision.
  EXPECT_EQ(s->TOLER1, 9.999999747378752E-5);
  EXPECT_EQ(s->TOLER2, 2.0000000233721948E-7);
  EXPECT_EQ(s->TOLFIX1, 0.009999999776482582);
  EXPECT_EQ(s->TOLFIX2, 1.9999999949504854E-6);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

TEST_F(FactorialAnalysisParseTest, SubcommandsFillTheOptions) {
  const auto s = Read({"FFAC C1 C5 = C2|C3|C4;", "BLOC C6;", "COVA C7;", "ALIA 3;", "EFFE C10 C11;",
                       "FITS C12 C13;", "HI C14;", "MEAN C2 C2*C3;", "SMEA C15 C16;", "TOLE 0.3 0.25;",
                       "GEFF 5;", "GPAR 0.5;", "BRIE 7;", "INUN 1;", "LEVE 10 20 -1 1 5 6;", "CTPT C8;",
                       "FITC;", "XMAT M2;", "RTYP 3;", "CUBE C3*C4;", "EPLO."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->model.responses, (Columns{1, 5}));
  EXPECT_EQ(s->BLKCOL, 6);
  EXPECT_EQ(s->ICOVAR, Columns{7});
  EXPECT_EQ(s->ALIASORD, 3);
  EXPECT_EQ(s->IEFFE, (Columns{10, 11}));
  EXPECT_EQ(s->IFITS, (Columns{12, 13}));
  EXPECT_EQ(s->HICOL, 14);
  EXPECT_EQ(s->MEANT, (Columns{1, 4}));  // C2 and C2*C3 are model terms 1 and 4
  EXPECT_EQ(s->CUBET, Columns{6});
  EXPECT_EQ(s->ISMEAN, (Columns{15, 16}));
  EXPECT_EQ(s->TOLER1, static_cast<double>(0.3f));
  EXPECT_EQ(s->TOLER2, 0.25);
  EXPECT_TRUE(s->GEFFECTS);
  EXPECT_DOUBLE_EQ(s->GEFFALPHA, 0.05);  // 5 is a percentage
  EXPECT_EQ(s->GPARALPHA, 0.5);
  EXPECT_EQ(s->BRIEF, 3);
  EXPECT_EQ(s->INUNIT, 1);
  ASSERT_EQ(s->levels.size(), 6u);
  EXPECT_EQ(s->levels[2].value, -1);
  EXPECT_EQ(s->CTPTCOL, 8);
  EXPECT_TRUE(s->FITC);
  EXPECT_EQ(s->XMATNUM, 2);
  EXPECT_EQ(s->RTYPE, 3);
  EXPECT_TRUE(s->EPLOTREQ);

  const auto a = Read({"FFAC C1 = C2 C3;", "ALIA;", "GEFF."});
  ASSERT_NE(a, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(a->ALIASORD, -1);
  EXPECT_EQ(a->GEFFALPHA, 0.10000000149011612);
}

// Lines that end with "&" go on, read through the session: the command line on a
// "CONT>" line, a subcommand on its own continuation line, which is read whole to
// the input width; the blanks after its text do not hide its closing ";" or ".".
TEST_F(FactorialAnalysisParseTest, ContinuationLinesOfTheCommandAndOfItsSubcommands) {
  const auto s = Read({"FFAC C1 C5 = C2 &", "C3 C2*C3;", "EFFE C10 &", "C11;", "MEAN C2 &", "C2*C3."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->model.responses, (Columns{1, 5}));
  EXPECT_EQ(s->model.terms.size(), 3u);
  EXPECT_EQ(s->IEFFE, (Columns{10, 11}));
  EXPECT_EQ(s->MEANT, (Columns{1, 3}));  // C2 and C2*C3 are model terms 1 and 3
  EXPECT_FALSE(Shows("ERROR")) << ::testing::PrintToString(shown);
}

// Refused subcommands: at the keyboard the line may be typed again (here ABORT
// follows); GEFF of 100 or more ends the reading at once.
TEST_F(FactorialAnalysisParseTest, RefusedSubcommands) {
  struct Case {
    const char* subcommand;
    Lines shown;
  };
  const Case cases[] = {
      {"EFFE C10.", {"* ERROR * Wrong number of columns specified."}},
      {"SMEA C10 C11.", {"* ERROR * Means subcommand not issued, ignored."}},
      {"INUN 2.", {"* ERROR * Argument on INUNIT must be 0 or 1.", "          (0 for coded data and 1 for uncoded data)."}},
      {"RTYP 4.", {"Enter 1 for regular residuals, 2 standardized", "residuals, and 3 for deleted residuals."}},
      {"LEVE 1 2.", {"* ERROR * Wrong number of LEVELS."}},
      {"LEVE 1 1 2 3.", {"* ERROR * Equal high and low LEVEL values."}},
      {"LEVE \"a\" 1 2 3.", {"* ERROR * Both levels must be of same type."}},
      {"GORD C9.", {"Column lengths not equal."}},
      {"COVA C9 C9 C10 'x'.", {"* ERROR * Illegal variable name or undefined name or"}},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(Read({"FFAC C1 C5 = C2 C3;", c.subcommand, "ABORT"}), nullptr) << c.subcommand;
    } catch (LinesRanOut) {
      ADD_FAILURE() << c.subcommand << ::testing::PrintToString(mSessionTranscript());
    }
    for (const std::string& line : c.shown) EXPECT_TRUE(Shows(line)) << line << ::testing::PrintToString(shown);
  }
  EXPECT_EQ(Read({"FFAC C1 = C2 C3;", "GEFF 100;", "EPLO."}), nullptr);
  EXPECT_TRUE(Shows("* ERROR * The Alpha value must be less than 100.")) << ::testing::PrintToString(shown);
  // Typed again, a subcommand is taken.
  const auto s = Read({"FFAC C1 C5 = C2 C3;", "RTYP 4;", "RTYP 2."});
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
  EXPECT_EQ(s->RTYPE, 2);
}

// Residual graphs take one temporary column per response unless the residuals of
// the current kind are stored; a later storage list frees them.
TEST_F(FactorialAnalysisParseTest, TemporaryColumnsOfTheResidualGraphs) {
  Columns taken;
  {
    const auto s = Read({"FFAC C1 C5 = C2 C3;", "GHIS."});
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(shown);
    EXPECT_TRUE(s->TMPRESI);
    ASSERT_EQ(s->IRESI.size(), 2u);
    taken = s->IRESI;
    for (const INT4 c : taken) EXPECT_FALSE(Empty(c)) << c;
  }
  for (const INT4 c : taken) EXPECT_TRUE(Empty(c)) << c;  // released with the options

  const auto user = Read({"FFAC C1 C5 = C2 C3;", "GHIS;", "RESI C20 C21."});
  ASSERT_NE(user, nullptr) << ::testing::PrintToString(shown);
  EXPECT_FALSE(user->TMPRESI);
  EXPECT_EQ(user->IRESI, (Columns{20, 21}));
  for (const INT4 c : taken) EXPECT_TRUE(Empty(c)) << c;

  const auto standardized = Read({"FFAC C1 = C2 C3;", "RTYP 2;", "GNOR."});
  ASSERT_NE(standardized, nullptr) << ::testing::PrintToString(shown);
  EXPECT_TRUE(standardized->TMPRESI);
  EXPECT_EQ(standardized->ISRES.size(), 1u);
  EXPECT_TRUE(standardized->IRESI.empty());

  const auto fits = Read({"FFAC C1 = C2 C3;", "GFIT;", "FITS C30."});
  ASSERT_NE(fits, nullptr) << ::testing::PrintToString(shown);
  EXPECT_FALSE(fits->TMPFITS);
  EXPECT_EQ(fits->IFITS, Columns{30});
}

}  // namespace factorialanalysisparse_test
