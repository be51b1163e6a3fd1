// The work area: stack-order allocation and release with the guard word intact,
// the limits and errors of the stack operations, commits through the shell,
// compaction and the session reset.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qvxmessages.h"
#include "compute/MacroBlockTable.h"
#include "compute/WorkAreaMemory.h"
#include "interp/tests/session_work_area_test_support.h"
#include "interp/InterpreterAccess.h"
#include "qvxservice.h"
#include "test_support.h"

namespace {

using worktest::kBottom;
using worktest::kMissing;
using worktest::kSize;
using worktest::kUnset;

class WorkAreaStackTest : public worktest::SessionWorkAreaTest {};

TEST_F(WorkAreaStackTest, SessionStartLeavesAnEmptyStackAndAnIntactGuard) {
  EXPECT_EQ(WRKSIZ(Work()), kSize);
  EXPECT_EQ(WRKLIM(Work()), kSize);
  EXPECT_EQ(WRKTOP(Work()), kBottom);
  EXPECT_EQ(WRKFRE(Work()), kSize - kBottom);
  EXPECT_EQ(WRKAVL(), kSize - kBottom - 10);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  for (INT4 k : {1, 500, 1000}) EXPECT_EQ(Work().Word(k), kUnset) << k;
}

// Blocks are one item longer than asked; the release rules give the spare item back
// only with the whole block (counts worked out from the rules by hand).
TEST_F(WorkAreaStackTest, BlocksAreTakenAndGivenBackInStackOrder) {
  struct Step {
    INT4 n, type, m;  // m < 0: take n items; otherwise release n of m
    INT4 topAfter;
    INT4 index;  // expected index of a take
  } steps[] = {
      {0, 2, -1, kBottom + 1, kBottom + 1},            // one word for no items
      {3, 1, -1, kBottom + 3, 2 * (kBottom + 1) + 1},  // room for 4 integers: 2 words
      {1, 1, 3, kBottom + 3, 0},                       // (3+2)/2 + (1-3-2)/2 = 0 words
      {3, 1, 3, kBottom + 1, 0},                       // the whole block: 2 words
      {5, 3, -1, kBottom + 7, kBottom + 2},
      {2, 3, 5, kBottom + 5, 0},                       // a part: exactly 2 words
      {3, 3, 3, kBottom + 1, 0},                       // the rest with its spare word
      {1, 2, -1, kBottom + 3, kBottom + 2},
      {9, 4, 9, kBottom + 1, 0},                       // 9 characters: 2 words
      {0, 2, 0, kBottom, 0},                           // the first block, whole
  };
  for (const Step& s : steps) {
    INT4 index = -7;
    if (s.m < 0) {
      WRKGET(s.n, s.type, index, Work());
      EXPECT_EQ(index, s.index) << s.n << "/" << s.type;
      // The items can be written without touching the guard.
      for (INT4 k = Work().top; k > Work().top - (s.type == 1 ? (s.n + 2) / 2 : s.n + 1); --k)
        Work().SetWord(k, 7.5);
    } else {
      WRKREL(s.n, s.type, s.m, Work());
    }
    EXPECT_EQ(Work().top, s.topAfter) << s.n << "/" << s.type << "/" << s.m;
    EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  }
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_TRUE(mSessionTranscript().empty());
}

TEST_F(WorkAreaStackTest, LimitNegativeAndHugeRequestsAreRefusedWithoutChange) {
  Work().limit = kBottom + 100;
  INT4 index = 0;
  WRKGET(99, 2, index, Work());  // top + 100 = limit exactly
  EXPECT_EQ(Work().top, kBottom + 100);
  EXPECT_EQ(mErrorState().IERROR, 0);
  WRKREL(99, 2, 99, Work());

  struct Case {
    INT4 n, type;
    INT4 error;
  } cases[] = {{100, 2, 29}, {-1, 2, 96}, {2147000000 - 1, 2, 96}, {2147000000 - 2, 1, 29}};
  for (const Case& c : cases) {
    ClearErrors();
    index = -5;
    WRKGET(c.n, c.type, index, Work());
    ExpectError(c.error);
    EXPECT_EQ(Work().top, kBottom) << c.n;
  }
  // The checks without taking compare with the size, not the limit.
  ClearErrors();
  WRKCHK(kSize - kBottom, Work());
  EXPECT_EQ(mErrorState().IERROR, 0);
  WRKCHK(kSize - kBottom + 1, Work());
  ExpectError(29);
  ClearErrors();
  WRKCHK(-1, Work());
  ExpectError(96);
  ClearErrors();
  WRKCH2(kSize - kBottom - 10, 11, Work());
  ExpectError(29);
  EXPECT_EQ(Work().top, kBottom);
}

TEST_F(WorkAreaStackTest, NothingIsTakenWhileAnErrorIsPending) {
  REPERR(msg::kInsufficientStorage, 4);
  INT4 index = 1234;
  WRKGET(5, 2, index, Work());
  EXPECT_EQ(index, 1234);
  EXPECT_EQ(Work().top, kBottom);
  // Releasing after a failed step is an internal check; nothing moves.
  ClearErrors();
  WRKGET(5, 2, index, Work());
  REPERR(3, 3);
  WRKREL(5, 2, 5, Work());
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_NE(mSessionTranscript()[0].find("044100"), std::string::npos);
  EXPECT_EQ(Work().top, kBottom + 6);
}

TEST_F(WorkAreaStackTest, BrokenInvariantsAreInternalChecksThatChangeNothing) {
  struct Case {
    const char* location;
    void (*act)();
  } cases[] = {
      {"036000", [] { INT4 i = 0; WRKGET(3, 7, i, Work()); }},
      {"044900", [] { WRKREL(4, 2, 3, Work()); }},
      {"047700", [] { WRKREL(1, 9, 1, Work()); }},
      {"048000", [] { WRKREL(5, 3, 5, Work()); }},  // would reach into the fixed region
      {"281500", [] { WRKRLS(1, 2, 1, kBottom); }},
      {"283700", [] { WRKRLS(1, 5, 1, kBottom + 1); }},
      {"283900", [] { WRKRLS(9, 2, 9, kBottom + 1); }},  // its end lies above top
  };
  for (const auto& c : cases) {
    ClearErrors();
    const INT4 top = Work().top;
    c.act();
    ExpectBookCheck(c.location);
    EXPECT_EQ(Work().top, top) << c.location;
  }
}

TEST_F(WorkAreaStackTest, ReleaseByStartGivesBackOnlyTheTopmostBlock) {
  INT4 a = 0, b = 0;
  WRKGET(4, 2, a, Work());
  WRKGET(6, 1, b, Work());  // integers: 4 words
  const INT4 top = Work().top;
  WRKRLS(4, 2, 4, a);  // not on top: nothing happens
  EXPECT_EQ(Work().top, top);
  EXPECT_EQ(mErrorState().IERROR, 0);
  WRKRLS(6, 1, 6, b);
  EXPECT_EQ(Work().top, top - 4);
  WRKRLS(4, 2, 4, a);
  EXPECT_EQ(Work().top, kBottom);
}

// Shrinking keeps the first items where they are; the counts are the release rules
// worked by hand: 10 doubles take 11 words, 3 of them leave 4; 9 integers take 5
// words, 2 of them leave 2.
TEST_F(WorkAreaStackTest, TrimmingShrinksOnlyTheTopmostBlock) {
  INT4 a = 0, b = 0;
  WRKGET(10, 2, a, Work());
  Work().SetWord(a, 7.5);
  WRKTRIM(3, 2, 10, a);
  EXPECT_EQ(Work().top, kBottom + 4);
  EXPECT_EQ(Work().Word(a), 7.5);
  WRKGET(9, 1, b, Work());
  const INT4 top = Work().top;
  EXPECT_EQ(top, kBottom + 9);
  WRKTRIM(2, 1, 9, b);
  EXPECT_EQ(Work().top, kBottom + 6);
  EXPECT_EQ(mErrorState().IERROR, 0);

  struct Case {
    const char* location;
    void (*act)(INT4 a);
  } cases[] = {
      {"283900", [](INT4 a) { WRKTRIM(1, 2, 3, a); }},  // a is not the topmost block
      {"281400", [](INT4 a) { WRKTRIM(4, 2, 3, a); }},  // more items than it has
      {"283700", [](INT4 a) { WRKTRIM(1, 4, 3, a); }},
  };
  for (const auto& c : cases) {
    ClearErrors();
    c.act(a);
    ExpectBookCheck(c.location);
    EXPECT_EQ(Work().top, kBottom + 6) << c.location;
  }
  ClearErrors();
  WRKTRIM(-1, 2, 3, a);
  ExpectError(96);
  EXPECT_EQ(Work().top, kBottom + 6);
}

TEST_F(WorkAreaStackTest, DamagedGuardIsDetectedAndNothingIsTaken) {
  Work().SetWord(kSize + 1, 0.0);
  INT4 index = 0;
  WRKGET(1, 2, index, Work());
  ExpectBookCheck("030800");
  EXPECT_EQ(Work().top, kBottom);
}

// The shell's commit service: a refused commit asks Retry or Cancel; Retry tries
// again, Cancel makes the request fail with error 114.
INT4 g_refusals = 0;
class RefuseSome : public PageCommit {
 public:
  MBOOL commitPages(void* address, size_t bytes) override {
    if (g_refusals > 0) {
      --g_refusals;
      return MFALSE;
    }
    return PageCommit::commitPages(address, bytes);
  }
};

TEST_F(WorkAreaStackTest, RefusedCommitAsksRetryOrCancel) {
  RefuseSome refusing;
  ServiceOverride installed(mPageCommit, mSetPageCommit, refusing);
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDCANCEL);
  g_refusals = 1;
  INT4 index = 0;
  WRKGET(9000, 2, index, Work());
  ExpectError(114);
  EXPECT_EQ(Work().top, kBottom);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().caption, std::string(mProgramTitle()));
  EXPECT_EQ(prompts.last().text.rfind("Insufficient memory to complete operation. Need to allocate ", 0), 0u);
  EXPECT_NE(prompts.last().text.find(" bytes. Close other applications and select Retry."), std::string::npos);

  ClearErrors();
  prompts.clear();
  prompts.Answer(IDRETRY);
  g_refusals = 1;
  WRKGET(9000, 2, index, Work());
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Work().top, kBottom + 9001);
  EXPECT_EQ(prompts.count(), 1u);
  Work().SetWord(Work().top, 1.0);  // committed
}

