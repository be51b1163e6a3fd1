// The program-wide date/time object and the flat entry points through which the
// rest of the program reaches the date/time operations.
//
// Plain entries take the object first; "Default" entries and the FString entries
// use the program-wide object. By-reference entries (the statistical side's) take
// every argument by reference and texts as blank-padded FSTRING records; where no
// explicit field length is passed, the record's own length is the field's.
//
// The data file library is handed the program-wide object with mTimeFmtGetLayout,
// mTimeParse and mTimeFormatSet when it reads foreign files, and with mTimeFormat,
// mTimeFormatSet and mTimeComponent when it writes them.
#pragma once
#include "qvxbase.h"
#include "worksheet/DateTime.h"

// The one mTimeCls object of the session; created on first use (the entry file
// asks for it while the program starts) and destroyed at exit.
mTimeCls* mTimeProgramObject();

// Loads the month and day name tables from the user's locale; the shell calls it
// once at start-up. Names the system does not supply keep their English text.
void mTimeFormatInit();

// ---- formats, locale defaults
void mTimeFmtAddTime(mTimeCls* object);        // SetShortDateTimeFormat
void mTimeFmtAddTimeDefault();
void mTimeFmtAddAMPM(mTimeCls* object);        // SetTimeAMPMFormat
void mTimeFmtAddAMPMDefault();
void mTimeFmtReparse(mTimeCls* object);      // the stored short date format again
void mTimeFmtReparseDefault();
INT4 mTimeFormatSetShortDate(mTimeCls* object);
INT4 mTimeFormatSetShortDateDefault();
void mTimeFmtInitLocale(mTimeCls* object);     // InitFromLocale
void mTimeFmtInitLocaleDefault();
INT4 mTimeFormatSet(mTimeCls* object, const char* text);
// SetFormat with the first nchar characters (at most 79, trailing blanks removed).
INT4 mTimeFormatSetFString(FSTRING text, const INT4* nchar);
void mTimeFmtGetLayout(mTimeCls* object, char* text, INT4* width, INT4* hasDate, INT4* hasTime);
// The canonical text into the field (blank-padded), its length into nchar, the
// display width into width.
void mTimeFmtGetLayoutFString(FSTRING text, INT4* nchar, INT4* width);
void mTimeFormatPack(mTimeCls* object, TimeFormatRecord* record);
void mTimeFormatPackDefault(TimeFormatRecord* record);
INT4 mTimeFmtUnpack(mTimeCls* object, const TimeFormatRecord* record);
INT4 mTimeFmtUnpackDefault(const TimeFormatRecord* record);

// ---- user format lists (list 1 = list B, other = list A)
INT4 mTimeFmtAdd(mTimeCls* object, char* text, INT4 list);
INT4 mTimeFmtRemove(mTimeCls* object, char* text, INT4 list);
void mTimeFmtClearLists(mTimeCls* object);
void mTimeFmtResetEnum(mTimeCls* object, INT4 kind);
INT4 mTimeFmtNext(mTimeCls* object, INT4 kind, char* text, INT4 list);
void mTimeFmtCopyList(mTimeCls* object, INT4 direction);

// ---- printing
void mTimeFormat(mTimeCls* object, double value, INT4 dateAsDayNumber, char* text);
// Format (the date as day number when flag is 1) into the field; its length into nchar.
void mTimeFormatToFString(const double* value, const INT4* flag, FSTRING text, INT4* nchar);
void mTimeFormatNow(mTimeCls* object, char* text);
INT4 mTimeComponent(mTimeCls* object, double value, INT4 code, char* text);
// ComponentText, the text blank-padded into nchar characters.
INT4 mTimeComponentFString(const double* value, const INT4* code, const INT4* nchar, FSTRING text);
void mTimeToTimestamp(mTimeCls* object, double value, OdbcTimestamp* stamp);
double mTimeFromTimestamp(mTimeCls* object, const OdbcTimestamp* stamp, double* value);

// ---- reading
INT4 mTimeParse(mTimeCls* object, char* text, double* value);
// Parse of the first nchar characters (at most 79, trailing blanks removed).
INT4 mTimeParseFString(FSTRING text, const INT4* nchar, double* value);

// ---- clock, arithmetic, scales
double mTimeNow(mTimeCls* object);
double mTimeTimeNow(mTimeCls* object);
double mTimeToday(mTimeCls* object);
void mTimeNowDefault(double* value);
void mTimeTimeNowDefault(double* value);
void mTimeTodayDefault(double* value);
INT4 mTimeScale(mTimeCls* object, const double* values, INT4 n, const TimeFormatRecord* record, double* minimum,
                double* span);
INT4 mTimeScaleDefault(const double* values, const INT4* n, const TimeFormatRecord* record, double* minimum,
                       double* span);
double mTimeAddUnits(mTimeCls* object, double count, INT4 unit, double value, double* result);
void mTimeAddUnitsDefault(const double* count, const INT4* unit, const double* value, double* result);
INT4 mTimeCountSteps(mTimeCls* object, double start, double end, double step, INT4 unit);
INT4 mTimeCountStepsDefault(const double* start, const double* end, const double* step, const INT4* unit);
// end - start, plus 0.000000005 when that is >= 0, else minus it.
double mTimeDifference(mTimeCls* object, double start, double end);

// ---- the date/time functions of the expression evaluator
// isText 1: the text's first nchar characters are read (ok = the reading's result);
// otherwise the value is printed with the current format, and a value that prints
// as "*" gives the missing value with ok 0. The Date form then keeps the day (the
// floor of the value), the Time form the time of day (value - day); a missing
// result stays missing.
void mTimeValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                      INT4* ok);
void mTimeDateValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                          INT4* ok);
void mTimeTimeValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                          INT4* ok);
