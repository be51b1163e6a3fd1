// The design record DOEDesign: one designed experiment of a worksheet as the
// create dialogs fill it, the design commands read it and the worksheet file keeps
// it, byte for byte (12928 bytes, little-endian, no pointers). The structure below
// has exactly the stored layout; every field's offset is checked at compile time,
// so a record is copied to and from its stored bytes whole.
//
// Also here: the coding of model terms (a signed number whose decimal digits are
// the 1-based factors it crosses) and the letters that name factors and terms.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qvxtypes.h"

static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");

inline constexpr INT4 MAXIMUM_TERMS = 255;
inline constexpr UINT2 kDOEMaxFactorEntries = 50;  // design factors and added factors together
inline constexpr UINT2 kDOEMaxBlockGens = 6;
inline constexpr size_t kDOEFactorNameLength = 31;
inline constexpr char kDOEVersion2[] = "DOE_VERSION_2";

// Design kinds (u4DesignKind).
enum DOEDesignKind : UINT4 {
  kDOEFullFactorial = 0,
  kDOEFractional = 1,
  kDOEPlackettBurman = 2,
  kDOEBoxBehnken = 3,
  kDOECentralComposite = 4,
  kDOESimplexCentroid = 5,
  kDOESimplexLattice = 6,
  kDOEGeneralFactorial = 7,
};

// Units of the factor columns (u4Units).
enum DOEUnits : UINT4 {
  kDOEUncoded = 0,
  kDOECoded = 1,
  kDOEAmounts = 2,
  kDOEProportions = 3,
  kDOEPseudo = 4,
};

// One factor entry (232 bytes). A numeric factor keeps its levels as doubles, a
// text factor (u4LevelType 1) as texts; a general full factorial keeps its number
// of levels in the low slot and its level-values text in the high slot; a mixture
// component its lower bound in dLow.
struct DOEFactor {
  UINT4 u4LevelType;
  char szGenerator[16];
  char szName[36];
  union {
    double dLow;
    char szLow[88];
    UINT4 u4Levels;
  };
  union {
    double dHigh;
    char szHigh[88];
  };
};
static_assert(sizeof(DOEFactor) == 232);
static_assert(offsetof(DOEFactor, u4LevelType) == 0);
static_assert(offsetof(DOEFactor, szGenerator) == 4);
static_assert(offsetof(DOEFactor, szName) == 20);
static_assert(offsetof(DOEFactor, dLow) == 56 && offsetof(DOEFactor, szLow) == 56 && offsetof(DOEFactor, u4Levels) == 56);
static_assert(offsetof(DOEFactor, dHigh) == 144 && offsetof(DOEFactor, szHigh) == 144);

struct DOEDesign {
  DOEFactor aFactor[kDOEMaxFactorEntries];
  UINT4 bAliasOrderGiven;
  UINT4 u4DisplayOrder;
  UINT4 u4Units;
  UINT4 u4DesignKind;
  UINT4 u4Fold;
  UINT4 bFraction;
  UINT4 u4Results;
  UINT2 u2Factors;
  UINT2 u2Runs;
  UINT2 u2TotalRuns;
  UINT2 reserved1;
  UINT4 u4CenterPts;
  UINT4 u4AxialCenterPts;
  UINT2 u2Replicates;
  UINT2 u2Blocks;
  UINT2 u2BlocksSel;
  UINT2 u2DesignSel;
  UINT2 u2RunsSel;
  UINT2 u2FoldFactor;
  UINT2 u2Fraction;
  UINT2 reserved2;
  UINT4 u4Seed;
  UINT2 u2AliasOrder;
  UINT2 u2AddFactors;
  UINT2 u2BlockGens;
  UINT2 u2Degree;
  INT4 i4Terms;
  INT4 ai4Term[MAXIMUM_TERMS];
  double dAlpha;
  double dTotal;
  UINT4 bRandomize;
  UINT4 bStoreDesign;
  UINT4 bFactorsSet;
  UINT4 bLevelsGiven;
  UINT4 bCustomCenterPts;
  UINT4 bAlphaGiven;
  UINT4 bSeedGiven;
  UINT4 bHalf;
  UINT4 bDesignValid;
  UINT4 bInscribeAugment;
  char aszBlockGen[kDOEMaxBlockGens][16];
  char szVersion[16];
  // 1 when the design keeps its CenterPt column (the holder's bCenterPtColumn),
  // else 0; the first word of what was reserved, so older records read 0.
  UINT4 bCenterPtColumn;
  unsigned char reserved3[60];

  // Design factors and added factors, clamped to the 50 entries.
  UINT2 FactorEntries() const;
};

