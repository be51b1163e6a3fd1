// The last check of the "Factorial Designs" dialog's OK: a design of the chosen
// kind and number of factors must have been specified, and its total runs must be
// storable. On success the total is the record's u2TotalRuns.
#pragma once
#include "doe/dialogs/GeneratorEntry.h"

inline constexpr INT4 kDOEMostFactorialRuns = 1000;  // two-level and Plackett-Burman designs
inline constexpr INT4 kDOEMostStoredRuns = 65535;    // what u2TotalRuns holds

// "Please specify a design." unless the record holds a valid design of this kind
// and number of factors; the too-many-runs message when a two-level or
// Plackett-Burman design passes 1000 runs or a general full factorial passes
// what the record can count. The record is unchanged on a refusal.
DOEEntryResult mDOEFactorialAcceptCheck(DOEDesign& design, UINT4 kind, UINT2 factors);
