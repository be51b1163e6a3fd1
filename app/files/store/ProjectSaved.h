// The workspace's saved flag: whether the session as a whole (its worksheets,
// graphs and History) is as it was when the project was last saved or opened.
//
// The project object itself is not built yet, so the flag is plain state here: a
// new session counts as saved; the History window clears the flag when a command
// line changes the session, and saving or opening a project sets it again.
#pragma once
#include <string>

#include "qvxtypes.h"

// The state record of the flag: a new session counts as saved.
struct ProjectSavedState {
  MBOOL saved = MTRUE;
  std::string fileName;  // the project's file; empty until it is saved or opened as one
};
ProjectSavedState& mProjectSavedState();

// Sets the workspace's saved flag (1 saved, 0 changed).
void mSetProjectSaved(MBOOL flag);
// The workspace's saved flag.
MBOOL mGetProjectSaved();
// The project's file name, empty when the project has none.
const std::string& mGetProjectFileName();
