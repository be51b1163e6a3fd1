// Linked list and queue: insertion order through deletions, the walks and their
// callbacks, the queue's order, counts and their wrap past 2147483647, the checks,
// and that every block taken is given back.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "containers_int.h"
#include "test_support.h"
#include "tracked_test_support.h"

namespace {

using qvxbase::QueueRecord;
using qvxtest::PromptRecorder;

using qvxtest::g_allowed;

// Base for the list and queue tests. A test builds a list with ListOf, changes it, and reads it
// back through Values, which walks it with Note; boxes_ shows which failed checks were reported. A
// test that makes a list must destroy it, since nothing in this class does.
class ListTest : public qvxtest::TrackedTest {};

// Records of the tests: a number and some padding so that the size is not a word.
struct Entry {
  INT4 value;
  char pad[6];
};
// Fills the padding with fixed letters so that no byte of the record is left unset. The tests
// compare value alone.
Entry E(INT4 value) { return Entry{value, {'p', 'a', 'd', 'p', 'a', 'd'}}; }

// The value is copied out before the unlock, because the pointer is good only while the item is
// locked. A failed lock gives -999, a number no test stores, so it shows up as a wrong value in
// the comparison.
INT4 RecordValue(MHANDLE hItem) {
  const Entry* entry = static_cast<const Entry*>(mLListLockItem(hItem));
  INT4 value = entry ? entry->value : -999;
  mLListUnlockItem(hItem);
  return value;
}

// Callback that notes each record's value and the caller's word, and answers
// g_answer (0 stops mLListInterate).
std::vector<INT4> g_seen;
std::vector<MCALLERWORD> g_words;
INT4 g_answer = 1;
// Locks the item from inside the callback, so it works only while the record still exists. That is
// how the delete and destroy tests can tell that the callback runs before the item is freed.
INT4 Note(MHANDLE hItem, MCALLERWORD word) {
  g_seen.push_back(RecordValue(hItem));
  g_words.push_back(word);
  return g_answer;
}
// These notes are globals and outlive a test, so clear them before each use of Note. This also
// puts g_answer back to 1: a test that wants the walk to stop must set 0 after this call.
void ClearNotes() {
  g_seen.clear();
  g_words.clear();
  g_answer = 1;
}

// Clears the earlier notes first, so check g_seen and g_words from a previous callback before
// calling this. The walk must return 1 even for an empty list, which gives an empty vector.
std::vector<INT4> Values(MHANDLE list) {
  ClearNotes();
  EXPECT_EQ(mLListInterate(list, Note, 0), 1);
  return g_seen;
}

MHANDLE ListOf(std::initializer_list<std::pair<const char*, INT4>> items) {
  MHANDLE list = mLListMake(sizeof(Entry));
  for (const auto& [name, value] : items) {
    // This record is gone after each turn of the loop, so the values read back later prove that
    // the list holds its own copy.
    Entry e = E(value);
    EXPECT_NE(mLListAppendItem(list, name, &e), nullptr);
  }
  return list;
}

TEST_F(ListTest, DeletingKeepsTheOthersLinkedInOrder) {
  MHANDLE list = ListOf({{"one", 1}, {"two", 2}, {"three", 3}});
  EXPECT_EQ(Values(list), (std::vector<INT4>{1, 2, 3}));
  // The deletions take an item from the middle, then the first, the last and finally the only one
  // left. Each needs different links mended, and the walk after each shows the rest still in
  // order.
  EXPECT_TRUE(mLListDeleteItem(list, "two", nullptr, 0));
  EXPECT_EQ(Values(list), (std::vector<INT4>{1, 3}));
  Entry four = E(4);
  mLListAppendItem(list, "four", &four);
  EXPECT_EQ(Values(list), (std::vector<INT4>{1, 3, 4}));
  EXPECT_TRUE(mLListDeleteItem(list, "one", nullptr, 0));   // the first
  EXPECT_TRUE(mLListDeleteItem(list, "four", nullptr, 0));  // the last
  EXPECT_EQ(Values(list), (std::vector<INT4>{3}));
  EXPECT_TRUE(mLListDeleteItem(list, "three", nullptr, 0));
  EXPECT_EQ(Values(list), std::vector<INT4>{});
  // Appending to a list that has been emptied must start it afresh. The item is named "five" but
  // carries the record of four, so the walk gives 4.
  mLListAppendItem(list, "five", &four);
  EXPECT_EQ(Values(list), (std::vector<INT4>{4}));
  EXPECT_EQ(mLListDestroy(list, nullptr, 0), 1);
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(ListTest, DeleteFindsTheFirstExactNameAndCallsBackBeforeFreeing) {
  MHANDLE list = ListOf({{"Name", 1}, {"name", 2}, {"name", 3}});
  ClearNotes();
  // Neither a prefix nor another letter case counts as a match. The first item, "Name", is also
  // passed over when "name" is deleted below, and of the two items called "name" only the earlier,
  // 2, goes.
  EXPECT_FALSE(mLListDeleteItem(list, "nam", Note, 7));
  EXPECT_FALSE(mLListDeleteItem(list, "NAME", Note, 7));
  EXPECT_TRUE(g_seen.empty());  // no callback for an absent name
  EXPECT_TRUE(mLListDeleteItem(list, "name", Note, 7));
  EXPECT_EQ(g_seen, std::vector<INT4>{2});  // the callback could still read the record
  EXPECT_EQ(g_words, std::vector<MCALLERWORD>{7});
  EXPECT_EQ(Values(list), (std::vector<INT4>{1, 3}));
  mLListDestroy(list, nullptr, 0);
}

TEST_F(ListTest, InterateStopsAfterTheFirstZero) {
  MHANDLE list = ListOf({{"a", 1}, {"b", 2}, {"c", 3}});
  ClearNotes();
  // Must follow ClearNotes, which sets the answer to 1. The item that gets the 0 has already been
  // visited, so 1 is seen while 2 and 3 are not; the walk still returns 1, as stopping early is no
  // failure.
  g_answer = 0;
  EXPECT_EQ(mLListInterate(list, Note, 55), 1);
  EXPECT_EQ(g_seen, std::vector<INT4>{1});
  EXPECT_EQ(g_words, std::vector<MCALLERWORD>{55});
  mLListDestroy(list, nullptr, 0);
}

TEST_F(ListTest, DestroyCallsBackForEveryItemInOrder) {
  MHANDLE list = ListOf({{"a", 1}, {"b", 2}, {"c", 3}});
  ClearNotes();
  // The list is gone after this call, so the order can be checked only through what Note recorded
  // on the way.
  EXPECT_EQ(mLListDestroy(list, Note, 9), 1);
  EXPECT_EQ(g_seen, (std::vector<INT4>{1, 2, 3}));
  EXPECT_EQ(g_words, (std::vector<MCALLERWORD>{9, 9, 9}));
}

TEST_F(ListTest, NoMemoryForAnItemLeavesTheListAsItWas) {
  MHANDLE list = ListOf({{"a", 1}});
  Entry e = E(2);
  // With 0 allowed, the next tracked allocation is refused; -1 lifts the limit again. A failed
  // append must not leave a half-linked item, so the walk afterwards still finds just 1.
  g_allowed = 0;
  EXPECT_EQ(mLListAppendItem(list, "b", &e), nullptr);
  g_allowed = -1;
  EXPECT_EQ(Values(list), std::vector<INT4>{1});
  EXPECT_EQ(boxes_.count(), 0u);  // MEM_MAY_FAIL: no box
  mLListDestroy(list, nullptr, 0);
}

TEST_F(ListTest, FailedChecksAreReportedAndGiveTheFailureValue) {
  MHANDLE list = ListOf({{"a", 1}});
  struct Case {
    const char* what;
    // Answers true when the call gave its own failure value, nullptr or 0 depending on the
    // function. The lambdas capture nothing, as a plain function pointer requires, so the list
    // comes in as an argument.
    bool (*call)(MHANDLE list);
    const char* text;
  } cases[] = {
      {"make, size 0", [](MHANDLE) { return mLListMake(0) == nullptr; }, "i2SizeOfElement > 0"},
      {"append, no list", [](MHANDLE) { Entry e{}; return mLListAppendItem(nullptr, "x", &e) == nullptr; }, "hList"},
      {"append, no name", [](MHANDLE l) { Entry e{}; return mLListAppendItem(l, nullptr, &e) == nullptr; }, "ptID"},
      {"append, no record", [](MHANDLE l) { return mLListAppendItem(l, "x", nullptr) == nullptr; }, "ptData"},
      {"walk, no list", [](MHANDLE) { return mLListInterate(nullptr, Note, 0) == 0; }, "hList"},
      {"walk, no callback", [](MHANDLE l) { return mLListInterate(l, nullptr, 0) == 0; }, "EnumProc"},
      {"delete, no list", [](MHANDLE) { return mLListDeleteItem(nullptr, "a", nullptr, 0) == 0; }, "hList"},
      {"delete, no name", [](MHANDLE l) { return mLListDeleteItem(l, nullptr, nullptr, 0) == 0; }, "ptID"},
      {"destroy, no list", [](MHANDLE) { return mLListDestroy(nullptr, nullptr, 0) == 0; }, "hList"},
      {"lock, no item", [](MHANDLE) { return mLListLockItem(nullptr) == nullptr; }, "hItem"},
      {"unlock, no item", [](MHANDLE) { return mLListUnlockItem(nullptr) == 0; }, "hItem"},
  };
  for (const Case& c : cases) {
    // Without this, boxes from earlier cases would add to the count of exactly one expected below.
    boxes_.clear();
    EXPECT_TRUE(c.call(list)) << c.what;
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_TRUE(BoxSays(c.text)) << c.what << ": " << boxes_.last().text;
    EXPECT_TRUE(BoxSays("LinkedList")) << c.what;
  }
  // None of the refused calls may have touched the real list: its one item is still there.
  EXPECT_EQ(Values(list), std::vector<INT4>{1});
  mLListDestroy(list, nullptr, 0);
}

// ------------------------------------------------------------------------ queue

class QueueTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    queue_ = mQueueCreate(sizeof(Entry));
    // A fatal failure here skips the test body, but TearDown still runs, hence its check for a
    // null queue_.
    ASSERT_NE(queue_, nullptr);
  }
  // There is no export that frees a queue: give back its list and its record.
  void TearDown() override {
    if (queue_) {
      // The list handle lives in the queue's record, so the list has to go while the record can
      // still be read, and the record last. Destroying the list also frees unread entries, so a
      // test may end with some left.
      mLListDestroy(Record()->hList, nullptr, 0);
      mUnlock(queue_);
      mFree(queue_);
    }
    ListTest::TearDown();
  }
  // The queue's record, locked (callers unlock).
  QueueRecord* Record() { return static_cast<QueueRecord*>(mLock(queue_)); }
  // The counts must agree with what the list holds: entries are looked up by number from the read
  // count up to the write count. Equal values mean an empty queue, so preset them that way only
  // when no entries are left.
  void PresetCounts(UINT4 written, UINT4 read) {
    QueueRecord* record = Record();
    record->u4WriteCount = written;
    record->u4ReadCount = read;
    mUnlock(queue_);
  }
  bool Write(INT4 value) {
    Entry e = E(value);
    return mQueueWrite(queue_, &e) != 0;
  }
  // The value read, or -1 when the read gives 0.
  INT4 Read() {
    // Since -1 stands for a failed read, tests must not write -1 as a value.
    Entry e = E(-1);
    return mQueueRead(queue_, &e) ? e.value : -1;
  }
  MHANDLE queue_ = nullptr;
};

