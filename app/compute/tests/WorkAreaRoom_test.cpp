// Room to grow in: a column lengthened entry by entry moves once to storage
// with room after it, compaction keeps that room while the free words allow it, the
// next entries land in it without a copy, and WRKSQZ or a short work area gives it
// all up, so that the top and the free words are those of a work area without room.
// Every address and top below is worked out by hand from the rules: a column's
// storage is taken at the top (its values follow the old top), packing lays the kept
// blocks from word 2000 on in the order of their starts, new storage with room holds
// max(2 x rows, 64) words, and room is kept while the free words above it are at
// least twice the room and 4096.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaRoom.h"
#include "compute/tests/work_area_test_support.h"

namespace work_area_room_test {

using worktest::kBottom;
using worktest::kMissing;
using worktest::kSize;

class WorkAreaRoomTest : public worktest::WorkAreaTest {
 protected:
  // C1 = 1 2 3 at word 2000 and C2 = 10 20 at word 2003 (top 2005); C1 then moves to
  // the top for a fifth row with 64 words: start 2005, top 2069. Packed, C2 lies at
  // 2000 and C1 at 2002 with its 64 words: top 2066.
  void GrowFirstColumnWithRoom() {
    MakeColumn(1, {1, 2, 3});
    MakeColumn(2, {10, 20});
    WRKPK0(Work());
    ASSERT_EQ(mGetRCAddress(VT_COL, 1), kBottom);
    ASSERT_EQ(mGetRCAddress(VT_COL, 2), kBottom + 3);
    ASSERT_EQ(Work().top, kBottom + 5);
    ASSERT_TRUE(COLGROWROOM(5, 1, Work()));
    EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 5);
    EXPECT_EQ(Work().top, kBottom + 69);
    EXPECT_EQ(WRKCAP(1, Work()), 64);
    WRKPK0(Work());
  }
};

TEST_F(WorkAreaRoomTest, ACompactedColumnKeepsItsRoomAndTheNextEntriesLandInIt) {
  GrowFirstColumnWithRoom();
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2);
  EXPECT_EQ(Work().top, kBottom + 2 + 64);
  EXPECT_TRUE(mWorkRoomsHeld());
  EXPECT_EQ(WRKCAP(1, Work()), 64);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, kMissing, kMissing}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20}));

  // Row 6 and then row 64 go into the room: no move, the top stays.
  for (INT4 rows : {6, 64}) {
    ASSERT_TRUE(COLGROW(rows, 1, Work())) << rows;
    EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2) << rows;
    EXPECT_EQ(mGetRCRowCt(VT_COL, 1), rows);
    EXPECT_EQ(Work().top, kBottom + 66) << rows;
  }
  const std::vector<double> values = ColumnValues(1);
  ASSERT_EQ(values.size(), 64u);
  EXPECT_EQ(values[2], 3.0);
  for (size_t i = 3; i < 64; ++i) EXPECT_EQ(values[i], kMissing) << i;

  // Giving every room up leaves the top of the two columns alone: 2000 + 2 + 64.
  WRKSQZ(Work());
  EXPECT_FALSE(mWorkRoomsHeld());
  EXPECT_EQ(Work().top, kBottom + 66);
  EXPECT_EQ(WRKCAP(1, Work()), 64);
}

// A column whose room has run out at the top grows by the words it lacks only.
TEST_F(WorkAreaRoomTest, AColumnEndingAtTheTopGrowsPastItsRoomThere) {
  GrowFirstColumnWithRoom();
  ASSERT_TRUE(COLGROW(70, 1, Work()));
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2);
  EXPECT_EQ(Work().top, kBottom + 2 + 70);
  EXPECT_EQ(WRKCAP(1, Work()), 70);
  EXPECT_FALSE(mWorkRoomsHeld());
  const std::vector<double> values = ColumnValues(1);
  ASSERT_EQ(values.size(), 70u);
  EXPECT_EQ(values[0], 1.0);
  EXPECT_EQ(values[69], kMissing);
}

