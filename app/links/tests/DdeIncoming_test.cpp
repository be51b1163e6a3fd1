// Data that other programs send: link updates and pokes written into worksheet
// columns by the link data callback and the poke callback, driven event by event as
// the link manager drives them.
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/LinkOwners.h"
#include "links/tests/dde_test_support.h"

#include <cstdlib>

#include "test_support.h"
#include "worksheet/WorkVariable.h"

namespace dde_incoming_test {

using dde_test::CellText;
using dde_test::DdeTest;
using dde_test::SetNumber;
using dde_test::SetText;

using Column = std::vector<std::string>;  // the DDE texts of a column's rows
using Rows = std::vector<std::vector<std::string>>;

// The link's identity: OwnedSheet binds the worksheet under these three texts and Deliver sends
// its events under the same three, so a binding made under other texts would not be the one these
// events name.
constexpr const char* kApp = "EXCEL";
constexpr const char* kTopic = "SHEET1";
constexpr const char* kItem = "R1C1:R2C3";

// A field as the link manager hands it: empty, a number, or text.
CELLDATA Cell(const std::string& text) {
  // The zeroed struct and the limit of one byte less than the buffer keep Text terminated, however
  // long the input is; a longer text is cut.
  CELLDATA cell{};
  memcpy(cell.Text, text.data(), std::min(text.size(), sizeof cell.Text - 1));
  char* end = nullptr;
  const double value = strtod(cell.Text, &end);
  // Emptiness is tested first because strtod on "" stops at the terminator, which would pass the
  // next test and make an empty field the number 0. "12.5" is consumed whole and becomes kind 0
  // with value 12.5; "1/2/2024" stops at the first slash and becomes kind 1.
  if (text.empty()) cell.Kind = 2;
  else if (end && *end == '\0') cell.Kind = 0, cell.Value = value;
  else cell.Kind = 1;
  return cell;
}

// Plays the link manager's side for one bound link. OwnedSheet has to come before Deliver when the
// data should land in a worksheet, and Read then shows what the column holds.
class DdeIncomingTest : public DdeTest {
 protected:
  // One update of the link as the link manager delivers it: start, one event per
  // field, the commands when given, end. The results of every event, in order.
  std::vector<INT4> Deliver(INT4 method, INT4 anchor, const Rows& rows, const char* commands = nullptr) {
    // A zero from the start or from a field ends the delivery at once, without an end event, so
    // the length of the returned list shows where it stopped. The answer to the commands is
    // recorded but does not hold back the end event.
    std::vector<INT4> results;
    // The column count comes from the first row alone, so the rows of an update should be equally
    // long.
    INT4 dimensions[2] = {static_cast<INT4>(rows.size()), rows.empty() ? 0 : static_cast<INT4>(rows[0].size())};
    // The second number of pairA is the column that receives the first field of each row.
    INT4 pairA[2] = {1, anchor}, pairB[2] = {0, 0}, counters[2] = {0, 0};
    // Captures by reference, so each call passes the counters as the loops below have just set
    // them.
    const auto event = [&](INT4 e, CELLDATA* cell) {
      results.push_back(mDdeLinkDataCallback(e, kApp, kTopic, kItem, counters, dimensions, pairA, pairB, method,
                                             cell, 1));
      return results.back();
    };
    if (!event(LINK_EVENT_START, nullptr)) return results;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c) {
        // Counters are zero-based offsets from the anchor: with anchor 3, the field at row 1,
        // column 2 ends up in C5, row 2.
        counters[0] = static_cast<INT4>(r);
        counters[1] = static_cast<INT4>(c);
        CELLDATA cell = Cell(rows[r][c]);
        if (!event(LINK_EVENT_CELL, &cell)) return results;
      }
    }
    if (commands) {
      CELLDATA cell = Cell(commands);
      event(LINK_EVENT_COMMANDS, &cell);
    }
    event(LINK_EVENT_END, nullptr);
    return results;
  }
  static Column Read(Worksheet* sheet, INT4 column) {
    Column texts;
    // The loop runs to the column's own row count, so an unused column gives an empty list, while
    // a missing value within the count gives an empty text.
    for (INT4 r = 1; r <= mGetWsRCRowCt(VT_COL, column, sheet); ++r) texts.push_back(CellText(sheet, column, r));
    return texts;
  }
  Worksheet* OwnedSheet() {
    Worksheet* sheet = OpenTitled("Worksheet 1");
    // A non-fatal check, because Google Test's ASSERT macros need a function returning void.
    EXPECT_EQ(mBindLinkToWorksheet(kApp, kTopic, kItem, "Worksheet 1"), 1);
    return sheet;
  }
};

