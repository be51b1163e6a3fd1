// Real DDE conversations with a second process (ddepeer): the client half (requests,
// executes, pokes, hot links) and the server half (connects, pokes, executes,
// restart), and what Wine's DDE does not carry, through the client callback.
#include <gtest/gtest.h>
#include <windows.h>
#include <ddeml.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "dde_peer_support.h"
#include "link_test_support.h"
#include "test_support.h"

namespace conversations_test {

using namespace dde_peer_support;
using namespace link_test_support;
using namespace qvxlink;

// What the server callbacks of the test's manager saw and answer.
struct ServerLog {
  std::vector<std::string> data;  // "event text1|text2"
  struct Poke {
    INT4 event, row, column, rows, columns, first[2], last[2], kind;
    std::string text;
  };
  std::vector<Poke> pokes;
  MCALLERWORD executeAnswer = 1;
  INT4 pokeAnswer[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // by poke event
};

ServerLog& TheServerLog() {
  static ServerLog log;
  return log;
}

MCALLERWORD TestDataFn(INT4 event, const char* text1, const char* text2, INT4) {
  TheServerLog().data.push_back(std::to_string(event) + " " + (text1 ? text1 : "") + "|" + (text2 ? text2 : ""));
  return event == SERVER_EVENT_EXECUTE ? TheServerLog().executeAnswer : 1;
}

INT4 TestPokeFn(INT4 event, const char*, const char*, const char*, INT4* counters, INT4* dimensions, INT4* first,
                INT4* last, CELLDATA* cell, INT4) {
  ServerLog::Poke p{event, -1, -1, -1, -1, {-1, -1}, {-1, -1}, -1, ""};
  if (counters) p.row = counters[0], p.column = counters[1];
  if (dimensions) p.rows = dimensions[0], p.columns = dimensions[1];
  if (first) p.first[0] = first[0], p.first[1] = first[1];
  if (last) p.last[0] = last[0], p.last[1] = last[1];
  if (cell) p.kind = cell->Kind, p.text = cell->Text;
  TheServerLog().pokes.push_back(p);
  return event >= 0 && event <= 8 ? TheServerLog().pokeAnswer[event] : 1;
}

constexpr const char* kService = "QVXLINKTEST";

// A manager started for the test (service QVXLINKTEST) and ended after it; prompts
// answered No, so no server program is ever started.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prompts_.Answer(IDNO);
    prompts_.Answer(IDNO);
    TheServerLog() = ServerLog{};
    manager_ = DMGR_Initialize(TestDataFn, TestPokeFn, kService);
    ASSERT_NE(manager_, nullptr);
  }
  void TearDown() override { EXPECT_EQ(DMGR_Terminate(manager_), 1); }
  UINT4 ClientInst() const {
    const auto* info = static_cast<const MGRINFO*>(mLock(manager_));
    const UINT4 inst = info->ClientInst;
    mUnlock(manager_);
    return inst;
  }

  LinkGuard guard_;
  qvxtest::PromptRecorder prompts_;
  MHANDLE manager_ = nullptr;
};

std::vector<INT4> EventsOf(const std::vector<LinkEvent>& events) {
  std::vector<INT4> kinds;
  for (const LinkEvent& e : events) kinds.push_back(e.event);
  return kinds;
}

TEST_F(ManagerTest, RequestDeliversTheTextAndARefusedItemGivesCode5) {
  PeerServer peer("QVXPEERA", {{"Sheet1", "R1C1:R2C2", "1\\t2\\n3\\t4\\n"}});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(DMGR_RequestExternalData(manager_, "QVXPEERA", "Sheet1", "r1c1:r2c2", 5, 6, 7, 8, 0, RecordingUserFn), 1);
  const auto& events = TheRecorder().events;
  EXPECT_EQ(EventsOf(events), (std::vector<INT4>{1, 3, 3, 3, 3, 2}));
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].rows, 2);
  EXPECT_EQ(events[0].columns, 2);
  EXPECT_DOUBLE_EQ(events[4].value, 4);
  EXPECT_EQ(events[4].row, 1);
  EXPECT_EQ(events[4].column, 1);

  TheRecorder().events.clear();
  EXPECT_EQ(DMGR_RequestExternalData(manager_, "QVXPEERA", "Sheet1", "R9C9", 0, 0, 0, 0, 0, RecordingUserFn), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_NOT_PROCESSED);
  EXPECT_TRUE(TheRecorder().events.empty());
  EXPECT_EQ(mIpcConversationCount(), 0);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(ManagerTest, ExecuteToAServiceNotRunningWithTheStartDeclinedGivesCode2) {
  EXPECT_EQ(DMGR_ExecuteExternalCommand(manager_, "QVXNOSUCHSERVER", "Sheet1", "[quit]"), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_CONNECT);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_NE(prompts_.last().text.find("Server: QVXNOSUCHSERVER  Topic: Sheet1"), std::string::npos);
}

