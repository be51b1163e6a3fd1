// The questions a paste asks: the three small choices (insert or replace at one
// cell, more or fewer columns on the clipboard than selected), each with a box that
// keeps the choice for the rest of the run, and the question about blanks in a
// pasted text. Each is a modal dialog owned by the current worksheet's Data window.
#pragma once
#include <string_view>

#include "qvxtypes.h"

// Dialog and control ids of the answers.
constexpr INT4 kPasteInsert = 13058, kPasteReplace = 13059;
constexpr INT4 kPasteIgnoreExtra = 13087, kPasteExpand = 13088;
constexpr INT4 kPasteFillEmpty = 13090, kPasteShrink = 13091;
constexpr INT4 kPasteUseSpaces = 13056, kPasteSingleColumn = 13057;
constexpr INT4 kPasteCancelled = 2;

enum class PasteQuestion { InsertOrReplace = 0, TooManyColumns = 1, TooFewColumns = 2 };

// The checked choice's id, or 2 when cancelled. A choice kept with the box at an
// earlier OK is answered at once without showing the dialog.
INT4 mDEAskPasteQuestion(PasteQuestion question);
// 13056 (blanks delimit fields), 13057 (each line is one field) or 2 (cancelled);
// the dialog shows the first line (at most 80 characters, cut at its line end).
INT4 mDEAskSpaceDelimited(std::string_view text);
