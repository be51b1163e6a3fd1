// Entry points on the current worksheet and on worksheets named by handle, for the
// statistical side, the interpreter's reader, the data editor, the graph library and
// the brushing code. Each forwards to an operation of the worksheet model. Entries
// that need a current worksheet report its absence through the check
// "mGetCurrentWorksheet() != 0" and give a neutral result (0, an empty text).
#pragma once
#include "qvxbase.h"

class Worksheet;

// ------------------------------------------------- work area and undo snapshot
MBOOL mCSyncCurrentWorksheet();                // mSyncWorksheetData
MBOOL mCSyncWorksheet(Worksheet* worksheet);   // the same; checks "pi4Worksheet != 0"
MBOOL mCWriteBackCurrentWorksheet();           // mWriteBackWorksheetData; result 1
MBOOL mCLoadCurrentWorksheet();                // mLoadWorksheetData without force
void mCClearCurrentWorksheet();                // mClearWorksheet
void mCRecountCurrentRanges();                 // mRecountVariableRanges
void mCDeleteCurrentVariable(INT4 kind, INT4 number);
MBOOL mCAnyConstantChanged();                  // 0 without a current worksheet, unchecked
MBOOL mCUndoCurrentWorksheet();                // the Undo menu command
MBOOL mCCanUndoCurrentWorksheet();             // enables the Undo menu item
void mResetWorksheetUndo();                    // discard the undo snapshot
void mCDiscardCurrentUndo();
// Before the interpreter runs a command line: unless a local or global macro runs or
// an exec file is being read, when writtenBack or workAreaChanged is 1, sets
// writtenBack to 0 and discards the undo snapshot.
void mCResetUndoBeforeCommand();

// ---------------------------------------------------- identity, names and texts
// Exported by name for the graph library: the current worksheet's handle, and the
// title of the open worksheet with that handle (at most size - 1 characters and a
// terminator; an empty text when no open worksheet has the handle).
extern "C" __declspec(dllexport) MHWND mCGetCurrentWorksheetHandle(void);
extern "C" __declspec(dllexport) void mCGetSpecWorksheetTitle(MHWND handle, char* buffer, INT4 size);
// Gives the current worksheet (and its variables, which find their worksheet by it)
// a new handle.
void mCSetCurrentWorksheetHandle(MHWND handle);
// The previous worksheet's handle; checks "mGetPrevCurrentWorksheet() != 0".
MHWND mCGetPrevWorksheetHandle();
const char* mGetCurrentWorksheetFileName();       // "" without a current worksheet
void mSetCurrentWorksheetFileName(const char* text);  // only with a current worksheet
const char* mGetCurrentWorksheetTitle();          // "" without a current worksheet, unchecked
// Whether a variable of the current worksheet passes the worksheet's second change
// test; no such test is kept yet, so none does.
MBOOL mIsWorksheetMarked();
void mSetCurrentWorksheetTitle(const char* text);
UINT2 mGetCurrentWorksheetFileType();
void mSetCurrentWorksheetFileType(UINT2 code);

// Room a caption needs: "Current worksheet: " (19 characters), a title of at most
// 77 characters and a terminator.
constexpr INT4 kCurrentWorksheetCaptionSize = 97;
// Writes "Current worksheet: " followed by the current worksheet's title into the
// buffer (kCurrentWorksheetCaptionSize characters), or an empty text when no
// worksheet is current.
void mGetCurrentWorksheetCaption(char* buffer);
// Room the data-window note needs, with its terminator.
constexpr INT4 kDataWindowNoteSize = 64;
// Writes "NOTE *** Data window was used to change the worksheet" into the buffer
// (kDataWindowNoteSize characters).
void mGetDataWindowNote(char* buffer);
// For the interpreter's reader: the blank-padded text receives "Worksheet " and the
// title in quotation marks, or only blanks without a current worksheet (cut to the
// length when it does not fit).
void mFGetWorksheetHeading(FSTRING text, const INT4& length);
// The blank-padded text receives the data-window note (cut to the length).
void mFGetDataWindowNote(FSTRING text, const INT4& length);

// The worksheet last announced in the History window (only compared, never
// followed; a state record).
struct WorksheetPrintMark {
  const Worksheet* lastPrinted = nullptr;
};
WorksheetPrintMark& mWorksheetPrintMark();
// Remembers the current worksheet as the one last announced in the History window;
// checks "pcmCurrentLastHistoryPrint != 0".
void mMarkWorksheetPrinted();
void mCMarkWorksheetPrinted();
// 1 when the current worksheet is not the one last announced.
MBOOL mWorksheetChangedSincePrint();
MBOOL mCWorksheetChangedSincePrint();

// -------------------------------------- flags of the current and previous worksheet
// flag 1: changeMark 1 and pristine 0; any other value: changeMark 0.
void mSetWorksheetChangeMark(const MBOOL& flag);
MBOOL mGetWorksheetChangeMark();
MBOOL mIsWorksheetChangeMarkSet();
MBOOL mGetWorksheetEditedFlag();
void mSetWorksheetEditedFlag(MBOOL flag);
// The previous worksheet's edited flag: 0 when there is none; the setter checks
// "mGetPrevCurrentWorksheet() != 0" and changes nothing then.
MBOOL mGetPrevWorksheetEditedFlag();
void mSetPrevWorksheetEditedFlag(MBOOL flag);
MBOOL mGetWorksheetPristineFlag();
void mSetWorksheetPristineFlag(MBOOL flag);

// ----------------------------------- brushing state of a worksheet named by handle
// Getters give 0 and setters do nothing when no open worksheet has the handle;
// otherwise the worksheet is made temporarily current around the access.
MHANDLE mGetWorksheetBrushList(MHWND handle);
void mStoreWorksheetBrushList(MHWND handle, MHANDLE list);
INT4 mGetWorksheetBrushCapacity(MHWND handle);
void mSetWorksheetBrushCapacity(MHWND handle, INT4 capacity);
MHANDLE mGetWorksheetBrushSelection(MHWND handle);
void mSetWorksheetBrushSelection(MHWND handle, MHANDLE selection);
INT4 mGetWorksheetBrushCount(MHWND handle);
void mSetWorksheetBrushCount(MHWND handle, INT4 count);
INT2 mGetWorksheetSavedBrushCount(MHWND handle);
void mSetWorksheetSavedBrushCount(MHWND handle, INT2 count);
MHANDLE mGetWorksheetSavedBrushList(MHWND handle);
void mSetWorksheetSavedBrushList(MHWND handle, MHANDLE list);
