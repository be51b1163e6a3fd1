// Control ids of the library's options dialogs, shared by the dialog templates
// (qvxfile.rc) and the dialog code. The numbers are the dialogs' own: callers and
// help topics name controls by them.
#pragma once

// Open, merge and save options.
#define IDC_OPT_NAMES_GROUP 42
#define IDC_OPT_NAMES_NONE 43
#define IDC_OPT_NAMES_AUTO 44
#define IDC_OPT_NAMES_ROW 45
#define IDC_OPT_NAMES_ROW_EDIT 46
#define IDC_OPT_FIRST_GROUP 47
#define IDC_OPT_FIRST_AUTO 48
#define IDC_OPT_FIRST_ROW 49
#define IDC_OPT_FIRST_ROW_EDIT 50
#define IDC_OPT_ROWS_LABEL 51
#define IDC_OPT_ROWS_EDIT 52
#define IDC_OPT_IGNORE_BLANK 53
#define IDC_OPT_FIELD_GROUP 55
#define IDC_OPT_FREE_FORMAT 56
#define IDC_OPT_SINGLE_SEPARATOR 57
#define IDC_OPT_SEP_TAB 58
#define IDC_OPT_SEP_COMMA 59
#define IDC_OPT_SEP_SEMICOLON 60
#define IDC_OPT_SEP_SPACE 61
#define IDC_OPT_SEP_NONE 62
#define IDC_OPT_SEP_CUSTOM 63
#define IDC_OPT_SEP_CUSTOM_EDIT 64
#define IDC_OPT_DELIM_GROUP 65
#define IDC_OPT_DELIM_DOUBLE 66
#define IDC_OPT_DELIM_SINGLE 67
#define IDC_OPT_DELIM_NONE 68
#define IDC_OPT_DELIM_CUSTOM 69
#define IDC_OPT_DELIM_CUSTOM_EDIT 70
#define IDC_OPT_MISSING_FROM 71
#define IDC_OPT_MISSING_TO 72
#define IDC_OPT_MISSING_TEXT 73
#define IDC_OPT_MISSING_NUMERIC 74
#define IDC_OPT_MISSING_GROUP 75
#define IDC_OPT_TEXT_FROM 76
#define IDC_OPT_TEXT_TO 77
#define IDC_OPT_NUMERIC_FROM 78
#define IDC_OPT_NUMERIC_TO 79
#define IDC_OPT_MISSING_DATETIME 80
#define IDC_OPT_OK 82
#define IDC_OPT_CANCEL 83
#define IDC_OPT_DECIMAL_GROUP 1000
#define IDC_OPT_DECIMAL_PERIOD 1001
#define IDC_OPT_DECIMAL_COMMA 1002
#define IDC_OPT_SEP_PERIOD 1003
#define IDC_OPT_HELP 9999

// Project options.
#define IDC_PRJ_SESSION 12135
#define IDC_PRJ_GRAPHS 12136
#define IDC_PRJ_DIALOGS 12137
#define IDC_PRJ_HISTORY 12138
#define IDC_PRJ_AS_DEFAULTS 12139

// The system-menu command "&Reset Defaults\tF3".
#define IDM_OPT_RESET_DEFAULTS 10000
