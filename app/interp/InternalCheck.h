// The internal check of the statistical side: OUTASSERT.
//
// A routine that finds one of its own invariants broken reports it here with its
// eight-character module name and a six-character location code. The check puts
// "* ASSERTION FAILED IN MODULE " <module> " AT LINE " <location> on the output line
// and ends it as a forced line (OUTFLUSH), records message 63 with severity 4 in
// the error recorder (so the running command is abandoned and stores nothing) and
// returns; the caller carries on. Tests may watch the reports by installing an
// InternalCheckReport of their own.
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

// What OUTASSERT does with a report, given the module and location texts
// (terminated copies): the default writes the line and records message 63.
class InternalCheckReport {
 public:
  virtual ~InternalCheckReport() = default;
  virtual void outAssert(const char* module, const char* location);
};
InternalCheckReport& mInternalCheckReport();
void mSetInternalCheckReport(InternalCheckReport* report);  // nullptr restores the default
