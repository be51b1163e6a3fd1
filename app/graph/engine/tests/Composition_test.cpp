// The programmatic builder's life cycle on a real work area and worksheet: the
// scratch column numbers it takes, its list and request block sizes, the work
// area given back at closing, and its internal checks. Expected values follow
// the builder's rules, worked by hand.
#include "graph/engine/request/GraphComposition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace composition_test {

std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);  // the module comes padded to 8
    mErrorState().IERROR = 1;
  }
};

class CompositionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    checksInstalled_.emplace(mInternalCheckReport, mSetInternalCheckReport, checks_);
    g_checks.clear();
  }
  void TearDown() override {
    checksInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  static WorkArea& W() { return mWorkArea(); }
  static void InUse(INT4 first, INT4 last) {
    for (INT4 c = first; c <= last; ++c) MakeColumn(c, {1.0});
  }

  RecordedChecks checks_;
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

TEST_F(CompositionTest, ScratchColumnsAndClosing) {
  InUse(500, 502);
  const INT4 top = WRKTOP(W());
  CAOPEN(0, W());
  EXPECT_EQ(mGraphComposition().mark, top);
  INT4 c = 0, d = 0;
  CANEWCOL(3, c, d, W());
  EXPECT_EQ(c, 503);
  EXPECT_EQ(d, mGetRCAddress(VT_COL, 503));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 503), 3);
  INT4 c2 = 0;
  CANEWCOL(2, c2, d, W());
  EXPECT_EQ(c2, 504);
  CACLOSE(W());
  EXPECT_EQ(WRKTOP(W()), top);
  for (const INT4 k : {503, 504}) {
    EXPECT_FALSE(mIsRCInUse(VT_COL, k)) << k;
    EXPECT_FALSE(mIsRCNamed(VT_COL, k)) << k;
  }
  EXPECT_TRUE(mIsRCInUse(VT_COL, 502));
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(CompositionTest, NoColumnNumberLeft) {
  InUse(500, 1000);
  CAOPEN(0, W());
  INT4 c = 0, d = 0;
  CANEWCOL(3, c, d, W());
  EXPECT_EQ(g_checks, std::vector<std::string>{"CAUTL   114000"});
  EXPECT_EQ(c, 0);
  // CAGETCOL answers -1 instead.
  mErrorState().IERROR = 0;
  INT4 g = 0;
  CAGETCOL(g, W());
  EXPECT_EQ(g, -1);
  CACLOSE(W());
}

TEST_F(CompositionTest, TextColumnsTakeTheHighestFreeNumberBelowTheHighestInUse) {
  InUse(1, 2);
  InUse(5, 5);
  CAOPEN(0, W());
  INT4 c = 0, d = 0;
  CANEWCOLD(2, 4, c, d, W());
  EXPECT_EQ(c, 4);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 4), 4);
  CANEWCOLD(2, 4, c, d, W());
  EXPECT_EQ(c, 3);
  CANEWCOLD(2, 4, c, d, W());
  EXPECT_EQ(c, 6);
  CACLOSE(W());
  EXPECT_FALSE(mIsRCInUse(VT_COL, 4));
}

TEST_F(CompositionTest, ListAndRequestBlockSizes) {
  struct Case {
    INT4 n, m;  // m < 0: CAOPEN
    INT4 capacity, block;
  };
  // (5 x 70 + 150) x 8 = 4000 is capped at 3200; (5 x 10 + 150) x 8 = 1600.
  const Case cases[] = {{0, -1, 250, 400}, {10, -1, 60, 400}, {0, 70, 250, 3200}, {3, 10, 53, 1600}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.n) + " " + std::to_string(k.m));
    if (k.m < 0)
      CAOPEN(k.n, W());
    else
      CAOPENN(k.n, k.m, W());
    EXPECT_EQ(mGraphComposition().capacity, k.capacity);
    EXPECT_EQ(mRequestBuilder().fixedEnd - mGraphCore().header, k.block);
    CACLOSE(W());
  }
  // A full list is the builder's internal check.
  CAOPEN(1, W());
  INT4 c = 0, d = 0;
  for (INT4 i = 0; i < 51 && g_checks.empty(); ++i) CANEWCOL(1, c, d, W());
  EXPECT_EQ(mGraphComposition().scratch.size(), 51u);
  CANEWCOL(1, c, d, W());
  EXPECT_EQ(g_checks, std::vector<std::string>{"CAUTL   109400"});
  CACLOSE(W());
}

TEST_F(CompositionTest, RoomScratchMatricesAndTheWindowTitle) {
  const INT4 free = WRKFRE(W());
  EXPECT_EQ(CAROOM(free, W()), -1);
  EXPECT_EQ(CAROOM(free - 1, W()), 1);
  INT4 g = 0;
  const INT4 index = CAGETCOL(g, W());
  EXPECT_EQ(g, 500);
  EXPECT_EQ(W().Word(index), 0.0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 500), 1);
  CAFREECOL(g);
  EXPECT_FALSE(mIsRCInUse(VT_COL, 500));
  INT4 m = 0;
  CAGETMAT(m, W());
  EXPECT_EQ(m, 50);
  EXPECT_TRUE(mIsRCInUse(VT_MAT, 50));
  CAFREEMAT(m);
  EXPECT_FALSE(mIsRCInUse(VT_MAT, 50));
  // A text without its "<" is the builder's internal check, never a read past it.
  CAWTITLE("no end");
  EXPECT_EQ(g_checks, std::vector<std::string>{"CAUTL   173000"});
}

}  // namespace composition_test
