// The DDE link dialogs: Manage Links (the list of the current worksheet's links and
// its single-window form with every field), Add New Links and Change Links, Get
// External Data, Execute External Command and Poke data into a DDE Server; where
// each was last placed on the screen, and the F1 key of the dialogs with a Help
// button.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"

// Where a dialog was last placed, kept in the program's initialisation file in the
// section "Position Of " and the dialog's caption (keys left, top, right, bottom as
// unsigned 32-bit numbers). Restore moves the dialog there unless nothing was kept
// (all four 0) or the place lies wholly off the desktop; Save keeps where it is.
class DialogPlacement {
 public:
  virtual ~DialogPlacement() = default;
  virtual void Restore(MHWND dialog);
  virtual void Save();

 private:
  MHWND dialog_ = nullptr;
};
// The section of a dialog's placement; empty when the caption would not fit.
std::string mPlacementSection(MHWND window);
// 1 when a placement was kept (the four values in left, top, right, bottom).
INT4 mReadDialogPlacement(MHWND window, INT4 rect[4]);
void mWriteDialogPlacement(MHWND window, const INT4 rect[4]);

// The F1 key, pressed in a dialog's message loop, acts as the dialog's Help button.
LRESULT CALLBACK mF1HelpHookProc(int code, WPARAM wParam, LPARAM lParam);
void mInstallF1Hook();
void mRemoveF1Hook();
// Both Shift and Ctrl are held down now.
INT4 mShiftCtrlHeld();

// The menu entries (frame commands 4101, 4102, 4103, 4109); each binds the link
// manager first and does nothing without it. 1.
INT4 mDdeManageLinks();
INT4 mDdeGetExternalData();
INT4 mDdeShowExecuteDialog();
INT4 mDdeShowPokeDialog();

// The dialog procedures.
INT_PTR CALLBACK mLinkEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mLinkSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mManageLinksDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mGetExternalDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mDdeExecuteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mDdePokeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The links list: one line per link of the current worksheet, in list 9017 of the
// dialog given as value, ending (past the visible width) with the marker and the
// link's handle. Always 1 (go on enumerating).
INT4 mDdeAddLinkListLine(MHANDLE hLink, MCALLERWORD dialog);
// The handle a list line names, when the link table still holds it; null otherwise.
MHANDLE mLinkOfListLine(const std::string& line);

// The Manage Links list's operations on its selected line and on the fields.
INT4 mTakeSelectedListLink(MHWND dialog);
INT4 mCloseSelectedLink(MHWND dialog);
INT4 mShowSelectedLinkInFields(MHWND dialog);
INT4 mTakeFieldNamesAsSelected(MHWND dialog);
INT4 mShowSelectedLineInFields(MHWND dialog);
INT4 mRemoveLinkFromFields(MHWND dialog);
INT4 mDeactivateLinkFromFields(MHWND dialog);
INT4 mActivateLinkFromFields(MHWND dialog);

// The actions of the other dialogs: 1 when the request or the command was handed to
// the link manager (the poke: when the fields were read).
INT4 mGetExternalDataRequest(MHWND dialog);
INT4 mDdeExecuteFromDialog(MHWND dialog);
INT4 mDdePokeFromDialog(MHWND dialog);
