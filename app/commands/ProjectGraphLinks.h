// The file layer's project graph steps answered by the optimizer: installed at
// start-up, since the optimizer lies beside the file layer, not below it.
#pragma once

void mInstallProjectGraphLinks();
