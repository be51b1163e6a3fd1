// The upper layers' answers to what the work area and access layer (compute) asks
// of them: each is declared as an interface in compute and installed here.
#pragma once

// Installs them all; part of mInstallProgramServices, and used by the tests of the
// lower layers that need the real behaviour.
void mInstallAccessLayerServices();
