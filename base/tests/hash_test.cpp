// Hash table: bucket choice by the signed character sum, chains kept in insertion
// order through insertions and deletions, the statistics, the tag check, the
// argument checks, and that every block taken is given back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "test_support.h"
#include "tracked_test_support.h"

namespace {

using qvxtest::PromptRecorder;

using qvxtest::g_allowed;

// The boxes_ member comes from the base class and records the reports of failed checks. Tests that
// expect no report compare its count with 0.
class HashTest : public qvxtest::TrackedTest {};

struct Record {
  INT4 value;
  char tag[4];
};

Record Rec(INT4 value) { return Record{value, {'r', 'e', 'c', 0}}; }

// Key of an item, read through mHashLock: it follows the data.
std::string KeyOf(MHANDLE hItem) {
  // The pointer returned is to the data, not to the start of the item, so the key is found
  // sizeof(Record) bytes further on. A refused lock gives null, which shows up as the key "<bad>".
  // The key is copied into a string before the item is unlocked. No table is needed, so callbacks
  // that get only the item handle can use this.
  const char* data = static_cast<const char*>(mHashLock(nullptr, hItem));
  std::string key = data ? data + sizeof(Record) : "<bad>";
  mHashUnlock(nullptr, hItem);
  return key;
}

struct Visit {
  std::string key;
  MCALLERWORD word;
};
// The callback receives just an item and a word, so the visits are collected in a global. Each
// walk must start by clearing it.
std::vector<Visit> g_visits;
INT4 NoteVisit(MHANDLE hItem, MCALLERWORD word) {
  g_visits.push_back({KeyOf(hItem), word});
  return 0;  // ignored by the table
}

// Gives the keys in the order the walk visits them, so a comparison with a list checks the links
// and the order together. The walk must return 1 even for an empty table.
std::vector<std::string> EnumKeys(MHANDLE table) {
  g_visits.clear();
  EXPECT_EQ(mHashEnumItems(table, NoteVisit, 0), 1);
  std::vector<std::string> keys;
  for (const Visit& v : g_visits) keys.push_back(v.key);
  return keys;
}

// Returns the collision count, which is the function's result; either output pointer may be null.
INT4 Stats(INT4* insertions) {
  return mHashGetInternalInfo(insertions, nullptr);
}

TEST_F(HashTest, HashIsTheSixteenBitSumOfSignedCharacters) {
  // The sum ignores order, so "ab" and "ba" both give 195. Negative sums wrap into sixteen bits:
  // -7 becomes 65529, and two bytes of -128 give -256, stored as 65280.
  struct Case {
    const char* key;
    UINT2 hash;
  } cases[] = {
      {"ab", 97 + 98},
      {"ba", 97 + 98},
      {"\xF9", 65536 - 7},       // 0xF9 is -7 as a signed byte
      {"a\xE9", 97 - 23},        // 0xE9 is -23
      {"\x80\x80", 65536 - 256},
  };
  for (const Case& c : cases) EXPECT_EQ(mHashString(c.key), c.hash) << c.key;
  EXPECT_EQ(boxes_.count(), 0u);
}

// Whether the second key lands in the bucket of the first shows in the collision count.
TEST_F(HashTest, BucketIsTheUnsignedSumModuloTheCount) {
  // The rows with 7 buckets tell three readings of the byte 0xF9 apart. Only "\x02" may collide
  // with it; "\x04" would if the byte counted as 249, and "\x07" would if the remainder were taken
  // from -7.
  struct Case {
    INT2 buckets;
    const char* first;
    const char* second;
    bool collide;
  } cases[] = {
      {16, "ab", "ba", true},
      {16, "\xF9", "\x09", true},   // 65529 % 16 = 9
      {7, "\xF9", "\x02", true},    // 65529 % 7 = 2 (the byte 249 would give 4, -7 would give 0)
      {7, "\xF9", "\x04", false},
      {7, "\xF9", "\x07", false},
  };
  for (const Case& c : cases) {
    MHANDLE table = mHashMakeTable(c.buckets, sizeof(Record));
    ASSERT_NE(table, nullptr);
    Record one = Rec(1), two = Rec(2), out{};
    ASSERT_NE(mHashInsert(table, c.first, &one), nullptr);
    // The statistics take no table argument and carry on from earlier insertions, so only the
    // difference across one insertion means anything.
    INT4 before = Stats(nullptr);
    ASSERT_NE(mHashInsert(table, c.second, &two), nullptr);
    EXPECT_EQ(Stats(nullptr) - before, c.collide ? 1 : 0) << c.buckets << " " << c.second;
    // Both keys must be found whether or not they share a bucket, each with its own data.
    EXPECT_NE(mHashLookup(table, c.first, &out), nullptr);
    EXPECT_EQ(out.value, 1);
    EXPECT_NE(mHashLookup(table, c.second, &out), nullptr);
    EXPECT_EQ(out.value, 2);
    mHashDeleteTable(table, nullptr);
  }
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(HashTest, ThreeInsertionsIntoOneBucketCountTwoCollisions) {
  MHANDLE table = mHashMakeTable(1, sizeof(Record));
  INT4 insertions0 = 0, collisions0 = 0;
  // EXPECT_EQ takes its arguments by reference, so collisions0 is compared after the call has
  // filled it in. This checks that the result and the output word agree.
  EXPECT_EQ(mHashGetInternalInfo(&insertions0, &collisions0), collisions0);
  Record r = Rec(5);
  for (const char* key : {"x", "y", "z"}) mHashInsert(table, key, &r);
  INT4 insertions = 0, collisions = 0;
  EXPECT_EQ(mHashGetInternalInfo(&insertions, &collisions), collisions);
  EXPECT_EQ(insertions - insertions0, 3);
  // "x" finds the bucket empty; "y" and "z" each find it occupied and count one collision apiece.
  EXPECT_EQ(collisions - collisions0, 2);
  mHashDeleteTable(table, nullptr);
}

TEST_F(HashTest, LookupIsExactAndCaseCounts) {
  MHANDLE table = mHashMakeTable(16, sizeof(Record));
  Record r = Rec(7), out = Rec(-1);
  MHANDLE item = mHashInsert(table, "Key", &r);
  EXPECT_EQ(mHashLookup(table, "Key", &out), item);
  EXPECT_EQ(out.value, 7);
  out = Rec(-1);
  // "yeK" has the same sum as "Key", 297, and "key" has 329; with 16 buckets all three fall in
  // bucket 9. The lookup therefore has to compare whole strings, not just hashes. The other two
  // keys are a prefix and an extension.
  for (const char* other : {"key", "Ke", "Keyy", "yeK"}) EXPECT_EQ(mHashLookup(table, other, &out), nullptr) << other;
  EXPECT_EQ(out.value, -1);  // an absent key copies nothing
  // "KEY" sums to 233, which is bucket 9 again, so the deletion meets the stored "Key" and must
  // still leave it alone.
  EXPECT_FALSE(mHashDelete(table, "KEY"));
  mHashDeleteTable(table, nullptr);
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(HashTest, DuplicateKeyDeletedOnceLeavesTheSecondCopy) {
  MHANDLE table = mHashMakeTable(16, sizeof(Record));
  Record first = Rec(1), second = Rec(2), out{};
  MHANDLE h1 = mHashInsert(table, "dup", &first);
  // A second insertion under the same key neither replaces nor refuses: it adds another item
  // behind the first. Lookup and deletion both take the earliest one, so the second becomes
  // visible only after the first is deleted.
  MHANDLE h2 = mHashInsert(table, "dup", &second);
  ASSERT_NE(h1, h2);
  EXPECT_EQ(mHashLookup(table, "dup", &out), h1);
  EXPECT_EQ(out.value, 1);
  EXPECT_TRUE(mHashDelete(table, "dup"));
  EXPECT_EQ(mHashLookup(table, "dup", &out), h2);
  EXPECT_EQ(out.value, 2);
  EXPECT_TRUE(mHashDelete(table, "dup"));
  EXPECT_EQ(mHashLookup(table, "dup", &out), nullptr);
  EXPECT_FALSE(mHashDelete(table, "dup"));
  mHashDeleteTable(table, nullptr);
}

// Deleting the middle, the last and the first item of a chain keeps both links
// right: later insertions and walks see the remaining items in order.
TEST_F(HashTest, DeletionKeepsTheChainLinked) {
  // A single bucket puts every item into one chain, so each deletion below works on the same
  // links.
  MHANDLE table = mHashMakeTable(1, sizeof(Record));
  Record r = Rec(0);
  for (const char* key : {"a", "b", "c"}) mHashInsert(table, key, &r);
  EXPECT_TRUE(mHashDelete(table, "b"));
  EXPECT_EQ(EnumKeys(table), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(mHashDelete(table, "c"));
  // Inserting right after the last item was removed shows that the end of the chain moved back to
  // "a". A stale end would lose "d" or link it to a released item.
  mHashInsert(table, "d", &r);
  EXPECT_EQ(EnumKeys(table), (std::vector<std::string>{"a", "d"}));
  EXPECT_TRUE(mHashDelete(table, "a"));
  mHashInsert(table, "e", &r);
  EXPECT_EQ(EnumKeys(table), (std::vector<std::string>{"d", "e"}));
  // The chain is emptied from the back, so "d" is at that point both the first and the last item.
  EXPECT_TRUE(mHashDelete(table, "e"));
  EXPECT_TRUE(mHashDelete(table, "d"));
  EXPECT_EQ(EnumKeys(table), std::vector<std::string>{});
  mHashDeleteTable(table, nullptr);
}

// With 4 buckets: d (100) in 0; a (97) and e (101) in 1; b (98) in 2; c (99) in 3.
TEST_F(HashTest, WalksGoBucketByBucketThenInInsertionOrder) {
  MHANDLE table = mHashMakeTable(4, sizeof(Record));
  Record r = Rec(0);
  // "e" is inserted after "b" but shares bucket 1 with "a", so the expected walk has it before
  // "b". Insertion order counts only within a bucket.
  for (const char* key : {"a", "b", "e", "c", "d"}) mHashInsert(table, key, &r);
  const std::vector<std::string> order{"d", "a", "e", "b", "c"};

  g_visits.clear();
  EXPECT_EQ(mHashEnumItems(table, NoteVisit, 1234), 1);
  ASSERT_EQ(g_visits.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(g_visits[i].key, order[i]);
    EXPECT_EQ(g_visits[i].word, 1234);
  }

  g_visits.clear();
  // The callback runs while the item can still be locked and read, since NoteVisit fetches its
  // key. It sees the items in the order of a normal walk, and the word it gets is 0.
  EXPECT_EQ(mHashDeleteTable(table, NoteVisit), 1);
  ASSERT_EQ(g_visits.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(g_visits[i].key, order[i]);
    EXPECT_EQ(g_visits[i].word, 0);
  }
  EXPECT_EQ(boxes_.count(), 0u);
}

// Changes the stored data through the locked pointer. It returns 1 where NoteVisit returns 0, and
// the walk visits every item either way.
INT4 AddWord(MHANDLE hItem, MCALLERWORD word) {
  Record* data = static_cast<Record*>(mHashLock(nullptr, hItem));
  if (data) data->value += static_cast<INT4>(word);
  mHashUnlock(nullptr, hItem);
  return 1;
}

TEST_F(HashTest, EnumCallbackChangesDataInPlace) {
  MHANDLE table = mHashMakeTable(3, sizeof(Record));
  Record r1 = Rec(10), r2 = Rec(20), out{};
  mHashInsert(table, "one", &r1);
  mHashInsert(table, "two", &r2);
  // The table holds its own copies of the records: r1 and r2 keep 10 and 20, and the new values 15
  // and 25 are seen by looking the keys up again.
  EXPECT_EQ(mHashEnumItems(table, AddWord, 5), 1);
  mHashLookup(table, "one", &out);
  EXPECT_EQ(out.value, 15);
  mHashLookup(table, "two", &out);
  EXPECT_EQ(out.value, 25);
  EXPECT_EQ(mHashEnumItems(table, nullptr, 0), 1);  // no callback: a plain walk
  mHashDeleteTable(table, nullptr);
}

// The item starts with the tag, holds the data at mHashGetDataOffset and the key
// right behind the data.
TEST_F(HashTest, ItemLayoutMatchesTheDataOffset) {
  MHANDLE table = mHashMakeTable(2, sizeof(Record));
  Record r = Rec(42);
  MHANDLE item = mHashInsert(table, "layout", &r);
  INT4 offset = mHashGetDataOffset();
  EXPECT_GE(offset, 4);
  // The block has to hold everything up to the data, the record, and the key with its terminator.
  // It may be larger, because an allocator can round sizes up.
  EXPECT_GE(mSize(item), static_cast<size_t>(offset) + sizeof(Record) + strlen("layout") + 1);
  const char* bytes = static_cast<const char*>(mLock(item));
  INT2 tag;
  memcpy(&tag, bytes, sizeof tag);
  EXPECT_EQ(tag, HASH_TABLE_HANDLE);
  Record stored;
  memcpy(&stored, bytes + offset, sizeof stored);
  EXPECT_EQ(stored.value, 42);
  EXPECT_STREQ(bytes + offset + sizeof(Record), "layout");
  // The item is locked twice at this point, once by mLock and once by mHashLock. Both must give
  // addresses in the same block, and each lock is released by its own call below.
  EXPECT_EQ(static_cast<const void*>(bytes + offset), mHashLock(table, item));
  mHashUnlock(table, item);
  mUnlock(item);
  mHashDeleteTable(table, nullptr);
}

TEST_F(HashTest, WrongTagIsReportedAndGivesZero) {
  MHANDLE table = mHashMakeTable(1, sizeof(Record));
  Record r = Rec(1), out{};
  MHANDLE item = mHashInsert(table, "t", &r);
  // Locking the raw handle gives the start of the item, where the tag lies, while mHashLock would
  // give the data.
  INT2* tag = static_cast<INT2*>(mLock(item));
  *tag = 0;
  mUnlock(item);

  // The reports quote the failed condition as source text. Lookup, deletion and enumeration share
  // this wording; mHashLock has a different one, so changing either condition means changing the
  // test.
  const char* walkText = "lpItem->i2TypeOfMemHandle == (INT2)HASH_TABLE_HANDLE";
  EXPECT_EQ(mHashLookup(table, "t", &out), nullptr);
  EXPECT_NE(boxes_.last().text.find(walkText), std::string::npos);
  EXPECT_FALSE(mHashDelete(table, "t"));
  EXPECT_NE(boxes_.last().text.find(walkText), std::string::npos);
  EXPECT_EQ(mHashEnumItems(table, NoteVisit, 0), 0);
  EXPECT_NE(boxes_.last().text.find(walkText), std::string::npos);
  EXPECT_EQ(mHashLock(table, item), nullptr);
  EXPECT_NE(boxes_.last().text.find("pHItem->i2TypeOfMemHandle == (INT2)HASH_TABLE_HANDLE"),
            std::string::npos);
  // Four refused calls, four reports: each call stops at the bad item and reports it once.
  EXPECT_EQ(boxes_.count(), 4u);

  // The tag is put back before the table is deleted, so that the deletion meets a valid item.
  tag = static_cast<INT2*>(mLock(item));
  *tag = HASH_TABLE_HANDLE;
  mUnlock(item);
  // GlobalFlags keeps the lock count in its low bits. Zero means that the locks taken by this test
  // and by the refused calls have all been released.
  EXPECT_EQ(GlobalFlags(item) & GMEM_LOCKCOUNT, 0u);  // the refused mHashLock left no lock
  mHashDeleteTable(table, nullptr);
}

TEST_F(HashTest, FailedChecksAreReportedAndGiveZero) {
  MHANDLE table = mHashMakeTable(2, sizeof(Record));
  Record r = Rec(1), out{};
  mHashInsert(table, "k", &r);
  boxes_.clear();
  // Each row makes one refused call and returns true if the result was the zero value of its kind.
  // The lambdas capture nothing, so they convert to plain function pointers and get the table and
  // record as arguments.
  struct Case {
    const char* what;
    bool (*call)(MHANDLE table, Record* r);
    const char* text;
  } cases[] = {
      {"make with 0 buckets", [](MHANDLE, Record*) { return mHashMakeTable(0, 4) == nullptr; }, "i2Count > 0"},
      {"make with -3 buckets", [](MHANDLE, Record*) { return mHashMakeTable(-3, 4) == nullptr; }, "i2Count > 0"},
      {"make with size 0", [](MHANDLE, Record*) { return mHashMakeTable(4, 0) == nullptr; }, "i2Size > 0"},
      {"insert, no table", [](MHANDLE, Record* r) { return mHashInsert(nullptr, "k", r) == nullptr; }, "hTable != 0"},
      {"insert, no key", [](MHANDLE t, Record* r) { return mHashInsert(t, nullptr, r) == nullptr; }, "ptID != 0"},
      {"insert, no data", [](MHANDLE t, Record*) { return mHashInsert(t, "k", nullptr) == nullptr; }, "data != 0"},
      {"insert, empty key", [](MHANDLE t, Record* r) { return mHashInsert(t, "", r) == nullptr; }, "i2StrLenID > 0"},
      {"lookup, no table", [](MHANDLE, Record* r) { return mHashLookup(nullptr, "k", r) == nullptr; }, "hTable != 0"},
      {"lookup, no key", [](MHANDLE t, Record* r) { return mHashLookup(t, nullptr, r) == nullptr; }, "ptID != 0"},
      {"lookup, no buffer", [](MHANDLE t, Record*) { return mHashLookup(t, "k", nullptr) == nullptr; }, "data != 0"},
      {"delete, no table", [](MHANDLE, Record*) { return mHashDelete(nullptr, "k") == 0; }, "hTable != 0"},
      {"delete, no key", [](MHANDLE t, Record*) { return mHashDelete(t, nullptr) == 0; }, "ptID != 0"},
      {"delete table, none", [](MHANDLE, Record*) { return mHashDeleteTable(nullptr, nullptr) == 0; }, "hTable != 0"},
      {"enum, no table", [](MHANDLE, Record*) { return mHashEnumItems(nullptr, nullptr, 0) == 0; }, "hTable != 0"},
      {"lock, no item", [](MHANDLE t, Record*) { return mHashLock(t, nullptr) == nullptr; }, "hItem"},
      {"hash, no key", [](MHANDLE, Record*) { return mHashString(nullptr) == 0; }, "p != 0"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_TRUE(c.call(table, &r)) << c.what;
    // Exactly one report per call: the first failed check ends it, so no later check adds another.
    // The list is cleared on each pass for this count to hold.
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_NE(boxes_.last().text.find(c.text), std::string::npos) << c.what << ": " << boxes_.last().text;
    EXPECT_NE(boxes_.last().text.find("Hash"), std::string::npos) << c.what;
  }
  // The table is untouched by the refused calls.
  EXPECT_NE(mHashLookup(table, "k", &out), nullptr);
  // A single "k" also shows that none of the refused insertions added an item.
  EXPECT_EQ(EnumKeys(table), std::vector<std::string>{"k"});
  mHashDeleteTable(table, nullptr);
}

TEST_F(HashTest, NoMemoryLeavesNothingBehind) {
  // The number of allocations that may still succeed: 0 fails the first, 1 lets one through and
  // fails the second, and -1 sets no limit.
  g_allowed = 0;  // no table record
  EXPECT_EQ(mHashMakeTable(8, 4), nullptr);
  g_allowed = 1;  // a record but no bucket array: the record is given back
  EXPECT_EQ(mHashMakeTable(8, 4), nullptr);
  // Checked before any other table exists, so a record kept after the second failure would show up
  // here as a live block.
  EXPECT_EQ(qvxtest::AllocTracker::LiveBlocks(), 0u);

  g_allowed = -1;
  MHANDLE table = mHashMakeTable(1, sizeof(Record));
  Record r = Rec(3), out{};
  mHashInsert(table, "kept", &r);
  g_allowed = 0;
  // The failed insertion must leave the chain as it was. With one bucket, "lost" would have
  // followed "kept", so the walk below would show a half-linked item.
  EXPECT_EQ(mHashInsert(table, "lost", &r), nullptr);
  // The limit is lifted before the table is used again, so the checks that follow see only the
  // effects of the failed insertion.
  g_allowed = -1;
  EXPECT_EQ(mHashLookup(table, "lost", &out), nullptr);
  EXPECT_EQ(EnumKeys(table), std::vector<std::string>{"kept"});
  EXPECT_EQ(boxes_.count(), 0u);  // MEM_MAY_FAIL: no box, no handler
  mHashDeleteTable(table, nullptr);
}

}  // namespace
