// The save-project prompt before a project is closed (a new project, another
// project opened, the program left): refused while a graph layout is open; when the
// project has unsaved changes (a changed worksheet counts), the question
// "SAVEPROJECT" offers to save the whole project, to go on without saving, to save
// the pieces separately (the Session text, the graphs, the worksheets), or to
// cancel. A failed save keeps the project open.
//
// The frame installs it as the program's question at start-up
// (mInstallFrameProjectSavePrompt, shell/ProgramServices.h); without a frame the
// project closes without a question.
#pragma once
#include <string>

#include "files/ui/FileMenuServices.h"
#include "qvxtypes.h"

// Answers of the question.
inline constexpr INT4 kSaveProjectYes = 6;
inline constexpr INT4 kSaveProjectNo = 7;
inline constexpr INT4 kSaveProjectPieces = 10096;
inline constexpr INT4 kSaveProjectCancel = 2;

class ProjectSavePrompt : public ProjectSaveQuestion {
 public:
  INT4 querySaveProject(const char* commandText) override;
  // The question "SAVEPROJECT" with its text: 6, 7, 10096 or 2. Until the dialog's
  // template exists it is asked as a Yes/No/Cancel box, without the separate pieces.
  virtual INT4 askSaveProject(const std::string& question);
  // The Session window's text: 0 when the user cancelled, else nonzero. Its Save
  // Window As is the Session window's: until it is reachable, Yes cannot save, so
  // the question is asked again.
  virtual INT4 querySaveSessionWindow();
  virtual INT4 saveSessionWindowAs() { return 0; }
  // Whether all graphs may be closed (none without the graph library): 1.
  virtual INT4 okToCloseAllGraphs() { return 1; }
};

// The text of the question: the project named when it has a file name.
std::string mSaveProjectQuestion(const char* projectFileName);
