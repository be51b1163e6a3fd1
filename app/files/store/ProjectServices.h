// How the lower layers reach the project: the project object answers the
// questions asked of project files (whether the workspace exists, a project's
// description, one worksheet item's description and cells) and saves the whole
// session as a project file.
//
// The default object answers the questions from the file itself (ProjectQueries.h)
// and has no project writer; the file layer installs the program's own at start-up,
// whose save is the project save flow. Tests install their own.
#pragma once
#include <string>

#include "filelib/include/qvxfile.h"
#include "qvxtypes.h"

struct IStorage;

// Saves the whole session as a project file at the path (".QXJ" appended when the
// name has no period): 0 when the file was written, else the storage or project
// error.
INT4 mSaveProjectFile(const char* path);

// The project object behind the services above (see qvxservice.h for replacing it).
class ProjectObject {
 public:
  virtual ~ProjectObject() = default;
  // The default has no writer: nothing is saved (1).
  virtual INT4 saveProjectFile(const char* /*path*/) { return 1; }
  // Whether the workspace exists yet; until it does, no file is a project.
  virtual bool exists();
  // Reads a project file's description into the record's three buffers: 0, or a
  // nonzero code.
  virtual INT4 readDescription(IStorage* storage, DESCRIPTIONINFO* description);
  // The worksheet item chosen in the project item list; empty when none is.
  virtual std::string chosenWorksheet();
  // Reads the named worksheet item of the project file cell by cell, as the data file
  // library reads a file (the open options and the sizing-pass flag as it takes
  // them): the reader's result, 0 when the item is not there.
  virtual INT4 readWorksheet(const char* project, const char* item, EFCELLPROC cells, _EFILEOPTIONS* options,
                             INT4 sizingPass);
  // Reads the description of the named worksheet item into new buffers of the
  // record: 0, or a nonzero code.
  virtual INT4 readWorksheetDescription(const char* project, const char* item, DESCRIPTIONINFO* description);
  // Opens the worksheet item chosen in the project file as a worksheet of its own:
  // 1 when an item was read, 0 when nothing was done. The default does nothing: the
  // program's project object (the file layer's) reads the item.
  virtual INT4 retrieveWorksheet(MHWND /*owner*/, const char* /*project*/) { return 0; }
};
// The worksheet items of a project file through the project object.
INT4 mOpenProjectWorksheetItem(const char* project, const char* item, DESCRIPTIONINFO* description);
INT4 mRetrieveProjectWorksheet(MHWND owner, const char* project);

ProjectObject& mProjectObject();
void mSetProjectObject(ProjectObject* project);  // nullptr restores the default
