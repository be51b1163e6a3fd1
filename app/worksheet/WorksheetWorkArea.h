// What the worksheet model asks of the access layer above it while the current
// worksheet's values are in the work area: storage for a variable, compaction,
// single cells written through the column storage, and a scope in which the
// error counts of the running command are kept out of the model's own moves.
//
// The worksheet model takes no work-area storage itself: the access layer installs
// its implementation at start-up (mInstallWorksheetWorkArea in
// compute/WorksheetWorkAreaStorage.h). Until then, and in a program without the
// access layer, there is no storage to take: every request fails and compaction
// does nothing, so the values stay in the variables' local stores.
#pragma once
#include "qvxtypes.h"

class WorksheetWorkArea {
 public:
  virtual ~WorksheetWorkArea() = default;
  // Fresh storage for column c (n words; flags bit 1: no reset, bit 2: reuse
  // allowed), matrix m (r x c words) or a text column (n rows of width w); 1 when
  // the storage was taken.
  virtual MBOOL allocColumn(INT4 /*c*/, INT4 /*n*/, INT4 /*flags*/) { return MFALSE; }
  virtual MBOOL allocMatrix(INT4 /*m*/, INT4 /*r*/, INT4 /*c*/, INT4 /*flags*/) { return MFALSE; }
  virtual MBOOL allocTextColumn(INT4 /*c*/, INT4 /*n*/, INT4 /*w*/, INT4 /*flags*/) { return MFALSE; }
  // The variable (kind 3 or 4 and its number) gives up its storage.
  virtual void release(INT4 /*kind*/, INT4 /*number*/) {}
  // Compacts the work area: option 0 keeps the current worksheet's columns and
  // matrices, option 1 leaves them out (their storage is given up).
  virtual void compact(INT4 /*option*/) {}
  // Writes one cell of a column or matrix in the work area, growing it; 1 when written.
  virtual MBOOL setColCellValue(INT4 /*c*/, INT4 /*row*/, double /*value*/) { return MFALSE; }
  virtual MBOOL setMatElement(INT4 /*m*/, INT4 /*row*/, INT4 /*col*/, double /*value*/) { return MFALSE; }
  virtual MBOOL setColCellText(INT4 /*c*/, INT4 /*row*/, const char* /*text*/) { return MFALSE; }
  // Error scopes, which nest: holdErrors begins one with the failure and no-store
  // counts at 0, errorsFailed tells whether an error was recorded since it began,
  // and releaseErrors ends it, putting the whole error state back as it was.
  virtual void holdErrors() {}
  virtual MBOOL errorsFailed() { return MFALSE; }
  virtual void releaseErrors() {}
};

// The installed object; the default one until something is installed.
WorksheetWorkArea& mWorksheetWorkArea();
// Installs storage (nullptr: the default again).
void mSetWorksheetWorkArea(WorksheetWorkArea* storage);
