// The macro symbol tables: sizes, hashing with chains inside the table, lookups
// with suffixes, resolution of a name suffix, the mapping to worksheet variables
// and the reverse lookup that prints a worksheet variable under its macro name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/TranscriptHost.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "interp/SessionServices.h"

namespace {

// A table of S entries and its names; Enter adds a symbol (kind, name, first,
// last suffix, value) through MINST.
struct Table {
  explicit Table(INT4 symbols) : size(MTABSIZE(symbols)), words(static_cast<size_t>(size * kSymbolWords), -1) {
    names.reserve(256);  // data() must stay put while the table is used
  }
  void Enter(INT4 kind, const std::string& name, INT4 first, INT4 last, INT4 value) {
    const INT4 position = static_cast<INT4>(names.size()) + 1;
    names += name;
    const std::vector<INT4> record{kind, position, static_cast<INT4>(name.size()), first, last, order++};
    MINST(words, size, record, value, names.data());
  }
  INT4 Find(const std::string& name) const {
    INT4 hash = 0, found = 0, kind = 0, free = 0, first = 0, last = 0, value = 0;
    MHLOOK(words, size, name.data(), static_cast<INT4>(name.size()), names.data(), hash, found, kind, free, first,
           last, value);
    return found < 0 ? -1 : value;
  }
  MacroTableView View() { return MacroTableView{words, size, names.data()}; }
  INT4 size;
  std::vector<INT4> words;
  std::string names;
  INT4 order = 0;
};

class MacroSymbolsTest : public worktest::WorkAreaTest {};

TEST(MacroSymbolTable, SizeForSymbolCounts) {
  const struct {
    INT4 n, size;
  } cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 5}, {4, 5}, {8, 11}, {41, 51}};
  for (const auto& c : cases) EXPECT_EQ(MTABSIZE(c.n), c.size) << c.n;
}

TEST_F(MacroSymbolsTest, LookupIgnoresCaseAndChainsSurviveDeletingTheirHead) {
  Table t(4);  // 5 entries
  ASSERT_EQ(t.size, 5);
  // A (65), F (70) and K (75) all hash to slot 0: one chain of three.
  t.Enter(3, "A", 0, 0, 11);
  t.Enter(3, "F", 0, 0, 12);
  t.Enter(3, "K", 0, 0, 13);
  t.Enter(2, "Alpha", 0, 0, 14);
  EXPECT_EQ(t.Find("alpha"), 14);
  EXPECT_EQ(t.Find("ALPHA"), 14);
  EXPECT_EQ(t.Find("ALPH"), -1);
  EXPECT_EQ(t.Find("k"), 13);
  EXPECT_EQ(t.words[kSymLink], 1) << "the chain of slot 0 goes on in the next free slot";

  MDELET(t.words, t.size, 0, t.names.data());  // the head of the chain: A
  EXPECT_EQ(t.Find("A"), -1);
  EXPECT_EQ(t.Find("F"), 12);
  EXPECT_EQ(t.Find("K"), 13);
  EXPECT_EQ(t.Find("Alpha"), 14);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
}

TEST_F(MacroSymbolsTest, LookupWithSuffixes) {
  Table t(4);
  t.Enter(3, "X", 1, 5, 10);  // X.1-X.5 at local numbers 10 to 14
  t.Enter(2, "N", 0, 0, 4);   // a plain constant
  t.Enter(9, "CNT", 0, 0, 6); // count variable
  t.Enter(4, "M", 2, 3, kSymNoStorage);
  const struct {
    const char* name;
    INT4 suffix, value, how;
  } cases[] = {
      {"X", 3, 12, 2},   // 10 - 1 + 3
      {"X", 7, -2, -1},  // outside 1..5
      {"N", 0, 4, 2},    // no suffix written: first and last 0
      {"N", 3, -2, -1},  // a suffix on a name without one
      {"N", -1, 4, -1},
      {"CNT", 0, 6, 1},  // constant-like: the value unchanged
      {"M", 2, kSymNoStorage, -1},
      {"X", -1, -2, -1},  // a suffixed column without its suffix
  };
  for (const auto& c : cases) {
    INT4 hash = 0, found = 0, free = 0;
    MLOOK(t.words, t.size, {}, c.name, static_cast<INT4>(std::string(c.name).size()), c.suffix, t.names.data(), hash,
          found, free);
    EXPECT_EQ(mMacroLookup().foundValue, c.value) << c.name << "." << c.suffix;
    EXPECT_EQ(mMacroLookup().foundHow, c.how) << c.name << "." << c.suffix;
  }
}

