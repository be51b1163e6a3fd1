// The Data Window preference page: its record, the store items, applying the
// values to the data editor and the accessors (see DataPrefs.h). The dialog is
// DataPrefsDialog_w.cpp.
#include "shell/DataPrefs.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "dataedit/DataEditorSettings.h"
#include "resources/DataPreferenceIds.h"
#include "resources/PreferenceIds.h"
#include "shell/PreferenceItems.h"
#include "shell/ResourceText.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kData = IDS_PREF_SECTION_DATA;
// The position of a word here is the number kept in nameJustification, so Read and Save both
// depend on this order: the word at index 2 is the one stored for 2, centred names.
constexpr UINT4 kJustificationWords[] = {IDS_JUSTIFY_SMART, IDS_JUSTIFY_LEFT, IDS_JUSTIFY_CENTER, IDS_JUSTIFY_RIGHT};

// Every change of the applied copy goes through here: the worksheet model reads the
// fast-best-format switch from a word of its own.
void SetApplied(const DataPrefs& record) {
  // The whole record is replaced first and the switch is then taken from the stored copy, so the
  // worksheet model and the applied copy agree after each call.
  mDataPrefsState().applied = record;
  mSetFastBestRCFormat(mDataPrefsState().applied.fastBestFormat ? MTRUE : MFALSE);
}

template <size_t N>
void CopyText(std::array<char, N>& field, const char* text) {
  // Clearing the whole field first means the copy of at most N - 1 characters is always
  // terminated: a 32-character face field keeps 31 characters of a longer name. Because of the
  // clearing, the text must not point into the field itself.
  field.fill('\0');
  strncpy(field.data(), text, N - 1);
}

template <size_t N>
void CopyText(std::array<char, N>& field, const std::string& text) {
  CopyText(field, text.c_str());
}

// Reads the items into the record in their table's order. A direction or
// justification word that cannot be loaded stops the reading there.
void Read(MHANDLE store, DataPrefs& p) {
  std::string text;
  mPrefReadBool(store, kData, IDS_PREF_COMPRESSED, p.compressionMode);
  const std::string vertical = mResourceText(IDS_DIRECTION_VERTICAL);
  // Leaving here keeps the caller's values for the direction and for all items below; from Load
  // these are the defaults of a fresh record, such as a column width of 8.
  if (vertical.empty()) return;
  mPrefReadText(store, kData, IDS_PREF_ENTRY_DIRECTION, vertical.c_str(), text);
  // Only the vertical word, in any letter case, gives 0. Any other text counts as across, so the
  // horizontal word need not be loaded for reading.
  p.entryDirection = lstrcmpiA(text.c_str(), vertical.c_str()) == 0 ? 0 : 1;
  mPrefReadLong(store, kData, IDS_PREF_NEW_COLUMN_WIDTH, p.columnWidth);
  mPrefReadText(store, kData, IDS_PREF_CLIPBOARD_MISSING, "*", text);
  CopyText(p.missingText, text);
  mPrefReadBool(store, kData, IDS_PREF_PRINT_ROW_LABELS, p.printRowLabels);
  mPrefReadBool(store, kData, IDS_PREF_PRINT_COLUMN_LABELS, p.printColumnLabels);
  mPrefReadBool(store, kData, IDS_PREF_PRINT_COLUMN_NAMES, p.printColumnNames);
  mPrefReadBool(store, kData, IDS_PREF_PRINT_GRID_LINES, p.printGridLines);
  // All four words are loaded before the item is read, since the text is compared with each of
  // them. If one is missing, the justification, fonts, focus switch and fast-format switch keep
  // the values they came in with.
  std::string words[4];
  for (int i = 0; i < 4; ++i)
    if ((words[i] = mResourceText(kJustificationWords[i])).empty()) return;
  mPrefReadText(store, kData, IDS_PREF_NAME_JUSTIFICATION, words[0].c_str(), text);
  // A text that matches none of the words leaves 0, the smart justification. A match stores the
  // index of the word, so the fourth word gives 3.
  p.nameJustification = 0;
  for (int i = 0; i < 4; ++i)
    if (lstrcmpiA(text.c_str(), words[i].c_str()) == 0) p.nameJustification = i;
  mPrefReadText(store, kData, IDS_PREF_DATA_FONT_TYPE, "Arial", text);
  CopyText(p.dataFontFace, text);
  mPrefReadText(store, kData, IDS_PREF_LABEL_FONT_TYPE, "Arial", text);
  CopyText(p.labelFontFace, text);
  mPrefReadLong(store, kData, IDS_PREF_DATA_FONT_SIZE, p.dataFontSize);
  mPrefReadLong(store, kData, IDS_PREF_LABEL_FONT_SIZE, p.labelFontSize);
  mPrefReadLong(store, kData, IDS_PREF_DATA_FONT_STYLE, p.dataFontStyle);
  mPrefReadLong(store, kData, IDS_PREF_LABEL_FONT_STYLE, p.labelFontStyle);
  mPrefReadBool(store, kData, IDS_PREF_FOCUS_ON_OPEN, p.focusOnOpen);
  mPrefReadBool(store, kData, IDS_PREF_FAST_BEST_FORMAT, p.fastBestFormat);
}

