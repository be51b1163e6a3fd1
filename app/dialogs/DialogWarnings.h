// The dialog engine's message boxes, through the base library's box (and so through
// its prompt hook): the warning of a refused dialog, and the two reasons a dialog
// cannot open.
#pragma once
#include "qvxtypes.h"

// Joins the texts given (null ones skipped) into one warning with the exclamation
// icon and the program's title; the message-box-up flag is set while it shows.
void mClgWarningBox(const char* text1, const char* text2, const char* text3, const char* text4);
// The warning of a command too long for the session; the input-width note.
void mClgTooLongCommandBox();
void mClgRestoringWidthBox();
// Whether a warning of the engine is up.
struct ClgWarningState {
  bool boxUp = false;
};
ClgWarningState& mClgWarningState();
bool mClgMessageBoxUp();
// "File not found" titled with the file's path, exclamation icon.
void mClgFileNotFoundBox(const char* path);
// "Dialog not available." with the program's title, stop icon.
void mClgDialogNotAvailableBox();
