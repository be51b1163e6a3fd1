// What the session restart asks of the project object (the data file library's
// option blocks are files/store/DataFileLibrary.h's mInitEFileOptions).
//
// The project object is not built yet: there is no project to reset and no project
// writer, so these do nothing (the save writes no file and answers 0); tests
// observe them by installing a ProjectObject of their own.
#pragma once
#include "qvxtypes.h"

struct DESCRIPTIONINFO;
struct IStorage;

// Sets the project object back to an unnamed project in the current folder.
void mResetProjectObject();
// Saves the whole session as a project file at the path, replacing an existing
// one; nonzero when the file was written.
INT4 mSaveProjectFile(const char* path);

// The project object behind the two services above (see
// qvxservice.h for replacing them).
class ProjectObject {
 public:
  virtual ~ProjectObject() = default;
  virtual void resetProjectObject() {}
  virtual INT4 saveProjectFile(const char* /*path*/) { return 0; }
  // Whether the project object exists yet; until it does, no file is a project.
  virtual bool exists() { return false; }
  // Reads a project file's description into the record's three buffers: 0, or a
  // nonzero code (1 when there is none to read).
  virtual INT4 readDescription(IStorage* /*storage*/, DESCRIPTIONINFO* /*description*/) { return 1; }
};
ProjectObject& mProjectObject();
void mSetProjectObject(ProjectObject* project);  // nullptr restores the default
