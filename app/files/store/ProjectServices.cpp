// The project object (see ProjectServices.h).
#include "files/store/ProjectServices.h"

#include "files/store/ProjectQueries.h"
#include "files/store/WorkSpace.h"
#include "qvxservice.h"

namespace {
// Routes project questions and the project save through one replaceable object. The slot yields
// the default object until another is installed, and the free functions at the end call whichever
// is current. The default methods pass file questions on to the project queries and read the
// chosen item from the workspace.
constinit ServiceSlot<ProjectObject> g_project;
}  // namespace

ProjectObject& mProjectObject() { return g_project.get(); }
void mSetProjectObject(ProjectObject* project) { g_project.install(project); }

bool ProjectObject::exists() { return mGetWorkSpace() != nullptr; }

INT4 ProjectObject::readDescription(IStorage* storage, DESCRIPTIONINFO* description) {
  return mReadProjectDescription(storage, description);
}

std::string ProjectObject::chosenWorksheet() {
  // Before the workspace exists the answer is an empty string, the same as when no item is chosen.
  const WorkSpace* workspace = mGetWorkSpace();
  return workspace ? workspace->mGetProjectChosenItem() : std::string();
}

INT4 ProjectObject::readWorksheet(const char* project, const char* item, EFCELLPROC cells, _EFILEOPTIONS* options,
                                  INT4 sizingPass) {
  return mReadProjectWorksheetCells(project, item, cells, options, sizingPass);
}

INT4 ProjectObject::readWorksheetDescription(const char* project, const char* item, DESCRIPTIONINFO* description) {
  // The query takes the description before the item, the reverse of this method's order.
  return mOpenProjectWorksheet(project, description, item);
}

INT4 mSaveProjectFile(const char* path) { return mProjectObject().saveProjectFile(path); }
INT4 mOpenProjectWorksheetItem(const char* project, const char* item, DESCRIPTIONINFO* description) {
  return mProjectObject().readWorksheetDescription(project, item, description);
}
INT4 mRetrieveProjectWorksheet(MHWND owner, const char* project) {
  return mProjectObject().retrieveWorksheet(owner, project);
}
