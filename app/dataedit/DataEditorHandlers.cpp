// Handlers of WORKSHEET and VORDER (see DataEditorHandlers.h).
#include "dataedit/DataEditorHandlers.h"

#include "commands/DataEditorCommands.h"

namespace {

// Forwards both commands to their handler functions. The installed object is a function static, so
// the pointer handed over stays valid after installation returns.
class Handlers : public DataEditorCommands {
 public:
  INT4 worksheet(CDLQVXCommand& command) override { return mWorksheetCommand(command); }
  INT4 valueOrder(CDLQVXCommand& command) override { return mValueOrderCommand(command); }
};

}  // namespace

void mInstallDataEditorCommands() {
  static Handlers handlers;
  mSetDataEditorCommands(&handlers);
}
