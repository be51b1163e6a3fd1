// The memory behind the work area: one address range of (configured cells + 1)
// 8-byte words, reserved at start-up and committed on demand. With the
// dynamic-worksheet preference on (the default) the range is only reserved and
// pages are committed on demand; with it off the whole range is committed at
// start-up and every commit request succeeds. The preferences are plain state that
// the shell sets from its preference pages; tests steer the commit of pages by
// installing a PageCommit of their own.
#pragma once
#include <cstddef>

#include "qvxtypes.h"

// The worksheet-size preference in cells (accepted from 10000 to 150000000).
INT4 mGetWorksheetSizePreference();
void mSetWorksheetSizePreference(INT4 cells);
// The dynamic-worksheet preference.
MBOOL mIsDynamicWorksheet();
void mSetDynamicWorksheet(MBOOL dynamic);

// Start-up: obtains the range for the preferred cell count, each failure reducing
// the count to three quarters while it is at least 10001; when less than asked
// for was obtained, shows "Initial worksheet allocation failed.\nNew worksheet
// size: %ld" (cells - 2002). The work area's base becomes the start of the range
// and its size the cell count minus 8. Result 1, or 0 when nothing was obtained.
// A range obtained before is given back first.
MBOOL mSetupWorkArea();
// Program end: gives the range back; the work area then has no memory.
void mReleaseWorkArea();
// The commit service: makes words first + 1 to first + count usable. When the
// system refuses, asks "Insufficient memory to complete operation. Need to
// allocate %ld bytes. Close other applications and select Retry." (Retry/Cancel);
// Cancel gives 0. A range ending past the guard word (word size + 1) is refused
// (0): nothing may be committed beyond it; a count below 1 gives 1.
MBOOL mVirtualAllocWithRetry(INT4 first, INT4 count);
// Gives back the committed pages above the first n words (dynamic worksheet only):
// with page size P, the first P * (floor(8 * (n + 1) / P) + 1) bytes stay, and so
// does the page holding the guard word; result 0. A failing query of the range is
// reported by a non-fatal assertion.
INT4 mDecommitWorksheetAbove(INT4 n);
// Releases the committed pages above the top and a warm reserve after it (twice
// the memory in use below the top, at least 64 MB and at most 1 GB), leaving the
// guard word's page committed (dynamic worksheet only); result 0. The reserve lets
// the next commands' temporaries land on pages already touched.
INT4 mDecommitAboveTop(INT4 top);

// While one of these exists, mDecommitAboveTop gives no pages back. A step that
// drops every variable's storage and then places the values again (the load of a
// retrieved worksheet) holds one, so that the values land on pages already touched
// rather than on pages just given back, whose first touch costs several times a
// copy. When the last one ends, the pages above the top and its warm reserve are
// given back as a pack would have done. Scopes nest.
class WorkAreaPagesKept {
 public:
  WorkAreaPagesKept();
  ~WorkAreaPagesKept();
  WorkAreaPagesKept(const WorkAreaPagesKept&) = delete;
  WorkAreaPagesKept& operator=(const WorkAreaPagesKept&) = delete;
};

// The address range behind the work area (null and 0 while there is none), for
// the shell's fault handler, which commits pages only inside it.
struct WorkAreaRange {
  char* base = nullptr;
  size_t bytes = 0;
};
WorkAreaRange mWorkAreaRange();

// (see qvxservice.h for replacing the commit)
// The platform's commit of the work area's pages, used by mVirtualAllocWithRetry:
// commits the bytes at address; 1 when committed.
class PageCommit {
 public:
  virtual ~PageCommit() = default;
  virtual MBOOL commitPages(void* address, size_t bytes);
};
PageCommit& mPageCommit();
void mSetPageCommit(PageCommit* commit);  // nullptr restores the platform's commit
