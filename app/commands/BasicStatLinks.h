// The basic statistics' links to the data commands, which lie above them: installed
// by the program at start-up (part of mInstallProgramServices).
#pragma once

void mInstallBasicStatLinks();
