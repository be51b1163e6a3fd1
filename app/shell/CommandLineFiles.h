// The files named on the program's command line.
//
// The command line is split into arguments by the platform's own rules
// (CommandLineToArgvW: quotes group a name with blanks, and dots may appear
// anywhere in a path), each argument is upper-cased, and a first argument "/P"
// (any case, with the file name following as the next argument or directly after
// it) asks to print that one file and end. The names wait in a queue the program
// owns; the frame's private messages only say "take the next name", so a message
// carries no address and one posted by another process opens nothing it names.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "qvxtypes.h"

// Frame messages of the command-line files (see Frame_w.cpp).
inline constexpr UINT4 kFramePrintFile = 0x858;    // open the queued file for printing
inline constexpr UINT4 kFramePrintNow = 0x859;     // wParam the print kind: print and close
inline constexpr UINT4 kFrameOpenFile = 0x85A;     // open the next queued file
inline constexpr UINT4 kFrameProjectChanged = 0x85B;
inline constexpr UINT4 kFrameOpenAllFiles = 0x85C;  // queue a kFrameOpenFile for every queued file

struct CommandLineRequest {
  bool print = false;               // "/P": print the one file and end
  std::vector<std::string> files;   // upper-cased names, in command-line order
};

// Splits the arguments part of a command line (without the program's name).
CommandLineRequest mSplitCommandLine(const wchar_t* arguments);
// The same for the running program's own command line.
CommandLineRequest mSplitProcessCommandLine();

// Start-up's classification: keeps the names of the request in the program's queue
// and answers kFramePrintFile for a print request (the queue then holds the one
// file to print), 0 otherwise.
UINT4 mClassifyCommandLine(const CommandLineRequest& request);

// The names still waiting.
size_t mQueuedCommandLineFiles();
// Takes the next waiting name; false when none waits.
bool mTakeCommandLineFile(std::string& name);
// Posts the frame one kFrameOpenFile for every waiting name; the count posted.
INT4 mPostCommandLineFiles(MHWND frame);

// The state record of the queue: the files still to open, first first.
struct CommandLineFilesState {
  std::deque<std::string> queue;
};
CommandLineFilesState& mCommandLineFiles();
