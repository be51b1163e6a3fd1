// The utility routines' internal check (see UtilityCheck.h).
#include "compute/UtilityCheck.h"

#include "kernels/KernelReports.h"

void UtilityInternalError(const char* location) { mKernelReports().internalError("UTILITY", location); }
