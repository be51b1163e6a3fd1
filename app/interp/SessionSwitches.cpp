// The session switches (see SessionSwitches.h).
#include "interp/SessionSwitches.h"

SessionSwitches& mSessionSwitches() {
  static SessionSwitches switches;
  return switches;
}

// Sets fields singly because assigning a fresh SessionSwitches would also reset ProjectPrompt,
// CharGraphNoteDue and sessionModeFlag; keep the values equal to the header's defaults.
void mRestartSessionSwitches() {
  SessionSwitches& s = mSessionSwitches();
  s.ConstantTerm = 1;
  s.UpperCaseOutput = 0;
  s.FieldsPerLine = 6;
  s.CharGraphWidth = 57;
  s.CharGraphHeight = 17;
  s.TitlesOn = 1;
  s.ProfessionalGraphics = 1;
  s.groupWarning = 100;
  s.groupMaximum = 1000;
}
