// The reader's state: how the last line was read, the prompt, the journal and the
// echo switches, the scan position and the last command line. The line itself is in
// the parsed command record (ParsedCommand.h).
#pragma once
#include <array>

#include "interp/InterpreterSizes.h"

struct ReaderState {
  // Result of the last read: 0 a line was read; 1 the current exec file or macro
  // input ended or could not be read; 2 the keyboard input ended.
  INT4 EndOfInput = 0;
  INT4 LineHeld = 0;      // the line in InputLine is parsed again by the next read
  INT4 ReadingInput = 0;  // on while a line is awaited or a parse routine reads further lines
  // The prompt last shown: 0 none, 1 "QVX > ", 2 "CONT> ", 3 "SUBC> ", 4 "DATA> ",
  // 5 none (store mode), 6 to 10 "QVX > "; 100 is added while a macro runs.
  INT4 PromptKind = 0;
  INT4 JournalUnit = 0;       // unit of the open journal file, 0 when none
  INT4 JournalThisLine = 1;   // the line being read goes to the journal and History
  INT4 EchoSwitch = 0;        // ECHO / NOECHO: echo lines read from exec files
  INT4 EchoToOutfile = 1;     // echo command lines into the output file
  INT4 SuppressEchoOnce = 0;  // the next line is not echoed (set by the data readers)
  INT4 LongLines = 0;         // lines from files are read up to 2048 characters, not 512
  // The last raw line had text past what its source keeps (512 characters typed or
  // from a file, 2048 with LongLines): that text was dropped.
  INT4 LineCut = 0;
  INT4 TerminalEcho = 0;      // echo the line to the terminal as it is read (set only by callers)
  INT4 DataNoEcho = 0;        // the data readers' request not to echo lines from files
  INT4 SessionEchoAllowed = 1;  // a terminal line may be shown although the command language is off
  static constexpr INT4 StoreUnit = 9;  // lines are copied here in read mode 20
  // The path of a startup macro, taken as the next keyboard command line after "%".
  struct {
    std::array<char, kFileNameLength> text = BlankText<kFileNameLength>();
    INT4 length = 0;
    INT4 flag = 0;
  } QueuedLine;
  INT4 scanPosition = 1;  // position (from 1) in the input line (the access layer reads it)
  // The characters of the input line last read that may be non-blank: past them the
  // line was filled with blanks. A line read from a file is as long as its text, so
  // the scans of a data line stop there instead of running over the whole buffer.
  INT4 lineFilled = kInputLineLength;
  // The columns of the input line past which it is blank, when the data reader's fast
  // path (mReadPlainDataLine) read it last; kInputLineLength once any other read may
  // have written it (RDCMDLN and GETINLN set it back). The next plain line then
  // blanks only what the line before it held.
  INT4 plainLineEnd = kInputLineLength;
  // The characters of the command line that RDCMD read last that may be non-blank
  // (kInputLineLength for a line held or not read by it): the command cycle looks for
  // the comment mark only there. RDCMDLN sets it back before it reads.
  INT4 commandLineFilled = kInputLineLength;
  bool lineRefused = false;      // the command line being read, or one of its continuation lines, ran past the width
  bool lastLineTooLong = false;  // the line read last ran past the width
  INT4 cutNotes = 0;             // notes of data cut at the width given in this command
};

ReaderState& mReaderState();

// What RESTART sets back: the journal closed, echo as a session starts.
void mRestartReaderState();
