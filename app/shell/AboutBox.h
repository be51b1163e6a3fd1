// The About box, the system information box, the picture control that draws the logo
// in both, and the box that warns before an action discards unsaved changes to the
// current worksheet.
//
// The About box opens at start-up as a banner that closes itself after 3.5 seconds
// (or at the first click or key), and from the Help menu. Alt held while it opens
// adds the machine's memory table; Alt held when it is chosen from the menu opens
// the system information box instead.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "qvxtypes.h"

// Controls of the boxes (templates "About", "AboutSpecial" and "Proceed").
constexpr int kAboutProductLine = 5003;
constexpr int kAboutText = 5004;
constexpr int kAboutPicture = 5005;  // also the logo bitmap's resource identifier
constexpr int kAboutCaption = 5007;
constexpr int kDiscardText = 5000;
constexpr int kDiscardProceed = 5001;
constexpr int kDiscardCancel = 5002;
// The banner's timer and how long it stays.
constexpr UINT_PTR kAboutTimer = 1;
constexpr UINT kAboutBannerMs = 3500;
constexpr INT4 kAboutHotKey = 18;  // the Alt key

// Registers the picture control's class "QVX_BMP_CONTROL".
void mRegisterPictureControl(HINSTANCE instance);
// The About box over owner (the system information box when not at start-up and Alt
// is held); the box's result, 1 when closed normally.
INT_PTR mShowAboutBox(HWND owner, MBOOL atStartUp);
// 18 while the Alt key is held, otherwise 0.
INT4 mGetAboutHotKey();
// Moves the box, its size unchanged, to the middle of the screen, its top-left corner
// at least at (1, 1).
void mCenterDialogOnScreen(HWND dialog);

// The memory table of the About box, from sizes in bytes; shown in thousands of bytes.
struct MemoryFigures {
  uint64_t physicalTotal, physicalAvailable, pageFileTotal, pageFileAvailable;
};
std::string mMemoryUsageTable(const MemoryFigures& figures);
MemoryFigures mCurrentMemoryFigures();
// Shows the memory table and the version line in the About box.
void mShowMemoryUsage(HWND dialog);
// The system information text of the box (its control 5004 must exist).
void mShowSystemInfo(HWND dialog, std::string& text);
// Adds "  " + the window's title (at most 511 characters) + CR LF; nothing for an
// empty title.
void mAddWindowTitleLine(HWND window, std::string& text);

// Asks whether the action (its name) may discard the unsaved changes to the current
// worksheet: 1 to proceed, 0 to cancel. It asks through the program's prompts
// (shell/ProgramPrompts.h) as an OK/Cancel question, OK proceeding.
INT4 mShowDiscardChangesBox(HWND owner, const char* action);
// The question of that box as its static text holds it; titleForText has its "&"
// doubled already.
std::string mDiscardChangesText(const std::string& titleForText, const char* action);

INT_PTR CALLBACK mAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mSystemInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mDiscardChangesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mPictureControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
void mPaintPictureControl(HWND control, const PAINTSTRUCT& paint);
