// The worksheet-level display record that the legacy worksheet file keeps with a
// worksheet: 15 signed 32-bit words of the current worksheet's Data window state.
// Words: 0 the active cell's column, 1 its row, 2 the leftmost visible column, 3 the
// top visible row, 4 the compressed display (0 or 1), 5 the default column width,
// 6 the entry direction, 7 to 14 zero.
//
// The records of older releases (mDESetWorksheetDisplayOld, mDESetColumnDisplayOld)
// carry words whose meaning the data editor does not take over; they are accepted
// and left unapplied.
#pragma once
#include "qvxtypes.h"

constexpr INT4 kWorksheetDisplayWords = 15;
void mDEGetWorksheetDisplay(INT4* record);
// Sets the state back; a word outside its range (column 1 to 1000, row, left column
// and top row at least 1, flag 0 or 1, width 1 to 80, direction 0 or 1) leaves
// that part as it was. Nothing without a current worksheet.
void mDESetWorksheetDisplay(const INT4* record);
void mDESetWorksheetDisplayOld(const INT4* record);
void mDESetColumnDisplayOld(INT4 column, const INT4* record);
