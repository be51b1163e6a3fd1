// The free argument grammar in a local macro, with the macro language's services:
// letters are macro names, and a name no routine declares cancels the command.
#include <gtest/gtest.h>

#include "interp/CommandCycle.h"
#include "interp/tests/grammar_test_support.h"
#include "qvxservice.h"

namespace free_grammar_macro_names_test {

using namespace grammartest;

class FreeGrammar : public GrammarTest {};

// In a local macro letters are macro names: the macro language appends what they
// stand for; the first line's start moves past the command word.
INT4 g_names = 0;
class SubstituteName : public MacroArgumentResolver {
 public:
  void subArgs(const char*, INT4, INT4& position, INT4& group, INT4&) override {
    ++g_names;
    mParsedCommand().ArgCount += 1;
    const INT4 n = mParsedCommand().ArgCount;
    mParsedCommand().ArgKind[n - 1] = VT_COL;
    mParsedCommand().ArgRef[n - 1] = 50;
    mParsedCommand().ArgGroup[n - 1] = group;
    mSetArgTypedOrVariableNumber(n, 50);
    INT4 p = position;
    while (mIsCharAlpha(mParsedCommand().InputLine[static_cast<size_t>(p - 1)])) ++p;
    position = p;
  }
};

TEST_F(FreeGrammar, LocalMacroNames) {
  mCommandCycle().macroKind = 1;
  {
    SubstituteName substitute;
    ServiceOverride installed(mMacroArgumentResolver, mSetMacroArgumentResolver, substitute);
    g_names = 0;
    Free("PLOTX XVAR 7 '*' (YVAR)");
    EXPECT_EQ(g_names, 2);  // XVAR and YVAR, not the command word's rest
    EXPECT_EQ(ArgList(), (Args{Col(50), Num(7), Num(kMissing), Col(50, 1)}));
  }
  // The macro language's own services: with no routine's tables the name is
  // undeclared, which cancels the command.
  Reset();
  Free("PRINT XVAR 5");
  EXPECT_EQ(ArgList(), Args{});
  EXPECT_EQ(Printed(), Lines{"** ERROR ** Undeclared variable: XVAR"});
}

}  // namespace free_grammar_macro_names_test
