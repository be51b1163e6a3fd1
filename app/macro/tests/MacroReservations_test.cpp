// The reservations of the variables an invocation names: only empty nameless
// ones are reserved, singly or through ranges; quoted texts, numbers and the
// subcommand names are passed over; bad lines are errors of severity 6; the
// reservations keep the named variables out of the local slots and are removed
// afterwards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "worksheet/VariableRef.h"

namespace {

using Variable = std::pair<INT4, INT4>;  // kind, number
constexpr INT4 C = VT_COL, K = VT_CONST, M = VT_MAT;

// The fixture's worksheet: C2 holds a value, C3 is named, K2 holds 5, K3 a text,
// M2 holds a value; every other variable is empty and nameless.
class MacroReservationsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    Numbers(2, {1.5});
    Column(3)->mSetVariableNameUnchecked("X", MFALSE);
    mSetConstValue(2, 5.0);
    mSetConstText(3, "a");
    MATALC(1, 1, 2, 0, 0, Work());
    ASSERT_EQ(mErrorState().IERROR, 0);
    mSessionClearTranscript();
  }

  static MacroInvocation Invocation(const std::vector<std::string>& lines) {
    MacroInvocation run;
    run.line = lines.front();
    run.lines.assign(lines.begin() + 1, lines.end());
    return run;
  }

  // Every reserved variable among C1-C12, K1-K6 and M1-M4.
  static std::set<Variable> Reserved() {
    std::set<Variable> found;
    for (const auto& [kind, high] : {Variable{C, 12}, Variable{K, 6}, Variable{M, 4}})
      for (INT4 n = 1; n <= high; ++n)
        if (ISRSV(kind, n)) found.insert({kind, n});
    return found;
  }

  // The fixture's variables as they were, and nothing reserved.
  void ExpectFixtureUnchanged() {
    EXPECT_EQ(Reserved(), std::set<Variable>{});
    EXPECT_EQ(mGetRCLength(C, 2), 1);
    EXPECT_STREQ(mGetRCName(C, 3), "X");
    double value = 0.0;
    mGetConstValue(2, value);
    EXPECT_EQ(value, 5.0);
    EXPECT_TRUE(mIsConstText(3));
    EXPECT_EQ(mGetRCLength(M, 2), 1);
  }
};

