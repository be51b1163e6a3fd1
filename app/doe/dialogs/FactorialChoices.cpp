/*
 * Carries the dialog's choices into the design record in two steps around the "Designs..."
 * sub-dialog. mDOEApplyFactorialChoices runs first and resets, keeps or clears the design;
 * mDOEStoreTwoLevelChoice then writes the chosen row and marks the design valid.
 * factorsInitialized links the two: it tells the second step whether the first has already dealt
 * with the factor entries.
 */
#include "doe/dialogs/FactorialChoices.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "doe/design/DesignTerms.h"

UINT2 mDOEFactorialMostFactors(UINT4 kind) {
  switch (kind) {
    case kDOEPlackettBurman: return 47;
    case kDOEGeneralFactorial: return 9;
    default: return 15;
  }
}

bool mDOEBothTwoLevel(UINT4 oldKind, UINT4 newKind) {
  return oldKind <= kDOEFractional && newKind <= kDOEFractional;
}

// Up to 7 factors the order equals the count; 8 to 10 give 4, and more give 3.
UINT2 mDOEMostAliasOrder(INT4 n) { return static_cast<UINT2>(n <= 7 ? n : n <= 10 ? 4 : 3); }

namespace {

// Only the generator survives the clearing. A general factorial's numeric levels stay 0, the other
// kinds get -1 and 1.
void DefaultEntry(DOEFactor& factor, INT4 index, bool general) {
  const std::string generator(factor.szGenerator, strnlen(factor.szGenerator, sizeof factor.szGenerator));
  memset(&factor, 0, sizeof factor);
  memcpy(factor.szGenerator, generator.data(), generator.size());
  const std::string letters = mDOEFactorLetter(index + 1);
  memcpy(factor.szName, letters.c_str(), letters.size() + 1);
  if (!general) {
    factor.dLow = -1.0;
    factor.dHigh = 1.0;
  }
}

}  // namespace

bool mDOEApplyFactorialChoices(DOEDesign& d, UINT4 kind, UINT2 k, bool& factorsInitialized) {
  const bool wasValid = d.bDesignValid != 0;
  if (!wasValid) {
    factorsInitialized = false;
    mDOEResetDesign(d);
    d.bDesignValid = 0;
    d.u4DesignKind = kind;
    d.u2Factors = k;
    d.u2Runs = mDOEDefaultRuns(d, k);
    return false;
  }
  d.u4DisplayOrder = 0;
  d.u4Units = 0;
  // An unchanged choice returns here with factorsInitialized as the caller passed it; only display
  // order and units have been cleared.
  if (d.u4DesignKind == kind && d.u2Factors == k) return true;
  d.bDesignValid = 0;
  d.u2DesignSel = d.u2RunsSel = 0;
  d.u4CenterPts = 0;
  d.u2Replicates = d.u2BlocksSel = d.u2BlockGens = 0;
  d.u4Fold = d.bFraction = 0;
  d.u2Blocks = 1;
  // Lowers an order that the new count no longer offers: 6 becomes 4 when k is 8.
  if (d.bAliasOrderGiven == 1) d.u2AliasOrder = std::min(d.u2AliasOrder, mDOEMostAliasOrder(k));
  const bool oldGeneral = d.u4DesignKind == kDOEGeneralFactorial, newGeneral = kind == kDOEGeneralFactorial;
  if (oldGeneral && newGeneral) {
    for (INT4 i = d.u2Factors; i < std::min<INT4>(k, kDOEMaxFactorEntries); ++i) DefaultEntry(d.aFactor[i], i, true);
    factorsInitialized = true;
  } else if (!oldGeneral && !newGeneral) {
    // Entries of added factors are kept too: going from 4 factors plus 1 added to 7 resets only
    // indexes 5 and 6.
    for (INT4 i = d.u2Factors + d.u2AddFactors; i < std::min<INT4>(k, kDOEMaxFactorEntries); ++i)
      DefaultEntry(d.aFactor[i], i, false);
    factorsInitialized = true;
  } else {
    factorsInitialized = false;
  }
  // The old counts and kind must stay in the record until here, because the loops above start from
  // them.
  d.u2AddFactors = 0;
  d.u2Factors = k;
  d.u4DesignKind = kind;
  d.u2Runs = mDOEDefaultRuns(d, k);
  if (kind == kDOEPlackettBurman || kind == kDOEGeneralFactorial) d.u4Results = d.bAliasOrderGiven = 0;
  return true;
}

void mDOEStoreTwoLevelChoice(DOEDesign& d, const DOETwoLevelChoice& c, bool factorsInitialized) {
  d.u4CenterPts = c.centerPoints;
  d.u2Replicates = c.replicates;
  d.u2DesignSel = c.designRow;
  d.u2Runs = c.runs;
  if (d.u4DesignKind == kDOEFullFactorial) {
    d.u2BlocksSel = c.blocksRow;
    d.u2Blocks = c.blocks;
  }
  // Must come before bDesignValid is set, as the flag still tells a fresh design from an existing
  // one.
  if (!d.bDesignValid && !factorsInitialized)
    mDOEResetFactorEntries(d, static_cast<UINT2>(d.u2Factors + d.u2AddFactors));
  d.bDesignValid = 1;
}

std::vector<INT4> mDOEBlockChoices(INT4 k, INT4 runs, INT4 replicates) {
  // No replicates count as one. A product of 24 offers 1, 2, 3, 4, 6, 8, 12 and 24; a product of 0
  // offers nothing.
  const INT4 product = std::max(replicates, INT4{1}) * mDOEMaxBlocks(static_cast<INT2>(k), static_cast<INT2>(runs));
  std::vector<INT4> choices;
  for (INT4 d = 1; d <= 100; ++d)
    if (product > 0 && product % d == 0) choices.push_back(d);
  return choices;
}
