// The output line: every line that the interpreter and the statistical commands
// print is composed here, column by column, and then ended.
//
// A command puts texts, characters and formatted numbers (NumberFormat.h) at the
// current column and ends the line with OUTLINE. Ending the line does the page
// accounting (Paging.h), sends the line to the Session window (the terminal unit)
// and to the output file when one is open, and clears it for the next line.
// OUTFLUSH ends a line that must be seen (errors, notes): it reaches the Session
// window even with BRIEF 0, after a cancel and while the terminal is switched off
// for an output file.
//
// There is exactly one OutputLine in the program (mOutputLine()). Its default
// member values are the session defaults that the session reset sets.
//
// Columns count from 1; column c of the line is Text[c - 1]. The line holds 515
// columns; a sent line holds at most the columns LeftMargin to 513. The current
// column is clamped to the buffer: a put beyond column 515 writes nothing, and no
// operation moves Column or HighColumn past 515.
//
// All operations take their arguments by reference; text arguments are
// blank-padded character values of at least the given count (no terminator
// needed).
#pragma once
#include <array>

#include "qvxtypes.h"

constexpr INT4 kOutputColumns = 515;    // columns of the line buffer
constexpr INT4 kLastSentColumn = 513;   // columns 514 and 515 are never sent
constexpr INT4 kTerminalUnit = 6;       // the unit that stands for the Session window
constexpr INT4 kKeyboardUnit = 5;       // the unit that stands for keyboard input

struct OutputLine {
  // The line itself.
  std::array<char, kOutputColumns> Text = BlankLine();
  INT4 Column = 1;      // column where the next character goes
  INT4 HighColumn = 1;  // furthest column reached since the line was last cleared
  INT4 LeftMargin = 1;  // first column of every line
  INT4 RightEndColumn = 0;  // right end of a character grid (width + 1), set by OGRIDW

  // Routing.
  INT4 TerminalUnit = kTerminalUnit;
  INT4 KeyboardUnit = kKeyboardUnit;
  INT4 OutputUnit = kTerminalUnit;  // where ended lines go: the terminal or the output file's unit
  INT4 InputUnit = kKeyboardUnit;   // where commands are read: the keyboard, an exec file or a macro
  MBOOL AlsoTerminal = MTRUE;       // with an output file open, lines go to the Session window too
  MBOOL ForcedLine = MFALSE;        // on only while OUTFLUSH ends a line
  INT4 BriefLevel = 2;              // 0 to 6; at 0 no line is sent unless forced
  INT4 OutputWidth = 79;            // width commands lay their output out to (30 to 132)
  INT4 SessionWidth = 79;           // width of the OW command; OutputWidth returns to it
  MBOOL Interactive = MTRUE;        // pause with a prompt rather than page breaks with form feeds

  // Paging.
  INT4 ScreenHeight = 0;   // lines per screen page when interactive; 0 = never pause
  INT4 BatchHeight = 60;   // lines per page when not interactive
  INT4 FileHeight = 60;    // lines per page of the output file
  INT4 PageLength = 0;     // page length in force; 0 = no paging
  INT4 PageLine = 1;       // line number on the current page
  INT4 ScreenLine = 1;     // line number on the current screen page
  INT4 FileLine = 1;       // line number on the current output-file page
  INT4 PageNumber = 1;     // counted up at every page break
  MBOOL StopPrinting = MFALSE;  // the user answered N at the More prompt: no line is sent

  static constexpr std::array<char, kOutputColumns> BlankLine() {
    std::array<char, kOutputColumns> text{};
    text.fill(' ');
    return text;
  }
};

// The one output line of the program.
OutputLine& mOutputLine();

// ------------------------------------------------------------------ the line buffer
// LeftMargin = 1 and the whole line blank; Column = HighColumn = 1.
void OUTRESET();
// Blanks the columns LeftMargin to HighColumn - 1 (HighColumn first raised to
// Column); Column = HighColumn = LeftMargin.
void CLEARLINE();

// ------------------------------------------------------------------------- puts
// Puts the first n characters of text; nothing for n < 1.
void OUTTEXT(const INT4& n, const char* text);
// Puts the n single characters of the array.
void OUTCHARS(const char* chars, const INT4& n);
// Puts the characters up to the last non-blank one of the n (at least 1); an
// all-blank array puts one blank.
void OUTTRIM(const char* chars, const INT4& n);
// Puts one character.
void OUTCHAR(const char& c);
// Puts the first FileNameLength characters of a file name (the length the file-name
// reader holds for the current command).
void OUTFNAME(const char* fileName);
// Puts the locale's output list separator.
void OUTLISTSEP();
// Moves the column n places on, leaving the columns as they are.
void OUTSKIP(const INT4& n);
// Moves to the n-th column counted from the margin (back is allowed); the furthest
// column reached is raised to include it.
void OUTTAB(const INT4& n);
// 1 when n more characters end at or before column OutputWidth, else 0.
INT4 OUTFITS(const INT4& n);

// -------------------------------------------------------------------- line ends
// Ends the line: page accounting, sent to the output unit (and the terminal when
// an output file is open and AlsoTerminal is on), counted and cleared.
void OUTLINE();
// Ends the line as a forced line (terminal on, BRIEF 2, passes a cancel).
void OUTFLUSH();
// Ends the line for one unit: sent there and `count` added to the line counters;
// cleared when clear = 1, kept for a second unit otherwise.
void OUTLINEU(const INT4& unit, const INT4& clear, const INT4& count);
// Sends the current line to one unit without clearing it.
void OUTSEND(const INT4& unit);

// ------------------------------------------------------------------------ others
// When AlsoTerminal is on and BriefLevel >= 1, brings the Session window forward.
void SHOWSESS();
// Copies the 80-character title into the parsed command's TitleText and sets
// TitleNumber to -1: a title is pending; the title writer prints it before the
// command's first output.
void SETTITLE(const char* title);
// Prints "* ERROR * " and the first n characters of the text as a forced line, then
// records message 0 with severity 4: the command counts an error and stops.
void OUTERROR(const INT4& n, const char* text);
