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
  // The settings the worksheet file keeps with the worksheet (data-editor record).
  MBOOL cellActive;         // the in-cell edit control sits on the active cell
  INT4 entryDirection;      // Enter moves: 1 across, 0 down
  MBOOL compressed;         // empty, unnamed columns are not shown
  INT4 activeColumn;
  INT4 activeRow;
  INT4 leftColumn;          // leftmost data column shown
  INT4 topRow;              // first data row shown
  INT4 dataFontStyle;       // 1 underline, 2 bold, 4 italic, 8 strike-out
  INT4 labelFontStyle;
  INT4 dataFontSize;        // points
  INT4 labelFontSize;
  char dataFontName[32];
  char labelFontName[32];
  char clipMissing[21];     // text written for missing values on the clipboard
  INT4 printJustify;        // names and labels: 1 left, 2 centred, 3 right, 0 by type
  INT4 printColumnLabels;
  INT4 printRowLabels;
  INT4 printColumnNames;
  INT4 printGridLines;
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
