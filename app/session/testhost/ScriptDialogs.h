// Dialogs in the windowless Session host's scripts. A line
//   #!dialog ID BOX=VALUE ...
// opens dialog ID as its menu item would, puts the values into its boxes (an edit
// box's value a text in double quotes, a doubled quote standing for one; any other
// box a number) over its current values (its defaults, or the values it was last
// given in the run) and presses OK. The command text it generates is then taken
// line by line as the Session window takes it, as if typed. A box the dialog refuses
// shows its warning as a box line and the dialog ends as Cancel. When the dialog
// asks for a file name, the next script line "#!file NAME" gives it (any other line:
// the file dialog is cancelled).
#pragma once
#include "interp/TranscriptHost.h"

namespace scriptdialogs {

// Installs the line source and the file dialog on the host for the run; Uninstall
// puts the program's file dialog back.
void Install(TranscriptHost& host);
void Uninstall(TranscriptHost& host);

}  // namespace scriptdialogs
