// What the files of the dialog windows share (DialogWindow_w.cpp, VariableList_w.cpp):
// the open dialog's record read box by box, the windows of its boxes, the scale of
// its controls, and the variable list's parts the key filter and commands use.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogWindows.h"
#include "qvxtypes.h"

namespace clgwin {

// The shared list's control id is its box + 1000.
inline constexpr INT4 kSharedList = 1000;

clg::RecordView Record();
INT4 BoxCount();
long BoxAt(INT4 box);
INT2 Word(INT4 box, INT4 w);
INT2 Desc(INT4 dialog, INT4 w);
const char* PoolText(INT4 offset);
INT4 Kind(INT4 box);
std::vector<std::vector<INT4>> Groups(INT4 dialog);
HWND Window(INT4 box);
std::string WindowText(HWND window);
int Sx(int v);
int Sy(int v);
int Fx(int v);
int Fy(int v);
HWND MakeControl(HWND dialog, const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h,
                 int id);
void UpdateEnabling(HWND dialog, INT4 n);
// The target box's text is checked before the focus leaves it; a failure selects the
// faulty part and keeps the focus there. True when it failed.
bool TargetRefused();

// The variable list of dialog n (nullptr when it has none), whether it is the shared
// list, and whether the user has chosen any of its items.
HWND ListWindow(INT4 n);
bool SharedList(INT4 n);
bool VariablesChosen(INT4 n);
// Select, a double click in the list or F2 on a chosen item.
void SelectVariables(HWND dialog, INT4 n);
// The control the target's text is typed into: an edit box, or the in-place editor of
// an attribute table (nullptr when the target has none).
HWND TargetEdit(INT4 target);
// The attribute table whose in-place editor has the focus (-1 when none).
INT4 FocusedTable();

}  // namespace clgwin
