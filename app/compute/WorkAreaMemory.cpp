// The memory behind the work area: reserving the address range at start-up,
// committing pages on demand and releasing them above the top (see WorkAreaMemory.h).
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kSmallestCells = 10000;
constexpr INT4 kLargestCells = 150000000;
constexpr INT4 kDefaultCells = 100000;
constexpr INT4 kRetryAbove = 10001;  // the count is reduced while it is at least this
constexpr INT4 kSizeReserve = 8;     // size = cells - 8
constexpr INT4 kReportedReserve = 2002;
constexpr size_t kWordBytes = 8;
// Bounds of the committed memory kept above the top when the work area is packed.
constexpr size_t kWarmLeast = size_t{64} << 20;
constexpr size_t kWarmMost = size_t{1} << 30;

struct WorkAreaMemory {
  INT4 preferredCells = kDefaultCells;
  MBOOL dynamic = MTRUE;
  char* range = nullptr;      // start of the reserved range (WORK(1))
  size_t rangeBytes = 0;      // (cells + 1) words
  size_t committedBytes = 0;  // the first committedBytes of the range are known committed
  // Below the guard word's page, no page at or past this offset has been committed
  // since pages were last given back: a pack with nothing above its kept pages
  // needs no call to the system (asking it what is committed walks the page
  // table of the whole reserved range each time).
  size_t committedEnd = 0;
  // The pages from highFrom to highTo, at or above the guard word's page, are known
  // committed (no pack gives such pages back): the guard word, committed again after
  // every pack, then needs no call to the system.
  size_t highFrom = 0;
  size_t highTo = 0;
  size_t pageBytes = 4096;
  INT4 keptScopes = 0;        // WorkAreaPagesKept objects alive
};
WorkAreaMemory g_memory;
constinit ServiceSlot<PageCommit> g_commit;

size_t PageBytes() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize ? info.dwPageSize : 4096;
}

// Reserves (dynamic) or commits the range for the cell count; null on failure.
char* ObtainRange(INT4 cells) {
  const size_t bytes = (static_cast<size_t>(cells) + 1) * kWordBytes;
  const DWORD type = g_memory.dynamic ? MEM_RESERVE : MEM_RESERVE | MEM_COMMIT;
  return static_cast<char*>(VirtualAlloc(nullptr, bytes, type, PAGE_READWRITE));
}

// Asks Retry or Cancel after the system refused to commit bytes; 1 for Retry.
bool AskRetry(size_t bytes) {
  char text[200];
  snprintf(text, sizeof text, "%s%s%lld bytes.%s", "Insufficient memory to complete operation.",
           " Need to allocate ", static_cast<long long>(bytes), " Close other applications and select Retry.");
  return mMessageBox(text, mProgramTitle(), MB_RETRYCANCEL) == IDRETRY;
}

}  // namespace

