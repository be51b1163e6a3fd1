// What the DDE layer asks of the windows above it: the Session window's input and
// text, the shell's readiness for a command and its break flag. The shell installs
// the program's answers at start-up; without them nothing waits for input, every
// command is welcome, no text can be submitted and no break is ever asked for.
#pragma once
#include <string>

#include "qvxtypes.h"

class Worksheet;

class DdeHost {
 public:
  virtual ~DdeHost() = default;
  // A Session input line is ready and not yet taken, or generated command text waits.
  virtual MBOOL inputPending() { return MFALSE; }
  // A command may run now (the interpreter waits and is not busy, no yield loop or
  // graphics pause); with a worksheet, also no unaccepted cell edit in its Data window.
  virtual MBOOL readyForCommand(Worksheet* /*worksheet*/) { return MTRUE; }
  // Appends the text to the Session window's command input as if typed, submitted.
  virtual MBOOL submitCommandText(const char* /*text*/) { return MFALSE; }
  // The whole text of the Session window.
  virtual std::string sessionText() { return std::string(); }
  // Clears the program's break flag, lets the message loop run once when `yield` is
  // set, refreshes the cursor shape and answers whether the break flag is set now.
  virtual MBOOL pollBreak(MBOOL /*yield*/) { return MFALSE; }
  // The frame window (owner of the DDE layer's boxes), or null.
  virtual MHWND frameWindow() { return nullptr; }
  // The current Data window's selection: left column, top row (0 when whole
  // columns are selected), right column, bottom row; false without one.
  virtual bool dataSelection(INT4& /*left*/, INT4& /*top*/, INT4& /*right*/, INT4& /*bottom*/) { return false; }
  // Repaints the current worksheet's Data window.
  virtual void repaintData() {}
  // The program's help file at the context, owned by the window.
  virtual void showHelp(MHWND /*window*/, UINT4 /*context*/) {}
  // A value of the program's initialisation file ("" when absent), and writing one.
  virtual std::string iniString(const char* /*section*/, const char* /*key*/) { return std::string(); }
  virtual void iniWrite(const char* /*section*/, const char* /*key*/, const char* /*value*/) {}
};
DdeHost& mDdeHost();
void mSetDdeHost(DdeHost* host);  // nullptr restores the default
