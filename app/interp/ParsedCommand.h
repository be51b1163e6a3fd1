// The parsed command record: everything the interpreter keeps about the line it is
// working on. There is exactly one for the whole process.
//
// So far the record holds the fields that the command lookup fills and the
// dispatcher reads: where the command word was found, its attribute fields, its
// output title and the word by which a parse routine tells its execution routine
// whether to run. The reader, the argument grammars and the subcommand reader add
// their fields here as they are built. Until then the command word, the argument
// count and the read mode are kept in the interpreter's state (commandWord,
// argumentCount and readMode of InterpreterState.h), where the accessors of the
// window side already read them; they move here with the rest of the record.
#pragma once
#include <array>

#include "qvxtypes.h"

constexpr INT4 kTitleLength = 80;  // characters of an output title

struct ParsedCommand {
  // The command word of the last line read as a command line (not a subcommand or
  // data line), four characters, blank-padded.
  std::array<char, 4> MainCommandWord = {' ', ' ', ' ', ' '};
  INT4 CommandTable = 0;  // 1 to 8: the table where the word was found; 0 not found
  INT4 CommandEntry = 0;  // entry number within that table
  // 1 = the command is not to be carried out, 0 = carry it out (set by the parse
  // routine). For a table-1 command the lookup stores the function's kind here.
  INT4 SkipExecution = 1;
  INT4 Table1Function = 0;  // function within its kind for a table-1 command; a variant word otherwise
  INT4 ParseStyle = 1;      // 1 free grammar, 2 strict grammar
  INT4 ArgumentMode = 1;    // 1 the arguments are parsed, 2 the line is left to the command
  INT4 TextColumnsAccepted = -1;  // 1 accepted, 0 refused, -1 before the lookup
  INT4 CommandState = 0;    // 0 not looked up or unknown, 1 looked up, -1 refused
  // Output title: string 29000 + the number; negative while a loaded title waits
  // to be printed; 0 no title.
  INT4 TitleNumber = 0;
  std::array<char, kTitleLength> TitleText = BlankTitle();

  static constexpr std::array<char, kTitleLength> BlankTitle() {
    std::array<char, kTitleLength> text{};
    text.fill(' ');
    return text;
  }
};

// The one parsed command record of the program.
ParsedCommand& mParsedCommand();