TEST_F(ManagerTest, ExecuteAndPokeReachTheServerAsSent) {
  PeerServer peer("QVXPEERB", {});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(DMGR_ExecuteExternalCommand(manager_, "QVXPEERB", "", "[select(\"R1C1\")]"), 1);
  const char data[] = "1\t2\r\n3\\4";
  EXPECT_EQ(DMGR_Poke(manager_, "QVXPEERB", "Sheet1", "R1C1:R2C2", data, sizeof data), 1);
  EXPECT_EQ(peer.LogLines(),
            (std::vector<std::string>{"execute [select(\"R1C1\")]", "poke Sheet1 R1C1:R2C2 1\\t2\\r\\n3\\\\4"}));
  // Arguments missing: code 1, nothing sent.
  EXPECT_EQ(DMGR_Poke(manager_, "QVXPEERB", "Sheet1", "", data, sizeof data), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_ARGUMENT);
  EXPECT_EQ(peer.LogLines().size(), 2u);
}

TEST_F(ManagerTest, HotLinksOpenedActiveGetTheirValueThroughTheQueueAndInactiveOnesDoNot) {
  PeerServer peer("QVXPEERC", {{"Sheet1", "R1C1", "42"}, {"Sheet2", "R1C1", "43"}});
  ASSERT_TRUE(peer.ready());
  MHANDLE frozen = DMGR_OpenExternalDataLink(manager_, "QVXPEERC", "Sheet1", "R1C1", 1, 1, 1, 1, nullptr, 0,
                                             RecordingUserFn, 4, LINK_INACTIVE, 0);
  ASSERT_NE(frozen, nullptr);
  EXPECT_TRUE(TheRecorder().events.empty());
  EXPECT_EQ(mIpcConversationCount(), 1);
  XDATA* record = DMGR_LockLink(frozen);
  EXPECT_EQ(reinterpret_cast<LINKITEM*>(record)->Manager, manager_);
  EXPECT_NE(reinterpret_cast<LINKITEM*>(record)->Conversation, nullptr);
  EXPECT_EQ(record->Conversation, 0u);  // the stored word stays zero
  DMGR_UnlockLink(frozen);

  // Wine's DDE gives one instance a single conversation with a service on a topic:
  // the second hot link is on another topic, and its first value is requested on
  // the hot link's own conversation.
  MHANDLE active = DMGR_OpenExternalDataLink(manager_, "QVXPEERC", "sheet2", "r1c1", 2, 2, 2, 2, "print c1", 0,
                                             RecordingUserFn, 4, LINK_ACTIVE, 0);
  ASSERT_NE(active, nullptr) << DMGR_GetLastError() << " prompts " << prompts_.count();
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{0, 1, 3, 6, 2}));
  EXPECT_DOUBLE_EQ(TheRecorder().events[2].value, 43);

  EXPECT_EQ(DMGR_CloseExternalDataLink(manager_, "QVXPEERC", "Sheet1", "R1C1"), 1);
  EXPECT_EQ(DMGR_CloseExternalDataLink(manager_, "QVXPEERC", "sheet2", "r1c1"), 1);
  EXPECT_EQ(mIpcConversationCount(), 0);
  mSetLastError(0);
  EXPECT_EQ(DMGR_CloseExternalDataLink(manager_, "QVXPEERC", "Sheet1", "R1C1"), 0);
  EXPECT_EQ(DMGR_GetLastError(), 0);  // not open: the error is left
}

TEST_F(ManagerTest, RefusedAdviseLeavesNoLinkAndNoConversation) {
  PeerServer peer("QVXPEERD", {{"Sheet1", "R1C1", "42"}});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(DMGR_OpenExternalDataLink(manager_, "QVXPEERD", "Sheet1", "R5C5", 1, 1, 1, 1, nullptr, 0,
                                      RecordingUserFn, 1, LINK_ACTIVE, 0),
            nullptr);
  EXPECT_NE(DMGR_GetLastError(), 0);
  EXPECT_EQ(mIpcConversationCount(), 0);
  EXPECT_EQ(DMGR_LookupLink(manager_, "QVXPEERD", "Sheet1", "R5C5"), nullptr);
  EXPECT_TRUE(TheRecorder().events.empty());
}

