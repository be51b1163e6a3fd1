// The exploratory-analysis commands' link to the character graphs' shared helpers,
// which lie beside them and use them: installed by the program at start-up (part of
// mInstallProgramServices).
#pragma once

void mInstallTablesLinks();
