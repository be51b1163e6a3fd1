// Ranges walked through a local macro's symbol tables: the block each symbol
// contributes ascending, descending and for a one-symbol range, symbols of another
// kind, constants, the symbol's fields, the internal checks, and a strict-grammar
// range in a local macro. The tables are laid out by hand in the integer view of
// a real work area; the macro language's numbers come from a test's stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/MacroRange.h"
#include "interp/StrictGrammar.h"
#include "qvxservice.h"

namespace {

using namespace grammartest;

// The symbols of the tables: 0 and 1 in the first table, 2 to 4 in the second.
struct Symbol {
  const char* name;
  INT4 kind;
  INT4 current;
  INT4 first, last;  // the worksheet block the macro language gives for it
};
const Symbol kSymbols[] = {
    {"ALPHA", 3, 1, 1, 3},
    {"BETA", 13, 10, 10, 12},  // another declaration class of columns
    {"GAMMA", 3, 20, 20, 25},
    {"DELTA", 99, 30, 30, 31},  // constants
    {"EPSILON", 9, 40, 40, 40},
};
constexpr INT4 kSymbolCount = 5;
constexpr INT4 kEntrySize = 4;  // kind, name position, name length, current number

INT4 g_status = 0;
INT4 g_lastNumber = 0;

// The macro language maps each symbol to its block of kSymbols.
class MappedSymbols : public MacroArgumentResolver {
 public:
  INT4 mapVariable(INT4, INT4, const char* name, INT4 nameLength, INT4, INT4 number, INT4& flag, INT4& first,
                   INT4& last) override {
    g_lastNumber = number;
    for (const Symbol& s : kSymbols)
      if (std::string(name, static_cast<size_t>(nameLength)) == s.name) {
        first = s.first;
        last = s.last;
        flag = 77;
      }
    return g_status;
  }
};

class MacroRange : public GrammarTest {
 protected:
  void SetUp() override {
    GrammarTest::SetUp();
    g_status = 0;
    // Integers: the tables' entries (each with the kind in front) and a name pool.
    INT4 start = 0;
    WRKGET(60, kWorkIntegers, start, Work());
    ASSERT_GT(start, 0);
    const INT4 pool = start + 1 + kSymbolCount * kEntrySize;
    std::string names;
    MacroSymbolTables& tables = mMacroSymbolTables();
    tables.first = {2, start + 1, kEntrySize, pool, 0};
    tables.second = {3, start + 1 + 2 * kEntrySize, kEntrySize, pool, 0};
    for (INT4 i = 0; i < kSymbolCount; ++i) {
      const INT4 entry = start + 1 + i * kEntrySize;
      Work().SetInt(entry - 1, kSymbols[i].kind);
      Work().SetInt(entry, static_cast<INT4>(names.size()) + 1);
      Work().SetInt(entry + 1, static_cast<INT4>(std::strlen(kSymbols[i].name)));
      Work().SetInt(entry + 2, kSymbols[i].current);
      names += kSymbols[i].name;
    }
    std::memcpy(Work().base + WorkArea::IntOffset(pool), names.data(), names.size());
    mappedInstalled_.emplace(mMacroArgumentResolver, mSetMacroArgumentResolver, mapped_);
  }
  void TearDown() override {
    mappedInstalled_.reset();
    GrammarTest::TearDown();
  }

