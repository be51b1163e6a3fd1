// The editor's command identifiers (6000 to 6140), reached from the keys of the
// accelerator table "TERACCTABLE" and from the Session window's menus.
#pragma once
#include "resources/EditorCommandIds.h"

// Runs an editor command; false when the identifier has no action here (the
// window procedure then hands it to the default procedure). fromAccelerator is set
// when the command came from a key.
bool TerRunCommand(unsigned id, bool fromAccelerator);
