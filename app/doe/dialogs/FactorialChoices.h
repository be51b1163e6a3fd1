// The record side of the "Factorial Designs" dialog: which kinds it offers and
// how many factors each takes, and what pressing "Designs..." does to the design
// record before the kind's design sub-dialog opens.
#pragma once
#include "doe/design/DesignRecord.h"

// The most factors of a kind the dialog offers (two-level 15, Plackett-Burman 47,
// general full factorial 9).
UINT2 mDOEFactorialMostFactors(UINT4 kind);
// Whether both kinds are the two-level ones (0 or 1).
bool mDOEBothTwoLevel(UINT4 oldKind, UINT4 newKind);
// The highest alias order the results offer for n design and added factors.
UINT2 mDOEMostAliasOrder(INT4 n);

// Applies the dialog's kind and factor count to the record before "Designs...":
// an existing design of the same kind and count stays; any other change clears the
// design choices and gives new factor entries their defaults (factorsInitialized
// tells the sub-dialog so). Answers whether the record held a valid design.
bool mDOEApplyFactorialChoices(DOEDesign& design, UINT4 kind, UINT2 factors, bool& factorsInitialized);

// The "Designs..." sub-dialog's OK of a two-level design: the chosen row and its
// runs, the replicates, centre points and blocks; a fresh design's factor entries
// get their defaults unless the dialog just gave them; the design is valid then.
struct DOETwoLevelChoice {
  UINT2 designRow = 0;
  UINT2 runs = 4;
  UINT2 replicates = 1;
  UINT4 centerPoints = 0;
  UINT2 blocksRow = 0;  // kind 0 only
  UINT2 blocks = 1;     // kind 0 only
};
void mDOEStoreTwoLevelChoice(DOEDesign& design, const DOETwoLevelChoice& choice, bool factorsInitialized);
// The block counts offered: every d from 1 to 100 dividing replicates x the most
// blocks of k factors in the runs.
std::vector<INT4> mDOEBlockChoices(INT4 k, INT4 runs, INT4 replicates);
