// What the session restart asks of the project object (the data file library's
// option blocks are files/store/DataFileLibrary.h's mInitEFileOptions).
//
// The project object is not built yet: there is no project to reset and no project
// writer or reader, so these do nothing (the save writes no file and answers 0, no
// worksheet item is chosen or read); tests observe them by installing a
// ProjectObject of their own.
#pragma once
#include <string>

#include "filelib/include/qvxfile.h"
#include "qvxtypes.h"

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
  // The worksheet item chosen in the project item list; empty when none is.
  virtual std::string chosenWorksheet() { return {}; }
  // Reads the named worksheet item of the project file cell by cell, as the data file
  // library reads a file (the open options and the sizing-pass flag as it takes
  // them): 1 when read, else 0.
  virtual INT4 readWorksheet(const char* /*project*/, const char* /*item*/, EFCELLPROC /*cells*/,
                             _EFILEOPTIONS* /*options*/, INT4 /*sizingPass*/) {
    return 0;
  }
  // Reads the description of the named worksheet item into new buffers of the
  // record: 0, or a nonzero code (1 when there is none to read).
  virtual INT4 readWorksheetDescription(const char* /*project*/, const char* /*item*/,
                                        DESCRIPTIONINFO* /*description*/) {
    return 1;
  }
  // Opens the worksheet item chosen in the project file as a worksheet of its own:
  // 1 when an item was read, 0 when nothing was done.
  virtual INT4 retrieveWorksheet(MHWND /*owner*/, const char* /*project*/) { return 0; }
};
// The worksheet items of a project file through the project object.
INT4 mOpenProjectWorksheet(const char* project, const char* item, DESCRIPTIONINFO* description);
INT4 mRetrieveProjectWorksheet(MHWND owner, const char* project);

ProjectObject& mProjectObject();
void mSetProjectObject(ProjectObject* project);  // nullptr restores the default
