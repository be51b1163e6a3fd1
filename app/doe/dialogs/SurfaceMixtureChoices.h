// The record side of the "Response Surface Design" and "Mixture Designs" dialogs:
// what "Designs..." does to the record before its sub-dialog, what the sub-dialogs
// store, and the checks of OK.
#pragma once
#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/GeneratorEntry.h"

inline constexpr INT4 kDOEMostCreateRuns = 1000;  // response surface and mixture designs

// Applies the chosen type (3 Box-Behnken, 4 central composite) and factor count;
// an existing design of the same type and count stays. Answers whether the record
// held a valid design; entriesInitialized tells the sub-dialog that new factor
// entries were just given their defaults.
bool mDOEApplyRSChoice(DOEDesign& design, UINT4 kind, UINT2 factors, bool& entriesInitialized);
// The same for the mixture types (5 simplex centroid, 6 simplex lattice).
bool mDOEApplyMixChoice(DOEDesign& design, UINT4 kind, UINT2 components, bool& entriesInitialized);

// The central composite sub-dialog's OK: the catalogue row, the centre points (the
// row's own unless custom), the axial distance.
enum DOEAlphaChoice : UINT4 { kDOEAlphaDefault = 0, kDOEAlphaFaceCentred = 1, kDOEAlphaCustom = 2 };
struct DOECCChoice {
  UINT2 row = 0;
  bool customCenterPoints = false;
  UINT4 cube = 0;   // custom centre points in the cube blocks
  UINT4 axial = 0;  // custom centre points in the axial block
  DOEAlphaChoice alphaChoice = kDOEAlphaDefault;
  double alpha = 0;  // custom alpha
};
void mDOEStoreCCChoice(DOEDesign& design, const DOECCChoice& choice, bool entriesInitialized);
// The Box-Behnken sub-dialog's OK: blocked or not, the centre points (the
// catalogue's unless custom).
void mDOEStoreBBChoice(DOEDesign& design, bool blocked, bool customCenterPoints, UINT4 centerPoints,
                       bool entriesInitialized);
// The simplex sub-dialog's OK.
void mDOEStoreSimplexChoice(DOEDesign& design, double total, bool augment, UINT2 degree, bool entriesInitialized);

// OK of the response surface dialog: a valid design of the type and count, at
// most 1000 runs; the total is stored on success.
DOEEntryResult mDOESurfaceAcceptCheck(DOEDesign& design, UINT4 kind, UINT2 factors);
// OK of the mixture dialog: a valid design of the type and count, lower bounds
// within the total, at most 1000 runs.
DOEEntryResult mDOEMixtureAcceptCheck(DOEDesign& design, UINT4 kind, UINT2 components);
