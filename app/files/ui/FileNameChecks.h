// Checks a worksheet or project name must pass before it is used: no reserved
// characters in a file name, and a worksheet title that is neither taken nor of
// the reserved form "Worksheet #".
#pragma once
#include "qvxtypes.h"

// How a refused file name is reported.
#define FILE_NAME_CHECK_SESSION 1  // two error lines in the Session window
#define FILE_NAME_CHECK_BOX 2      // one message box

// 1 when the name holds none of "[", "]" and "*"; otherwise the user is told in
// the given form and the result is 0.
MBOOL mCheckFileNameChars(const char* name, INT4 form);
// 1 when the title may be given to a worksheet: its characters pass the file-name
// check, no other open worksheet has it, and it is not "Worksheet" followed by a
// number. Each refusal is shown in a message box and gives 0.
MBOOL mCheckWorksheetTitle(const char* title);
