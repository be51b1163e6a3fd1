// The definition file's reader on files built byte by byte, and the argument-pattern
// matcher's trial of several patterns at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLArgPat.h"
#include "interp/cdl/CDLCmndDef.h"
#include "interp/cdl/CDLStream.h"
#include "qvxbase.h"

namespace cdl_match_and_read_test {

using grammartest::Error;
using grammartest::Lines;

// The bytes of a definition file.
struct Bytes {
  std::vector<unsigned char> b;
  Bytes& U32(std::uint32_t v) {
    // Low byte first whatever the host's byte order: 0x1A becomes 1A 00 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  Bytes& Text(const std::string& s) {
    // The stored length includes the closing zero: "TALLY" is written as 6 and then six bytes, and
    // an empty text as 1 and a single zero byte.
    U32(static_cast<std::uint32_t>(s.size() + 1));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return *this;
  }
  Bytes& Header(const std::string& text = "Quorvex Commands Version: 1") {
    // Unlike Text, the header's length leaves out a closing zero and none is written. The default
    // text gives 27. The leading 0 is the header's record type word, where a command has 1.
    U32(0).U32(static_cast<std::uint32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    return *this;
  }
  // A command without patterns or subcommands; `type` is its record type word.
  Bytes& Command(const std::string& name, std::uint32_t type = 1) {
    // The order and width of these fields must follow the reader exactly, since nothing in the
    // bytes marks where a field starts. The word after the three empty texts is a count, which the
    // huge-count case replaces.
    U32(type).Text(name).U32(0).U32(1).Text("").Text("").Text("").U32(0).U32(0);
    return U32(0);  // no subcommands
  }
};

std::vector<std::string> g_boxes;
INT4 SeeBox(MHWND, const char* text, const char*, UINT4) {
  g_boxes.push_back(text);
  return 1;
}

class CdlReaderTest : public grammartest::GrammarTest {
 protected:
  // Keys come back in the map's order, not the file's: TALLY followed by CORR gives CORR, TALL. A
  // refused file goes the same way and is expected to yield an empty list.
  std::vector<std::string> Keys(const Bytes& bytes) {
    CDLCmndDef collection;
    CDLStream in(bytes.b);
    collection.mReadCommandDefinitions(in);
    std::vector<std::string> keys;
    for (const auto& [key, command] : collection.mapCommands) keys.push_back(key.Text());
    return keys;
  }
};

TEST_F(CdlReaderTest, HeadersCommandsAndKeys) {
  const Lines bad = {Error("Invalid QVXCMNDS.DAT file or incompatible version."), "          Contact Quorvex support."};
  Bytes truncated = Bytes().Header().Command("TALLY");
  // Takes three of the four bytes of the closing subcommand count. The name has been read in full
  // by then, yet the command must not stay in the collection.
  truncated.b.resize(truncated.b.size() - 3);
  Bytes tooLong;
  // The 27 characters of the valid text plus 58 make 85. The text still begins correctly, so its
  // length is what gets it refused, while the short addition ".5" is accepted.
  tooLong.Header("Quorvex Commands Version: 1" + std::string(58, 'x'));
  // Ends right after the count, so a reader that believed it would go on to items that have no
  // bytes behind them.
  Bytes hugeCount = Bytes().Header().U32(1).Text("TALLY").U32(0).U32(1).Text("").Text("").Text("").U32(0x7FFFFFFF);
  const struct {
    const char* what;
    Bytes bytes;
    std::vector<std::string> keys;
    bool refused;
  } cases[] = {
      {"header only", Bytes().Header(), {}, false},
      {"a longer version text", Bytes().Header("Quorvex Commands Version: 1.5").Command("TALLY"), {"TALL"}, false},
      {"header of another type", Bytes().U32(1).U32(27).Text("Quorvex Commands Version: 1"), {}, true},
      {"header of another text", Bytes().Header("Quorvex Commands Version: 2").Command("TALLY"), {}, true},
      {"header text of 85 bytes", tooLong.Command("TALLY"), {}, true},
      {"a file ending inside a record", truncated, {}, true},
      {"a count beyond the file", hugeCount, {}, true},
      {"an empty file", Bytes(), {}, true},
      {"the first of a key stays", Bytes().Header().Command("TALLY").Command("TALLX").Command("CORR"),
       {"CORR", "TALL"}, false},
      {"a two-letter name is padded", Bytes().Header().Command("AB"), {"AB  "}, false},
      // A length of 26 (0x1A) and the bytes 0D 0A are read as they stand.
      {"bytes a text file would change", Bytes().Header().Command("W\r\n" + std::string(22, 'x')), {"W\r\nx"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    EXPECT_EQ(Keys(c.bytes), c.keys);
    EXPECT_EQ(Printed(), c.refused ? bad : Lines{});
  }
}

TEST_F(CdlReaderTest, AWrongTypeWordShowsItsAssertionAndReadingGoesOn) {
  g_boxes.clear();
  const QVXPROMPTHOOK before = qvxSetPromptHook(&SeeBox);
  // The first record has type word 7 instead of 1. Its fields are otherwise whole, so the reader
  // stays in step and both commands are kept.
  const std::vector<std::string> keys = Keys(Bytes().Header().Command("TALLY", 7).Command("CORR"));
  // Put back before the checks, because a failing ASSERT leaves the test at once and would leave
  // the hook installed.
  qvxSetPromptHook(before);
  EXPECT_EQ(keys, (std::vector<std::string>{"CORR", "TALL"}));
  ASSERT_EQ(g_boxes.size(), 1u);
  // The box must quote the failed condition and name the class, so these literals have to follow a
  // renaming in the reader.
  EXPECT_NE(g_boxes[0].find("eRec == CDL_QVX_CMND"), std::string::npos) << g_boxes[0];
  EXPECT_NE(g_boxes[0].find("CDLCmndDef"), std::string::npos) << g_boxes[0];
}

TEST_F(CdlReaderTest, ALookupNeedsTheStoredKey) {
  CDLCmndDef collection;
  CDLStream in(Bytes().Header().Command("AB").b);
  collection.mReadCommandDefinitions(in);
  // Storing pads a short name to four characters but looking up does not, so a caller must pad the
  // name first.
  EXPECT_EQ(collection.mFindCommandDefinition(String("AB")), nullptr);
  EXPECT_NE(collection.mFindCommandDefinition(String("AB  ")), nullptr);
}

// ------------------------------------------------------------------ the matcher
CDLArgDef Columns(UINT2 min, UINT2 max) {
  CDLArgDef d;
  d.u2MinArgs = min;
  d.u2MaxArgs = max;
  // Filling pColArg is what makes this a column definition; Matrices fills pMatArg instead. The
  // one type in the list, CDL_ANY, leaves the kind of column open.
  d.pColArg.emplace().lstColTypes = {CDL_ANY};
  return d;
}
CDLArgDef Matrices(UINT2 min, UINT2 max) {
  CDLArgDef d;
  d.u2MinArgs = min;
  d.u2MaxArgs = max;
  d.pMatArg.emplace();
  return d;
}
CDLArgPat Pattern(const char* name, std::vector<CDLArgDef> inputs, std::vector<CDLArgDef> outputs = {}) {
  CDLArgPat p;
  p.strName = name;
  p.vecInputs = std::move(inputs);
  p.vecOutputs = std::move(outputs);
  return p;
}

class CdlMatcherTest : public grammartest::GrammarTest {
 protected:
  // Gives the lines something to refer to: C1 to C3 with two rows each and a 2 by 2 matrix M1. The
  // base set-up runs first because worksheet_ is used here.
  void SetUp() override {
    GrammarTest::SetUp();
    for (INT4 c = 1; c <= 3; ++c) Numbers(c, {1, 2});
    const double values[] = {1, 2, 3, 4};
    worksheet_->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(2, 2, values, MFALSE);
  }
};

TEST_F(CdlMatcherTest, EachEdgeOfTheTrial) {
  // The order of patterns matters. With 1..1 before 1..5, two arguments are refused although the
  // second pattern has room for them; with the ranges swapped, the same line is won by pattern
  // "1". Two definitions of 1..1 do not share out two columns either.
  const struct {
    const char* what;
    std::vector<CDLArgPat> patterns;
    const char* args;
    MBOOL result;
    const char* pattern;  // the winner
    const char* message;  // part of the one message printed; empty: none
  } cases[] = {
      {"no pattern, no argument", {}, "", 1, "", ""},
      {"no pattern, an argument", {}, "C1", 0, "", "is too many arguments."},
      {"1..1 and 1..5, three arguments", {Pattern("1", {Columns(1, 1)}), Pattern("2", {Columns(1, 5)})}, "C1 C2 C3",
       0, "", "is too many arguments."},
      {"1..1 and 1..5, two arguments", {Pattern("1", {Columns(1, 1)}), Pattern("2", {Columns(1, 5)})}, "C1 C2", 0, "",
       "is too many arguments."},
      {"1..5 sorts first, two arguments", {Pattern("1", {Columns(1, 5)}), Pattern("2", {Columns(1, 1)})}, "C1 C2", 1,
       "1", ""},
      {"two definitions of 1..1", {Pattern("1", {Columns(1, 1), Columns(1, 1)})}, "C1 C2", 0, "",
       "is too many arguments."},
      {"columns, then a matrix on the output side", {Pattern("1", {Columns(1, 10)}, {Matrices(1, 1)})}, "C1 C2 M1", 1,
       "1", ""},
      {"no argument where one is needed", {Pattern("1", {Columns(1, 2)})}, "", 0, "", "is too few arguments."},
      {"the second pattern fits", {Pattern("1", {Matrices(1, 1)}), Pattern("2", {Columns(1, 1)})}, "C1", 1, "2", ""},
      {"no pattern fits a kind: the held message", {Pattern("1", {Columns(1, 2)}), Pattern("2", {Columns(1, 3)})},
       "M1", 0, "", "Argument is a constant, but a column was expected."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    CDLDefinition d;
    // Keyed by name, so the names "1" and "2" settle the order of trial, not the order in the
    // case's list.
    for (const CDLArgPat& p : c.patterns) d.mapPatterns.emplace(p.strName, p);
    Free(std::string("XXXX ") + c.args);
    CDLArgList inputs, outputs;
    String pattern;
    PendingMessage pm;
    EXPECT_EQ(d.mMatchArgPattern(inputs, outputs, pattern, pm), c.result);
    EXPECT_STREQ(pattern.Text(), c.pattern);
    const Lines printed = Printed();
    if (*c.message) {
      // Several patterns may refuse the same line, but the user must see one message, not one for
      // each pattern.
      ASSERT_EQ(printed.size(), 1u);
      EXPECT_NE(printed[0].find(c.message), std::string::npos) << printed[0];
    } else {
      EXPECT_EQ(printed, Lines{});
    }
    // Both lists are released after won and lost matches alike; a list left empty costs nothing.
    for (CDLArgValue& v : inputs) mCDLFreeArgValue(v);
    for (CDLArgValue& v : outputs) mCDLFreeArgValue(v);
  }
}

// The line's column fits the first pattern and is refused by the second (matrices
// only), whose refusal is held; the match is won all the same, and the next match
// of the same parse, of a subcommand given without its argument, prints its own
// message, not the held one.
TEST_F(CdlMatcherTest, AWinnerLeavesNoRefusalHeld) {
  CDLDefinition command, subcommand;
  for (CDLArgPat p : {Pattern("1", {Columns(1, 2)}), Pattern("2", {Matrices(1, 1)})})
    command.mapPatterns.emplace(p.strName, p);
  const CDLArgPat one = Pattern("1", {Matrices(1, 1)});
  subcommand.mapPatterns.emplace(one.strName, one);
  // One pending message serves both matches, as within one parse. A refusal left in it by the
  // first match would come out in the second.
  PendingMessage pm;
  CDLArgList inputs, outputs;
  String pattern;
  Free("XXXX C1");
  EXPECT_EQ(command.mMatchArgPattern(inputs, outputs, pattern, pm), 1);
  EXPECT_STREQ(pattern.Text(), "1");
  // Code 0 means nothing is held: winning with pattern "1" has to drop the refusal of pattern "2".
  EXPECT_EQ(pm.Code, 0);
  EXPECT_EQ(Printed(), Lines{});
  Reset();  // the next line, as the reader starts it; the parse's pending message stays
  Free("XXXX ");
  // New lists, since inputs still holds the column from the first match and is released at the
  // end.
  CDLArgList none, noOutputs;
  EXPECT_EQ(subcommand.mMatchArgPattern(none, noOutputs, pattern, pm), 0);
  const Lines printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  // The leading 0 is the number of arguments given, which shows that the message belongs to this
  // line and not to C1.
  EXPECT_NE(printed[0].find("0 is too few arguments."), std::string::npos) << printed[0];
  for (CDLArgValue& v : inputs) mCDLFreeArgValue(v);
}

TEST_F(CdlMatcherTest, TheGroupMessage) {
  CDLDefinition d;
  // Deliberately not alphabetical: the message must keep the list's order, joined by commas on one
  // line.
  d.lstGroupNames = {String("WORKSHEET"), String("ALPHABETICAL"), String("ORDER")};
  d.mReportRequiredGroup();
  EXPECT_EQ(Printed(), (Lines{"* ERROR *  One of the following subcommands must be specified:",
                             "           WORKSHEET, ALPHABETICAL, ORDER"}));
}

}  // namespace cdl_match_and_read_test
