// The workspace's saved flag: whether the session as a whole (its worksheets,
// graphs and History) is as it was when the project was last saved or opened.
//
// The flag is the workspace's (WorkSpace.h), kept in this state record so that it
// is there before the workspace is built: a new session counts as saved; the
// History window clears the flag when a command line changes the session, and
// saving or opening a project sets it again.
#pragma once
#include <string>

#include "qvxtypes.h"

// The state record of the flag: a new session counts as saved.
struct ProjectSavedState {
  MBOOL saved = MTRUE;
  std::string fileName;  // the project's file; empty until it is saved or opened as one
  MBOOL refused = MFALSE;  // the last project open was refused (more than five worksheets)
};
ProjectSavedState& mProjectSavedState();

// Sets the workspace's saved flag (1 saved, 0 changed); 1 first marks every open
// worksheet unchanged.
void mSetProjectSaved(MBOOL flag);
// The workspace's saved flag.
MBOOL mGetProjectSaved();
// The project's file name, empty when the project has none.
const std::string& mGetProjectFileName();
