// The warning of the commands with several responses (the general linear model,
// the mixture regression) that the responses do not share their missing values.
#pragma once

// Writes the warning, each line forced to the screen, then an empty line.
void MISSWRN();