// Load: the items over the page's defaults; the save flags of the applied copy
// stay as they are.
void Load(MHANDLE store) {
  // Starting from a new record rather than the applied one means that no item value of an earlier
  // load survives; just the six save flags are carried over.
  DataPrefs record;
  record.saveCompression = mDataPrefsState().applied.saveCompression;
  record.saveEntryDirection = mDataPrefsState().applied.saveEntryDirection;
  record.saveColumnWidth = mDataPrefsState().applied.saveColumnWidth;
  record.saveMissingText = mDataPrefsState().applied.saveMissingText;
  record.savePrintOptions = mDataPrefsState().applied.savePrintOptions;
  record.saveFonts = mDataPrefsState().applied.saveFonts;
  Read(store, record);
  SetApplied(record);
  // Both copies must match after a load: a commit copies the edited copy over the applied one and
  // would otherwise bring back the values from before the load.
  mDataPrefsState().edited = mDataPrefsState().applied;
}

// Save: the chosen groups of the applied copy and the focus switch, which is
// always written; "FastBestRCFormat" never is.
void Save(MHANDLE store) {
  // Saving takes the applied copy, so a choice confirmed in the dialog reaches the store only if
  // operation 2 has committed it before operation 1 runs.
  const DataPrefs& p = mDataPrefsState().applied;
  if (p.saveCompression) mPrefWriteBool(store, kData, IDS_PREF_COMPRESSED, p.compressionMode);
  if (p.saveEntryDirection) {
    // Any direction other than 0 is written as the horizontal word, which Read turns back into 1.
    const std::string word = mResourceText(p.entryDirection == 0 ? IDS_DIRECTION_VERTICAL : IDS_DIRECTION_HORIZONTAL);
    if (word.empty()) return;
    mPrefWriteText(store, kData, IDS_PREF_ENTRY_DIRECTION, word.c_str());
  }
  if (p.saveColumnWidth) mPrefWriteLong(store, kData, IDS_PREF_NEW_COLUMN_WIDTH, p.columnWidth);
  if (p.saveMissingText) mPrefWriteText(store, kData, IDS_PREF_CLIPBOARD_MISSING, p.missingText.data());
  if (p.savePrintOptions) {
    mPrefWriteBool(store, kData, IDS_PREF_PRINT_ROW_LABELS, p.printRowLabels);
    mPrefWriteBool(store, kData, IDS_PREF_PRINT_COLUMN_LABELS, p.printColumnLabels);
    mPrefWriteBool(store, kData, IDS_PREF_PRINT_COLUMN_NAMES, p.printColumnNames);
    mPrefWriteBool(store, kData, IDS_PREF_PRINT_GRID_LINES, p.printGridLines);
    // The number may come straight from the data editor through mTakeDataPrefsChoice, so it is
    // checked before it indexes the table. A value outside 0 to 3, say 7, is written as the first
    // word.
    const bool known = p.nameJustification >= 0 && p.nameJustification <= 3;
    const std::string word = mResourceText(kJustificationWords[known ? p.nameJustification : 0]);
    if (word.empty()) return;
    mPrefWriteText(store, kData, IDS_PREF_NAME_JUSTIFICATION, word.c_str());
  }
  if (p.saveFonts) {
    mPrefWriteText(store, kData, IDS_PREF_DATA_FONT_TYPE, p.dataFontFace.data());
    mPrefWriteText(store, kData, IDS_PREF_LABEL_FONT_TYPE, p.labelFontFace.data());
    mPrefWriteLong(store, kData, IDS_PREF_DATA_FONT_STYLE, p.dataFontStyle);
    mPrefWriteLong(store, kData, IDS_PREF_LABEL_FONT_STYLE, p.labelFontStyle);
    mPrefWriteLong(store, kData, IDS_PREF_DATA_FONT_SIZE, p.dataFontSize);
    mPrefWriteLong(store, kData, IDS_PREF_LABEL_FONT_SIZE, p.labelFontSize);
  }
  mPrefWriteBool(store, kData, IDS_PREF_FOCUS_ON_OPEN, p.focusOnOpen);
}

