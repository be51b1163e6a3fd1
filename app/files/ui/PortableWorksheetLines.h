// The lines of the portable worksheet, a plain-text worksheet of 80-column lines:
// the header line, the object header lines and the value and text lines, built
// and taken apart without touching any worksheet, so that the file's layout can be
// tested on its own. Numbers are written with "." as the decimal character.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

constexpr size_t kPortableLineWidth = 80;
constexpr INT4 kPortableValuesPerLine = 5;

// An empty line: blanks with "." in column 80.
std::string mPortableBlankLine();
// "Quorvex Portable Worksheet P1.1", the date in columns 45-52 (year 4, month 2,
// day 2, blank-padded) and "Release 9.1" in columns 54-64.
std::string mPortableHeaderLine(INT4 year, INT4 month, INT4 day);
// "%", then type, number, count and fourth right-justified in 7 columns each
// (columns 2-29) and the name (at most 31 characters) from column 31.
std::string mPortableObjectLine(INT4 type, INT4 number, INT4 count, INT4 fourth, std::string_view name);
// Puts the value right-justified into the 16 columns from column `at` (0-based) of
// the line: "*" for the missing value, else the shortest general form with at most
// 10 significant digits that fits.
void mPutPortableValue(std::string& line, size_t at, double value);
// A line holding one value in columns 1-32 with up to 17 significant digits, which
// reads back as the same double.
std::string mPortableFullValueLine(double value);
// Reads the number of columns [start, start + width) of the line (0-based; columns
// past the line's end read as blanks): "*" is the missing value. False when the
// field is blank or is no number.
bool mReadPortableNumber(std::string_view line, size_t start, size_t width, double& value);
// The text values of a text line for width w: how many stand on one line
// (max(1, 80 / (w + 1))).
INT4 mPortableTextsPerLine(INT4 width);
