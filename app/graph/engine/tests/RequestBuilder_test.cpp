// Building the graph request: the typed builders with their continuation blocks and
// checks, the programmatic writers within their fixed block, the stored texts and
// the text direction of an angle. Expected words follow the request layout: an
// item's head (code, next, options, length), its fixed values, then its options.
#include "graph/engine/request/RequestBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "compute/WorkAreaMemory.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/request/RequestWriters.h"
#include "graph/engine/tests/request_test_support.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace request_builder_test {

using requesttest::Int;
using requesttest::Items;

std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
    mErrorState().IERROR = 1;  // the check abandons the command
  }
};

class RequestBuilderTest : public worktest::WorkAreaTest {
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
  static INT4 H() { return mGraphCore().header; }
  static void InUse(INT4 first, INT4 last) {
    for (INT4 c = first; c <= last; ++c) MakeColumn(c, {1.0});
  }

  RecordedChecks checks_;
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

// The typed path: an empty request, an item of no values and no options, and an
// item that outgrows the first block of 80 words and moves whole into a
// continuation block, with the next item behind it there.
TEST_F(RequestBuilderTest, TypedItemsAndContinuationBlock) {
  GRQINIT(W());
  const INT4 h = H();
  EXPECT_EQ(mGraphCore().itemCount, 0);
  EXPECT_EQ(Int(W(), h + 2), 0);
  EXPECT_EQ(Int(W(), h + 4), 4);
  INT4 count = -1, start = -1;
  const INT4 codes[] = {30};
  GRQFIND(codes, 1, count, start, W());
  EXPECT_EQ(count, 0);

  GRQITEM(30, nullptr, 0, W());
  GRQENDITEM(W());
  const INT4 first = h + 4;
  EXPECT_EQ(Int(W(), h + 2), first);
  EXPECT_EQ(Int(W(), first + 1), 30);
  EXPECT_EQ(Int(W(), first + 2), 0);
  EXPECT_EQ(Int(W(), first + 4), 4);

  // Reference lines with 25 options of three words: 4 + 3 + 75 = 82 words, more
  // than the 72 left in the first block.
  const double fixed[] = {2, 0, 0};
  GRQITEM(32, fixed, 3, W());
  for (INT4 i = 0; i < 25; ++i) {
    const double option[] = {104, 1, static_cast<double>(i)};
    GRQOPT(option, 3, W());
  }
  GRQENDITEM(W());
  const double grid[] = {1};
  GRQITEM(30, grid, 1, W());
  GRQENDITEM(W());

  const INT4 c = Int(W(), h + 3);
  ASSERT_GT(c, h + 80);
  EXPECT_EQ(Int(W(), c + 1), 0);
  EXPECT_EQ(Int(W(), c + 2), c + 4);
  EXPECT_EQ(Int(W(), c + 3), 0);
  EXPECT_EQ(Int(W(), c + 4), 4 + 82 + 5);
  EXPECT_EQ(Int(W(), first + 2), c + 4);  // the first item still leads to it
  const std::vector<requesttest::Item> items = Items(W());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].index, c + 4);
  EXPECT_EQ(items[1].code, 32);
  EXPECT_EQ(items[1].options, 25);
  ASSERT_EQ(items[1].words.size(), 78u);
  EXPECT_EQ(items[1].words[0], 2);
  EXPECT_EQ(items[1].words[3], 104);
  EXPECT_EQ(items[1].words[77], 24);
  EXPECT_EQ(items[2].index, c + 4 + 82);
  EXPECT_EQ(items[2].words, (std::vector<double>{1}));
  EXPECT_EQ(Int(W(), items[2].index + 2), 0);
  EXPECT_TRUE(g_checks.empty());
}

