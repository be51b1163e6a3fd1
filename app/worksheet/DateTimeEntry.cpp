// The program-wide date/time object and the flat entry points (see DateTimeEntry.h).
#include "worksheet/DateTimeEntry.h"

#include <cmath>
#include <cstring>

#include "qvxconsts.h"

namespace {

// Same size as the rounding in TimeCalendar::Split. In hundredths of a second it is 0.000000005 *
// 8,640,000 = 0.0432, so it covers the error of a double without adding a visible hundredth.
constexpr double kRounding = 0.000000005;

// The first nchar characters of a field (at most 79), trailing blanks removed.
void FieldText(FSTRING text, const INT4* nchar, char (&buffer)[kTimeTextMax + 1]) {
  // A null nchar counts as 0 characters.
  INT4 count = nchar ? *nchar : 0;
  // The cut leaves room for the terminating zero in the buffer of kTimeTextMax + 1; longer fields
  // lose their tail without an error.
  if (count > kTimeTextMax) count = kTimeTextMax;
  if (count < 0 || !text.ptText) count = 0;
  mFStringGet(text, count, buffer, sizeof buffer, MTRUE);
}

// Writes a text blank-padded into a field of the given length; the number of its
// characters that fit.
INT4 SetField(FSTRING text, INT4 length, const char* value) {
  // The test must come before the memset: a negative length cast to size_t would become a huge
  // count. The field is then left untouched and 0 is returned.
  if (!text.ptText || length <= 0) return 0;
  // Blanks go in first and the text over them, so the tail is padded and no terminating zero is
  // stored. "12:30" in a field of 8 becomes five characters and three blanks and returns 5; in a
  // field of 3 it becomes "12:" and returns 3.
  memset(text.ptText, ' ', static_cast<size_t>(length));
  INT4 count = static_cast<INT4>(strlen(value));
  if (count > length) count = length;
  memcpy(text.ptText, value, static_cast<size_t>(count));
  return count;
}

// Asks for the program-wide object while the program starts (when this file is
// part of the program), so that it exists before the program's main code runs.
const bool g_programObjectMade = mTimeProgramObject() != nullptr;

}  // namespace

mTimeCls* mTimeProgramObject() {
  // A function-local static is constructed by the first call, so an initialiser in another source
  // file that runs before g_programObjectMade still gets a finished object. The address stays the
  // same for the whole run, and callers must not delete it.
  static mTimeCls object;
  return &object;
}

// ------------------------------------------------------- formats, locale defaults
void mTimeFmtAddTime(mTimeCls* object) { object->SetShortDateTimeFormat(); }
void mTimeFmtAddTimeDefault() { mTimeProgramObject()->SetShortDateTimeFormat(); }
void mTimeFmtAddAMPM(mTimeCls* object) { object->SetTimeAMPMFormat(); }
void mTimeFmtAddAMPMDefault() { mTimeProgramObject()->SetTimeAMPMFormat(); }
// Makes the same call as mTimeFormatSetShortDate but drops its result; use that entry when the
// result matters.
void mTimeFmtReparse(mTimeCls* object) { object->SetShortDateFormat(); }
void mTimeFmtReparseDefault() { mTimeFmtReparse(mTimeProgramObject()); }
INT4 mTimeFormatSetShortDate(mTimeCls* object) { return object->SetShortDateFormat(); }
INT4 mTimeFormatSetShortDateDefault() { return mTimeProgramObject()->SetShortDateFormat(); }
void mTimeFmtInitLocale(mTimeCls* object) { object->InitFromLocale(); }
void mTimeFmtInitLocaleDefault() { mTimeProgramObject()->InitFromLocale(); }
INT4 mTimeFormatSet(mTimeCls* object, const char* text) { return object->SetFormat(text); }

// The format is set on the shared object, so it stays in force for later calls of the Default and
// FString entries, including the print test in mTimeValueOrText.
INT4 mTimeFormatSetFString(FSTRING text, const INT4* nchar) {
  char buffer[kTimeTextMax + 1];
  FieldText(text, nchar, buffer);
  return mTimeProgramObject()->SetFormat(buffer);
}

