// Variable access by kind and number: the one way command code reaches the
// variables of the current worksheet.
//
// A variable is named by its kind (2 stored constant, 3 column, 4 matrix) and its
// number (1..1000 for constants and columns, 1..100 for matrices). Every entry comes
// in two forms: a plain entry taking kind and number by value (the window side) and
// a by-reference twin (mF...) taking every argument by reference and a worksheet
// word that it ignores (the statistical side). All entries work on the current
// worksheet; the mGetWs... entries take an explicit one.
//
// Getters have no side effects: a variable that does not exist (or a kind other
// than 2, 3, 4) answers from the default variable, a new empty column, so that an
// absent variable reads as no data, length 0, no storage and no name. Setters
// create the variable on first use and go through its own setters, which save it
// into the undo snapshot first when undo is on.
//
// The work-area fields read and written here (present flag, length, columns,
// missing count, text width, start index) are those of the variable's data object.
#pragma once
#include <string>

#include "qvxbase.h"
#include "worksheet/CurrentVariables.h"

class WorkVariable;
class Worksheet;

// ----------------------------------------------------------------------- getters
MBOOL mGetRCHasData(INT4 kind, INT4 number);
MBOOL mGetRCModified(INT4 kind, INT4 number);
MBOOL mGetRCMark(INT4 kind, INT4 number);
MBOOL mGetRCNameFlag(INT4 kind, INT4 number);
MBOOL mIsRCNamed(INT4 kind, INT4 number);
INT4 mGetRCLength(INT4 kind, INT4 number);
INT4 mGetRCColCt(INT4 kind, INT4 number);
INT4 mGetRCMissingCt(INT4 kind, INT4 number);
INT4 mGetRCTextWidth(INT4 kind, INT4 number);
INT4 mGetRCAddress(INT4 kind, INT4 number);
INT4 mGetRCRowCt(INT4 kind, INT4 number);
const char* mGetRCName(INT4 kind, INT4 number);         // "" when unnamed
const char* mGetRCDescription(INT4 kind, INT4 number);  // "" when none

MBOOL mFIsRCNamed(const INT4& kind, const INT4& number, const INT4& worksheet);
INT4 mFGetRCLength(const INT4& kind, const INT4& number, const INT4& worksheet);
INT4 mFGetRCColCt(const INT4& kind, const INT4& number, const INT4& worksheet);
INT4 mFGetRCMissingCt(const INT4& kind, const INT4& number, const INT4& worksheet);
INT4 mFGetRCTextWidth(const INT4& kind, const INT4& number, const INT4& worksheet);
INT4 mFGetRCAddress(const INT4& kind, const INT4& number, const INT4& worksheet);
// Row count: 0 for an absent variable; the data object's row count while a
// worksheet is temporarily current; else constant 1, column length (divided by the
// words per row of a text column), matrix length / columns (0 without columns).
INT4 mFGetRCRowCt(const INT4& kind, const INT4& number, const INT4& worksheet);

// ----------------------------------------------------------------------- setters
void mSetRCHasData(INT4 kind, INT4 number, MBOOL flag);
void mSetRCModified(INT4 kind, INT4 number, MBOOL flag);
void mSetRCMark(INT4 kind, INT4 number, MBOOL mark);  // marks modified when the mark changes
void mSetRCLength(INT4 kind, INT4 number, INT4 length);
void mSetRCColCt(INT4 kind, INT4 number, INT4 columns);
void mSetRCMissingCt(INT4 kind, INT4 number, INT4 missing);
// Also gives a column the text format (width above 0) or a numeric one (width 0).
void mSetRCTextWidth(INT4 kind, INT4 number, INT4 width);
void mSetRCAddress(INT4 kind, INT4 number, INT4 start);
void mSetRCDescription(INT4 kind, INT4 number, const char* text);

void mFSetRCLength(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& length);
void mFSetRCColCt(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& columns);
void mFSetRCMissingCt(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& missing);
void mFSetRCTextWidth(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& width);
void mFSetRCAddress(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& start);

