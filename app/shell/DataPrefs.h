// The Data Window preference page: the data editor's settings that the user may
// carry from one run to the next (compression mode, entry direction, default column
// width for new worksheets, the clipboard's missing-value text, the print options,
// the data and label fonts, whether an opened worksheet's window gets the focus, and
// the fast automatic numeric formats). Its dialog does not edit these values: it
// chooses which of the data editor's current settings are saved; items not chosen
// keep the value last read from the file.
//
// The record is kept as an applied and an edited copy with a changed mark, as every
// page's (PreferenceDriver.h). The six save flags are never read from the file.
#pragma once
#include <array>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

struct DataPrefs {
  INT4 saveCompression = 0;
  INT4 compressionMode = 0;
  INT4 saveEntryDirection = 0;
  INT4 entryDirection = 0;  // 0 down ("Vertical"), 1 across ("Horizontal")
  INT4 saveColumnWidth = 0;
  INT4 columnWidth = 8;     // default column width for new worksheets
  INT4 saveMissingText = 0;
  std::array<char, 256> missingText = {'*'};  // the clipboard's missing-value text
  INT4 savePrintOptions = 0;
  INT4 printRowLabels = 1;
  INT4 printColumnLabels = 1;
  INT4 printColumnNames = 1;
  INT4 printGridLines = 1;
  INT4 nameJustification = 0;  // 0 SMART, 1 LEFT, 2 CENTER, 3 RIGHT
  INT4 dataFontStyle = 0;
  INT4 labelFontStyle = 2;
  INT4 dataFontSize = 10;
  INT4 labelFontSize = 10;
  INT4 saveFonts = 0;
  std::array<char, 32> dataFontFace = {'A', 'r', 'i', 'a', 'l'};
  std::array<char, 32> labelFontFace = {'A', 'r', 'i', 'a', 'l'};
  INT4 focusOnOpen = 1;     // give an opened worksheet's window the focus
  INT4 fastBestFormat = 0;  // read from the file only, never written
};

// The page's state record: the values in force, the dialog's working copy and
// whether the dialog changed it since the last commit.
struct DataPrefsState {
  DataPrefs applied;
  DataPrefs edited;
  bool changed = false;
};
DataPrefsState& mDataPrefsState();

const DataPrefs& mDataPrefsApplied();
DataPrefs& mDataPrefsEdited();
bool mDataPrefsChanged();
void mSetDataPrefsChanged(bool changed);

// The page handler: 0 load, 1 save, 2 commit and apply (mApplyDataPrefs with
// redraw), 3, 4 and 6 revert, 5 the dialog "DATAEDITPREFDLG" (its result); the
// others return 1.
INT4 mDataPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
// Runs the dialog "DATAEDITPREFDLG" owned by the window; its result.
INT4 mRunDataPrefsDialog(MHWND owner);

// Copies the edited copy to the applied copy, clears the changed mark and hands
// the data editor the compression mode (with redraw), the entry direction, the
// missing-value text, the four print flags and the name justification, the four
// font numbers and the two faces.
void mApplyDataPrefs(MHANDLE store, INT4 redraw);
// The same with the program's store; the data editor's set-up of the current
// worksheet's window calls it (redraw 0, or 1 when the window is reset for a new
// worksheet).
void mReapplyDataPrefs(INT4 redraw);

// Copies the edited copy over the applied copy and gives the edited copy's six font
// values (faces: buffers of 32 characters).
void mGetDataPrefFonts(INT4* dataStyle, INT4* labelStyle, INT4* dataSize, INT4* labelSize, char* dataFace,
                       char* labelFace);
INT4 mPrefGetNewColumnWidth();
INT4 mPrefGetGiveWorksheetFocus();
// (mPrefGetFastBestFormat, the applied fast-best-format switch, is kept with the
// worksheet model, which asks it: worksheet/WorksheetPreferences.h.)

// The dialog's save boxes, in the order compression, column width, entry direction,
// print options, missing text, fonts.
enum DataSaveBox { kSaveCompression, kSaveColumnWidth, kSaveEntryDirection, kSavePrintOptions, kSaveMissingText,
                   kSaveFonts, kDataSaveBoxes };
// The dialog's OK on the edited copy: each ticked box sets its save flag and takes
// the data editor's current values of its items; an unticked box clears its flag
// and leaves the values; the focus flag takes its box; the changed mark is set.
void mTakeDataPrefsChoice(const std::array<bool, kDataSaveBoxes>& ticked, bool focusOnOpen);
