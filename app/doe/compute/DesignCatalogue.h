// The design catalogues delivered beside the program: where a design's line lies
// and what a line says. The two-level catalogue (QXS12FF.DES) holds one line per
// pair of base runs N (4 to 128) and number of factors k, in increasing order of N
// and then of k, each with the largest number of blocks in columns 8 and 9, the
// design generators from column 11 up to a ";" and then the block generators for
// 2, 4, 8, ... blocks. The Plackett-Burman catalogue (QXS12PB.DES) holds the
// generating rows, a "+" or "-" in every second column from column 2.
//
// The line readers here only parse text handed to them (they never look past the
// line); opening the files is CatalogueFiles.h's. A line that does not keep the
// layout exactly is refused whole, so that a damaged catalogue never yields part of
// a design. The catalogue checker (tools/descheck) reads the shipped files with the
// same routines.
#pragma once
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// Lines of each catalogue.
constexpr INT4 kTwoLevelCatalogueLines = 49;
constexpr INT4 kPlackettBurmanCatalogueLines = 18;

// A factor set (a word) is a bit mask: bit f-1 for factor f.
using FactorWord = INT4;

// The letter of factor f (1 to 15): A to H, then J to P (I is skipped).
char mFactorLetter(INT4 f);
// The factor of a letter (A..H, J..P), 0 for any other character.
INT4 mFactorOfLetter(char c);

// The line number (1 to 49) of the design with `factors` factors in `runs` base
// runs; 0 when the catalogue has no such line.
INT4 mTwoLevelCatalogueLine(INT4 runs, INT4 factors);

// What one two-level line holds.
struct TwoLevelCatalogueLine {
  INT4 maxBlocks = 0;                           // columns 8 and 9
  std::vector<FactorWord> generators;           // over the base factors, k - log2 N of them
  std::vector<std::vector<FactorWord>> blocks;  // block sets for 2, 4, 8, ... blocks
};

// Parses the line of the design with `factors` factors in `runs` base runs. False
// for a line that breaks the layout: shorter than 11 columns, a bad digit in
// columns 8 and 9, a largest number of blocks that is not 1, 2, 4, ... 64, other
// than exactly k - log2 N generator words of base letters, a letter twice in a
// word, a letter I or any other character, other than single blanks between words,
// or block sets that do not fill the line up to its largest number of blocks.
bool mParseTwoLevelLine(std::string_view line, INT4 runs, INT4 factors, TwoLevelCatalogueLine& out);

// The last catalogue line that the Plackett-Burman design of `runs` runs reads
// (40 runs read the 20-run line; 28 runs the nine lines 6 to 14); 0 for no design.
INT4 mPlackettBurmanLastLine(INT4 runs);
// The lines the design reads, ending at mPlackettBurmanLastLine.
INT4 mPlackettBurmanLineCount(INT4 runs);
// The signs of the generating row on a line of `signs` signs: "+" in columns 2, 4,
// ... is +1, "-" is -1. False for a line too short for its signs or with another
// character in a sign column.
bool mParsePlackettBurmanRow(std::string_view line, INT4 signs, std::vector<INT4>& row);
// The design of `runs` runs (runs rows, runs - 1 columns, column after column) from
// the generating rows the design reads (one row; nine for 28 runs; the 20-run row
// for 40 runs).
std::vector<INT4> mPlackettBurmanDesign(INT4 runs, const std::vector<std::vector<INT4>>& rows);