// The typed builders' order checks, and nothing written once the command failed.
TEST_F(RequestBuilderTest, TypedOrderChecks) {
  const double value[] = {1};
  struct Case {
    const char* what;
    void (*steps)(WorkArea&);
    const char* check;
  } cases[] = {
      {"item while one is open",
       [](WorkArea& w) {
         GRQITEM(30, nullptr, 0, w);
         GRQITEM(30, nullptr, 0, w);
       },
       "GRDUTIL 466500"},
      {"option with none open", [](WorkArea& w) { GRQOPT(nullptr, 0, w); }, "GRDUTIL 498500"},
      {"close with none open", [](WorkArea& w) { GRQENDITEM(w); }, "GRDUTIL 520500"},
      {"append with none open",
       [](WorkArea& w) {
         const double v[] = {1};
         GRQAPPEND(v, 1, w);
       },
       "GRDUTIL 542500"},
  };
  for (const Case& c : cases) {
    g_checks.clear();
    mErrorState().IERROR = 0;
    GRQINIT(W());
    c.steps(W());
    EXPECT_EQ(g_checks, (std::vector<std::string>{c.check})) << c.what;
  }
  mErrorState().IERROR = 0;
  GRQINIT(W());
  const INT4 h = H();
  mErrorState().IERROR = 1;
  GRQITEM(30, value, 1, W());
  EXPECT_EQ(mGraphCore().itemCount, 0);
  EXPECT_EQ(Int(W(), h + 4), 4);
}

// CASTORETXT: the text up to its "<", at most 80 characters read; without a "<"
// among them the first 79 are kept.
TEST_F(RequestBuilderTest, StoredTexts) {
  const std::string eighty(80, 'x');
  struct Case {
    std::string text;
    INT4 length;
  } cases[] = {
      {"abc<def", 3}, {"<abc", 0}, {eighty, 79}, {eighty + "<", 79}, {std::string(79, 'y') + "<", 79},
      {std::string(81, 'z') + "<", 79}, {"Frequency", 9}, {"", 0},
  };
  for (const Case& c : cases) {
    INT4 L = -1, t = 0;
    CASTORETXT(c.text, L, t, W());
    EXPECT_EQ(L, c.length) << c.text;
    EXPECT_EQ(Int(W(), t), c.length);
    EXPECT_EQ(requesttest::TextBlock(W(), t), c.text.substr(0, static_cast<size_t>(c.length)));
  }
  // The last word of a text is padded with blanks.
  INT4 L = 0, t = 0;
  CASTORETXT("abc<", L, t, W());
  EXPECT_EQ(std::string(W().WordChars(t + 1), 8), "abc     ");
}

// The programmatic writers: an empty request, then items and options with their
// words; the region items also set the option state.
TEST_F(RequestBuilderTest, ProgrammaticItemsAndOptions) {
  CAOPEN(0, W());
  INT4 p = 0;
  CASTART(p, W());
  const INT4 h = H();
  EXPECT_EQ(p, h);
  EXPECT_EQ(Int(W(), h + 2), h + 4);
  EXPECT_EQ(Int(W(), h + 4), 4);
  EXPECT_TRUE(Items(W()).empty());

  CAREGION(p, 18, 0.1, 0.9, 0.2, 0.7, W());
  CAREGION(p, 19, 0.8, 0.95, 0.3, 0.6, W());
  const INT4 title = CATITLE(p, "My title<", W());
  const double size = 1.5;
  CAOPTARR(p, 1072, 1, &size, W());
  CAITEM26(p, 1, 0.0, 10.0, W());
  CALABELOFF(p, W());
  INT4 hAlign = 1, vAlign = -1;
  CAOPT1075(p, hAlign, vAlign, W());
  const double xs[] = {1, 2}, ys[] = {3, 4};
  CAITEMXY(p, 43, 2, xs, ys, W());
  CASYMBOL(p, 0, 0, W());
  CAFLAG504(p, W());
  CAOPT521(p, -1, W());
  EXPECT_TRUE(g_checks.empty());

  const std::vector<requesttest::Item> items = Items(W());
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(mGraphCore().itemCount, 6);
  EXPECT_EQ(items[0].index, h + 4);
  EXPECT_EQ(items[0].code, 18);
  EXPECT_EQ(items[0].words, (std::vector<double>{0.1, 0.9, 0.2, 0.7}));
  EXPECT_EQ(items[1].index, h + 4 + 8);
  EXPECT_EQ(items[2].index, title);
  EXPECT_EQ(items[2].code, 34);
  EXPECT_EQ(items[2].options, 1);
  ASSERT_EQ(items[2].words.size(), 6u);
  EXPECT_EQ(requesttest::ListText(W(), static_cast<INT4>(items[2].words[0])), "My title");
  EXPECT_EQ(items[2].words[1], 1);
  EXPECT_EQ(items[2].words[2], 8);
  EXPECT_EQ(items[2].words[3], 1072);
  EXPECT_EQ(items[2].words[4], 1);
  EXPECT_EQ(requesttest::Values(W(), static_cast<INT4>(items[2].words[5])), (std::vector<double>{1.5}));
  EXPECT_EQ(items[3].words, (std::vector<double>{1, 0, 10, 107, 0, 0, 0, 1075, -1, 2}));
  EXPECT_EQ(hAlign, -1);
  EXPECT_EQ(vAlign, 2);
  EXPECT_EQ(items[4].code, 43);
  EXPECT_EQ(requesttest::Values(W(), static_cast<INT4>(items[4].words[1])), (std::vector<double>{1, 2}));
  EXPECT_EQ(requesttest::Values(W(), static_cast<INT4>(items[4].words[2])), (std::vector<double>{3, 4}));
  EXPECT_EQ(items[5].words, (std::vector<double>{0, 0, 504, 521, -1}));
  EXPECT_EQ(items[5].options, 2);
  EXPECT_EQ(Int(W(), items[5].index + 2), 0);  // the last item ends the chain

  const graphopt::GraphOptionState& s = mGraphOptions();
  EXPECT_EQ(s.regions.data[0], 0.1);
  EXPECT_EQ(s.regions.data[4], 0.7);
  EXPECT_EQ(s.regions.legend[3], 0.95);
  EXPECT_EQ(s.legend.region[0], 0.8);
  EXPECT_EQ(s.legend.region[1], 0.6);
  CACLOSE(W());
}

