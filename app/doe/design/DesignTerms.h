// The design's term list and the positions of its columns in the worksheet: the
// default model terms of each design kind, the terms a stored two-level factorial
// design hands to its record, whether a design can be analysed as a response
// surface, the leading StdOrder, RunOrder, CenterPt and Blocks columns, and the
// design tables by factors and runs (resolution, most blocks).
//
// The routines work on the current records (DesignState.h) and on the design
// holder of the worksheet given; the named forms without a holder use the current
// worksheet's.
#pragma once
#include <vector>

#include "doe/design/DesignState.h"

struct DOEHolder;

// Resolution of the two-level design with k factors in N runs: 999 for a full
// factorial, 0 for no such design.
INT2 mDOEResolution(INT2 k, INT2 N);
// The most blocks of the two-level design with k factors in N runs; 0 for none.
INT2 mDOEMaxBlocks(INT2 k, INT2 N);

// Whether the holder's design can be analysed as a response surface (a two-level
// or Plackett-Burman design of at most 9 factors, none with text levels); a yes is
// remembered in the holder until it is reset.
MBOOL mDOECanAnalyzeAsRS(DOEHolder& holder);

// Word n (32 bits) of the holder's custom design description; 0 when it has none.
// Word 0 is the custom type, words 2 onward the factor columns, words 52 to 55 the
// blocks, centre-point, standard-order and run-order columns.
UINT4 mDOECustomWord(const DOEHolder& holder, size_t word);

// Leading columns of the current design in the holder's worksheet.
bool mDOEHasCenterPtColumn(const DOEDesign& design, DOEHolder& holder);
INT4 mDOEGetStdOrderCol(DOEHolder& holder);
INT4 mDOEGetRunOrderCol(DOEHolder& holder);
INT4 mDOEGetCenterPtCol();
// The centre-point column of the current design: a custom design's own, else C3.
INT4 mDOECenterPtColumn(DOEHolder& holder);
INT4 mDOEGetBlocksCol(DOEHolder& holder);
// The Blocks column of the current design: a custom design's own, else as above.
INT4 mDOEBlocksColumn(DOEHolder& holder);
INT4 mDOEGetFirstFactorCol(DOEHolder& holder);
INT4 mDOEGetLeadingColCount(DOEHolder& holder);
// The worksheet column of factor f (1-based) of the current design.
INT4 mDOEFactorColumn(DOEHolder& holder, INT4 f);

// The term written as crossed worksheet columns (C5*C6).
std::string mDOETermColumns(DOEHolder& holder, INT4 code);
// The same for a term given by its name.
std::string mDOETermNameColumns(DOEHolder& holder, std::string_view name);

// The default term list of the current design (squares selected when
// selectSquares is set), with the analysis record's model flags and the holder's
// term-name table.
void mDOEInitTermList(DOEHolder& holder, bool selectSquares);
// The terms of a stored two-level factorial design: its factors, then the given
// interaction codes (truncated), then ABCDEFG for 7 factors in 128 runs; clears the
// factorial store mark. Answers the new term count.
INT4 mDOESetFactorialTerms(DOEHolder& holder, const std::vector<double>& codes);
// The default model of a general full factorial design: its main effects.
void mDOESetDefaultTerms(DOEHolder& holder);

// Writes name (cut to 10 characters) into entry i of the holder's term-name table.
void mDOESetTermName(DOEHolder& holder, INT4 i, std::string_view name);
// Entry i of the holder's term-name table; empty without a table.
std::string mDOETermNameAt(const DOEHolder& holder, INT4 i);
