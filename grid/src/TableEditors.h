// The key procedures of the in-place editors, which subclass the "edit" and
// "combobox" windows: navigation keys become TBLM_NAVIGATE messages to the table.
#pragma once
#include <windows.h>

LRESULT CALLBACK mTableEditKeyProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mTableListKeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
// The procedures the two classes had before subclassing; each editor of a kind
// overwrites its kind's word when it is created.
WNDPROC& mTablePreviousEditProc();
WNDPROC& mTablePreviousListProc();
