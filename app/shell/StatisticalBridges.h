// Thin bridges between the window side and the statistical side: distinct values
// of a column, formatting one cell, a column's print format, recording an error,
// text handles for the ODBC command, suspending the output limits, and two facts
// of the interpreter.
#pragma once
#include "compute/ColumnPrintFormat.h"
#include "qvxbase.h"
#include "qvxtypes.h"

// The distinct values of a column (its start, row count and text width handed to
// the grouping routine): the rows examined are indexArray's when bIndirectIndex is
// set, else all; with bUpdateGroupID, (level - 1) x multiplier is added to each
// examined row's group id. count and secondCount get the routine's two counts. A
// missing array for a flag that is set is an assertion; a local word stands in.
extern "C" __declspec(dllexport) void mFindDistinctValues(INT4 column, INT4 bIndirectIndex, const INT4* indexArray,
                                                          INT4 indexCount, INT4 multiplier, INT4 bUpdateGroupID,
                                                          INT4* groupIdArray, INT4* count, INT4* secondCount);
// Item i of the vector at work-area address base formatted like column c into a C
// buffer of n characters, trailing blanks removed.
void mFormatCellValue(INT4 column, INT4 item, INT4 base, INT4 align, const INT4* format, char* buffer, INT4 n);
// The print format of a column.
void mFChooseColumnFormat(const INT4& column, INT4* format);
// Records a numbered error with its severity for window-side code.
void mRecordError(INT4 number, INT4 severity);
// 1 in the high-resolution graphics mode (GPRO), 0 in character mode (GSTD).
INT4 mIsProfessionalGraphics();
// The length of the interpreter's current input line.
INT4 mGetInputLineLength();

// Suspends (true) or restores (false) the interpreter's two output limits:
// suspending saves them and sets both to 2147483647; a second suspend, or a
// restore without a suspend, is an assertion and changes nothing.
void mSuspendOutputLimits(bool suspend);

// Text handles carrying one C string from the statistical side to the window side.
// The handle variable is pointer sized. Allocating gives length + 1 bytes; setting
// copies the blank-padded text without its trailing blanks and gives the count
// copied; freeing sets the variable to 0. A missing variable or freeing a handle
// of 0 is an assertion.
void mFAllocTextHandle(MHANDLE* handle, const INT4& length);
INT4 mFSetTextHandle(MHANDLE* handle, FSTRING text, const INT4& length);
void mFreeTextHandle(MHANDLE* handle);

// The state record of the grouping limits' suspension: whether they are suspended
// and the maximum and warning level to put back.
struct GroupLimitSuspension {
  bool suspended = false;
  INT4 maximum = 0;
  INT4 warning = 0;
};
GroupLimitSuspension& mGroupLimitSuspension();