// Drops a confirmed but uncommitted choice, its save flags included. With the mark cleared, the
// dialog next opens with its save boxes empty.
void Revert() {
  mDataPrefsState().edited = mDataPrefsState().applied;
  mDataPrefsState().changed = false;
}

// Copies a text into one of the data editor's buffers of that size.
void PutText(char* buffer, size_t size, const char* text) {
  // The size counts the terminator and must be at least 1. strncpy pads a short text with zeros,
  // so the buffer must really have that many bytes even for a short text; a text that fills it
  // gets no terminator from strncpy, hence the next line.
  strncpy(buffer, text, size - 1);
  buffer[size - 1] = '\0';
}

}  // namespace

// The one record shared by the page handler, the dialog and the accessors, built on the first call
// and kept until the program ends, so references into it stay valid.
DataPrefsState& mDataPrefsState() {
  static DataPrefsState state;
  return state;
}

const DataPrefs& mDataPrefsApplied() { return mDataPrefsState().applied; }
// Writing through this reference does not set the changed mark; the caller has to do that with
// mSetDataPrefsChanged.
DataPrefs& mDataPrefsEdited() { return mDataPrefsState().edited; }
bool mDataPrefsChanged() { return mDataPrefsState().changed; }
void mSetDataPrefsChanged(bool changed) { mDataPrefsState().changed = changed; }

// Load, commit and revert work on the shared record, and save writes from it. Only operation 5
// passes on a result of its own, and it accepts a null block, which gives a dialog without an
// owner.
INT4 mDataPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  switch (operation) {
    case 0: Load(store); return 1;
    case 1: Save(store); return 1;
    case 2: mApplyDataPrefs(store, 1); return 1;
    case 3:
    case 4:
    case 6: Revert(); return 1;
    case 5: return mRunDataPrefsDialog(block ? block->owner : nullptr);
    default: return 1;
  }
}

// The store is not used: the values come from the edited copy alone. The commit comes first
// because everything handed to the editor below is read from the applied copy. The focus switch is
// not handed over; it is asked for through mPrefGetGiveWorksheetFocus.
void mApplyDataPrefs(MHANDLE, INT4 redraw) {
  SetApplied(mDataPrefsState().edited);
  mDataPrefsState().changed = false;
  const DataPrefs& p = mDataPrefsState().applied;
  mDESetCompressMode(p.compressionMode, redraw);
  mDESetEntryDirection(p.entryDirection);
  // The missing-value text and the two faces have no setter here; they are written directly into
  // the editor's own buffers, cut to the size of each.
  PutText(mGetClipMissingString(), kDEClipMissingSize, p.missingText.data());
  mDESetPrintRowLabels(p.printRowLabels);
  mDESetPrintColLabels(p.printColumnLabels);
  mDESetPrintColNames(p.printColumnNames);
  mDESetPrintGridLines(p.printGridLines);
  mDESetColNameJustify(p.nameJustification);
  mDESetDataFontStyle(p.dataFontStyle);
  mDESetLabelFontStyle(p.labelFontStyle);
  mDESetDataFontSize(p.dataFontSize);
  mDESetLabelFontSize(p.labelFontSize);
  PutText(mDEGetDataFontFace(), kDEFontFaceSize, p.dataFontFace.data());
  PutText(mDEGetLabelFontFace(), kDEFontFaceSize, p.labelFontFace.data());
  mDESetPrefDefaultColWidth(p.columnWidth);
}