void mTimeFmtGetLayout(mTimeCls* object, char* text, INT4* width, INT4* hasDate, INT4* hasTime) {
  object->GetLayout(text, width, hasDate, hasTime);
}

// nchar receives the number of characters stored, not the full length of the layout: a layout of
// 10 characters in a field of 8 gives 8. The two null arguments stand for hasDate and hasTime,
// which this entry does not report.
void mTimeFmtGetLayoutFString(FSTRING text, INT4* nchar, INT4* width) {
  char layout[kTimeTextMax + 1];
  mTimeProgramObject()->GetLayout(layout, width, nullptr, nullptr);
  *nchar = SetField(text, text.lLength, layout);
}

void mTimeFormatPack(mTimeCls* object, TimeFormatRecord* record) { object->Pack(record); }
void mTimeFormatPackDefault(TimeFormatRecord* record) { mTimeProgramObject()->Pack(record); }
INT4 mTimeFmtUnpack(mTimeCls* object, const TimeFormatRecord* record) { return object->Unpack(record); }
INT4 mTimeFmtUnpackDefault(const TimeFormatRecord* record) { return mTimeProgramObject()->Unpack(record); }

// ----------------------------------------------------------------- format lists
INT4 mTimeFmtAdd(mTimeCls* object, char* text, INT4 list) { return object->AddFormat(text, list); }
INT4 mTimeFmtRemove(mTimeCls* object, char* text, INT4 list) { return object->RemoveFormat(text, list); }
void mTimeFmtClearLists(mTimeCls* object) { object->ClearFormatLists(); }
void mTimeFmtResetEnum(mTimeCls* object, INT4 kind) { object->ResetEnumeration(kind); }
INT4 mTimeFmtNext(mTimeCls* object, INT4 kind, char* text, INT4 list) {
  return object->NextFormat(kind, text, list);
}
void mTimeFmtCopyList(mTimeCls* object, INT4 direction) { object->CopyFormatList(direction); }

// --------------------------------------------------------------------- printing
void mTimeFormat(mTimeCls* object, double value, INT4 dateAsDayNumber, char* text) {
  object->Format(value, dateAsDayNumber, text);
}

void mTimeFormatToFString(const double* value, const INT4* flag, FSTRING text, INT4* nchar) {
  char printed[kTimeTextMax + 1];
  // Only a flag of exactly 1 asks for the day number; every other value is passed on as 0.
  // mTimeFormat hands its argument through unchanged.
  mTimeProgramObject()->Format(*value, *flag == 1 ? 1 : 0, printed);
  *nchar = SetField(text, text.lLength, printed);
}

void mTimeFormatNow(mTimeCls* object, char* text) { object->FormatNow(text); }

INT4 mTimeComponent(mTimeCls* object, double value, INT4 code, char* text) {
  return object->ComponentText(value, code, text);
}

// Unlike the other entries that fill a field, this one takes the field length from nchar, which is
// input only, and ignores text.lLength. The return value is the number from ComponentText, not a
// count of characters; it is returned even when nchar is 0 or less and nothing is stored.
INT4 mTimeComponentFString(const double* value, const INT4* code, const INT4* nchar, FSTRING text) {
  char component[kTimeTextMax + 1];
  const INT4 number = mTimeProgramObject()->ComponentText(*value, *code, component);
  SetField(text, *nchar, component);
  return number;
}

void mTimeToTimestamp(mTimeCls* object, double value, OdbcTimestamp* stamp) { object->ToTimestamp(value, stamp); }

double mTimeFromTimestamp(mTimeCls* object, const OdbcTimestamp* stamp, double* value) {
  return object->FromTimestamp(stamp, value);
}

// ---------------------------------------------------------------------- reading
INT4 mTimeParse(mTimeCls* object, char* text, double* value) { return object->Parse(text, value); }

