// What the worksheet model asks the user through the upper layers before a
// worksheet or the project is closed.
//
// The upper layers install their implementation at start-up. Until then, and in a
// program without dialogs or projects, nothing could save: the worksheet question
// answers No (the changes are not saved) and the project question lets the caller
// go on.
#pragma once
#include "qvxtypes.h"

class WorksheetQuestions {
 public:
  virtual ~WorksheetQuestions() = default;
  // Whether to save the current worksheet's changes before it is closed: IDYES 6,
  // IDNO 7 or IDCANCEL 2.
  virtual INT4 askSaveWorksheetChanges() { return kAnswerNo; }
  // Before the project is closed by the named command: 1 to go on, 0 when the user
  // stopped.
  virtual INT4 querySaveProject(const char* /*commandText*/) { return 1; }

  static constexpr INT4 kAnswerNo = 7;  // IDNO
};

// The installed object; the default one until something is installed.
WorksheetQuestions& mWorksheetQuestions();
// Installs questions (nullptr: the default again).
void mSetWorksheetQuestions(WorksheetQuestions* questions);
