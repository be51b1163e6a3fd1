// The client half of the link manager: one-shot requests, executes and pokes, each
// on a conversation of its own, and the hot links of links, whose updates and ends
// arrive through the client callback.
#include <windows.h>
#include <ddeml.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "LinkManager.h"

namespace qvxlink {

namespace {

// Failures in this code set it and no successful call resets it, so the value tells something only
// right after a call that reported failure.
INT4 g_ipcError = 0;
// One table serves the conversations of all DDE instances, which is why each record carries its
// Inst and the walks below compare it.
MHANDLE g_conversations = nullptr;  // client conversation table, created at the first hot link

constexpr INT2 kConversationBuckets = 32;

// "HConv_" and the whole conversation handle as an unsigned number.
void ConvName(HCONV hConv, char (&key)[40]) {
  // A handle of 0x1A2B gives "HConv_6699". Even a 64-bit handle needs at most 6 + 20 characters
  // and the terminator, 27 in all, so 40 cannot truncate a key and make two conversations share
  // it.
  snprintf(key, sizeof key, "HConv_%" PRIuPTR, reinterpret_cast<uintptr_t>(hConv));
}

bool Given(const char* text) { return text && *text; }

// A DDE string handle, freed when it goes.
class StringHandle {
 public:
  // Null or empty text gives a null handle, as does a failed creation; callers test get() before
  // they pass the handle on.
  StringHandle(DWORD inst, const char* text)
      : inst_(inst), hsz_(Given(text) ? DdeCreateStringHandleA(inst, text, CP_WINANSI) : nullptr) {}
  ~StringHandle() {
    if (hsz_) DdeFreeStringHandle(inst_, hsz_);
  }
  // A copy would free the same string handle a second time.
  StringHandle(const StringHandle&) = delete;
  StringHandle& operator=(const StringHandle&) = delete;
  HSZ get() const { return hsz_; }

 private:
  DWORD inst_;
  HSZ hsz_;
};

// A hot link of the instance with the service on the topic, or null. Wine's DDEML
// gives an instance no second conversation with one service on one topic, so a
// one-shot transaction borrows the hot link's conversation there.
HCONV OpenHotLinkWith(DWORD inst, HSZ service, HSZ topic) {
  if (!g_conversations) return nullptr;
  struct Search {
    DWORD inst;
    HSZ service, topic;
    HCONV found;
  } search{inst, service, topic, nullptr};
  // The captureless lambda can reach the search only through the word argument, so the address of
  // the local struct travels there; it stays valid because the walk ends before this function
  // returns.
  mHashEnumItems(
      g_conversations,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        auto* s = reinterpret_cast<Search*>(word);
        const auto* info = static_cast<const IPCINFO*>(mHashLock(g_conversations, hItem));
        if (!info) return 1;
        CONVINFO ci{};
        ci.cb = sizeof ci;
        // The first match is kept. The query must succeed before the comparisons, since it fills
        // the string handles they read, and DdeCmpStringHandles gives 0 for equal names without
        // regard to case.
        if (!s->found && info->Inst == s->inst &&
            DdeQueryConvInfo(static_cast<HCONV>(info->hConv), QID_SYNC, &ci) &&
            DdeCmpStringHandles(ci.hszSvcPartner, s->service) == 0 && DdeCmpStringHandles(ci.hszTopic, s->topic) == 0)
          s->found = static_cast<HCONV>(info->hConv);
        mHashUnlock(g_conversations, hItem);
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&search));
  return search.found;
}

// A conversation for one transaction: its own, disconnected when it goes, or a hot
// link's, which stays.
class Conversation {
 public:
  Conversation(HCONV hConv, bool borrowed) : hConv_(hConv), borrowed_(borrowed) {}
  ~Conversation() {
    if (hConv_ && !borrowed_) DdeDisconnect(hConv_);
  }
  // A copy would disconnect the same conversation twice.
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;
  HCONV get() const { return hConv_; }

