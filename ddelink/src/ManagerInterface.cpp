// The exports of the link manager that start and end it and that open, close and
// use links: each checks its arguments, calls the client, server, table and queue
// parts and leaves the last error for the host.
#include <windows.h>
#include <ddeml.h>

#include <cstring>

#include "LinkManager.h"
#include "resource.h"

namespace qvxlink {

namespace {

// The manager's record; a zero record for handle 0.
MGRINFO ManagerOf(MHANDLE hManager) {
  MGRINFO info{};
  if (hManager)
    if (const auto* m = static_cast<const MGRINFO*>(mLock(hManager))) {
      // A copy is taken so that callers can make DDE calls without holding the manager block
      // locked.
      info = *m;
      mUnlock(hManager);
    }
  return info;
}

// A record built for a one-shot delivery or a queued value: the texts (false when
// one is 256 characters or more), placement values, update method and callback.
bool FillRecord(LINKITEM& link, const char* application, const char* topic, const char* item, const char* commands,
                const INT4 (&placement)[4], INT4 updateMethod, LINKUSERFN userFn) {
  // This check makes the unbounded copies below fit their 256-byte fields. Callers pass a
  // zero-filled Scratch record, so priority, status, action, manager and conversation stay zero
  // until the caller sets them.
  if (!mTextsFit(application, topic, item, commands)) return false;
  XDATA& x = link.xData;
  // Can fail even though each text fits: three texts of 250 characters give a name of 756, over
  // the 511 allowed.
  if (!mFormatLinkName(x.LinkName, application, topic, item)) return false;
  strcpy(x.Application, application ? application : "");
  strcpy(x.Topic, topic ? topic : "");
  strcpy(x.Item, item ? item : "");
  strcpy(x.Commands, commands ? commands : "");
  x.AnchorRow = placement[0];
  x.AnchorColumn = placement[1];
  x.EndRow = placement[2];
  x.EndColumn = placement[3];
  x.UpdateMethod = updateMethod;
  link.UserFn = userFn;
  return true;
}

// The handle of the named link, or 0 with last error 6 (also without a table).
MHANDLE NamedLink(const char* application, const char* topic, const char* item) {
  MHANDLE hLink = mLinkTableExists() ? mLookupLink(application, topic, item) : nullptr;
  if (!hLink) mSetLastError(DMGR_ERR_NO_LINK);
  return hLink;
}

// The text received for a request, freed when it goes.
class ReceivedText {
 public:
  // Takes over the handle. If locking fails, get() gives null but the destructor still frees the
  // block.
  explicit ReceivedText(MHANDLE handle) : handle_(handle), text_(handle ? static_cast<const char*>(mLock(handle)) : nullptr) {}
  ~ReceivedText() {
    if (text_) mUnlock(handle_);
    if (handle_) mFree(handle_);
  }
  ReceivedText(const ReceivedText&) = delete;
  ReceivedText& operator=(const ReceivedText&) = delete;
  const char* get() const { return text_; }

 private:
  MHANDLE handle_;
  const char* text_;
};

}  // namespace

// Returns 0 only when the request itself fails. Once a text has arrived the result is 1, even when
// no record could be built or queued, so a caller cannot take 1 as proof of delivery.
INT4 mQueueCurrentValue(UINT4 inst, const char* application, const char* topic, const char* item,
                        const char* commands, const INT4 (&placement)[4], INT4 updateMethod, LINKUSERFN userFn,
                        INT4 action, INT4 format) {
  MHANDLE hText = mIpcRequest(inst, application, topic, item);
  if (!hText) return 0;
  ReceivedText text(hText);
  Scratch<LINKITEM> link;
  if (!link.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 1;
  }
  if (FillRecord(*link, application, topic, item, commands, placement, updateMethod, userFn)) {
    link->xData.Action = action;
    link->xData.Priority = 1;
    link->xData.Status = LINK_ACTIVE;
    // The queue keeps its own copies of link and text, so the local record and the received text
    // can be released on return.
    mQueueAndProcessChange(LINK_CHANGE_DATA, *link, text.get(), format);
  }
  return 1;
}

}  // namespace qvxlink

using namespace qvxlink;

