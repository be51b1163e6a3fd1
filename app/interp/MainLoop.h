// The interpreter's main loop: the command cycle, the session reset, STOP and
// RESTART, and the output title of each command.
//
// Start-up hands the program to MAINLOOP once the windows exist and gets it back
// when the session ends. Each turn resets the per-command state (NEWCMD), reads
// and parses the next line (RDCMDLN, Reader.h), prepares the command (PRECMD), has
// the dispatcher run it (EXECCMD, Dispatch.h) and reacts to its result: 1 stop
// the session, 2 restart it, 3 run the macro named on the line. An exec file that
// runs out is run again while its repeat count asks for it, then closed; the end of
// keyboard input stops the session. The macro language runs its commands through
// the same steps.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Runs the session until STOP.
void MAINLOOP(WorkArea& WORK);

// One command of the cycle: resets the per-command state, reads and parses the
// next line and runs it, STOP and RESTART included. The dispatcher's result (1
// STOP, 2 RESTART, 3 a macro invocation, which is left to the caller, 0 otherwise);
// -1 when the input ended (EndOfInput set) and nothing ran. The macro executor runs
// a macro's commands through it.
INT4 mReadAndRunCommand(WorkArea& WORK);
// The end of the current input: the keyboard stops the session; an exec file is
// read again while its repeat count asks for it, else closed.
void mEndOfCommandInput();

// The session reset: interpreter, output and session settings to their defaults
// and exec levels cleared (mResetSessionState, SessionReset.h), the work area
// committed and emptied, a clock-derived random base. Also used by NEW and when a
// project is opened.
void INITSESS(WorkArea& WORK);

// The per-command reset before a line is read; flag 1 also turns too-large values
// in the previous command's argument variables into the missing value.
void NEWCMD(const INT4& flag, WorkArea& WORK);

// Prepares the command that was just looked up: the title a graph of it takes, the
// command's severity and error count, the worksheet's notice that a command begins.
void PRECMD(WorkArea& WORK);

// Arms a title that was loaded and waits (TitleNumber < 0) when no error is counted.
void ARMTITLE();
// Prints the pending output title; every command's output starts with it.
void PUTTITLE();

// RESTART: after the project-close and graph-closing questions, the session reset
// and the startup file.
void RESTARTCMD(WorkArea& WORK);
// After the session reset: opens the startup file (STARTUP.MAC or STARTUP.QVX).
void OPENSTARTUP();

// STOP: ask 0 asks the project-close question first (a refusal leaves stop 0);
// the session files are closed and the frame is asked to close. stop = 1.
void STOPCMD(const INT4& ask, INT4& stop);
