/*
 * Changes the design record in three steps: a type and count are applied before the sub-dialog
 * opens, its choices are stored on its OK, and the main dialog's OK checks the result. Applying a
 * different type or count clears bDesignValid, the store functions set it again, and the checks
 * refuse a record where it is still clear. The entriesInitialized flag links the first two steps:
 * it tells the store functions whether the factor entries were already prepared or must be reset.
 */
#include "doe/dialogs/SurfaceMixtureChoices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doe/design/DesignRuns.h"
#include "doe/design/NumberText.h"
#include "resources/ProgramStrings.h"

namespace {

// Fills the entries from index from up to, not including, to. Going from 3 to 5 factors writes
// indexes 3 and 4 and keeps the first three; going to fewer factors writes nothing.
void DefaultEntries(DOEDesign& d, INT4 from, INT4 to, double low, double high) {
  for (INT4 i = std::max(from, INT4{0}); i < std::min<INT4>(to, kDOEMaxFactorEntries); ++i) {
    DOEFactor& f = d.aFactor[i];
    std::memset(&f, 0, sizeof f);
    const std::string letters = mDOEFactorLetter(i + 1);
    std::memcpy(f.szName, letters.c_str(), letters.size() + 1);
    f.dLow = low;
    f.dHigh = high;
  }
}

// Leaves the flag false, so the store function that follows resets the factor entries. The false
// answer means there was no valid design.
bool StartAfresh(DOEDesign& d, UINT4 kind, UINT2 count, bool& entriesInitialized) {
  entriesInitialized = false;
  mDOEResetDesign(d);
  d.u4DesignKind = kind;
  d.u2Factors = count;
  return false;
}

// The program string is used as the format and must take two integers, the total and then the
// limit.
DOEEntryResult TooMany(UINT4 id, INT4 total) {
  char text[512];
  std::snprintf(text, sizeof text, mProgramString(id), static_cast<int>(total), static_cast<int>(kDOEMostCreateRuns));
  return {false, text};
}

}  // namespace

bool mDOEApplyRSChoice(DOEDesign& d, UINT4 kind, UINT2 k, bool& entriesInitialized) {
  if (!d.bDesignValid) return StartAfresh(d, kind, k, entriesInitialized);
  d.u4DisplayOrder = d.u4Units = 0;
  // The same type and count keep the design valid, so a cancelled sub-dialog leaves it usable.
  if (d.u4DesignKind == kind && d.u2Factors == k) return true;
  d.bDesignValid = 0;
  d.u2DesignSel = d.u2Runs = 0;
  d.u4CenterPts = d.u4AxialCenterPts = 0;
  d.dAlpha = 0;
  d.bCustomCenterPts = d.bAlphaGiven = d.bHalf = d.bInscribeAugment = 0;
  d.u2Blocks = 1;
  entriesInitialized = true;
  // Must run before u2Factors is overwritten, because the old count marks where the new entries
  // begin.
  DefaultEntries(d, d.u2Factors, k, -1.0, 1.0);
  d.u2Factors = k;
  d.u4DesignKind = kind;
  return true;
}

bool mDOEApplyMixChoice(DOEDesign& d, UINT4 kind, UINT2 q, bool& entriesInitialized) {
  if (!d.bDesignValid) return StartAfresh(d, kind, q, entriesInitialized);
  d.u4DisplayOrder = 0;
  d.u4Units = kDOEAmounts;
  if (d.u4DesignKind == kind && d.u2Factors == q) return true;
  d.bDesignValid = 0;
  d.dTotal = 1.0;
  d.u2Degree = 1;
  d.bInscribeAugment = 0;
  entriesInitialized = true;
  DefaultEntries(d, d.u2Factors, q, 0.0, 0.0);
  d.u2Factors = q;
  d.u4DesignKind = kind;
  return true;
}

