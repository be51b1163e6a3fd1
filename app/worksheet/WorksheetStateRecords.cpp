// The worksheet model's state records and what RESTART sets back of them.
#include "worksheet/WorksheetStateRecords.h"

#include "worksheet/ColumnSideMemo.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableNames.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The lists' entries are freed first; the date/time default format's row then puts
// the locale's formats in.
void EmptyFormatLists() {
  mTimeProgramObject()->ClearFormatLists();
  FreshRecord<DateTimeFormatLists, mDateTimeFormatLists>();
}

// The stand-in column answered where no column exists takes the default width of
// each worksheet that becomes current. As the program starts it has the width of a
// new format, the data editor's standard width (the preferences' row above sets
// that back first).
void DefaultColumnWidth() {
  if (WorkFormat* format = mGetDefaultVariable()->format) format->width = static_cast<INT2>(mGetDEColWidthSetting());
}

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DateTimeFormatLists", EmptyFormatLists, nullptr},
    {"date/time default format", mTimeFmtInitLocaleDefault, mTimeFmtInitLocaleDefault},
    {"WorksheetPreferences", FreshRecord<WorksheetPreferences, mWorksheetPreferences>, nullptr},
    {"WorkFormatDefaults", FreshRecord<WorkFormatDefaults, mWorkFormatDefaults>, nullptr},
    {"default column's width", DefaultColumnWidth, nullptr},
    {"WorksheetPrintMark", FreshRecord<WorksheetPrintMark, mWorksheetPrintMark>, nullptr},
    {"VariableMessageArgs", FreshRecord<VariableMessageArgs, mVariableMessageArgs>, nullptr},
    {"ColumnSideMemo", FreshRecord<ColumnSideMemo, mColumnSideMemo>, FreshRecord<ColumnSideMemo, mColumnSideMemo>},
};

}  // namespace

std::span<const StateRecord> mWorksheetStateRecords() { return kRecords; }
