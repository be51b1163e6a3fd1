// FFDesign k [n]: two-level full and fractional factorial designs of 2 to 15
// factors in 4 to 128 base runs, with added factors defined by generators, blocks,
// replicates, centre points, a fold-over and a chosen fraction. The reading
// (FactorialParse.cpp), the building (FactorialBuild.cpp) and the defining
// relation, alias structure and output (FactorialOutput.cpp) share the command's
// options and the results built from them, declared here.
//
// Words (generators, block generators, terms) are factor sets as bit masks, bit
// f-1 for factor f; a signed word is negative for a minus sign. Factors are named
// A to H, J to P (I is skipped).
#pragma once
#include <memory>
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/DesignCatalogue.h"
#include "doe/compute/DesignStorage.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct FfdeOptions : CommandOptions {
  INT4 NFAC = 0, NRUNS = 0;
  INT4 NBLOCKS = 0;                  // 0: not blocked
  std::vector<FactorWord> BLKGEN;    // block generators given on BLOC
  std::vector<INT4> ADDGEN;          // signed generator words of the added factors
  INT4 NREPS = 1, CPBLOCK = 0, NCENTER = 0, ALIASORD = 0;
  LevelTable levels;
  double RANDBASE = 0.0;
  std::vector<INT4> XMATCOLS;
  INT4 FOLDN = 0;
  FactorWord FOLDMASK = 0;
  INT4 FRACNO = 0;
  INT4 stdOrderColumn = 0, runOrderColumn = 0, CTPTCOL = 0, TERMCOL = 0;
  INT4 BRIEF = 3;
  INT4 NADD() const { return static_cast<INT4>(ADDGEN.size()); }
  INT4 NBGEN() const { return static_cast<INT4>(BLKGEN.size()); }
  INT4 factors() const { return NFAC + NADD(); }
  bool blocked() const { return NBLOCKS > 0; }
  bool folded() const { return FOLDN > 0; }
};

// What execution derives from the options.
struct FfdeDesign {
  std::vector<INT4> CATGEN;         // signed catalogue generators (over the base letters)
  std::vector<FactorWord> blockGenerators;  // BLKGEN, or those the catalogue gave
  bool catalogueBlocks = false;
  INT4 BPG = 1;                     // blocks per replicate group
  INT4 p = 0;                       // log2 of the base runs
  INT4 denominator = 1;             // the fraction 1/denominator
  INT4 Q = 0, centreTotal = 0;
  INT4 printedOrder = 0;            // the alias order printed
  INT4 order = 0;                   // E, the order the terms are enumerated to
  DesignArray array;
  std::vector<INT4> runOrder;       // standard order of each row after randomization
};

// The words of the design's defining relation, block words and alias groups.
struct FfdeAliases {
  INT4 r = 0, c = 0;                       // resolution, block confounding
  std::vector<INT4> relation;              // signed products of the defining words
  std::vector<FactorWord> blockWords;      // 2^b - 1 block words
  std::vector<FactorWord> reducedBlock;    // their reduced forms (0: none)
  std::vector<FactorWord> terms;           // all terms up to the order
  std::vector<INT4> groups;                // signed group of each term
  INT4 groupCount = 0, meanGroup = 0;      // the group of I (signed), 0 when none
  bool computed = false;
};

// 1 when the design has no aliasing to show: an unblocked full factorial, or a
// full factorial with at most as many blocks as replicates and no BLOC generators.
bool mFreeFromAliasing(const FfdeOptions& s, const FfdeDesign& d);

// Works out the defining relation, the block words and (when there is aliasing or
// the terms are wanted) the alias groups; "Blocks are aliased with the mean" ends
// the command.
void mFfdeAliases(const FfdeOptions& s, const FfdeDesign& d, FfdeAliases& a);

// Prints the summary, the defining relation, the alias structure and the data
// matrix by the BRIEF level, and writes the term column.
void mFfdeSummary(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a);
void mFfdeAliasStructure(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a, WorkArea& WORK);
void FFDEMATRIX(const FfdeOptions& s, const FfdeDesign& d);

// The code of a term: its factor numbers in increasing order as digits (two for
// factors 10 to 15), negated when the first is 10 or more: AB 12, ACE 135, AK 110,
// KL -1011.
INT4 mTermCode(FactorWord t);

// The text of a word: its letters in factor order.
std::string mWordLetters(FactorWord w);
