// Identifiers of the database query's dialogs. Plain macros: the resource script
// reads them too (OdbcDialogs.rc).
#pragma once

// The data-source dialog that stands in for the driver manager's own prompt.
#define IDC_ODBC_SOURCE_LIST 6090
#define IDC_ODBC_SOURCE_TEXT 6091

// The query dialog "ODBCQUERYDLG".
#define IDC_ODBC_SELECTED_LABEL 6055
#define IDC_ODBC_TABLES 6056
#define IDC_ODBC_ADD 6057
#define IDC_ODBC_ADD_ALL 6058
#define IDC_ODBC_REMOVE 6059
#define IDC_ODBC_REMOVE_ALL 6060
#define IDC_ODBC_TABLES_LABEL 6061
#define IDC_ODBC_SELECTED 6062
#define IDC_ODBC_AVAILABLE_LABEL 6063
#define IDC_ODBC_AVAILABLE 6064
#define IDC_ODBC_USE_ROWS 6065
#define IDC_ODBC_HELP 6066
