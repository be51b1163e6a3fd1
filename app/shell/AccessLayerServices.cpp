// The upper layers' answers to the access layer (see AccessLayerServices.h).
#include "shell/AccessLayerServices.h"

#include "graph/engine/GraphEngineServices.h"
#include "macro/MacroServices.h"

void mInstallAccessLayerServices() {
  mInstallMacroVariableQuery();
  mInstallEngineScratchColumns();
}
