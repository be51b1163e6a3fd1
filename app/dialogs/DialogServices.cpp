// The dialog engine's services, as far as the dialog engine exists.
#include "dialogs/DialogServices.h"

#include "qvxbase.h"
#include "qvxservice.h"

namespace {
// Callers go through mAskSaveWorksheetChanges, which hands its six arguments unchanged to
// whichever object the slot holds; the base class ignores them and answers kAnswerNo.
constinit ServiceSlot<WorksheetSaveQuestion> g_question;
}  // namespace

WorksheetSaveQuestion& mWorksheetSaveQuestion() { return g_question.get(); }
void mSetWorksheetSaveQuestion(WorksheetSaveQuestion* question) { g_question.install(question); }

INT4 mAskSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6) {
  return mWorksheetSaveQuestion().askSaveWorksheetChanges(a1, a2, a3, a4, a5, a6);
}

INT4 WorksheetSaveQuestion::askSaveWorksheetChanges(INT4, INT4, INT4, INT4, INT4, INT4) { return kAnswerNo; }
