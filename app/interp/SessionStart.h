// The interpreter's session settings as the window side and the project files use
// them, and the input restore after a session restart.
//
// The settings block is the form in which the settings are saved with a project;
// it holds the values of a fresh session until a project's block is restored.
// Tests steer the input restore by installing an InputRestore of their own.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

constexpr INT4 kSessionSettingCount = 20;  // four-byte settings saved with a project
constexpr INT4 kSessionDoubleCount = 8;    // doubles saved beside them

// The interpreter's session settings, entry i (from 1) being element i - 1 of
// settings: 1 to 5 interpreter settings; 6 the output width; 7 the input width; 8 an
// interpreter setting; 9 the interactive flag; 10 to 13 interpreter settings; 14
// the professional graphics flag; 15 the group maximum; 16 the group warning level;
// 17 an interpreter setting; 18 to 20 the random-number generator's three seeds,
// which the block carries but the generator keeps (RandomNumbers.h). Entries 5 and
// 6 each have a mirror word.
struct SessionSettings {
  INT4 settings[kSessionSettingCount] = {0, 0, 0, 0, 0, 79, 160, 0, 1, 0, 0, 0, 0, 1, 1000, 100, 0, 0, 0, 0};
  INT4 setting5Mirror = 0;
  INT4 outputWidthMirror = 79;
  double doubles[kSessionDoubleCount] = {};
};
SessionSettings& mSessionSettings();

// The session settings for the project files: SESSAV copies the 20 settings into
// block, the generator's current seeds as entries 18 to 20; SESRST sets them from
// block (entry 5 and the output width, entry 6, also into their mirror words; the
// seeds into the generator when each lies in its generator's range, 1 to 32362,
// 31726 and 31656, else the generator keeps its seeds). SESDSV copies min(n, 8) of the doubles into values,
// SESDRS min(n, 8) values into them; n becomes min(n, 8); a negative n copies
// nothing.
void SESSAV(INT4* block);
void SESRST(const INT4* block);
void SESDSV(double* values, INT4& n);
void SESDRS(const double* values, INT4& n);

// After a session restart (the session reset is INITSESS, interp/MainLoop.h):
// clears the input-ended mark and the file-name length; input comes from the
// keyboard again.
void RESTIO();

// Where SESDSV and SESDRS find the block of 8 doubles: the interpreter's own block
// (SessionSettings::doubles) until the control charts install theirs, which holds
// the session's K values of the eight tests for special causes.
class SessionDoubleBlock {
 public:
  virtual ~SessionDoubleBlock() = default;
  virtual double* values();  // kSessionDoubleCount doubles
};
SessionDoubleBlock& mSessionDoubleBlock();
void mSetSessionDoubleBlock(SessionDoubleBlock* block);  // nullptr restores the default

// The input restore that RESTIO performs; the default is the one described above.
class InputRestore {
 public:
  virtual ~InputRestore() = default;
  virtual void restoreInput();
};
InputRestore& mInputRestore();
void mSetInputRestore(InputRestore* restore);  // nullptr restores the default
