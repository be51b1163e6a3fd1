// The brushing worksheet and its indicator settings (see DataEditorBrushing.h).
#include "dataedit/DataEditorBrushing.h"

#include <algorithm>
#include <cstring>

#include "graphlib/GraphLibraryServices.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

// Finds the worksheet that brushing applies to and keeps the indicator settings in that
// worksheet's editor state. Each getter and setter looks the worksheet up afresh, so two calls can
// reach different worksheets if the graph's associate changes in between. Reads without a
// worksheet fall back to starting values, and writes are dropped. The associate is checked for
// existence before it is matched, so a closed worksheet gives null and not the current one.
Worksheet* mGetBrushWorksheet() {
  Worksheet* current = mGetCurrentWorksheet();
  const MHWND associate = mGetGraphAssociate(nullptr);
  if (!associate) return current;
  if (!mCWorksheetExists(associate)) return nullptr;
  if (current && current->handle == associate) return current;
  return mCFindWorksheet(associate);
}

namespace {

DE* BrushDE() {
  Worksheet* worksheet = mGetBrushWorksheet();
  return worksheet ? &worksheet->editorState : nullptr;
}

// The brushing worksheet's state, or a record at its starting values.
const DE& ReadBrushDE() {
  const DE* de = BrushDE();
  return de ? *de : mDEStartingState();
}

}  // namespace

MBOOL mGetIndicatorVarOn() { return ReadBrushDE().bIndicatorVarOn; }
void mSetIndicatorVarOn(MBOOL on) {
  if (DE* de = BrushDE()) de->bIndicatorVarOn = on;
}

char* mGetIndicatorVarColumn() {
  // Callers get a writable pointer, so without a worksheet they receive this spare buffer, emptied
  // on each such call.
  static char none[kDEIndicatorNameChars + 1];
  DE* de = BrushDE();
  if (de) return de->szIndicatorVarColumn;
  none[0] = '\0';
  return none;
}
void mSetIndicatorVarColumn(const char* name) {
  DE* de = BrushDE();
  if (!de) return;
  // A null name counts as length 0 and clears the stored one. A 40-character name is cut to 35,
  // which leaves the last byte for the terminator.
  const size_t length = name ? std::min(std::strlen(name), static_cast<size_t>(kDEIndicatorNameChars)) : 0;
  if (length) std::memcpy(de->szIndicatorVarColumn, name, length);
  de->szIndicatorVarColumn[length] = '\0';
}

INT4 mGetIndicatorRowCount() { return ReadBrushDE().i4IndicatorRowCount; }
void mSetIndicatorRowCount(INT4 rows) {
  if (DE* de = BrushDE()) de->i4IndicatorRowCount = rows;
}
MBOOL mGetIndicatorAutoUpdate() { return ReadBrushDE().bIndicatorAutoUpdate; }
void mSetIndicatorAutoUpdate(MBOOL on) {
  if (DE* de = BrushDE()) de->bIndicatorAutoUpdate = on;
}
MBOOL mGetIndicatorCodeReversed() { return ReadBrushDE().bIndicatorCodeReversed; }
void mSetIndicatorCodeReversed(MBOOL on) {
  if (DE* de = BrushDE()) de->bIndicatorCodeReversed = on;
}

MHANDLE mGetIndicatorCommandText() { return ReadBrushDE().hIndicatorCommandText; }
void mSetIndicatorCommandText(MHANDLE text) {
  DE* de = BrushDE();
  if (!de) return;
  // Storing the handle already held must not free it, or the state would keep a freed block.
  if (de->hIndicatorCommandText && de->hIndicatorCommandText != text) mFree(de->hIndicatorCommandText);
  de->hIndicatorCommandText = text;
}