 private:
  MappedSymbols mapped_;
  std::optional<ServiceOverride<MacroArgumentResolver>> mappedInstalled_;
};

TEST_F(MacroRange, BlocksInTheRangeDirection) {
  struct Case {
    INT4 i, a, b, startNumber, endNumber;
    INT4 start, end, step;
  } cases[] = {
      // Ascending from ALPHA (number 2) to GAMMA (number 22): the first symbol from
      // its start to its last number, the first number skipped; the middle one
      // whole; the last from its first number to the end number.
      {0, 0, 2, 2, 22, 3, 3, 1},
      {1, 0, 2, 2, 22, 10, 12, 1},
      {2, 0, 2, 2, 22, 20, 22, 1},
      // Descending from GAMMA (24) to ALPHA (2): each block from its last number down.
      {2, 2, 0, 24, 2, 23, 20, -1},
      {1, 2, 0, 24, 2, 12, 10, -1},
      {0, 2, 0, 24, 2, 3, 2, -1},
      // One symbol: from the start number to the end number, the first skipped.
      {2, 2, 2, 21, 24, 22, 24, 1},
      {2, 2, 2, 24, 21, 23, 21, -1},
  };
  for (const Case& c : cases) {
    INT4 start = 0, end = 0, step = 0;
    MACRANGESTEP(c.i, VT_COL, c.a, c.b, c.startNumber, c.endNumber, start, end, step, Work());
    EXPECT_EQ(start, c.start) << c.i << " " << c.a << " " << c.b;
    EXPECT_EQ(end, c.end) << c.i << " " << c.a << " " << c.b;
    EXPECT_EQ(step, c.step) << c.i << " " << c.a << " " << c.b;
  }
}

TEST_F(MacroRange, SymbolFieldsKindsAndConstants) {
  INT4 start = 0, end = 0, step = 0;
  MACRANGESTEP(1, VT_COL, 0, 2, 2, 22, start, end, step, Work());
  const MacroRangeSymbol& symbol = mMacroRangeSymbol();
  EXPECT_EQ(symbol.RangeSymbolKind, 13);
  EXPECT_EQ(symbol.RangeSymbolLength, 4);
  EXPECT_EQ(symbol.RangeSymbolNumber, 10);  // a middle symbol: its current number
  EXPECT_EQ(g_lastNumber, 10);
  EXPECT_EQ(symbol.RangeSymbolFlag, 77);
  EXPECT_EQ(std::string(symbol.RangeSymbolName.begin(), symbol.RangeSymbolName.begin() + 6), "BETA  ");
  EXPECT_EQ(std::string(symbol.RangeSymbolName.begin() + 4, symbol.RangeSymbolName.end()), std::string(256, ' '));

  // A symbol of another kind contributes nothing; its raw kind is still recorded.
  start = end = step = -5;
  MACRANGESTEP(1, VT_MAT, 0, 2, 2, 22, start, end, step, Work());
  EXPECT_EQ(start, -5);
  EXPECT_EQ(end, -5);
  EXPECT_EQ(step, -5);
  EXPECT_EQ(symbol.RangeSymbolKind, 13);

  // A constant (kinds 9 and 99 count as 2) stands for its first number only.
  MACRANGESTEP(3, VT_CONST, 2, 4, 5, 40, start, end, step, Work());
  EXPECT_EQ(symbol.RangeSymbolNumber, 30);
  EXPECT_EQ(start, 30);
  EXPECT_EQ(end, 30);
  EXPECT_EQ(step, 1);
  MACRANGESTEP(4, VT_CONST, 2, 4, 5, 44, start, end, step, Work());
  EXPECT_EQ(symbol.RangeSymbolNumber, 44);  // the last symbol: the end number
  EXPECT_EQ(start, 40);
  EXPECT_EQ(end, 44);

  EXPECT_EQ(mRangeSymbolKind(11), 1);
  EXPECT_EQ(mRangeSymbolKind(14), 4);
  EXPECT_EQ(mRangeSymbolKind(9), 2);
  EXPECT_EQ(mRangeSymbolKind(3), 3);
}

std::vector<std::string> g_checks;
struct RecordedChecks : InternalCheckReport {
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
  }
};

TEST_F(MacroRange, InconsistentTablesAreInternalChecks) {
  RecordedChecks recorded;
  ServiceOverride installed(mInternalCheckReport, mSetInternalCheckReport, recorded);
  g_checks.clear();
  INT4 start = 0, end = 0, step = 0;
  g_status = -1;
  MACRANGESTEP(0, VT_COL, 0, 2, 2, 22, start, end, step, Work());
  g_status = 0;
  // A name longer than 260 characters.
  Work().SetInt(mMacroSymbolTables().first.base + 1, 300);
  MACRANGESTEP(0, VT_COL, 0, 2, 2, 22, start, end, step, Work());
  EXPECT_EQ(g_checks, (std::vector<std::string>{"FREEREAD630200", "FREEREAD630400"}));
}

// The strict grammar's range in a local macro: the macro language resolves the
// names, the range is walked through the tables.
// It also resolves ALPHA and GAMMA and, while the tables hold them, numbers the symbols.
class LocalMacro : public MappedSymbols {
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
  INT4 symbolNumber(const char* name, INT4 length) override {
    if (!tablesHoldSymbols) return MappedSymbols::symbolNumber(name, length);
    const std::string wanted(name, static_cast<size_t>(length));
    for (INT4 i = 0; i < kSymbolCount; ++i)
      if (wanted == kSymbols[i].name) return i;
    return -1;
  }

  bool tablesHoldSymbols = true;
};

TEST_F(MacroRange, StrictRangeInALocalMacro) {
  mInterpreterState().macroKind = 1;
  LocalMacro macro;
  ServiceOverride installed(mMacroArgumentResolver, mSetMacroArgumentResolver, macro);
  INT4 wordBlank = 0;
  SetLine("PRINT ALPHA-GAMMA", 0, wordBlank);
  STRICTLINE(Work(), Work());
  EXPECT_EQ(ArgList(), (Args{Col(2), Col(3), Col(10), Col(11), Col(12), Col(20), Col(21), Col(22)}));
  EXPECT_EQ(Printed(), Lines{});

  // A name the macro's tables do not hold.
  Reset();
  macro.tablesHoldSymbols = false;
  mSessionClearTranscript();
  SetLine("PRINT ALPHA-GAMMA", 0, wordBlank);
  STRICTLINE(Work(), Work());
  EXPECT_EQ(mSessionTranscript(), Lines{"* ASSERTION FAILED IN MODULE FREEREAD AT LINE 434600"});
  // An unknown name ends the list silently (the macro language reports it).
  Reset();
  SetLine("PRINT ALPHA OMEGA C9", 0, wordBlank);
  STRICTLINE(Work(), Work());
  EXPECT_EQ(ArgList(), Args{Col(2)});
}

}  // namespace
