// The data editor's settings as plain state (see DataEditorSettings.h).
#include "dataedit/DataEditorSettings.h"

#include "dataedit/DataEditorServices.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorksheetPreferences.h"

// Keeps one settings object for the whole program and gives the functions that read and write its
// fields in place. The object is a static inside the accessor, built on the first call, so it is
// ready whichever caller comes first. Most setters store their argument as given; the preferred
// column width is range-checked. The width in use and the program's default width are not held
// here but go through to the worksheet side.
DataEditorSettings& mDataEditorSettings() {
  static DataEditorSettings settings;
  return settings;
}

INT4 mDEGetCompressMode() { return mDataEditorSettings().compressMode; }
// The mode is stored before the repaint, so a grid that reads it while drawing already finds the
// new value. With redraw 0 the screen is left as it is.
void mDESetCompressMode(INT4 mode, INT4 redraw) {
  mDataEditorSettings().compressMode = mode;
  if (redraw) mDataEditorGrid().repaintGrid();
}
INT4 mDEGetEntryDirection() { return mDataEditorSettings().entryDirection; }
void mDESetEntryDirection(INT4 direction) { mDataEditorSettings().entryDirection = direction; }

INT4 mDEGetPrintRowLabels() { return mDataEditorSettings().printRowLabels; }
void mDESetPrintRowLabels(INT4 on) { mDataEditorSettings().printRowLabels = on; }
INT4 mDEGetPrintColLabels() { return mDataEditorSettings().printColLabels; }
void mDESetPrintColLabels(INT4 on) { mDataEditorSettings().printColLabels = on; }
INT4 mDEGetPrintColNames() { return mDataEditorSettings().printColNames; }
void mDESetPrintColNames(INT4 on) { mDataEditorSettings().printColNames = on; }
INT4 mDEGetPrintGridLines() { return mDataEditorSettings().printGridLines; }
void mDESetPrintGridLines(INT4 on) { mDataEditorSettings().printGridLines = on; }
INT4 mDEGetColNameJustify() { return mDataEditorSettings().colNameJustify; }
void mDESetColNameJustify(INT4 justify) { mDataEditorSettings().colNameJustify = justify; }

INT4 mDEGetDataFontStyle() { return mDataEditorSettings().dataFontStyle; }
void mDESetDataFontStyle(INT4 style) { mDataEditorSettings().dataFontStyle = style; }
INT4 mDEGetLabelFontStyle() { return mDataEditorSettings().labelFontStyle; }
void mDESetLabelFontStyle(INT4 style) { mDataEditorSettings().labelFontStyle = style; }
INT4 mDEGetDataFontSize() { return mDataEditorSettings().dataFontSize; }
void mDESetDataFontSize(INT4 points) { mDataEditorSettings().dataFontSize = points; }
INT4 mDEGetLabelFontSize() { return mDataEditorSettings().labelFontSize; }
void mDESetLabelFontSize(INT4 points) { mDataEditorSettings().labelFontSize = points; }
// The pointer leads into the static settings object, so it stays valid between calls and a write
// through it changes the setting at once.
char* mDEGetDataFontFace() { return mDataEditorSettings().dataFontFace; }
char* mDEGetLabelFontFace() { return mDataEditorSettings().labelFontFace; }

char* mGetClipMissingString() { return mDataEditorSettings().clipMissing; }

INT4 mDEGetDefaultColumnWidth() { return mGetDefaultColWidth(); }

namespace {
constexpr INT4 kStandardWidth = 8, kWidestColumn = 80;  // characters
}  // namespace

INT4 mGetPrefDefaultColWidth() { return mDataEditorSettings().columnWidth; }
void mDESetPrefDefaultColWidth(INT4 width) {
  // Both ends of the range are accepted: 1 and 80 are kept, while 0 and 81 become 8.
  mDataEditorSettings().columnWidth = width >= 1 && width <= kWidestColumn ? width : kStandardWidth;
}

void mDESetDefaultWidth(INT4 width) {
  mSetDEColWidthSetting(width);
  // Without a current worksheet this step is skipped, and the program's setting and the default
  // format still take the width. The columnWidth preference is not written here.
  if (DE* de = mCurrentDE()) de->i4DefaultColWidth = width;
  mSetDefaultFormatWidth(width);
}
INT4 mDEGetDefaultWidth() { return mGetDEColWidthSetting(); }
