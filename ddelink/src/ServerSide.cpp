// The server half of the link manager: the host registered as a DDE server, every
// server transaction turned into a call of the host's data or poke callback, and
// the hot links of clients served again when the host's data changed.
#include <windows.h>
#include <ddeml.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "LinkManager.h"

namespace qvxlink {

namespace {

// Servers are keyed by service name, conversations by the text ServerName builds. A conversation
// record carries its service name, and that name is the way from a conversation handle back to the
// server and its callbacks.
MHANDLE g_servers = nullptr;        // server table, created at the first registration
MHANDLE g_serverConvs = nullptr;    // server conversation table, at the first conversation

constexpr INT2 kServerBuckets = 32;
constexpr INT2 kServerConvBuckets = 16;

// "SRV_" and the whole conversation handle as an unsigned number.
void ServerName(HCONV hConv, char (&key)[40]) {
  // Handle value 6699 gives "SRV_6699". A 64-bit value has at most 20 digits, so 24 characters and
  // the terminator fit in 40.
  snprintf(key, sizeof key, "SRV_%" PRIuPTR, reinterpret_cast<uintptr_t>(hConv));
}

// The server record whose service string handle is the one given.
bool FindServerByService(HSZ hszService, SERVERINFO& found) {
  if (!g_servers || !hszService) return false;
  struct Search {
    HSZ hsz;
    SERVERINFO* found;
    bool ok;
  } search{hszService, &found, false};
  mHashEnumItems(
      g_servers,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        auto* s = reinterpret_cast<Search*>(word);
        const auto* info = static_cast<const SERVERINFO*>(mHashLock(g_servers, hItem));
        // DDEML compares the strings behind the handles, ignoring case, and 0 means equal. The ok
        // flag keeps the first match, as the walk goes on over the remaining servers.
        if (info && !s->ok && DdeCmpStringHandles(static_cast<HSZ>(info->hszService), s->hsz) == 0) {
          *s->found = *info;
          s->ok = true;
        }
        if (info) mHashUnlock(g_servers, hItem);
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&search));
  return search.ok;
}

// The server record of a conversation, through its SRVCONV.
bool FindServerByConversation(HCONV hConv, SERVERINFO& found) {
  if (!g_serverConvs || !g_servers) return false;
  char key[40];
  ServerName(hConv, key);
  SRVCONV conv;
  // Two lookups: the conversation key gives the service name, and the service name gives the
  // server record. If either is missing, the transaction goes unanswered.
  if (!mHashLookup(g_serverConvs, key, &conv)) return false;
  return mHashLookup(g_servers, conv.ServiceName, &found) != nullptr;
}

void QueryString(DWORD inst, HSZ hsz, char (&text)[512]) {
  text[0] = '\0';
  // The text is cut to 511 characters if longer; a null string handle leaves it empty.
  if (hsz) DdeQueryStringA(inst, hsz, text, sizeof text, CP_WINANSI);
}

// The data of a transaction in a new zero-filled block one byte longer; empty when
// there is none or memory fails.
std::vector<char> DataCopy(HDDEDATA hData) {
  std::vector<char> copy;
  // A null buffer makes DDEML return the size without copying.
  DWORD size = hData ? DdeGetData(hData, nullptr, 0, 0) : 0;
  if (size == 0) return copy;
  // The extra zero byte ends the text even if the client sent no terminator: 5 bytes of data give
  // a block of 6.
  copy.assign(static_cast<size_t>(size) + 1, '\0');
  DdeGetData(hData, reinterpret_cast<LPBYTE>(copy.data()), size, 0);
  return copy;
}

// The host is first asked whether it can serve the item, and only then for the data. Its answer to
// the data event is a global memory handle that passes to this function, which frees it.
HDDEDATA Serve(const SERVERINFO& server, HSZ hszItem, const char* topic, const char* item, UINT format) {
  if (!server.UserDataFn(SERVER_EVENT_CAN_SERVE, topic, item, static_cast<INT4>(format))) return nullptr;
  HGLOBAL hMemory = reinterpret_cast<HGLOBAL>(server.UserDataFn(SERVER_EVENT_DATA, topic, item, static_cast<INT4>(format)));
  if (!hMemory) return nullptr;
  HDDEDATA hData = nullptr;
  if (const void* bytes = GlobalLock(hMemory)) {
    // DDEML copies the bytes into its own object, which is why the host's block can be unlocked
    // and freed right after. The whole block is sent, as GlobalSize reports it.
    hData = DdeCreateDataHandle(server.ServerInst, static_cast<LPBYTE>(const_cast<void*>(bytes)),
                                static_cast<DWORD>(GlobalSize(hMemory)), 0, hszItem, CF_TEXT, 0);
    GlobalUnlock(hMemory);
  }
  GlobalFree(hMemory);
  return hData;
}

// Without a record here, later transactions of the conversation find no server and go unanswered.
// If the table cannot be created, the conversation is simply not recorded.
void RecordConversation(HCONV hConv, const SERVERINFO& server) {
  if (!g_serverConvs) g_serverConvs = mHashMakeTable(kServerConvBuckets, static_cast<INT2>(sizeof(SRVCONV)));
  if (!g_serverConvs) return;
  SRVCONV conv{};
  conv.hConv = hConv;
  char key[40];
  ServerName(hConv, key);
  snprintf(conv.Key, sizeof conv.Key, "%s", key);
  snprintf(conv.ServiceName, sizeof conv.ServiceName, "%s", server.ServiceName);
  mHashInsert(g_serverConvs, key, &conv);
}

void ForgetConversation(HCONV hConv) {
  if (!g_serverConvs) return;
  char key[40];
  ServerName(hConv, key);
  mHashDelete(g_serverConvs, key);
}

// The transactions of a conversation the server knows.
HDDEDATA OnConversation(const SERVERINFO& server, UINT type, UINT format, HCONV hConv, HSZ hszTopic, HSZ hszItem,
                        HDDEDATA hData) {
  char topic[512], item[512];
  QueryString(server.ServerInst, hszTopic, topic);
  QueryString(server.ServerInst, hszItem, item);
  const INT4 fmt = static_cast<INT4>(format);
  switch (type) {
    case XTYP_DISCONNECT:
      ForgetConversation(hConv);
      return nullptr;
    case XTYP_REQUEST:
    // DDEML sends an advise request after DdePostAdvise, once for each hot link concerned, so
    // changed data takes the same path as a plain request.
    case XTYP_ADVREQ:
      return Serve(server, hszItem, topic, item, format);
    case XTYP_ADVSTART:
      // The hot link is accepted only if the host can serve the item and then answers the start
      // event with nonzero.
      if (!server.UserDataFn(SERVER_EVENT_CAN_SERVE, topic, item, fmt)) return nullptr;
      return reinterpret_cast<HDDEDATA>(server.UserDataFn(SERVER_EVENT_ADVSTART, topic, item, fmt));
    case XTYP_ADVSTOP:
      return reinterpret_cast<HDDEDATA>(server.UserDataFn(SERVER_EVENT_ADVSTOP, topic, item, 0));
    case XTYP_EXECUTE: {
      std::vector<char> command = DataCopy(hData);
      // A null return is the same as DDE_FNOTPROCESSED: an execute without data is not processed,
      // while one the host turns down answers busy.
      if (command.empty()) return nullptr;
      return reinterpret_cast<HDDEDATA>(
          server.UserDataFn(SERVER_EVENT_EXECUTE, command.data(), nullptr, 0) ? DDE_FACK : DDE_FBUSY);
    }
    case XTYP_POKE: {
      std::vector<char> data = DataCopy(hData);
      // A poke without data is treated as an empty text, so the host still receives its poke
      // events.
      if (data.empty()) data.assign(1, '\0');
      return reinterpret_cast<HDDEDATA>(mServePoke(server, topic, item, data.data(), fmt) ? DDE_FACK
                                                                                          : DDE_FNOTPROCESSED);
    }
    default:
      return nullptr;
  }
}

HDDEDATA CALLBACK ServerCallback(UINT type, UINT format, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                 ULONG_PTR, ULONG_PTR) {
  return static_cast<HDDEDATA>(mIpcDdeCallback(type, format, hConv, hsz1, hsz2, hData));
}

// Calls UserPokeFn for one event with the poke's counters, dimensions and cells.
struct PokeCall {
  // Holds references and pointers only, so the server record and both texts must outlive it. The
  // arrays are passed by address in each call, so what the host writes into them stays for the
  // next event.
  const SERVERINFO& server;
  const char* topic;
  const char* item;
  INT4 counters[2] = {0, 0};
  INT4 dimensions[2] = {0, 0};
  INT4 first[2] = {1, 1};
  INT4 last[2] = {1, 1};
  INT4 operator()(INT4 event, CELLDATA* cell, INT4 format) {
    return server.UserPokeFn(event, server.ServiceName, topic, item, counters, dimensions, first, last, cell, format);
  }
};

}  // namespace

