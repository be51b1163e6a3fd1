// The "Factorial Designs" dialog's OK check: a specified design, and its total runs
// within the limit of its kind, counted without wrapping around.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "doe/dialogs/FactorialAccept.h"

namespace {

std::unique_ptr<DOEDesign> Design(UINT4 kind, UINT2 factors, UINT2 runs, UINT2 replicates) {
  auto d = std::make_unique<DOEDesign>();
  std::memset(d.get(), 0, sizeof(DOEDesign));
  d->u4DesignKind = kind;
  d->u2Factors = factors;
  d->u2Runs = runs;
  d->u2Replicates = replicates;
  d->u2Blocks = 1;
  d->bDesignValid = 1;
  d->u2TotalRuns = 7;  // a stale total a refusal must leave alone
  return d;
}

std::string TooMany(long long total, int most) {
  return "Total number of runs (" + std::to_string(total) + ") exceeds " + std::to_string(most) +
         ".  To lower this value, reduce the number of runs, blocks, replicates, center points, text levels, or eliminate folding.";
}

TEST(FactorialAccept, ADesignOfTheChosenKindAndFactorsMustBeSpecified) {
  struct Case {
    UINT4 valid, kind, factors;
  };
  // Not valid; valid but another kind; valid but another number of factors.
  const Case cases[] = {{0, kDOEFullFactorial, 4}, {1, kDOEPlackettBurman, 4}, {1, kDOEFullFactorial, 5}};
  for (const Case& c : cases) {
    auto d = Design(kDOEFullFactorial, 4, 16, 1);
    d->bDesignValid = c.valid;
    const DOEEntryResult r = mDOEFactorialAcceptCheck(*d, c.kind, static_cast<UINT2>(c.factors));
    EXPECT_EQ(r.message, "Please specify a design.") << c.valid << ' ' << c.kind << ' ' << c.factors;
    EXPECT_EQ(d->u2TotalRuns, 7);
  }
}

TEST(FactorialAccept, TotalRunsAgainstTheLimitOfTheKind) {
  struct Case {
    UINT4 kind;
    UINT2 factors, runs, replicates;
    UINT4 fold, centre;
    UINT4 levels;  // of every factor of a general full factorial
    long long total;
    bool ok;
  };
  const Case cases[] = {
      {kDOEFullFactorial, 4, 16, 1, 0, 0, 0, 16, true},
      {kDOEFractional, 7, 8, 125, 0, 0, 0, 1000, true},           // exactly 1000
      {kDOEFractional, 7, 8, 125, 0, 1, 0, 1001, false},          // one centre point more
      {kDOEFractional, 5, 32, 40, 0, 0, 0, 1280, false},
      {kDOEFractional, 5, 32, 31, 1, 0, 0, 1984, false},          // folding doubles the runs
      {kDOEPlackettBurman, 11, 12, 84, 0, 0, 0, 1008, false},
      // A general full factorial has no 1000-run limit, only what the record counts.
      {kDOEGeneralFactorial, 3, 0, 10, 0, 0, 10, 10000, true},
      {kDOEGeneralFactorial, 2, 0, 10, 0, 0, 10, 1000, true},
      {kDOEGeneralFactorial, 5, 0, 1, 0, 0, 10, 100000, false},
      {kDOEGeneralFactorial, 4, 0, 7, 0, 0, 10, 70000, false},    // would store 4464 when cut to 16 bits
  };
  for (const Case& c : cases) {
    auto d = Design(c.kind, c.factors, c.runs, c.replicates);
    d->u4Fold = c.fold;
    d->u4CenterPts = c.centre;
    for (UINT2 i = 0; i < c.factors; ++i) d->aFactor[i].u4Levels = c.levels;
    const DOEEntryResult r = mDOEFactorialAcceptCheck(*d, c.kind, c.factors);
    const int most = c.kind == kDOEGeneralFactorial ? 65535 : 1000;
    EXPECT_EQ(r.ok, c.ok) << c.total;
    EXPECT_EQ(r.message, c.ok ? std::string() : TooMany(c.total, most)) << c.total;
    EXPECT_EQ(d->u2TotalRuns, c.ok ? c.total : 7) << c.total;
  }
}

TEST(FactorialAccept, HugeCentrePointCountsDoNotWrapAround) {
  // 4e9 centre points (the record's field is 32 bits unsigned) must not wrap to a
  // negative total that passes; the total stops at the largest 32-bit count.
  auto d = Design(kDOEFullFactorial, 4, 16, 1);
  d->u4CenterPts = 4000000000u;
  const DOEEntryResult r = mDOEFactorialAcceptCheck(*d, kDOEFullFactorial, 4);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, TooMany(2147483647LL, 1000));
  EXPECT_EQ(d->u2TotalRuns, 7);
}

}  // namespace
