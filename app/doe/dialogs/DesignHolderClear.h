// Clearing a worksheet's design holder when a new design takes the place of the
// old one (a custom design defined, axial points turning a two-level design into
// a response-surface design).
#pragma once

struct DOEHolder;

// Frees every stored design record, settings record, plot settings block,
// optimizer settings, stored-model list and the term-name table of the holder,
// the custom design and array included, and zeroes its flags (the remembered
// response-surface answer and the CenterPt flag too). Unlike mDOEHolderReset,
// which keeps the custom design.
void mDOEHolderClear(DOEHolder& holder);
