// The strict grammar's range in a local macro: the macro language walks its
// tables and appends every variable of the range, the first end included, in
// place of the one the grammar appended; a range the tables do not hold is an
// internal check, and a range the macro language refuses leaves no argument of
// it behind. A test's stand-in plays the macro language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/GrammarSupport.h"
#include "interp/StrictGrammar.h"
#include "qvxservice.h"
#include "interp/CommandCycle.h"

namespace strict_macro_range_test {

using namespace grammartest;

// ALPHA stands for C2 and GAMMA for C22; the range between them covers the
// variables of the declarations in between, which are not consecutive.
class LocalMacro : public MacroArgumentResolver {
 public:
  void resolveName(const char*, INT4, INT4& position, INT4& kind, INT4& number) override {
    const auto& line = mParsedCommand().InputLine;
    INT4 p = position;
    std::string word;
    while (mIsCharAlpha(line[static_cast<size_t>(p - 1)])) word += line[static_cast<size_t>(p++ - 1)];
    kind = -1;
    if (word == "ALPHA") kind = VT_COL, number = 2;
    if (word == "GAMMA") kind = VT_COL, number = 22;
    position = p;
  }
  INT4 appendRange(const char* first, INT4 firstLength, const char* last, INT4 lastLength, INT4 kind) override {
    ranges.push_back(std::string(first, static_cast<size_t>(firstLength)) + "-" +
                     std::string(last, static_cast<size_t>(lastLength)) + ":" + std::to_string(kind));
    if (status != 1) return status;
    std::vector<INT4> columns{2, 3, 10, 11, 12, 20, 21, 22};
    if (std::string(first, static_cast<size_t>(firstLength)) == "GAMMA") std::reverse(columns.begin(), columns.end());
    for (INT4 c : columns) grammar::AppendArgument(kind, c, 0);
    return 1;
  }

  INT4 status = 1;
  std::vector<std::string> ranges;
};

class StrictMacroRange : public GrammarTest {
 protected:
  void Parse(const char* line) {
    INT4 wordBlank = 0;
    SetLine(line, 0, wordBlank);
    STRICTLINE(Work(), Work());
  }
};

TEST_F(StrictMacroRange, TheMacroLanguageGivesTheWholeRange) {
  mCommandCycle().macroKind = 1;
  LocalMacro macro;
  ServiceOverride installed(mMacroArgumentResolver, mSetMacroArgumentResolver, macro);
  Parse("PRINT ALPHA-GAMMA");
  EXPECT_EQ(ArgList(), (Args{Col(2), Col(3), Col(10), Col(11), Col(12), Col(20), Col(21), Col(22)}));
  EXPECT_EQ(macro.ranges, std::vector<std::string>{"ALPHA-GAMMA:3"});
  EXPECT_EQ(Printed(), Lines{});

  Reset();
  Parse("PRINT GAMMA-ALPHA");
  EXPECT_EQ(ArgList(), (Args{Col(22), Col(21), Col(20), Col(12), Col(11), Col(10), Col(3), Col(2)}));
}

TEST_F(StrictMacroRange, RangesTheTablesDoNotHoldOrTheMacroRefuses) {
  mCommandCycle().macroKind = 1;
  LocalMacro macro;
  ServiceOverride installed(mMacroArgumentResolver, mSetMacroArgumentResolver, macro);
  macro.status = -1;
  mSessionClearTranscript();
  Parse("PRINT ALPHA-GAMMA");
  EXPECT_EQ(mSessionTranscript(), Lines{"* ASSERTION FAILED IN MODULE FREEREAD AT LINE 434600"});

  // Refused: the macro language has reported it; the first end is gone too.
  Reset();
  macro.status = 0;
  Parse("PRINT ALPHA-GAMMA");
  EXPECT_EQ(ArgList(), Args{});

  // An unknown name ends the list silently (the macro language reports it).
  Reset();
  macro.status = 1;
  Parse("PRINT ALPHA OMEGA C9");
  EXPECT_EQ(ArgList(), Args{Col(2)});
}

}  // namespace strict_macro_range_test