// Nothing is committed past the guard word (word size + 1): a range ending there
// is committed, one word more is refused.
TEST_F(WorkAreaStackTest, CommitsEndAtTheGuardWord) {
  const struct {
    INT4 first, count;
    MBOOL result;
  } cases[] = {
      {kSize, 1, MTRUE},       // the guard word itself
      {kSize - 9, 10, MTRUE},  // ends with it
      {kSize, 2, MFALSE},      // one word past it
      {kSize - 9, 11, MFALSE},
      {kSize + 1, 1, MFALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(mVirtualAllocWithRetry(c.first, c.count), c.result) << c.first << "+" << c.count;
}

// mDecommitWorksheetAbove(n) keeps the pages up to and including the one that holds
// byte 8 x (n + 1), and the guard word's page; the pages between go back to the system.
TEST_F(WorkAreaStackTest, DecommitKeepsTheLowWordsAndTheGuardPage) {
  ASSERT_EQ(mVirtualAllocWithRetry(0, kSize + 1), MTRUE);
  Work().SetWord(1001, 7.0);
  Work().SetWord(kSize + 1, -kMissing);
  EXPECT_EQ(mDecommitWorksheetAbove(1000), 0);
  // With 4096-byte pages, 8 x 1001 bytes lie in page 1, so pages 0 and 1 stay.
  const char* base = static_cast<const char*>(mWorkAreaRange().base);
  auto state = [](const char* address) {
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(address, &info, sizeof info) ? info.State : 0u;
  };
  EXPECT_EQ(state(base + 4096), static_cast<DWORD>(MEM_COMMIT));
  EXPECT_EQ(state(base + 8192), static_cast<DWORD>(MEM_RESERVE));
  EXPECT_EQ(state(base + 8 * static_cast<size_t>(kSize)), static_cast<DWORD>(MEM_COMMIT));
  EXPECT_EQ(Work().Word(1001), 7.0);
  EXPECT_EQ(Work().Word(kSize + 1), -kMissing);
}

// ----------------------------------------------------------------- compaction

class WorkAreaPackTest : public worktest::SessionWorkAreaTest {
 protected:
  static constexpr INT4 kReserveWords = 8 * 1024 * 1024;  // the 64 MB warm reserve
  static constexpr INT4 beyond = kReserveWords + 4 * 1024 * 1024;

  // A fresh work area of 160 MB of address space, committed on demand, with a block
  // of `beyond` words (reaching past the warm reserve) whose last word is written;
  // index is the block's start.
  static void TouchBeyondWarmReserve(INT4& index) {
    mReleaseWorkArea();
    mSetWorksheetSizePreference(20000000);
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    StartSession();
    WRKGET(beyond, 2, index, Work());
    ASSERT_GT(index, 0);
    Work().SetWord(index + beyond - 1, 1.0);
  }
};

TEST_F(WorkAreaPackTest, EmptyStackCompactsToBottomAndRewritesTheGuard) {
  INT4 index = 0;
  WRKGET(50, 2, index, Work());
  Work().SetWord(kSize + 1, 3.0);
  WRKPK0(Work());
  EXPECT_EQ(Work().top, kBottom);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
}

// Live blocks (columns, a matrix and a macro block) with scratch words between them
// move down in the order of their start indices; their indices follow.
TEST_F(WorkAreaPackTest, LiveBlocksMoveDownAndTheirIndicesFollow) {
  INT4 scratch = 0;
  WRKGET(30, 2, scratch, Work());
  MakeColumn(2, {1, 2, 3, 4, 5});
  WRKGET(7, 2, scratch, Work());
  MATALC(2, 3, 1, 0, 1, Work());
  const INT4 m = mGetRCAddress(VT_MAT, 1);
  for (INT4 i = 1; i <= 6; ++i) Work().SetWord(m + i, 10.0 * i);
  WRKGET(3, 2, scratch, Work());
  MakeColumn(1, {-1, -2, -3});
  INT4 macro = 0;
  WRKGET(5, 1, macro, Work());  // 3 words at integer index macro
  for (INT4 j = 0; j < 5; ++j) Work().SetInt(macro + j, 100 + j);
  mMacroBlockTable().entries = {MacroBlock{0, 0}, MacroBlock{5, macro - 1}};
  ASSERT_EQ(mErrorState().IERROR, 0);

  WRKPK0(Work());
  // C2 (5 words), M1 (6 words), C1 (3 words), the macro block (3 words), in that order.
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom);
  EXPECT_EQ(mGetRCAddress(VT_MAT, 1), kBottom + 5);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 11);
  EXPECT_EQ(mMacroBlockTable().entries[1].start, 2 * (kBottom + 14));
  EXPECT_EQ(mMacroBlockTable().entries[0].start, 0);  // unused entry untouched
  EXPECT_EQ(Work().top, kBottom + 17);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{-1, -2, -3}));
  for (INT4 i = 1; i <= 6; ++i) EXPECT_EQ(Work().Word(kBottom + 5 + i), 10.0 * i);
  for (INT4 j = 0; j < 5; ++j) EXPECT_EQ(Work().Int(2 * (kBottom + 14) + 1 + j), 100 + j);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);

  // Packed blocks stay where they are; option 1 leaves the variables out.
  WRKPK0(Work());
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom + 11);
  WRKPAK(Work(), 1);
  EXPECT_EQ(Work().top, kBottom + 3);
  EXPECT_EQ(mMacroBlockTable().entries[1].start, 2 * kBottom);
  for (INT4 j = 0; j < 5; ++j) EXPECT_EQ(Work().Int(2 * kBottom + 1 + j), 100 + j);
}