 private:
  HCONV hConv_;
  bool borrowed_;
};

// Connects to the application on the topic; a failed connection offers to start the
// server and tries once more. Null with code 3 (no string handles) or 2. With
// `mayBorrow`, an open hot link with the service on the topic serves when DDEML
// gives no new conversation.
HCONV Connect(DWORD inst, const char* application, const char* topic, bool mayBorrow, bool& borrowed) {
  borrowed = false;
  StringHandle service(inst, application), subject(inst, topic);
  if (!service.get() || !subject.get()) {
    g_ipcError = DMGR_ERR_TRANSACTION;
    return nullptr;
  }
  // The order matters: a new conversation is tried first, then an open hot link, and only then is
  // the server start offered, so a server already reached by a hot link is not started again. The
  // two string handles are needed only for these calls and go at return.
  HCONV hConv = DdeConnect(inst, service.get(), subject.get(), nullptr);
  if (!hConv && mayBorrow && (hConv = OpenHotLinkWith(inst, service.get(), subject.get())) != nullptr) {
    borrowed = true;
    return hConv;
  }
  if (!hConv && mIpcStartServerApp(application, topic)) hConv = DdeConnect(inst, service.get(), subject.get(), nullptr);
  if (!hConv) g_ipcError = DMGR_ERR_CONNECT;
  return hConv;
}

// A conversation for a one-shot transaction.
HCONV ConnectOnce(DWORD inst, const char* application, const char* topic, bool& borrowed) {
  return Connect(inst, application, topic, true, borrowed);
}

// Code 5 when the server said it did not process the item, else 3.
void SetTransactionError(DWORD inst) {
  // DdeGetLastError also resets the instance's error, so it is read once here, before any other
  // DDEML call can replace it.
  g_ipcError = DdeGetLastError(inst) == DMLERR_NOTPROCESSED ? DMGR_ERR_NOT_PROCESSED : DMGR_ERR_TRANSACTION;
}

// A new base-library block holding the data handle's bytes and a terminating zero;
// 0 (code 4) when memory fails, 0 (code unchanged) when the data cannot be read.
MHANDLE CopyData(HDDEDATA hData) {
  DWORD size = 0;
  const BYTE* bytes = DdeAccessData(hData, &size);
  if (!bytes) return nullptr;
  // The extra byte is room for the terminator: 5 bytes of data take a block of 6. The caller owns
  // the block and frees it with mFree.
  MHANDLE hBlock = mAlloc(0, static_cast<size_t>(size) + 1, MEM_MAY_FAIL);
  char* block = hBlock ? static_cast<char*>(mLock(hBlock)) : nullptr;
  if (block) {
    memcpy(block, bytes, size);
    mUnlock(hBlock);
  } else {
    if (hBlock) mFree(hBlock);
    hBlock = nullptr;
    g_ipcError = DMGR_ERR_MEMORY;
  }
  // Reached on success and on memory failure alike, to pair with DdeAccessData. The data handle
  // itself is left to the caller.
  DdeUnaccessData(hData);
  return hBlock;
}

// Fills the caller's record only when it answers true. Callers work on that record, so they can go
// on using it after the table entry is removed.
bool FindConversation(HCONV hConv, IPCINFO& info) {
  if (!g_conversations) return false;
  char key[40];
  ConvName(hConv, key);
  return mHashLookup(g_conversations, key, &info) != nullptr;
}

void RemoveConversation(HCONV hConv) {
  if (!g_conversations) return;
  char key[40];
  ConvName(hConv, key);
  mHashDelete(g_conversations, key);
}

// Adapts DDEML's callback signature to mIpcClientCallback. The string handles and the two extra
// data words are dropped, because the conversation handle alone finds the link.
HDDEDATA CALLBACK ClientCallback(UINT type, UINT format, HCONV hConv, HSZ, HSZ, HDDEDATA hData, ULONG_PTR,
                                 ULONG_PTR) {
  return static_cast<HDDEDATA>(mIpcClientCallback(type, format, hConv, hData));
}

}  // namespace

INT4 mIpcLastError() { return g_ipcError; }
void mIpcSetLastError(INT4 code) { g_ipcError = code; }

