// The editor's text search and replacement at the caret. Matches never span two
// lines.
#pragma once
#include "qvxtypes.h"

// Finds the next occurrence of the pattern from the caret, forward ('F') or
// backward ('B'), selects it and brings it into view; 1 when found. A search that
// is not the first since the dialog opened starts one character from the caret,
// so that repeated searches advance. Without match case the pattern is lower-cased
// in place.
INT4 TerSearchNext(char* pattern, INT4 matchCase, char direction, INT4 first);
// Searches: 'E' the whole text forward, 'F' from the caret to the end, 'B' from the
// caret back to the start, 'R' forward and 'S' backward between the given
// positions. A match puts the caret on its first character (and with select makes
// it a character selection in view). 1 when found.
INT4 TerFindText(const char* pattern, char direction, INT4 select, INT4 matchCase, INT4 fromLine, INT4 fromColumn,
                 INT4 toLine, INT4 toColumn);
// Replaces the found text at the caret by the replacement; the caret goes to the
// replacement's last character. 0 with a beep where text may not change, else 1.
INT4 TerReplaceFound(char* found, const char* replacement, INT4 replaceAll, INT4 first, INT4 matchCase);