TEST_F(MacroReservationsTest, ReservesTheEmptyNamelessVariablesNamed) {
  struct Case {
    std::vector<std::string> lines;
    std::string name;
    std::set<Variable> reserved;
  };
  const Case cases[] = {
      // C2 holds a value and C3 has a name: only C1 of the range.
      {{"%MAC C1-C3"}, "MAC", {{C, 1}}},
      {{"%MAC C4 K1 M1"}, "MAC", {{C, 4}, {K, 1}, {M, 1}}},
      // K2 holds a value, K3 a text.
      {{"%MAC K1-K4"}, "MAC", {{K, 1}, {K, 4}}},
      {{"%MAC C8-C5"}, "MAC", {{C, 5}, {C, 6}, {C, 7}, {C, 8}}},
      {{"%MAC m3 - m1"}, "MAC", {{M, 1}, {M, 3}}},
      {{"%MAC 'C5' \"C6\" 'it''s C8' C7"}, "MAC", {{C, 7}}},
      {{"%MAC 5 -3 2.5 C9:C11"}, "MAC", {{C, 9}, {C, 11}}},
      {{"%MAC C4 C4 Y CK1 C4.2 K5"}, "MAC", {{C, 4}, {K, 5}}},
      {{"%MAC C4 &", "C5."}, "MAC", {{C, 4}, {C, 5}}},
      {{"%MAC C4 ++", "C5-C6"}, "MAC", {{C, 4}, {C, 5}, {C, 6}}},
      // The first token of a subcommand line is its name.
      {{"%MAC C4;", "C5 C6;", "K1 K4."}, "MAC", {{C, 4}, {C, 6}, {K, 4}}},
      {{"%MAC C4;", "SUB C5 &", "C6;", "END"}, "MAC", {{C, 4}, {C, 5}, {C, 6}}},
      // A final "." ends the scan.
      {{"%MAC C4."}, "MAC", {{C, 4}}},
      {{"MC MAC C4 C12"}, "MAC", {{C, 4}, {C, 12}}},
      {{"%'MY MAC' C4"}, "MY MAC", {{C, 4}}},
      // The name on the next line after a lone continuation mark.
      {{"% &", "MAC C4"}, "MAC", {{C, 4}}},
      {{"%MAC;", "C4 C5."}, "MAC", {{C, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front() + (c.lines.size() > 1 ? " / " + c.lines[1] : std::string()));
    const MacroInvocation run = Invocation(c.lines);
    std::string name;
    EXPECT_TRUE(MCKAG(run, name));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(Reserved(), c.reserved);
    EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
    EXPECT_EQ(mSessionTranscript(), std::vector<std::string>{});
    MCUNRS();
    ExpectFixtureUnchanged();
    for (const auto& [kind, number] : c.reserved) EXPECT_TRUE(mEmptyNameless(kind, number));
  }
}

TEST_F(MacroReservationsTest, BadInvocationLinesAreErrorsOfSeverity6) {
  struct Case {
    std::vector<std::string> lines;
    std::string error;
  };
  std::string many80, many81;
  for (int i = 0; i < 80; ++i) many80 += " 1";
  many81 = many80 + " 1";
  const Case cases[] = {
      {{"%MAC C4 C1001"}, "** ERROR ** Illegal argument C1001 on main command."},
      {{"%MAC C4;", "SUB M101."}, "** ERROR ** Illegal argument M101 on subcommand."},
      {{"%MAC C4-K1001"}, "** ERROR ** Illegal argument K1001 on main command."},
      {{"%MAC C4 'abc"}, "** ERROR ** Unbalanced or improper use of quote on main command."},
      {{"%MAC C4;", "SUB 'x."}, "** ERROR ** Unbalanced or improper use of quote on subcommand: SUB"},
      {{"%MAC C4 K1-C5"}, "** ERROR ** Illegal through construct on main command."},
      {{"%MAC C4-'C5'"}, "** ERROR ** Illegal through construct on main command."},
      {{"%MAC C4;", "SUB C5 - 7."}, "** ERROR ** Illegal through construct on subcommand: SUB"},
      {{"%MAC C4-X"}, "** ERROR ** Syntax error on main command."},
      {{"%MAC C4 = C5"}, "** ERROR ** Syntax error on main command."},
      {{"%MAC C4 - C5 - C6"}, "** ERROR ** Syntax error on main command."},
      {{"%MAC C4;", "SUB & C5."}, "** ERROR ** Syntax error on subcommand: SUB"},
      {{"%MAC C4 'A'-C5"}, "** ERROR ** Stated text constant used in a through construct: 'A'"},
      {{"%MAC" + many81}, "** ERROR ** Internal ERROR in MCKAG,2"},
      {{"% &"}, "** ERROR ** Internal ERROR in GTNM,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    mMacroProcessor() = MacroProcessor{};
    mSessionClearTranscript();
    RESERR();
    const MacroInvocation run = Invocation(c.lines);
    std::string name;
    EXPECT_FALSE(MCKAG(run, name));
    EXPECT_EQ(mSessionTranscript(), std::vector<std::string>{c.error});
    EXPECT_EQ(mMacroProcessor().lastSeverity, 6);
    MCUNRS();  // the reservations made before the error go too
    ExpectFixtureUnchanged();
    EXPECT_TRUE(mEmptyNameless(C, 4));
  }
  // The internal errors also fail the command.
  EXPECT_GT(mErrorState().IERROR, 0);

  // Eighty tokens after the name are still scanned.
  mMacroProcessor() = MacroProcessor{};
  std::string name;
  EXPECT_TRUE(MCKAG(Invocation({"%MAC" + many80}), name));
}

TEST_F(MacroReservationsTest, NamedVariablesAreNotTakenAsSlots) {
  // C600 and M60 hold values: columns are scanned from C1000 down, matrices from
  // M100 down. Without the invocation the maps would hold C1000-C601 and C599-C500,
  // and M100-M61 and M59-M50.
  Numbers(600, {2.0});
  MATALC(1, 1, 60, 0, 0, Work());
  MacroInvocation run = Invocation({"%MAC C1000 C551-C550 M100"});
  ASSERT_TRUE(mTakeInvocationObjects(run, Work().size));
  std::string name;
  ASSERT_TRUE(MCKAG(run, name));
  MCLSLT(run);
  MCUNRS();
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  // C999-C601 in entries 500-102 (399), C599-C552 in 101-54 (48), C549-C497 in
  // 53-1 (53).
  EXPECT_EQ(mGhostMap(run, C, 500), 999);
  EXPECT_EQ(mGhostMap(run, C, 102), 601);
  EXPECT_EQ(mGhostMap(run, C, 101), 599);
  EXPECT_EQ(mGhostMap(run, C, 54), 552);
  EXPECT_EQ(mGhostMap(run, C, 53), 549);
  EXPECT_EQ(mGhostMap(run, C, 1), 497);
  for (const INT4 number : {1000, 551, 550, 496}) EXPECT_EQ(mMacroFlag(C, number), ' ') << number;
  EXPECT_EQ(mMacroFlag(C, 497), 'G');
  // M99-M61 (39), M59-M49 (11).
  EXPECT_EQ(mGhostMap(run, M, 50), 99);
  EXPECT_EQ(mGhostMap(run, M, 1), 49);
  EXPECT_EQ(mMacroFlag(M, 100), ' ');
  ExpectFixtureUnchanged();
  for (const INT4 number : {1000, 551, 550}) EXPECT_TRUE(mEmptyNameless(C, number)) << number;
  EXPECT_TRUE(mEmptyNameless(M, 100));
  EXPECT_FALSE(ISRSV(C, 1000));
  MCLCHK(run);
}

}  // namespace