UINT4 mIpcClientInitialize() {
  // Must be zero on entry: DdeInitialize takes a nonzero value as an existing instance to
  // reinitialize.
  DWORD inst = 0;
  if (DdeInitializeA(&inst, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    g_ipcError = DMGR_ERR_TRANSACTION;
    return 0;
  }
  return inst;
}

// An update makes two calls to the registered procedure: a format notice, whose zero answer
// refuses the data before anything is copied, then the data notice with the text. Each path of an
// update answers DDE_FACK, even a refused or unknown one, because the link is started with
// XTYPF_ACKREQ and the server holds back the next update until this one is acknowledged.
void* mIpcClientCallback(UINT4 type, UINT4 format, void* hConvArg, void* hDataArg) {
  HCONV hConv = static_cast<HCONV>(hConvArg);
  if (type == XTYP_ADVDATA) {
    IPCINFO info;
    if (!FindConversation(hConv, info) || !info.IPCProc) return reinterpret_cast<void*>(DDE_FACK);
    if (!info.IPCProc(kNoticeFormat, nullptr, info.UserData, static_cast<INT4>(format)))
      return reinterpret_cast<void*>(DDE_FACK);
    MHANDLE hBlock = CopyData(static_cast<HDDEDATA>(hDataArg));
    if (!hBlock) return reinterpret_cast<void*>(DDE_FACK);
    const char* text = static_cast<const char*>(mLock(hBlock));
    info.IPCProc(kNoticeData, text, info.UserData, static_cast<INT4>(format));
    mUnlock(hBlock);
    mFree(hBlock);
    return reinterpret_cast<void*>(DDE_FACK);
  }
  if (type == XTYP_DISCONNECT) {
    IPCINFO info;
    if (FindConversation(hConv, info)) {
      // The procedure hears of the end before the entry goes. No DdeDisconnect is made here, as
      // the partner has already ended the conversation.
      if (info.IPCProc) info.IPCProc(kNoticeDisconnect, nullptr, info.UserData, 0);
      RemoveConversation(hConv);
    }
  }
  return nullptr;
}

MHANDLE mIpcRequest(UINT4 inst, const char* application, const char* topic, const char* item) {
  if (!inst || !Given(application) || !Given(topic) || !Given(item)) {
    g_ipcError = DMGR_ERR_ARGUMENT;
    return nullptr;
  }
  bool borrowed = false;
  Conversation conv(ConnectOnce(inst, application, topic, borrowed), borrowed);
  HCONV hConv = conv.get();
  if (!hConv) return nullptr;
  MHANDLE hBlock = nullptr;
  StringHandle hszItem(inst, item);
  HDDEDATA hData = hszItem.get() ? DdeClientTransaction(nullptr, 0, hConv, hszItem.get(), CF_TEXT, XTYP_REQUEST,
                                                        mGetConnectTimeOut(), nullptr)
                                 : nullptr;
  if (hData) {
    hBlock = CopyData(hData);
    // The client owns the data handle a synchronous request returns, unlike the one passed to the
    // callback, so it is freed once copied.
    DdeFreeDataHandle(hData);
  } else if (!hszItem.get()) {
    g_ipcError = DMGR_ERR_TRANSACTION;
  } else {
    SetTransactionError(inst);
  }
  return hBlock;
}

INT4 mIpcExecute(UINT4 inst, const char* application, const char* topic, const char* command) {
  if (!inst || !Given(application) || !Given(topic) || !Given(command)) {
    g_ipcError = DMGR_ERR_ARGUMENT;
    return 0;
  }
  bool borrowed = false;
  Conversation conv(ConnectOnce(inst, application, topic, borrowed), borrowed);
  HCONV hConv = conv.get();
  if (!hConv) return 0;
  // The size counts the terminating zero: "[save]" is sent as 7 bytes.
  const DWORD size = static_cast<DWORD>(strlen(command) + 1);
  HDDEDATA ok = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(command)), size, hConv, nullptr,
                                     CF_TEXT, XTYP_EXECUTE, mGetConnectTimeOut(), nullptr);
  // Executes and pokes report code 3 for any failed transaction; code 5 comes only from requests
  // and the start of a hot link.
  if (!ok) g_ipcError = DMGR_ERR_TRANSACTION;
  return ok ? 1 : 0;
}

// Sends exactly size bytes as CF_TEXT and adds no terminator.
INT4 mIpcPoke(UINT4 inst, const char* application, const char* topic, const char* item, const void* data,
              UINT4 size) {
  if (!inst || !Given(application) || !Given(topic) || !Given(item) || !data) {
    g_ipcError = DMGR_ERR_ARGUMENT;
    return 0;
  }
  bool borrowed = false;
  Conversation conv(ConnectOnce(inst, application, topic, borrowed), borrowed);
  HCONV hConv = conv.get();
  if (!hConv) return 0;
  StringHandle hszItem(inst, item);
  HDDEDATA ok = hszItem.get() ? DdeClientTransaction(static_cast<LPBYTE>(const_cast<void*>(data)), size, hConv,
                                                     hszItem.get(), CF_TEXT, XTYP_POKE, mGetConnectTimeOut(), nullptr)
                              : nullptr;
  if (!ok) g_ipcError = DMGR_ERR_TRANSACTION;
  return ok ? 1 : 0;
}

