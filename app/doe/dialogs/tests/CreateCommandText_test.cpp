// The command text of accepted create-design dialogs. The golden texts are written
// by hand from the rules of the generated text: the Name command of the stored
// columns, the design command line, its subcommands in their fixed order, the last
// ";" turned into ".", continuation after " &" past 80 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "doe/design/DesignState.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/GeneratedText.h"
#include "worksheet/DOEHolder.h"

namespace createtext_test {

// Fills the current design record, generates the command text from it and compares the result with
// golden texts. Design() resets the record and gives it a kind and a factor count, a test then
// changes single fields, and All() joins the Name command to the design command. Generating also
// writes to shared state: the marks, the analysis settings and, for an inscribed design, the
// record itself, so those checks must come after All(). The GeneratedText test at the end needs
// none of this and checks the number formatting alone.
class CreateText : public ::testing::Test {
 protected:
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
  }
  void TearDown() override { mDOEHolderFree(&holder); }

  // A record as the create dialogs leave it: defaults, the kind and factors, its
  // factor entries, "DOE_VERSION_2".
  DOEDesign& Design(UINT4 kind, UINT2 factors) {
    DOEDesign& d = mDOECurrentDesign();
    // The reset comes first, so a test that calls Design() again starts from defaults and must
    // turn bStoreDesign or bRandomize off again.
    mDOEResetDesign(d);
    d.u4DesignKind = kind;
    d.u2Factors = factors;
    // The kind and factors are set before this because mDOEDefaultRuns takes the record. A full
    // factorial skips the default and gets 2^k runs: 8 for 3 factors, 2048 for 11.
    d.u2Runs = kind == kDOEFullFactorial ? static_cast<UINT2>(1u << factors) : mDOEDefaultRuns(d, factors);
    mDOEResetFactorEntries(d);
    strcpy(d.szVersion, kDOEVersion2);
    d.bDesignValid = 1;
    return d;
  }
  std::string All() {
    // With bStoreDesign off the golden texts start at the design command, as no Name command is
    // written.
    const DOECreateText t = mDOECreateCommandText(holder);
    return t.name + t.command;
  }

  DOEHolder holder;
};

TEST_F(CreateText, ThreeFactorFullFactorial) {
  Design(kDOEFullFactorial, 3);
  // Four columns of the design's own come before the factors, so factor A lands in C5. XMatrix is
  // last here and takes the closing full stop.
  EXPECT_EQ(All(),
            "Name C1 'StdOrder' C2 'RunOrder' C3 'CenterPt' C4 'Blocks' C5 'A' C6 'B' C7 'C'\n"
            "FFDesign 3 8;\n"
            "  CTPT 'CenterPt';\n"
            "  Randomize;\n"
            "  SOrder 'StdOrder' 'RunOrder';\n"
            "  Alias 3;\n"
            "  XMatrix 'A' 'B' 'C'.\n");
  // The marks for the FFDesign run: its terms go to the record, a Blocks column of
  // ones is made.
  EXPECT_TRUE(mDOECurrent().marks.factorialStore);
  EXPECT_TRUE(mDOECurrent().marks.noBlocks);
  EXPECT_EQ(mDOECurrentAnalysis().bCodedUnits, 1u);
  EXPECT_EQ(mDOECurrentAnalysis().dEffectsAlpha, 0.1);
}

TEST_F(CreateText, SingleLineDesigns) {
  DOEDesign& bb = Design(kDOEBoxBehnken, 3);
  bb.bStoreDesign = 0;
  bb.bRandomize = 0;
  bb.u4CenterPts = 3;
  EXPECT_EQ(All(), "BBDesign 3;\n  Center 3.\n");
  bb.u4CenterPts = 0;  // Box-Behnken always writes its centre points
  EXPECT_EQ(All(), "BBDesign 3;\n  Center 0.\n");

  // FDesign lists the levels of each factor, so "2 3" below means a 2-level and a 3-level factor,
  // not a factor count and a run count.
  DOEDesign& gf = Design(kDOEGeneralFactorial, 2);
  gf.bStoreDesign = 0;
  gf.bRandomize = 0;
  gf.aFactor[0].u4Levels = 2;
  gf.aFactor[1].u4Levels = 3;
  EXPECT_EQ(All(), "FDesign 2 3.\n");
  EXPECT_FALSE(mDOECurrent().marks.factorialStore);
}