TEST_F(MacroSymbolsTest, ExplicitReferencesMapAndOthersAreAnInternalError) {
  EXPECT_EQ(GTOM(3, 1012, {}), 12);
  EXPECT_EQ(GTOM(2, 1012, {}), 12);
  EXPECT_EQ(GTOM(4, 105, {}), 5);
  EXPECT_EQ(mSessionTranscript(), std::vector<std::string>{});
  EXPECT_EQ(GTOM(3, 2001, {}), -1);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 6);
  EXPECT_EQ(mSessionTranscript(), std::vector<std::string>{"** ERROR ** Internal ERROR in GTOM"});
}

TEST_F(MacroSymbolsTest, LocalNumbersMapThroughTheGhostMap) {
  std::vector<INT4> maps(1050, -1);
  mMacroStore().localLow[3] = 1;
  mMacroStore().localHigh[3] = 500;
  maps[0] = 900;    // column local 1
  maps[1] = 700;    // column local 2: not next to local 1
  maps[500] = 88;   // constant local 1 (its range is empty)
  EXPECT_EQ(GTOM(3, 2, maps), 700);
  EXPECT_EQ(GTOM(2, 1, maps), -1);

  // The reverse lookup follows the map element by element.
  Table t(1);
  t.Enter(3, "Y", 1, 2, 1);
  char name[16] = {};
  ASSERT_TRUE(MFINDVAR(3, 700, t.View(), {}, maps, name, 16));
  EXPECT_EQ(std::string(name, static_cast<size_t>(mMacroLookup().tokenLength)), "Y.2");
  EXPECT_FALSE(MFINDVAR(3, 899, t.View(), {}, maps, name, 16));
}

TEST_F(MacroSymbolsTest, NameSuffixTakesTheRoundedValueOfItsConstant) {
  Table t(2);
  t.Enter(3, "X", 1, 5, 1001);  // X.1-X.5 are C1 to C5
  t.Enter(2, "K", 0, 0, 1007);  // K is K7
  MacroFrameTables& frame = mMacroFrameTables();
  frame.routine = t.View();
  frame.declarationCount = 2;
  const std::string token = "X.K";
  const struct {
    double k;
    INT4 suffix, value;
  } cases[] = {{2.5, 3, 1003}, {2.4, 2, 1002}, {-1.0, -1, -2}, {6.0, 6, -2}};
  for (const auto& c : cases) {
    mSetConstValue(7, c.k);
    mMacroLookup().suffixLength = 1;
    INT4 suffix = -1;
    MRESNAME(token.data(), 1, suffix);
    EXPECT_EQ(suffix, c.suffix) << c.k;
    EXPECT_EQ(mMacroLookup().foundValue, c.value) << c.k;
  }
}

TEST_F(MacroSymbolsTest, VariableNamesInAField) {
  Table t(2);
  t.Enter(13, "X", 1, 20, 1001);  // argument X.1-X.20 bound to C1 to C20
  t.Enter(2, "TOTAL", 0, 0, 1004);
  mMacroFrameTables().routine = t.View();
  mMacroFrameTables().declarationCount = 2;
  const struct {
    INT4 kind, number, width, justification;
    const char* text;
  } cases[] = {
      {3, 12, 3, 1, ".12"}, {3, 12, 6, 1, "  X.12"}, {3, 12, 6, -1, "X.12  "},
      {3, 12, 6, 0, " X.12 "}, {2, 4, 7, 0, " TOTAL "}, {3, 1, 4, 1, " X.1"},
  };
  for (const auto& c : cases) {
    std::string field(static_cast<size_t>(c.width), '#');
    EXPECT_EQ(mMacroVariableName(c.kind, c.number, FSTRING{field.data(), c.width}, c.width, c.width, c.justification),
              1);
    EXPECT_EQ(field, c.text);
  }
  std::string field = "####";
  EXPECT_EQ(mMacroVariableName(3, 21, FSTRING{field.data(), 4}, 4, 4, 1), 0);
  EXPECT_EQ(field, "####");
}

}  // namespace
