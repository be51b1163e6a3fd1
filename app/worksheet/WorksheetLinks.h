// What the worksheet model tells and asks the external data links (the DDE server
// and link manager): that a column changed, the links to store with a worksheet and
// the links read from a worksheet file.
//
// The link layer installs its implementation at start-up. Until then, and in a
// program without links, there is no link to advise or to store, and the links read
// from a file are dropped.
#pragma once
#include "qvxtypes.h"

class Worksheet;

// XDATA: the record of one DDE link, 2092 bytes; a worksheet file stores one per
// link. The title of the worksheet the link belongs to is a terminated text at
// byte 1580.
#define XDATA_SIZE 2092
#define XDATA_WORKSHEET_TITLE 1580

class WorksheetLinks {
 public:
  virtual ~WorksheetLinks() = default;
  // A column (1 to 1000) of the given worksheet changed.
  virtual void noteWsColumnChange(INT4 /*column*/, Worksheet* /*worksheet*/) {}
  // A column (1 to 1000) of the current worksheet changed.
  virtual void noteColumnChange(INT4 /*column*/) {}
  // Saving a worksheet file: collects the open links and answers their number; Pop
  // copies the next one (size bytes) with its owner worksheet's title at
  // XDATA_WORKSHEET_TITLE and answers 1, or 0 when none is left.
  virtual INT4 beginSavingLinks(INT4 /*size*/) { return 0; }
  virtual MBOOL popSavedLink(void* /*buffer*/, INT4 /*size*/) { return MFALSE; }
  // The same for the binary worksheet format, whose records carry no owner title,
  // and the end of its save.
  virtual INT4 beginSavingLinksF(INT4 /*size*/) { return 0; }
  virtual MBOOL popSavedLinkF(void* /*buffer*/, INT4 /*size*/) { return MFALSE; }
  virtual void endSavingLinks() {}
  // Before a worksheet file is read: readies the stack of links to open again.
  virtual void makePendingLinkStack() {}
  // A link record (size bytes) read from a worksheet file, owned by the current
  // worksheet, to be opened again once the file is read.
  virtual void pushPendingLink(const void* /*record*/, INT4 /*size*/) {}
  // The same from the binary format, without an owner.
  virtual void pushPendingLinkF(const void* /*record*/, INT4 /*size*/) {}
};

// The installed object; the default one until something is installed.
WorksheetLinks& mWorksheetLinks();
// Installs links (nullptr: the default again).
void mSetWorksheetLinks(WorksheetLinks* links);
