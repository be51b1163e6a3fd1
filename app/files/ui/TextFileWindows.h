// What the file commands ask of the windows and the shell above them: the
// initialisation file's preferences, naming the current worksheet after its file,
// the recent-files list, opening a new worksheet, the Info window's selection and
// the add-data notice.
//
// The file layer calls no window: the shell installs its own and the data editor's
// answers at start-up (mInstallFileLayerServices, shell/ProgramServices.h). Until
// then, and in a program without them, there is no initialisation file (the
// preference takes its default), the worksheet takes the name without a window to
// show it in, there is no recent-files list, no new worksheet can be opened and
// the notice is a message box with OK and Cancel.
#pragma once
#include <string>
#include "files/ui/Notices.h"
#include "qvxtypes.h"

class TextFileWindows {
 public:
  virtual ~TextFileWindows() = default;
  // An integer key of a section of the initialisation file; the default when the
  // key is absent.
  virtual INT4 iniGetInt(const char* /*section*/, const char* /*key*/, INT4 defaultValue) { return defaultValue; }
  // A text key of a section of the initialisation file; the default when the key
  // is absent.
  virtual std::string iniGetString(const char* /*section*/, const char* /*key*/, const char* defaultValue) {
    return defaultValue;
  }
  // Writes a key of a section of the initialisation file (nothing without one).
  virtual void iniWriteString(const char* /*section*/, const char* /*key*/, const char* /*value*/) {}
  // Sets the current worksheet's file path and title (nothing without a current
  // worksheet); the data editor also shows them.
  virtual void setCurrentWorksheetName(const char* path, const char* title);
  // Puts a file path (length characters) at the head of the recent-files list.
  virtual void recentFileAdd(const char* /*path*/, INT4 /*length*/) {}
  // Opens a new empty worksheet in a new Data window, which becomes current: 1, or
  // 0 when it was refused (the refusal is reported).
  virtual MBOOL openNewWorksheet() { return MFALSE; }
  // Closes the Data window of a worksheet opened for an import that failed; by
  // default the worksheet leaves the workbook.
  virtual void closeWorksheetWindow(MHWND window);
  // Selects the worksheet of that title in the Info window.
  virtual void infoSelectWorksheet(const char* /*title*/) {}
  // The notice that a file's content is added to the current project: 1 for OK,
  // 2 for Cancel (Notices.h: the choice is kept in the initialisation file).
  virtual INT4 addDataNotice();
  // Shows a notice (Notices.h) and keeps the choice of its OK: 1 for OK, 2 for
  // Cancel. Without the program's windows it is an OK/Cancel box, whose OK keeps
  // the notice switched on.
  virtual INT4 showNotice(const NoticeInfo& notice);
  // Acts as Enter pressed on the Session window's input line, so that the waiting
  // interpreter goes on and shows a new prompt (nothing without a Session window).
  virtual void pressSessionEnter() {}
};

// The installed object; the default one until something is installed.
TextFileWindows& mTextFileWindows();
// Installs windows (nullptr: the default again).
void mSetTextFileWindows(TextFileWindows* windows);