// ----------------------------------------------------------- counts and ranges
// Lowest and highest number in use of the kind as the work area sees them
// (100000000 and -1 when none, so that a loop from first to last does nothing).
INT4 mGetFirstVarID(INT4 kind);
INT4 mGetLastVarID(INT4 kind);
INT4 mGetFirstColID();
INT4 mGetFirstConstID();
INT4 mGetFirstMatID();
INT4 mGetLastColID();
INT4 mGetLastConstID();
INT4 mGetLastMatID();
// How many numbers from 1 to the highest of the kind are in use.
INT4 mCountVarsInUse(INT4 kind);
// The highest number of the kind in use (mIsRCInUse); 0 when none.
INT4 mGetLastUsedVarID(INT4 kind);
// 1 when count more numbers above the highest in use stay within the kind's limit
// (1000 columns and stored constants, 100 matrices).
MBOOL mHasRoomForVars(INT4 kind, INT4 count);

// -------------------------------------------------------------------- predicates
MBOOL mRCExists(INT4 kind, INT4 number);
MBOOL mFRCExists(const INT4& kind, const INT4& number, const INT4& worksheet);
// Exists and has a name, a description, a non-default format or data.
MBOOL mIsRCInUse(INT4 kind, INT4 number);
MBOOL mFIsRCInUse(const INT4& kind, const INT4& number, const INT4& worksheet);
MBOOL INUSE(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& unused);
MBOOL mIsRCEmpty(INT4 kind, INT4 number);  // absent, or its data object holds no value
MBOOL mIsRCText(INT4 kind, INT4 number);   // exists and records a text width
// Exists, is not an empty variable with an automatic format, and its format type
// is 0 (text) / 1, 2 or 5 (numeric) / 3 (date/time).
MBOOL mIsRCTextFormat(INT4 kind, INT4 number);
MBOOL mIsRCNumericFormat(INT4 kind, INT4 number);
MBOOL mIsRCDateTime(INT4 kind, INT4 number);
MBOOL mIsConstText(const INT4& k);  // stored constant k holds a text

// ------------------------------------------------------------- work-area pointers
// Address of the variable's first value (a double) or first text word in the work
// area, valid until the next compaction. Both assert that no worksheet is only
// temporarily current.
double* mGetRCValuePtr(INT4 kind, INT4 number);
char* mGetRCTextPtr(INT4 kind, INT4 number);

// ---------------------------------------------------------------- stored constants
// value receives the constant's number; result 1 when it is set. K998, K999 and
// K1000 read as the missing value, e and pi (result 1) while they are unset; any
// other unset constant reads as the unset marker with result 0.
MBOOL mGetConstValue(INT4 k, double& value);
MBOOL mFGetConstValue(const INT4& k, double& value);
// Setting K998, K999 or K1000 to its predefined value leaves it unset.
void mSetConstValue(INT4 k, double value);
void mFSetConstValue(const INT4& k, const double& value);
// Copies the text of constant k into buffer (size characters and a terminator);
// result 1 when k holds text (the buffer is left as it was when the text does not
// fit, after an assertion), 0 when it holds none.
MBOOL mGetConstText(INT4 k, INT4 size, char* buffer);
// The text of constant k read whole (a macro's quoted text holds up to 260
// characters) and cut to its first `most` characters when most is not negative;
// empty when k holds no text. Callers with a field of their own take it through
// this, never through a buffer of a fixed size.
std::string mConstText(INT4 k, INT4 most = -1);
// The text of constant k blank-padded into the text (maxlength characters); length
// receives its length (cut to maxlength; 0 when k holds no text).
void mFGetConstText(const INT4& k, FSTRING text, INT4& length, const INT4& maxlength);
void mSetConstText(INT4 k, const char* text);
void mFSetConstText(const INT4& k, FSTRING text, const INT4& length);

// ------------------------------------------------------- an explicit worksheet
INT4 mGetWsRCRowCt(INT4 kind, INT4 number, Worksheet* worksheet);
INT4 mGetWsRCTextWidth(INT4 kind, INT4 number, Worksheet* worksheet);
MBOOL mIsWsRCEmpty(INT4 kind, INT4 number, Worksheet* worksheet);
MBOOL mIsWsRCText(INT4 kind, INT4 number, Worksheet* worksheet);
