// Reading the graph request: items of given codes in request order, the panel
// records and their setters, the time-series reading of a panel, the linear
// mapping. The request is written word by word in the documented layout.
#include "graph/engine/request/RequestLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"

namespace request_lookup_test {

std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
  }
};

class RequestLookupTest : public worktest::WorkAreaTest {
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
  // A block of n words holding the values, its index returned.
  static INT4 Block(const std::vector<double>& words) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(words.size()), kWorkDoubles, b, W());
    for (size_t i = 0; i < words.size(); ++i) W().SetWord(b + static_cast<INT4>(i) + 1, words[i]);
    return b;
  }
  // A request of items (code, one fixed value) chained in order.
  static void Request(const std::vector<INT4>& codes) {
    INT4 b = 0;
    WRKGET(4 + 5 * static_cast<INT4>(codes.size()), kWorkDoubles, b, W());
    // Header at h = b: W(h+1) 0, W(h+2) first item, W(h+3) 0, W(h+4) words used.
    W().SetWord(b + 1, 0);
    W().SetWord(b + 2, codes.empty() ? 0 : b + 4);
    W().SetWord(b + 3, 0);
    W().SetWord(b + 4, 4 + 5 * static_cast<double>(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i) {
      const INT4 p = b + 4 + 5 * static_cast<INT4>(i);
      W().SetWord(p + 1, codes[i]);
      W().SetWord(p + 2, i + 1 < codes.size() ? p + 5 : 0);
      W().SetWord(p + 3, 0);
      W().SetWord(p + 4, 5);
      W().SetWord(p + 5, 1);
      items_.push_back(p);
    }
    mGraphCore().header = b;
    mGraphCore().itemCount = static_cast<INT4>(codes.size());
  }
  static std::vector<std::pair<INT4, INT4>> Find(const std::vector<INT4>& list) {
    INT4 count = -1, start = -1;
    GRQFIND(list.data(), static_cast<INT4>(list.size()), count, start, W());
    std::vector<std::pair<INT4, INT4>> pairs;
    for (INT4 i = 0; i < count; ++i) pairs.emplace_back(W().Int(start + 2 * i), W().Int(start + 2 * i + 1));
    return pairs;
  }
  // Panel records: each {panel number, kind, dims, then 5 words per axis}.
  static void Panels(const std::vector<std::vector<double>>& records) {
    INT4 previous = 0;
    for (const std::vector<double>& r : records) {
      std::vector<double> words = {r[0], r[1], 0, r[2]};
      words.insert(words.end(), r.begin() + 3, r.end());
      const INT4 b = Block(words);
      const INT4 q = b + 1;  // W(q) is the panel number
      if (previous == 0)
        mGraphCore().firstPanel = q;
      else
        W().SetWord(previous + 2, q);
      previous = q;
    }
    mGraphCore().panelCount = static_cast<INT4>(records.size());
  }
  static inline std::vector<INT4> items_;
  RecordedChecks checks_;
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

TEST_F(RequestLookupTest, ItemsOfTheListInRequestOrder) {
  items_.clear();
  Request({30, 32, 30, 26});  // GRID x, REFERENCE y, GRID y, AXIS
  EXPECT_EQ(Find({30, 32}), (std::vector<std::pair<INT4, INT4>>{{1, items_[0]}, {2, items_[1]}, {1, items_[2]}}));
  EXPECT_TRUE(Find({34}).empty());
  // A code twice in the list is reported twice.
  EXPECT_EQ(Find({26, 26}), (std::vector<std::pair<INT4, INT4>>{{1, items_[3]}, {2, items_[3]}}));
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(RequestLookupTest, BrokenChainIsAnAssertion) {
  items_.clear();
  Request({30, 9});
  Find({30});
  Request({101});
  Find({30});
  mGraphCore().itemCount = 3;  // more items than the chain holds
  Request({30});
  mGraphCore().itemCount = 2;
  Find({30});
  EXPECT_EQ(g_checks, (std::vector<std::string>{"GINIT   490600", "GINIT   490800", "GINIT   490200"}));
}

TEST_F(RequestLookupTest, PanelsAndTheirSetters) {
  // x: column, role, function, rows, data; then y (and z).
  Panels({{1, 14, 2, 1, 0, 0, 5, 100, 2, 1, 0, 5, 110},
          {2, 19, 3, 3, 0, 0, 7, 200, 4, 0, 0, 7, 210, 6, 0, 0, 7, 220}});
  PanelAxis x, y, z;
  z.column = 99;
  z.rows = 42;
  GETPANEL(1, x, y, z, W());
  EXPECT_EQ(x.column, 1);
  EXPECT_EQ(x.rows, 5);
  EXPECT_EQ(x.data, 100);
  EXPECT_EQ(y.column, 2);
  EXPECT_EQ(y.role, 1);
  EXPECT_EQ(z.column, 0);  // a record of two axes
  EXPECT_EQ(z.rows, 42);   // left as it was
  GETPANEL(2, x, y, z, W());
  EXPECT_EQ(z.column, 6);
  EXPECT_EQ(z.data, 220);
  GETPANEL(3, x, y, z, W());  // no such panel
  EXPECT_EQ(x.column, 0);
  EXPECT_EQ(y.data, 0);

  GPANAXCOL(2, 2, 9, W());
  GPANAXROLE(2, 1, 1, W());
  GPANAXFUNC(2, 3, 4, W());
  GPANAXOPTB(1, 1, 8, W());
  GPANAXOPTA(1, 2, 120, W());
  GPANAXCOL(1, 3, 5, W());  // no z slot: nothing
  GPANAXCOL(1, 4, 5, W());  // no axis 4: nothing
  GPANAXCOL(5, 1, 5, W());  // no panel 5: nothing
  GETPANEL(2, x, y, z, W());
  EXPECT_EQ(y.column, 9);
  EXPECT_EQ(x.role, 1);
  EXPECT_EQ(z.function, 4);
  GETPANEL(1, x, y, z, W());
  EXPECT_EQ(x.rows, 8);
  EXPECT_EQ(y.data, 120);
  EXPECT_EQ(x.column, 1);
  EXPECT_TRUE(g_checks.empty());
}

// A time-series panel: x counts y's rows; index positions from the time scale's
// start (1 when none is given), unless suppressed.
TEST_F(RequestLookupTest, TimeSeriesPanel) {
  struct Case {
    INT4 transpose;
    double start;
    INT4 suppress;
    INT4 xColumn, xRole, yColumn, yRole;
    std::vector<double> index;
  };
  const Case cases[] = {
      {0, kMissingValue, 0, 0, 1, 2, 0, {1, 2, 3}},
      {0, 1990, 0, 0, 1, 2, 0, {1990, 1991, 1992}},
      {1, kMissingValue, 0, 2, 0, 0, 1, {1, 2, 3}},
      {0, kMissingValue, 1, 0, 1, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Panels({{1, 14, 2, 1, 0, 0, 9, 100, 2, 0, 3, 3, 110}});
    mGraphCore().timeSeries = 1;
    mGraphCore().timeStart = c.start;
    mGraphCore().suppressIndex = c.suppress;
    mGraphOptions().switches.transpose = c.transpose;
    PanelAxis x, y, z;
    GETPANEL(1, x, y, z, W());
    EXPECT_EQ(x.column, c.xColumn);
    EXPECT_EQ(x.role, c.xRole);
    EXPECT_EQ(y.column, c.yColumn);
    EXPECT_EQ(y.role, c.yRole);
    EXPECT_EQ(x.rows, 3);
    EXPECT_EQ(x.function, 3);
    if (c.index.empty()) {
      EXPECT_EQ(x.data, 100);
    } else {
      for (size_t i = 0; i < c.index.size(); ++i) EXPECT_EQ(W().Word(x.data + 1 + static_cast<INT4>(i)), c.index[i]);
      PanelAxis x2, y2, z2;
      mGraphCore().timeSeries = 0;
      GETPANEL(1, x2, y2, z2, W());
      EXPECT_EQ(x2.data, x.data);  // stored in the record
    }
    TearDown();
  }
  SetUp();
}

TEST(GraphRatioTest, LinearMapping) {
  EXPECT_DOUBLE_EQ(GRATIO(5, 0, 10, 0.2, 0.8), 0.5);
  EXPECT_DOUBLE_EQ(GRATIO(-5, 0, 10, 0.2, 0.8), -0.1);
  EXPECT_DOUBLE_EQ(GRATIO(3, 4, 4, 0.2, 0.8), 0.5);  // equal limits: the midpoint
}

}  // namespace request_lookup_test
