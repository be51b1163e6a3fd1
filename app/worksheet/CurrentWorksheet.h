// Entry points on the current worksheet, as far as the workbook needs them so far.
#pragma once
#include "qvxtypes.h"

// Room a caption needs: "Current worksheet: " (19 characters), a title of at most
// 77 characters and a terminator.
constexpr INT4 kCurrentWorksheetCaptionSize = 97;

// Writes "Current worksheet: " followed by the current worksheet's title into the
// buffer (kCurrentWorksheetCaptionSize characters), or an empty text when no
// worksheet is current.
void mGetCurrentWorksheetCaption(char* buffer);

// Remembers the current worksheet as the one last announced in the History window.
void mMarkWorksheetPrinted();
// 1 when the current worksheet is not the one last announced.
MBOOL mWorksheetChangedSincePrint();
