// The accessors of the interpreter's state.
//
// The window side, the command-definition parser and the host call-backs never
// touch the interpreter's state records (interp/ReaderState.h, ExecLevels.h,
// SessionSwitches.h, CommandCycle.h) directly: they
// call these small routines, each of which returns or sets one value. Arguments
// are passed by reference, texts as FSTRING records followed by their allocated
// length; none of the accessors fails. The system constants' accessors (GETBIG,
// ...) are in qvxconsts.h.
#pragma once
#include "qvxbase.h"
#include "qvxconsts.h"

// ----------------------------------------------------------------- integer getters
INT4 GETNARG();  // number of arguments of the current command
INT4 GETIERR();  // the error count IERROR (> 0: the current command has failed)
INT4 GETINLL();  // input width
INT4 GETPRMT();  // prompt kind
INT4 GETINTR();  // interactive flag
INT4 GETTTYU();  // terminal input unit
INT4 GETINPU();  // current input unit
INT4 NOTTTY();   // 1 when the current input unit is not the terminal input unit
INT4 GETGRPW();  // group warning level
INT4 GETGRPX();  // group maximum
INT4 GETGOPN();  // layout flag
INT4 GETPROG();  // professional graphics flag
INT4 GETMACK();  // macro kind: 1 local, 2 global, other: none running
INT4 ISEXEC();   // 1 while a command file is open
INT4 GETOWID();  // output width
INT4 GETPCLQ();  // project-close query flag
INT4 ISSUBC();   // 1 when the character at the scan position of the input line is ";"
INT4 WRKAVL();   // free words of the work area minus a reserve of 10

// Kind code and value slot of argument i (from 1 to GETNARG(); not checked).
INT4 GETAKIND(const INT4& i);
INT4 GETAVAL(const INT4& i);

// -------------------------------------------------------------------------- texts
// No text accessor writes past the text's allocated length `textLength`.

// Copies the current command word into the text one character at a time, stopping
// after the first blank; result the position of that blank, or 4 without one.
INT4 GETCMDN(FSTRING text, const INT4& textLength);
// The same for the word of the graph command being drawn; result 4 always.
INT4 GETGCMD(FSTRING text, const INT4& textLength);
// Sets the current command word from the first four characters of the text.
void SETCMDN(FSTRING text, const INT4& textLength);
// Copies the 80-character last command line into the text (blank-padded when the
// text is longer); result the position of its last non-blank character, 0 when blank.
INT4 GETLSTC(FSTRING text, const INT4& textLength);
// Copies the 132-character input line into the text; length receives the line's
// length without trailing blanks; result 132.
INT4 CPYLINE(FSTRING text, const INT4& textLength, INT4& length);
// Copies the file-name buffer (its n characters) into the text with a zero
// character behind it when there is room; result n.
INT4 GETFNM(FSTRING text, const INT4& textLength);
// Sets the file-name buffer from the first `length` characters (1 to 260) of the text.
void SETFNM(FSTRING text, const INT4& textLength, const INT4& length);

// Sets the graph command word from the first four characters of the text,
// blank-padded; set by the graph engine.
void mSetGraphCommandWord(const char* word);

// ------------------------------------------------------------------------ setters
void SETGRPW(const INT4& n);
void SETGRPX(const INT4& n);
void SETRDMD(const INT4& mode);

// ------------------------------------------------------------ operations with logic
// The Session window's three-state flag: op 0 clears it, 1 sets it, 3 inverts it,
// any other op leaves it. Result the flag afterwards.
INT4 SETMODE(const INT4& op);
// result = 1 when the input has ended, when IERROR > 0 or when the character at the
// scan position is "."; else 0.
void ENDSUBC(INT4& result);
// op 1 pushes the unit on the command-file stack; any other op removes the lowest
// entry equal to the unit. The command-file flag follows the stack.
void EXCSTK(const INT4& op, const INT4& unit);
