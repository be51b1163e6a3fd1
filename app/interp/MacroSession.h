// What the command reader and the main loop ask of the macro language: its state
// words, the next line of a running macro, its reset and the invocation of a macro
// named on a "%" line.
//
// The state words are plain state kept here; the line fetch, the reset and the
// invocation go to the MacroRunner the macro language installs. While none is
// installed no macro ever runs: the state words keep their reset values (level and
// input unit -99, plain prompts), the line fetch reports the end of the macro's
// input, and an invocation reports message 49 ("Command not implemented in this
// version.") with severity 4.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct MacroSessionState {
  INT4 level = -99;      // macro nesting level; -99 when no macro runs
  INT4 inputUnit = -99;  // the unit a running macro's lines are read from
  INT4 promptMode = 0;   // 1: the "%" forms of the prompts
  INT4 paused = 0;       // 1 while a macro is paused: an echoed line's prompt is one character wider
};
MacroSessionState& mMacroSessionState();

// True while a macro runs with macro prompts.
MBOOL mMacroPromptsShown();

// The next line of the running macro, with macro variables expanded, into line
// (length characters, blank padded). Result 0 a line, 1 the end of the macro's
// input, -2 or less a failure.
INT4 mMacroNextLine(char* line, const INT4& length, const INT4& width, WorkArea& WORK);

// flag 0: resets the macro tables and state (no macro running).
void mMacroReset(const INT4& flag);

// Runs the macro named on the current "%" line.
void mMacroInvoke(WorkArea& WORK);

// The macro language behind mMacroNextLine, mMacroReset and mMacroInvoke; the
// defaults are the behaviour described at the top: nextLine gives 1, reset has no
// tables to reset (mMacroReset resets the state words itself), invoke reports
// message 49 (see qvxservice.h for replacing it).
class MacroRunner {
 public:
  virtual ~MacroRunner() = default;
  virtual INT4 nextLine(char* /*line*/, INT4 /*length*/, INT4 /*width*/, WorkArea& /*WORK*/) { return 1; }
  virtual void reset(INT4 /*flag*/) {}
  virtual void invoke(WorkArea& WORK);
};
MacroRunner& mMacroRunner();
void mSetMacroRunner(MacroRunner* runner);  // nullptr restores the default
