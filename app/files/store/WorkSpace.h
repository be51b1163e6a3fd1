// The workspace: the one object that stands for the current project. It keeps the
// project's file name and folder, its description, whether it changed since it was
// last saved or opened, the [Project] options of what a project save includes,
// the listing state of the project-contents dialog, and the project messages that
// a project save or open records and the file layer prints afterwards (last
// recorded first).
//
// The program builds one at start-up (the file layer's project workspace, which
// adds the save and open of a project file) and reaches it through mGetWorkSpace;
// until then there is none, and no file counts as a project. The saved flag, the
// file name and the refused mark live in the store's state record
// (ProjectSaved.h), so that they are there before and after the object.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct IStorage;

// Project message codes (each call records one; codes are never combined).
enum ProjectMessage : INT4 {
  kProjectGeneralIo = 1,
  kProjectSessionCompression = 2,
  kProjectHistoryCompression = 4,
  kProjectAccessDenied = 16,
  kProjectNoWorksheet = 32,
  kProjectNoMemory = 64,
  kProjectInvalidName = 128,
  kProjectTooManyFiles = 256,
  kProjectWorksheetRead = 512,
  kProjectGraphRead = 1024,
  kProjectRead = 2048,
  kProjectWorksheetWrite = 4096,
  kProjectGraphWrite = 8192,
  kProjectWrite = 16384,
  kProjectRetrieveAborted = 32768,
  kProjectSaveAborted = 65536,
  kProjectSomeGraphs = 131072,
  kProjectTooManyWorksheets = 262144,
};
// The text of a project message code; "" for a code not in the table.
const char* mProjectMessageText(INT4 code);

class WorkSpace {
 public:
  WorkSpace();
  virtual ~WorkSpace();
  WorkSpace(const WorkSpace&) = delete;
  WorkSpace& operator=(const WorkSpace&) = delete;

  // Saves the project into the root storage with the compression level (0 or 4):
  // 0 when its index could be written, else that failure. Item problems are
  // project messages.
  virtual INT4 mSaveProject(IStorage* root, INT4 level);
  // Opens the project from the root storage: 0 when its index could be read (a
  // refused project too, which sets the refused mark), else that failure.
  virtual INT4 mOpenProject(IStorage* root);
  // An integer key of the initialisation file; the default when there is none.
  virtual INT4 iniInt(const char* section, const char* key, INT4 defaultValue);

  // Unnamed project in the current folder, no description, saved, options read
  // again, listing state cleared, pending messages dropped unprinted.
  void mResetWorkSpace();

  const char* mGetProjectFileName() const;
  const char* mGetProjectFolder() const { return folder_.c_str(); }
  const char* mGetProjectCreator() const { return creator_.c_str(); }
  const char* mGetProjectDates() const { return dates_.c_str(); }
  const char* mGetProjectComments() const { return comments_.c_str(); }
  const char* mGetProjectChosenItem() const { return chosenItem_.c_str(); }
  // Each stores a copy and returns its length; a null text changes nothing (0).
  INT4 mSetProjectFileName(const char* text);
  INT4 mSetProjectCreator(const char* text);
  INT4 mSetProjectDates(const char* text);
  INT4 mSetProjectComments(const char* text);
  INT4 mSetProjectChosenItem(const char* text);
  // A null or empty folder changes nothing (0); otherwise the folder is stored
  // ending in a backslash and its length returned.
  INT4 mSetProjectFolder(const char* text);

  // Flag 1 first marks every open worksheet unchanged; the flag is stored and returned.
  MBOOL mSetProjectSaved(MBOOL flag);
  MBOOL mGetProjectSaved() const;

  // Reads SaveSession, SaveGraphs, SaveDialogs, SaveHistory and SaveUndo of
  // section "Project" (each 1 when absent).
  void mReadProjectSaveOptions();

  // Records the message of the code, with one blank and the name after it when a
  // name is given. Result 1.
  INT4 mAddProjectMessage(INT4 code, const char* name = nullptr);
  // Writes every recorded message as a Session line, last recorded first, and
  // empties the list.
  void mPrintProjectMessages();
  bool mHasProjectMessages() const { return !messages_.empty(); }
  const std::vector<std::string>& mProjectMessages() const { return messages_; }

  INT4 saveSession = 1;
  INT4 saveGraphs = 1;
  INT4 saveDialogs = 1;
  INT4 saveHistory = 1;
  INT4 saveUndo = 1;
  INT4 listingGraphs = 0;
  INT4 listingWorksheets = 0;
  INT4 progressShown = 0;
  MBOOL saveAborted = MFALSE;  // the last save was interrupted by the user

 private:
  std::vector<std::string> messages_;  // a stack: the last one is printed first
  std::string folder_;
  std::string creator_;
  std::string dates_;
  std::string comments_;
  std::string chosenItem_;
};

// The program's workspace; null until one is installed.
WorkSpace* mGetWorkSpace();
void mSetWorkSpace(WorkSpace* workspace);

// Resets the workspace (nothing when there is none): the session restart's step.
void mResetWorkSpace();

// The mark that the last project open was refused (more than five worksheets).
void mSetProjectRefused(MBOOL flag);
MBOOL mIsProjectRefused();
