// The data editor's own settings, as the Data Window preference page hands them
// over at commit and takes them back when the user chooses to save them:
// compression mode, entry direction, the clipboard's missing-value text, the print
// options, the two fonts and the default column width.
//
// The settings are plain state kept here, which the Data window reads: what is set
// is what is read, and a compression change with redraw repaints the grid
// (DataEditorGrid, which does nothing without a window). The starting values are
// the page's defaults.
#pragma once
#include "qvxtypes.h"

constexpr INT4 kDEFontFaceSize = 32;        // a typeface buffer, terminator included
constexpr INT4 kDEClipMissingSize = 256;    // the missing-value text, terminator included

// The settings as the program starts (a state record).
struct DataEditorSettings {
  INT4 compressMode = 0;
  INT4 entryDirection = 0;
  INT4 printRowLabels = 1;
  INT4 printColLabels = 1;
  INT4 printColNames = 1;
  INT4 printGridLines = 1;
  INT4 colNameJustify = 0;
  INT4 dataFontStyle = 0;
  INT4 labelFontStyle = 2;
  INT4 dataFontSize = 10;
  INT4 labelFontSize = 10;
  char dataFontFace[kDEFontFaceSize] = "Arial";
  char labelFontFace[kDEFontFaceSize] = "Arial";
  char clipMissing[kDEClipMissingSize] = "*";
  INT4 columnWidth = 8;  // the default column width of new Data windows
};
DataEditorSettings& mDataEditorSettings();

INT4 mDEGetCompressMode();
void mDESetCompressMode(INT4 mode, INT4 redraw);
INT4 mDEGetEntryDirection();  // 0 down, 1 across
void mDESetEntryDirection(INT4 direction);

INT4 mDEGetPrintRowLabels();
void mDESetPrintRowLabels(INT4 on);
INT4 mDEGetPrintColLabels();
void mDESetPrintColLabels(INT4 on);
INT4 mDEGetPrintColNames();
void mDESetPrintColNames(INT4 on);
INT4 mDEGetPrintGridLines();
void mDESetPrintGridLines(INT4 on);
INT4 mDEGetColNameJustify();  // 0 SMART, 1 LEFT, 2 CENTER, 3 RIGHT
void mDESetColNameJustify(INT4 justify);

INT4 mDEGetDataFontStyle();
void mDESetDataFontStyle(INT4 style);
INT4 mDEGetLabelFontStyle();
void mDESetLabelFontStyle(INT4 style);
INT4 mDEGetDataFontSize();
void mDESetDataFontSize(INT4 points);
INT4 mDEGetLabelFontSize();
void mDESetLabelFontSize(INT4 points);
// The two typefaces' buffers (kDEFontFaceSize characters each), read and written in place.
char* mDEGetDataFontFace();
char* mDEGetLabelFontFace();

// The clipboard's missing-value text (kDEClipMissingSize characters), read and
// written in place.
char* mGetClipMissingString();

// The default column width in use: the current worksheet's (mGetDefaultColWidth).
INT4 mDEGetDefaultColumnWidth();

// The preferences' default column width, in characters, that a new Data window
// takes; a width outside 1 to 80 is taken as the standard 8.
INT4 mGetPrefDefaultColWidth();
void mDESetPrefDefaultColWidth(INT4 width);
// Makes the width the program's default column width (mDEGetDefaultWidth), the
// current worksheet's and its default format's.
void mDESetDefaultWidth(INT4 width);
INT4 mDEGetDefaultWidth();