TEST_F(DdeIncomingTest, UpdatesAreWrittenByReplaceAndAppend) {
  const std::string long81(81, 'q');
  // Method 0 overwrites from row 1 and method 1 appends below the longest target column. With five
  // rows in C1 and three in C2, the appended line lands in row 6 of both, and rows 4 and 5 of C2
  // become missing.
  const struct Case {
    const char* name;
    INT4 method, anchor;
    std::vector<std::pair<INT4, Column>> before;  // numeric columns ("t:" starts a text cell)
    Rows update;
    std::vector<std::pair<INT4, Column>> after;
  } cases[] = {
      {"three fields, two lines, anchor 3", 0, 3, {}, {{"1", "2", "3"}, {"4", "5", "6"}},
       {{1, {}}, {2, {}}, {3, {"1.000000", "4.000000"}}, {4, {"2.000000", "5.000000"}}, {5, {"3.000000", "6.000000"}}}},
      {"a number into a numeric column", 0, 1, {{1, {"1", "2"}}}, {{"12.5"}}, {{1, {"12.500000", "2.000000"}}}},
      {"a text into a numeric column is missing", 0, 1, {{1, {"1", "2"}}}, {{"abc"}}, {{1, {"", "2.000000"}}}},
      {"a text into an empty column makes a text column", 0, 1, {}, {{"abc"}, {"7"}}, {{1, {"abc", "7"}}}},
      {"a text is cut to 80 characters", 0, 1, {{1, {"t:x"}}}, {{long81}}, {{1, {long81.substr(0, 80)}}}},
      {"an empty field leaves the cell", 0, 1, {{1, {"1"}}, {2, {"2"}}}, {{"", "8"}},
       {{1, {"1.000000"}}, {2, {"8.000000"}}}},
      {"append evens the columns and starts after the longest", 1, 1,
       {{1, {"1", "2", "3", "4", "5"}}, {2, {"1", "2", "3"}}}, {{"6", "60"}},
       {{1, {"1.000000", "2.000000", "3.000000", "4.000000", "5.000000", "6.000000"}},
        {2, {"1.000000", "2.000000", "3.000000", "", "", "60.000000"}}}},
      {"append into empty columns starts at row 1", 1, 2, {}, {{"1"}, {"2"}}, {{2, {"1.000000", "2.000000"}}}},
      {"anchor 0 writes nothing", 0, 0, {{1, {"1"}}}, {{"5", "6"}}, {{1, {"1.000000"}}, {2, {}}}},
      {"another method writes nothing", 2, 1, {{1, {"1"}}}, {{"5"}}, {{1, {"1.000000"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Worksheet* sheet = OwnedSheet();
    for (const auto& [column, values] : c.before)
      for (size_t r = 0; r < values.size(); ++r) {
        // rfind with start position 0 matches only at the beginning, and the offset of 2 drops the
        // "t:" mark before the text is stored.
        if (values[r].rfind("t:", 0) == 0) SetText(sheet, column, static_cast<INT4>(r + 1), values[r].c_str() + 2);
        else SetNumber(sheet, column, static_cast<INT4>(r + 1), atof(values[r].c_str()));
      }
    Deliver(c.method, c.anchor, c.update);
    // Only the columns listed in the case are compared; writes to others would go unnoticed.
    for (const auto& [column, values] : c.after) EXPECT_EQ(Read(sheet, column), values) << "C" << column;
    // Rebuilds the fixture so that no column or binding carries over into the next case. The
    // closing SetUp also leaves a live fixture for the TearDown that Google Test runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(DdeIncomingTest, MissingTextFromServersAndColumnsPastTheLast) {
  Worksheet* sheet = OwnedSheet();
  strcpy(mGetDdePrefs()->MissingValueFromServers, "#N/A");
  // The first field of C1 matches the missing text exactly, so it does not turn the empty column
  // into text, and the 4 after it is stored as a number.
  Deliver(0, 1, {{"#N/A", "x"}, {"4", "#n/a"}});
  EXPECT_EQ(Read(sheet, 1), (Column{"", "4.000000"}));
  EXPECT_EQ(Read(sheet, 2), (Column{"x", "#n/a"}));  // the text is compared with its case

  // A column above 1000 ends the update; what was written stays.
  const std::vector<INT4> results = Deliver(0, 999, {{"1", "2", "3"}});
  // Anchor 999 sends the fields to columns 999, 1000 and 1001: the start and two fields answer 1,
  // the third answers 0, and no end event follows.
  EXPECT_EQ(results, (std::vector<INT4>{1, 1, 1, 0}));
  EXPECT_EQ(Read(sheet, 999), Column{"1.000000"});
  EXPECT_EQ(Read(sheet, 1000), Column{"2.000000"});
}

TEST_F(DdeIncomingTest, ADateMakesADateColumn) {
  Worksheet* sheet = OwnedSheet();
  // Cell marks this as text, since strtod reads only the leading 1, so it is the callback that
  // recognises the date.
  Deliver(0, 1, {{"1/2/2024"}});
  const WorkVariable* c1 = sheet->mFindVariable(1, VT_COL);
  // Fatal checks, because the lines below dereference the variable and its format.
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c1->format, nullptr);
  EXPECT_EQ(c1->format->mGetFormatKind(), 2);
  EXPECT_FALSE(mIsWsRCText(VT_COL, 1, sheet));
  EXPECT_NE(CellText(sheet, 1, 1), "");  // a date value, not the missing value
}

TEST_F(DdeIncomingTest, CommandsRunAndNothingIsWrittenWhenIgnoring) {
  Worksheet* sheet = OwnedSheet();
  // Anchor 0 keeps the 5 out of the worksheet but does not stop the commands of the same update.
  Deliver(0, 0, {{"5"}}, "print c1");
  EXPECT_EQ(host.submitted, std::vector<std::string>{"print c1"});
  EXPECT_EQ(mGetWsRCRowCt(VT_COL, 1, sheet), 0);

  host.submitted.clear();
  mGetDdePrefs()->ExternalDataDDELinkOpt = 1;  // ignore external data updates
  // Start, field, commands and end all answer 1: an ignored update is accepted in full and
  // discarded, not refused.
  EXPECT_EQ(Deliver(0, 1, {{"5"}}, "print c1"), (std::vector<INT4>{1, 1, 1, 1}));
  EXPECT_TRUE(host.submitted.empty());
  EXPECT_EQ(mGetWsRCRowCt(VT_COL, 1, sheet), 0);
}

TEST_F(DdeIncomingTest, UpdatesWaitWhileACommandRuns) {
  Worksheet* sheet = OwnedSheet();
  INT4 none[2] = {0, 0};
  host.busy = true;
  EXPECT_EQ(mDdeLinkDataCallback(LINK_EVENT_OFFER, kApp, kTopic, kItem, none, none, none, none, 0, nullptr, 1), 0);
  // The single zero is the start event's answer, so no field was sent at all.
  EXPECT_EQ(Deliver(0, 1, {{"5"}}), std::vector<INT4>{0});
  EXPECT_EQ(mGetWsRCRowCt(VT_COL, 1, sheet), 0);
  {
    // The host is still busy here; the lifetime of this object is the only difference from the
    // refused offer above, and it ends with the block.
    DdeLinkOperation own;  // the program's own request is taken at once
    EXPECT_EQ(mDdeLinkDataCallback(LINK_EVENT_OFFER, kApp, kTopic, kItem, none, none, none, none, 0, nullptr, 1), 1);
  }
  host.busy = false;
  EXPECT_EQ(mDdeLinkDataCallback(LINK_EVENT_OFFER, kApp, kTopic, kItem, none, none, none, none, 0, nullptr, 1), 1);
  Deliver(0, 1, {{"5"}});
  EXPECT_EQ(Read(sheet, 1), Column{"5.000000"});
}

TEST_F(DdeIncomingTest, ALinkWhoseWorksheetIsClosedIsToldOnceAndDropped) {
  OpenTitled("Worksheet 2");
  // Binding succeeds by title even though no such worksheet is open; the absence shows up only
  // when an update starts.
  ASSERT_EQ(mBindLinkToWorksheet(kApp, kTopic, kItem, "Worksheet 1"), 1);  // not open
  qvxtest::PromptRecorder prompts;
  INT4 none[2] = {0, 0};
  // The change is taken (so it does not block the others) and dropped at its start.
  EXPECT_EQ(mDdeLinkDataCallback(LINK_EVENT_OFFER, kApp, kTopic, kItem, none, none, none, none, 0, nullptr, 1), 1);
  EXPECT_EQ(Deliver(0, 1, {{"5"}}), std::vector<INT4>{0});
  EXPECT_EQ(Deliver(0, 1, {{"6"}}), std::vector<INT4>{0});
  // Two deliveries were dropped but only one box appeared, so the second was turned away silently.
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Requested worksheet is not open.");
  // A start without an application name is answered with 0.
  EXPECT_EQ(mDdeLinkDataCallback(LINK_EVENT_START, nullptr, kTopic, kItem, none, none, none, none, 0, nullptr, 1), 0);
}

TEST_F(DdeIncomingTest, PokesWriteAtTheItemsFirstCell) {
  Worksheet* sheet = OpenTitled("Worksheet 1");
  // Gives C3 a numeric first row, so the poke at row 2 must leave it alone, while C4 starts out
  // empty.
  SetNumber(sheet, 3, 1, 1);
  // The pairs hold row then column and agree with the item R2C3:R3C4. Counters stay zero-based, so
  // counters {1, 0} address row 3 of C3, which receives the 8.
  INT4 counters[2] = {0, 0}, dimensions[2] = {2, 2}, first[2] = {2, 3}, last[2] = {3, 4};
  const char* topic = "[Untitled]Worksheet 1";
  const auto poke = [&](INT4 event, CELLDATA* cell) {
    return mDdeExternalDataCallback(event, "QUORVEX", topic, "R2C3:R3C4", counters, dimensions, first, last, cell, 1);
  };
  // A poke runs in a fixed order: offer, start, one event per cell, end. Each step is expected to
  // answer 1.
  EXPECT_EQ(poke(SERVER_EVENT_POKE_OFFER, nullptr), 1);
  EXPECT_EQ(poke(SERVER_EVENT_POKE_START, nullptr), 1);
  const char* texts[2][2] = {{"7", "a"}, {"8", "b"}};
  for (INT4 r = 0; r < 2; ++r)
    for (INT4 c = 0; c < 2; ++c) {
      counters[0] = r;
      counters[1] = c;
      CELLDATA cell = Cell(texts[r][c]);
      EXPECT_EQ(poke(SERVER_EVENT_POKE_CELL, &cell), 1);
    }
  EXPECT_EQ(poke(SERVER_EVENT_POKE_END, nullptr), 1);
  EXPECT_EQ(Read(sheet, 3), (Column{"1.000000", "7.000000", "8.000000"}));
  EXPECT_EQ(Read(sheet, 4), (Column{"        ", "a", "b"}));  // a new text column: its first row eight blanks
  // A poke into a worksheet that is not open is refused.
  qvxtest::PromptRecorder prompts;
  // The refusal comes at the start event, before any cell is sent.
  EXPECT_EQ(mDdeExternalDataCallback(SERVER_EVENT_POKE_START, "QUORVEX", "[Untitled]Nowhere", "R1C1", counters,
                                     dimensions, first, last, nullptr, 1),
            0);
}

}  // namespace dde_incoming_test
