// The File menu's services, as far as the File menu exists.
#include "files/ui/FileMenuServices.h"

#include "qvxservice.h"
#include "worksheet/WorkBook.h"

namespace {
constinit ServiceSlot<ProjectSaveQuestion> g_question;
}  // namespace

ProjectSaveQuestion& mProjectSaveQuestion() { return g_question.get(); }
void mSetProjectSaveQuestion(ProjectSaveQuestion* question) { g_question.install(question); }

INT4 mQuerySaveProject(const char* commandText) { return mProjectSaveQuestion().querySaveProject(commandText); }

void mClearWorksheetFileName() {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mSetWorksheetFileName("");
}