MBOOL PageCommit::commitPages(void* address, size_t bytes) {
  return VirtualAlloc(address, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr ? MTRUE : MFALSE;
}
PageCommit& mPageCommit() { return g_commit.get(); }
void mSetPageCommit(PageCommit* commit) { g_commit.install(commit); }

INT4 mGetWorksheetSizePreference() { return g_memory.preferredCells; }
void mSetWorksheetSizePreference(INT4 cells) {
  g_memory.preferredCells = std::clamp(cells, kSmallestCells, kLargestCells);
}
MBOOL mIsDynamicWorksheet() { return g_memory.dynamic; }
void mSetDynamicWorksheet(MBOOL dynamic) { g_memory.dynamic = dynamic ? MTRUE : MFALSE; }

void mReleaseWorkArea() {
  if (g_memory.range) VirtualFree(g_memory.range, 0, MEM_RELEASE);
  g_memory.range = nullptr;
  g_memory.rangeBytes = 0;
  g_memory.committedBytes = 0;
  g_memory.committedEnd = 0;
  g_memory.highFrom = g_memory.highTo = 0;
  WorkArea& work = mWorkArea();
  work.base = nullptr;
  work.size = work.limit = work.top = 0;
}

MBOOL mSetupWorkArea() {
  mReleaseWorkArea();
  g_memory.pageBytes = PageBytes();
  const INT4 asked = g_memory.preferredCells;
  INT4 cells = asked;
  char* range = nullptr;
  while (cells >= kRetryAbove && !range) {
    range = ObtainRange(cells);
    if (!range) cells = static_cast<INT4>(static_cast<int64_t>(cells) * 3 / 4);
  }
  if (!range) return MFALSE;
  if (cells < asked) {
    char text[100];
    snprintf(text, sizeof text, "Initial worksheet allocation failed.\nNew worksheet size: %ld",
             static_cast<long>(cells - kReportedReserve));
    mMessageBox(text, mProgramTitle(), MB_OK);
  }
  g_memory.range = range;
  g_memory.rangeBytes = (static_cast<size_t>(cells) + 1) * kWordBytes;
  g_memory.committedBytes = g_memory.dynamic ? 0 : g_memory.rangeBytes;
  g_memory.committedEnd = g_memory.committedBytes;
  mWorkArea().base = range;
  WRKSSZ(cells - kSizeReserve);
  return MTRUE;
}

WorkAreaRange mWorkAreaRange() { return {g_memory.range, g_memory.rangeBytes}; }

MBOOL mVirtualAllocWithRetry(INT4 first, INT4 count) {
  if (count < 1) return MTRUE;
  const size_t begin = static_cast<size_t>(first < 0 ? 0 : first) * kWordBytes;
  const size_t end = (static_cast<size_t>(first) + static_cast<size_t>(count)) * kWordBytes;
  // The guard word (word size + 1) ends the memory that may be committed.
  const size_t last = std::min(g_memory.rangeBytes, (static_cast<size_t>(mWorkArea().size) + 1) * kWordBytes);
  if (!g_memory.range || first < 0 || end > last) return MFALSE;
  if (!g_memory.dynamic || end <= g_memory.committedBytes) return MTRUE;
  if (begin >= g_memory.highFrom && end <= g_memory.highTo) return MTRUE;
  // A request that continues the committed run from the bottom extends it; any
  // other (the end of the array, the guard word) is committed on its own.
  const bool extends = begin <= g_memory.committedBytes;
  const size_t from = extends ? g_memory.committedBytes : begin;
  while (!mPageCommit().commitPages(g_memory.range + from, end - from)) {
    if (!AskRetry(end - from)) return MFALSE;
  }
  const size_t page = g_memory.pageBytes;
  const size_t endPage = std::min(g_memory.rangeBytes, (end + page - 1) / page * page);
  if (extends) g_memory.committedBytes = endPage;
  const size_t guardPage = static_cast<size_t>(mWorkArea().size) * kWordBytes / page * page;
  if (from < guardPage) g_memory.committedEnd = std::max(g_memory.committedEnd, std::min(endPage, guardPage));
  if (!extends && from >= guardPage) {
    g_memory.highFrom = from / page * page;
    g_memory.highTo = endPage;
  }
  return MTRUE;
}

INT4 mDecommitWorksheetAbove(INT4 n) {
  if (!g_memory.dynamic || !g_memory.range || n < 0) return 0;
  const size_t page = g_memory.pageBytes;
  const size_t keepEnd = ((static_cast<size_t>(n) + 1) * kWordBytes / page + 1) * page;
  // The page holding the guard word stays committed: the guard is written there
  // after every pack.
  const size_t guardPage = static_cast<size_t>(mWorkArea().size) * kWordBytes / page * page;
  if (keepEnd < guardPage && guardPage <= g_memory.rangeBytes && g_memory.committedEnd > keepEnd)
    VirtualFree(g_memory.range + keepEnd, guardPage - keepEnd, MEM_DECOMMIT);
  g_memory.committedEnd = std::min(g_memory.committedEnd, keepEnd);
  g_memory.committedBytes = std::min(g_memory.committedBytes, keepEnd);
  // Pages below the guard page may have gone back (the work area's size may have
  // changed since the known run was recorded).
  g_memory.highFrom = std::max(g_memory.highFrom, guardPage);
  if (g_memory.highFrom >= g_memory.highTo) g_memory.highFrom = g_memory.highTo = 0;
  return 0;
}

INT4 mDecommitAboveTop(INT4 top) {
  if (!g_memory.dynamic || !g_memory.range || top < 0 || g_memory.keptScopes > 0) return 0;
  // The pages of the warm reserve above the top stay: the next statements'
  // temporaries reuse them instead of touching fresh pages, whose first touch costs
  // about ten times a write. The reserve is twice the memory in use, at least
  // kWarmLeast and at most kWarmMost; only pages above it go back to the system.
  const size_t used = static_cast<size_t>(top) * kWordBytes;
  const size_t warm = std::clamp(2 * used, kWarmLeast, kWarmMost);
  const size_t keepWords = (used + warm) / kWordBytes;
  return mDecommitWorksheetAbove(static_cast<INT4>(std::min<size_t>(keepWords - 1, kWorkIndexLimit)));
}

WorkAreaPagesKept::WorkAreaPagesKept() { ++g_memory.keptScopes; }

// Every value in use lies below the top (storage is only ever taken at the top), so
// giving back what lies above it and its warm reserve is safe here as in a pack.
WorkAreaPagesKept::~WorkAreaPagesKept() {
  if (--g_memory.keptScopes == 0 && mWorkArea().base) mDecommitAboveTop(mWorkArea().top);
}