TEST_F(CreateText, SubcommandsInTheirOrder) {
  DOEDesign& d = Design(kDOEFractional, 4);
  d.bStoreDesign = 0;
  d.u2Runs = 8;
  // The added factor follows the 4 base factors, so its entry is index 4 and its letter E.
  d.u2AddFactors = 1;
  strcpy(d.aFactor[4].szGenerator, "ABCD");
  d.u2BlockGens = 1;
  strcpy(d.aszBlockGen[0], "AB");
  d.u4CenterPts = 2;
  d.u2Replicates = 2;
  d.bSeedGiven = 1;
  d.u4Seed = 9;
  d.u4Fold = 2;
  d.u2FoldFactor = 9;
  d.bFraction = 1;
  d.u2Fraction = 2;
  d.u4Results = 3;
  d.bAliasOrderGiven = 1;
  d.u2AliasOrder = 2;
  EXPECT_EQ(All(),
            "FFDesign 4 8;\n"
            "  Add E = ABCD;\n"
            "  Blocks AB;\n"
            "  CPBlocks 2;\n"
            "  Replicates 2;\n"
            "  Randomize 9;\n"
            "  Fold J;\n"
            "  Fraction 2;\n"
            "  Brief 3;\n"
            "  Alias 2.\n");
  EXPECT_FALSE(mDOECurrent().marks.noBlocks);  // a fraction with block generators is blocked
  EXPECT_EQ(mDOECurrentAnalysis().bIncludeBlocks, 1u);
  EXPECT_EQ(mDOECurrentAnalysis().bIncludeCenterPt, 1u);
}

TEST_F(CreateText, BriefLevelsAndDefaultAliasOrder) {
  // Only the two lowest output levels are shifted: 1 is written as 0 and 2 as 1, while 3 and 4
  // stay as they are. The full stop in each expected text relies on storage being off, which
  // leaves Brief as the last subcommand.
  const struct {
    UINT4 results;
    const char* brief;
  } briefs[] = {{1, "  Brief 0.\n"}, {2, "  Brief 1.\n"}, {3, "  Brief 3.\n"}, {4, "  Brief 4.\n"}};
  for (const auto& b : briefs) {
    DOEDesign& d = Design(kDOEBoxBehnken, 3);
    d.u4Results = b.results;
    d.bStoreDesign = 0;
    EXPECT_NE(All().find(b.brief), std::string::npos) << b.results;
  }
  DOEDesign& pb = Design(kDOEPlackettBurman, 7);
  pb.u4Results = 1;
  EXPECT_EQ(All().find("Brief"), std::string::npos);  // PBDesign has no output level
  // The cases sit on both sides of each change in the default order: 7 factors still get their own
  // count, 8 and 10 get 4, and 11 gets 3.
  const struct {
    UINT2 factors;
    const char* alias;
  } orders[] = {{7, "  Alias 7.\n"}, {8, "  Alias 4.\n"}, {10, "  Alias 4.\n"}, {11, "  Alias 3.\n"}};
  for (const auto& o : orders) {
    Design(kDOEFullFactorial, o.factors).bStoreDesign = 0;
    EXPECT_NE(All().find(o.alias), std::string::npos) << o.factors;
  }
}

