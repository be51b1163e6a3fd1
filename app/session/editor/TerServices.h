// What the editor asks of the layers above it and of the platform, each through
// one replaceable object (see qvxservice.h).
//
// EditorSessionLink: the Session window's switches the editing rules read, the
// input-ready flag Enter sets, the overflow rule, the context menu and the toolbar.
// The Session window installs its link at start-up; the default object keeps the
// switches' initial values (command language on, output read-only, Enter
// executes) and does nothing else.
//
// EditorPlatform: the refusal beep, the state of the keyboard's modifier keys, the
// font dialog and help; tests replace it to observe beeps, press keys and answer
// the dialog.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "qvxtypes.h"

class EditorSessionLink {
 public:
  virtual ~EditorSessionLink() = default;
  // The switches, with the Session convention: 0 clear, 1 set, 2 query, 3 toggle;
  // each gives the state after the call.
  virtual INT4 commandsEnabled() { return 1; }
  virtual INT4 outputReadOnly() { return 1; }
  virtual INT4 enterExecutes() { return 1; }
  // Sets the input-ready flag: a line is ready for the interpreter.
  virtual void setInputReady() {}
  // The overflow rule when the text nears its capacity; the answer of its box.
  virtual INT4 saveOverflow(INT4 /*all*/) { return 0; }
  // The overflow options of the Session preferences: op 1 sets them to `value`,
  // 2 asks; the options after the call.
  virtual INT4 overflowOptions(INT4 /*op*/, INT4 /*value*/) { return 1; }
  // The Session window's context menu at a client point.
  virtual void contextMenu(HWND /*window*/, int /*x*/, int /*y*/) {}
  // The frame's toolbar switches to the set for this window.
  virtual void toolbarCustomize(HWND /*window*/) {}
  // Printing. The program's one print-dialog record, which the print dialog fills
  // and keeps between jobs; the print dialog run on it for a window (its result);
  // the printing cancel box put up on a printer's context with a text and taken
  // down again; whether printing may go on (0 once the box's Cancel was pressed).
  // The default keeps a record of its own, runs the system's dialog and has no box.
  virtual PRINTDLGA& printRecord();
  virtual INT4 printSetupDialog(HWND /*window*/, PRINTDLGA& record) { return PrintDlgA(&record) ? 1 : 0; }
  virtual void startAbort(HWND /*window*/, HDC /*printer*/, const char* /*text*/) {}
  virtual void endAbort() {}
  virtual INT4 shouldPrintingContinue() { return 1; }
};
EditorSessionLink& mEditorSessionLink();
void mSetEditorSessionLink(EditorSessionLink* link);  // nullptr restores the default

class EditorPlatform {
 public:
  virtual ~EditorPlatform() = default;
  // The asterisk beep of every refusal.
  virtual void beep() { MessageBeep(MB_ICONASTERISK); }
  // Whether a key (VK_SHIFT, VK_CONTROL, VK_MENU, VK_F1) is down now.
  virtual bool keyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }
  // The system's font dialog; true when a font was chosen.
  virtual bool chooseFont(CHOOSEFONTA& choice) { return ChooseFontA(&choice) != FALSE; }
  // Opens a help file at its index (context 0) or at a context.
  virtual void help(HWND window, const char* file, UINT command, ULONG_PTR context) {
    WinHelpA(window, file, command, context);
  }
};
EditorPlatform& mEditorPlatform();
void mSetEditorPlatform(EditorPlatform* platform);  // nullptr restores the default
