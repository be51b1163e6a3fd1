// Running the graph editor's modal dialogs from the host's resources: the
// thread's other windows are disabled while one runs, F1 in it presses its Help
// button (8060), and the focus goes back to the active graph window afterwards.
// The program and qvxgraf.dll each link their own copy, like the drawing wrappers.
#pragma once
#include "qvxtypes.h"

typedef intptr_t(__stdcall* GEDialogProc)(struct HWND__* dialog, UINT4 message, uintptr_t w, intptr_t l);

// Runs the template of the resource module modally on the owner; the dialog's
// result (-1 when it could not be created).
intptr_t mGERunDialog(MMODULE resources, const char* templateName, MHWND owner, GEDialogProc procedure,
                      intptr_t parameter);
// Enables (1) or disables (0) every top-level window of the calling thread.
void mGEEnableThreadWindows(INT4 enable);
