// The handlers of the data editor's definition-driven commands WORKSHEET and
// VORDER.
//
// WORKSHEET makes an open worksheet current or closes it (WorksheetCommand.h).
// VORDER sets the value order of text columns (ValueOrderCommand.cpp). The
// command table lies below the data editor, so it reaches them through the
// DataEditorCommands interface (commands/DataEditorCommands.h) that the program
// installs at start-up (mInstallDataEditorCommands).
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mWorksheetCommand(CDLQVXCommand& command);   // WORK
INT4 mValueOrderCommand(CDLQVXCommand& command);  // VORD

// 1 while the WORK command runs (the Data window then lets another worksheet
// become current during a command).
MBOOL mIsWorkCommandRunning();

// Installs these handlers behind the command table's DataEditorCommands.
void mInstallDataEditorCommands();
