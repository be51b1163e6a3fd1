// The data commands' current row subset, as the session restart sees it.
#pragma once

// Clears the current worksheet's row subset: every row is selected again.
void mResetRowSubsetState();
