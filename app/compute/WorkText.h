// Text in the work area.
//
// The statistical side keeps text in the work area packed eight characters to an
// 8-byte word (four to a 4-byte integer), the first character in the first byte,
// blank-padded after the end of the text: the rows of text columns, literal text
// arguments and texts that commands keep in scratch space. These routines move
// texts between blank-padded character values and words, do the index arithmetic
// of rows and elements and compare texts held in words.
//
// Layout: n characters take CHRWRD(n) = (n - 1) / 8 + 1 words (0 characters still
// take one word). Row i of a text block whose values follow word `start`, p words a
// row, is words start + (i - 1) p + 1 to start + i p.
//
// Every routine takes its arguments by reference. A character value is an FSTRING;
// the routines work with the explicit counts they are given, and never write more
// characters into an FSTRING than its lLength says it holds. Words outside the
// work area (below 1 or above its size) are never touched: reading one gives eight
// blanks, writing one does nothing.
//
// Counts outside a routine's limits are internal checks of module BOOK (the
// assertion line and message 63 with severity 4, which abandons the command); the
// routine then goes on within its limits.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// ------------------------------------------------------------- index arithmetic
// Words for n characters: (n - 1) / 8 + 1, truncated toward zero (CHRWRD(0) = 1).
INT4 CHRWRD(const INT4& n);
// Characters in n words: 8 n.
INT4 WRDCHR(const INT4& n);
// Words per row of a variable of the current worksheet: 1 for a stored constant, a
// matrix and a numeric column, CHRWRD(text width) for a text column, 0 for any
// other kind. The worksheet word is not used.
INT4 WRDROW(const INT4& kind, const INT4& number, const INT4& worksheet);
// Position of element (i, j) of a column-major array with leading dimension ld.
INT4 CMIDX(const INT4& i, const INT4& j, const INT4& ld);

// ------------------------------------------------------------ one word at a time
// Copies the first n characters (n at most 8, check 221500) of the word into
// text(1..n); the rest of the text is left as it was.
void CHRGET(const double& word, FSTRING text, const INT4& n);
// Packs text(1..n) (n at most 8, check 224500) into the word, blank-padded.
void CHRPUT(FSTRING text, const INT4& n, double& word);
// The same for 4-byte integers (n at most 4; checks 227700 and 230100).
void CH4GET(const INT4& integer, FSTRING text, const INT4& n);
void CH4PUT(FSTRING text, const INT4& n, INT4& integer);

// ------------------------------------------------------------------- text rows
// Copies row `row` of text column c into text(1..length): the row's characters up
// to the column's text width, blanks after them when the width is below length.
// A column without a text width is check 168500.
void TXTGET(const INT4& row, const INT4& c, const INT4& length, FSTRING text, WorkArea& WORK);
// Stores text(1..length) into row `row` of text column c: at most the column's text
// width of characters, blank-padded, the rest of the row's words blank. A column
// without a text width is check 173400 and nothing is stored; a word past the work
// area is check 174100 (the row is then written only up to the end of the work area).
void TXTPUT(const INT4& row, const INT4& c, const INT4& length, FSTRING text, WorkArea& WORK);
// TXTGET for a text block given by its start and its width (check 381100 for a
// width below 1).
void TXAGET(const INT4& start, const INT4& row, const INT4& width, const INT4& length, FSTRING text,
            WorkArea& WORK);

// ------------------------------------------------------------- running texts
// Reads `length` characters from the words after the cursor into text(1..length):
// each word taken advances the cursor by one, the last one giving the remaining
// characters. Characters after `length` are left as they were.
void TXWGET(const INT4& length, INT4& position, FSTRING text, WorkArea& WORK);
// Writes text(1..length) into the words after the cursor, the last word
// blank-padded; the cursor ends on the last word written.
void TXWPUT(FSTRING text, const INT4& length, INT4& position, WorkArea& WORK);
// Word destination + k = word source + k for k = 1 to nsource, eight blanks for
// k = nsource + 1 to n (in increasing k).
void WRDCPY(const INT4& source, const INT4& nsource, const INT4& destination, const INT4& n, WorkArea& WORK);

// ---------------------------------------------------------------- comparisons
// Row `row` of text column c against blanks: the first character that is not a
// blank decides (-1 below the blank, 1 above it); 0 for a row of blanks.
void TXTBLK(const INT4& c, const INT4& row, INT4& result, WorkArea& WORK);
// Unpacks the first `width` characters of the words into buffer(1..buffersize),
// blank-padded (never more than buffersize characters).
void TXTUNP(const INT4& width, const double* words, FSTRING buffer, const INT4& buffersize);
// Compares rows row1 and row2 of the text block that follows word start (width
// characters a row, at most 120, check 236200), each without trailing blanks:
// 0 identical, 1 or -1 when they differ only in the case of letters, 2 or -2 when
// they differ otherwise; positive when row1 sorts after row2. The two unused
// arguments stand for counts the callers pass and the comparison does not need.
void TXTCMP(const INT4& start, const INT4& unused1, const INT4& width, const INT4& row1, const INT4& row2,
            const INT4& unused2, INT4& result, WorkArea& WORK);
// TXTCMP on two rows of text column c (check 191200 when it has no text width).
void TXTROW(const INT4& c, const INT4& row1, const INT4& row2, const INT4& unused, INT4& result, WorkArea& WORK);
// Compares the text of nwords1 words after word source1 with that of nwords2 words
// after word source2, the shorter padded with blank words (TXTCMP's result). Word
// counts of 0 (check 252100) or above 10 (check 252700) are internal checks; while
// an error is pending the result is not written.
void TXWCMP(const INT4& source1, const INT4& nwords1, const INT4& source2, const INT4& nwords2, INT4& result,
            WorkArea& WORK);
