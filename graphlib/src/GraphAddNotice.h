// The notice that a graph file opened from Manage Graphs is added to the current
// project as a copy: the host's "ADDDATATOFILE" dialog, which the user can switch
// off with its check box ("ShowAddGraphMsg" of section "General" of the host's
// settings file).
#pragma once
#include <string>

#include "qvxgraf.h"

// The host's settings file: the library state's, else QVXAPP.INI beside the program.
std::string mGraphHostProfile();
// Shows the notice unless it is switched off; false when the user cancelled it.
bool mGraphAddGraphNotice(MHWND owner);
