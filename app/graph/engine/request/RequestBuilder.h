// Building the graph request in the work area.
//
// The request is a chain of items held as words: each item is its code, the index
// of the next item (0 for the last), its option count and its length in words,
// then its fixed values and its options (an option code and its values). The
// header at index h has the same four words: 0, the first item, the next block of
// the request (typed path) and the words used in the block.
//
// The typed builders (graph commands) take a first block of 80 words and move an
// item that outgrows its block whole into a continuation block. The programmatic
// writers (statistical commands, RequestWriters.h) write into the one fixed block
// that the composition took. Every builder returns at once when the command has
// already failed. Where the request begins and how many items it has are kept
// with the graph core (GraphCoreState.h), which the readers use.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The builders' state beside the graph core's header index and item count.
struct RequestBuilderState {
  // Typed path.
  INT4 block = 0;        // index of the current block
  INT4 blockEnd = 0;     // its last usable word (block index + block size)
  INT4 fill = 0;         // the last word written
  INT4 lastItem = 0;     // the last closed item (the header before the first)
  INT4 openItem = -1;    // the open item's index; -1 when none is open
  INT4 openLength = -1;  // its words so far; -1 when none is open
  INT4 openOptions = -1; // its options so far; -1 when none is open
  // Programmatic path: the index just past the end of the fixed request block.
  INT4 fixedEnd = 0;
};
RequestBuilderState& mRequestBuilder();

// Starts a typed request: clears the overlay flag and the flag of a subcommand
// other than TRANSPOSE, TITLE, FOOTNOTE or WTITLE, takes a block of 80 words,
// writes the header (0, 0, 0, 4), item count 0, no item open.
void GRQINIT(WorkArea& WORK);
// Opens item `code` with its n fixed values (none for n < 1).
void GRQITEM(INT4 code, const double* values, INT4 n, WorkArea& WORK);
// Adds one option (n words, its code first) to the open item.
void GRQOPT(const double* values, INT4 n, WorkArea& WORK);
// Adds `count` options of n words in all, as another item holds them, to the open item.
void GRQOPTS(const double* values, INT4 n, INT4 count, WorkArea& WORK);
// Closes the open item and links it from the previous one.
void GRQENDITEM(WorkArea& WORK);
// Appends n words to the open item, moving it into a new block when they do not
// fit in the current one.
void GRQAPPEND(const double* values, INT4 n, WorkArea& WORK);