// A label from a column: minus its number, its row count and its text width.
TEST_F(RequestBuilderTest, ColumnLabel) {
  MakeColumn(3, {1, 2, 3, 4, 5});
  CAOPEN(0, W());
  INT4 p = 0;
  CASTART(p, W());
  CABAR(p, 0, 0, W());
  CALABELCOL(p, 3, W());
  EXPECT_EQ(Items(W())[0].words, (std::vector<double>{0, 0, 107, -3, 5, 0}));
  CACLOSE(W());
}

// Option 1073 from an angle in degrees: 180 gives the pair of 0; the angle is left
// in radians.
TEST_F(RequestBuilderTest, TextDirectionOfAnAngle) {
  struct Case {
    double degrees, a, b;
  } cases[] = {{0, 1, 0}, {90, 0, 1}, {180, 1, 0}, {270, 0, -1}, {45, 1, 1}};
  for (const Case& c : cases) {
    CAOPEN(0, W());
    INT4 p = 0;
    CASTART(p, W());
    CABAR(p, 0, 0, W());
    double angle = c.degrees;
    CAOPTANG(p, angle, W());
    const std::vector<double> words = Items(W())[0].words;
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[2], 1073);
    EXPECT_NEAR(words[3], c.a, 1e-12) << c.degrees;
    EXPECT_NEAR(words[4], c.b, 1e-12) << c.degrees;
    EXPECT_NEAR(angle, c.degrees * std::numbers::pi / 180.0, 1e-15);
    CACLOSE(W());
  }
}

