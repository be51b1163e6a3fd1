// What the worksheet model and the data editor ask of the external data links (the
// DDE server and link manager). Tests observe the notices by installing a DdeLinks
// of their own.
#pragma once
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

// Opens again the links saved with a project or worksheet and waiting since it was
// read (links/SavedLinks.h); the number opened. Through mDdeLinks, so that a test
// of the file layer can see the call.
INT4 mReopenSavedLinks();

// The link manager behind the change notices, mDdeRestart and the reopening of
// saved links (see qvxservice.h for replacing it).
class DdeLinks {
 public:
  virtual ~DdeLinks() = default;
  virtual void noteWsColumnChange(INT4 column, Worksheet* worksheet);
  virtual void noteColumnChange(INT4 column);
  // Restarts the link manager when it is bound.
  virtual void restart();
  // Opens again the saved links waiting to be opened; the number opened
  // (links/SavedLinks.cpp).
  virtual INT4 reopenSavedLinks();
};
DdeLinks& mDdeLinks();
void mSetDdeLinks(DdeLinks* links);  // nullptr restores the default
