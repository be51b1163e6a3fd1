// How the command table reaches the handlers of the data editor's
// definition-driven commands (WORKSHEET, VORDER): the data editor lies above the
// table, so it installs this interface at start-up (dataedit/DataEditorHandlers.h).
// Until it does, the default object stands in: it has no data editor to ask, so it
// answers like a command not built (message 49) and fails.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

class DataEditorCommands {
 public:
  virtual ~DataEditorCommands() = default;
  virtual INT4 worksheet(CDLQVXCommand& command);   // mWorksheetCommand
  virtual INT4 valueOrder(CDLQVXCommand& command);  // mValueOrderCommand
};
DataEditorCommands& mDataEditorCommands();
void mSetDataEditorCommands(DataEditorCommands* commands);  // nullptr restores the default
