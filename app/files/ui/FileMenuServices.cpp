// The File menu's services, as far as the File menu exists.
#include "files/ui/FileMenuServices.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "qvxservice.h"
#include "worksheet/WorkBook.h"

namespace {
constinit ServiceSlot<ProjectSaveQuestion> g_question;
}  // namespace

ProjectSaveQuestion& mProjectSaveQuestion() { return g_question.get(); }
void mSetProjectSaveQuestion(ProjectSaveQuestion* question) { g_question.install(question); }

INT4 mQuerySaveProject(const char* commandText) { return mProjectSaveQuestion().querySaveProject(commandText); }

void FILERR(const INT4& status, const INT4& /*kind*/) {
  // The report's own line may go to the file that just failed (the output file);
  // a failure met while printing a report is counted but not reported again.
  static bool reporting = false;
  if (status == 0 || reporting) {
    REPERR(0, 4);
    return;
  }
  reporting = true;
  const char* text = std::strerror(status);
  OUTERROR(static_cast<INT4>(std::strlen(text)), text);
  reporting = false;
}

void mClearWorksheetFileName() {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mSetWorksheetFileName("");
}
