// Create-design command text (see CreateCommandText.h).
#include "doe/dialogs/CreateCommandText.h"

#include <cstring>
#include <string_view>

#include "doe/design/DesignTerms.h"
#include "doe/design/FactorRewrite.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/GeneratedText.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {


std::string Num(long long n) { return std::to_string(n); }


std::string FactorName(const DOEFactor& factor) { return mDOETrimmed(factor.szName, sizeof factor.szName); }
bool IsText(const DOEFactor& factor) { return factor.u4LevelType == 1; }
bool IsMixture(UINT4 kind) { return kind == kDOESimplexCentroid || kind == kDOESimplexLattice; }
// An ordering test: a kind counts as two-level when its value is not above kDOEPlackettBurman, so
// the numbering of the kinds matters here.
bool IsTwoLevel(UINT4 kind) { return kind <= kDOEPlackettBurman; }

// Writes the main command with the base factor count only. Added factors have their entries after
// the first u2Factors and are named by the Add subcommand instead. The default case lists the
// level count of each factor, as in "FDesign 2 3 4;".
void CommandLine(const DOEDesign& d, DOECommandText& out) {
  const std::string k = std::to_string(d.u2Factors);
  switch (d.u4DesignKind) {
    case kDOEFullFactorial:
    case kDOEFractional:
      out.Put(mDOECat("FFDesign ", k, " ", Num(d.u2Runs), ";\n"));
      break;
    case kDOEPlackettBurman:
      out.Put(mDOECat("PBDesign ", k, " ", Num(d.u2Runs), ";\n"));
      break;
    case kDOEBoxBehnken:
      out.Put(mDOECat("BBDesign ", k, ";\n"));
      break;
    case kDOECentralComposite:
      out.Put(mDOECat("CCDesign ", k, ";\n"));
      break;
    case kDOESimplexCentroid:
      out.Put(mDOECat("SCDesign ", k, ";\n"));
      break;
    case kDOESimplexLattice:
      out.Put(mDOECat("SLDesign ", k, " ", Num(d.u2Degree), ";\n"));
      break;
    default:
      out.Put("FDesign");
      for (UINT2 i = 0; i < d.u2Factors && i < kDOEMaxFactorEntries; ++i) out.Put(mDOECat(" ", Num(d.aFactor[i].u4Levels)));
      out.Put(";\n");
      break;
  }
}

void XMatrix(const DOEDesign& d, DOEHolder& holder, DOECommandText& out) {
  out.Put("  XMatrix ");
  if (d.u2Blocks >= 2 || d.u2BlockGens > 0) out.Piece("'Blocks' ");
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    // An unnamed factor is referred to by its worksheet column, such as C5.
    const std::string name = FactorName(d.aFactor[i]);
    out.Piece(name.empty() ? mDOECat("C", Num(mDOEFactorColumn(holder, i + 1)), " ") : mDOECat("'", name, "' "));
  }
  out.EndSubcommand();
}

// Mixture components have only a lower bound, so Lower takes one value per component where Levels
// takes a low and high pair. Text levels are quoted.
void Levels(const DOEDesign& d, DOECommandText& out) {
  const bool mixture = IsMixture(d.u4DesignKind);
  out.Put(mixture ? "  Lower " : "  Levels ");
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const DOEFactor& f = d.aFactor[i];
    if (IsText(f)) {
      out.Piece(mDOECat("\"", mDOETrimmed(f.szLow, sizeof f.szLow), "\" "));
      if (!mixture) out.Piece(mDOECat("\"", mDOETrimmed(f.szHigh, sizeof f.szHigh), "\" "));
      continue;
    }
    const std::vector<double> over = mixture ? std::vector<double>{f.dLow} : std::vector<double>{f.dLow, f.dHigh};
    out.Piece(mDOECat(mDOEFormatNumber(f.dLow, over), " "));
    if (!mixture) out.Piece(mDOECat(mDOEFormatNumber(f.dHigh, over), " "));
  }
  out.EndSubcommand();
}

// Writes every level of every factor, which a general factorial keeps together in szHigh. It
// breaks lines itself: a break goes before an item once more than 70 characters have been written
// since the last one, so no item is split. At 68 characters a piece of 10 still goes on the line,
// and the next one starts a new line.
void GeneralLevels(const DOEDesign& d, DOECommandText& out) {
  out.Put("  Levels");
  size_t sinceBreak = out.LineLength();
  auto item = [&](const std::string& piece) {
    if (sinceBreak > 70) {
      out.Put(" &\n");
      sinceBreak = 0;
    }
    out.Put(piece);
    sinceBreak += piece.size();
  };
  for (UINT2 i = 0; i < d.u2Factors && i < kDOEMaxFactorEntries; ++i) {
    const DOEFactor& f = d.aFactor[i];
    const std::string text = mDOETrimmed(f.szHigh, sizeof f.szHigh);
    if (!IsText(f)) {
      item(mDOECat(" ", text));
      continue;
    }
    // Words that already start with a quote are written as they are, the others get quotes.
    for (const std::string& value : mDOELevelValueWords(text)) item(value.front() == '"' ? mDOECat(" ", value) : mDOECat(" \"", value, "\""));
  }
  out.Put(";\n");
}

