// The line elements' groups and segments (see ElementGroups.h).
#include "graph/elements/ElementGroups.h"

#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"

// Resolves an element's grouping columns, sorts its points into groups and hands each group with
// rows to a drawing callback. For HIST, BOXP and CHAR the codes come from lists that
// mInstallPointGroups puts into the shared graph options, so these must be in place before
// GELEMGRP runs. mBuildElementGroups fills one ElementGroups, whose index mWalkElementGroups reads
// and whose layout mElementLegendKey passes on, so building comes before both. The helpers that
// open a segment close it again before they return.
INT4 mNumberedSegmentKey(std::string_view path, std::string_view prefix) {
  GOPENNUM(path, prefix);
  GraphDrawing& d = mGraphDrawing();
  // Opening "." inside the new child is how its key is obtained; the two closes below undo this
  // opening first and the numbered one second.
  const INT4 key = d.openSegmentKey(".");
  d.closeSegment();
  GCLOSESEG();
  return key;
}

void GELEMGRP(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK) {
  mWorksheetGroupData(c, columnList, out, WORK);
  // The worksheet data are resolved for every command; for these three the place, count and width
  // of each variable and the extra are then replaced, and whatever else was resolved stays.
  if (!mGraphCommandIs("HIST") && !mGraphCommandIs("BOXP") && !mGraphCommandIs("CHAR")) return;
  const graphopt::PointGroupLists& h = mGraphOptions().pointGroups;
  // Fewer columns than installed are accepted and take the first c lists. Without installed lists
  // count is 0, so even c = 1 ends here.
  if (c > h.count) return mGraphAssert("GELEMGRP", "030000");
  for (INT4 i = 0; i < c; ++i) {
    ElementGroupVariable& v = out.variables[static_cast<size_t>(i)];
    v.place = h.places[i];
    v.count = h.points;
    v.width = 0;
  }
  out.extra = h.extra;
}

void mInstallPointGroups(const std::vector<std::vector<double>>& codes, const std::vector<std::vector<INT4>>& rows,
                         WorkArea& WORK) {
  graphopt::PointGroupLists& lists = mGraphOptions().pointGroups;
  // Emptied before the checks, so that an early return leaves no lists of the previous element
  // behind.
  lists = graphopt::PointGroupLists{};
  const INT4 c = static_cast<INT4>(codes.size());
  if (c == 0) return;
  if (c > 3 || rows.size() != codes.size()) return mGraphAssert("GELEMGRP", "030000");
  // n is taken from the first column alone, so each codes[j] and rows[j] must hold at least n
  // entries.
  const INT4 n = static_cast<INT4>(codes.front().size());
  INT4 extra = 0;
  // Entries count from 1: two columns put the places of their row maps at extra + 1 and extra + 2.
  WRKGET(c + 1, kWorkIntegers, extra, WORK);
  for (INT4 j = 0; j < c && !Failed(); ++j) {
    INT4 place = 0, map = 0;
    WRKGET(std::max(n, 1), kWorkDoubles, place, WORK);
    WRKGET(n + 1, kWorkIntegers, map, WORK);
    if (Failed()) return;
    for (INT4 p = 1; p <= n; ++p) {
      WORK.SetWord(place + p, codes[static_cast<size_t>(j)][static_cast<size_t>(p - 1)]);
      WORK.SetInt(map + p, rows[static_cast<size_t>(j)][static_cast<size_t>(p - 1)]);
    }
    lists.places[j] = place;
    WORK.SetInt(extra + j + 1, map);
  }
  if (Failed()) return;
  lists.extra = extra;
  // Set only after all columns are stored. If an allocation fails, count stays 0 and GELEMGRP
  // refuses the half-filled lists for any c from 1 up.
  lists.count = c;
  lists.points = n;
}

void mClearPointGroups() { mGraphOptions().pointGroups = graphopt::PointGroupLists{}; }

bool mBuildElementGroups(INT4 c, INT4 columnList, INT4 rows, INT4 legendKey, INT4 legendKind, ElementGroups& groups,
                         WorkArea& WORK) {
  ElementGroupData data;
  GELEMGRP(c, columnList, data, WORK);
  if (Failed()) return false;
  // Holds at least one element even for rows = 0, while the span passed on is cut to rows and is
  // then empty.
  std::vector<INT4> points(static_cast<size_t>(std::max(rows, 1)));
  for (INT4 r = 1; r <= rows; ++r) points[static_cast<size_t>(r - 1)] = r;
  return mBuildElementGroupsOf(std::move(data), columnList, std::span<INT4>(points.data(), static_cast<size_t>(rows)),
                               rows, legendKey, legendKind, groups, WORK);
}

