// The data editor's state that lives inside other objects: `DE`, at the start of
// every worksheet, and `DEBase`, the data editor's part of the workbook.
//
// The data editor itself (the Data window) is not built yet; these hold the
// members that the worksheet model and the data-access layer use.
#pragma once
#include "qvxtypes.h"

struct DE {
  INT4 defaultColumnWidth;  // standard column width of the worksheet's data window
  MBOOL reload;             // set around loading the worksheet's values and after a completed switch
  MBOOL pendingChange;      // a change the data window has not caught up with
  MBOOL busy;               // committing a cell edit or inserting/deleting cells
};

void mDEInit(DE* state);
void mDEFree(DE* state);

// The data editor's part of the workbook.
class DEBase {
 public:
  DEBase();
  virtual ~DEBase();
  UINT4 clipboardFormat = 0;  // id of the data editor's registered clipboard format
  INT4 layoutA = 64;          // two layout numbers the data editor reads
  INT4 layoutB = 84;
};