static_assert(sizeof(DOEDesign) == 12928);
static_assert(offsetof(DOEDesign, aFactor) == 0);
static_assert(offsetof(DOEDesign, bAliasOrderGiven) == 11600);
static_assert(offsetof(DOEDesign, u4DisplayOrder) == 11604);
static_assert(offsetof(DOEDesign, u4Units) == 11608);
static_assert(offsetof(DOEDesign, u4DesignKind) == 11612);
static_assert(offsetof(DOEDesign, u4Fold) == 11616);
static_assert(offsetof(DOEDesign, bFraction) == 11620);
static_assert(offsetof(DOEDesign, u4Results) == 11624);
static_assert(offsetof(DOEDesign, u2Factors) == 11628);
static_assert(offsetof(DOEDesign, u2Runs) == 11630);
static_assert(offsetof(DOEDesign, u2TotalRuns) == 11632);
static_assert(offsetof(DOEDesign, u4CenterPts) == 11636);
static_assert(offsetof(DOEDesign, u4AxialCenterPts) == 11640);
static_assert(offsetof(DOEDesign, u2Replicates) == 11644);
static_assert(offsetof(DOEDesign, u2Blocks) == 11646);
static_assert(offsetof(DOEDesign, u2BlocksSel) == 11648);
static_assert(offsetof(DOEDesign, u2DesignSel) == 11650);
static_assert(offsetof(DOEDesign, u2RunsSel) == 11652);
static_assert(offsetof(DOEDesign, u2FoldFactor) == 11654);
static_assert(offsetof(DOEDesign, u2Fraction) == 11656);
static_assert(offsetof(DOEDesign, u4Seed) == 11660);
static_assert(offsetof(DOEDesign, u2AliasOrder) == 11664);
static_assert(offsetof(DOEDesign, u2AddFactors) == 11666);
static_assert(offsetof(DOEDesign, u2BlockGens) == 11668);
static_assert(offsetof(DOEDesign, u2Degree) == 11670);
static_assert(offsetof(DOEDesign, i4Terms) == 11672);
static_assert(offsetof(DOEDesign, ai4Term) == 11676);
static_assert(offsetof(DOEDesign, dAlpha) == 12696);
static_assert(offsetof(DOEDesign, dTotal) == 12704);
static_assert(offsetof(DOEDesign, bRandomize) == 12712);
static_assert(offsetof(DOEDesign, bStoreDesign) == 12716);
static_assert(offsetof(DOEDesign, bFactorsSet) == 12720);
static_assert(offsetof(DOEDesign, bLevelsGiven) == 12724);
static_assert(offsetof(DOEDesign, bCustomCenterPts) == 12728);
static_assert(offsetof(DOEDesign, bAlphaGiven) == 12732);
static_assert(offsetof(DOEDesign, bSeedGiven) == 12736);
static_assert(offsetof(DOEDesign, bHalf) == 12740);
static_assert(offsetof(DOEDesign, bDesignValid) == 12744);
static_assert(offsetof(DOEDesign, bInscribeAugment) == 12748);
static_assert(offsetof(DOEDesign, aszBlockGen) == 12752);
static_assert(offsetof(DOEDesign, szVersion) == 12848);
static_assert(offsetof(DOEDesign, bCenterPtColumn) == 12864);
static_assert(offsetof(DOEDesign, reserved3) == 12868);

// The record's stored bytes, and a record from stored bytes (fewer bytes than a
// record are zero-filled, more are ignored).
std::vector<unsigned char> mDOEDesignBytes(const DOEDesign& design);
DOEDesign mDOEDesignFromBytes(const std::vector<unsigned char>& bytes);

UINT4 mDOEGetRecordSize();  // 12928

// Sets the record to the defaults of a new design: all zero, then 2 factors in 4
// runs, 1 block, randomize and store on, total 1.0, simplex degree 1.
void mDOEResetDesign(DOEDesign& design);
// Every factor entry back to its default: name the factor letters, numeric levels
// -1 and +1 (mixture components 0 and 0; general full factorial: 2 levels "1 2"),
// no generator.
void mDOEResetFactorEntries(DOEDesign& design);
// What a design sub-dialog's OK does to a fresh design: the first count entries
// (design and added factors) get the same defaults, each added factor keeping its
// generator word; the entries beyond are left as they are.
void mDOEResetFactorEntries(DOEDesign& design, UINT2 count);

// Default base runs of a design of n factors (Plackett-Burman records: the
// smallest multiple of 4 above n, at least 8; others the smallest power of two
// above n from 4 to 128; 0 when none).
UINT2 mDOEDefaultRuns(const DOEDesign& design, UINT2 factors);

// The letters of factor n (1 to 50): A to Z without I, then AA to ZZ; empty
// outside 1 to 50.
std::string mDOEFactorLetter(INT4 n);
// The factors (1-based) a term code crosses, in the order of its digits.
std::vector<INT4> mDOETermFactors(INT4 code);
// The term's name: the letters of its factors one after another.
std::string mDOETermName(INT4 code);
// Factor number of a one- or two-letter name (blanks trimmed, any case); 0 for
// anything else.
INT4 mDOEFactorFromLetters(std::string_view letters);
// The code of the term crossing these factors: their numbers written one after
// another, negative as soon as one is beyond the ninth.
INT4 mDOETermCode(const std::vector<INT4>& factors);
// The order of two term codes for sorting: -1, 0 or 1.
INT4 mDOECompareTerms(INT4 a, INT4 b);
