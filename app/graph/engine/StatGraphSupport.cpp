// Shared pieces of the statistical commands' graphs (see StatGraphSupport.h).
#include "graph/engine/StatGraphSupport.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

using graphopt::F;

// Holds the composition guard, the scratch storage in the work area and the small item writers
// that the statistical graphs are built from. StatComposition opens a composition and closes it
// when it goes out of scope; the scratch helpers are used in between. The writers take the cursor
// p by reference and pass it on to the request calls, so their order is the order of the items.
// Few helpers report failure themselves: callers check Failed() or a returned 0.
constexpr INT4 kNameWidth = 9;

}  // namespace

// A constructor has no result to return, so callers test Failed() right after it.
StatComposition::StatComposition(WorkArea& work) : WORK(work) { CAOPEN(-1, WORK); }

// pointRows refers to a block of this composition's work area; left set, it would carry over to
// the next graph.
StatComposition::~StatComposition() {
  mGraphOptions().other.pointRows = 0;
  CACLOSE(WORK);
}

std::string mGraphColumnName(INT4 column, size_t limit) {
  std::string name = mGetRCName(VT_COL, column);
  if (name.empty()) {
    // An unnamed column 12 becomes "C12".
    name.assign(1, 'C');
    name.append(std::to_string(column));
  }
  // Cutting comes before trimming, since the cut itself may leave a blank at the end: "MEAN SCORE"
  // with limit 5 becomes "MEAN " and then "MEAN".
  if (name.size() > limit) name.resize(limit);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The message is already raised when this returns false, so callers simply return.
bool mGraphRoomFor(INT4 n, WorkArea& WORK) {
  if (CAROOM(n, WORK) == 1) return true;
  REPERR(msg::kInsufficientStorage, sev::kSevere);
  return false;
}

std::pair<INT4, INT4> mGraphScratchColumn(const std::vector<double>& values, WorkArea& WORK) {
  INT4 c = 0, d = 0;
  CANEWCOL(static_cast<INT4>(values.size()), c, d, WORK);
  if (Failed() || c == 0) return {0, 0};
  // The values start one word after the data address d, which is returned as it is.
  for (size_t i = 0; i < values.size(); ++i) WORK.SetWord(d + 1 + static_cast<INT4>(i), values[i]);
  return {c, d};
}

// Returns the address of the count, not of the first value, which follows it; 0 means failure.
INT4 mGraphValueBlock(const std::vector<double>& values, WorkArea& WORK) {
  if (Failed()) return 0;
  const INT4 n = static_cast<INT4>(values.size());
  INT4 b = 0;
  WRKGET(n, kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  WORK.SetWord(b, static_cast<double>(n));
  for (INT4 i = 0; i < n; ++i) WORK.SetWord(b + 1 + i, values[static_cast<size_t>(i)]);
  return b;
}

INT4 mGraphTextColumn(const std::vector<std::string>& texts, INT4 width, WorkArea& WORK) {
  INT4 c = 0, d = 0;
  CANEWCOLD(static_cast<INT4>(texts.size()), width, c, d, WORK);
  if (Failed() || c == 0) return 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    char* cell = mGetColCellAddr(c, static_cast<INT4>(i) + 1, nullptr);
    if (!cell) return 0;
    // Cells have a fixed width and no terminator, so they are blanked first: "AB" in a width of 9
    // is followed by seven blanks. Longer texts are cut at the width.
    std::memset(cell, ' ', static_cast<size_t>(width));
    std::memcpy(cell, texts[i].data(), std::min(texts[i].size(), static_cast<size_t>(width)));
  }
  return c;
}

INT4 mGraphNameColumn(const std::vector<INT4>& columns, WorkArea& WORK) {
  std::vector<std::string> names;
  for (const INT4 column : columns) names.push_back(mGraphColumnName(column, 8));
  // Names of at most 8 characters in cells of 9 keep at least one blank at the end.
  return mGraphTextColumn(names, kNameWidth, WORK);
}

void mGraphOne(INT4& p, INT4 code, double value, WorkArea& WORK) { CAOPTARR(p, code, 1, &value, WORK); }

void mGraphTextSize(INT4& p, double size, WorkArea& WORK) { mGraphOne(p, 1072, size, WORK); }

void mGraphOffset(INT4& p, double dx, double dy, WorkArea& WORK) { CAOPTVAL(p, 1076, dx, dy, WORK); }

void mGraphAlign(INT4& p, INT4 h, INT4 v, WorkArea& WORK) { CAOPT1075(p, h, v, WORK); }

void mGraphAxis(INT4& p, INT4 axis, std::string_view label, double size, WorkArea& WORK) {
  CAITEM26(p, axis, kMissingValue, kMissingValue, WORK);
  if (!label.empty()) CALABEL(p, label, WORK);
  mGraphTextSize(p, size, WORK);
}

void mGraphTick1(INT4& p, INT4 count, INT4 block, WorkArea& WORK) {
  CAITEM28(p, 1, count, block, WORK);
  mGraphTextSize(p, F(0.85f), WORK);
  mGraphOffset(p, 0.0, F(-0.027f), WORK);
}

void mGraphTick2(INT4& p, WorkArea& WORK) {
  CAITEM28(p, 2, 0, 0, WORK);
  mGraphTextSize(p, F(0.85f), WORK);
  CAOPT281(p, F(0.015f), F(0.0075f), WORK);
  mGraphOffset(p, F(-0.02f), 0.0, WORK);
}

void mGraphDataRegion(INT4& p, double xMin, double yMin, double yMax, WorkArea& WORK) {
  // Setting a data region also switches clipping on in the shared options, and the right edge is
  // fixed at 0.9.
  mGraphOptions().switches.dataClipping = 1;
  CAREGION(p, 18, xMin, F(0.9f), yMin, yMax, WORK);
}

void mGraphTitle(INT4& p, std::string_view text, double size, WorkArea& WORK) {
  CATITLE(p, text, WORK);
  mGraphTextSize(p, size, WORK);
}

void mGraphSymbols(INT4& p, INT4 type, INT4 colour, double size, WorkArea& WORK) {
  CASYMBOL(p, 0, 0, WORK);
  // The option takes an array of doubles, hence the converted copy whose address is passed.
  const double t = type;
  CAOPT505(p, 1, &t, WORK);
  mGraphOne(p, 506, colour, WORK);
  mGraphOne(p, 507, size, WORK);
}

void mGraphZeroLine(INT4& p, INT4 axis, WorkArea& WORK) {
  const double zero = 0.0;
  CAITEM32(p, axis, 1, &zero, WORK);
  mGraphOne(p, 103, 3.0, WORK);
}

// axis counts from 1 and the arrays from 0, so axis must be at least 1. This writes to the shared
// options rather than at a cursor, so it must come before the panel is run.
void mGraphScale(INT4 axis, double lo, double hi) {
  graphopt::RegionDefaults& r = mGraphOptions().regions;
  r.rangeMin[axis - 1] = lo;
  r.rangeMax[axis - 1] = hi;
}
