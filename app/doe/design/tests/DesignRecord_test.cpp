// The design record's stored image, its defaults and the coding of factors and
// terms. Expected bytes and names are worked out by hand from the record's layout
// and the letter rule (A to Z without I, then doubled letters).
#include <gtest/gtest.h>

#include <cstring>

#include "doe/design/AnalysisSettings.h"
#include "doe/design/DesignRecord.h"
#include "doe/design/DesignRuns.h"

namespace designrecord_test {

void PutWord(std::vector<unsigned char>& image, size_t at, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) image[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(DesignRecord, FreshRecordImage) {
  DOEDesign design;
  memset(&design, 0xAB, sizeof design);  // every byte not set by the reset must come out zero
  mDOEResetDesign(design);
  std::vector<unsigned char> expected(12928, 0);
  PutWord(expected, 11628, 2, 2);  // u2Factors
  PutWord(expected, 11630, 4, 2);  // u2Runs: the default runs of 2 factors
  PutWord(expected, 11646, 1, 2);  // u2Blocks
  PutWord(expected, 11670, 1, 2);  // u2Degree
  const double one = 1.0;          // dTotal
  memcpy(expected.data() + 12704, &one, 8);
  PutWord(expected, 12712, 1, 4);  // bRandomize
  PutWord(expected, 12716, 1, 4);  // bStoreDesign
  EXPECT_EQ(mDOEDesignBytes(design), expected);
  EXPECT_EQ(design.u4DesignKind, kDOEFullFactorial);
  EXPECT_EQ(design.szVersion[0], '\0');
  EXPECT_EQ(mDOEGetRecordSize(), 12928u);
}

TEST(DesignRecord, BytesRoundTripAndShortImages) {
  DOEDesign design;
  mDOEResetDesign(design);
  mDOEResetFactorEntries(design);
  design.u4DesignKind = kDOECentralComposite;
  design.dAlpha = 1.682;
  design.i4Terms = 3;
  design.ai4Term[2] = -1011;
  strcpy(design.aszBlockGen[5], "ABCD");
  strcpy(design.szVersion, kDOEVersion2);
  const auto bytes = mDOEDesignBytes(design);
  EXPECT_EQ(mDOEDesignBytes(mDOEDesignFromBytes(bytes)), bytes);
  // The offsets as stored: kind at 11612, the third term at 11676 + 8, alpha at
  // 12696, the sixth block generator at 12752 + 80, the version at 12848.
  EXPECT_EQ(bytes[11612], 4);
  int32_t term;
  memcpy(&term, bytes.data() + 11684, 4);
  EXPECT_EQ(term, -1011);
  double alpha;
  memcpy(&alpha, bytes.data() + 12696, 8);
  EXPECT_EQ(alpha, 1.682);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 12832)), "ABCD");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 12848)), "DOE_VERSION_2");
  // Factor 2's name at 232 + 20, its high level at 232 + 144.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 252)), "B");
  double high;
  memcpy(&high, bytes.data() + 376, 8);
  EXPECT_EQ(high, 1.0);
  // A short image is zero-filled.
  const DOEDesign shortOne = mDOEDesignFromBytes(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 100));
  EXPECT_EQ(shortOne.u2Factors, 0);
  EXPECT_STREQ(shortOne.aFactor[0].szName, "A");
}

TEST(DesignRecord, FactorEntryDefaultsByKind) {
  DOEDesign design;
  mDOEResetDesign(design);
  design.u4DesignKind = kDOEGeneralFactorial;
  mDOEResetFactorEntries(design);
  EXPECT_EQ(design.aFactor[0].u4Levels, 2u);
  EXPECT_STREQ(design.aFactor[0].szHigh, "1 2");
  design.u4DesignKind = kDOEFullFactorial;
  mDOEResetFactorEntries(design);
  EXPECT_EQ(design.aFactor[49].dLow, -1.0);
  EXPECT_EQ(design.aFactor[49].dHigh, 1.0);
  EXPECT_STREQ(design.aFactor[49].szName, "ZZ");
  EXPECT_STREQ(design.aFactor[8].szName, "J");
}

TEST(DesignRecord, DefaultRuns) {
  DOEDesign design;
  mDOEResetDesign(design);
  const struct {
    UINT4 kind;
    UINT2 factors, runs;
  } cases[] = {
      {0, 2, 4},  {0, 3, 4},  {0, 4, 8},  {0, 7, 8},  {0, 8, 16}, {0, 15, 16}, {0, 16, 32}, {0, 127, 128},
      {0, 128, 0}, {0, 1, 0},  {3, 5, 8},  {2, 1, 8},  {2, 7, 8},  {2, 8, 12},  {2, 11, 12}, {2, 12, 16},
      {2, 47, 48},
  };
  for (const auto& c : cases) {
    design.u4DesignKind = c.kind;
    EXPECT_EQ(mDOEDefaultRuns(design, c.factors), c.runs) << "kind " << c.kind << ", " << c.factors << " factors";
  }
}

TEST(DesignRecord, FactorLettersBothWays) {
  const struct {
    INT4 n;
    const char* letters;
  } cases[] = {{1, "A"}, {8, "H"}, {9, "J"}, {25, "Z"}, {26, "AA"}, {34, "JJ"}, {50, "ZZ"}, {0, ""}, {51, ""}};
  for (const auto& c : cases) EXPECT_EQ(mDOEFactorLetter(c.n), c.letters) << c.n;
  for (INT4 n = 1; n <= 50; ++n) EXPECT_EQ(mDOEFactorFromLetters(mDOEFactorLetter(n)), n) << n;
  EXPECT_EQ(mDOEFactorFromLetters(" j "), 9);
  EXPECT_EQ(mDOEFactorFromLetters("kk"), 35);
  EXPECT_EQ(mDOEFactorFromLetters("I"), 0);
  EXPECT_EQ(mDOEFactorFromLetters("AB"), 0);
  EXPECT_EQ(mDOEFactorFromLetters("ABC"), 0);
  EXPECT_EQ(mDOEFactorFromLetters(""), 0);
}

