// Reports of the numeric kernels (see KernelReports.h).
#include "kernels/KernelReports.h"

namespace {

KernelReports g_default;
KernelReports* g_installed = &g_default;

}  // namespace

void KernelReports::internalError(const char*, const char*) {}
void KernelReports::message(INT4, INT4) {}

KernelReports& mKernelReports() { return *g_installed; }

KernelReports* mSetKernelReports(KernelReports* reports) {
  KernelReports* before = g_installed == &g_default ? nullptr : g_installed;
  g_installed = reports ? reports : &g_default;
  return before;
}

void MathUtilInternalError(const char* location) { mKernelReports().internalError("MATHUTIL", location); }

void MathUtilNoConvergence() { mKernelReports().message(24, 4); }