// With C3 of `rows` rows made after the room, the pack keeps 7 + rows words of
// values; the room (59 words) stays while 19992 - 2000 - (7 + rows) - 59 is at least
// 2 x 59 + 4096 = 4214, that is up to 13712 rows. Without the room the top is
// 2000 + 7 + rows, and every word above it can be taken.
TEST_F(WorkAreaRoomTest, CompactionGivesTheRoomUpWhenTheFreeWordsRunShort) {
  struct Case {
    INT4 rows;
    bool kept;
    INT4 top;        // after the pack
    INT4 c3Address;  // C3 follows C1 and its room, or C1 alone
  } cases[] = {
      {13000, true, kBottom + 2 + 64 + 13000, kBottom + 66},
      {13712, true, kBottom + 2 + 64 + 13712, kBottom + 66},
      {13713, false, kBottom + 2 + 5 + 13713, kBottom + 7},
      {14000, false, kBottom + 2 + 5 + 14000, kBottom + 7},
  };
  for (const Case& c : cases) {
    WRKINI(Work());
    GrowFirstColumnWithRoom();
    COLALC(c.rows, 3, 0, 1, Work());
    ASSERT_EQ(mErrorState().IERROR, 0) << c.rows;
    const INT4 start = mGetRCAddress(VT_COL, 3);
    for (INT4 i = 1; i <= c.rows; ++i) Work().SetWord(start + i, i);
    WRKPK0(Work());
    EXPECT_EQ(mWorkRoomsHeld(), c.kept) << c.rows;
    EXPECT_EQ(Work().top, c.top) << c.rows;
    EXPECT_EQ(mGetRCAddress(VT_COL, 3), c.c3Address) << c.rows;
    EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, kMissing, kMissing})) << c.rows;
    const std::vector<double> c3 = ColumnValues(3);
    ASSERT_EQ(c3.size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(c3.front(), 1.0);
    EXPECT_EQ(c3.back(), static_cast<double>(c.rows));

    // A request for every free word succeeds once the room is given up.
    WRKSQZ(Work());
    const INT4 exactTop = kBottom + 7 + c.rows;
    EXPECT_EQ(Work().top, exactTop) << c.rows;
    INT4 index = 0;
    WRKGET(kSize - exactTop - 1, kWorkDoubles, index, Work());
    EXPECT_EQ(mErrorState().IERROR, 0) << c.rows;
    EXPECT_EQ(index, exactTop + 1) << c.rows;
    EXPECT_EQ(Work().top, kSize) << c.rows;
  }
}

// The room recorded for a column never reaches into the next block: C1 (5 rows at
// 2000) is followed at once by C2 (2 rows at 2005), so a room of 64 words said for
// C1 holds nothing and C2's values stay.
TEST_F(WorkAreaRoomTest, RoomNeverTakesTheWordsOfTheNextBlock) {
  MakeColumn(1, {1, 2, 3, 4, 5});
  MakeColumn(2, {10, 20});
  WRKPK0(Work());
  ASSERT_EQ(mGetRCAddress(VT_COL, 2), kBottom + 5);
  WRKROOM(1, 64);
  EXPECT_EQ(WRKCAP(1, Work()), 7);  // reaches the top, word 2007, at most
  WRKPK0(Work());
  EXPECT_EQ(Work().top, kBottom + 7);
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom + 5);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20}));
  EXPECT_FALSE(mWorkRoomsHeld());
}

