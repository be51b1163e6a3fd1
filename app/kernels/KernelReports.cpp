// Reports of the numeric kernels (see KernelReports.h).
#include "kernels/KernelReports.h"
#include "qvxmessages.h"
#include "qvxseverities.h"

#include "qvxservice.h"

namespace {

// The free functions fetch the reporting object from this slot at each call instead of keeping a
// reference, so one installed later receives the reports that follow.
constinit ServiceSlot<KernelReports> g_reports;

}  // namespace

void KernelReports::internalError(const char*, const char*) {}
void KernelReports::message(INT4, INT4) {}
void KernelReports::yield() {}

KernelReports& mKernelReports() { return g_reports.get(); }
void mSetKernelReports(KernelReports* reports) { g_reports.install(reports); }

void MathUtilInternalError(const char* location) { mKernelReports().internalError("MATHUTIL", location); }

void KernelYield() { g_reports.get().yield(); }

// With the default object this simply returns, so the caller must still leave its loop itself.
void MathUtilNoConvergence() { mKernelReports().message(msg::kImpossible, sev::kSevere); }
