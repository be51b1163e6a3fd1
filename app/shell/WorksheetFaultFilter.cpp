// The fault handler of the dynamic worksheet (see WorksheetFaultFilter.h).
#include "shell/WorksheetFaultFilter.h"

#include <algorithm>
#include <cstdio>

#include "compute/WorkAreaMemory.h"
#include "qvxbase.h"
#include "shell/GeneralPrefs.h"
#include "shell/MemoryReserve.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"

namespace {

// Lets the worksheet's memory be committed only where it is written. VectoredHandler sees
// exceptions first and passes on just those that ReservedWorksheetWrite accepts, while
// UnhandledFilter passes on whatever nobody handled; both lead to mWorksheetFaultFilter, which
// tests the record again. A repair goes through CommitFaultingPages, sized by mFaultCommitBytes,
// and the faulting instruction then runs again; anything else ends the program.
constexpr size_t kLeastGranularity = 4096;
// In an access violation record the platform stores 0 for a read, 1 for a write and 8 for an
// execution fault.
constexpr ULONG_PTR kWriteAccess = 1;

PVOID g_vectored = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

// A write into a reserved, uncommitted page of the work area's range: its region.
bool ReservedWorksheetWrite(const EXCEPTION_RECORD& record, MEMORY_BASIC_INFORMATION& region) {
  // The parameter count is checked first because elements 0 and 1 are read below.
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2) return false;
  if (record.ExceptionInformation[0] != kWriteAccess) return false;
  const WorkAreaRange range = mWorkAreaRange();
  const char* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
  // The range is half open: with base 0x10000 and 0x2000 bytes, 0x11FFF belongs to it and 0x12000
  // does not.
  if (!range.base || address < range.base || address >= range.base + range.bytes) return false;
  return VirtualQuery(address, &region, sizeof region) != 0 && region.State == MEM_RESERVE;
}

// Commits from the faulting address until it succeeds (true) or the user cancels.
bool CommitFaultingPages(char* address, const MEMORY_BASIC_INFORMATION& region) {
  if (mFaultRepairState().firstRepair) {
    // Cleared before the report, so a further repair, even one during the report, is not reported
    // again.
    mFaultRepairState().firstRepair = false;
    mAssert("MFALSE", "WorksheetFaultFilter", __LINE__, MFALSE, 0);
  }
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  // VirtualQuery measures the region from the start of the page holding the address. An address
  // 0x10 into its page therefore has 0x10 bytes less than RegionSize left.
  const char* regionEnd = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  const size_t bytes = mFaultCommitBytes(mGetPageSizeMultiplier(), system.dwAllocationGranularity, region.RegionSize,
                                         static_cast<size_t>(regionEnd - address));
  // The system commits every page the range touches, so the address needs no rounding and even one
  // byte commits a whole page.
  while (!VirtualAlloc(address, bytes, MEM_COMMIT, PAGE_READWRITE)) {
    if (mMessageBox("Quorvex is out-of-memory. Please close other applications and Retry. Cancel will exit Quorvex.",
                    kProductName, MB_RETRYCANCEL | MB_ICONSTOP) != IDRETRY) {
      mEndProgram(kFatalExitCode);
      // If mEndProgram returns, false keeps the write from being run again on a page that is still
      // uncommitted.
      return false;
    }
  }
  return true;
}

LONG CALLBACK VectoredHandler(EXCEPTION_POINTERS* info) {
  MEMORY_BASIC_INFORMATION region;
  // Exceptions that a later handler or a catch block will deal with also arrive here first, so
  // they must be passed on untouched.
  if (!info || !info->ExceptionRecord || !ReservedWorksheetWrite(*info->ExceptionRecord, region))
    return EXCEPTION_CONTINUE_SEARCH;
  return mWorksheetFaultFilter(info);
}

LONG WINAPI UnhandledFilter(EXCEPTION_POINTERS* info) { return mWorksheetFaultFilter(info); }

}  // namespace

FaultRepairState& mFaultRepairState() {
  static FaultRepairState state;
  return state;
}

size_t mFaultCommitBytes(INT4 multiplier, size_t granularity, size_t regionBytes, size_t bytesToRegionEnd) {
  // With multiplier 4, granularity 65536, a region of 1000000 bytes and 100000 left to its end,
  // 262144 is cut to 100000. A multiplier of 0 would give 65536.
  const size_t unit = std::max(granularity, kLeastGranularity);
  size_t bytes = std::min(static_cast<size_t>(std::max<INT4>(multiplier, 1)) * unit, regionBytes);
  bytes = std::min(bytes, bytesToRegionEnd);
  if (bytes < 1) {
    mAssert("dwSize > 0", "WorksheetFaultFilter", __LINE__, MFALSE, 0);
    bytes = 1;
  }
  return bytes;
}

LONG mWorksheetFaultFilter(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
  if (record && record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters != 2)
    mAssert("lpEP->ExceptionRecord->NumberParameters == 2", "WorksheetFaultFilter", __LINE__, MFALSE, 0);
  MEMORY_BASIC_INFORMATION region;
  if (record && ReservedWorksheetWrite(*record, region)) {
    const bool committed = CommitFaultingPages(reinterpret_cast<char*>(record->ExceptionInformation[1]), region);
    return committed ? EXCEPTION_CONTINUE_EXECUTION : EXCEPTION_CONTINUE_SEARCH;
  }
  char text[100];
  snprintf(text, sizeof text, "Quorvex encountered an unexpected exception code: %lx",
           record ? static_cast<unsigned long>(record->ExceptionCode) : 0ul);
  mMessageBox(text, kProductName, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
  mEndProgram(kFatalExitCode);
  return EXCEPTION_CONTINUE_SEARCH;
}

void mInstallWorksheetFaultHandler() {
  // The argument 1 puts the handler ahead of those already registered.
  if (!g_vectored) g_vectored = AddVectoredExceptionHandler(1, &VectoredHandler);
  g_previousFilter = SetUnhandledExceptionFilter(&UnhandledFilter);
}

void mRemoveWorksheetFaultHandler() {
  if (g_vectored) RemoveVectoredExceptionHandler(g_vectored);
  g_vectored = nullptr;
  SetUnhandledExceptionFilter(g_previousFilter);
  g_previousFilter = nullptr;
}

// GCC takes the thread block's segment read for an access to an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
size_t mGetStackSize() {
  // The thread block begins with an NT_TIB. The system lowers StackLimit as the stack grows, so
  // the result reflects the deepest use so far, not the reserved size.
  const NT_TIB* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
  return static_cast<size_t>(static_cast<const char*>(tib->StackBase) - static_cast<const char*>(tib->StackLimit));
}
#pragma GCC diagnostic pop
