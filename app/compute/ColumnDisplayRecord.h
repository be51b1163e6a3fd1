// The column display record that the file layer keeps with each column of a project's
// worksheets: 15 signed 32-bit words of the current worksheet's column c (width,
// width set alone, decimals, format type, named, automatic format, data present,
// digits before the point, automatic widening, the packed date/time format, three
// reserved words), and the older record it replaced.
#pragma once
#include "qvxtypes.h"

constexpr INT4 kColumnDisplayWords = 15;
// Decimals and digits (words 2 and 7) only for format types 1, 2 and 5, the date/time
// format (words 9 to 11) only for type 3; else 0.
void mDEGetColumnDisplay(INT4& column, INT4* record);
// Restores the record: the format type first (it replaces the column's format), then
// the other words in their order; the named word is not restored. A format type
// outside 0 to 5, a width outside 1 to 80, decimals outside 0 to 31 or a flag other
// than 0 or 1 leave that attribute as it was.
void mDESetColumnDisplay(INT4& column, const INT4* record);
// The older record: a kind word at byte 0 (5 exponential, 2 text, another fixed) and
// words at bytes 12 (width), 16 (digits before the point), 20 (decimals) and 24 (bit
// 0: automatic format). The width counts as set alone; the data-present flag is
// whether the column holds a value.
constexpr INT4 kOldColumnDisplayBytes = 28;
void mDESetOldColumnDisplay(INT4& column, const unsigned char* record);
