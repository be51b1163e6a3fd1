// The block-structure compiler: MCPARS turns the parsed statement list of one
// routine into its statement table, checking the nesting of IF/ELSEIF/ELSE/ENDIF,
// WHILE/ENDWHILE and DO/ENDDO with a table-driven predictive parser and filling in
// every jump target; MCGOTO then resolves the GOTO labels.
//
// A parsed record is: source kind, length (5 + 2 per extra line), subcode, then a
// (text length, text position) pair per line. A statement record is: kind, length,
// link, then the same pairs (inserted jumps are three words).
#pragma once
#include <vector>

#include "macro/MacroStores.h"
#include "qvxtypes.h"

// Statement table kinds.
enum MacroStatementKind : INT4 {
  kStCall = 1, kStSimple = 2, kStGoto = 3, kStIf = 4, kStJumpIfFalse = 5, kStEndIf = 6, kStBranchEnd = 7,
  kStEndMacro = 8, kStWhile = 9, kStEndWhile = 10, kStDo = 11, kStEndDo = 12, kStNext = 13, kStBreak = 14,
  kStHeader = 15, kStLabel = 16, kStDoBack = 17, kStWhileBack = 18, kStElseIf = 19,
};

// The longest record, in words, that the table takes from a statement of the
// source kind (MacroLines.h): 100 for WHILE, DO, NEXT and BREAK, 5 for ENDIF and
// 10 000 for any other. The routine compiler refuses a longer statement where it
// reads the statement's lines, so that no record outside these bounds reaches MCPARS.
INT4 mMacroRecordLimit(INT4 sourceKind);

// Parses the list; table receives the records, records their count. capacity
// bounds the table's length in words. The macro error severity tells whether it
// succeeded (errors 12, 13 and 46 stop the parse).
void MCPARS(const std::vector<INT4>& parsed, std::vector<INT4>& table, INT4 capacity, INT4& records,
            const MacroTextStore& text);

// Resolves the GOTO records of the table from its MLABEL records (errors 31, 38
// and 39); stops at the first error.
void MCGOTO(std::vector<INT4>& table, const MacroTextStore& text);
