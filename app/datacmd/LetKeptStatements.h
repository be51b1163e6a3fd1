// LET statements of a running macro kept translated between their turns.
//
// A macro loop runs the same LET lines turn after turn. A line is scanned and
// translated the first time; its code is kept with everything the scan read besides
// the line: the decimal character and list separator, the condition column of a
// condition statement, the kind of macro running and the current worksheet, and each
// word with the variable it named. A later turn whose line and all of these are the
// same, and whose words still name the same variables (a NAME, a local declaration
// or a constant that now holds text would change that), runs the kept code; any
// difference makes it scan and translate again. Lines typed outside a macro, lines
// with continuations, quotes or problems are never kept.
#pragma once
#include <array>
#include <memory>

#include "datacmd/LetLanguage.h"

struct LetKeptStatement;

struct LetKeptStatements {
  static constexpr size_t kSlots = 32;
  std::array<std::shared_ptr<const LetKeptStatement>, kSlots> slots;
  size_t next = 0;  // the slot the next kept statement takes
};
LetKeptStatements& mLetKeptStatements();

// The code kept for the statement on the command line, or nullptr when it must be
// scanned and translated. When found, the LET state is as that scan and translation
// left it, and the target step of the scan has been taken.
std::shared_ptr<const LetKeptStatement> LetFindKept();
const LetTable& LetKeptCode(const LetKeptStatement& kept);
// True when the statement reads and writes no whole column or matrix, only stored
// constants, numbers and single entries: its turn takes a few words of the work
// area at most (besides the rows an entry store adds to its column).
bool LetKeptScalar(const LetKeptStatement& kept);
// True when every column and matrix the tokens name right of the target is followed
// by its subscript: the statement reads single entries only, so its value is one row
// and its store, whatever the target (a condition's column too), takes a word or two.
bool LetScalarTokens(const LetTable& tokens);
// Keeps the statement just scanned and translated without a problem into `code`,
// when nothing but what the kept statement checks decides its meaning.
void LetKeep(const LetTable& tokens, const LetTable& code);
