// The fault handler of the dynamic worksheet: a write into the work area's reserved
// but uncommitted pages commits them and the write runs again; any other fault
// ends the program with the exception code. Also the committed size of the
// thread's stack.
//
// mingw-w64 has no structured-exception blocks, so the handler is installed in
// two parts: a vectored handler that sees every exception first and takes only a
// write fault inside the work area's reservation, and the unhandled-exception
// filter, which ends the program for whatever nothing else handled.
#pragma once
#include <windows.h>

#include <cstddef>

#include "qvxtypes.h"

// Both parts of the handler; start-up installs them, shutdown takes them away.
void mInstallWorksheetFaultHandler();
void mRemoveWorksheetFaultHandler();

// The filter: EXCEPTION_CONTINUE_EXECUTION after committing the pages of a write
// fault inside the work area's reservation. Every other exception shows "Quorvex
// encountered an unexpected exception code: %lx" and ends the program with a
// nonzero code (EXCEPTION_CONTINUE_SEARCH only when a test's exit hook returns).
LONG mWorksheetFaultFilter(EXCEPTION_POINTERS* info);

// Bytes a write fault commits from the faulting address: multiplier (below 1
// counts as 1) times the allocation granularity (4096 at least), at most the
// reserved region's size, cut to end at the region's end; a result below 1 is
// reported by an assertion and becomes 1.
size_t mFaultCommitBytes(INT4 multiplier, size_t granularity, size_t regionBytes, size_t bytesToRegionEnd);

// The committed size of the calling thread's stack in bytes (its base minus its
// limit).
size_t mGetStackSize();

// The state record of the repairs: whether the next repaired write is the first
// (reported once).
struct FaultRepairState {
  bool firstRepair = true;
};
FaultRepairState& mFaultRepairState();
