// The one entry of the dialog engine: mLoadDialogDefinition loads a dialog's record
// from the dialog-definition files, restores the values last given to it in this
// run, shows it (through the DialogShow step), generates its command into the text
// slots, reopening it at a refused box, and saves its values.
//
// The default show step cancels: the program installs the dialog windows' step at
// start (mInstallDialogWindows); the tests and the windowless Session host install a
// show step of their own that fills boxes and presses OK.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "qvxtypes.h"

// The files the records are read from ("" = the program's folder).
struct ClgDefinitionFiles {
  std::string index, data;
};
ClgDefinitionFiles& mClgDefinitionFiles();

// The dialog run in progress (one at a time) and what outlives it (the last id).
struct ClgDialogRun {
  INT4 id = 0;                       // the dialog being shown
  std::vector<uint8_t> record;       // its record
  std::vector<UINT2> values;         // the current value of every box
  std::vector<std::string> texts;    // the current text of every edit box (by box)
  std::vector<char> showsCurrent;    // per dialog: filled from the current values
  INT4 errorDialog = 0, errorBox = 0xFFFF, errorStart = 0, errorLength = 0;
  INT4 errorColumn = 0, errorRow = 1;  // the faulty cell when the box is a table
  bool cancelled = false;
  INT4 lastDialog = -1;              // the last dialog shown (-1 none)
};
ClgDialogRun& mClgDialogRun();

// Shows the main dialog of the loaded record: 0 when it closed by OK, 1 by Cancel.
class DialogShow {
 public:
  virtual ~DialogShow() = default;
  virtual INT4 showMainDialog(ClgDialogRun&) { return 1; }
};
DialogShow& mDialogShow();
void mSetDialogShow(DialogShow* show);  // nullptr restores the default

// 1 when command text waits in the slots, else 0.
INT4 mLoadDialogDefinition(INT2 id);
// Whether the index has a record for the id (no message either way).
bool mClgHasDialogRecord(INT4 id);

// The box count of the loaded record and whether a box is an edit box.
INT4 mClgRunBoxCount();
bool mClgRunIsEditBox(INT4 box);
// The values and texts of a value block (checked to fit the record), localised, as
// the current ones; and the record's defaults as the current ones.
void mClgTakeValueBlock(ClgDialogRun& run, const uint8_t* block);
void mClgTakeDefaults(ClgDialogRun& run);
// The current values as a value block (length, values, texts).
std::vector<uint8_t> mClgBuildValueBlock(const ClgDialogRun& run);

// Localisation of numbers in texts: a text that reads as a number written with "."
// gets the user's decimal character in its place.
void mClgLocaliseNumber(std::string& text);
void mClgLocaliseTexts(uint8_t* from, uint8_t* to);
