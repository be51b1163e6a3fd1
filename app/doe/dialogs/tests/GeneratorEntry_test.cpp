// The generators dialog's entries of a two-level design: added factors' generator
// words and block generators, with each refusal's message.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "doe/dialogs/GeneratorEntry.h"

namespace {

// A two-level design of k factors in n base runs, with the given added factors.
std::unique_ptr<DOEDesign> Design(UINT2 factors, UINT2 runs, UINT2 added = 0) {
  auto d = std::make_unique<DOEDesign>();
  std::memset(d.get(), 0, sizeof(DOEDesign));
  d->u4DesignKind = kDOEFractional;
  d->u2Factors = factors;
  d->u2Runs = runs;
  d->u2Replicates = 1;
  d->u2AddFactors = added;
  return d;
}

struct Refusal {
  UINT2 factors;
  UINT2 runs;
  const char* entry;
  const char* message;
};

TEST(GeneratorEntry, AddedGeneratorRefusals) {
  // 4 factors in 8 runs: letters A to G, so E, F and G can be added.
  const Refusal cases[] = {
      {4, 8, "F=ABD", "Factors must be specified in consecutive order from E through G."},
      {4, 8, "E=ABC G=ABD", "Factors must be specified in consecutive order from E through G."},
      {4, 8, "E=AE", "Valid factors for generators are A through D."},
      {4, 8, "E=ABA", "Duplicate factors found in generator ABA."},
      {4, 8, "H=ABC", "Valid factors are E through G."},
      {4, 8, "EF=ABC", "Valid factors are E through G."},
      {4, 8, "E=", "Valid factors are E through G."},
      {4, 8, "E ABC", "Valid factors are E through G."},
      {4, 8, "E=ABC E=ABD", "E is a duplicate factor."},
      {4, 8, "E= ,F=ABD", "No generator is specified for factor E"},
      // 6 factors in 8 runs: only G is left.
      {6, 8, "H=ABC", "G is the only valid factor."},
      // 3 factors in 4 runs: letters A to C, nothing is addable.
      {3, 4, "D=AB", "No factors can be added."},
  };
  for (const Refusal& c : cases) {
    auto d = Design(c.factors, c.runs);
    const DOEEntryResult r = mDOEReadAddedGenerators(*d, c.entry);
    EXPECT_FALSE(r.ok) << c.entry;
    EXPECT_EQ(r.message, c.message) << c.entry;
    EXPECT_EQ(d->u2AddFactors, 0) << c.entry;
  }
}

TEST(GeneratorEntry, AddedGeneratorsAreStoredInTheirEntries) {
  // The same generators written three ways read alike.
  for (const char* entry : {"E=ABC F=ABD", "E=ABC, F = ABD", "  e = abc ,  f=abd  ", "F=ABD E=ABC"}) {
    auto d = Design(4, 8);
    const DOEEntryResult r = mDOEReadAddedGenerators(*d, entry);
    ASSERT_TRUE(r.ok) << entry << ": " << r.message;
    EXPECT_EQ(d->u2AddFactors, 2) << entry;
    EXPECT_STREQ(d->aFactor[4].szGenerator, "ABC") << entry;
    EXPECT_STREQ(d->aFactor[5].szGenerator, "ABD") << entry;
    // New added factors get their letter as name and the levels -1 and +1.
    EXPECT_STREQ(d->aFactor[5].szName, "F") << entry;
    EXPECT_EQ(d->aFactor[5].dLow, -1.0) << entry;
    EXPECT_EQ(d->aFactor[5].dHigh, 1.0) << entry;
  }
}

TEST(GeneratorEntry, FewerAddedFactorsKeepTheirEntriesAndAnEmptyEntryRemovesAll) {
  auto d = Design(4, 8, 3);
  std::strcpy(d->aFactor[4].szName, "Temp");
  ASSERT_TRUE(mDOEReadAddedGenerators(*d, "E=BCD").ok);
  EXPECT_EQ(d->u2AddFactors, 1);
  EXPECT_STREQ(d->aFactor[4].szName, "Temp");  // an existing added factor keeps its name
  ASSERT_TRUE(mDOEReadAddedGenerators(*d, "   ").ok);
  EXPECT_EQ(d->u2AddFactors, 0);
}

TEST(GeneratorEntry, FoldingDoublesTheLettersAvailable) {
  // 4 factors in 8 runs folded: 16 runs give letters A to P (15 of them).
  auto d = Design(4, 8);
  d->u4Fold = 1;
  EXPECT_EQ(mDOEReadAddedGenerators(*d, "Q=AB").message, "Valid factors are E through P.");
  EXPECT_TRUE(mDOEReadAddedGenerators(*d, "E=AB F=AC G=AD H=BC").ok);
  EXPECT_EQ(d->u2AddFactors, 4);
}

TEST(GeneratorEntry, BlockGeneratorLimitHalvesTheRuns) {
  struct Case {
    UINT2 runs, replicates, limit;
  };
  // 16 -> 8 -> 4 -> 2: three halvings; 2 runs never halve; 4 once.
  const Case cases[] = {{16, 1, 3}, {8, 1, 2}, {4, 1, 1}, {2, 1, 0}, {8, 2, 3}, {128, 2, 7}, {12, 1, 3}, {3, 1, 1}};
  for (const Case& c : cases) {
    auto d = Design(4, c.runs);
    d->u2Replicates = c.replicates;
    EXPECT_EQ(mDOEBlockGeneratorLimit(*d), c.limit) << c.runs << " runs x " << c.replicates;
  }
}

TEST(GeneratorEntry, BlockGeneratorRefusals) {
  struct Case {
    UINT2 factors, runs;
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {4, 16, "AB AC AD BC", "Only 3 blocks can be added."},
      {2, 4, "A B", "Only 1 block can be added."},
      {2, 2, "AB", "No blocks can be added."},
      {4, 16, "AB,AB", "AB is a duplicate block."},
      {4, 16, "ab AB", "AB is a duplicate block."},
      {4, 16, "ABE", "Valid factors for generators are A through D."},
      {4, 16, "ABB", "Duplicate factors found in generator ABB."},
  };
  for (const Case& c : cases) {
    auto d = Design(c.factors, c.runs);
    const DOEEntryResult r = mDOEReadBlockGenerators(*d, c.entry);
    EXPECT_FALSE(r.ok) << c.entry;
    EXPECT_EQ(r.message, c.message) << c.entry;
    EXPECT_EQ(d->u2BlockGens, 0) << c.entry;
  }
}

TEST(GeneratorEntry, BlockGeneratorsAreStored) {
  auto d = Design(4, 16, 1);  // E added: letters A to E are valid
  ASSERT_TRUE(mDOEReadBlockGenerators(*d, " ab, cde  BD ").ok);
  EXPECT_EQ(d->u2BlockGens, 3);
  EXPECT_STREQ(d->aszBlockGen[0], "AB");
  EXPECT_STREQ(d->aszBlockGen[1], "CDE");
  EXPECT_STREQ(d->aszBlockGen[2], "BD");
  ASSERT_TRUE(mDOEReadBlockGenerators(*d, "").ok);
  EXPECT_EQ(d->u2BlockGens, 0);
}

TEST(GeneratorEntry, BlockGeneratorsNeverPassTheRecordsSix) {
  // 128 runs with 2 replicates would allow 7; the record holds 6.
  auto d = Design(8, 128);
  d->u2Replicates = 2;
  EXPECT_TRUE(mDOEReadBlockGenerators(*d, "A B C D E F").ok);
  EXPECT_EQ(d->u2BlockGens, 6);
  const DOEEntryResult r = mDOEReadBlockGenerators(*d, "A B C D E F G");
  EXPECT_EQ(r.message, "Only 6 blocks can be added.");
  EXPECT_EQ(d->u2BlockGens, 0);
  EXPECT_EQ(d->szVersion[0], '\0');  // the text after the generators is untouched
}

}  // namespace
