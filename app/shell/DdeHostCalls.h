// Installs the program's answers to the DDE layer's requests (links/DdeHost.h).
#pragma once

void mInstallDdeHost();
