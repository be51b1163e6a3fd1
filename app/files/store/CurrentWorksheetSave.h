// Saving the current worksheet on its own, asking for a file name and type when it
// has none: what the save prompt's Yes does before a worksheet is closed. The program
// installs the File menu's save here (mInstallCurrentWorksheetSave, files/ui); without
// it nothing can be saved this way and the answer is 0, so that the caller does not
// close the worksheet.
#pragma once
#include "qvxtypes.h"

class CurrentWorksheetSave {
 public:
  virtual ~CurrentWorksheetSave() = default;
  virtual INT4 saveCurrentWorksheet(MHWND frame, INT4 flag) {
    (void)frame;
    (void)flag;
    return 0;
  }
};
CurrentWorksheetSave& mCurrentWorksheetSave();
void mSetCurrentWorksheetSave(CurrentWorksheetSave* save);  // nullptr restores the default

// 0 when the save failed or was cancelled.
INT4 mSaveCurrentWorksheet(MHWND frame, INT4 unused, INT4 flag);
