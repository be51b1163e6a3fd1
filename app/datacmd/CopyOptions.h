// The options of one COPY command, from its parse to the end of its execution: the
// argument form, the row counts of the inputs, the USE and OMIT selections and the
// inputs as they stood when the command began.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "datacmd/RowSelection.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// A value condition: the rows whose value in a column lies in one of the pairs.
struct CopyCondition {
  INT4 column = 0;
  bool text = false;
  std::vector<std::pair<double, double>> pairs;  // numbers; the missing value as (missing, missing)
  std::vector<std::string> texts;
};

struct CopyArgument {
  INT4 kind = 0;  // 1 a value, 2 stored constant, 3 column, 4 matrix
  INT4 ref = 0;
  double value = 0.0;  // a value's or stored constant's number
  bool isText = false; // a text literal or a stored text constant
  bool defined = true; // false for a stored constant that holds nothing
  std::string text;
};

// Argument i (from 1) of the current command with its value or text.
CopyArgument mCommandArgument(INT4 i, WorkArea& WORK);

struct CopyOptions : CommandOptions {
  INT4 form = 0;           // 1 to 7, see CopyCommand.cpp
  INT4 smallest = 0;       // smallest and largest row count of the inputs
  INT4 largest = 0;
  INT4 textWidth = 0;      // form 7: the widest text value
  std::vector<CopyArgument> args;
  std::optional<std::vector<RowRange>> useRows, omitRows;
  std::optional<CopyCondition> useValues, omitValues;
  INT4 areaWords = 0;      // words of the 200-word condition area in use
  bool subcommands = false;
  bool failed = false;     // a subcommand cancelled the command
  std::vector<LocatedColumn> inputs;  // form 1: each input column, forms 2 and 4: each matrix column, as it stood
};

// Flags the rows 1 to the largest input row count by the USE and OMIT selections;
// returns the flags (1 copied, 0 left out).
std::vector<char> COPYROWFLAGS(const CopyOptions& s);
