// The project object (see ProjectServices.h).
#include "files/store/ProjectServices.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<ProjectObject> g_project;
}  // namespace

ProjectObject& mProjectObject() { return g_project.get(); }
void mSetProjectObject(ProjectObject* project) { g_project.install(project); }

void mResetProjectObject() { mProjectObject().resetProjectObject(); }
INT4 mSaveProjectFile(const char* path) { return mProjectObject().saveProjectFile(path); }
INT4 mOpenProjectWorksheet(const char* project, const char* item, DESCRIPTIONINFO* description) {
  return mProjectObject().readWorksheetDescription(project, item, description);
}
INT4 mRetrieveProjectWorksheet(MHWND owner, const char* project) {
  return mProjectObject().retrieveWorksheet(owner, project);
}
