// The macro stores: integer objects on the work area's top, the text store with
// its length prefixes and compaction, the id limits and the local numbers.
#include <gtest/gtest.h>

#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroSwapFile.h"

namespace {

// Takes, fills, resizes, packs and releases objects in the two macro stores and checks where they
// end up. An object is known by its id, while its start may move whenever a store is packed or an
// object is resized, so positions are fetched again through the id after such a step. Integer
// objects lie on top of the work area and are released newest first; texts lie in a character
// store, each behind its length prefix. The last case sends both sorts out to the swap file and
// back.
class MacroObjectsTest : public worktest::WorkAreaTest {
 protected:
  // Overwrites from the first character after the prefix and leaves the length alone. The text
  // must fit the object, since anything longer would run into the next one.
  static void Write(INT4 id, const std::string& text) {
    std::copy(text.begin(), text.end(), &mMacroStore().chars[static_cast<size_t>(mTextObjectData(id))]);
  }
  // Looks up start and length afresh, so it can be used after packing to show that the text moved
  // intact.
  static std::string Read(INT4 id) {
    const unsigned char* at = &mMacroStore().chars[static_cast<size_t>(mTextObjectData(id))];
    return std::string(at, at + MOBJLEN(id));
  }
  static INT4 NewText(INT4 kind, const std::string& text) {
    INT4 granted = 0, id = 0, start = 0;
    MGOBJ(kind, static_cast<INT4>(text.size()), granted, id, start);
    EXPECT_EQ(granted, static_cast<INT4>(text.size()));
    // The start handed out is that of the text itself, past the prefix.
    EXPECT_EQ(start, mTextObjectData(id));
    Write(id, text);
    return id;
  }
};

// n = (first - 116) * 15876 + second * 126 + third, or one character up to 115.
TEST_F(MacroObjectsTest, LengthPrefixes) {
  struct Case {
    INT4 length;
    // A first character of 116 or more announces the three-character form, which is why 116 needs
    // it: (116 - 116) * 15876 + 0 * 126 + 116. Zero uses it too, as {116, 0, 0}. The longest text,
    // 158760, is (126 - 116) * 15876.
    std::vector<int> prefix;
  } cases[] = {
      {1, {1}}, {115, {115}}, {116, {116, 0, 116}}, {0, {116, 0, 0}}, {126, {116, 1, 0}},
      {15876, {117, 0, 0}}, {158760, {126, 0, 0}},
  };
  for (const Case& c : cases) {
    unsigned char prefix[3] = {};
    INT4 p = 0;
    MOBJPFX(c.length, prefix, p);
    ASSERT_EQ(p, static_cast<INT4>(c.prefix.size())) << c.length;
    for (INT4 i = 0; i < p; ++i) EXPECT_EQ(prefix[i], c.prefix[static_cast<size_t>(i)]) << c.length;
    // The prefix goes in at 11 but is read with 10, because MOBJHDR takes the position just before
    // it. The prefix end it returns is the last prefix character, 10 + p.
    std::copy(prefix, prefix + p, &mMacroStore().chars[11]);
    INT4 prefixEnd = 0, total = 0, length = 0;
    MOBJHDR(10, prefixEnd, total, length);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(prefixEnd, 10 + p);
    EXPECT_EQ(total, c.length + p);
  }
  unsigned char prefix[3];
  INT4 p = 0;
  // One more than the longest length that can be encoded, so it fails.
  MOBJPFX(158761, prefix, p);
  EXPECT_TRUE(Failed());
}

TEST_F(MacroObjectsTest, TextsFollowEachOtherAndCompactionClosesTheGaps) {
  const INT4 a = NewText(kObjText, "first");
  // 116 characters is the shortest non-empty text with a three-character prefix, so this object
  // takes 119 places and the others take 6.
  const INT4 b = NewText(kObjText, std::string(116, 'b'));
  const INT4 c = NewText(kObjConstText, "third");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 50);  // kind 14 from the top
  EXPECT_EQ(mMacroStore().start[1], 1);
  EXPECT_EQ(mMacroStore().start[2], 1 + 6);
  EXPECT_EQ(mMacroStore().start[50], 7 + 119);
  EXPECT_EQ(mMacroStore().fill, 126 + 6);

  // Releasing leaves the hole in place; MTXTPACK closes it. The third text then starts at 7, and
  // fill, the next free place, is 7 + 6 = 13.
  MROBJ(kObjText, b);
  MTXTPACK();
  EXPECT_EQ(mMacroStore().start[1], 1);
  EXPECT_EQ(mMacroStore().start[50], 7);  // moved down to follow the first
  EXPECT_EQ(mMacroStore().fill, 13);
  EXPECT_EQ(Read(a), "first");
  EXPECT_EQ(Read(c), "third");
  // Packing moves characters but renumbers nothing: 50 is still in use, so the next id from the
  // top is 49.
  EXPECT_EQ(NewText(kObjConstText, "x"), 49);
}

