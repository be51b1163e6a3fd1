// The macro language's variable references, suffixed names, quoted texts and flags.
#include <gtest/gtest.h>

#include <string>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/tests/output_test_support.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroServices.h"

namespace {

// Turns variable names into a kind and a number and back again, and follows the flag kept for each
// variable. A plain reference is read in one call; a name that may have a suffix is first split at
// its dot, and the resulting base length and suffix are then passed on to be resolved. The lookup
// record, the flags and the macro kind are shared state that outlasts a call, so the order of
// calls within a test matters. Cases that read a stored constant use a second fixture with a
// worksheet behind it.
class MacroNamesTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    mMacroKind() = -99;
  }
};

TEST_F(MacroNamesTest, ExplicitReferences) {
  struct Case {
    std::string text;
    // Encoded is the number plus 1000 for C and K, and plus 100 for M: C12 gives 1012 and M5 gives
    // 105. Text that is no reference gives -1 in all three. C4294967297 is 2^32 + 1, which would
    // pass for C1 if its digits were allowed to wrap in 32 bits.
    INT4 kind, encoded, number;
  } cases[] = {
      {"C12", 3, 1012, 12},   {"c012", 3, 1012, 12}, {"K1000", 2, 2000, 1000}, {"M5", 4, 105, 5},
      {"M100", 4, 200, 100},  {"C0", -1, -1, -1},    {"C1001", -1, -1, -1},    {"Cx", -1, -1, -1},
      {"C12A", -1, -1, -1},   {"C", -1, -1, -1},     {"X12", -1, -1, -1},      {"M101", -1, -1, -1},
      {"M500", -1, -1, -1},   {"C4294967297", -1, -1, -1},
  };
  for (const Case& c : cases) {
    INT4 kind = 0, encoded = 0, number = 0;
    MPARSEVAR(c.text.data(), static_cast<INT4>(c.text.size()), kind, encoded, number);
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(encoded, c.encoded) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
}

// The stored constants live in the current worksheet.
class MacroIndirectTest : public worktest::WorkAreaTest {};

// The value of K3 becomes the column number when it lies close enough to a whole number: 7.004 and
// 6.996 both mean C7, while 7.5 means nothing. The result must also lie within 1 to 1000, so 1001
// is refused.
TEST_F(MacroIndirectTest, IndirectReferenceTakesTheStoredConstant) {
  struct Case {
    double k3;
    INT4 number;  // -1: no reference
  } cases[] = {{7.004, 7}, {7.5, -1}, {6.996, 7}, {0.005, -1}, {1001, -1}, {1000, 1000}};
  for (const Case& c : cases) {
    mSetConstValue(3, c.k3);
    INT4 kind = 0, encoded = 0, number = 0;
    MPARSEVAR("CK3", 3, kind, encoded, number);
    EXPECT_EQ(number, c.number) << c.k3;
    EXPECT_EQ(kind, c.number > 0 ? 3 : -1) << c.k3;
    EXPECT_EQ(encoded, c.number > 0 ? c.number + 1000 : -1) << c.k3;
  }
  // Without a number after the K there is no constant to look up.
  INT4 kind = 0, encoded = 0, number = 0;
  MPARSEVAR("CK", 2, kind, encoded, number);
  EXPECT_EQ(kind, -1);
}

TEST_F(MacroNamesTest, SuffixSplitAtTheFirstDot) {
  struct Case {
    std::string token;
    // A suffix of -1 means text that is not a number, as in X.K, and is no error. Zero stands for
    // no suffix as well as for a bad one, so "XYZ" and "X." are told apart by the reported error.
    INT4 base, suffixLength, suffix;
    bool error;
  } cases[] = {
      {"XYZ", 3, 0, 0, false},      {"X.K", 1, 1, -1, false},     {"X.12", 1, 2, 12, false},
      {"AB.999999", 2, 6, 999999, false}, {"X.1234567", 1, 7, 0, true}, {"X.0", 1, 1, 0, true},
      {"X.", 1, 0, 0, true},        {"X.1A", 1, 2, 0, true},
  };
  for (const Case& c : cases) {
    // Clears the output and the severity of the case before, since a good name must leave no lines
    // at all.
    Reset();
    mMacroProcessor() = MacroProcessor{};
    INT4 base = 0, suffixLength = 0, suffix = 0;
    PARSESUFFIX(c.token.data(), static_cast<INT4>(c.token.size()), base, suffixLength, suffix);
    EXPECT_EQ(base, c.base) << c.token;
    EXPECT_EQ(suffixLength, c.suffixLength) << c.token;
    EXPECT_EQ(suffix, c.suffix) << c.token;
    if (c.error) {
      EXPECT_EQ(Shown(), (outtest::Lines{"** ERROR ** Illegal suffixed variable: " + c.token})) << c.token;
      EXPECT_EQ(mMacroProcessor().lastSeverity, 4) << c.token;
    } else {
      EXPECT_TRUE(Shown().empty()) << c.token;
    }
  }
}

TEST_F(MacroNamesTest, CommandLineNamesResolveExplicitReferences) {
  mMacroKind() = 2;
  struct Case {
    std::string token;
    INT4 kind, number;
  } cases[] = {{"C7", 3, 7}, {"k2", 2, 2}, {"M3", 4, 3}, {"C1001", -1, -1}, {"WIDTH", -1, -1}};
  for (const Case& c : cases) {
    INT4 base = 0, suffixLength = 0, suffix = 0, kind = 0, number = 0;
    const INT4 length = static_cast<INT4>(c.token.size());
    PARSESUFFIX(c.token.data(), length, base, suffixLength, suffix);
    // Needs the base length and suffix that PARSESUFFIX has just set. C1001 splits without
    // complaint and is refused only here, because its number is out of range.
    RESOLVESUFFIX(c.token.data(), length, base, suffix, kind, number);
    EXPECT_EQ(kind, c.kind) << c.token;
    EXPECT_EQ(number, c.number) << c.token;
    EXPECT_EQ(mMacroLookup().foundKind, c.kind) << c.token;
    // Explicit references are recorded as found in way 2; a failed lookup puts -1 in both fields,
    // so an earlier success does not linger.
    EXPECT_EQ(mMacroLookup().foundHow, c.kind > 0 ? 2 : -1) << c.token;
  }
}

TEST_F(MacroNamesTest, QuotedTextsLoseTheirDoubledQuotes) {
  struct Case {
    std::string inner, out;
  } cases[] = {{"it''s", "it's"}, {"say \"\"hi\"\"", "say \"hi\""}, {"a'", "a'"}, {"", ""}};
  for (const Case& c : cases) {
    char out[32] = {};
    // Begins at -1 so that the empty text must set the length to 0 itself. Doubled quotes of
    // either sort shrink to one, and a lone quote stays.
    INT4 n = -1;
    MQTSCAN(c.inner.data(), static_cast<INT4>(c.inner.size()), out, n, 20);
    EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.out) << c.inner;
  }
  char out[4] = {};
  INT4 n = 0;
  // With limit 2 three characters are kept and the rest is dropped with an error. The fourth
  // element of the array stays zero.
  MQTSCAN("abcde", 5, out, n, 2);  // the area holds limit + 1 characters
  EXPECT_EQ(std::string(out, static_cast<size_t>(n)), "abc");
  EXPECT_EQ(Shown(), (outtest::Lines{"** ERROR ** Text data overflow."}));
}

