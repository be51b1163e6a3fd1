// The data editor's definition-driven commands as the command table reaches them
// (see DataEditorCommands.h).
#include "commands/DataEditorCommands.h"

#include "interp/CommandsNotBuilt.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<DataEditorCommands> g_commands;
}  // namespace

INT4 DataEditorCommands::worksheet(CDLQVXCommand&) { return mHandlerNotBuilt("mWorksheetCommand"); }

INT4 DataEditorCommands::valueOrder(CDLQVXCommand&) { return mHandlerNotBuilt("mValueOrderCommand"); }

DataEditorCommands& mDataEditorCommands() { return g_commands.get(); }
void mSetDataEditorCommands(DataEditorCommands* commands) { g_commands.install(commands); }
