// The kinds of session file and the rules OPNFIL applies to a name before it opens
// anything: each kind's extension, default name and status lines, the device a
// name stands for, the full name built from the command's file name, and what is
// done with a file that already exists. The routines here open nothing; they are
// kept apart from the opening so that each rule can be tested on its own.
#pragma once
#include <string>

#include "qvxbase.h"
#include "qvxtypes.h"

// The kinds of session file, by their number.
constexpr INT4 kKindDataFile = 1;
constexpr INT4 kKindLegacyWorksheet = 2;
constexpr INT4 kKindExecFile = 3;
constexpr INT4 kKindOutputFile = 4;
constexpr INT4 kKindJournal = 7;
constexpr INT4 kKindMacroFile = 8;
constexpr INT4 kKindStartupFile = 9;
constexpr INT4 kKindPortableWorksheet = 10;
constexpr INT4 kKindTypedFile = 11;
constexpr INT4 kKindTwoLevelCatalogue = 18;
constexpr INT4 kKindPlackettBurmanCatalogue = 19;
constexpr INT4 kKindGraphSave = 22;
constexpr INT4 kKindMacroText = 24;
constexpr INT4 kKindGraphMessages = 25;
constexpr INT4 kKindProject = 26;

// One row of the kinds' table: the 4-character extension added to a name without
// one ("" none), the default name (nullptr none), and the status lines that name a
// file opened for input and for output (nullptr none).
struct SessionFileKind {
  INT4 kind;
  const char* extension;
  const char* defaultName;
  const char* inputLine;
  const char* outputLine;
};
// The row of the kind; kinds outside 1 to 26 get the row of "any other" kind (no
// extension, the default name "QUORVEX.QXW", no status lines).
const SessionFileKind& mSessionFileKind(INT4 kind);

// What a name stands for: decided by its first eight characters, upper-cased and
// blank-padded: "TERMINAL" the keyboard or the screen, "TAPE" (first four) the tape
// unit, "PRINTER" (first seven) the printer; a reserved device name of
// mFIsDeviceName is refused; everything else is a file.
enum class DeviceClass { kFile, kTerminal, kTape, kPrinter, kReserved };
DeviceClass mDeviceClass(const std::string& name);

// 1 when the name, trailing blanks removed and upper-cased, is one of the reserved
// output device names "CON", "USER", "PRN", "COM1", "LPT1", "NUL", "AUX", "ERR",
// "LINE"; 0 otherwise (an empty name too).
INT4 mFIsDeviceName(FSTRING name);

// What is done with an output file that exists: 0 write over it without a note, 1
// append, 2 replace it with a note, 3 keep it (refuse), 4 ask. Looked up by kind,
// by whether the session is interactive and by whether a name was given; the
// replace choice of the command (3 NORE turns 2 and 4 into 3, 2 REPL turns 4 into
// 2, 0 none) applies after.
INT4 mExistingFilePolicy(INT4 kind, bool interactive, bool nameGiven, INT4 replaceChoice);

// The full name of a session file (FILENAME): the given name (empty when none) or
// the kind's default, with the kind's extension added to a name without one (no
// "." after its last "\"). fullName receives the name, isDefault 1 when the default
// was taken. When the name plus its extension would pass 260 characters the two
// note lines are printed and the name kept. Result 0, or the message number that
// refuses the name (92: longer than 260 characters, or not usable as a file name).
INT4 FILENAME(INT4 kind, const std::string& given, bool addExtension, std::string& fullName, INT4& isDefault);

// The status line of a file opened (FILESTAT): the kind's line for the direction (1
// input, 2 output) followed by the name, and for an output file that existed and
// is appended to (policy 1) the note "* NOTE  * Appending to existing file.". A
// file that replaces one (policies 2 and 4) is noted by mReplacedNote once the
// replacement is done.
void FILESTAT(INT4 kind, INT4 direction, const std::string& name, INT4 policy, bool existed);
// The line "* NOTE  * Existing file replaced.".
void mReplacedNote();
