// The DDE session commands typed in a session against another program (ddepeer
// serving a service of the test's own), and the link rules they share with the
// dialogs: the values handed over, the refusals, and the run-time errors.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../../../ddelink/tests/dde_peer_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/RunTimeErrors.h"
#include "interp/SessionServices.h"
#include "links/tests/dde_test_support.h"
#include "interp/tests/typed_session_test_support.h"
#include "links/DdeAdvise.h"
#include "links/DdeBinding.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/LinkCreation.h"
#include "links/LinkOwners.h"
#include "links/LinkSending.h"
#include "qvxconsts.h"
#include "test_support.h"
#include "worksheet/Worksheet.h"

namespace link_commands_test {

using dde_peer_support::PeerServer;
using Lines = std::vector<std::string>;

// The typed lines below spell this name out themselves, so it has to change there too, or the
// commands would address a service that no peer serves.
constexpr const char* kPeer = "QVXPEERCMDS";

// Each test types command lines through Run and then looks at what they left behind: column
// values, the link manager's record, the owner table, the peer's log or the prompts shown.
class LinkCommandsTest : public sessiontest::TypedSessionTest {
 protected:
  // The title is fixed because a link records its owner by worksheet title, and the test of XDAD
  // without subcommands expects to find "Worksheet 1" there.
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    Reset();
    worksheet_->mSetWorksheetTitle("Worksheet 1");
  }
  // The link state is reset first, while the session and worksheet of the base fixture are still
  // there; this is the reverse of SetUp.
  void TearDown() override {
    Reset();
    sessiontest::TypedSessionTest::TearDown();
  }
  static void Reset() { dde_test::ResetDdeState(); }
  // The typed lines run as a session (STOP ends it); the Session's lines of this run.
  static Lines Run(const Lines& typed) {
    // Several tests call Run more than once. With the old lines left in, Shows could find a
    // message that belongs to an earlier command.
    mSessionClearTranscript();
    return sessiontest::TypedSessionTest::Run(typed);
  }
  // Rows count from 1. A column without data gives an empty vector, which is how the tests see
  // that nothing was fetched.
  static std::vector<double> Values(INT4 c) {
    std::vector<double> values;
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, c); ++r) values.push_back(mGetColCellValue(c, r, nullptr));
    return values;
  }
  // The text has to lie within a single line; a message split over two lines is not found.
  static bool Shows(const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static const XDATA* Link(const char* application, const char* topic, const char* item, XDATA& copy) {
    return dde_test::LinkCopy(application, topic, item, copy);
  }
};

TEST_F(LinkCommandsTest, GetExternalDataReplacesAndAppends) {
  // The doubled backslashes put a backslash and a letter into the served text, not a real tab or
  // newline. The values read back show them taken as column and row separators: 1 and 3 go down
  // the first column, 2 and 4 down the second.
  PeerServer peer(kPeer, {{"Sheet1", "R1C1:R2C2", "1\\t2\\n3\\t4\\n"}});
  ASSERT_TRUE(peer.ready());
  // A semicolon keeps the command open for a subcommand line and the period ends it. The anchor C3
  // takes the first column of the data and C4 the second, so the append after the replace gives 1,
  // 3, 1, 3 in C3.
  const Lines out = Run({"XDGE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1:R2C2\";", "REPL C3.",
                         "XDGE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1:R2C2\";", "APPE C3."});
  EXPECT_EQ(Values(3), (std::vector<double>{1, 3, 1, 3})) << testing::PrintToString(out);
  EXPECT_EQ(Values(4), (std::vector<double>{2, 4, 2, 4}));
  EXPECT_TRUE(mLinkOwnerTable().entries.empty());  // a one-shot request leaves no owner
  // Without subcommands the data go to C1 by Replace.
  Run({"XDGE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1:R2C2\""});
  EXPECT_EQ(Values(1), (std::vector<double>{1, 3}));
}

TEST_F(LinkCommandsTest, ATextArgumentIsHandedOverAsItsFirst80Characters) {
  // The peer knows only the item of exactly 80 characters. The 100 typed below reach it only if
  // the last 20 are dropped, so the value 5 in C1 proves the cut.
  PeerServer peer(kPeer, {{"Sheet1", std::string(80, 'i'), "5\\n"}});
  ASSERT_TRUE(peer.ready());
  Run({"XDGE \"QVXPEERCMDS\" \"Sheet1\" \"" + std::string(100, 'i') + "\""});
  EXPECT_EQ(Values(1), std::vector<double>{5});
}

