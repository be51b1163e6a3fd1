// What the rest of the program asks of the dialog engine.
//
// The dialog engine is not built yet, and nothing could save a worksheet: until
// both exist, the save question has no dialog to show and answers No (the changes
// are not saved). Tests steer it by installing a WorksheetSaveQuestion of their own.
#pragma once
#include "qvxtypes.h"

// Asks whether to save the current worksheet's changes before it is closed (Yes
// saves, No discards); the callers pass (1, 0, 0, 0, 0, 0). Result the answer
// (IDYES 6, IDNO 7, IDCANCEL 2).
INT4 mAskSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6);

// The question behind mAskSaveWorksheetChanges (see qvxservice.h for replacing it).
class WorksheetSaveQuestion {
 public:
  virtual ~WorksheetSaveQuestion() = default;
  virtual INT4 askSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6);
};
WorksheetSaveQuestion& mWorksheetSaveQuestion();
void mSetWorksheetSaveQuestion(WorksheetSaveQuestion* question);  // nullptr restores the default
