// Text boxes: a frame polygon with the text word-wrapped into lines inside it, the
// whole text kept in an invisible "raw" subsegment; the text tool that makes one.
#pragma once
#include <windows.h>

#include <string>

#include "qvxgebook.h"

inline constexpr size_t kTextBoxLimit = 250;

// Word-wraps the text into lines (text items renumbered to local keys 1..n) of
// the open text-box segment from (left, top), as wide as *right - left allows; a
// first word wider than that widens the box. Gives the box's bottom and right
// and the widest line's width.
float mGELayoutText(const std::string& text, float top, float left, float* bottom, float* right);
// The width and the height of a text (one line) in the open segment's object units.
void mGEMeasureText(const char* text, float* width, float* height);
// The text tool's press at `at`: a box dragged (or a click), then the text asked for.
void mGETextTool(POINT at, INT4* key, INT2* kind);
// A new annotation object: a text box of the text with the book's text defaults,
// its frame's top-left corner at (left, top), its lines wrapped to `width` and
// the frame as wide as the widest line when `fit`, else `width`. The frame's key;
// its right and bottom when asked.
INT4 mGENewTextBox(const std::string& text, float left, float top, float width, bool fit, float* right,
                   float* bottom);
// A plain text item of the open segment (its key) as a text box: its text kept
// as the box's raw text, its frame the text's extent placed by its alignment and
// turned to its direction; key and kind become the frame's and 6. False (nothing
// changed) when the segment holds anything beside the text.
bool mGEMakeTextBox(INT4* key, INT2* kind);
// The text of a text item of the open segment as a new base-library block (null
// without memory), and its position.
MHANDLE mGEReadText(INT4 key, float* x, float* y, float* z);
// Replaces a text item of the open segment by the text at (x, y, z); the new key.
INT4 mGEReplaceText(INT4 key, const std::string& text, float x, float y, float z);
// The raw text of the open text box.
std::string mGEReadRawText();
// Rebuilds the lines and the frame of a text box (its owner open) from its raw
// text and its frame, upright and turned back by its "Angle" when it is turned;
// the new frame key (other kinds are given back unchanged).
INT4 mGERelayoutTextBox(INT4 key, INT2 kind, INT4 updateHandles);
// Replaces the raw text of the text box (its owner open) and lays it out again;
// the new frame key.
INT4 mGESetTextBoxText(INT4 key, INT2 kind, const std::string& text);
// Transforms the position of every line of the open text box by the matrix.
void mGETransformTextLines(const float matrix[16]);
// The open text box's text path and alignment for its angle in degrees.
void mGESetTextDirection(INT4 degrees);
// Moves every line of the open text box by (new - old).
void mGEOffsetTextLines(float dx, float dy);
// The text of every selected text box (and 3-D text) through the Text dialog: one
// "Text Change" step when any text changed, none otherwise.
void mGEEditSelectedTexts();
// Undo and Redo of one "Text Change" entry (the owner open): swaps the kept text
// and the object's; the object's key afterwards.
INT4 mGEUndoTextChange(UNDOENTRY& entry);