// Wine's client never receives a server's update or disconnect: the client callback
// is called as DDEML would call it.
TEST_F(ManagerTest, UpdatesAndTheServersEndReachLinksThroughTheClientCallback) {
  PeerServer peer("QVXPEERE", {{"Sheet1", "R1C1", "42"}});
  ASSERT_TRUE(peer.ready());
  MHANDLE hLink = DMGR_OpenExternalDataLink(manager_, "QVXPEERE", "Sheet1", "R1C1", 1, 1, 1, 1, nullptr, 0,
                                            RecordingUserFn, 1, LINK_INACTIVE, 1);
  ASSERT_NE(hLink, nullptr);
  void* hConv = reinterpret_cast<LINKITEM*>(DMGR_LockLink(hLink))->Conversation;
  DMGR_UnlockLink(hLink);
  const UINT4 inst = ClientInst();
  auto update = [&](const char* text) {
    HDDEDATA hData = DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(const_cast<char*>(text)),
                                         static_cast<DWORD>(strlen(text) + 1), 0, nullptr, CF_TEXT, 0);
    void* answer = mIpcClientCallback(XTYP_ADVDATA, CF_TEXT, hConv, hData);
    DdeFreeDataHandle(hData);
    return reinterpret_cast<uintptr_t>(answer);
  };
  // Frozen: acknowledged, asked about its format, nothing queued.
  EXPECT_EQ(update("7"), uintptr_t(DDE_FACK));
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{8}));
  EXPECT_EQ(mPendingChanges(), 0);

  // Thawing: the status turns 0 before the change is queued (its copy shows 0).
  ASSERT_EQ(mSetLinkStatus(hLink, LINK_THAWING), 1);
  TheRecorder().events.clear();
  TheRecorder().answers[LINK_EVENT_OFFER] = 0;
  EXPECT_EQ(update("7\t8"), uintptr_t(DDE_FACK));
  EXPECT_EQ(DMGR_LockLink(hLink)->Status, LINK_ACTIVE);
  DMGR_UnlockLink(hLink);
  EXPECT_EQ(mPendingChanges(), 1);
  TheRecorder().answers[LINK_EVENT_OFFER] = 1;
  TheRecorder().events.clear();
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 1);
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{0, 1, 3, 3, 2}));

  // A format the link refuses: dropped, still acknowledged.
  TheRecorder().answers[LINK_EVENT_FORMAT] = 0;
  TheRecorder().events.clear();
  EXPECT_EQ(update("9"), uintptr_t(DDE_FACK));
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{8}));
  TheRecorder().answers[LINK_EVENT_FORMAT] = 1;

  // The server ends the conversation: status 5 and event 7 through the queue.
  TheRecorder().events.clear();
  EXPECT_EQ(mIpcClientCallback(XTYP_DISCONNECT, 0, hConv, nullptr), nullptr);
  EXPECT_EQ(DMGR_LockLink(hLink)->Status, LINK_DISCONNECTED);
  DMGR_UnlockLink(hLink);
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{0, 7}));
  EXPECT_EQ(mIpcConversationCount(), 0);
  // No record is left for the conversation: a late update is acknowledged and dropped.
  TheRecorder().events.clear();
  EXPECT_EQ(update("1"), uintptr_t(DDE_FACK));
  EXPECT_TRUE(TheRecorder().events.empty());
}