TEST_F(MacroObjectsTest, IdLimitsAndReleaseOrder) {
  for (INT4 k = 1; k <= 24; ++k) EXPECT_EQ(NewText(kObjText, "t"), k);
  INT4 granted = 0, id = 0, start = 0;
  MGOBJ(kObjText, 1, granted, id, start);  // the 25th
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(Failed());
  // The refusal above was expected; its error is cleared so that it cannot be mistaken for one in
  // the integer part.
  RESERR();
  mErrorState().IERROR = 0;
  mMacroProcessor() = MacroProcessor{};

  for (INT4 k = 1; k <= 199; ++k) {
    MGOBJ(kObjIntegers, 1, granted, id, start);
    ASSERT_EQ(id, k);
  }
  MGOBJ(kObjIntegers, 1, granted, id, start);
  EXPECT_EQ(id, -1);
  RESERR();
  mErrorState().IERROR = 0;
  mMacroProcessor() = MacroProcessor{};
  MROBJ(kObjIntegers, 198);  // not the most recent
  EXPECT_TRUE(Failed());
  // The refused release changes nothing. Integer objects form a stack, and taking one from below
  // the newest would leave a gap under 199.
  EXPECT_EQ(mMacroStore().nextIntegers, 200);
}

TEST_F(MacroObjectsTest, IntegerObjectsStackOnTheWorkAreaAndSurvivePacking) {
  WorkArea& work = Work();
  const INT4 top = work.top;
  INT4 granted = 0, id = 0, start = 0;
  MGOBJ(kObjIntegers, 5, granted, id, start);
  // Two integers share a word of the work area, so 5 are rounded up to 6 and the top rises by 3.
  EXPECT_EQ(granted, 6);  // whole words
  EXPECT_EQ(start, 2 * top + 1);
  EXPECT_EQ(work.top, top + 3);
  EXPECT_EQ(mIntegerObjectBase(id), 2 * top);
  for (INT4 j = 1; j <= 5; ++j) work.SetInt(start - 1 + j, 10 * j);

  // Grown to 25 through a fresh object: same id, same values.
  MEXPAN(kObjIntegers, id, 6, 25);
  EXPECT_EQ(mIntegerObjectSize(id), 25);
  // The temporary id used for growing has been given back, so the next object is still number 2.
  EXPECT_EQ(mMacroStore().nextIntegers, 2);
  for (INT4 j = 1; j <= 5; ++j) EXPECT_EQ(work.Int(mIntegerObjectBase(id) + j), 10 * j);

  WRKPK0(work);  // the old storage goes; the object moves down
  EXPECT_EQ(mIntegerObjectBase(id), 2 * top);
  // 25 integers need 13 words, and the 3 words of the old storage are gone.
  EXPECT_EQ(work.top, top + 13);
  for (INT4 j = 1; j <= 5; ++j) EXPECT_EQ(work.Int(mIntegerObjectBase(id) + j), 10 * j);
  EXPECT_FALSE(Failed());
}

TEST_F(MacroObjectsTest, AFullTextStoreGrantsLessAndNeverMovesBack) {
  INT4 granted = 0, id = 0, start = 0;
  MGOBJ(kObjText, 63000, granted, id, start);
  EXPECT_EQ(granted, 63000);
  // Asked for 5000, it answers with what is left. Fill stands at 63004 here: start 1, 3 prefix
  // characters and 63000 of text.
  EXPECT_EQ(MOBJAVAIL(kObjText, 5000), kTextStoreSize - mMacroStore().fill - 4);
  const INT4 fill = mMacroStore().fill;
  MGOBJ(kObjText, 5000, granted, id, start);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 6);  // message 46
  EXPECT_GE(mMacroStore().fill, fill);

  // Enlarging the first beyond the store leaves it as it was.
  mMacroProcessor() = MacroProcessor{};
  Write(1, "kept");
  IKEXPN(1, 64000);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 6);
  EXPECT_EQ(Read(1).substr(0, 4), "kept");
  EXPECT_EQ(MOBJLEN(1), 63000);
}

