// The overflow rule of the Session window: when its text nears the line capacity,
// the first half is saved to a file (or not, by the overflow options) and removed.
#pragma once
#include <string>

#include "qvxtypes.h"

// Bits of the overflow options.
inline constexpr INT4 kOverflowDiscard = 1;  // discard the contents
inline constexpr INT4 kOverflowSave = 2;     // save to the overflow file
inline constexpr INT4 kOverflowPrompt = 4;   // ask for a file name
inline constexpr INT4 kOverflowAppend = 32;  // append to the file (else overwrite)

// The options (from the Session preferences; discard until they are read).
INT4 mSessionOverflowOptions();
void mSessionSetOverflowOptions(INT4 options);
// The overflow file ("session.txt" in the program's start-up folder at the first
// overflow, or the file the user chose).
const std::string& mSessionOverflowFile();

// Runs the rule on the Session editor: lines 0 to LineCount / 2 are removed (all
// lines with all = 1), saved first as the options say. Result the answer of the
// question (IDNO when none was asked).
INT4 TerSaveOverflow(INT4 all);

// The rule's record: its options, whether the next overflow asks, the file.
struct SessionOverflowState {
  INT4 options = kOverflowDiscard;
  bool ask = true;          // the next overflow in prompt mode asks
  bool fileChosen = false;  // a file name was chosen
  bool firstTime = true;
  std::string file = "session.txt";
};
SessionOverflowState& mSessionOverflowState();
