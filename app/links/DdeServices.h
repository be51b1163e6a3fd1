// What the worksheet model and the data editor ask of the external data links (the
// DDE server and link manager). Tests observe the notices by installing a DdeLinks
// of their own.
#pragma once
#include <cstddef>
#include <vector>

#include "compute/DdeCellRecord.h"
#include "qvxtypes.h"
#include "worksheet/WorksheetLinks.h"

class Worksheet;

// After a column of the given worksheet changed: when DDE is bound and other
// programs hold hot links, marks the column (1 to 1000) changed in that worksheet,
// notes whether an advised range holds it and times the update cycle
// (mDdeNoteWorksheetColumnChange, links/DdeAdvise.h).
void mDdeNoteWsColumnChange(INT4 column, Worksheet* worksheet);

// The same for a column (1 to 1000) of the current worksheet.
void mDdeNoteColumnChange(INT4 column);

// Restarts the DDE link manager when it is bound (every link and conversation
// dropped, the binding and the service kept); result 1.
INT4 mDdeRestart();

// Opens again the links saved with a project or worksheet and queued for reopening;
// returns the number opened (none while there is no link manager).
INT4 mReopenSavedLinks();

// XDATA, the record of one DDE link (XDATA_SIZE, XDATA_WORKSHEET_TITLE), is part of
// the worksheet file: worksheet/WorksheetLinks.h declares it.

// The stack of link records waiting to be opened by the link layer, a state record
// (empty as the program starts). Init has nothing to prepare; Push copies a record
// (size bytes, XDATA_SIZE) onto it. The link layer is not built yet, so the records
// stay there for it: mDdeOpenQueue shows them.
struct DdeOpenQueue {
  std::vector<std::vector<char>> records;
};
DdeOpenQueue& mDdeOpenQueueState();
void mDdeOpenQueueInit(INT4 size);
void mDdeOpenQueuePush(const void* record, INT4 size);
const std::vector<std::vector<char>>& mDdeOpenQueue();

// Collects the link manager's links and returns their number; Next copies the next
// collected link record (size bytes) into the buffer and returns 1, or returns 0
// when none is left. Without a link manager there are no links: 0 and 0.
INT4 mDdeCollectLinks(INT4 size);
MBOOL mDdeNextCollectedLink(void* buffer, INT4 size);

// The link manager behind the change notices, mDdeRestart and the collection of
// links (see qvxservice.h for replacing it).
class DdeLinks {
 public:
  virtual ~DdeLinks() = default;
  virtual void noteWsColumnChange(INT4 column, Worksheet* worksheet);
  virtual void noteColumnChange(INT4 column);
  virtual INT4 collectLinks(INT4 /*size*/) { return 0; }
  virtual MBOOL nextCollectedLink(void* /*buffer*/, INT4 /*size*/) { return MFALSE; }
  // Restarts the link manager when it is bound.
  virtual void restart();
  // Opens again the links queued for reopening; the number opened.
  virtual INT4 reopenSavedLinks() { return 0; }
};
DdeLinks& mDdeLinks();
void mSetDdeLinks(DdeLinks* links);  // nullptr restores the default