TEST_F(LinkCommandsTest, AddLinkHandsOverItsSubcommandsAndTheOthersManageIt) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "7\\n"}});
  ASSERT_TRUE(peer.ready());
  // INAC keeps the new link from asking for data, so the record can be checked before any value
  // arrives in C4.
  Run({"XDAD \"qvxpeercmds\" \"Sheet1\" \"R1C1\";", "APPE C4;", "COMM \"PRINT C4\";", "PRIO 5;", "INAC."});
  XDATA x{};
  ASSERT_NE(Link("QVXPEERCMDS", "SHEET1", "R1C1", x), nullptr);  // names upper-cased
  EXPECT_EQ(x.UpdateMethod, 1);
  EXPECT_EQ(x.AnchorColumn, 4);
  EXPECT_EQ(x.AnchorRow, 1);
  // The stored text ends each COMM line with a carriage return and line feed, two characters that
  // also count towards the length limit tested further down.
  EXPECT_STREQ(x.Commands, "PRINT C4\r\n");
  EXPECT_EQ(x.Priority, 5);
  EXPECT_EQ(x.Status, LINK_INACTIVE);
  EXPECT_EQ(x.Action, 0);
  EXPECT_TRUE(Values(4).empty());  // inactive: no data fetched

  Run({"XDAC \"QVXPEERCMDS\" \"Sheet1\" \"R1C1\""});  // activating fetches the value
  ASSERT_NE(Link("QVXPEERCMDS", "SHEET1", "R1C1", x), nullptr);
  EXPECT_EQ(x.Status, LINK_ACTIVE);
  EXPECT_EQ(Values(4), std::vector<double>{7});
  Run({"XDDE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1\""});
  ASSERT_NE(Link("QVXPEERCMDS", "SHEET1", "R1C1", x), nullptr);
  EXPECT_EQ(x.Status, LINK_INACTIVE);

  // The same names again (any letter case) are refused with error 19.
  qvxtest::PromptRecorder prompts;
  Run({"XDAD \"QvxPeerCmds\" \"sheet1\" \"r1c1\""});
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("A link for this Server-Topic-Item already exists."), std::string::npos);

  Run({"XDRE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1\""});
  // The link manager and the owner table are separate stores, so a removed link has to be gone
  // from both.
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), "QVXPEERCMDS", "SHEET1", "R1C1"), nullptr);
  EXPECT_EQ(mFindLinkOwner("QVXPEERCMDS", "SHEET1", "R1C1"), nullptr);
  prompts.clear();
  Run({"XDRE \"QVXPEERCMDS\" \"Sheet1\" \"R1C1\""});  // no such link: nothing shown
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(LinkCommandsTest, AddLinkWithoutSubcommandsIsActiveAtColumnOne) {
  PeerServer peer(kPeer, {{"Sheet1", "R2C2", "9\\n"}});
  ASSERT_TRUE(peer.ready());
  Run({"XDAD \"QVXPEERCMDS\" \"Sheet1\" \"R2C2\""});
  XDATA x{};
  ASSERT_NE(Link("QVXPEERCMDS", "SHEET1", "R2C2", x), nullptr);
  EXPECT_EQ(x.AnchorColumn, 1);
  // 0 stands for Replace, where APPE gave 1 in the test before.
  EXPECT_EQ(x.UpdateMethod, 0);
  EXPECT_STREQ(x.Commands, "");
  EXPECT_EQ(x.Status, LINK_ACTIVE);
  EXPECT_EQ(x.Action, 0);
  EXPECT_EQ(Values(1), std::vector<double>{9});  // an active link gets its value at once
  const LINKOWNER* owner = mFindLinkOwner("QVXPEERCMDS", "SHEET1", "R2C2");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->ownerTitle, "Worksheet 1");
}

