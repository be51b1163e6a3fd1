// Worksheet-level services of the computation side: the limit on open worksheets,
// the change record of a variable, the worksheet's change mark, the reservation
// marks by which the macro compiler claims variables, the refresh of the data window's columns after a
// command, and the computation side's scratch texts. Opening a new worksheet,
// resetting the current worksheet's variables and restarting the session are the
// session's (session/WorksheetReset.h).
//
// Tests observe the column refresh by installing a DataWindowColumnRefresh of their
// own, and the notices these services send through the services they call.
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

// The current worksheet's change mark: 1 when it changed since it was last saved.
// WSFLG1 / mMarkWorksheetChanged set it (and clear the worksheet's pristine flag);
// WSFLG0 / mClearWorksheetChangeMark clear it. Nothing happens without a current
// worksheet, whose mark then reads 0.
void WSFLG0();
void WSFLG1();
void mClearWorksheetChangeMark();
void mMarkWorksheetChanged();
MBOOL mGetWorksheetChangedMark();

// Reservation marks, by which the macro compiler claims the unnamed variables a
// macro declares: a column or matrix is reserved while its length is -12345, a
// stored constant while it holds +1.234E+30 and is not a text. VARUNR gives a column
// or matrix length 0 and a constant the unset marker back. Another kind is the
// internal check BOOK 336400, 340300 or 344900 (ISRSV then gives 0).
void VARRSV(const INT4& kind, const INT4& number);
void VARUNR(const INT4& kind, const INT4& number);
INT4 ISRSV(const INT4& kind, const INT4& number);
constexpr INT4 kReservedLength = -12345;
constexpr double kReservedConstant = 1.234E+30;

// After a command (and whenever a worksheet becomes current), brings the data
// window's columns up to date: all non-zero processes every column in use under the
// wait cursor and repaints the whole grid; all = 0 only the modified columns that
// are not local to the running macro, each repainted in its own area.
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

// The refresh behind mRefreshDataWindowColumns; the default is the one described
// there (see qvxservice.h for replacing it).
class DataWindowColumnRefresh {
 public:
  virtual ~DataWindowColumnRefresh() = default;
  virtual void refreshDataWindowColumns(INT4 all);
};
DataWindowColumnRefresh& mDataWindowColumnRefresh();
void mSetDataWindowColumnRefresh(DataWindowColumnRefresh* refresh);  // nullptr restores the default