// A pack after one that left the columns packed from the bottom, with no column
// reached in between, places only the blocks above them: scratch words and a macro
// block taken after the first pack; the columns stay where they are.
TEST_F(WorkAreaPackTest, APackAfterAPackMovesOnlyWhatLiesAboveThePackedColumns) {
  INT4 scratch = 0;
  WRKGET(4, 2, scratch, Work());
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {4, 5});
  mMacroBlockTable().entries.clear();
  WRKPK0(Work());  // C1 (3 words) and C2 (2 words) from the bottom: the top is 5 words up
  WRKGET(10, 2, scratch, Work());
  INT4 macro = 0;
  WRKGET(5, 1, macro, Work());  // 3 words at integer index macro
  for (INT4 j = 0; j < 5; ++j) Work().SetInt(macro + j, 200 + j);
  mMacroBlockTable().entries = {MacroBlock{5, macro - 1}};
  ASSERT_EQ(mErrorState().IERROR, 0);
  WRKPK0(Work());
  // The macro block follows the columns: at word kBottom + 5, integer 2 (kBottom + 5).
  EXPECT_EQ(Work().top, kBottom + 8);
  EXPECT_EQ(mMacroBlockTable().entries[0].start, 2 * (kBottom + 5));
  for (INT4 j = 0; j < 5; ++j) EXPECT_EQ(Work().Int(2 * (kBottom + 5) + 1 + j), 200 + j);
  // Without the macro block the top is the columns' again.
  mMacroBlockTable().entries.clear();
  WRKPK0(Work());
  EXPECT_EQ(Work().top, kBottom + 5);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), kBottom);
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom + 3);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{4, 5}));
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
}