// A text column of width 12 takes two words a row. C1 of 3 rows at 2000 (6 words),
// C2 = 10 20 at 2006 (top 2008): C1 moves for a fifth row to new storage of
// max(2 x 10, 64) = 64 words at 2008 (top 2072), its rows 4 and 5 blank. Packed, C2
// lies at 2000 and C1 at 2002 with its 64 words (room 54, kept while
// 19992 - 2000 - 12 - 54 >= 2 x 54 + 4096): top 2066. Row 32 fills the room without
// a move; row 33 (66 words) grows past it at the top by 2 words, and the room ends.
TEST_F(WorkAreaRoomTest, ATextColumnGrowsInItsRoomInWholeWordsARow) {
  const INT4 width = 12;
  TXTALC(3, width, 1, Work());
  ASSERT_EQ(mErrorState().IERROR, 0);
  ASSERT_EQ(mGetRCAddress(VT_COL, 1), kBottom);
  const char* texts[] = {"first row", "second row", "third"};
  for (INT4 r = 1; r <= 3; ++r) {
    char* row = Work().WordChars(kBottom + 1 + 2 * (r - 1));
    std::memset(row, ' ', 16);
    std::memcpy(row, texts[r - 1], std::strlen(texts[r - 1]));
  }
  MakeColumn(2, {10, 20});
  ASSERT_EQ(Work().top, kBottom + 8);
  // The rows as stored, 16 characters each.
  const auto rows = [] {
    std::vector<std::string> out;
    const INT4 start = mGetRCAddress(VT_COL, 1);
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, 1); ++r) out.emplace_back(Work().WordChars(start + 1 + 2 * (r - 1)), 16);
    return out;
  };
  const std::string blank(16, ' ');
  ASSERT_TRUE(COLGROWROOM(5, 1, Work()));
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 8);
  EXPECT_EQ(Work().top, kBottom + 8 + 64);
  EXPECT_EQ(WRKCAP(1, Work()), 64);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), width);
  EXPECT_EQ(rows(), (std::vector<std::string>{"first row       ", "second row      ", "third           ", blank, blank}));

  WRKPK0(Work());
  EXPECT_TRUE(mWorkRoomsHeld());
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2);
  EXPECT_EQ(Work().top, kBottom + 66);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20}));

  ASSERT_TRUE(COLGROWROOM(32, 1, Work()));
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2);
  EXPECT_EQ(Work().top, kBottom + 66);
  std::vector<std::string> grown = rows();
  ASSERT_EQ(grown.size(), 32u);
  EXPECT_EQ(grown[1], "second row      ");
  for (size_t i = 3; i < 32; ++i) EXPECT_EQ(grown[i], blank) << i;

  ASSERT_TRUE(COLGROWROOM(33, 1, Work()));
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 2);
  EXPECT_EQ(Work().top, kBottom + 68);
  EXPECT_FALSE(mWorkRoomsHeld());
  grown = rows();
  ASSERT_EQ(grown.size(), 33u);
  EXPECT_EQ(grown[0], "first row       ");
  EXPECT_EQ(grown[32], blank);
}

// Room is given only while the free words stay above twice all room and 4096; a
// text column that would take such room, an empty column and a shorter length are
// refused and change nothing.
TEST_F(WorkAreaRoomTest, RoomIsRefusedWhenItWouldCrowdTheWorkArea) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {10, 20});
  WRKPK0(Work());
  // C3 of 15800 rows: top 2005 + 15800 = 17805; new storage of 64 words for C1
  // leaves 19992 - 17805 - 64 = 2123 free, below 2 x 59 + 4096.
  COLALC(15800, 3, 0, 1, Work());
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_FALSE(COLGROWROOM(5, 1, Work()));
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3);
  EXPECT_EQ(Work().top, kBottom + 5 + 15800);
  EXPECT_FALSE(mWorkRoomsHeld());

  // C4, text of 2 rows of 8 characters, at 17805 and C6 = 1 after it (top 17808):
  // new storage of 64 words for C4's third row would leave 19992 - 17808 - 64 = 2120.
  TXTALC(2, 8, 4, Work());
  MakeColumn(6, {1});
  ASSERT_EQ(mErrorState().IERROR, 0);
  const INT4 top = Work().top;
  ASSERT_EQ(top, kBottom + 5 + 15800 + 3);
  EXPECT_FALSE(COLGROWROOM(3, 4, Work()));  // text
  EXPECT_FALSE(COLGROWROOM(2, 1, Work()));  // not longer
  EXPECT_FALSE(COLGROWROOM(4, 5, Work()));  // no rows
  EXPECT_EQ(Work().top, top);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 4), 2);
  EXPECT_EQ(mGetRCAddress(VT_COL, 4), kBottom + 5 + 15800);
}

}  // namespace work_area_room_test