// Builds the manager in three steps: its memory block, the client instance, then the server
// registration. The last step needs a data callback and a service name of 1 to 255 characters; the
// poke callback may be null, in which case pokes are refused.
MHANDLE DMGR_Initialize(SERVERDATAFN userDataFn, SERVERPOKEFN userPokeFn, const char* serviceName) {
  MHANDLE hManager = mAlloc(0, sizeof(MGRINFO), MEM_MAY_FAIL);
  if (!hManager) {
    mSetLastError(DMGR_ERR_MEMORY);
    return nullptr;
  }
  MGRINFO info{};
  info.ClientInst = mIpcClientInitialize();
  if (info.ClientInst) info.hServerInfo = mIpcInitialize(serviceName, userDataFn, userPokeFn);
  // A null record stands for a failure of any step after the allocation, so one branch undoes them
  // all.
  auto* record = info.hServerInfo ? static_cast<MGRINFO*>(mLock(hManager)) : nullptr;
  if (!record) {
    // With a server handle present, only the lock can have failed, which counts as a memory error.
    // Otherwise the connection layer holds the reason.
    mSetLastError(info.hServerInfo ? DMGR_ERR_MEMORY : mIpcLastError());
    // Undone in the reverse order of creation, each part only if it was made.
    if (info.hServerInfo) mIpcTerminateServer(info.hServerInfo);
    if (info.ClientInst) DdeUninitialize(info.ClientInst);
    mFree(hManager);
    return nullptr;
  }
  *record = info;
  mUnlock(hManager);
  return hManager;
}

// Ends the manager's conversations and every link; a restart keeps the service
// registered and the client instance, a termination ends both and the handle.
static INT4 EndManager(MHANDLE hManager, bool terminate) {
  if (!hManager) return 1;
  // Copied before anything ends, because the instance and server handle are still needed while the
  // parts are taken down.
  const MGRINFO info = ManagerOf(hManager);
  // Conversations end before the links are deleted, since each hot link carries its link handle as
  // the user data of its notices.
  mIpcDisconnectAll(info.ClientInst);
  if (terminate)
    mIpcTerminateServer(info.hServerInfo);
  else
    mIpcRestartServer(info.hServerInfo);
  // The table belongs to the library and not to one manager, so this empties it whichever manager
  // is given.
  mDeleteAllLinks();
  if (terminate) {
    if (info.ClientInst) DdeUninitialize(info.ClientInst);
    mFree(hManager);
  }
  return 1;
}

INT4 DMGR_Terminate(MHANDLE hManager) { return EndManager(hManager, true); }

INT4 DMGR_Restart(MHANDLE hManager) { return EndManager(hManager, false); }

// Inserts the record, starts the hot link, stores the conversation in the record and, for an
// active link, fetches the first value. A failed start takes the record out again, so a returned
// handle had a conversation when it was opened.
MHANDLE DMGR_OpenExternalDataLink(MHANDLE hManager, const char* application, const char* topic, const char* item,
                                  INT4 anchorRow, INT4 anchorColumn, INT4 endRow, INT4 endColumn,
                                  const char* commands, INT4 updateMethod, LINKUSERFN userFn, INT4 priority,
                                  INT4 status, INT4 action) {
  const UINT4 inst = ManagerOf(hManager).ClientInst;
  Scratch<LINKITEM> record;
  if (!record.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return nullptr;
  }
  const INT4 placement[4] = {anchorRow, anchorColumn, endRow, endColumn};
  if (!FillRecord(*record, application, topic, item, commands, placement, updateMethod, userFn)) return nullptr;
  record->xData.Priority = priority;
  record->xData.Status = status;
  record->xData.Action = action;
  record->Manager = hManager;
  // The insert must come before the advise, because the link handle is the user data that
  // mLinkIpcProc receives with each notice.
  MHANDLE hLink = mInsertLink(*record);
  if (!hLink) return nullptr;

  void* hConv = mIpcStartAdvise(inst, application, topic, item, mLinkIpcProc, reinterpret_cast<MCALLERWORD>(hLink));
  // The table holds its own copy, so the conversation has to be written there and not into the
  // local record. The lock gives null if the handle has left the table meanwhile.
  if (LINKITEM* link = mLockLinkItem(hLink)) {
    link->Conversation = hConv;
    mUnlockLinkItem(hLink);
  }
  mSetLastError(mIpcLastError());
  if (!hConv) {
    mDeleteLink(hLink);
    mSetLastError(mIpcLastError());
    return nullptr;
  }
  // A hot link reports changes, so the value the item has now is requested separately. The result
  // is ignored: the link stays open if this request fails.
  if (status == LINK_ACTIVE)
    mQueueCurrentValue(inst, application, topic, item, commands, placement, updateMethod, userFn, action, CF_TEXT);
  return hLink;
}

INT4 DMGR_CloseExternalDataLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  if (!mLinkTableExists()) {
    mSetLastError(DMGR_ERR_NO_LINK);
    return 0;
  }
  MHANDLE hLink = mLookupLink(application, topic, item);
  if (!hLink) return 0;
  if (LINKITEM* link = mLockLinkItem(hLink)) {
    // The conversation is taken out of the record and the lock released before the advise is
    // stopped, so the record no longer names a conversation that is ending.
    void* hConv = link->Conversation;
    link->Conversation = nullptr;
    mUnlockLinkItem(hLink);
    if (hConv) mIpcStopAdvise(ManagerOf(hManager).ClientInst, hConv, item);
  }
  mDeleteLink(hLink);
  return 1;
}

