// What a project save and open ask of the program's windows: the MDI child windows
// from top to bottom with their classes, window texts and placements, the main
// window, a new Data window, and the dialog engine's settings file.
//
// The file layer calls no window: the shell installs the frame's answers at
// start-up. Without a frame (the session test host, tests) the children are the
// workbook's worksheets, the current one on top, each under its Data window's
// class "Dedit"; no window has a placement, there is no main, Session, History or
// Info window, no dialog settings file, and a new Data window is a new worksheet
// opened by the file layer.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "qvxtypes.h"

struct IStream;

// One MDI child window.
struct ProjectChild {
  MHWND window = nullptr;
  std::string className;
};

// A window placement without its length word: flags, show command, minimized x
// and y, maximized x and y, normal left, top, right and bottom.
using ProjectPlacement = std::array<INT4, 10>;

class ProjectWindows {
 public:
  virtual ~ProjectWindows() = default;
  // The MDI children in stacking order, top first.
  virtual std::vector<ProjectChild> children();
  // The main window; 0 when there is none.
  virtual MHWND mainWindow() { return nullptr; }
  // Reads the window's placement: false when the window has none.
  virtual bool getPlacement(MHWND /*window*/, ProjectPlacement& /*placement*/) { return false; }
  // Gives the window the placement (already clamped by the caller).
  virtual void setPlacement(MHWND /*window*/, const ProjectPlacement& /*placement*/) {}
  // The client rectangle of the MDI client (right, bottom) and the sizing-frame
  // height; false without a client window.
  virtual bool clientLimits(INT4& /*right*/, INT4& /*bottom*/, INT4& /*frame*/) { return false; }
  // The desktop's right and bottom edges; false without a display.
  virtual bool desktopLimits(INT4& /*right*/, INT4& /*bottom*/) { return false; }
  // The window's text, and setting it.
  virtual std::string windowText(MHWND /*window*/) { return {}; }
  virtual void setWindowText(MHWND /*window*/, const char* /*text*/) {}
  // Hides then minimizes the window (first layout step).
  virtual void prepare(MHWND /*window*/) {}
  // Makes the window active and repaints it (last layout step); without a frame,
  // a worksheet's window makes the worksheet current.
  virtual void activate(MHWND window);
  // Shows every MDI child (after a project open that recorded a problem).
  virtual void showAllChildren() {}
  // Creates a new Data window, whose worksheet becomes current: its handle, 0 when
  // none could be made.
  virtual MHWND createDataWindow();
  // Lets waiting window messages through (repaint, Ctrl+Break).
  virtual void flushMessages() {}
  // While a save or open runs: the wait cursor and the main window disabled.
  virtual void beginBusy() {}
  virtual void endBusy() {}
  // The wait cursor alone (the main window stays enabled).
  virtual void beginWaitCursor() {}
  virtual void endWaitCursor() {}
  // The progress bar in the status bar: shown with its label and a step of 100
  // divided by the number of steps, advanced one step per item, removed.
  virtual void showProgress(const char* /*label*/, INT4 /*steps*/) {}
  virtual void stepProgress() {}
  virtual void endProgress() {}
  // The dialog engine's settings file of this run ("" when there is none), and
  // pointing the dialog engine at another one ("" for none).
  virtual std::string dialogSettingsPath() { return {}; }
  virtual void setDialogSettingsPath(const std::string& /*path*/) {}
  // The dialog engine's table of graph dialog files: one number per dialog id (0:
  // no file); empty while the table does not exist. Entering a number creates the
  // table (every entry 0) first; false when the table cannot be had.
  virtual std::vector<UINT2> graphDialogFiles() { return {}; }
  virtual bool setGraphDialogFile(INT4 /*dialogId*/, UINT2 /*number*/) { return false; }
  // Repaints the window at once.
  virtual void repaint(MHWND /*window*/) {}
  // Shows the window restored (neither an icon nor maximized).
  virtual void showRestored(MHWND /*window*/) {}

  // The Session window's text block written into the stream at a level from 0 to 4
  // (the level word first), and read from it in place of the window's text: 0 when
  // done. Without a Session window nothing is written or read (1).
  virtual INT4 writeSessionText(IStream* /*stream*/, INT4 /*level*/) { return 1; }
  virtual INT4 readSessionText(IStream* /*stream*/) { return 1; }
  // The Session window's switches: the command language on, the output read-only;
  // and setting them after a project open (the status bar shows the edit mode).
  virtual bool sessionCommandsOn() { return true; }
  virtual bool sessionOutputReadOnly() { return true; }
  virtual void setSessionSwitches(bool /*commandsOn*/, bool /*outputReadOnly*/) {}
  // The whole text of the History window's edit control, and appending a block of
  // lines to it (the History window's own append, which also applies its rule for
  // the project's saved state).
  virtual std::string historyText(MHWND /*window*/) { return {}; }
  virtual void appendHistory(const char* /*text*/, INT4 /*length*/) {}
};

ProjectWindows& mProjectWindows();
void mSetProjectWindows(ProjectWindows* windows);  // nullptr restores the default
