// Client links saved with worksheets and projects. Saving collects the handles of
// the open links and hands out one 2092-byte record (XDATA) per link, with the
// owner worksheet's title in HostArea for the worksheet file; the older binary
// format takes the records as the link manager holds them. Loading pushes each
// record read onto a pending stack, and once the file is read the links are opened
// again, each in its owning worksheet.
#pragma once
#include <array>
#include <vector>

#include "ddelink/include/qvxlink.h"
#include "qvxbase.h"

// The collection of a save and the records waiting to be opened again (a state
// record: both empty as the program starts). `count` is the number of handles
// still collected, never below 0.
struct SavedLinksState {
  std::vector<MHANDLE> collected;
  INT4 count = 0;
  bool pendingMade = false;
  std::vector<std::array<char, sizeof(XDATA)>> pending;
};
SavedLinksState& mSavedLinksState();

// Saving. mBeginSavingLinks collects the open links and answers their number (0
// when the record size is below 2092 or the link manager is not bound).
INT4 mBeginSavingLinks(INT4 recordSize);
INT4 mBeginSavingLinksF(const INT4& recordSize);
// Copies the next collected link (at most recordSize bytes) into the buffer with
// its owner worksheet's title in HostArea; 1 when a link was copied, 0 when none
// is left or it cannot be locked (its handle is used up).
INT4 mPopSavedLink(void* buffer, INT4 recordSize);
// The same into a blank-padded buffer (blanks first), without the owner title.
INT4 mPopSavedLinkF(FSTRING buffer, INT4 length, const INT4& recordSize);
// Empties the collection; 1.
INT4 mEndSavingLinks();
// The enumeration callback of mBeginSavingLinks: pushes the handle and counts it.
INT4 mCollectLinkHandle(MHANDLE hLink, MCALLERWORD value);

// Loading. The worksheet readers make the pending stack before reading any record
// (1 when it exists).
INT4 mMakePendingLinkStack();
// A record read from a worksheet file: pushed, and the current worksheet recorded
// as its owner. 1 when pushed.
INT4 mPushPendingLink(const void* record, INT4 recordSize);
// A record read from the binary format (recordSize bytes of the buffer): pushed
// without an owner; 0 when there is no pending stack.
INT4 mPushPendingLinkF(FSTRING buffer, INT4 length, const INT4& recordSize);

// mReopenSavedLinks (links/DdeServices.h), after a file was read: every pending record is checked and opened again in its
// owning worksheet (found by the title in HostArea, else the current worksheet);
// the number opened. When a record would come back Active the user is asked once
// whether to activate the links: No opens them all Inactive. A record that fails
// its checks is dropped with a note; a link that cannot be opened is skipped and
// its run-time error shown with the others at the end; the stack ends empty.