TEST_F(CreateText, CentralCompositeAlphaBlocksAndInscribe) {
  DOEDesign& d = Design(kDOECentralComposite, 2);
  d.bStoreDesign = 0;
  d.bRandomize = 0;
  d.u4CenterPts = 5;
  d.dAlpha = 1.0;  // an alpha of exactly 1 is written though not entered
  EXPECT_EQ(All(), "CCDesign 2;\n  Center 5;\n  Alpha 1.\n");

  DOEDesign& blocked = Design(kDOECentralComposite, 2);
  blocked.bStoreDesign = 0;
  blocked.bRandomize = 0;
  blocked.u2Blocks = 2;
  // With two blocks, Center carries two numbers: the 3 centre points set here, then the 2 axial
  // ones.
  blocked.u4CenterPts = 3;
  blocked.u4AxialCenterPts = 2;
  blocked.bAlphaGiven = 1;
  blocked.dAlpha = 1.414213562373095;
  blocked.bInscribeAugment = 1;
  blocked.aFactor[0].dLow = 10;
  blocked.aFactor[0].dHigh = 20;
  EXPECT_EQ(All(), "CCDesign 2;\n  Center 3 2;\n  Inscribe;\n  Blocks 2;\n  Alpha 1.414213562373095.\n");
  // The record keeps the cube levels of the inscribed design: 15 -+ 5 / alpha.
  EXPECT_NEAR(mDOECurrentDesign().aFactor[0].dLow, 15 - 5 / 1.414213562373095, 1e-12);
  // The range 10 to 20 has centre 15 and half-width 5. Divided by alpha the half-width is about
  // 3.536, so the record now holds about 11.464 and 18.536. The inscribe flag is cleared along
  // with this change, so a second All() on this record would not give the same text.
  EXPECT_NEAR(mDOECurrentDesign().aFactor[0].dHigh, 15 + 5 / 1.414213562373095, 1e-12);
  EXPECT_EQ(mDOECurrentDesign().bInscribeAugment, 0u);
}

TEST_F(CreateText, MixtureTotalAndLowerBounds) {
  DOEDesign& d = Design(kDOESimplexLattice, 3);
  d.u2Degree = 2;
  d.bStoreDesign = 0;
  d.bRandomize = 0;
  EXPECT_EQ(All(), "SLDesign 3 2.\n");
  EXPECT_EQ(mDOECurrentDesign().u4Units, static_cast<UINT4>(kDOEAmounts));
  DOEDesign& t = Design(kDOESimplexCentroid, 3);
  t.bStoreDesign = 0;
  t.bRandomize = 0;
  t.dTotal = 100;
  // The flag that writes Inscribe for a central composite design writes Augment for a mixture.
  t.bInscribeAugment = 1;
  t.bLevelsGiven = 1;
  t.aFactor[0].dLow = 10;
  t.aFactor[1].dLow = 2.5;
  // Lower has a number for each component, so the third, left at its default, appears as 0. Each
  // bound keeps its own decimals here, unlike the low and high of a factor in Levels, where 10
  // beside 20.25 becomes 10.00.
  EXPECT_EQ(All(), "SCDesign 3;\n  Augment;\n  Total 100;\n  Lower 10 2.5 0.\n");
}

TEST_F(CreateText, LevelsNumericAndText) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  d.bStoreDesign = 0;
  d.bRandomize = 0;
  d.bLevelsGiven = 1;
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20.25;  // decimals by the factor's own pair
  d.aFactor[1].u4LevelType = 1;
  strcpy(d.aFactor[1].szLow, "Low");
  strcpy(d.aFactor[1].szHigh, "High");
  EXPECT_EQ(All(), "FFDesign 2 4;\n  Alias 2;\n  Levels 10.00 20.25 \"Low\" \"High\".\n");

  DOEDesign& text = Design(kDOEFullFactorial, 2);  // all factors text: no centre points
  text.bStoreDesign = 0;
  text.bRandomize = 0;
  text.u4CenterPts = 3;
  for (int i = 0; i < 2; ++i) text.aFactor[i].u4LevelType = 1;
  EXPECT_EQ(All().find("CPBlocks"), std::string::npos);
}