// Sets the status first, then brings the host up to date: by a direct delivery if that works,
// otherwise through the change queue. Once the status is set the result is 1, whatever became of
// the data.
INT4 DMGR_ActivateLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  MHANDLE hLink = NamedLink(application, topic, item);
  if (!hLink || !mSetLinkStatus(hLink, LINK_ACTIVE)) return 0;
  LINKITEM* link = mLockLinkItem(hLink);
  if (!link) return 1;
  // The texts handed to the calls below come from this copy, so changes to the table record during
  // a delivery do not reach them.
  const LINKITEM copy = *link;
  const XDATA& x = copy.xData;
  const INT4 placement[4] = {x.AnchorRow, x.AnchorColumn, x.EndRow, x.EndColumn};
  // The direct request carries no commands and uses action 0; the queued fallback carries the
  // link's own commands and action. A 0 also comes back when the host stopped the delivery, and
  // the value is then requested a second time.
  if (!DMGR_RequestExternalData(hManager, x.Application, x.Topic, x.Item, x.AnchorRow, x.AnchorColumn, x.EndRow,
                                x.EndColumn, x.UpdateMethod, copy.UserFn))
    mQueueCurrentValue(ManagerOf(hManager).ClientInst, x.Application, x.Topic, x.Item, x.Commands, placement,
                       x.UpdateMethod, copy.UserFn, x.Action, CF_TEXT);
  mUnlockLinkItem(hLink);
  return 1;
}

// Changes the status alone; the conversation stays open, so DMGR_ActivateLink needs no new advise.
INT4 DMGR_FreezeLink(MHANDLE, const char* application, const char* topic, const char* item) {
  MHANDLE hLink = NamedLink(application, topic, item);
  return hLink ? mSetLinkStatus(hLink, LINK_INACTIVE) : 0;
}

// Requests the item and delivers it to userFn before returning, with no entry in the link table
// and no use of the queue. The result is that of the delivery, so 0 can also mean that the host
// stopped it or that userFn is null.
INT4 DMGR_RequestExternalData(MHANDLE hManager, const char* application, const char* topic, const char* item,
                              INT4 anchorRow, INT4 anchorColumn, INT4 endRow, INT4 endColumn, INT4 updateMethod,
                              LINKUSERFN userFn) {
  Scratch<LINKITEM> record;
  if (!record.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  const INT4 placement[4] = {anchorRow, anchorColumn, endRow, endColumn};
  // Null commands leave the Commands field empty, so action 0 delivers the start event, the cells
  // and the end event, but no command event.
  if (!FillRecord(*record, application, topic, item, nullptr, placement, updateMethod, userFn)) return 0;
  record->xData.Priority = 1;
  record->xData.Status = LINK_THAWING;
  record->xData.Action = 0;
  MHANDLE hText = mIpcRequest(ManagerOf(hManager).ClientInst, application, topic, item);
  if (!hText) {
    mSetLastError(mIpcLastError());
    return 0;
  }
  ReceivedText text(hText);
  return mDeliverLinkData(LINK_CHANGE_DATA, *record, text.get(), CF_TEXT);
}

INT4 DMGR_ExecuteExternalCommand(MHANDLE hManager, const char* application, const char* topic, const char* command) {
  char system[64] = {};
  // A missing topic becomes the system topic from the string resources. The buffer is declared
  // outside this block because topic points into it until the execute is done.
  if (!topic || !*topic) {
    mGetString(Module(), IDS_SYSTEM_TOPIC, system, sizeof system);
    topic = system;
  }
  if (strlen(topic) >= 512) return 0;
  if (mIpcExecute(ManagerOf(hManager).ClientInst, application, topic, command)) return 1;
  // The connection layer keeps its own error code; it is copied here so that DMGR_GetLastError
  // reports it.
  mSetLastError(mIpcLastError());
  return 0;
}

INT4 DMGR_Poke(MHANDLE hManager, const char* application, const char* topic, const char* item, const void* data,
               UINT4 size) {
  if (mIpcPoke(ManagerOf(hManager).ClientInst, application, topic, item, data, size)) return 1;
  mSetLastError(mIpcLastError());
  return 0;
}

// Gives 1 in every case, also without a manager, so the host cannot learn from it whether any
// client was notified.
INT4 DMGR_SignalServerDataChanges(MHANDLE hManager, const char* topic, const char* item) {
  if (hManager) mIpcPostAdvise(ManagerOf(hManager).hServerInfo, topic, item);
  return 1;
}