// Being a full commit, this also puts a choice still waiting in the edited copy into force and
// clears the changed mark.
void mReapplyDataPrefs(INT4 redraw) { mApplyDataPrefs(mPrefGetStore(), redraw); }

void mGetDataPrefFonts(INT4* dataStyle, INT4* labelStyle, INT4* dataSize, INT4* labelSize, char* dataFace,
                       char* labelFace) {
  // Not a plain getter: the edited copy goes into force here, with the worksheet model's
  // fast-format switch. Unlike mApplyDataPrefs, it leaves the changed mark alone and hands the
  // editor nothing.
  SetApplied(mDataPrefsState().edited);
  const DataPrefs& p = mDataPrefsState().edited;
  if (dataStyle) *dataStyle = p.dataFontStyle;
  if (labelStyle) *labelStyle = p.labelFontStyle;
  if (dataSize) *dataSize = p.dataFontSize;
  if (labelSize) *labelSize = p.labelFontSize;
  // Each output may be null and is then skipped. A face buffer is filled to its full 32 bytes,
  // however short the name.
  if (dataFace) PutText(dataFace, p.dataFontFace.size(), p.dataFontFace.data());
  if (labelFace) PutText(labelFace, p.labelFontFace.size(), p.labelFontFace.data());
}

INT4 mPrefGetNewColumnWidth() { return mDataPrefsState().applied.columnWidth; }
INT4 mPrefGetGiveWorksheetFocus() { return mDataPrefsState().applied.focusOnOpen; }

void mTakeDataPrefsChoice(const std::array<bool, kDataSaveBoxes>& ticked, bool focusOnOpen) {
  // Only the edited copy changes here; the applied copy and the store stay as they were until a
  // commit and a save.
  DataPrefs& p = mDataPrefsState().edited;
  p.saveCompression = ticked[kSaveCompression];
  // The editor is asked only for ticked groups. An unticked group keeps its earlier value in the
  // record, and the next commit hands that value to the editor along with the others.
  if (p.saveCompression) p.compressionMode = mDEGetCompressMode();
  p.saveEntryDirection = ticked[kSaveEntryDirection];
  if (p.saveEntryDirection) p.entryDirection = mDEGetEntryDirection();
  p.saveColumnWidth = ticked[kSaveColumnWidth];
  if (p.saveColumnWidth) p.columnWidth = mDEGetDefaultColumnWidth();
  p.saveMissingText = ticked[kSaveMissingText];
  // The text is copied out of the editor's buffer, so later changes there do not reach the record;
  // at most 255 characters are kept.
  if (p.saveMissingText) CopyText(p.missingText, mGetClipMissingString());
  p.savePrintOptions = ticked[kSavePrintOptions];
  if (p.savePrintOptions) {
    p.printRowLabels = mDEGetPrintRowLabels();
    p.printColumnLabels = mDEGetPrintColLabels();
    p.printColumnNames = mDEGetPrintColNames();
    p.printGridLines = mDEGetPrintGridLines();
    p.nameJustification = mDEGetColNameJustify();
  }
  p.saveFonts = ticked[kSaveFonts];
  if (p.saveFonts) {
    p.dataFontStyle = mDEGetDataFontStyle();
    p.labelFontStyle = mDEGetLabelFontStyle();
    p.dataFontSize = mDEGetDataFontSize();
    p.labelFontSize = mDEGetLabelFontSize();
    CopyText(p.dataFontFace, mDEGetDataFontFace());
    CopyText(p.labelFontFace, mDEGetLabelFontFace());
  }
  p.focusOnOpen = focusOnOpen ? 1 : 0;
  // Set even when no value differs, so that the dialog shows these ticks again if it is reopened
  // before a commit or revert.
  mDataPrefsState().changed = true;
}
