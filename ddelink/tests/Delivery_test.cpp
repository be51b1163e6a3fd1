// Delivery of link data to the host's callback, and the change queue in front of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_test_support.h"

namespace delivery_test {

using namespace link_test_support;
using namespace qvxlink;

// Checks which events the host's callback receives when link data is delivered, and in what order
// queued changes reach it. The recorder stands in for the host: it keeps the events it was given
// and replies with the value stored in its answers for that event. The queue tests refuse an offer
// with 0 to hold a change back, then answer 1, clear the recorded events and process the queue, so
// that what is recorded afterwards comes from that processing alone.
std::vector<INT4> EventsOf(const std::vector<LinkEvent>& events) {
  std::vector<INT4> kinds;
  for (const LinkEvent& e : events) kinds.push_back(e.event);
  return kinds;
}

TEST(Delivery, EventsComeInOrderStartCellsCommandsEnd) {
  LinkGuard guard;
  LINKITEM link = MakeLink("Excel", "Sheet1", "R1C1:R2C2", 1, LINK_ACTIVE, 0, "let c1=1");
  // Tabs part the cells and line breaks the rows. The line break at the end opens no third row, so
  // the start event reports 2 by 2.
  EXPECT_EQ(mDeliverLinkData(LINK_CHANGE_DATA, link, "1\t2\r\n3\t4\r\n", 1), 1);
  const std::vector<LinkEvent>& events = TheRecorder().events;
  EXPECT_EQ(EventsOf(events), (std::vector<INT4>{1, 3, 3, 3, 3, 6, 2}));
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].rows, 2);
  EXPECT_EQ(events[0].columns, 2);
  EXPECT_EQ(events[0].kind, -1);  // no cell with the start event
  // Each entry is row, column and value. Positions count from 0 within the delivered block, so the
  // text 3 at the start of the second line arrives as row 1, column 0.
  const INT4 cells[4][3] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(events[1 + i].row, cells[i][0]);
    EXPECT_EQ(events[1 + i].column, cells[i][1]);
    EXPECT_EQ(events[1 + i].kind, 0);
    EXPECT_DOUBLE_EQ(events[1 + i].value, cells[i][2]);
  }
  EXPECT_EQ(events[5].text, "let c1=1\n");
  EXPECT_EQ(events[5].kind, 1);
  EXPECT_EQ(events[6].format, 1);
}

// How the action and the host's answers shape a delivery.
TEST(Delivery, ActionsAndAnswers) {
  // The two lengths sit on either side of the limit. At 253 characters the cells are still
  // delivered, but the delivery then fails with neither a commands event nor an end event.
  const std::string commands253(253, 'x'), commands252(252, 'x');
  struct Case {
    const char* name;
    INT4 action;
    std::string commands;
    // Event 9 stands for no special answer, because the loop stores an answer only for events
    // below 9.
    INT4 event, answer;  // the host answers `answer` to `event`
    INT4 result;
    std::vector<INT4> events;
  } cases[] = {
      {"data only", 1, "print c1", 9, 1, 1, {1, 3, 3, 2}},
      {"commands only", 2, "print c1", 9, 1, 1, {6}},
      {"commands keep their own line feed", 2, "print c1\nprint c2", 9, 1, 1, {6}},
      {"start must answer exactly 1", 0, "", LINK_EVENT_START, 2, 0, {1}},
      {"a refused cell stops without end", 0, "print c1", LINK_EVENT_CELL, 0, 0, {1, 3}},
      {"refused commands stop without end", 0, "print c1", LINK_EVENT_COMMANDS, 0, 0, {1, 3, 3, 6}},
      {"end answers the result", 1, "", LINK_EVENT_END, 0, 0, {1, 3, 3, 2}},
      {"252 characters of commands run", 2, commands252, 9, 1, 1, {6}},
      {"253 characters of commands never run", 0, commands253, 9, 1, 0, {1, 3, 3}},
  };
  // The guard is built inside the loop because every comparison expects the events of its own case
  // only.
  for (const Case& c : cases) {
    LinkGuard guard;
    if (c.event < 9) TheRecorder().answers[c.event] = c.answer;
    // The link names a single cell while the text holds two. Both are delivered, so the text and
    // not the range decides the number of cell events.
    LINKITEM link = MakeLink("Excel", "Sheet1", "R1C1", 1, LINK_ACTIVE, c.action, c.commands.c_str());
    EXPECT_EQ(mDeliverLinkData(LINK_CHANGE_DATA, link, "a\tb", 1), c.result) << c.name;
    EXPECT_EQ(EventsOf(TheRecorder().events), c.events) << c.name;
    // A line feed is added only when the commands contain none at all: "print c1" gains one, while
    // "print c1\nprint c2" arrives unchanged, without one at its end. With action 2 the commands
    // event is the last one recorded.
    if (c.action == 2 && !TheRecorder().events.empty()) {
      const std::string& text = TheRecorder().events.back().text;
      EXPECT_EQ(text, c.commands + (c.commands.find('\n') == std::string::npos ? "\n" : "")) << c.name;
    }
  }
}

TEST(Delivery, EndedLinkGivesOneEventWithZeroCounters) {
  LinkGuard guard;
  LINKITEM link = MakeLink("Excel", "Sheet1", "R1C1");
  // A nonzero anchor in the record shows that the event's counters are not filled from the link.
  link.xData.AnchorRow = 3;
  EXPECT_EQ(mDeliverLinkData(LINK_CHANGE_ENDED, link, nullptr, 0), 1);
  ASSERT_EQ(TheRecorder().events.size(), 1u);
  const LinkEvent& e = TheRecorder().events[0];
  EXPECT_EQ(e.event, LINK_EVENT_ENDED);
  EXPECT_EQ(e.row, 0);
  EXPECT_EQ(e.column, 0);
  EXPECT_EQ(e.rows, 0);
  EXPECT_EQ(e.columns, 0);
}

