// The session switches: the settings commands such as CONSTANT, UC, TITLE, WIDTH and
// OW change and RESTART sets back, the grouping commands' limits and the Session
// window's mode flag.
#pragma once
#include "qvxtypes.h"

struct SessionSwitches {
  INT4 ConstantTerm = 1;          // CONSTANT / NOCONSTANT
  INT4 UpperCaseOutput = 0;       // UC / LC
  INT4 TitlesOn = 1;              // TITLE / NOTITLE: output titles are loaded and printed
  INT4 ProfessionalGraphics = 1;  // 1 high-resolution graph commands, 0 character graphs
  INT4 ProjectPrompt = 1;         // STOP and RESTART ask to save a changed project
  INT4 CharGraphWidth = 57;       // WIDTH
  INT4 CharGraphHeight = 17;      // HEIGHT
  INT4 FieldsPerLine = 6;         // numbers per output line, set with OW
  INT4 CharGraphNoteDue = 1;      // GSTD has not yet printed its note on character graphs
  INT4 groupWarning = 100;        // an interactive command asks before handling more groups
  INT4 groupMaximum = 1000;       // grouping fails above this many groups
  INT4 sessionModeFlag = 0;       // the Session window's three-state flag (SETMODE)
};

SessionSwitches& mSessionSwitches();

// What RESTART sets back: the switches as a session starts (the project question,
// GSTD's note and the mode flag stay).
void mRestartSessionSwitches();
