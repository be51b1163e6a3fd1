// The stored image of the table book: the attribute tables of a graph dialog written
// into 32-bit integers and NUL-ended texts when the dialog ends, and rebuilt from them
// when it opens again. An image read from a file is checked whole before it is used;
// attribute tables that no longer fit the worksheet are dropped and their data-display
// rows go back to For each "Graph".
#pragma once
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

struct ClgTableImage {
  std::vector<INT4> integers;  // integer 0 is their count, integer 1 the text bytes
  std::vector<char> texts;
};

// Writes the whole book into the image; false with an empty image when the book has
// no tables.
bool mClgSaveTables(ClgTableImage& image);
// Rebuilds the book (which must be empty) from an image, the tables created from the
// dialog record; false for an image that does not hold together (the book is then
// emptied again).
bool mClgRestoreTables(const clg::RecordView& record, const ClgTableImage& image);
// The image as the bytes of a file (the integers little-endian, then the texts), and
// back (false when the bytes are not a whole image).
std::vector<uint8_t> mClgImageBytes(const ClgTableImage& image);
bool mClgImageFromBytes(const std::vector<uint8_t>& bytes, ClgTableImage& image);
