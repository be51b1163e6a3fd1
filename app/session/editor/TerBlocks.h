// Text with line ends moved in and out of the line table: the selection's text as
// a block, the scanner of a text with line ends, inserting at the caret, the column
// paste, the prompt texts kept out of pasted text, the one-level UNDO, and the
// clipboard commands built on them.
#pragma once
#include <string>
#include <vector>

#include "session/editor/TerState.h"

// The text of a range of lines as copying takes it: the lines' characters joined by
// carriage return and line feed (none after the last line), one font id and one
// flag byte per line (bit 7 the line's Title mark, bits 0 to 6 its paragraph id).
struct TerBlockText {
  std::string text;
  std::vector<BYTE> fonts;
  std::vector<BYTE> flags;
};
// A line or character range takes columns startColumn.. of the first line and
// ..endColumn of the last; a column range takes startColumn..endColumn of every
// line.
TerBlockText TerCollectBlockText(INT4 kind, INT4 first, INT4 last, INT4 startColumn, INT4 endColumn);

// The scan of a text with line ends: each call advances past the previous chunk
// (and past the carriage return and line feed that ended it) and collects the next
// chunk: characters up to the text's end, a carriage return followed by a line
// feed, or `room` characters. A lone carriage return or line feed is an ordinary
// character.
struct TerTextScan {
  const char* text = nullptr;
  size_t length = 0;
  const BYTE* fonts = nullptr;  // font ids of the text lines, or none
  INT4 entries = 0;             // how many text lines have a font id and flag byte
  size_t start = 0, count = 0;  // the current chunk
  bool atEnd = false;           // the chunk ends the text
  bool lineEnd = false;         // the chunk ends its text line
  INT4 room = 0;                // the most characters the chunk may take
  bool paraMarkSeen = false;
  INT4 textLine = 0;            // the text line of the chunk, from 0
};
void TerNextTextChunk(TerTextScan& scan);

// Inserts a text with line ends at the caret (the caret ends after it). With font
// ids each touched line takes its text line's font (the typing font for an id not
// in use); with flag bytes its Title mark and paragraph id. A text line longer than
// the room on its line goes on on a new line; at the line capacity the rest is
// dropped with "Max lines exceeded in session window..Copy NOT complete.". Result 1.
INT4 TerInsertText(const char* text, const BYTE* fonts, const BYTE* flags, INT4 entries);
// Pastes a column block: each text line at the caret's column of successive lines,
// short lines padded with blanks, lines added at the end up to the capacity. Asks
// first; 0 when the user declines, else 1.
INT4 TerInsertColumnText(const char* text, const BYTE* fonts, INT4 entries);
// The same without the question: 0 when the capacity stopped it, else 1.
INT4 TerPutColumnText(const char* text, const BYTE* fonts, INT4 entries);
// Marks the line ends of lines first..last in word-wrap mode (paragraph marks and
// soft breaks).
void TerMarkLineEnds(INT4 width, INT4 first, INT4 last);

// The length of the first prompt text (in table order) found anywhere in the text,
// 0 when none; its offset.
INT4 TerFindPromptText(const char* text, INT4& offset);
// Removes every prompt text in place; the new length.
INT4 TerStripPromptTexts(char* text);

// The caret line within the text and inside the window (centred when it was out).
void TerKeepCaretInView();

// UNDO: puts back the last recorded edit; "UNDO Buffer Empty" without a record.
INT4 TerUndo();
// The UNDO command: TerUndo, and the pair rule after a paste over a selection.
INT4 TerUndoCommand();
void TerSetUndoPair();
void TerClearUndoPair();
INT4 TerUndoPairPending();
// Frees the undo record.
void TerDropUndo();
// Records the text inserted from (line, column) to the caret: 'R' when a paste
// replaced a selection (the deletion's record is kept for the pair rule), else 'I'.
void TerRecordInsertion(INT4 startLine, INT4 startColumn);

// Copy (command 6023) or move (6024) the selection to the caret by its kind (see
// TerBlockMove.cpp). Result 1.
INT4 TerCopyBlock();
INT4 TerMoveBlock();

// Copy (6029, 6084) and cut (6028) of the selection as plain text, the private
// block and RTF; 6062 only deletes it. Result 1.
INT4 TerCopyToClipboard(INT4 command);
// Pastes the private block (unless plainOnly) or plain text at the caret. Result 1
// when pasted, 0 when refused or the clipboard held nothing to paste.
INT4 TerPasteFromClipboard(INT4 plainOnly);
