// Resource identifiers of qvxprnt.dll.
#pragma once

// The "PRINTING" dialog.
#define IDC_PRINT_FRAME 102
#define IDC_PRINT_TITLE 103
#define IDC_PRINT_PRINTER 104
#define IDC_PRINT_PROGRESS 105
#define IDC_PRINT_ICON 113

// String table: the text of failure code k is string k + 1.
#define IDS_PRINT_SENDING 23
#define IDS_PRINT_TITLE 24
#define IDS_PRINT_PERCENT 25
#define IDS_PRINT_BAND 26
