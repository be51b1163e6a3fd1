// The link table: names, lookups, duplicates, status changes, deletion during a walk,
// and the record's stored layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "link_test_support.h"

namespace link_table_test {

using namespace link_test_support;
using namespace qvxlink;

// Exercises the table that owns the link records: inserting copies a record in and yields a
// handle, and lookup, locking, status changes, enumeration and deletion then work through that
// handle. Lookup goes by the three names, whereas a lock gives the address of the stored record,
// so the tests read results back by locking, and each such lock is paired with an unlock. Nearly
// all tests open with a guard that empties the table, because they count on finding only their own
// links.
TEST(LinkTable, NameIsFormattedFromTheThreeNamesAndLookupsCompareExactly) {
  LinkGuard guard;
  LINKITEM link = MakeLink("Excel", "Sheet1", "R1C1");
  EXPECT_STREQ(link.xData.LinkName, "[Excel(Sheet1, R1C1)]");
  MHANDLE hLink = mInsertLink(link);
  ASSERT_NE(hLink, nullptr);
  EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1"), hLink);
  // The value 3 is a marker: if a failed lookup set or cleared the last error, the check below
  // would no longer find it.
  mSetLastError(3);
  EXPECT_EQ(DMGR_LookupLink(nullptr, "EXCEL", "Sheet1", "R1C1"), nullptr);
  EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "sheet1", "r1c1"), nullptr);
  EXPECT_EQ(DMGR_GetLastError(), 3);  // an unknown name leaves the last error
}

TEST(LinkTable, EmptyTableAnswersZero) {
  LinkGuard guard;
  // The guard emptied the table: nothing is found, no address is handed out.
  EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1"), nullptr);
  EXPECT_EQ(DMGR_LockLink(nullptr), nullptr);
}

TEST(LinkTable, TwoInsertsOfOneNameAreTwoLinksAndLookupAndDeleteReachTheFirst) {
  LinkGuard guard;
  LINKITEM first = MakeLink("Excel", "Sheet1", "R1C1");
  // The two records have the same names, so the anchor rows 11 and 22 are what tells them apart
  // later.
  first.xData.AnchorRow = 11;
  LINKITEM second = first;
  second.xData.AnchorRow = 22;
  MHANDLE h1 = mInsertLink(first), h2 = mInsertLink(second);
  ASSERT_TRUE(h1 && h2);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1"), h1);

  // Deleting the first link uncovers the second, which the same lookup then finds.
  EXPECT_EQ(mDeleteLink(DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1")), 1);
  MHANDLE left = DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1");
  ASSERT_EQ(left, h2);
  XDATA* record = DMGR_LockLink(left);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->AnchorRow, 22);
  EXPECT_EQ(DMGR_UnlockLink(left), 1);
}

TEST(LinkTable, StatusChangesAcceptZeroToThreeOnly) {
  LinkGuard guard;
  // A link may be opened in any status (4 included); a change takes 0 to 3 only.
  MHANDLE hLink = mInsertLink(MakeLink("Excel", "Sheet1", "R1C1", 1, LINK_CLOSED));
  ASSERT_NE(hLink, nullptr);
  EXPECT_EQ(DMGR_LockLink(hLink)->Status, LINK_CLOSED);
  DMGR_UnlockLink(hLink);

  // The cases run in order on one link, so a refused change must leave what the case before it
  // stored. After LINK_THAWING is accepted, LINK_CLOSED and -1 both fail and the record still says
  // LINK_THAWING.
  struct Case {
    INT4 status, result, error, stored;
  } cases[] = {{LINK_INACTIVE, 1, 0, LINK_INACTIVE}, {LINK_THAWING, 1, 0, LINK_THAWING},
               {LINK_CLOSED, 0, DMGR_ERR_STATUS, LINK_THAWING}, {-1, 0, DMGR_ERR_STATUS, LINK_THAWING},
               {LINK_ACTIVE, 1, 0, LINK_ACTIVE}, {LINK_DISCONNECTED, 0, DMGR_ERR_STATUS, LINK_ACTIVE}};
  for (const Case& c : cases) {
    // The error is reset for each case, as a successful change is expected to show 0 and must not
    // inherit the error of the case before.
    mSetLastError(0);
    EXPECT_EQ(mSetLinkStatus(hLink, c.status), c.result) << c.status;
    EXPECT_EQ(DMGR_GetLastError(), c.error) << c.status;
    EXPECT_EQ(DMGR_LockLink(hLink)->Status, c.stored) << c.status;
    DMGR_UnlockLink(hLink);
  }
}

// Both calls fail with 0 but differ in the error: a null handle leaves the last error alone, while
// an unknown handle sets DMGR_ERR_NO_LINK.
TEST(LinkTable, StatusOfNoLinkOrAnUnknownLink) {
  LinkGuard guard;
  MHANDLE hLink = mInsertLink(MakeLink("Excel", "Sheet1", "R1C1"));
  mSetLastError(0);
  EXPECT_EQ(mSetLinkStatus(nullptr, LINK_ACTIVE), 0);
  EXPECT_EQ(DMGR_GetLastError(), 0);
  mDeleteLink(hLink);
  // Another link is inserted so that the unknown handle is looked for in a table that is not
  // empty.
  MHANDLE other = mInsertLink(MakeLink("Excel", "Sheet1", "R2C2"));
  ASSERT_NE(other, nullptr);
  // The address of a local variable is a non-null handle that the table never gave out.
  int notALink = 0;
  EXPECT_EQ(mSetLinkStatus(&notALink, LINK_ACTIVE), 0);
  EXPECT_EQ(DMGR_GetLastError(), DMGR_ERR_NO_LINK);
  EXPECT_EQ(DMGR_LockLink(&notALink), nullptr);
}

TEST(LinkTable, LocksNestAndChangesStayInTheTable) {
  LinkGuard guard;
  MHANDLE hLink = mInsertLink(MakeLink("Excel", "Sheet1", "R1C1"));
  XDATA* outer = DMGR_LockLink(hLink);
  XDATA* inner = DMGR_LockLink(hLink);
  ASSERT_EQ(outer, inner);
  // The write goes straight into the stored record. It is read back after both locks were
  // released, through a new lock.
  inner->EndColumn = 9;
  EXPECT_EQ(DMGR_UnlockLink(hLink), 1);
  EXPECT_EQ(DMGR_UnlockLink(hLink), 1);
  EXPECT_EQ(DMGR_LockLink(hLink)->EndColumn, 9);
  DMGR_UnlockLink(hLink);
}

TEST(LinkTable, EnumerationSurvivesDeletionOfTheCurrentLink) {
  LinkGuard guard;
  const char* items[] = {"R1C1", "R1C2", "R2C1", "R2C2", "R3C3", "R9C9", "C1", "C2", "R1", "R2"};
  for (const char* item : items) ASSERT_NE(mInsertLink(MakeLink("Excel", "Sheet1", item)), nullptr);
  struct Walk {
    std::vector<std::string> seen;
  } walk;
  // The lambda captures nothing, so that it converts to a plain function pointer. The results
  // therefore travel through the caller's value as an address.
  auto visit = [](MHANDLE hLink, MCALLERWORD value) -> INT4 {
    auto* w = reinterpret_cast<Walk*>(value);
    // The item is copied into a string before the link is unlocked and deleted, because the record
    // is gone afterwards.
    w->seen.push_back(DMGR_LockLink(hLink)->Item);
    DMGR_UnlockLink(hLink);
    mDeleteLink(hLink);
    return 1;
  };
  EXPECT_EQ(DMGR_EnumLinks(nullptr, visit, reinterpret_cast<MCALLERWORD>(&walk)), 1);
  // Both lists are sorted, so the test demands that every link is visited exactly once but not in
  // which order.
  std::sort(walk.seen.begin(), walk.seen.end());
  std::vector<std::string> expected(std::begin(items), std::end(items));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(walk.seen, expected);
  for (const char* item : items) EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "Sheet1", item), nullptr);
}

