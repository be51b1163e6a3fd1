// The command reader: every line the interpreter works on (command lines,
// continuation lines, subcommand lines, data lines) comes through here, from the
// Session window (the keyboard), an exec file or a running macro.
//
// RDCMDLN reads the next line for the parsed command's ReadMode: it shows the
// prompt that fits, waits for the line, writes it to the journal and the History
// window, finds the command word and has it looked up, echoes it where the echo
// rules want it, and hands the rest of the line to the argument grammar. A line
// ending in "&" or "++" continues on the next line, whose arguments are appended.
// GETINLN alone fetches one raw line from the current input unit; the TYPE
// command and the readers of other subsystems use it.
//
// The reader's state (EndOfInput, LineHeld, PromptKind, the journal unit and the
// echo switches) is in ReaderState (ReaderState.h); the line itself in ParsedCommand; the
// input and output routing in OutputLine.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Reads and parses the next line for the current ReadMode.
void RDCMDLN(WorkArea& WORK);

// READ's fast path for data files: with ReadMode 10 and a data file as the input,
// reads the next line; when it holds only plain numbers (see PlainNumbers.h) their
// values become the argument list directly, any other line goes through RDCMDLN
// by all its rules. True when the line was read so (or the file ended); false,
// with nothing read, where the reader's other work applies (the keyboard, a macro,
// an echo, a held line, another decimal point): then RDCMDLN reads it.
bool mReadPlainDataLine(WorkArea& WORK);

// Reads one line (lineNumber 1 for the first line of a command, above 1 for its
// continuation lines), takes its command word and looks it up. position: the
// column after the command word; wordEnd: the first blank after the word (0 when
// beyond the line's end).
void RDCMD(INT4& position, const INT4& lineNumber, INT4& wordEnd, WorkArea& WORK);

// Keeps the first length characters of the input line, a line about to be continued,
// in the parsed command's ContinuedText (followed by a blank).
void mKeepContinuedLine(INT4 length);

// Whether the line read last was refused as longer than the input width: a command,
// continuation or subcommand line with text past the width is not run cut; the
// reader prints "Command line too long - break the line into multiple lines." as an
// error line, a refused command line (or one of its continuation lines) keeps its
// command from running, and the line's ending (";", "&") is taken from its whole
// text so that the lines belonging to it are recognised.
bool mLastLineRefused();

// Shows the prompt for the mode (-1: none, and PromptKind 0).
void SHOWPROMPT(const INT4& mode);

// Fetches one raw line from the current input into line (length characters,
// blank padded); at most `width` columns count. count: for read modes 8 and 9,
// the number of leading columns kept (1 to 3; other values keep the line).
// ReaderState LineCut tells whether the source had more of the line than it keeps.
void GETINLN(char* line, const INT4& length, const INT4& width, const INT4& count, WorkArea& WORK);

// Replaces every tab character of the first width columns by a blank.
void DETAB(char* line, const INT4& width);

// Echoes InputLine by the echo rules.
void ECHOCMDLN();

// Echoes InputLine into the Session window whatever the switches say (in an
// interactive session); the data commands show a line taken from a file with it.
void ECHOFORCE();

// Writes "Continue? " into the Session window, not journalled.
void MOREPROMPTTEXT();

// Takes the queued startup-macro path as the line: "%" and the path.
void TAKEQUEUEDLINE(char* line, const INT4& width);

// Queues a startup macro's path as the next keyboard command line.
void QUEUELINE(const char* path, const INT4& length);

// The JOURNAL and NOJOURNAL commands.
void JOURNALCMD(WorkArea& WORK);
void NOJOURNALCMD();