TEST(ChangeQueue, PriorityOutsideOneToThirtyTwoIsQueuedAtOneAndWrittenBack) {
  LinkGuard guard;
  // Priority 0 lies just below the accepted range and has to become 1.
  MHANDLE hLink = mInsertLink(MakeLink("Excel", "Sheet1", "R1C1", 0));
  LINKITEM* link = mLockLinkItem(hLink);
  ASSERT_NE(link, nullptr);
  TheRecorder().answers[LINK_EVENT_OFFER] = 0;  // keep it queued
  EXPECT_EQ(mQueueChange(LINK_CHANGE_DATA, *link, "5", 1), 1);
  mUnlockLinkItem(hLink);
  // The queue call received the table's own record, so the corrected priority can be read back
  // through the handle.
  EXPECT_EQ(DMGR_LockLink(hLink)->Priority, 1);
  DMGR_UnlockLink(hLink);
  // A change at level 2 queued later still comes after the one at level 1.
  LINKITEM later = MakeLink("Excel", "Sheet1", "R2C2", 2);
  EXPECT_EQ(mQueueChange(LINK_CHANGE_DATA, later, "6", 1), 1);
  TheRecorder().answers[LINK_EVENT_OFFER] = 1;
  TheRecorder().events.clear();
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 1);
  ASSERT_FALSE(TheRecorder().events.empty());
  // Events 0 and 1 are the offer and the start, so index 2 is the first cell. Its value 5 proves
  // that the change queued at level 1 went first.
  EXPECT_DOUBLE_EQ(TheRecorder().events[2].value, 5);
}

// The smaller number is the more urgent one: 3 goes before 20, although the change at 20 was
// queued earlier.
TEST(ChangeQueue, HigherPriorityIsDeliveredFirstAndARefusedChangeStaysFirst) {
  LinkGuard guard;
  TheRecorder().answers[LINK_EVENT_OFFER] = 0;
  LINKITEM low = MakeLink("Excel", "Low", "R1C1", 20);
  LINKITEM high = MakeLink("Excel", "High", "R1C1", 3);
  // The result is 1 even though the host refuses the offer, and the change stays in the queue.
  ASSERT_EQ(mQueueAndProcessChange(LINK_CHANGE_DATA, low, "1", 1), 1);  // offered and refused
  ASSERT_EQ(mQueueChange(LINK_CHANGE_DATA, high, "2", 1), 1);
  EXPECT_EQ(mPendingChanges(), 2);

  TheRecorder().events.clear();
  // A refused offer ends the call with 0. The change at priority 20 is not tried in its place, so
  // two calls give two offers of the same topic.
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 0);
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 0);
  ASSERT_EQ(TheRecorder().events.size(), 2u);
  EXPECT_EQ(TheRecorder().events[0].topic, "High");  // the same change offered twice
  EXPECT_EQ(TheRecorder().events[1].topic, "High");
  EXPECT_EQ(TheRecorder().events[0].event, LINK_EVENT_OFFER);

  TheRecorder().answers[LINK_EVENT_OFFER] = 1;
  TheRecorder().events.clear();
  // One call delivers at most one change, so two changes need two calls and the third finds the
  // queue empty.
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 1);
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 1);
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 0);
  // Accepted changes also record their start, cell and end events, so only the offers are kept to
  // compare the order.
  std::vector<std::string> topics;
  for (const LinkEvent& e : TheRecorder().events)
    if (e.event == LINK_EVENT_OFFER) topics.push_back(e.topic);
  EXPECT_EQ(topics, (std::vector<std::string>{"High", "Low"}));
  EXPECT_EQ(mPendingChanges(), 0);
}

// A change carries its own copy of the link and of the text: it is delivered after
// the link was closed and the caller's text was changed.
TEST(ChangeQueue, ChangeOutlivesItsLinkAndText) {
  LinkGuard guard;
  MHANDLE hLink = mInsertLink(MakeLink("Excel", "Sheet1", "R1C1"));
  TheRecorder().answers[LINK_EVENT_OFFER] = 0;
  char text[] = "abc";
  LINKITEM* link = mLockLinkItem(hLink);
  ASSERT_EQ(mQueueChange(LINK_CHANGE_DATA, *link, text, 1), 1);
  mUnlockLinkItem(hLink);
  // The link is unlocked before it is deleted, and the queued change has to survive that deletion.
  mDeleteLink(hLink);
  text[0] = 'x';
  TheRecorder().answers[LINK_EVENT_OFFER] = 1;
  TheRecorder().events.clear();
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 1);
  // The numbers are offer, start, one cell and end.
  EXPECT_EQ(EventsOf(TheRecorder().events), (std::vector<INT4>{0, 1, 3, 2}));
  EXPECT_EQ(TheRecorder().events[2].text, "abc");
}

// With nothing queued the host is not even sent an offer.
TEST(ChangeQueue, EmptyQueueDeliversNothing) {
  LinkGuard guard;
  EXPECT_EQ(DMGR_ProcessQueuedTransactions(), 0);
  EXPECT_TRUE(TheRecorder().events.empty());
}

}  // namespace delivery_test