MHANDLE mIpcInitialize(const char* serviceName, SERVERDATAFN userDataFn, SERVERPOKEFN userPokeFn) {
  // The length limit keeps the stored ServiceName identical to the table key; a cut name would
  // break the lookup from a conversation and the delete at termination.
  if (!userDataFn || !serviceName || !*serviceName || strlen(serviceName) >= sizeof(SERVERINFO::ServiceName)) {
    mIpcSetLastError(DMGR_ERR_ARGUMENT);
    return nullptr;
  }
  DWORD inst = 0;
  // Starting from 0 asks for a new DDEML instance, so each registration has its own. The filter
  // flag keeps out connection attempts for service names this instance has not registered.
  if (DdeInitializeA(&inst, ServerCallback, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR) {
    mIpcSetLastError(DMGR_ERR_TRANSACTION);
    return nullptr;
  }
  SERVERINFO server{};
  server.ServerInst = inst;
  server.UserDataFn = userDataFn;
  server.UserPokeFn = userPokeFn;
  snprintf(server.ServiceName, sizeof server.ServiceName, "%s", serviceName);
  HSZ hsz = DdeCreateStringHandleA(inst, serviceName, CP_WINANSI);
  if (!g_servers) g_servers = mHashMakeTable(kServerBuckets, static_cast<INT2>(sizeof(SERVERINFO)));
  server.hszService = hsz;
  // The record goes in before the name is registered, so the callback can find the server as soon
  // as a client connects.
  MHANDLE hServer = hsz && g_servers ? mHashInsert(g_servers, serviceName, &server) : nullptr;
  if (hServer && DdeNameService(inst, hsz, nullptr, DNS_REGISTER)) return hServer;
  // Undone in reverse order; the string handle must be freed while its instance still exists.
  if (hServer) mHashDelete(g_servers, serviceName);
  if (hsz) DdeFreeStringHandle(inst, hsz);
  DdeUninitialize(inst);
  mIpcSetLastError(hsz && g_servers ? DMGR_ERR_TRANSACTION : DMGR_ERR_MEMORY);
  return nullptr;
}

// Connect and confirm name the service in hsz2, so the server is found by that. Other transactions
// are matched through the conversation recorded at the confirm, and there hsz2 is the item.
void* mIpcDdeCallback(UINT4 type, UINT4 format, void* hConvArg, void* hsz1, void* hsz2, void* hData) {
  HCONV hConv = static_cast<HCONV>(hConvArg);
  SERVERINFO server;
  if (type == XTYP_CONNECT) {
    if (!FindServerByService(static_cast<HSZ>(hsz2), server)) return nullptr;
    char topic[512];
    QueryString(server.ServerInst, static_cast<HSZ>(hsz1), topic);
    return reinterpret_cast<void*>(server.UserDataFn(SERVER_EVENT_CONNECT, topic, nullptr, 0) ? TRUE : FALSE);
  }
  if (type == XTYP_CONNECT_CONFIRM) {
    // The confirm is the first transaction to bring the new conversation's handle, so the record
    // is made here and not at the connect.
    if (FindServerByService(static_cast<HSZ>(hsz2), server)) RecordConversation(hConv, server);
    return nullptr;
  }
  if (!FindServerByConversation(hConv, server)) return nullptr;
  return OnConversation(server, type, format, hConv, static_cast<HSZ>(hsz1), static_cast<HSZ>(hsz2),
                        static_cast<HDDEDATA>(hData));
}

// Offers the poke to the host, reads the target range from the item, then sends start, cells and
// end. Offer and start need an answer of exactly 1; for cells and end any nonzero value will do.
// After a refusal no further event follows, not even the end.
INT4 mServePoke(const SERVERINFO& server, const char* topic, char* item, const char* data, INT4 format) {
  if (!server.UserPokeFn) return 0;
  PokeCall call{server, topic, item};
  if (server.UserPokeFn(SERVER_EVENT_POKE_OFFER, server.ServiceName, topic, item, nullptr, nullptr, nullptr,
                        nullptr, nullptr, format) != 1)
    return 0;
  // An item "r2c3:r4c5" gives first {2, 3} and last {4, 5}. It is turned to upper case in place,
  // so later events show the host "R2C3:R4C5", while the offer above showed it as sent.
  if (!mParseCellRange(item, call.first, call.last)) return 0;
  mMeasureDataText(data, call.dimensions);
  if (call(SERVER_EVENT_POKE_START, nullptr, format) != 1) return 0;
  Scratch<CELLDATA> cell;
  if (!cell.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  CellReader reader{data};
  for (INT4 token = mReadNextCell(reader, *cell); token != kTokenEnd; token = mReadNextCell(reader, *cell)) {
    // The counters are the zero-based row and column of the next cell. For two cells, a line end
    // and one more cell, the host sees {0, 0}, {0, 1} and {1, 0}.
    if (token == kTokenLineEnd) {
      ++call.counters[0];
      call.counters[1] = 0;
      continue;
    }
    if (call(SERVER_EVENT_POKE_CELL, cell.get(), format) == 0) return 0;
    ++call.counters[1];
  }
  return call(SERVER_EVENT_POKE_END, nullptr, format) != 0 ? 1 : 0;
}

INT4 mIpcPostAdvise(MHANDLE hServer, const char* topic, const char* item) {
  if (!hServer || !g_servers || !topic || !*topic) return 1;
  const auto* server = static_cast<const SERVERINFO*>(mHashLock(g_servers, hServer));
  if (!server) return 1;
  // Only the instance is needed, so the record is unlocked before DDEML is called, whose callbacks
  // look up the same table.
  const DWORD inst = server->ServerInst;
  mHashUnlock(g_servers, hServer);
  HSZ hszTopic = DdeCreateStringHandleA(inst, topic, CP_WINANSI);
  // A null item makes DDEML notify the hot links on all items of the topic.
  HSZ hszItem = item && *item ? DdeCreateStringHandleA(inst, item, CP_WINANSI) : nullptr;
  if (hszTopic) DdePostAdvise(inst, hszTopic, hszItem);
  if (hszItem) DdeFreeStringHandle(inst, hszItem);
  if (hszTopic) DdeFreeStringHandle(inst, hszTopic);
  return 1;
}

void mDisconnectServerConversations(MHANDLE hServer) {
  if (!hServer || !g_servers || !g_serverConvs) return;
  const auto* server = static_cast<const SERVERINFO*>(mHashLock(g_servers, hServer));
  if (!server) return;
  // Conversations are noted during the walk and ended after it, because ending one removes its
  // record from the table being walked.
  struct Walk {
    char service[256];
    std::vector<HCONV> noted;
  } walk{};
  snprintf(walk.service, sizeof walk.service, "%s", server->ServiceName);
  mHashUnlock(g_servers, hServer);
  mHashEnumItems(
      g_serverConvs,
      [](MHANDLE hItem, MCALLERWORD word) -> INT4 {
        auto* w = reinterpret_cast<Walk*>(word);
        const auto* conv = static_cast<const SRVCONV*>(mHashLock(g_serverConvs, hItem));
        // Case is ignored, as DDEML does for service names.
        if (conv && lstrcmpiA(conv->ServiceName, w->service) == 0) w->noted.push_back(static_cast<HCONV>(conv->hConv));
        if (conv) mHashUnlock(g_serverConvs, hItem);
        return 1;
      },
      reinterpret_cast<MCALLERWORD>(&walk));
  for (HCONV hConv : walk.noted) {
    DdeDisconnect(hConv);
    // DDEML sends the disconnect notice to the other side, so the record has to be removed here.
    ForgetConversation(hConv);
  }
}

// Works from a copy of the record and gives 1 in every case. The conversations go first, while the
// record is still in the table, because mDisconnectServerConversations reads the service name from
// it. The string handle is freed before the instance that owns it ends.
INT4 mIpcTerminateServer(MHANDLE hServer) {
  if (!hServer || !g_servers) return 1;
  auto* server = static_cast<SERVERINFO*>(mHashLock(g_servers, hServer));
  if (!server) return 1;
  const SERVERINFO copy = *server;
  mHashUnlock(g_servers, hServer);
  if (!copy.ServerInst) return 1;
  mDisconnectServerConversations(hServer);
  DdeNameService(copy.ServerInst, static_cast<HSZ>(copy.hszService), nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(copy.ServerInst, static_cast<HSZ>(copy.hszService));
  DdeUninitialize(copy.ServerInst);
  mHashDelete(g_servers, copy.ServiceName);
  return 1;
}

// Only the conversations end; the name stays registered and the record stays in the table, so
// clients can connect again and the server handle remains usable.
INT4 mIpcRestartServer(MHANDLE hServer) {
  mDisconnectServerConversations(hServer);
  return 1;
}

INT4 mServerConversationCount() { return mCountTableItems(g_serverConvs); }

}  // namespace qvxlink
