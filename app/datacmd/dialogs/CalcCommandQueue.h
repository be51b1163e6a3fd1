// How the calculator and the Subset Worksheet dialog hand their command text to the
// Session window: whole lines in slot 2, never cut. A line wider than the session's
// input width is preceded by the input-width command for 160 columns in slot 0, with
// the warning the command generator gives; a line wider than 160 columns cannot be
// read at all and is refused before anything is queued.
#pragma once
#include <string>

// 1 when every line of text fits the widest input (160 columns); else 0 after the
// generator's too-long warning.
int mCommandLinesFit(const std::string& text);
// Queues text (lines ended by line feeds, the last one too) in slot 2 after a reset
// of the Session window's command buffer, and sets the pending-command flag.
void mQueueDialogCommandText(const std::string& text);
