// When held-back DDE work may run, and the idle step that runs it (see DdeIncoming.h).
#include <windows.h>

#include <string>

#include "links/DdeAdvise.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "resources/ProgramStrings.h"

namespace {

// Drains the link manager's queued changes while nothing must wait; true when it ran.
bool ProcessQueuedChanges() {
  bool ran = false;
  while (!mDdeMustWait(nullptr)) {
    ran = true;
    if (!DMGR_ProcessQueuedTransactions()) break;
  }
  return ran;
}

}  // namespace

INT4 mDdeMustWait(Worksheet* worksheet) {
  if (mDdeIncomingState().bLinkOperationActive) return 0;
  DdeHost& host = mDdeHost();
  if (host.inputPending()) return 1;
  return host.readyForCommand(worksheet) ? 0 : 1;
}

INT4 mDdeRunLinkCommands(const char* text) {
  if (!text) return 0;
  if (!mDdeHost().submitCommandText(text)) return 0;
  if (!mDdeIncomingState().bCellsWritten && mDdeBreakRequested(MTRUE)) {
    mDdeAskBreak();
    mDdeHost().pollBreak(MFALSE);  // clears the break request
    return 0;
  }
  return 1;
}

INT4 mDdeIdleStep() {
  if (!mDdeIsLoaded() || mDdeMustWait(nullptr)) return 0;
  bool worked = false;
  mDdeShowIgnoredNote();
  DdeAdviseState& advise = mDdeAdviseState();
  if (advise.bServedDataChanged && mGetDdePrefs()->ExternalRequestDDELinkOpt == 0) {
    mDdeSignalChanges();
    advise.bServedDataChanged = false;
    worked = true;
  }
  if (mDdeServerState().executeQueueCreated) {
    std::string command;
    if (mDdeNextExecute(command)) {
      mDdeRunLinkCommands(command.c_str());
      return 1;
    }
  }
  if (ProcessQueuedChanges()) worked = true;
  return worked ? 1 : 0;
}

INT4 mDdeIsSystemTopic(const char* topic) {
  return topic && _stricmp(topic, mProgramString(IDS_DDE_SYSTEM_TOPIC)) == 0 ? 1 : 0;
}
