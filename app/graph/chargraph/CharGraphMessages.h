// The numbered messages and severities that the character graph commands record
// (printed after the command from the interpreter's catalogue).
#pragma once
#include "qvxtypes.h"

namespace chargraph {

enum Message : INT4 {
  kIllegalArgument = 2,   // "Illegal argument."
  kNoData = 3,            // "No data in column."
  kIllegalCount = 4,      // n " is an illegal number of arguments."
  kTooFew = 8,            // n " is too few arguments."
  kNotColumn = 11,        // "Argument is a constant, but a column was expected."
  kLengths = 14,          // "Column lengths not equal."
  kNotEnough = 18,        // "Not enough data in column."
  kImpossible = 24,       // "Completion of computation impossible."
  kBadSubscript = 32,     // "Illegal value in subscript column."
  kIllegalSequence = 66,  // "Illegal sequence of arguments."
  kAllMissing = 181,      // "All missing values in one or more groups."
};

enum Severity : INT4 {
  kNote = 2,    // printed as a note; the command goes on
  kCancel = 3,  // the command counts an error
  kSevere = 4,  // the command counts an error and stores nothing
};

}  // namespace chargraph