void* mIpcStartAdvise(UINT4 inst, const char* application, const char* topic, const char* item, IPCPROC proc,
                      MCALLERWORD userData) {
  if (!inst || !Given(application) || !Given(topic) || !Given(item)) {
    g_ipcError = DMGR_ERR_ARGUMENT;
    return nullptr;
  }
  // Made before connecting, so a failure here leaves no conversation to undo.
  StringHandle hszItem(inst, item);
  if (!hszItem.get()) {
    g_ipcError = DMGR_ERR_TRANSACTION;
    return nullptr;
  }
  bool borrowed = false;
  // A hot link must not borrow: the table is keyed by conversation, and stopping one link
  // disconnects its conversation, which would end the other link too.
  HCONV hConv = Connect(inst, application, topic, false, borrowed);
  if (!hConv) return nullptr;
  if (!g_conversations) g_conversations = mHashMakeTable(kConversationBuckets, static_cast<INT2>(sizeof(IPCINFO)));
  char key[40];
  ConvName(hConv, key);
  const IPCINFO info{hConv, proc, userData, inst};
  // The entry must exist before the advise starts, because a synchronous transaction runs a
  // message loop while it waits and an update arriving then is looked up in this table.
  if (!g_conversations || !mHashInsert(g_conversations, key, &info)) {
    DdeDisconnect(hConv);
    g_ipcError = DMGR_ERR_MEMORY;
    return nullptr;
  }
  if (DdeClientTransaction(nullptr, 0, hConv, hszItem.get(), CF_TEXT, XTYP_ADVSTART | XTYPF_ACKREQ,
                           mGetConnectTimeOut(), nullptr))
    return hConv;
  // Reads the error before DdeDisconnect can change it.
  SetTransactionError(inst);
  DdeDisconnect(hConv);
  RemoveConversation(hConv);
  return nullptr;
}

INT4 mIpcStopAdvise(UINT4 inst, void* hConvArg, const char* item) {
  HCONV hConv = static_cast<HCONV>(hConvArg);
  if (!hConv) return 0;
  // Without an item the advise stop is skipped. Its result is ignored in any case, since the
  // disconnect below ends the hot link.
  if (Given(item)) {
    StringHandle hszItem(inst, item);
    if (hszItem.get())
      DdeClientTransaction(nullptr, 0, hConv, hszItem.get(), CF_TEXT, XTYP_ADVSTOP, mGetConnectTimeOut(), nullptr);
  }
  IPCINFO info;
  // Looked up only after the transaction, whose wait may let in a disconnect that removes the
  // entry; a conversation no longer in the table is not disconnected again.
  if (FindConversation(hConv, info)) {
    DdeDisconnect(hConv);
    RemoveConversation(hConv);
  }
  return 1;
}

INT4 mIpcDisconnectAll(UINT4 inst) {
  if (!g_conversations) return 1;
  struct Walk {
    UINT4 inst;
    std::vector<HCONV> noted;
  } walk{inst, {}};
  // The walk only notes the handles, and the entries are removed after it, so the table does not
  // change while it is being enumerated.
  mHashEnumItems(
      g_conversations,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        auto* w = reinterpret_cast<Walk*>(word);
        const auto* info = static_cast<const IPCINFO*>(mHashLock(g_conversations, hItem));
        if (info && info->Inst == w->inst) w->noted.push_back(static_cast<HCONV>(info->hConv));
        if (info) mHashUnlock(g_conversations, hItem);
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&walk));
  for (HCONV hConv : walk.noted) DdeDisconnect(hConv);
  for (HCONV hConv : walk.noted) RemoveConversation(hConv);
  return 1;
}

bool mIpcHasConversation(void* hConv) {
  IPCINFO info;
  return FindConversation(static_cast<HCONV>(hConv), info);
}

INT4 mIpcConversationCount() { return mCountTableItems(g_conversations); }

// The registered procedure of a link, with the link's handle as user data. Only the answer to a
// format notice matters to the caller; a link without a callback answers 0 and so takes no data.
INT4 mLinkIpcProc(INT4 type, const char* data, MCALLERWORD userData, INT4 format) {
  MHANDLE hLink = reinterpret_cast<MHANDLE>(userData);
  if (!hLink || (type == kNoticeData && !data)) return 1;
  LINKITEM* link = mLockLinkItem(hLink);
  if (!link) return 1;
  INT4 result = 1;
  XDATA& x = link->xData;
  if (type == kNoticeData) {
    // Updates for a link in any other state, such as LINK_INACTIVE, are dropped, not queued.
    if (x.Status == LINK_ACTIVE || x.Status == LINK_THAWING) {
      // Set before queueing, because the queue entry takes a copy of the link as it stands.
      x.Status = LINK_ACTIVE;
      mQueueAndProcessChange(LINK_CHANGE_DATA, *link, data, format);
    }
  } else if (type == kNoticeDisconnect) {
    x.Status = LINK_DISCONNECTED;
    // Cleared so that the link keeps no handle to a conversation whose table entry is about to go.
    link->Conversation = nullptr;
    mQueueAndProcessChange(LINK_CHANGE_ENDED, *link, nullptr, 0);
  } else if (type == kNoticeFormat) {
    result = link->UserFn ? link->UserFn(LINK_EVENT_FORMAT, x.Application, x.Topic, x.Item, nullptr, nullptr,
                                         nullptr, nullptr, 0, nullptr, format)
                          : 0;
  }
  mUnlockLinkItem(hLink);
  return result;
}

}  // namespace qvxlink
