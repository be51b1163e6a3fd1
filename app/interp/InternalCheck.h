// The internal check of the statistical side: OUTASSERT.
//
// A routine that finds one of its own invariants broken reports it here with its
// eight-character module name and a six-character location code. The check puts
// "* ASSERTION FAILED IN MODULE " <module> " AT LINE " <location> on the output line
// and ends it as a forced line (OUTFLUSH), records message 63 with severity 4 in
// the error recorder (so the running command is abandoned and stores nothing) and
// returns; the caller carries on. Tests may watch the reports through
// InternalCheckHooks.
#pragma once
#include "qvxbase.h"

// module: the module name (moduleLength characters, 8); location: the location code
// (locationLength characters, 6). Both are blank-padded texts.
void OUTASSERT(FSTRING module, const INT4& moduleLength, FSTRING location, const INT4& locationLength);

// Installs the interpreter's receiver of the numeric kernels' reports (and the
// utility routines', which report the same way): an internal error becomes
// OUTASSERT, a message is recorded with REPERR. Called at start-up, before any
// command runs.
void mInstallKernelReports();

// Hooks for tests: when `outAssert` is set, OUTASSERT calls it with the module and
// location texts (terminated copies) instead of writing the line and recording
// message 63.
struct InternalCheckHooks {
  void (*outAssert)(const char* module, const char* location) = nullptr;
};
InternalCheckHooks& mInternalCheckHooks();
