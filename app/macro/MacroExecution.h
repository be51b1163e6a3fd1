// The state of the running statement, shared by the executor, the reader's macro
// line source (MRLINE) and the conditions and DO loops.
#pragma once
#include <string>
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct MacroInvocation;

struct MacroExecution {
  MacroInvocation* run = nullptr;  // null while no macro runs
  INT4 file = 0;                   // the running routine's file
  INT4 routineStart = 0;           // its first code word
  INT4 tableBase = 0;              // code word of its statement table's word 0
  INT4 tableLength = 0;
  INT4 statementIndex = 0;         // word index of the current record
  INT4 lineCursor = 0;             // lines of the record handed out
  bool linesRanOut = false;        // the reader asked past the record's last line
  INT4 conditionFlag = 0;

  INT4 Word(INT4 k) const;         // word k (from 0) of the current record
  INT4 Lines() const;              // text lines of the current record
  std::string LineText(INT4 line) const;  // line (from 0) of the current record
  // The same line in the text store, valid until the store next moves.
  std::string_view LineView(INT4 line) const;
  void CopyLine(INT4 line);        // into the interpreter's line buffer
  void CopyFirstLine();
};
MacroExecution& mMacroExecution();

// The working values of one DO loop (a WHILE keeps those of the loop around it).
struct MacroLoop {
  INT4 position = 1;     // scan position within the DO's current line
  INT4 lineCursor = 0;   // the DO's line the range list has reached
  double start = 0.0;    // the current item: start + i * step, up to end
  double value = 0.0;
  double step = 0.0;
  double end = 0.0;
  INT4 turn = 0;         // i
  INT4 variable = 0;     // the loop variable: stored constant number
};

// The test of an IF, ELSEIF or WHILE record: true when some value of its
// expression below the missing value is not zero.
bool MCCOND(WorkArea& WORK);
// A fresh DO: its variable and first item; false after an error.
bool mDoHeader(MacroLoop& loop);
// The next value of the innermost DO, or conditionFlag 0 when its list is done.
void mDoStep(MacroLoop& loop);
// Gives the loop variable the loop's value.
void mSetDoVariable(const MacroLoop& loop);
