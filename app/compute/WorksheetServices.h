// Worksheet-level services of the computation side that the window side calls:
// the limit on open worksheets, the change record of a variable, the refresh of the
// data window's columns after a command, and the computation side's scratch texts.
//
// The rest of these services is not built yet. The limit check and the change
// record are real, the scratch texts are real blank-padded texts, and the column
// refresh does nothing (there is no data window whose columns could be brought up
// to date). Tests observe the refresh through WorksheetServiceHooks.
#pragma once
#include "qvxbase.h"

// At most this many worksheets are open.
constexpr INT4 kMaxWorksheets = 5;

// Every operation that opens a worksheet asks this first: 1 when fewer than five
// worksheets are open; otherwise reports message 5021 at once as an error ("* ERROR *
// Maximum number of worksheets is 5; command cannot be completed." and "* Close one
// or more worksheets and try again.") and gives 0.
MBOOL mCheckWorksheetLimit();

// Records that a variable of the current worksheet changed: unless it belongs to the
// running local macro, flags it (and the worksheet) as changed in the work area;
// for a constant, column or matrix sets the worksheet's change mark; for a column
// tells the data editor; then asks for the Info window's repaint. The worksheet word
// is not used.
void VARCHG(const INT4& kind, const INT4& number, const INT4& worksheet);
void mVarChanged(INT4 kind, INT4 number, INT4 worksheet);

// After a command, brings the data window's columns up to date; all = 1 rebuilds them all.
void mRefreshDataWindowColumns(INT4 all);

// The scratch texts of the computation side: 32, 81 and 81 characters, blank-padded.
// The first is the name buffer of the lookup of variables by name.
struct ScratchTexts {
  FSTRING name{nullptr, 0};
  FSTRING text1{nullptr, 0};
  FSTRING text2{nullptr, 0};
};
ScratchTexts& mScratchTexts();
// Creates the scratch texts unless they exist; the workbook calls it whenever it
// adds a worksheet, so they are made on the first addition of the program run.
void mCreateScratchTexts();
// Frees them at shutdown.
void mFreeScratchTexts();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct WorksheetServiceHooks {
  void (*refreshDataWindowColumns)(INT4 all) = nullptr;
};
WorksheetServiceHooks& mWorksheetServiceHooks();