// Each text may have at most 255 characters, and the commands may also be null.
TEST(LinkTable, TextsOf256CharactersAndNamesPast511AreRefused) {
  const std::string t255(255, 'a'), t256(256, 'a');
  EXPECT_TRUE(mTextsFit(t255.c_str(), t255.c_str(), t255.c_str(), t255.c_str()));
  EXPECT_TRUE(mTextsFit("Excel", "Sheet1", "R1C1", nullptr));
  EXPECT_FALSE(mTextsFit(t256.c_str(), "Sheet1", "R1C1", nullptr));
  EXPECT_FALSE(mTextsFit("Excel", t256.c_str(), "R1C1", nullptr));
  EXPECT_FALSE(mTextsFit("Excel", "Sheet1", t256.c_str(), nullptr));
  EXPECT_FALSE(mTextsFit("Excel", "Sheet1", "R1C1", t256.c_str()));

  // "[" "(" ", " ")]" take 6 characters: 505 of names fit in 511, 506 do not.
  char name[512];
  // 255 + 250 + 6 gives 511 characters, which with the closing zero fills the 512 bytes exactly.
  // One more character is refused, and the name is then left empty instead of cut short.
  const std::string a(255, 'a'), b(250, 'b'), c(251, 'c');
  EXPECT_TRUE(mFormatLinkName(name, a.c_str(), b.c_str(), ""));
  EXPECT_EQ(strlen(name), 511u);
  EXPECT_FALSE(mFormatLinkName(name, a.c_str(), c.c_str(), ""));
  EXPECT_STREQ(name, "");
}

// The record's byte layout as worksheet files keep it, and its copy in the table:
// the host area is handed back untouched.
TEST(LinkTable, RecordKeepsItsStoredLayout) {
  LinkGuard guard;
  LINKITEM link = MakeLink("Excel", "Sheet1", "R1C1");
  strcpy(link.xData.HostArea, "Worksheet 1");
  // Four different byte values make the byte order visible: the lowest byte, 0x04, has to come
  // first.
  link.xData.AnchorRow = 0x01020304;
  MHANDLE hLink = mInsertLink(link);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(DMGR_LockLink(hLink));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1580), "Worksheet 1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 512), "Excel");
  EXPECT_EQ(bytes[1280], 0x04);  // little-endian
  EXPECT_EQ(bytes[1283], 0x01);
  // The three four-byte fields directly before the host area must be zero. Joining their bytes
  // with "or" gives 0 only if all four are 0.
  for (int offset : {1568, 1572, 1576}) EXPECT_EQ(bytes[offset] | bytes[offset + 1] | bytes[offset + 2] | bytes[offset + 3], 0);
  DMGR_UnlockLink(hLink);
}

}  // namespace link_table_test