TEST_F(QueueTest, EntriesComeOutInTheOrderWritten) {
  for (INT4 v : {10, 20, 30}) EXPECT_TRUE(Write(v));
  EXPECT_EQ(Read(), 10);
  EXPECT_EQ(Read(), 20);
  EXPECT_EQ(Read(), 30);
  EXPECT_EQ(Read(), -1);  // empty: 0, and no box
  EXPECT_EQ(mQueueQueryEntryCount(queue_), 0);
  EXPECT_EQ(mQueueQuerySizeOfEntry(queue_), static_cast<INT4>(sizeof(Entry)));
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(QueueTest, EntryCountIsWrittenLessRead) {
  for (INT4 v = 1; v <= 5; ++v) Write(v);
  Read();
  Read();
  // Five written less two read leaves 3. Asking for the count takes nothing out, so the next read
  // gives the third entry.
  EXPECT_EQ(mQueueQueryEntryCount(queue_), 3);
  EXPECT_EQ(Read(), 3);
}

TEST_F(QueueTest, EntriesAreListItemsNamedByTheWriteCount) {
  // An entry is named by the write count before it is advanced. The first write makes
  // QENTRY_2147483647 and wraps the count to 0, the second makes QENTRY_0 and leaves it at 1.
  PresetCounts(2147483647u, 2147483647u);
  Write(1);
  Write(2);
  QueueRecord* record = Record();
  EXPECT_EQ(record->u4WriteCount, 1u);  // 2147483647 -> 0 -> 1
  MHANDLE list = record->hList;
  mUnlock(queue_);
  ClearNotes();
  EXPECT_TRUE(mLListDeleteItem(list, "QENTRY_2147483647", Note, 0));
  EXPECT_TRUE(mLListDeleteItem(list, "QENTRY_0", Note, 0));
  EXPECT_EQ(g_seen, (std::vector<INT4>{1, 2}));
  // The entries were deleted behind the queue's back, while its counts still claim two. Zeroing
  // both makes the queue properly empty again.
  PresetCounts(0, 0);
}

// Counts preset near the limit stand for 2147483647 writes and reads.
TEST_F(QueueTest, CountsWrapToZeroAndTheQueueGoesOn) {
  struct Case {
    UINT4 start;
  } cases[] = {{2147483647u}, {2147483646u}, {2147483645u}};
  for (const Case& c : cases) {
    // Each turn reads back all it wrote, so the list is empty here and the counts can be moved
    // freely.
    PresetCounts(c.start, c.start);
    for (INT4 v : {1, 2, 3}) Write(v);
    // The write count has wrapped (or is about to) and the read count has not.
    EXPECT_EQ(mQueueQueryEntryCount(queue_), 3) << c.start;
    for (INT4 v : {1, 2, 3}) EXPECT_EQ(Read(), v) << c.start;
    EXPECT_EQ(Read(), -1);
    QueueRecord* record = Record();
    // Starting at 2147483647, three writes give 2147483650, less 2147483648 is 2. The other starts
    // end at 1 and 0, so the wrap falls after the first, second and third write in turn.
    EXPECT_EQ(record->u4WriteCount, c.start + 3 - 2147483648u) << c.start;
    EXPECT_EQ(record->u4ReadCount, record->u4WriteCount);
    mUnlock(queue_);
  }
  EXPECT_TRUE(Write(7));
  EXPECT_EQ(Read(), 7);
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(QueueTest, MissingEntryIsReportedAsCorrupt) {
  Write(1);
  Write(2);
  QueueRecord* record = Record();
  MHANDLE list = record->hList;
  mUnlock(queue_);
  // Takes away the entry the next read will look for, leaving QENTRY_1 in place while the counts
  // still say 2 and 0.
  mLListDeleteItem(list, "QENTRY_0", nullptr, 0);
  EXPECT_EQ(Read(), -1);
  EXPECT_TRUE(BoxSays("bDataQueueIsCorrupt"));
  EXPECT_TRUE(BoxSays("Queue"));
  EXPECT_EQ(mQueueQueryEntryCount(queue_), 2);  // the read count did not advance
  // Moves the read count past the missing entry, so the read finds QENTRY_1, which holds 2.
  PresetCounts(2, 1);
  EXPECT_EQ(Read(), 2);
}

TEST_F(QueueTest, NoMemoryLeavesTheCountsUnchanged) {
  Write(1);
  g_allowed = 0;
  EXPECT_FALSE(Write(2));
  g_allowed = -1;
  EXPECT_EQ(mQueueQueryEntryCount(queue_), 1);
  // This write takes the number the failed one would have used. Had the count advanced on failure,
  // the second read below would look for an entry that was never stored.
  EXPECT_TRUE(Write(3));
  EXPECT_EQ(Read(), 1);
  EXPECT_EQ(Read(), 3);
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(QueueTest, FailedChecksAreReportedAndGiveTheFailureValue) {
  struct Case {
    const char* what;
    // The failure value differs by function: nullptr from create, 0 from write and read, but -1
    // from the two queries, because 0 is a valid count.
    bool (*call)(MHANDLE queue);
    const char* text;
  } cases[] = {
      {"create, size 0", [](MHANDLE) { return mQueueCreate(0) == nullptr; }, "i2EntrySize > 0"},
      {"create, size -1", [](MHANDLE) { return mQueueCreate(-1) == nullptr; }, "i2EntrySize > 0"},
      {"write, no queue", [](MHANDLE) { Entry e{}; return mQueueWrite(nullptr, &e) == 0; }, "hQueue"},
      {"write, no entry", [](MHANDLE q) { return mQueueWrite(q, nullptr) == 0; }, "ptData"},
      {"read, no queue", [](MHANDLE) { Entry e{}; return mQueueRead(nullptr, &e) == 0; }, "hQueue"},
      {"read, no buffer", [](MHANDLE q) { return mQueueRead(q, nullptr) == 0; }, "ptData"},
      {"size, no queue", [](MHANDLE) { return mQueueQuerySizeOfEntry(nullptr) == -1; }, "hQueue"},
      {"count, no queue", [](MHANDLE) { return mQueueQueryEntryCount(nullptr) == -1; }, "hQueue"},
  };
  // One entry is stored first so that the end of the test can show that no refused call added or
  // removed anything.
  Write(5);
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_TRUE(c.call(queue_)) << c.what;
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_TRUE(BoxSays(c.text)) << c.what << ": " << boxes_.last().text;
    EXPECT_TRUE(BoxSays("Queue")) << c.what;
  }
  EXPECT_EQ(mQueueQueryEntryCount(queue_), 1);
  EXPECT_EQ(Read(), 5);
}

}  // namespace