TEST(DesignRecord, TermCodesBothWays) {
  const struct {
    INT4 code;
    std::vector<INT4> factors;
    const char* name;
  } cases[] = {
      {1, {1}, "A"},           {12, {1, 2}, "AB"},     {123, {1, 2, 3}, "ABC"}, {11, {1, 1}, "AA"},
      {112, {1, 12}, "AM"},    {-10, {10}, "K"},       {-1011, {10, 11}, "KL"}, {-25, {25}, "Z"},
      {1234567, {1, 2, 3, 4, 5, 6, 7}, "ABCDEFG"},     {915, {9, 15}, "JP"},    {-1012, {10, 12}, "KM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mDOETermFactors(c.code), c.factors) << c.code;
    EXPECT_EQ(mDOETermName(c.code), c.name) << c.code;
    if (c.code != 11) {
      EXPECT_EQ(mDOETermCode(c.factors), c.code) << c.name;
    }
  }
  EXPECT_EQ(mDOETermCode({1, 1}), 11);
  EXPECT_EQ(mDOETermCode({12, 1}), 0);  // the coding cannot put A after a two-digit factor
  EXPECT_EQ(mDOECompareTerms(12, 3), 1);
  EXPECT_EQ(mDOECompareTerms(-10, 1), -1);
  EXPECT_EQ(mDOECompareTerms(5, 5), 0);
}

TEST(AnalysisSettings, FreshAndReset) {
  DOEAnalysisSettings settings;
  memset(&settings, 0x5A, sizeof settings);
  mDOEFreshAnalysisSettings(settings, 3);
  std::vector<unsigned char> expected(4320, 0);
  PutWord(expected, 12, 1, 4);  // bCodedUnits
  const double alpha = 0.1;
  memcpy(expected.data() + 2192, &alpha, 8);
  PutWord(expected, 2184, 3, 4);  // u4ModelTerms
  for (size_t i = 0; i < 3; ++i) PutWord(expected, 2200 + 4 * i, 1, 4);
  EXPECT_EQ(mDOEAnalysisBytes(settings), expected);
  mDOEResetAnalysisSettings(settings, 2);
  EXPECT_EQ(settings.bCodedUnits, 0u);
  EXPECT_EQ(settings.abInModel[1], 1u);
  EXPECT_EQ(settings.abInModel[2], 0u);
  EXPECT_EQ(mDOEAnalysisBytes(mDOEAnalysisFromBytes(mDOEAnalysisBytes(settings))), mDOEAnalysisBytes(settings));
}

}  // namespace designrecord_test

namespace designruns_test {

// Rows by hand: replicates x runs x fold, plus the centre points repeated for every
// combination of text levels and in every block; the lattice and centroid counts
// from their formulas; the listed Box-Behnken design with 3 default centre points.
TEST(DesignRuns, RowsByKind) {
  DOEDesign d;
  auto start = [&d](UINT4 kind, UINT2 factors) {
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = factors;
    mDOEResetFactorEntries(d);
  };
  start(kDOEFullFactorial, 3);
  d.u2Runs = 8;
  d.u2Replicates = 2;
  d.u2Blocks = 2;
  d.u4CenterPts = 3;
  EXPECT_EQ(mDOETotalRuns(d), 22);
  d.aFactor[0].u4LevelType = 1;
  EXPECT_EQ(mDOETotalRuns(d), 28);
  d.aFactor[1].u4LevelType = d.aFactor[2].u4LevelType = 1;
  EXPECT_EQ(mDOETotalRuns(d), 16);
  d.u4Fold = 1;
  EXPECT_EQ(mDOETotalRuns(d), 32);

  start(kDOESimplexLattice, 3);
  d.u2Degree = 2;
  EXPECT_EQ(mDOETotalRuns(d), 6);
  d.bInscribeAugment = 1;
  EXPECT_EQ(mDOETotalRuns(d), 10);
  d.u2Degree = 3;  // the centroid is a lattice point already: 10 + 3
  EXPECT_EQ(mDOETotalRuns(d), 13);

  start(kDOESimplexCentroid, 4);
  EXPECT_EQ(mDOETotalRuns(d), 15);
  d.bInscribeAugment = 1;
  EXPECT_EQ(mDOETotalRuns(d), 19);

  start(kDOEBoxBehnken, 3);
  d.u2Runs = 15;
  d.u4CenterPts = 3;
  EXPECT_EQ(mDOETotalRuns(d), 15);
  d.u4CenterPts = 5;
  EXPECT_EQ(mDOETotalRuns(d), 17);

  start(kDOECentralComposite, 2);  // 13 runs with 5 centre points: 4 + 4 + 5
  d.u2Runs = 13;
  d.u4CenterPts = 3;
  d.u4AxialCenterPts = 2;
  EXPECT_EQ(mDOETotalRuns(d), 13);

  start(kDOEGeneralFactorial, 2);
  d.aFactor[0].u4Levels = 2;
  d.aFactor[1].u4Levels = 3;
  d.u2Replicates = 2;
  EXPECT_EQ(mDOETotalRuns(d), 12);
}

}  // namespace designruns_test
