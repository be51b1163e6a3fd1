// Shared pieces of the life-data graph pages (see LifeGraphLayers.h).
#include "stats/reliab/LifeGraphLayers.h"

#include "compute/ColumnValueLists.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/InternalCheck.h"
#include "qvxconsts.h"

using graphopt::F;

void mLifeMpAssert(const char* location) {
  // Both lengths are passed explicitly, so the module name is padded to eight characters and
  // `location` must point to at least six.
  OUTASSERT(FSTRING{const_cast<char*>("LIFEMP  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Runs on every way out of a page function, early returns after a failure included, so no column
// in the list keeps its order mark.
LifeGroupColumns::~LifeGroupColumns() {
  for (const INT4 c : columns_) mSetColOrderKind(c, 0);
}

INT4 LifeGroupColumns::make(const std::vector<std::string>& labels, INT4 width, WorkArea& WORK) {
  const INT4 c = mGraphTextColumn(labels, width, WORK);
  // A failed column leaves before it is marked or stored, so the destructor resets only columns
  // that were really made.
  if (c == 0) return 0;
  mSetColOrderKind(c, 1);
  columns_.push_back(c);
  return c;
}

INT4 mLifeGroupList(const std::vector<INT4>& columns, WorkArea& WORK) {
  if (columns.empty()) return 0;
  INT4 list = 0;
  // One word more than the columns: the count comes first, then the column numbers. Columns 7 and
  // 9 give 2, 7, 9.
  WRKGET(static_cast<INT4>(columns.size()) + 1, kWorkIntegers, list, WORK);
  // 0 is also the result for an empty list, so a caller tells the two apart by Failed().
  if (Failed()) return 0;
  WORK.SetInt(list, static_cast<INT4>(columns.size()));
  for (size_t i = 0; i < columns.size(); ++i) WORK.SetInt(list + 1 + static_cast<INT4>(i), columns[i]);
  return list;
}

void mLifeList(INT4& q, INT4 code, const std::vector<double>& values, WorkArea& WORK) {
  CAOPTARR(q, code, static_cast<INT4>(values.size()), values.data(), WORK);
}

void mLifeSymbols(INT4& q, bool several, WorkArea& WORK) {
  const std::vector<double> types = several ? std::vector<double>{6, 12, 16, 20, 23, 7, 13, 17, 21, 24}
                                            : std::vector<double>{6};
  CAOPT505(q, static_cast<INT4>(types.size()), types.data(), WORK);
  const double big = F(0.7f);
  mLifeList(q, 507, several ? std::vector<double>{0.5, big, big, big, big} : std::vector<double>{0.5}, WORK);
  mLifeList(q, 506, several ? std::vector<double>{1, 2, 4, 9, 12} : std::vector<double>{1}, WORK);
}

void mLifeLayerFrame(INT4& q, const LifeLayerState& state, WorkArea& WORK) {
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  // Options apply to the item written just before them, so this must directly follow its region;
  // the legend's options below do the same.
  mGraphOne(q, 112, 0.0, WORK);
  CAREGION(q, 18, F(0.15f), F(0.80f), F(0.15f), F(0.82f), WORK);
  if (state.legend) {
    CAREGION(q, 19, kMissingValue, kMissingValue, kMissingValue, kMissingValue, WORK);
    mGraphOne(q, 112, 0.0, WORK);
    mGraphTextSize(q, F(0.7f), WORK);
  }
  // Each layer of a page gets the same ranges here, which keeps points, lines and bounds aligned
  // when they are drawn over each other.
  mGraphScale(1, state.ranges.xMin, state.ranges.xMax);
  mGraphScale(2, state.ranges.yMin, state.ranges.yMax);
  graphopt::GraphOptionState& o = mGraphOptions();
  // These are shared graph options, not part of the request `q`, so both the on and the off value
  // are written; the last two flags have the opposite sense.
  o.tick.logScale[0] = state.xLog ? 1 : 0;
  o.tick.logScale[1] = state.yLog ? 1 : 0;
  o.switches.noFrame = state.frame ? 0 : 1;
  o.legend.second[1] = state.legend ? 0 : 1;
}

void mLifeAxes(INT4& q, const std::string& xLabel, const std::string& yLabel, INT4 axis, INT4 count, INT4 block,
               INT4 labels, WorkArea& WORK) {
  mGraphAxis(q, 1, TRIMLT(xLabel), 1.0, WORK);
  mGraphAxis(q, 2, TRIMLT(yLabel), 1.0, WORK);
  for (INT4 a = 1; a <= 2; ++a) {
    // With `axis` 0, or with `block` 0 because the page has no ticks, both axes get automatic
    // ticks and `labels` is not used.
    const bool given = a == axis && block != 0;
    CAITEM28(q, a, given ? count : 0, given ? block : 0, WORK);
    if (given) CALABELCOL(q, labels, WORK);
    CAOPT281(q, F(0.01f), F(0.005f), WORK);
    mGraphTextSize(q, F(0.7f), WORK);
    if (a == 2) mGraphOffset(q, F(-0.017f), 0.0, WORK);
  }
}

void mLifeGrid(INT4& q, WorkArea& WORK) {
  for (INT4 axis = 1; axis <= 2; ++axis) {
    CAITEM30(q, axis, WORK);
    mGraphOne(q, 103, 3.0, WORK);
    mGraphOne(q, 104, 14.0, WORK);
  }
}

void mLifeTitleBlock(INT4& q, const std::string& window, const std::string& title, const std::string& method,
                     const std::string& censoring, WorkArea& WORK) {
  CAWTITLE(TRIMLT(window.substr(0, 80)));
  // `text` is a reference to the caller's string, valid because the array lives only within this
  // call. Negative `dy` moves a line down.
  const struct {
    const std::string& text;
    double size, dy;
  } lines[] = {{title, F(1.1f), F(-0.015f)}, {method, F(0.8f), F(-0.065f)}, {censoring, F(0.8f), F(-0.105f)}};
  for (const auto& line : lines) {
    CATITLE(q, TRIMLT(line.text.substr(0, 60)), WORK);
    // Stops before size and offset are written, since they would have no title of their own to
    // apply to.
    if (Failed()) return;
    mGraphTextSize(q, line.size, WORK);
    mGraphOffset(q, 0.0, line.dy, WORK);
  }
}