TEST_F(LinkCommandsTest, PokeSendsTheRowsAndExecuteTheCommandsAndTheFile) {
  PeerServer peer(kPeer, {});
  ASSERT_TRUE(peer.ready());
  // Both columns get eleven rows while the first poke asks for rows 1 to 10, so a poke that
  // ignored its last row would show up as an extra line in the log.
  std::vector<std::string> setup{"SET C1"};
  setup.push_back("1 2 3 4 5 6 7 8 9 10 11");
  setup.push_back("END");
  setup.push_back("SET C2");
  setup.push_back("11:21");
  setup.push_back("END");
  setup.push_back("XDPO \"QVXPEERCMDS\" \"Sheet1\" \"R1C1:R10C2\" 1 1 10 2");
  setup.push_back("XDPO \"QVXPEERCMDS\" \"Sheet1\" \"R5C5\" 3 2");
  const Lines out = Run(setup);
  std::string expected;
  // Row 3, for example, is 3.000000, a tab, 13.000000 and a line end, since C2 starts at 11. The
  // escapes are again spelled out as characters, the way the peer logs them.
  for (int r = 1; r <= 10; ++r) expected += std::to_string(r) + ".000000\\t" + std::to_string(10 + r) + ".000000\\r\\n";
  const Lines log = peer.LogLines();
  ASSERT_EQ(log.size(), 2u) << testing::PrintToString(out);
  EXPECT_EQ(log[0], "poke Sheet1 R1C1:R10C2 " + expected);
  // The arguments 3 2 name row 3 and column 2, and C2 holds 11 + 2 = 13 there.
  EXPECT_EQ(log[1], "poke Sheet1 R5C5 13.000000\\r\\n");  // without a to-row: the first row only

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + "qvx-executes.txt";
  // The unnamed stream closes at the end of this statement, so the whole file is on disk before
  // XDEX reads it. The uneven line ends must not show in the commands sent.
  std::ofstream(file) << "first\nsecond\r\nthird\n";
  mDdeSetExecuteTopic("Sheet1");
  // After @@@ the argument names a file whose lines go out as one execute each; without it the
  // text itself is the command.
  Run({"XDEX \"QVXPEERCMDS\" \"@@@" + file + "\"", "XDEX \"QVXPEERCMDS\" \"[print c1]\""});
  remove(file.c_str());
  // Reading the log does not empty it, so the two pokes come first again.
  EXPECT_EQ(peer.LogLines(), (Lines{log[0], log[1], "execute first", "execute second", "execute third",
                                    "execute [print c1]"}));
}

TEST_F(LinkCommandsTest, RefusalsCancelTheCommandWithTheirMessages) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
    // True where the command still gets as far as the link manager in spite of the message. A
    // refused argument or an ABORT stops it before that.
    bool handedOver = false;
  } cases[] = {
      {{"XDRE \"A\" \"B\" \"C\" \"D\""}, "4 is an illegal number of arguments."},
      {{"XDGE \"A\" \"B\""}, "2 is an illegal number of arguments."},
      {{"XDPO \"A\" \"B\" \"C\" 1 2 3 4 5"}, "8 is an illegal number of arguments."},
      {{"XDAD \"A\" C1 \"C\""}, "Illegal argument."},
      {{"XDEX \"A\""}, "1 is an illegal number of arguments."},
      {{"XDEX \"A\" 5"}, "Illegal argument."},
      // Typed at the keyboard, the other subcommands still count and the link is tried.
      {{"XDAD \"A\" \"B\" \"C\";", "PRIO 40;", "INAC."}, "Specify an integer value between 1 and 32 inclusive.",
       true},
      {{"XDAD \"A\" \"B\" \"C\";", "PERF 3;", "ABORT"}, "Specify an integer value between 0 and 2 inclusive."},
      {{"XDAD \"A\" \"B\" \"C\";", "APPE C1 C2;", "ABORT"}, "2 is an illegal number of arguments."},
  };
  qvxtest::PromptRecorder prompts;
  for (int i = 0; i < 10; ++i) prompts.Answer(IDNO);  // the offer to start a server program "A" is declined
  for (const auto& c : cases) {
    // Unloading before each case makes mDdeIsLoaded tell about this case alone; one that loaded
    // the link manager would otherwise spoil the cases after it.
    mDdeResetBinding();
    const Lines out = Run(c.lines);
    EXPECT_TRUE(Shows(out, c.message)) << c.lines[0] << testing::PrintToString(out);
    EXPECT_EQ(mDdeIsLoaded(), c.handedOver ? MTRUE : MFALSE) << c.lines[0];
  }
  // XDGE knows only APPE and REPL.
  const Lines out = Run({"XDGE \"A\" \"B\" \"C\";", "COMM \"x\";", "ABORT"});
  EXPECT_FALSE(Shows(out, "illegal number")) << testing::PrintToString(out);
}