// Items and options that would pass the end of the 400-word block are refused with
// the check, and the word behind the block is never written; so is an option
// written before the first item, which would land in the header.
TEST_F(RequestBuilderTest, FixedBlockIsNeverOverrun) {
  struct Case {
    bool option;
    const char* check;
  } cases[] = {{false, "CAUTL   900100"}, {true, "CAUTL   900200"}};
  for (const Case& c : cases) {
    g_checks.clear();
    mErrorState().IERROR = 0;
    CAOPEN(0, W());
    const INT4 h = H();
    INT4 behind = 0;
    WRKGET(1, kWorkDoubles, behind, W());
    ASSERT_EQ(behind, h + 401);
    W().SetWord(behind, -7.0);
    INT4 p = 0;
    CASTART(p, W());
    // Grid items of 5 words: 79 fit in 4 + 395 words; option flags of 1 word fill
    // the rest behind one item.
    if (!c.option) {
      for (INT4 i = 0; i < 80; ++i) CAITEM30(p, 1, W());
      EXPECT_EQ(mGraphCore().itemCount, 79);
    } else {
      CAITEM30(p, 1, W());
      for (INT4 i = 0; i < 392; ++i) CAFLAG500(p, W());
      EXPECT_EQ(Int(W(), p + 3), 391);
      EXPECT_EQ(Int(W(), p + 4), 396);
    }
    EXPECT_EQ(g_checks, (std::vector<std::string>{c.check}));
    EXPECT_EQ(W().Word(behind), -7.0);
    mErrorState().IERROR = 0;
    CACLOSE(W());
  }  g_checks.clear();
  CAOPEN(0, W());
  INT4 p = 0;
  CASTART(p, W());
  CAFLAG500(p, W());
  EXPECT_EQ(g_checks, (std::vector<std::string>{"CAUTL   900200"}));
  EXPECT_EQ(Int(W(), H() + 3), 0);
  EXPECT_EQ(Int(W(), H() + 4), 4);
  mErrorState().IERROR = 0;
  CACLOSE(W());
}

// The programmatic builder's life cycle on a real worksheet: the scratch column
// numbers it takes, its list and request block sizes, the work area given back at
// closing, and its internal checks (the module padded to 8 characters).
TEST_F(RequestBuilderTest, ScratchColumnsAndClosing) {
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

TEST_F(RequestBuilderTest, NoColumnNumberLeft) {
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

TEST_F(RequestBuilderTest, TextColumnsTakeTheHighestFreeNumberBelowTheHighestInUse) {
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

// Scratch text columns are grouped by the level lists, which compare whole words:
// a width below a whole word leaves padding that must be blank however dirty the
// work area was, or every row becomes a group of its own. Six rows of three texts
// give three groups in both level orders (alphabetical and first occurrence), for
// widths that fill no word, exactly one word and one word and a half.
TEST_F(RequestBuilderTest, ScratchTextColumnsGroupEqualTexts) {
  const std::vector<std::string> texts = {"10.0%", "50.0%", "10.0%", "90.0%", "50.0%", "10.0%"};
  const INT4 n = static_cast<INT4>(texts.size());
  for (const INT4 width : {5, 8, 12}) {
    for (const INT4 order : {0, 1}) {
      SCOPED_TRACE("width " + std::to_string(width) + " order " + std::to_string(order));
      CAOPEN(0, W());
      // What the next column will occupy holds no blanks and differs word by word.
      const INT4 dirty = 4 * n;
      ASSERT_EQ(mVirtualAllocWithRetry(W().top, dirty), MTRUE);
      for (INT4 k = 1; k <= dirty; ++k) std::memset(W().WordChars(W().top + k), 'A' + k % 26, 8);
      const INT4 c = mGraphTextColumn(texts, width, W());
      ASSERT_GT(c, 0);
      mSetColOrderKind(c, order);
      const INT4 words = (width + 7) / 8;
      for (INT4 r = 1; r <= n; ++r) {
        const std::string cell(mGetColCellAddr(c, r, nullptr), static_cast<size_t>(words) * 8);
        EXPECT_EQ(cell, (texts[static_cast<size_t>(r - 1)] + std::string(64, ' ')).substr(0, cell.size()));
      }
      std::vector<INT4> rows = {1, 2, 3, 4, 5, 6};
      INT4 cells = 0, index = 0, lists = 0;
      GRPVAL(rows.data(), n, &c, 1, 0, 1, cells, index, lists, W(), W());
      EXPECT_FALSE(Failed());
      EXPECT_EQ(cells, 3);
      mSetColOrderKind(c, 0);
      CACLOSE(W());
    }
  }
}

TEST_F(RequestBuilderTest, ListAndRequestBlockSizes) {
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

TEST_F(RequestBuilderTest, RoomScratchMatricesAndTheWindowTitle) {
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

}  // namespace request_builder_test