TEST_F(MacroNamesTest, SuffixDigitsAreAppended) {
  struct Case {
    // Zero means no suffix: neither a dot nor a digit is added.
    INT4 number;
    std::string suffixed, numbered;
  } cases[] = {{0, "X", "X"}, {7, "X.7", "X7"}, {10, "X.10", "X10"}, {999999, "X.999999", "X999999"}};
  for (const Case& c : cases) {
    char text[16] = "X";
    INT4 length = 0;
    MAPPSUF(text, 1, c.number, length);
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.suffixed);
    // A fresh buffer, because MAPPSUF has already extended the first one in place.
    char plain[16] = "X";
    MAPPNUM(plain, 1, c.number, length);
    EXPECT_EQ(std::string(plain, static_cast<size_t>(length)), c.numbered);
  }
}

TEST_F(MacroNamesTest, FlagsRiseAndFall) {
  // The first call raises a blank flag to G, and further calls switch between G and M. The
  // lowering call steps M down to G and then G to blank, so two of them are needed to clear an M.
  MVARCHK(3, 5);
  EXPECT_EQ(mMacroFlag(3, 5), 'G');
  MVARCHK(3, 5);
  EXPECT_EQ(mMacroFlag(3, 5), 'M');
  MVARCHK(3, 5);
  EXPECT_EQ(mMacroFlag(3, 5), 'G');
  MVARCHK(3, 5);
  EXPECT_EQ(MVARGHOST(3, 5), 1);
  EXPECT_EQ(MVARKNOWN(3, 5), 1);
  MVARCHKF(3, 5);
  EXPECT_EQ(mMacroFlag(3, 5), 'G');
  MVARCHKF(3, 5);
  EXPECT_EQ(mMacroFlag(3, 5), ' ');
  EXPECT_EQ(MVARGHOST(3, 5), 0);
  // Kind 1 answers 0 without an assertion, which the empty output at the end confirms.
  EXPECT_EQ(MVARGHOST(1, 5), 0);  // no variable kind

  // 1000 is the last number of its kind, so this also tests the upper edge of the flags.
  MVARCHK(2, 1000);
  EXPECT_EQ(MVARGHOST(2, 1000), 1);
  EXPECT_EQ(mMacroFlag(3, 1000), ' ');  // the kinds keep separate flags
  EXPECT_EQ(MVARFLAG(2, 1000), 0);      // only while a local macro runs
  mMacroKind() = 1;
  EXPECT_EQ(MVARFLAG(2, 1000), 1);
  EXPECT_EQ(MVARFLAG(2, 999), 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MacroNamesTest, FlagOfNoVariableIsAnAssertion) {
  // A number beyond the range of its kind still gets the answer 0, but the assertion is printed.
  // The two calls below do the same with number 0, just under the range.
  EXPECT_EQ(MVARGHOST(4, 1001), 0);
  MVARCHK(2, 0);
  MVARCHKF(3, 0);
  // Joined into one string because only fragments are looked for; the rest of the assertion text
  // is left open.
  std::string shown;
  for (const std::string& line : Shown()) shown += line + "\n";
  for (const char* line : {"MRUTIL", "LINE 422800", "LINE 425100", "LINE 430500"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
}

}  // namespace