TEST_F(LinkCommandsTest, OwnServiceIsRefusedWhileRequestsAreIgnored) {
  // With 1 the program ignores external requests, and its own service name is then refused in
  // whatever letter case it is typed.
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 1;
  qvxtest::PromptRecorder prompts;
  Run({"XDAD \"quorvex\" \"System\" \"Topics\"", "XDGE \"Quorvex\" \"System\" \"Topics\"",
       "XDEX \"QUORVEX\" \"let c1 = 1\""});
  ASSERT_EQ(prompts.count(), 3u);
  for (const auto& p : prompts.prompts())
    EXPECT_NE(p.text.find("'Ignore extenal requests'"), std::string::npos) << p.text;
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), "QUORVEX", "SYSTEM", "TOPICS"), nullptr);
  // The execute must not reach the program's own queue by a shorter way either.
  EXPECT_TRUE(mDdeServerState().executes.empty());
}

// A poke or an execute the other program never receives is told as the link
// manager's error translated (no conversation: run-time error 16).
TEST_F(LinkCommandsTest, FailedPokesAndExecutesShowTheirRunTimeErrors) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDNO);  // start the absent server for the execute? no
  prompts.Answer(IDOK);
  prompts.Answer(IDNO);  // and for the poke? no
  const Lines out = Run({"SET C1", "1 2", "END", "XDEX \"QVXNOSUCHPEER\" \"[x]\"",
                         "XDPO \"QVXNOSUCHPEER\" \"Sheet1\" \"R1C1\" 1 1"});
  // Each failed command shows two prompts, the offer to start the server and then the error. The
  // errors are therefore prompts 1 and 3, and the answers above have to be queued in that same
  // order.
  ASSERT_EQ(prompts.count(), 4u) << testing::PrintToString(out);
  for (size_t i : {1u, 3u})
    EXPECT_NE(prompts.prompts()[i].text.find("DDE Error encountered while trying to connect"), std::string::npos)
        << prompts.prompts()[i].text;
}

TEST_F(LinkCommandsTest, TextsTooLongForALinkAreRefusedBeforeTheLinkManager) {
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> lines{"XDAD \"QVXPEERCMDS\" \"Sheet1\" \"R1C1\";"};
  // Three lines make 216 characters and would still fit; the fourth passes the limit, so it is the
  // sum that is checked and not a single line.
  for (int i = 0; i < 4; ++i) lines.push_back("COMM \"" + std::string(70, 'c') + "\";");
  lines.push_back("INAC.");
  Run(lines);  // four lines of 72 characters: 288
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("at most 255"), std::string::npos);
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), "QVXPEERCMDS", "SHEET1", "R1C1"), nullptr);
}

TEST_F(LinkCommandsTest, RangesAndTheExecuteTopic) {
  std::string range;
  // Corners may come in any order and are sorted, with rows held to at least 0 and columns to 1
  // through 1000. In the first case column 0 becomes 1 and rows 10 and 2 change places; in the
  // last, row -5 becomes 0 and column 2000 becomes 1000.
  const struct {
    INT4 r0, c0, r1, c1;
    const char* text;
  } cases[] = {{10, 3, 2, 0, "R2C1:R10C3"}, {1, 1, 10, 2, "R1C1:R10C2"}, {-5, 2000, 3, 5, "R0C5:R3C1000"}};
  for (const auto& c : cases) {
    mDdeFormatRange(c.r0, c.c0, c.r1, c.c1, range);
    EXPECT_EQ(range, c.text);
  }
  // A topic that was set serves one take only, after which the default System is back.
  EXPECT_EQ(mDdeTakeExecuteTopic(), "System");
  mDdeSetExecuteTopic("Sheet1");
  EXPECT_EQ(mDdeTakeExecuteTopic(), "Sheet1");
  EXPECT_EQ(mDdeTakeExecuteTopic(), "System");
}

}  // namespace link_commands_test
