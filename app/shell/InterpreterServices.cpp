// The upper layers' answers to the interpreter (see ProgramServices.h).
#include "shell/ProgramServices.h"

#include "graph/engine/GraphEngineServices.h"

void mInstallInterpreterServices() { mInstallEngineGraphCancel(); }
