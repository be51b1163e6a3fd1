// The program's DDE server: the items it reads, the text it renders, its topics,
// its executes and its System topic, asked by another program (ddepeer client) over
// real DDE conversations where the conversation matters.
#include "links/tests/dde_test_support.h"

#include "../../../ddelink/tests/dde_peer_support.h"
#include "links/DdeServices.h"
#include "links/DdeSystemTopic.h"
#include "test_support.h"

namespace dde_server_test {

using dde_peer_support::RunPeerClient;
using dde_test::DdeTest;
using dde_test::SetNumber;
using dde_test::SetText;

using Lines = std::vector<std::string>;

class DdeServerTest : public DdeTest {
 protected:
  // The other program's answers for the actions on the topic of the program's service.
  static Lines Ask(const std::string& topic, const Lines& actions) {
    Lines args{"client", "QUORVEX", topic};
    args.insert(args.end(), actions.begin(), actions.end());
    return RunPeerClient(args);
  }
  static std::string BlockText(MHANDLE block) {
    if (!block) return "<none>";
    const char* p = static_cast<const char*>(GlobalLock(block));
    std::string text = p ? p : "";
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
  }
};

TEST_F(DdeServerTest, ItemsAreReadInRowAndColumnFormWithinTheLimits) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  for (INT4 r = 1; r <= 5; ++r) SetNumber(sheet, 1, r, r);
  SetNumber(sheet, 3, 1, 1);
  SetNumber(sheet, 3, 2, 2);
  SetText(sheet, 2, 1, "x");
  const struct {
    const char* item;
    INT4 valid, firstRow, firstColumn, lastRow, lastColumn;
  } cases[] = {
      {"R1C1", 1, 1, 1, 1, 1},
      {"r1c1:r2c2", 1, 1, 1, 2, 2},          // read in upper case
      {"R3C9999", 1, 3, 1000, 3, 1000},      // columns end at 1000
      {"R0C2", 1, 1, 2, 1, 2},               // rows count from 1
      {"R5C3:R2C1", 1, 5, 1, 5, 3},          // columns put in order, last row not before the first
      {"C1:C3", 1, 1, 1, 5, 3},              // rows to the longer of C1 and C3
      {"C3:C1", 1, 1, 1, 5, 3},
      {"C3", 1, 1, 3, 2, 3},
      {"C2", 1, 1, 2, 1, 2},
      {"C0", 1, 1, 1, 5, 1},                 // column raised to 1
      {"R2C0:R4C0", 1, 2, 1, 4, 1},          // a last column below 1 is the first
      {"R2147483647C1", 1, 2147483647, 1, 2147483647, 1},
      {"R2147483648C1", 0, 0, 0, 0, 0},      // a number too large is no item
      {"R1C1:R99999999999C2", 0, 0, 0, 0, 0},
      {"C12345678901", 0, 0, 0, 0, 0},
      {"XYZ", 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    INT4 fr = 0, fc = 0, lr = 0, lc = 0;
    EXPECT_EQ(mDdeItemRange(c.item, sheet, fr, fc, lr, lc), c.valid) << c.item;
    EXPECT_EQ(mDdeIsValidItem(c.item), c.valid) << c.item;
    if (!c.valid) continue;
    EXPECT_EQ(fr, c.firstRow) << c.item;
    EXPECT_EQ(fc, c.firstColumn) << c.item;
    EXPECT_EQ(lr, c.lastRow) << c.item;
    EXPECT_EQ(lc, c.lastColumn) << c.item;
  }
}

TEST_F(DdeServerTest, TopicsAreSystemOrBracketedWorksheetTitles) {
  const struct {
    const char* topic;
    INT4 kind;
  } cases[] = {{"System", 2}, {"system", 2}, {"SYSTEM", 2}, {"Data", 0}, {"", 0}, {"[Untitled]Worksheet 1", 1},
               {"[Sales.MPJ]Sheet", 1}, {"[Untitled", 0}, {"Untitled]", 0}};
  for (const auto& c : cases) EXPECT_EQ(mDdeTopicKind(c.topic), c.kind) << c.topic;
  EXPECT_EQ(mDdeTopicKind(nullptr), 0);
}

TEST_F(DdeServerTest, RangesRenderAsTabSeparatedLinesWithMissingTextsAndGaps) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  strcpy(mGetDdePrefs()->MissingValueToClients, "*");
  SetNumber(sheet, 1, 1, 1.5);
  SetNumber(sheet, 1, 2, -2);
  SetNumber(sheet, 1, 3, 1.23456e30);  // the missing value
  SetText(sheet, 2, 1, "a");
  SetNumber(sheet, 3, 1, 10);
  SetNumber(sheet, 3, 2, 20);
  SetNumber(sheet, 3, 3, 30);
  SetNumber(sheet, 3, 4, 40);
  SetNumber(sheet, 1000, 3, 9);
  const char* topic = "[Untitled]Worksheet 1";
  const struct {
    const char* item;
    const char* text;
  } cases[] = {
      {"R1C1:R2C2", "1.500000\ta\r\n-2.000000\t\r\n"},  // C2 has one row: a text gap is empty
      {"C1", "1.500000\r\n-2.000000\r\n*\r\n"},
      {"C1:C3", "1.500000\ta\t10.000000\r\n-2.000000\t\t20.000000\r\n*\t\t30.000000\r\n*\t\t40.000000\r\n"},
      {"R3C9999", "9.000000\r\n"},
      {"R2C4", "\r\n"},                                   // a column without data gives an empty cell
      {"R1C1:R2000000000C1", "1.500000\r\n-2.000000\r\n*\r\n"},  // what exists, no more
  };
  for (const auto& c : cases) EXPECT_EQ(BlockText(mDdeRenderData(topic, c.item)), c.text) << c.item;
  EXPECT_EQ(BlockText(mDdeRenderData("[Untitled]Worksheet 9", "R1C1")), "<none>");
  EXPECT_EQ(BlockText(mDdeRenderData(topic, "XYZ")), "<none>");
}