// Up to 7 factors the order equals the factor count, 8 to 10 factors use 4, and more use 3.
INT4 DefaultAliasOrder(UINT2 factors) { return factors <= 7 ? factors : factors <= 10 ? 4 : 3; }

// Turns the options of the design record into subcommands, each written only for the kinds and
// values it applies to. It reads the record as the dialog left it, so it has to run before
// AfterBuild.
void Subcommands(const DOEDesign& d, DOEHolder& holder, DOECommandText& out) {
  const UINT4 kind = d.u4DesignKind;
  if (d.bHalf) out.Put("  Half;\n");
  if (d.u2AddFactors > 0) {
    out.Put("  Add ");
    for (UINT2 j = 0; j < d.u2AddFactors && d.u2Factors + j < kDOEMaxFactorEntries; ++j) {
      const DOEFactor& f = d.aFactor[d.u2Factors + j];
      out.Piece(mDOECat(mDOEFactorLetter(d.u2Factors + j + 1), " = ", mDOETrimmed(f.szGenerator, sizeof f.szGenerator), " "));
    }
    out.EndSubcommand();
  }
  if (d.u2BlockGens > 0) {
    out.Put("  Blocks ");
    for (UINT2 j = 0; j < d.u2BlockGens && j < kDOEMaxBlockGens; ++j)
      out.Piece(mDOECat(mDOETrimmed(d.aszBlockGen[j], sizeof d.aszBlockGen[j]), " "));
    out.EndSubcommand();
  }
  bool anyNumeric = false;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) anyNumeric = anyNumeric || !IsText(d.aFactor[i]);
  // Factors that are all text have no midpoint between their levels, so centre points are written
  // only if at least one factor is numeric.
  if ((kind == kDOEFullFactorial || kind == kDOEFractional) && d.u4CenterPts > 0 && anyNumeric)
    out.SubcommandInt("  CPBlocks", d.u4CenterPts);
  if (kind == kDOEPlackettBurman && d.u4CenterPts > 0) out.SubcommandInt("  Center", d.u4CenterPts);
  // Box-Behnken and central composite designs state their centre points even when the count is 0,
  // unlike the two-level kinds above. A blocked composite design gives two numbers, the second for
  // the axial points.
  if (kind == kDOEBoxBehnken) out.SubcommandInt("  Center", d.u4CenterPts);
  if (kind == kDOECentralComposite && d.u2Blocks < 2) out.SubcommandInt("  Center", d.u4CenterPts);
  if (kind == kDOECentralComposite && d.u2Blocks >= 2)
    out.Put(mDOECat("  Center ", Num(d.u4CenterPts), " ", Num(d.u4AxialCenterPts), ";\n"));
  if (kind == kDOECentralComposite && d.bInscribeAugment) out.Put("  Inscribe;\n");
  if (d.bStoreDesign && IsTwoLevel(kind)) out.Put("  CTPT 'CenterPt';\n");
  if (d.u2Replicates > 1) out.SubcommandInt("  Replicates", d.u2Replicates);
  if (d.u2Blocks >= 2) {
    if (kind == kDOEBoxBehnken || kind == kDOEGeneralFactorial)
      out.Put("  Blocks;\n");
    else
      out.SubcommandInt("  Blocks", d.u2Blocks);
  }
  // An alpha of exactly 1, which puts the axial points on the cube faces, is written even if it
  // was not marked as given.
  if (d.bAlphaGiven || d.dAlpha == 1.0) out.Put(mDOECat("  Alpha ", mDOEFormatNumber(d.dAlpha, {d.dAlpha}), ";\n"));
  if (d.bRandomize && d.bSeedGiven) out.SubcommandInt("  Randomize", d.u4Seed);
  if (d.bRandomize && !d.bSeedGiven) out.Put("  Randomize;\n");
  if (d.bStoreDesign) out.Put("  SOrder 'StdOrder' 'RunOrder';\n");
  if (d.u4Fold == 1) out.Put("  Fold;\n");
  if (d.u4Fold == 2) out.Put(mDOECat("  Fold ", mDOEFactorLetter(d.u2FoldFactor), ";\n"));
  if (d.bFraction) out.SubcommandInt("  Fraction", d.u2Fraction);
  // The Plackett-Burman command has no output-level subcommand: it always prints.
  static constexpr INT4 kBrief[] = {0, 0, 1, 3, 4};
  if (d.u4Results >= 1 && d.u4Results <= 4 && kind != kDOEPlackettBurman) out.SubcommandInt("  Brief", kBrief[d.u4Results]);
  if (d.bAliasOrderGiven == 1)
    out.SubcommandInt("  Alias", d.u2AliasOrder);
  else if (kind == kDOEFullFactorial || kind == kDOEFractional)
    out.SubcommandInt("  Alias", DefaultAliasOrder(d.u2Factors));
  // The flag bInscribeAugment has two meanings: Inscribe for a central composite design and
  // Augment for a mixture.
  if (IsMixture(kind) && d.bInscribeAugment) out.Put("  Augment;\n");
  if (IsMixture(kind) && d.dTotal != 1.0) out.Put(mDOECat("  Total ", mDOEFormatNumber(d.dTotal, {d.dTotal}), ";\n"));
  if (d.bStoreDesign) XMatrix(d, holder, out);
  if (d.bLevelsGiven) {
    if (kind == kDOEGeneralFactorial)
      GeneralLevels(d, out);
    else
      Levels(d, out);
  }
}

