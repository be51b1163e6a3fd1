// What the text-file commands ask of the windows and the shell above them: the
// Lotus extension preference of the initialisation file, naming the current
// worksheet after the file it was saved to, and the recent-files list.
//
// The file layer calls no window: the shell installs its own and the data editor's
// answers at start-up (mInstallFileLayerServices, shell/ProgramServices.h). Until
// then, and in a program without them, there is no initialisation file (the
// preference takes its default), the worksheet takes the name without a window to
// show it in, and there is no recent-files list.
#pragma once
#include "qvxtypes.h"

class TextFileWindows {
 public:
  virtual ~TextFileWindows() = default;
  // An integer key of a section of the initialisation file; the default when the
  // key is absent.
  virtual INT4 iniGetInt(const char* /*section*/, const char* /*key*/, INT4 defaultValue) { return defaultValue; }
  // Sets the current worksheet's file path and title (nothing without a current
  // worksheet); the data editor also shows them.
  virtual void setCurrentWorksheetName(const char* path, const char* title);
  // Puts a file path (length characters) at the head of the recent-files list.
  virtual void recentFileAdd(const char* /*path*/, INT4 /*length*/) {}
};

// The installed object; the default one until something is installed.
TextFileWindows& mTextFileWindows();
// Installs windows (nullptr: the default again).
void mSetTextFileWindows(TextFileWindows* windows);
