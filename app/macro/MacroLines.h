// The macro line reader: MCLINE reads the next line of the macro file being
// compiled and classifies it by its first word (or first two words) into a source
// kind and, for the simple statements, a subcode; MCLABL reads the label of a GOTO
// or MLABEL statement.
#pragma once
#include <functional>
#include <string>

#include "qvxtypes.h"

// Source kinds.
enum MacroSourceKind : INT4 {
  kSrcCommand = -1, kSrcCall = 1, kSrcSimple = 2, kSrcGoto = 3, kSrcIf = 4, kSrcElseIf = 5, kSrcElse = 6,
  kSrcEndIf = 7, kSrcWhile = 8, kSrcEndWhile = 9, kSrcHeader = 10, kSrcEndMacro = 11, kSrcDo = 12,
  kSrcEndDo = 13, kSrcNext = 14, kSrcBreak = 15, kSrcLabel = 16, kSrcMConstant = 102, kSrcMColumn = 103,
  kSrcMMatrix = 104, kSrcDefault = 105, kSrcMFree = 107, kSrcPConstant = 112, kSrcPColumn = 113,
  kSrcPMatrix = 114, kSrcDecimal = 121,
};

// Subcodes of the simple statements (source kind 2).
enum MacroSubcode : INT4 {
  kSubZerr = 1, kSubPause = 2, kSubReturn = 3, kSubExit = 4, kSubInfo = 5, kSubStop = 6, kSubRestart = 7,
  kSubInteract = 8, kSubKkset = 9, kSubStore = 10, kSubMtype = 11, kSubSave = 12, kSubRetr = 13,
  kSubExec = 14, kSubMreset = 15, kSubKkname = 16, kSubKkcat = 17, kSubMtitle = 18, kSubTstmnx = 19,
  kSubNew = 20, kSubSplit = 21, kSubSubset = 22, kSubWorksheet = 23,
};

constexpr INT4 kMacroLineWidth = 160;  // columns of a macro line

// One line as MCLINE leaves it.
struct MacroLine {
  std::string text;       // the line, blank-padded to kMacroLineWidth (a longer line whole)
  INT4 kind = kSrcCommand;
  INT4 subcode = -1;
  bool endOfFile = false;
  INT4 first = 0;         // first non-blank position of the statement text (0: blank line)
  INT4 afterFirst = 0;    // position after the first token
  INT4 last = 0;          // last position of the statement text
};

// The lines of the file being compiled: true and the line's characters, or false
// at the end of the file.
using MacroLineFetch = std::function<bool(std::string&)>;

// Reads and classifies one line: skipBlank reads on past blank lines;
// subcommandLine says the line is a subcommand line of the statement before.
// count is increased for each non-blank line.
void MCLINE(const MacroLineFetch& fetch, bool skipBlank, MacroLine& line, INT4& count, bool subcommandLine);

// Classifies the statement text of the line (kind, subcode, afterFirst, last).
void mClassifyMacroLine(MacroLine& line, bool subcommandLine);

// Reads the label after position (the position after GOTO, TO or MLABEL): true
// for a label of one to eight digits, with labelEnd the position after it; else
// error 53.
bool MCLABL(const std::string& text, INT4 position, INT4 last, std::string& label, INT4& labelEnd);
