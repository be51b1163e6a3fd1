// The command generator's view of the dialog being generated: the record, the value
// block of the boxes' current values, and what each box gives (its value, its text,
// whether it is enabled). The emitter, the item parser, the validation and the
// token walk all read the dialog through these.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

// The generation state: one for the program (one generation runs at a time).
struct ClgGeneration {
  std::vector<uint8_t> record;   // the record being generated (a copy the loader made)
  std::vector<uint8_t> values;   // the value block: length, one value per box, texts
  bool bNoTerminator = false;    // no "." at the end of slot 2
  bool bNoWrap = false;          // no line breaks at 70 columns
  bool abort = false;            // a too-long command or a cancelled prompt
  INT4 lineColumn[5] = {};       // the column of each slot's last line
  bool bWideInput = false;       // this command raised the input width to 160
  INT4 nameCount = 0;            // entries of the current Name command in slot 1
  INT4 nextFree[3] = {};         // next free column, constant and matrix number
  INT4 commonSuffix = 1;         // the number appended to every stem
  bool switchBackToStd = false;  // "GStd." due at the end
  bool switchBackToPro = false;  // "GPro." due at the end
  bool tableMode = false;        // box values and texts from the saved values of a table
};
ClgGeneration& mClgGeneration();

// Binds a record and a value block (both copied) and resets the per-command state.
void mClgBindGenerator(const std::vector<uint8_t>& record, const std::vector<uint8_t>& values);

clg::RecordView mClgRecord();
INT4 mClgBoxCount();
// Word `w` of box b's record.
INT2 mClgBoxWord(INT4 box, INT4 w);
// Extra word e[i] of box b (word 7 + i).
inline INT2 mClgBoxExtra(INT4 box, INT4 i) { return mClgBoxWord(box, clg::kBoxExtra + i); }
// A text of the text pool ("" for an offset outside it).
const char* mClgPoolText(INT4 offset);
// The stored value of a box in the value block (in table mode, the value saved with
// the table being emitted).
UINT2 mClgStoredValue(INT4 box);
// An edit box's current text ("" when none).
const char* mClgBoxText(INT4 box);
// The default value of a box and the default text of an edit box.
UINT2 mClgDefaultValue(INT4 box);
const char* mClgDefaultText(INT4 box);
// The value of a box as the generator sees it (check-any, NOT, AND, OR, CHANGED and
// edit boxes computed; the stored value otherwise).
INT4 mClgBoxValue(INT4 box);
// Whether a box is enabled by its controlling box.
bool mClgIsBoxEnabled(INT4 box);

// The dialog (0 main) whose box range holds a box; 0 when none does.
INT4 mClgDialogOfBox(INT4 box);
// The boxes of a dialog's groups in order (the order the edit boxes are parsed in).
std::vector<INT4> mClgGroupBoxes(INT4 dialog);
