// Identifiers of the Define Custom Design dialogs: their controls and their
// strings (the string ids 27248 to 27263 belong to these dialogs alone).
#pragma once

// Define Custom Design.
#define IDC_CUSTOM_TWO_LEVEL 8101
#define IDC_CUSTOM_GENERAL 8102
#define IDC_CUSTOM_LEVELS 8103
#define IDC_CUSTOM_DESIGNS 8104
// The design-columns dialog: each role's default and specify-by-column radios
// (its edit is the column field 7190 + role: standard order, run order, centre
// point, blocks).
#define IDC_CUSTOM_STD_DEFAULT 8111
#define IDC_CUSTOM_STD_COLUMN 8112
#define IDC_CUSTOM_RUN_DEFAULT 8113
#define IDC_CUSTOM_RUN_COLUMN 8114
#define IDC_CUSTOM_CENTER_DEFAULT 8115
#define IDC_CUSTOM_CENTER_COLUMN 8116
#define IDC_CUSTOM_BLOCK_DEFAULT 8117
#define IDC_CUSTOM_BLOCK_COLUMN 8118
// The levels dialog.
#define IDC_CUSTOM_DEFAULT_METHOD 8121
#define IDC_CUSTOM_SPECIFIED 8122
#define IDC_CUSTOM_CODED 8123
#define IDC_CUSTOM_UNCODED 8124
#define IDC_CUSTOM_DATA_ARE 8125

#define IDS_CUSTOM_TWO_LEVEL_COLUMNS 27248
#define IDS_CUSTOM_GENERAL_COLUMNS 27249
#define IDS_CUSTOM_SURFACE_COLUMNS 27250
#define IDS_CUSTOM_MIXTURE_COLUMNS 27251
#define IDS_CUSTOM_SURFACE_LEVELS 27252