TEST_F(MacroObjectsTest, TextResizingKeepsTheText) {
  const INT4 id = NewText(kObjText, "0123456789012345678901234567890123456789");
  // Shrinking keeps the leading characters. Growing again promises only those 12, so the checks
  // below do not look at the added part.
  MEXPAN(kObjText, id, 40, 12);
  EXPECT_EQ(Read(id), "012345678901");
  MEXPAN(kObjText, id, 12, 200);
  EXPECT_EQ(MOBJLEN(id), 200);
  EXPECT_EQ(Read(id).substr(0, 12), "012345678901");
  MOBJTRUNC(id, 100);  // a shorter prefix: the start moves, the text stays
  EXPECT_EQ(MOBJLEN(id), 100);
  EXPECT_EQ(Read(id).substr(0, 12), "012345678901");
  EXPECT_FALSE(Failed());
}

TEST_F(MacroObjectsTest, LocalNumbersAreHandedOutWithinTheBound) {
  mMacroStore().localNext[2] = 498;
  mMacroStore().localHigh[2] = 500;
  INT4 first = 0;
  MGHOST(2, 3, first);
  // The bound 500 is exclusive: from 498 only 498 and 499 remain. A request for 3 is refused
  // whole, hands out nothing and raises no error, unlike the unknown kind 5 below.
  EXPECT_EQ(first, -1);
  EXPECT_EQ(mMacroStore().localNext[2], 498);
  MGHOST(2, 2, first);
  EXPECT_EQ(first, 498);
  EXPECT_EQ(mMacroStore().localNext[2], 500);
  EXPECT_FALSE(Failed());
  MGHOST(5, 1, first);
  EXPECT_TRUE(Failed());
}

// With SWAP on a compiled file's stores go to the swap file and leave memory; a
// second file's blocks follow the first's; selecting a file brings its stores back
// under the same ids.
TEST_F(MacroObjectsTest, CompiledStoresTravelThroughTheSwapFile) {
  MacroInvocation run;
  ASSERT_TRUE(mTakeInvocationObjects(run, Work().size));
  EXPECT_EQ(run.codeWords, std::min(Work().size / 8, 25000));
  mMacroProcessor().swapOn = 1;
  ASSERT_TRUE(MSWOPEN());
  run.files = {MacroFile{"ONE"}, MacroFile{"TWO"}};
  for (INT4 index = 0; index < 2; ++index) {
    MacroFile& file = run.files[static_cast<size_t>(index)];
    ASSERT_TRUE(file.code.Take(run.codeWords));
    ASSERT_TRUE(file.text.Take(run.textChars));
    // The ids are copied because the file's stores let go of memory when swapped out, and the same
    // ids are needed to bring them back.
    file.codeId = file.code.id;
    file.textId = file.text.id;
    // The offset of 1000 for the second file makes the two files' codes differ, so a mix-up of
    // their records would show.
    for (INT4 p = 1; p <= 70; ++p) file.code.Set(p, 1000 * index + p);
    EXPECT_EQ(file.text.Store(index == 0 ? "FIRST" : std::string(300, 'x')), 1);
    ASSERT_TRUE(mStoreCompiledFile(run, index));
    EXPECT_TRUE(file.swappedOut);
    EXPECT_EQ(file.code.At(1), -1);  // no longer in memory
    // The object is now empty but its id stays taken, which lets the code return under it.
    EXPECT_EQ(mIntegerObjectSize(file.codeId), 0);
  }
  EXPECT_EQ(run.files[0].swapRecord, 1);
  // 70 integers fill two records and the 6 characters one, so the second file starts at 1 + 2 + 1
  // = 4. Its 301 characters need two, which puts the next free record at 8.
  EXPECT_EQ(run.files[1].swapRecord, 1 + 2 + 1);  // 70 integers, then 6 characters
  EXPECT_EQ(run.nextSwapRecord, 4 + 2 + 2);       // 70 integers, then 301 characters
  const INT4 top = Work().top;

  ASSERT_TRUE(MKSTIF(run, 1));
  MacroFile& two = run.files[1];
  EXPECT_EQ(two.code.id, two.codeId);
  EXPECT_EQ(two.code.At(70), 1070);
  EXPECT_EQ(two.text.Name(1, 400), std::string(300, 'x'));
  EXPECT_GT(Work().top, top);
  // The second file's stores leave memory again before the first file is selected.
  MCSWAPOUT(run, 1);
  ASSERT_TRUE(MKSTIF(run, 0));
  EXPECT_EQ(run.files[0].code.At(1), 1);
  EXPECT_EQ(run.files[0].text.Name(1), "FIRST");
  EXPECT_FALSE(Failed());

  MCRELS(run);  // by the ids, newest first, without an assertion
  EXPECT_FALSE(Failed());
  // Both counters are back at 1, so no id of either file is still held.
  EXPECT_EQ(mMacroStore().nextIntegers, 1);
  EXPECT_EQ(mMacroStore().nextText, 1);
  mCloseSwapFile();
}

}  // namespace