TEST_F(DdeServerTest, AnotherProgramReadsCellsAndTheSystemTopic) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  SetNumber(sheet, 1, 1, 1.5);
  SetNumber(sheet, 1, 2, 2);
  SetText(sheet, 2, 1, "up");
  SetText(sheet, 2, 2, "down");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);

  // One request per conversation: Wine's DDE hands the answers of later requests in
  // one conversation over one transaction late.
  const struct {
    const char* topic;
    const char* item;
    const char* answer;
  } cases[] = {
      {"[Untitled]Worksheet 1", "R1C1:R2C2", "request 1.500000\\tup\\r\\n2.000000\\tdown\\r\\n"},
      {"[Untitled]Worksheet 1", "C2", "request up\\r\\ndown\\r\\n"},
      {"[Untitled]Worksheet 1", "XYZ", "request failed"},
      {"Data", "R1C1", "connect failed"},
      {"[Untitled]Worksheet 7", "R1C1", "connect failed"},  // no such worksheet open
      {"system", "Topics", "request System\\tData\\r\\n"},
      {"System", "topics", "request System\\tData\\r\\n"},
      {"System", "Formats", "request TEXT\\r\\n"},
      {"System", "Nothing", "request failed"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ask(c.topic, {"request", c.item}), Lines{c.answer}) << c.topic << " " << c.item;
}

