// What the session restart asks of the worksheet and project file layer: the data
// file library's option blocks and the project object.
//
// The data file library and the project object are not built yet: there are no
// option blocks to fill, no project to reset and no project writer, so these do
// nothing (the save writes no file and answers 0); tests observe them by
// installing a ProjectObject of their own.
#pragma once
#include "qvxtypes.h"

// Allocates and fills the open and save option blocks of the data file library.
void mInitEFileOptions();
// Sets the project object back to an unnamed project in the current folder.
void mResetProjectObject();
// Saves the whole session as a project file at the path, replacing an existing
// one; nonzero when the file was written.
INT4 mSaveProjectFile(const char* path);

// The option blocks and the project object behind the two services above (see
// qvxservice.h for replacing them).
class ProjectObject {
 public:
  virtual ~ProjectObject() = default;
  virtual void initEFileOptions() {}
  virtual void resetProjectObject() {}
  virtual INT4 saveProjectFile(const char* /*path*/) { return 0; }
};
ProjectObject& mProjectObject();
void mSetProjectObject(ProjectObject* project);  // nullptr restores the default
