// The upper layers' answers to the access layer (see AccessLayerServices.h).
#include "shell/AccessLayerServices.h"

#include "macro/MacroServices.h"

void mInstallAccessLayerServices() { mInstallMacroVariableQuery(); }
