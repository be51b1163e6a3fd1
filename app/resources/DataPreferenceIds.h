// Identifiers of the texts and dialogs of the Data Window, Date/Time and Value
// Order preference pages. Plain macros: the resource script reads them too
// (DataPreferences.rc).
#pragma once

// The Data Window page: the justification and direction words of its items.
#define IDS_JUSTIFY_SMART 5093
#define IDS_JUSTIFY_LEFT 5094
#define IDS_JUSTIFY_CENTER 5095
#define IDS_JUSTIFY_RIGHT 5096
#define IDS_DIRECTION_VERTICAL 5097
#define IDS_DIRECTION_HORIZONTAL 5098

// Its keys in section "Data" (IDS_PREF_SECTION_DATA, resources/PreferenceIds.h).
#define IDS_PREF_COMPRESSED 12340
#define IDS_PREF_ENTRY_DIRECTION 12341
#define IDS_PREF_NEW_COLUMN_WIDTH 12342
#define IDS_PREF_CLIPBOARD_MISSING 12343
#define IDS_PREF_PRINT_ROW_LABELS 12344
#define IDS_PREF_PRINT_COLUMN_LABELS 12345
#define IDS_PREF_PRINT_COLUMN_NAMES 12346
#define IDS_PREF_PRINT_GRID_LINES 12347
#define IDS_PREF_NAME_JUSTIFICATION 12348
#define IDS_PREF_DATA_FONT_TYPE 12349
#define IDS_PREF_LABEL_FONT_TYPE 12350
#define IDS_PREF_DATA_FONT_SIZE 12351
#define IDS_PREF_LABEL_FONT_SIZE 12352
#define IDS_PREF_DATA_FONT_STYLE 12353
#define IDS_PREF_LABEL_FONT_STYLE 12354
#define IDS_PREF_FOCUS_ON_OPEN 12355
#define IDS_PREF_FAST_BEST_FORMAT 12356

// The Date/Time page: its section, the keys "DATE0" to "DATE49", "TIME0" to
// "TIME49" and "DATE-TIME0" to "DATE-TIME49" (each kind's fifty in a row), and the
// message of an invalid format.
#define IDS_PREF_SECTION_DATE_TIME 12089
#define IDS_PREF_DATE_FIRST 1201
#define IDS_PREF_TIME_FIRST 1251
#define IDS_PREF_DATE_TIME_FIRST 1301
#define IDS_INVALID_TIME_FORMAT 12087

// The Value Order page: its section and the keys "VORDER0" to "VORDER49".
#define IDS_PREF_SECTION_VALUE_ORDER 1499
#define IDS_PREF_VORDER_FIRST 1500

// The "Data Window Preferences" dialog.
#define IDC_DATAPREF_SET_ALL 12009
#define IDC_DATAPREF_CLEAR_ALL 12010
#define IDC_DATAPREF_COMPRESSION 12013
#define IDC_DATAPREF_COLUMN_WIDTH 12014
#define IDC_DATAPREF_ENTRY_DIRECTION 12015
#define IDC_DATAPREF_PRINT_OPTIONS 12016
#define IDC_DATAPREF_MISSING_TEXT 12017
#define IDC_DATAPREF_FONTS 12018
#define IDC_DATAPREF_FOCUS 12140

// The controls of the date/time format list.
#define IDC_TIMEFORMAT_TEXT 12086
#define IDC_TIMEFORMAT_LIST 12087
#define IDC_TIMEFORMAT_EXAMPLE 12088
