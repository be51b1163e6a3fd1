// The small services that the program exports by name for the graph window library
// qvxgraf, which looks them up in the running program at each call. Each forwards
// to the access layer or the interpreter.
#pragma once
#include "qvxtypes.h"

#define QVX_HOST_EXPORT extern "C" __declspec(dllexport)

// The interpreter's terminal unit and current output unit.
QVX_HOST_EXPORT INT4 mUnitsInTTY(void);
QVX_HOST_EXPORT INT4 mUnitsInUnit(void);
// Number of errors of severity 3 or more recorded for the running command.
QVX_HOST_EXPORT INT4 mQueryQvxError(void);
// Copies the last command line (80 characters) into the first min(80, length)
// positions of the buffer, blank-padded to length; result the position of its last
// non-blank character (0 when the line is blank).
QVX_HOST_EXPORT INT4 mGetLstCmd(char* buffer, INT4 length);
// Records an error report (message number, severity) exactly as a command does.
QVX_HOST_EXPORT void mQvxError(const INT4* number, const INT4* severity);
// Ties these exports (with mResetIERROR, and brushing's of BrushingSettings.h,
// BrushDialogs.h and BrushPalette.h) into
// the program: a host calls it once at start-up so that the linker keeps the
// modules. Returns 1.
INT4 mKeepGraphHostExports();