void mDOEStoreCCChoice(DOEDesign& d, const DOECCChoice& c, bool entriesInitialized) {
  const std::vector<DOECCRow> rows = mDOECCDesignRows(d.u2Factors);
  if (rows.empty()) return;
  const DOECCRow& row = rows[std::min<size_t>(c.row, rows.size() - 1)];
  d.u2DesignSel = c.row;
  d.u2Runs = static_cast<UINT2>(row.runs);
  d.u2Blocks = static_cast<UINT2>(row.blocks);
  d.bCustomCenterPts = c.customCenterPoints ? 1 : 0;
  if (c.customCenterPoints) {
    d.u4CenterPts = c.cube;
    d.u4AxialCenterPts = row.blocks >= 2 ? c.axial : 0;
  } else {
    // A row without axial centre points puts its whole total in u4CenterPts.
    d.u4CenterPts = static_cast<UINT4>(row.axial == 0 ? row.total : row.cube);
    d.u4AxialCenterPts = static_cast<UINT4>(row.axial);
  }
  d.bAlphaGiven = c.alphaChoice == kDOEAlphaCustom ? 1 : 0;
  // Face-centred stores 1.0 with bAlphaGiven clear; the sub-dialog recognizes it by that pair when
  // it opens again.
  d.dAlpha = c.alphaChoice == kDOEAlphaCustom ? c.alpha : c.alphaChoice == kDOEAlphaFaceCentred ? 1.0 : row.alpha;
  d.bHalf = row.half ? 1 : 0;
  // Entries are reset only for a design started afresh; otherwise the user's names and levels
  // would be lost.
  if (!d.bDesignValid && !entriesInitialized) mDOEResetFactorEntries(d, d.u2Factors);
  d.bDesignValid = 1;
}

void mDOEStoreBBChoice(DOEDesign& d, bool blocked, bool custom, UINT4 centerPoints, bool entriesInitialized) {
  const DOEBBInfo info = mDOEBBDesignInfo(d.u2Factors);
  // The second catalogue entry is the blocked form; without one the design gets a single block.
  d.u2Blocks = blocked && info.blocks.size() > 1 ? static_cast<UINT2>(info.blocks[1]) : 1;
  d.bCustomCenterPts = custom ? 1 : 0;
  d.u4CenterPts = custom ? centerPoints : static_cast<UINT4>(info.centerPoints);
  d.u2Runs = static_cast<UINT2>(info.runs);
  if (!d.bDesignValid && !entriesInitialized) mDOEResetFactorEntries(d, d.u2Factors);
  d.bDesignValid = 1;
}

void mDOEStoreSimplexChoice(DOEDesign& d, double total, bool augment, UINT2 degree, bool entriesInitialized) {
  d.dTotal = total;
  d.bInscribeAugment = augment ? 1 : 0;
  // A centroid design leaves the stored degree as it was.
  if (d.u4DesignKind == kDOESimplexLattice) d.u2Degree = degree;
  if (!d.bDesignValid && !entriesInitialized) mDOEResetFactorEntries(d, d.u2Factors);
  d.bDesignValid = 1;
}

DOEEntryResult mDOESurfaceAcceptCheck(DOEDesign& d, UINT4 kind, UINT2 k) {
  if (!d.bDesignValid || d.u4DesignKind != kind || d.u2Factors != k) return {false, mProgramString(IDS_DOE_SPECIFY_DESIGN)};
  const INT4 total = mDOETotalRuns(d);
  // Tested before the total is narrowed to 16 bits; exactly 1000 runs pass.
  if (total > kDOEMostCreateRuns) return TooMany(IDS_DOE_TOO_MANY_RUNS, total);
  d.u2TotalRuns = static_cast<UINT2>(total);
  return {};
}

DOEEntryResult mDOEMixtureAcceptCheck(DOEDesign& d, UINT4 kind, UINT2 q) {
  if (!d.bDesignValid || d.u4DesignKind != kind || d.u2Factors != q) return {false, mProgramString(IDS_DOE_SPECIFY_DESIGN)};
  double lows = 0;
  for (INT4 i = 0; i < std::min<INT4>(q, kDOEMaxFactorEntries); ++i) lows += d.aFactor[i].dLow;
  // Lows of 0.5, 0.4 and 0.3 add up to 1.2 and are refused for a total of 1.
  if (lows > d.dTotal) {
    return {false, "The total for low values (" + mDOEFormatNumber(lows, {lows}) + ") exceeds the total for the mixture (" +
                       mDOEFormatNumber(d.dTotal, {d.dTotal}) + ")."};
  }
  const INT4 total = mDOETotalRuns(d);
  if (total > kDOEMostCreateRuns) return TooMany(IDS_DOE_TOO_MANY_MIX_RUNS, total);
  d.u2TotalRuns = static_cast<UINT2>(total);
  return {};
}