// What accepting the design does to the records beside the text.
void AfterBuild(DOEHolder& holder) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& analysis = mDOECurrentAnalysis();
  const UINT4 kind = d.u4DesignKind;
  const bool factorialKind = IsTwoLevel(kind) || kind == kDOEGeneralFactorial;
  // The reset comes first, since the block and centre point choices set below would be lost
  // otherwise.
  mDOEFreshAnalysisSettings(analysis, 0);
  if (factorialKind) {
    analysis.bIncludeBlocks = d.u2Blocks >= 2 || d.u2BlockGens > 0;
    analysis.bIncludeCenterPt = d.u4CenterPts > 0;
  }
  if (IsMixture(kind)) d.u4Units = kDOEAmounts;
  DOEMarks& marks = mDOECurrent().marks;
  if (d.u2Blocks < 2 && !(kind == kDOEFractional && d.u2BlockGens > 0)) marks.noBlocks = true;
  if (d.bStoreDesign) {
    // Full and fractional factorials only get a mark here, while the other kinds have their term
    // list prepared at once.
    if (kind == kDOEFullFactorial || kind == kDOEFractional)
      marks.factorialStore = true;
    else if (kind == kDOEGeneralFactorial)
      mDOESetDefaultTerms(holder);
    else
      mDOEInitTermList(holder, false);
    // Fresh lists take the place of the fitted models of an earlier design.
    if (kind == kDOEBoxBehnken || kind == kDOECentralComposite) holder.surfaceModels = std::make_unique<DOEStoredModelList>();
    if (factorialKind) holder.factorialModels = std::make_unique<DOEStoredModelList>();
  }
  mDOESetTextValueOrders(holder);
  // For an inscribed design the entered levels are the axial extremes, so the cube levels move
  // inwards by alpha. Levels 0 and 20 with alpha 2 give centre 10 and half range 10, so the cube
  // runs from 5 to 15 and the axial points lie at 0 and 20.
  if (kind == kDOECentralComposite && d.bInscribeAugment) {
    for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
      DOEFactor& f = d.aFactor[i];
      const double c = (f.dLow + f.dHigh) / 2, h = (f.dHigh - f.dLow) / 2;
      f.dLow = c - h / d.dAlpha;
      f.dHigh = c + h / d.dAlpha;
    }
    // Cleared so that building again from this record does not shrink the levels a second time.
    d.bInscribeAugment = 0;
  }
}

}  // namespace

// Gives a line such as "Name C1 'StdOrder' C2 'RunOrder' C3 'CenterPt' C4 'Blocks' C5 'Temp'".
// CenterPt appears for two-level kinds only, while Blocks is named even when the design has one
// block.
std::string mDOENameDesignColumns(DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  if (!d.bStoreDesign) return {};
  DOECommandText out;
  out.Put(mDOECat("Name C", Num(mDOEGetStdOrderCol(holder)), " 'StdOrder' C", Num(mDOEGetRunOrderCol(holder)), " 'RunOrder'"));
  if (IsTwoLevel(d.u4DesignKind)) out.Put(mDOECat(" C", Num(mDOEGetCenterPtCol()), " 'CenterPt'"));
  out.Put(mDOECat(" C", Num(mDOEGetBlocksCol(holder)), " 'Blocks'"));
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    out.Piece(mDOECat(" C", Num(mDOEFactorColumn(holder, i + 1)), " "));
    out.Piece(mDOECat("'", FactorName(d.aFactor[i]), "'"));
  }
  out.TrimTrailingBlanks();
  out.Put("\n");
  return out.Text();
}

DOECreateText mDOECreateCommandText(DOEHolder& holder) {
  DOECreateText texts;
  texts.name = mDOENameDesignColumns(holder);
  const DOEDesign& d = mDOECurrentDesign();
  DOECommandText out;
  CommandLine(d, out);
  Subcommands(d, holder, out);
  out.Finish();
  texts.command = out.Text();
  // Must follow both texts: it clears the inscribe flag and rewrites the factor levels that
  // Subcommands has just read.
  AfterBuild(holder);
  return texts;
}

MBOOL mDOEBuildCreateCommands() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return MFALSE;
  return mDOEBuildGuarded([worksheet] {
    const DOECreateText texts = mDOECreateCommandText(worksheet->designHolder);
    // The Name command has to run first because the design command refers to the columns by these
    // names, such as 'StdOrder' and 'CenterPt'.
    mDOEQueueGeneratedText(texts.name);
    mDOEQueueGeneratedText(texts.command);
    return MTRUE;
  });
}
