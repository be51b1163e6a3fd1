// The read state of the data commands (READ, SET, INSERT and the conversion of
// text to numbers) that the free-format number reader of the interpreter consults.
//
// It is plain state kept with the interpreter, whose number reader counts in it: the
// data commands set it around each read (both message counters to 0 before a
// read, the TAB switch and the tab reader's line state while reading, the matrix
// switch when the values go into a matrix); the number reader counts its messages
// here.
#pragma once
#include "qvxtypes.h"

struct DataReadState {
  INT4 NumErrorCount = 0;    // number errors reported in the current read
  INT4 NumWarningCount = 0;  // number warnings reported in the current read
  INT4 TabFields = 0;        // 1 while READ's TAB subcommand is in force: fields are tab-separated
  INT4 TabLineState = 0;     // the tab reader's line state: 1 after it has stored a whole line
  INT4 ReadIntoMatrix = 0;   // 1 when the values go into a matrix rather than columns
};

// The one read state of the program.
DataReadState& mDataReadState();