// Parse takes a writable char*, so it is given the local zero-terminated copy instead of the
// caller's blank-padded field.
INT4 mTimeParseFString(FSTRING text, const INT4* nchar, double* value) {
  char buffer[kTimeTextMax + 1];
  FieldText(text, nchar, buffer);
  return mTimeProgramObject()->Parse(buffer, value);
}

// -------------------------------------------------------- clock, arithmetic, scales
double mTimeNow(mTimeCls* object) { return object->Now(); }
double mTimeTimeNow(mTimeCls* object) { return object->TimeNow(); }
double mTimeToday(mTimeCls* object) { return object->Today(); }
void mTimeNowDefault(double* value) { *value = mTimeProgramObject()->Now(); }
void mTimeTimeNowDefault(double* value) { *value = mTimeProgramObject()->TimeNow(); }
void mTimeTodayDefault(double* value) { *value = mTimeProgramObject()->Today(); }

INT4 mTimeScale(mTimeCls* object, const double* values, INT4 n, const TimeFormatRecord* record, double* minimum,
                double* span) {
  return object->Scale(values, n, record, minimum, span);
}

INT4 mTimeScaleDefault(const double* values, const INT4* n, const TimeFormatRecord* record, double* minimum,
                       double* span) {
  return mTimeProgramObject()->Scale(values, *n, record, minimum, span);
}

double mTimeAddUnits(mTimeCls* object, double count, INT4 unit, double value, double* result) {
  return object->AddUnits(count, unit, value, result);
}

// The double that AddUnits returns is dropped; the caller gets its answer through result alone.
void mTimeAddUnitsDefault(const double* count, const INT4* unit, const double* value, double* result) {
  mTimeProgramObject()->AddUnits(*count, *unit, *value, result);
}

INT4 mTimeCountSteps(mTimeCls* object, double start, double end, double step, INT4 unit) {
  return object->CountSteps(start, end, step, unit);
}

INT4 mTimeCountStepsDefault(const double* start, const double* end, const double* step, const INT4* unit) {
  return mTimeProgramObject()->CountSteps(*start, *end, *step, *unit);
}

double mTimeDifference(mTimeCls*, double start, double end) {
  const double d = end - start;
  return d >= 0 ? d + kRounding : d - kRounding;
}

// ------------------------------------------------- date/time functions of expressions
void mTimeValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                      INT4* ok) {
  if (*isText == 1) {
    *ok = mTimeParseFString(text, nchar, result);
    // Replaces whatever the failed reading left in result, so that callers find the missing value
    // there.
    if (!*ok) *result = kMissingValue;
    return;
  }
  // The printed text serves only as a test and is then discarded; the value itself is passed on
  // unrounded.
  char printed[kTimeTextMax + 1];
  mTimeProgramObject()->Format(*value, 0, printed);
  if (strcmp(printed, "*") == 0) {
    *result = kMissingValue;
    *ok = 0;
  } else {
    *result = *value;
    *ok = 1;
  }
}

// Whole days and time of day are counted as the calendar counts them: a value
// before day 0 (a date before 30 December 1899) has its day below it and its time
// of day forward from that day's midnight, so both use the floor, which for the
// values from day 0 on is the integer part. A missing value stays missing.
void mTimeDateValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                          INT4* ok) {
  mTimeValueOrText(isText, text, nchar, value, result, ok);
  // The missing value is tested apart from ok, so the floor cannot alter the marker even when ok
  // is 1. Examples: 2.75 gives 2, and -0.25 gives -1, the same day that Split finds.
  if (*ok == 1 && *result != kMissingValue) *result = std::floor(*result);
}

void mTimeTimeValueOrText(const INT4* isText, FSTRING text, const INT4* nchar, const double* value, double* result,
                          INT4* ok) {
  mTimeValueOrText(isText, text, nchar, value, result, ok);
  // Subtracting the floor counts the time forward from midnight for negative values too: -0.25 -
  // (-1) = 0.75, which is 18:00, and 2.75 also gives 0.75. Truncation would leave -0.25.
  if (*ok == 1 && *result != kMissingValue) *result -= std::floor(*result);
}