TEST_F(ManagerTest, ServerRefusesAnotherServiceAndTakesPokesCellByCell) {
  EXPECT_EQ(RunPeerClient({"client", "QVXNOTREGISTERED", "Sheet1", "request", "R1C1"}),
            (std::vector<std::string>{"connect failed"}));
  EXPECT_EQ(RunPeerClient({"client", kService, "Sheet1", "poke", "R2C3:R3C4", "a\\tb\\nc\\td\\n"}),
            (std::vector<std::string>{"poke ok"}));
  const auto& pokes = TheServerLog().pokes;
  std::vector<INT4> events;
  for (const auto& p : pokes) events.push_back(p.event);
  EXPECT_EQ(events, (std::vector<INT4>{8, 1, 3, 3, 3, 3, 2}));
  ASSERT_EQ(pokes.size(), 7u);
  EXPECT_EQ(pokes[1].first[0], 2);
  EXPECT_EQ(pokes[1].first[1], 3);
  EXPECT_EQ(pokes[1].last[0], 3);
  EXPECT_EQ(pokes[1].last[1], 4);
  EXPECT_EQ(pokes[1].rows, 2);
  EXPECT_EQ(pokes[1].columns, 2);
  EXPECT_EQ(pokes[4].text, "c");
  EXPECT_EQ(pokes[4].row, 1);
  EXPECT_EQ(pokes[4].column, 0);
  EXPECT_EQ(TheServerLog().data.front(), "0 Sheet1|");  // the connect
}

TEST_F(ManagerTest, ExecutesReachTheHostAsReceived) {
  EXPECT_EQ(RunPeerClient({"client", kService, "System", "execute", "[print c1]\\tx"}),
            (std::vector<std::string>{"execute ok"}));
  bool seen = false;
  for (const std::string& d : TheServerLog().data) seen = seen || d == "5 [print c1]\tx|";
  EXPECT_TRUE(seen);
  EXPECT_EQ(mServerConversationCount(), 0);  // the client ended its conversation
}

