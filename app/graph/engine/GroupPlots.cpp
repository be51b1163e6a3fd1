// Plots by groups and the range message (see GroupPlots.h).
#include "graph/engine/GroupPlots.h"

#include <cmath>
#include <cstring>

#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxservice.h"

namespace {

constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<GroupPlotDrawer> g_drawer;

void Request(GroupPlotKind plot, INT4 mode, INT4 count, const INT4* columns, INT4 byColumn = 0) {
  GroupPlotRequest request;
  request.plot = plot;
  request.mode = mode;
  request.columns.assign(columns, columns + count);
  request.byColumn = byColumn;
  mGroupPlotDrawer().draw(request);
}

void Text(const char* text) { OUTTEXT(static_cast<INT4>(std::strlen(text)), text); }

double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

}  // namespace

void GroupPlotDrawer::draw(const GroupPlotRequest& request) {
  std::vector<GroupPlotRequest>& record = mGroupPlotRecord();
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
}

GroupPlotDrawer& mGroupPlotDrawer() { return g_drawer.get(); }
void mSetGroupPlotDrawer(GroupPlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<GroupPlotRequest>& mGroupPlotRecord() {
  static std::vector<GroupPlotRequest> record;
  return record;
}

void GRPDOTPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea&) {
  Request(GroupPlotKind::Dotplot, mode, count, columns);
}

void GRPBOXPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea&) {
  Request(GroupPlotKind::Boxplot, mode, count, columns);
}

void GDOTBOX(const INT4& kind, const INT4& count, const INT4* columns, const INT4& byColumn, WorkArea&) {
  Request(kind == 2 ? GroupPlotKind::Boxplot : GroupPlotKind::Dotplot, kGroupPlotDescribe, count, columns, byColumn);
}

void GCHKRANGE(const INT4& kind, const double& lower, const double& upper, const INT4& flag) {
  constexpr INT4 kNeeded = 0, kDigits = 7;
  Text(kind == 1 ? "* ERROR * Specify a value between " : "* ERROR * Specify an integer value between ");
  const double bounds[2] = {lower, upper};
  for (int i = 0; i < 2; ++i) {
    if (kind == 1) {
      OUTSIGDIG(bounds[i], kNeeded, kDigits);
    } else {
      OUTINT(static_cast<INT4>(RoundHalfAway(bounds[i])), kNeeded);
    }
    if (i == 0) Text(" and ");
  }
  Text(flag == 1 ? " inclusive." : ".");
  OUTFLUSH();
}
