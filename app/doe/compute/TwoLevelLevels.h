// What the design commands read alike: the LEVELS subcommand's values (and, for
// the two-level commands, the low and high level of each factor), the all-categorical check of
// their centre points, and the forced lines of a command given up.
#pragma once
#include "compute/WorkArea.h"
#include "doe/compute/DesignStorage.h"
#include "qvxtypes.h"

// Argument i of the current subcommand as a level: its text, or its number.
DesignLevel mLevelArgument(INT4 i, WorkArea& WORK);

// The arguments of the current levels subcommand as levels, texts kept as texts.
// False after an error: a column (message 16) or a missing level, a missing
// number or an empty text (message 50).
bool mReadLevelArguments(LevelTable& levels, WorkArea& WORK);

// The levels of the current subcommand line, low then high, factor after factor,
// into the table (emptied first). False after an error: a column (message 16), a
// missing level (message 50), an odd count ("Wrong number of LEVELS"), a pair of
// a number and a text ("Both levels must be same type").
bool mReadTwoLevelLevels(LevelTable& levels, WorkArea& WORK);

// With centre points and a level table whose 2 x factors entries are all texts:
// the warning that centre points cannot be built, and true (the caller drops them).
bool mAllFactorsCategorical(const LevelTable& levels, INT4 factors);