// Packing gives the memory above the top back to the system, except a warm reserve
// of 64 MB (twice the memory in use, at least 64 MB) that the next commands'
// temporaries reuse; the guard word's page stays.
TEST_F(WorkAreaPackTest, CommittedPagesAboveTheWarmReserveAreReleased) {
  INT4 index = 0;
  ASSERT_NO_FATAL_FAILURE(TouchBeyondWarmReserve(index));
  Work().SetWord(index + kReserveWords / 2, 1.0);
  WRKPK0(Work());
  const INT4 top = Work().top;
  MEMORY_BASIC_INFORMATION info;
  ASSERT_NE(VirtualQuery(Work().Words(top + kReserveWords / 2), &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));  // within the warm reserve
  ASSERT_NE(VirtualQuery(Work().Words(top + beyond - 1), &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));  // beyond it: given back
  ASSERT_NE(VirtualQuery(Work().Words(Work().size + 1), &info, sizeof info), 0u);
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  WRKGET(beyond, 2, index, Work());  // committed again on demand
  Work().SetWord(index + beyond - 1, 2.0);
  EXPECT_EQ(Work().Word(index + beyond - 1), 2.0);
}

// The guard word is written after every pack; once its page is committed, later
// packs ask the system for nothing. When the work area shrinks, the guard moves to a
// lower page, which is committed again before the guard is written there.
INT4 g_packCommits = 0;
class PackCountingCommit : public PageCommit {
 public:
  MBOOL commitPages(void* address, size_t bytes) override {
    ++g_packCommits;
    return PageCommit::commitPages(address, bytes);
  }
};