TEST_F(CreateText, GeneralFactorialLevelValues) {
  DOEDesign& d = Design(kDOEGeneralFactorial, 2);
  d.bStoreDesign = 0;
  d.bRandomize = 0;
  d.bLevelsGiven = 1;
  d.aFactor[0].u4Levels = 3;
  // For a general factorial, szHigh holds the full list of level values, and their number matches
  // u4Levels.
  strcpy(d.aFactor[0].szHigh, "100 150 200");
  d.aFactor[1].u4Levels = 3;
  d.aFactor[1].u4LevelType = 1;
  // Commas and blanks both separate levels, and quotes keep "Dark blue" together, so this reads as
  // three levels. Each is written back in quotes.
  strcpy(d.aFactor[1].szHigh, "Red, \"Dark blue\" Green");
  EXPECT_EQ(All(), "FDesign 3 3;\n  Levels 100 150 200 \"Red\" \"Dark blue\" \"Green\".\n");
}

TEST_F(CreateText, LongNamesContinueAfterAmpersand) {
  DOEDesign& d = Design(kDOEFullFactorial, 6);
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Temperature_of_zone_" + std::to_string(i + 1);
    strcpy(d.aFactor[i].szName, name.c_str());
  }
  const DOECreateText t = mDOECreateCommandText(holder);
  // Both texts are checked because the long names appear in each: in the Name command and again in
  // XMatrix.
  for (const std::string& text : {t.name, t.command}) {
    std::istringstream lines(text);
    std::string line;
    int continued = 0;
    while (std::getline(lines, line)) {
      const bool more = line.size() >= 2 && line.compare(line.size() - 2, 2, " &") == 0;
      continued += more;
      // The limit of 80 applies to the text before the " &", so a continued line may reach 82
      // characters.
      EXPECT_LE(line.size(), 80u + (more ? 2 : 0)) << line;
    }
    EXPECT_GT(continued, 0) << text;
  }
  // The first name would carry the first line to 85 characters: it goes on the next.
  EXPECT_EQ(t.name.rfind("Name C1 'StdOrder' C2 'RunOrder' C3 'CenterPt' C4 'Blocks' C5 &\n'Temperature_of_zone_1'", 0), 0u);
  EXPECT_NE(t.name.find("'Temperature_of_zone_6'\n"), std::string::npos);
  // The sixth factor is in column 4 + 6 = 10, after the four columns of the design.
  EXPECT_NE(t.name.find(" C10 "), std::string::npos);
  EXPECT_NE(t.command.find("'Temperature_of_zone_6'.\n"), std::string::npos);
}

TEST(GeneratedText, NumberFormat) {
  // The decimals are the most that any value in the list needs: 10 needs none and 20.25 needs two,
  // so both get two.
  const struct {
    std::vector<double> over;
    const char* format;
  } formats[] = {{{1}, "% 15.0f"}, {{0.5}, "% 15.1f"}, {{10, 20.25}, "% 15.2f"}, {{1.414213562373095}, "% 15.15f"},
                 {{-3, 0.125}, "% 15.3f"}};
  for (const auto& f : formats) EXPECT_EQ(mDOENumberFormat(f.over), f.format);
  EXPECT_EQ(mDOEFormatNumber(1, {1}), "1");
  EXPECT_EQ(mDOEFormatNumber(0.5, {0.5}), "0.5");
  EXPECT_EQ(mDOEFormatNumber(1.414213562373095, {1.414213562373095}), "1.414213562373095");
  // The second argument sets the decimals: 0.5 needs one, so -1 is written as -1.0. The format's
  // width of 15 leaves no leading blanks in the result.
  EXPECT_EQ(mDOEFormatNumber(-1, {-1, 0.5}), "-1.0");
  EXPECT_EQ(mDOEFormatNumber(123456789012.5, {123456789012.5}), "123456789012.5");  // never cut to a width
}

}  // namespace createtext_test
