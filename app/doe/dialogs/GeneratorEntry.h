// What the user types into the generators dialog of a two-level design: the
// generator words of the added factors ("E = ABC F = BCD") and the block
// generators ("AB, CD"), read into the current design record. A refused entry
// answers the message the dialog shows; the dialog then focuses the edit with its
// text selected and stays open.
#pragma once
#include <string>
#include <string_view>

#include "doe/design/DesignRecord.h"

struct DOEEntryResult {
  bool ok = true;
  std::string message;  // the refusal, empty when ok
};

// The letters that may name design and added factors, in order (no I).
inline constexpr std::string_view kDOEGeneratorLetters = "ABCDEFGHJKLMNOP";

// Reads the added factors' generators: each name must be the next addable letter
// (the letters past the design's factors, as many as the base runs allow), each
// generator a word of distinct design-factor letters. Stores each generator in its
// factor entry and sets u2AddFactors to the number of names, giving new entries
// their default name and levels. On a refusal the generators read so far stay
// stored and u2AddFactors is unchanged.
DOEEntryResult mDOEReadAddedGenerators(DOEDesign& design, std::string_view text);
// Reads the block generators (words of distinct factor letters, blanks or commas
// between them, at most as many as the runs allow and never more than the record
// holds). u2BlockGens is their number on success, 0 after a refusal.
DOEEntryResult mDOEReadBlockGenerators(DOEDesign& design, std::string_view text);
// The number of block generators the runs allow: how often the runs times the
// replicates (as a 16-bit number) halve while they are at least 3.
UINT2 mDOEBlockGeneratorLimit(const DOEDesign& design);
