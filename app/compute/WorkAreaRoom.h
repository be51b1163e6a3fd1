// Room to grow in for the columns a macro loop lengthens entry by entry.
//
// A column written one entry past its end turn after turn grows in place while its
// storage ends at the top of the work area. Two such columns written in turn cannot
// both end there: each would move to the top every turn and the next compaction
// would move the other back, every turn a pass over both. Such a column is therefore
// given room: storage of more words than its length, the rest kept free for its next
// entries (numbers, or texts of whole words a row), so that it grows without a copy
// most turns.
//
// Compaction (WRKPAK) keeps a column's room where it lies, as long as the free words
// above all of it stay at least twice the room and kWorkRoomMargin; otherwise, and
// with option 1, it gives every room up. Room lies below the top, so the words free
// at the top are fewer by the room kept while there is any: code whose figures or
// requests may use every free word runs only after WRKSQZ. The interpreter calls it
// before every command but LET; the macro processor before a call, before each line
// it reads in PAUSE mode and when a macro has run; LET before a statement that may
// take more than a few words, and before an entry store that needs more words than
// are free beside the room.
#pragma once
#include <cstdint>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Words compaction asks to stay free above all the room it keeps besides twice the
// room: more than a LET statement of single entries takes for its temporaries.
constexpr INT4 kWorkRoomMargin = 4096;

// Records that column c's storage at its current start holds `capacity` words (its
// length and the room after it); a capacity not above the length gives the room up.
void WRKROOM(const INT4& c, const INT4& capacity);
// The words column c's storage holds at its current start: its length and its room,
// never reaching above the top.
INT4 WRKCAP(const INT4& c, const WorkArea& WORK);
// The room words recorded for all columns.
int64_t WRKROOMS();
// True while some column holds room.
bool mWorkRoomsHeld();
// Compaction that gives every column's room up first (option 0).
void WRKSQZ(WorkArea& WORK);
// Lengthens column c to n rows as COLGROW does, a text column too (its new rows
// blank); a column that can grow neither in its room nor at the top moves to new
// storage at the top with room for as many words again (at least 64 words), when
// the free words allow it. False, with nothing changed and no message, where COLGROW
// gives false for a numeric column and there is no such storage to be had; the
// caller then takes new storage.
bool COLGROWROOM(const INT4& n, const INT4& c, WorkArea& WORK);
