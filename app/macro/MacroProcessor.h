// The process-wide state of the macro processor: the switches the session sets
// (SWAP, PLUG, DEBUG), the pause mark and the severities the macro error reporter
// keeps. The kind of the running macro and the unit its lines are read from are
// kept where the interpreter reads them (CommandCycleState::macroKind and
// MacroSessionState::inputUnit).
#pragma once
#include <array>

#include "qvxtypes.h"

constexpr INT4 kMacroMessages = 58;  // codes of the macro error reporter

struct MacroProcessor {
  INT4 swapOn = 0;   // SWAP: compiled code may go to the swap file
  INT4 swapUnit = 0;
  INT4 plugOn = 0;   // PLUG: a failed statement ends its routine, not the macro
  INT4 debugOn = 0;  // DEBUG: compilation and execution announce themselves
  INT4 pauseOn = 0;  // 1 while the executor is in PAUSE mode
  INT4 worstSeverity = 0;
  INT4 lastSeverity = 0;
  INT4 userDecimal = -1;    // 1 when the user's input decimal was "," at invocation
  INT4 userSeparator = -1;  // 1 ".", 2 ";", else -1
  std::array<INT4, kMacroMessages + 1> messageCounts{};  // per message code
};
MacroProcessor& mMacroProcessor();

// Whether the macro error reporter's last report was an error (severity above 2).
inline bool MacroReportFailed() { return mMacroProcessor().lastSeverity > 2; }

// The macro kind: 1 local, 2 global, -99 none (the interpreter's word).
INT4& mMacroKind();
// The unit a running macro's lines are read from; -99 when none.
INT4& mMacroUnit();
