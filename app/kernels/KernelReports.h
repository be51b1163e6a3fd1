// How the numeric kernels report trouble.
//
// The kernels know nothing of the session that runs them: they report through the
// KernelReports object installed by whoever runs them (the interpreter installs one
// at start-up that turns the reports into session messages). The default object
// reports nothing, so the kernels also run on their own.
//
// The kernels called from command code (the MATHUTIL routines) report a broken
// invariant as an internal error with the module name "MATHUTIL" and a six-digit
// location code; the command is abandoned and the routine goes on. A series,
// fraction or search that does not settle within its iteration cap reports
// message 24 ("Completion of computation impossible.") with severity 4 instead of
// looping for ever.
#pragma once
#include "qvxtypes.h"

class KernelReports {
 public:
  virtual ~KernelReports() = default;
  // A broken invariant: the module name (up to eight characters, blank-padded to
  // eight by the receiver) and the six-character location code.
  virtual void internalError(const char* module, const char* location);
  // A numbered session message with its severity.
  virtual void message(INT4 number, INT4 severity);
  // Lets the window system take its pending messages; the kernels that run once
  // per observation of a long fit call it before they return. Nothing by default.
  virtual void yield();
};

// The installed object; the default one until something is installed.
KernelReports& mKernelReports();
// Installs reports (nullptr: the default again).
void mSetKernelReports(KernelReports* reports);

// Internal error of module "MATHUTIL" at location (six characters).
void MathUtilInternalError(const char* location);

// The installed object's yield (see KernelReports::yield).
void KernelYield();

// Message 24 with severity 4: an iteration did not converge.
void MathUtilNoConvergence();

// The module name the by-value kernels (MathUtilC) give their assertion boxes.
inline constexpr const char* kMathUtilCModule = "MathUtilC";