TEST_F(DdeServerTest, SystemItemsAnswerStatusHelpSessionAndTheExecuteTopic) {
  OpenTitled("Worksheet 1");
  host.session = "MTB > let c1 = 1\r\nMTB > ";
  const auto answer = [](const char* item) { return BlockText(mDdeServeSystemTopic(item)); };
  EXPECT_EQ(answer("SysItems"), "SysItems\tTopics\tStatus\tFormats\tHelp\r\n");
  EXPECT_EQ(answer("Status"), "Ready\r\n");
  host.busy = true;  // a command runs
  EXPECT_EQ(answer("status"), "Busy\r\n");
  host.busy = false;
  host.inputWaiting = true;
  EXPECT_EQ(answer("Status"), "Busy\r\n");
  host.inputWaiting = false;
  EXPECT_EQ(answer("Help"),
            "Help for Quorvex DDE Server\r\n"
            "Supported Topics: System, Data\r\n"
            "Data Topic Syntax:\r\n"
            "\tQUORVEX|DATA!R1C1        Retrieve contents for first row for column C1\r\n"
            "\tQUORVEX|DATA!R1C1:R10C2  Retrieve contents of first 10 rows in columns C1-C2\r\n"
            "\tQUORVEX|DATA!C1:C2       Retrieve contents of columns C1-C2\r\n"
            "See also: DDE Documentation\r\n");
  EXPECT_EQ(answer("Session"), host.session);
  host.session = std::string(70000, 'x');
  EXPECT_EQ(answer("Session").size(), 64999u);

  EXPECT_EQ(answer("SetExecuteTopic(Sheet1)"), "");
  EXPECT_EQ(mDdeServerState().executeTopic, "Sheet1");
  EXPECT_EQ(answer("setexecutetopic(Other)"), "<none>");  // the marker's letter case counts
  EXPECT_EQ(mDdeServerState().executeTopic, "Sheet1");
  EXPECT_EQ(answer("SetExecuteTopic(Open"), "");  // no ")": to the end
  EXPECT_EQ(mDdeServerState().executeTopic, "Open");
  EXPECT_EQ(answer(("SetExecuteTopic(" + std::string(450, 't') + ")").c_str()), "");
  EXPECT_EQ(mDdeServerState().executeTopic, std::string(450, 't'));
  // An item too long to be noted in the link-to-worksheet table gets no answer.
  EXPECT_EQ(answer(("SetExecuteTopic(" + std::string(600, 'u') + ")").c_str()), "<none>");
  EXPECT_EQ(mDdeServerState().executeTopic, std::string(450, 't'));
  EXPECT_EQ(answer("Nothing"), "<none>");
}

TEST_F(DdeServerTest, ExecutesAreQueuedAndRunOnePerIdleStep) {
  OpenTitled("Worksheet 1");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  // While input waits, executes are queued and the idle step takes none.
  host.inputWaiting = true;
  EXPECT_EQ(Ask("[Untitled]Worksheet 1", {"execute", "let c1 = 1", "execute", "let c2 = [x]y"}),
            (Lines{"execute ok", "execute ok"}));  // a command holding "[x]y" is a command
  EXPECT_TRUE(host.submitted.empty());
  EXPECT_EQ(mDdeIdleStep(), 0);
  host.inputWaiting = false;
  EXPECT_EQ(mDdeIdleStep(), 1);
  EXPECT_EQ(host.submitted, Lines{"let c1 = 1"});
  EXPECT_EQ(mDdeIdleStep(), 1);
  EXPECT_EQ(host.submitted, (Lines{"let c1 = 1", "let c2 = [x]y"}));
  // With nothing to wait for, the server's own idle step runs the execute at once.
  host.submitted.clear();
  EXPECT_EQ(Ask("System", {"execute", "name c1 'A'"}), Lines{"execute ok"});
  EXPECT_EQ(host.submitted, Lines{"name c1 'A'"});
}

TEST_F(DdeServerTest, LongExecutesAreRefusedWithoutABox) {
  OpenTitled("Worksheet 1");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  qvxtest::PromptRecorder prompts;
  host.inputWaiting = true;  // keep what is queued in the queue
  EXPECT_EQ(Ask("System", {"execute", std::string(3000, 'a'), "execute", std::string(2047, 'b'), "execute",
                           std::string(2046, 'c')}),
            (Lines{"execute failed", "execute failed", "execute ok"}));
  EXPECT_EQ(prompts.count(), 0u);
  ASSERT_EQ(mDdeServerState().executes.size(), 1u);
  EXPECT_EQ(mDdeServerState().executes.front(), std::string(2046, 'c'));
}

