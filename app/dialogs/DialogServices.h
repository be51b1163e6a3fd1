// What the rest of the program asks of the dialog engine: whether to save the
// current worksheet before it is closed or removed from the project.
//
// The default question answers No (the changes are not saved) without asking; the
// program installs the prompt (mInstallWorksheetSavePrompt), and tests steer the
// question by installing a WorksheetSaveQuestion of their own.
#pragma once
#include "qvxtypes.h"

// Asks whether to save the current worksheet's changes before it is closed or
// removed (Yes saves, No discards): (save flag, bRemoveForm, bOfferAll,
// bRemoveIfModified, bRemoveIfNotEmpty, bNoIfMarked). Result: 1 when nothing needed
// asking; for Yes the save's result (0 failed or cancelled); 7 No, 13084 No to all,
// 2 Cancel. Callers treat 0 and 2 as a refusal to close.
INT4 mAskSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6);

// The question behind mAskSaveWorksheetChanges (see qvxservice.h for replacing it).
class WorksheetSaveQuestion {
 public:
  virtual ~WorksheetSaveQuestion() = default;
  virtual INT4 askSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6);
};
WorksheetSaveQuestion& mWorksheetSaveQuestion();
void mSetWorksheetSaveQuestion(WorksheetSaveQuestion* question);  // nullptr restores the default

// The prompt: "Save changes to 'TITLE'?" with Yes, No and Cancel; in its remove form
// the question names the project, and when several worksheets are closed at once it
// is the "DE_CLOSE_MULTIPLE" dialog with a fourth answer, No To All.
class WorksheetSavePrompt : public WorksheetSaveQuestion {
 public:
  INT4 askSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6) override;
};
void mInstallWorksheetSavePrompt();

// The answer and the question of the several-worksheets dialog.
inline constexpr INT4 kAnswerNoToAll = 13084;
INT4 mGetCloseMultipleAnswer();
void mSetCloseMultipleAnswer(INT4 answer);
const char* mGetCloseMultipleText();
void mSetCloseMultipleText(const char* text);
