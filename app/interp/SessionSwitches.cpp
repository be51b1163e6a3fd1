// The session switches (see SessionSwitches.h).
#include "interp/SessionSwitches.h"

namespace {
SessionSwitches g_switches;
}  // namespace

SessionSwitches& mSessionSwitches() { return g_switches; }

void mRestartSessionSwitches() {
  SessionSwitches& s = g_switches;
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