TEST_F(DdeServerTest, IgnoringRequestsRefusesEverythingAndNotesItOnce) {
  OpenTitled("Worksheet 1");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 1;
  mGetDdePrefs()->NotifyOfConnectReqWhenIgnoring = 1;
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(Ask("System", {"request", "Topics"}), Lines{"connect failed"});
  EXPECT_EQ(Ask("[Untitled]Worksheet 1", {"request", "R1C1"}), Lines{"connect failed"});
  EXPECT_EQ(prompts.count(), 0u);  // no box inside the DDE callback
  EXPECT_TRUE(mDdeServerState().bIgnoredRequestNoticed);
  EXPECT_EQ(mDdeServerAcceptsRequests(), 0);
  mDdeShowIgnoredNote();
  mDdeShowIgnoredNote();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text,
            "Warning: A Client DDE Application attempted to connect and QUORVEX had the 'Ignore external requests' "
            "option set in the DDE Preferences.\n\nSee also: DDE Documentation");
  EXPECT_EQ(prompts.last().caption, "QUORVEX");
  // An advise stop is still taken.
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTOP, "[Untitled]Worksheet 1", "R1C1", 1), 1);
}

TEST_F(DdeServerTest, DataRequestsWaitWhileTheProgramIsBusy) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  SetNumber(sheet, 1, 1, 4);
  host.busy = true;
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_DATA, "[Untitled]Worksheet 1", "R1C1", 1), 0);
  host.busy = false;
  const MCALLERWORD block = mDdeServerCallback(SERVER_EVENT_DATA, "[Untitled]Worksheet 1", "R1C1", 1);
  EXPECT_EQ(BlockText(reinterpret_cast<MHANDLE>(block)), "4.000000\r\n");
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_CAN_SERVE, "System", "Topics", 1), 1);
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_CAN_SERVE, "System", "Topics", 2), 0);
}

TEST_F(DdeServerTest, HotLinksAreCountedMarkedAndWatchedForCycles) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  const char* topic = "[Untitled]Worksheet 1";
  DdeAdviseState& s = mDdeAdviseState();
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTART, topic, "R1C1:R10C2", 1), 1);
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTART, topic, "R1C1:R10C2", 1), 1);
  ASSERT_EQ(s.records.size(), 1u);
  EXPECT_EQ(s.records.begin()->second.RefCount, 1);
  EXPECT_EQ(s.records.begin()->second.lastColumn, 2);
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTART, topic, "XYZ", 1), 0);  // no item: no hot link

  mDdeNoteWsColumnChange(3, sheet);
  EXPECT_FALSE(s.bServedDataChanged);
  mDdeNoteWsColumnChange(2, sheet);
  EXPECT_TRUE(s.bServedDataChanged);
  EXPECT_TRUE(s.marks[sheet][2]);
  EXPECT_EQ(mDdeIdleStep(), 1);  // signals, and the marks of the worksheet are cleared
  EXPECT_FALSE(s.bServedDataChanged);
  EXPECT_EQ(s.marks.count(sheet), 0u);

  // Thirty served changes each close to an incoming update make a cycle.
  mGetDdePrefs()->CircularRefTimeDeltaThreshold = 100;
  mGetDdePrefs()->CircularRefSensitivityLevel = 30;
  mGetDdePrefs()->CircularRefCheckEnabled = 1;
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDYES);
  for (int i = 0; i < 30; ++i) {
    ++clock.time;
    mDdeNoteWsColumnChange(1, sheet);
    ++clock.time;
    mDdeNoteClientUpdate(1);
    mDdeSignalChanges();
    EXPECT_EQ(prompts.count(), i < 29 ? 0u : 1u) << i;
  }
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("There seems to be a circular reference with your DDE Links."), std::string::npos);
  EXPECT_EQ(s.cycles, 0);
  // Yes switches DDE off: the server refuses and the links ignore their data.
  EXPECT_EQ(mGetDdePrefs()->ExternalRequestDDELinkOpt, 1);
  EXPECT_EQ(mGetDdePrefs()->ExternalDataDDELinkOpt, 1);
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_CONNECT, "System", nullptr, 0), 0);

  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTOP, topic, "R1C1:R10C2", 1), 1);
  EXPECT_EQ(s.records.size(), 1u);
  EXPECT_EQ(mDdeServerCallback(SERVER_EVENT_ADVSTOP, topic, "R1C1:R10C2", 1), 1);
  EXPECT_TRUE(s.records.empty());
}

}  // namespace dde_server_test
