// What the session restart asks of the worksheet and project file layer: the data
// file library's option blocks and the project object.
//
// The data file library and the project object are not built yet: there are no
// option blocks to fill and no project to reset, so both do nothing; tests observe
// them through ProjectServiceHooks.
#pragma once

// Allocates and fills the open and save option blocks of the data file library.
void mInitEFileOptions();
// Sets the project object back to an unnamed project in the current folder.
void mResetProjectObject();

struct ProjectServiceHooks {
  void (*initEFileOptions)() = nullptr;
  void (*resetProjectObject)() = nullptr;
};
ProjectServiceHooks& mProjectServiceHooks();
