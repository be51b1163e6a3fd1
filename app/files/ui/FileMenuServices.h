// What the rest of the program asks of the File menu and the file commands.
//
// The project-save question is the program's save-project prompt
// (ProjectSavePrompt.h) once installed; without it the caller goes on without a
// question. Tests steer the
// question by installing a ProjectSaveQuestion of their own.
#pragma once
#include "qvxtypes.h"

// Before the project is closed: refuses while graphs are in layout mode, asks
// whether to save the project (Yes saves, No goes on, Cancel stops), then whether to
// close all graphs. The command text names the command that closes the project.
// Result 1 to go on, 0 when the user stopped.
INT4 mQuerySaveProject(const char* commandText);

// Sets the current worksheet's file name to the empty text (nothing without a
// current worksheet).
void mClearWorksheetFileName();

// The question behind mQuerySaveProject (see qvxservice.h for replacing it); the
// default lets the caller go on.
class ProjectSaveQuestion {
 public:
  virtual ~ProjectSaveQuestion() = default;
  virtual INT4 querySaveProject(const char* /*commandText*/) { return 1; }
};
ProjectSaveQuestion& mProjectSaveQuestion();
void mSetProjectSaveQuestion(ProjectSaveQuestion* question);  // nullptr restores the default
