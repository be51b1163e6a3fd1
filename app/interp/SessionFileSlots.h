// The session files that OPNFIL opens by their kind's rules (SessionFileKinds.h):
// data files (kind 1), the legacy and portable worksheets (kinds 2 and 10), the
// output file (kind 4), the file TYPE lists (kind 11) and the design catalogues
// (kinds 18 and 19, in the program's folder). Input files take a level
// of the input stack (units 32 to 41 by level; the exec files' levels count towards
// its 10), output files one of 5 slots (units 50 to 54). A data file named
// TERMINAL takes a level or slot on the keyboard's or the screen's unit, which is
// never closed. The full name built for the file stays in the record for the
// caller.
//
// A file opened for output that is not appended to is written under a temporary
// name beside its target and moved over the target when it is closed without an
// error pending; a command that fails leaves the old file as it was, and the note
// "Existing file replaced." comes only once the file is. A read-only file is
// never written: "File or device cannot be written to".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "interp/SessionFileKinds.h"
#include "interp/SessionUnits.h"
#include "qvxtypes.h"

struct OpenSessionFile {
  INT4 unit = 0;   // 0: the slot is free
  INT4 kind = 0;
  INT4 given = 0;  // 1 when the command gave the name
  std::string name;       // the full name
  std::string temporary;  // the name written until the close ("" when written in place)
  bool replaces = false;  // an existing file is replaced: noted once it is
};

struct SessionFileSlots {
  static constexpr INT4 kInputLevels = 10, kOutputSlots = 5;
  static constexpr INT4 kFirstInputUnit = 32, kFirstOutputUnit = 50;
  std::vector<OpenSessionFile> inputs;                 // by level, the top last
  std::array<OpenSessionFile, kOutputSlots> outputs{};  // by slot
  std::string fullName;  // the full name last built by OPNFIL
};
SessionFileSlots& mSessionFileSlots();

// The one device check of a name that a command gives to open a file by: a reserved
// device name (mDeviceClass) is refused with the error line "Reserved Device Name"
// (the command fails). True when refused. OPNFIL makes it for every session file;
// the commands that open files by name otherwise (READ's file, the worksheet and
// project commands) make it before they touch the name.
bool mRefuseReservedDevice(const std::string& name);

// Whether OPNFIL opens and closes the kind here.
bool mOpensByKindRules(INT4 kind);

// The unit of the next input level: the first of units 32 to 41 not open (0 when
// all are); the files of every kind read on levels, exec files among them, share them.
INT4 mFreeInputLevelUnit();

// The name of a session file that is about to be opened, after the checks OPNFIL
// makes before anything is opened.
struct KindFileName {
  std::string name;     // the full name (FILENAME), or the device's name as given
  std::string shown;    // the name a "File not found" line shows
  bool given = false;   // the command gave a name
  DeviceClass device = DeviceClass::kFile;
};
// Checks the count of open files for the direction (10 input levels, exec files
// included: error 9; 5 output slots: error 97), the device the name stands for,
// and builds the full name: the kind's default when no name was given, its
// extension added to a name without one; an exec or macro file to be read whose
// name holds no "\" and is not in the current folder is looked for in the
// program's "MACROS\" folder. A worksheet whose title is the name stops the
// command. False after an error (recorded); true with the name otherwise.
bool mKindFileName(INT4 kind, INT4 direction, KindFileName& file);

// Opens (direction 1 input, 2 output) the session file of the kind named by the
// parsed command's file name (or the kind's default), as OPNFIL describes; unit
// receives its unit, -1 when the user declined to replace the file, and is left
// as it was after an error (recorded).
void mOpenKindFile(INT4 kind, INT4 direction, INT4& unit);
// Makes the checks OPNFIL makes before it opens a file of the kind for input,
// with the same errors, and stamps the file it would open (mUnitFileStamp): far
// cheaper than opening it. False after an error (recorded), and false without one
// when no file is there (opening it through OPNFIL then reports that).
bool mKindFileStamp(INT4 kind, FileStamp& stamp);
// Closes the unit (direction -1 an input level, which must be the top one; -2 an
// output slot, moving a temporary file over its target unless an error is pending).
void mCloseKindFile(INT4 direction, INT4 unit);
// Closes every level (mode 1), every slot (2) or both (3); an output file still
// written under a temporary name is dropped and its target left as it was.
void mCloseKindFiles(INT4 mode);
