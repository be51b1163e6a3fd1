// The scratch columns that the sort of a column's rows by its value order borrows
// from the graph layout engine's pool.
//
// The access layer knows no graph engine: the engine installs its own lending at
// start-up (mInstallEngineScratchColumns in graph/engine/GraphEngineServices.h).
// Until then, and in a program without the engine, the default object lends by use:
// a column among C500 to C1000 counts as free while it is not in use (no name,
// description, format of its own or data), so a column taken must be filled before
// the next is asked for.
#pragma once
#include "qvxtypes.h"

struct WorkArea;

class ScratchColumns {
 public:
  virtual ~ScratchColumns() = default;
  // A free scratch column, -1 when none is free.
  virtual INT4 take(WorkArea& WORK);
  // Gives a column taken back: empties it, blanks its name and deletes it.
  virtual void giveBack(INT4 c);
};

// The installed object; the default one until something is installed.
ScratchColumns& mScratchColumns();
// Installs columns (nullptr: the default again).
void mSetScratchColumns(ScratchColumns* columns);

// The lending by use described above, for the default objects here and in the engine.
// The first column among C500 to C1000 not in use, -1 when none is free.
INT4 mFirstUnusedScratchColumn();
// Erases column c of the current worksheet.
void mEraseScratchColumn(INT4 c);
