// What follows the reading of a design record from a worksheet file: the design
// becomes the current one, gets fresh analysis settings (a stored analysis record
// read after it replaces them) and an empty fitted model list of its family.
#pragma once

class Worksheet;

void mDOEAfterDesignRead(Worksheet& worksheet);
// Installs mDOEAfterDesignRead as what the worksheet files call after a design
// record was read; called at start-up.
void mInstallDesignReadNotices();