TEST_F(WorkAreaPackTest, RepeatedPacksCommitTheGuardPageOnce) {
  PackCountingCommit counting;
  ServiceOverride installed(mPageCommit, mSetPageCommit, counting);
  mReleaseWorkArea();
  mSetWorksheetSizePreference(200000);
  ASSERT_EQ(mSetupWorkArea(), MTRUE);
  StartSession();
  WRKPK0(Work());
  const INT4 first = g_packCommits;
  WRKPK0(Work());
  WRKPK0(Work());
  EXPECT_EQ(g_packCommits, first);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);

  WRKSSZ(Work().size - 5000);  // 40,000 bytes lower: another page
  WRKPK0(Work());
  EXPECT_GT(g_packCommits, first);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  const INT4 shrunk = g_packCommits;
  WRKPK0(Work());
  EXPECT_EQ(g_packCommits, shrunk);
  WRKSSZ(Work().size + 5000);
  WRKPK0(Work());
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
}

// While pages are kept, a pack gives nothing back (the values placed next land on
// touched pages); when the last scope ends, what lies beyond the warm reserve above
// the top goes back as a pack would have given it.
TEST_F(WorkAreaPackTest, KeptPagesStayCommittedUntilTheLastScopeEnds) {
  INT4 index = 0;
  ASSERT_NO_FATAL_FAILURE(TouchBeyondWarmReserve(index));
  auto stateBeyond = [&] {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(Work().Words(Work().top + beyond - 1), &info, sizeof info);
    return info.State;
  };
  {
    WorkAreaPagesKept outer;
    {
      WorkAreaPagesKept inner;
      WRKPK0(Work());
      EXPECT_EQ(stateBeyond(), static_cast<DWORD>(MEM_COMMIT));
    }
    WRKPK0(Work());
    EXPECT_EQ(stateBeyond(), static_cast<DWORD>(MEM_COMMIT));  // the outer scope still keeps them
  }
  EXPECT_EQ(stateBeyond(), static_cast<DWORD>(MEM_RESERVE));
  WRKGET(beyond, 2, index, Work());  // committed again on demand
  Work().SetWord(index + beyond - 1, 2.0);
  EXPECT_EQ(Work().Word(index + beyond - 1), 2.0);
}

// ------------------------------------------------------- session and command start

TEST_F(WorkAreaPackTest, SessionResetClearsStorageAndConstants) {
  MakeColumn(3, {1, 2});
  mSetConstValue(5, 42.0);
  mSetConstValue(1000, 3.0);
  MATALC(1, 1, 2, 0, 1, Work());
  Work().SetWord(7, 9.0);
  WRKINI(Work());
  EXPECT_EQ(mGetRCLength(VT_COL, 3), 0);
  EXPECT_EQ(mGetRCAddress(VT_COL, 3), 0);
  EXPECT_EQ(mGetRCLength(VT_MAT, 2), 0);
  double value = 0;
  EXPECT_EQ(mGetConstValue(5, value), MFALSE);
  EXPECT_EQ(value, kUnset);
  EXPECT_EQ(mGetConstValue(1000, value), MTRUE);
  EXPECT_EQ(value, GETPI());
  EXPECT_EQ(Work().Word(7), kUnset);
  EXPECT_EQ(Work().top, kBottom);
}

}  // namespace