bool mBuildElementGroupsOf(ElementGroupData data, INT4 columnList, std::span<INT4> points, INT4 rows,
                           INT4 legendKey, INT4 legendKind, ElementGroups& groups, WorkArea& WORK) {
  groups.data = std::move(data);
  const INT4 c = static_cast<INT4>(groups.data.variables.size());
  INT4 index = 0;
  if (!mElementGroupIndex(groups.data, points.data(), static_cast<INT4>(points.size()), rows, groups.cells, index,
                          WORK))
    return false;
  groups.grouping = LegendGrouping{index, c, columnList, groups.data.extra};
  // Key 0 means no legend: the layout stays at its defaults, and mElementLegendKey also does
  // nothing for that key.
  if (legendKey != 0) {
    GraphDrawing& d = mGraphDrawing();
    d.openSegmentByKey(legendKey);
    GLEGROWS(legendKind, groups.grouping, groups.layout, WORK);
    // Closed before the failure check, so a failed GLEGROWS does not leave the legend segment
    // open.
    d.closeSegment();
    if (Failed()) return false;
  }
  GDATAWIN();
  return true;
}

void mWalkElementGroups(const ElementGroups& groups, const std::function<void(INT4, std::span<const INT4>)>& visit,
                        WorkArea& WORK) {
  const INT4 c = groups.grouping.columns, index = groups.grouping.index;
  std::vector<INT4> counters(static_cast<size_t>(c) + 1, 0);
  if (GRPFST(index, c, 0, 0, counters.data(), WORK) == 0) return;
  INT4 k = 0;
  for (INT4 cell = 1; cell <= groups.cells; ++cell) {
    if (GCANCELCHK() == 1) return;
    INT4 n = 0, position = 0;
    GRPNXT(index, c, 0, counters.data(), n, position, WORK);
    // An empty cell does not advance k: cells with 3, 0 and 2 rows are visited as k = 1 and k = 2.
    if (n < 1) continue;
    // The rows are copied out of the work area for this visit only; a visitor that needs them
    // later must keep its own copy.
    std::vector<INT4> rows(static_cast<size_t>(n));
    for (INT4 r = 1; r <= n; ++r) rows[static_cast<size_t>(r - 1)] = WORK.Int(position + r);
    visit(++k, rows);
    if (Failed()) return;
  }
}

void mElementLegendKey(INT4 legendKey, INT4 kind, INT4 k, const ElementGroups& groups,
                       const std::function<void()>& applyAttributes, WorkArea& WORK) {
  if (legendKey == 0) return;
  GraphDrawing& d = mGraphDrawing();
  d.openSegmentByKey(legendKey);
  GOPENNUM(".", "Group");
  // Runs with the new "Group" child open, so the attributes belong to this group's key and not to
  // the whole legend.
  applyAttributes();
  GLEGKEYS(kind, "", 0, k, groups.grouping, groups.grouping.columns, groups.layout, WORK);
  GCLOSESEG();
  d.closeSegment();
}

bool mFillListed() {
  const graphopt::FillAttrOptions& f = mGraphOptions().fillAttr;
  return f.fillType.count > 0 || f.fillColour.count > 0 || f.edgeType.count > 0 || f.edgeColour.count > 0 ||
         f.edgeSize.count > 0;
}

void mDefaultFill(INT4 k) {
  INT4 type = 0, pattern = 0;
  GFILLK(k, type, pattern);
  GSETFILL(type, pattern);
}

void mAreaKeyStyle(INT4 k, const double* requestWords) {
  GFILLATTR(1);
  GLINEATTR(1);
  mGroupAreaAttributes(k, requestWords);
}

void mReadGroupedElement(INT4 itemCode, bool readGrouping, std::span<const readers::AttributeReader> attributeReaders,
                         const char* module, const char* location, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // Without grouping columns to read, these two zeros go into the request item as they are.
  double grouping[2] = {0.0, 0.0};
  if (readGrouping) {
    GRDGROUP(grouping, errflag, endflag, WORK);
    // An error in the grouping columns returns before GRQITEM, so no request item is opened for
    // the faulty line.
    if (errflag > 0 || Failed()) return;
  }
  GRQITEM(itemCode, grouping, 2, WORK);
  if (Failed()) return;
  readers::ReadItemLines(attributeReaders, errflag, endflag, WORK, module, location);
}
