// What the session restart asks of the worksheet and project file layer: the data
// file library's option blocks and the project object.
//
// The data file library and the project object are not built yet: there are no
// option blocks to fill and no project to reset, so both do nothing; tests observe
// them by installing a ProjectObject of their own.
#pragma once

// Allocates and fills the open and save option blocks of the data file library.
void mInitEFileOptions();
// Sets the project object back to an unnamed project in the current folder.
void mResetProjectObject();

// The option blocks and the project object behind the two services above (see
// qvxservice.h for replacing them).
class ProjectObject {
 public:
  virtual ~ProjectObject() = default;
  virtual void initEFileOptions() {}
  virtual void resetProjectObject() {}
};
ProjectObject& mProjectObject();
void mSetProjectObject(ProjectObject* project);  // nullptr restores the default
