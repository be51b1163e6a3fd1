// Check boxes and radio buttons whose labels stay whole while they are greyed.
#pragma once
#include <windows.h>

namespace clgwin {

// Makes the check box or radio button paint its label whole while it is greyed.
void KeepGreyLabelWhole(HWND button);
// The colours of a control the dialog is asked for (WM_CTLCOLORSTATIC or BTN): the
// grey text colour and the dialog's own brush while a greyed label is being painted
// by KeepGreyLabelWhole's painting, 0 (the dialog's default) otherwise.
INT_PTR GreyLabelColours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace clgwin
