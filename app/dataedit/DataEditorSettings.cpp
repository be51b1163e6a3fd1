// The data editor's settings as plain state (see DataEditorSettings.h).
#include "dataedit/DataEditorSettings.h"

#include "dataedit/DataEditorServices.h"
#include "worksheet/DataEditorCells.h"

namespace {

struct Settings {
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
};
Settings g_settings;

}  // namespace

INT4 mDEGetCompressMode() { return g_settings.compressMode; }
void mDESetCompressMode(INT4 mode, INT4 redraw) {
  g_settings.compressMode = mode;
  if (redraw) mDataEditorGrid().repaintGrid();
}
INT4 mDEGetEntryDirection() { return g_settings.entryDirection; }
void mDESetEntryDirection(INT4 direction) { g_settings.entryDirection = direction; }

INT4 mDEGetPrintRowLabels() { return g_settings.printRowLabels; }
void mDESetPrintRowLabels(INT4 on) { g_settings.printRowLabels = on; }
INT4 mDEGetPrintColLabels() { return g_settings.printColLabels; }
void mDESetPrintColLabels(INT4 on) { g_settings.printColLabels = on; }
INT4 mDEGetPrintColNames() { return g_settings.printColNames; }
void mDESetPrintColNames(INT4 on) { g_settings.printColNames = on; }
INT4 mDEGetPrintGridLines() { return g_settings.printGridLines; }
void mDESetPrintGridLines(INT4 on) { g_settings.printGridLines = on; }
INT4 mDEGetColNameJustify() { return g_settings.colNameJustify; }
void mDESetColNameJustify(INT4 justify) { g_settings.colNameJustify = justify; }

INT4 mDEGetDataFontStyle() { return g_settings.dataFontStyle; }
void mDESetDataFontStyle(INT4 style) { g_settings.dataFontStyle = style; }
INT4 mDEGetLabelFontStyle() { return g_settings.labelFontStyle; }
void mDESetLabelFontStyle(INT4 style) { g_settings.labelFontStyle = style; }
INT4 mDEGetDataFontSize() { return g_settings.dataFontSize; }
void mDESetDataFontSize(INT4 points) { g_settings.dataFontSize = points; }
INT4 mDEGetLabelFontSize() { return g_settings.labelFontSize; }
void mDESetLabelFontSize(INT4 points) { g_settings.labelFontSize = points; }
char* mDEGetDataFontFace() { return g_settings.dataFontFace; }
char* mDEGetLabelFontFace() { return g_settings.labelFontFace; }

char* mGetClipMissingString() { return g_settings.clipMissing; }

INT4 mDEGetDefaultColumnWidth() { return mGetDefaultColWidth(); }
