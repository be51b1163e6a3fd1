// The macro invocation and the macro switches of command table 7.
//
// A "%" line (or MC, MCEX) makes the interpreter's main loop call the installed
// MacroRunner (interp/MacroSession.h), which is MCINVK here: it saves the
// interpreter settings a macro may change, compiles the macro file and every file
// it calls, runs the main routine, and restores the settings after a failed run or
// MRESET; a run that ended with an error of severity above 2 makes the invoking
// command fail.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// SWAP, PLUG, DEBU, NOSW, NOPL, NODE (table 7): code = entry + 2: 5 SWAP, 6 PLUG,
// 7 DEBUG, 9 NOSWAP, 10 NOPLUG, 11 NODEBUG.
void MCSWITCH(const INT4& code);
// Runs the macro named on the current command line.
void MCINVK(WorkArea& WORK);
// The start-of-session reset of the macro processor.
void MCINIT();
// Puts the input decimal character ("," for decimal mode 1, else ".") and list
// separator ("." for separator mode 1, ";" for mode 2, else ",") in force: a
// routine's DECIMAL modes while it runs, the user's own again after the macro.
void mSetNumberCharacters(INT4 decimalMode, INT4 separatorMode);
// What a failed or reset macro asks of the graph layout engine when it left a
// LAYOUT page open that was not open at the invocation: end the layout as the
// ENDLAYOUT command does, and after a cancel close every open segment of the
// drawing library and clear the open-segment count. The layout engine installs
// its own answers; until it does, the default ends the layout with the note the
// ENDLAYOUT command prints and has no segments to close.
class MacroLayoutEnd {
 public:
  virtual ~MacroLayoutEnd() = default;
  virtual void endLayout(WorkArea& WORK);  // ENDLAYOUTCMD
  virtual void closeAllSegments() {}       // GCLOSEALL
  virtual void clearSegmentCount() {}      // GSEGCNTCLR
};
MacroLayoutEnd& mMacroLayoutEnd();
void mSetMacroLayoutEnd(MacroLayoutEnd* layout);  // nullptr restores the default

// Installs the macro language as the interpreter's MacroRunner; called at start-up.
void mInstallMacroRunner();