// The server's answers to executes and pokes, asserted on the callback itself (Wine's
// client turns busy and not-processed answers into other results): a conversation is
// confirmed through the callback, as DDEML would, and transactions are handed to it.
TEST_F(ManagerTest, ServerAnswersBusyAndNotProcessedOnTheCallback) {
  const UINT4 inst = ClientInst();  // string handles are shared by the process's instances
  HSZ hszService = DdeCreateStringHandleA(inst, kService, CP_WINANSI);
  HSZ hszTopic = DdeCreateStringHandleA(inst, "Sheet1", CP_WINANSI);
  HSZ hszItem = DdeCreateStringHandleA(inst, "R2C3:R3C4", CP_WINANSI);
  HSZ hszBadItem = DdeCreateStringHandleA(inst, "R2147483648", CP_WINANSI);  // no 32-bit row
  ASSERT_TRUE(hszService && hszTopic && hszItem && hszBadItem);
  void* const hConv = reinterpret_cast<void*>(uintptr_t{0x5A5A0010});
  void* const unknownConv = reinterpret_cast<void*>(uintptr_t{0x5A5A0020});
  EXPECT_EQ(mIpcDdeCallback(XTYP_CONNECT_CONFIRM, 0, hConv, hszTopic, hszService, nullptr), nullptr);
  ASSERT_EQ(mServerConversationCount(), 1);

  auto send = [&](UINT4 type, void* conv, HSZ item, const char* text) {
    HDDEDATA hData = DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(const_cast<char*>(text)),
                                         static_cast<DWORD>(strlen(text) + 1), 0, nullptr, CF_TEXT, 0);
    void* answer = mIpcDdeCallback(type, CF_TEXT, conv, hszTopic, item, hData);
    DdeFreeDataHandle(hData);
    return reinterpret_cast<uintptr_t>(answer);
  };

  // Executes: the host's 0 is a busy server, nonzero an acknowledgement.
  TheServerLog().executeAnswer = 0;
  EXPECT_EQ(send(XTYP_EXECUTE, hConv, nullptr, "[run]"), uintptr_t(DDE_FBUSY));
  TheServerLog().executeAnswer = 1;
  EXPECT_EQ(send(XTYP_EXECUTE, hConv, nullptr, "[run]"), uintptr_t(DDE_FACK));
  EXPECT_EQ(TheServerLog().data.back(), "5 [run]|");

  // Pokes of a 2 x 2 text: each refusal, and an item that is no cell range, is "not
  // processed" and stops the events where it happened (no end event after a refused cell).
  const struct {
    const char* name;
    INT4 refusedEvent;  // -1: none
    INT4 refusal;       // the host's answer at that event
    HSZ item;
    uintptr_t answer;
    std::vector<INT4> events;
  } kPokes[] = {
      {"taken whole", -1, 0, hszItem, DDE_FACK, {8, 1, 3, 3, 3, 3, 2}},
      {"offer refused", 8, 0, hszItem, DDE_FNOTPROCESSED, {8}},
      {"offer answered 2", 8, 2, hszItem, DDE_FNOTPROCESSED, {8}},
      {"item no range", -1, 0, hszBadItem, DDE_FNOTPROCESSED, {8}},
      {"start refused", 1, 0, hszItem, DDE_FNOTPROCESSED, {8, 1}},
      {"cell refused", 3, 0, hszItem, DDE_FNOTPROCESSED, {8, 1, 3}},
      {"end refused", 2, 0, hszItem, DDE_FNOTPROCESSED, {8, 1, 3, 3, 3, 3, 2}},
  };
  for (const auto& c : kPokes) {
    TheServerLog().pokes.clear();
    std::fill(std::begin(TheServerLog().pokeAnswer), std::end(TheServerLog().pokeAnswer), 1);
    if (c.refusedEvent >= 0) TheServerLog().pokeAnswer[c.refusedEvent] = c.refusal;
    EXPECT_EQ(send(XTYP_POKE, hConv, c.item, "a\tb\r\nc\td\r\n"), c.answer) << c.name;
    std::vector<INT4> events;
    for (const auto& p : TheServerLog().pokes) events.push_back(p.event);
    EXPECT_EQ(events, c.events) << c.name;
  }
  std::fill(std::begin(TheServerLog().pokeAnswer), std::end(TheServerLog().pokeAnswer), 1);

  // A conversation the server never confirmed is answered 0 without the host.
  const size_t dataCalls = TheServerLog().data.size();
  TheServerLog().pokes.clear();
  EXPECT_EQ(send(XTYP_EXECUTE, unknownConv, nullptr, "[run]"), uintptr_t{0});
  EXPECT_EQ(send(XTYP_POKE, unknownConv, hszItem, "1"), uintptr_t{0});
  EXPECT_EQ(TheServerLog().data.size(), dataCalls);
  EXPECT_TRUE(TheServerLog().pokes.empty());

  // The client's disconnect removes the record; later transactions find nothing.
  EXPECT_EQ(mIpcDdeCallback(XTYP_DISCONNECT, 0, hConv, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(mServerConversationCount(), 0);
  EXPECT_EQ(send(XTYP_EXECUTE, hConv, nullptr, "[run]"), uintptr_t{0});
  for (HSZ h : {hszService, hszTopic, hszItem, hszBadItem}) DdeFreeStringHandle(inst, h);
}

TEST_F(ManagerTest, RestartDropsEveryServerConversationAndKeepsTheService) {
  // Three clients that hold their conversations for a while.
  HANDLE clients[3];
  for (HANDLE& c : clients) c = StartPeer({"client", kService, "Sheet1", "wait", "4000"});
  const DWORD start = GetTickCount();
  while (mServerConversationCount() < 3 && GetTickCount() - start < 20000) Pump(20);
  EXPECT_EQ(mServerConversationCount(), 3);
  EXPECT_EQ(DMGR_Restart(manager_), 1);
  EXPECT_EQ(mServerConversationCount(), 0);
  EXPECT_EQ(RunPeerClient({"client", kService, "Sheet1", "execute", "again"}),
            (std::vector<std::string>{"execute ok"}));
  for (HANDLE c : clients) {
    if (!c) continue;
    while (WaitForSingleObject(c, 0) == WAIT_TIMEOUT) Pump(20);
    CloseHandle(c);
  }
}

TEST(Manager, HandleZeroAndNoLinkAnswers) {
  LinkGuard guard;
  EXPECT_EQ(DMGR_Terminate(nullptr), 1);
  EXPECT_EQ(DMGR_Restart(nullptr), 1);
  EXPECT_EQ(DMGR_FreezeLink(nullptr, "Excel", "Sheet1", "R1C1"), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_NO_LINK);
  mSetLastError(0);
  EXPECT_EQ(DMGR_ActivateLink(nullptr, "Excel", "Sheet1", "R1C1"), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_NO_LINK);
  // Without a manager there is no instance: the connection layer reports code 1.
  EXPECT_EQ(DMGR_RequestExternalData(nullptr, "Excel", "Sheet1", "R1C1", 0, 0, 0, 0, 0, RecordingUserFn), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_ARGUMENT);
  const std::string topic512(512, 't');
  mSetLastError(0);
  EXPECT_EQ(DMGR_ExecuteExternalCommand(nullptr, "Excel", topic512.c_str(), "x"), 0);
  EXPECT_EQ(DMGR_GetLastError(), 0);
}

}  // namespace conversations_test
