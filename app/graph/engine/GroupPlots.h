// Dotplots and boxplots of data by groups that statistical commands ask for after
// their analysis (GRPDOTPLOT, GRPBOXPLOT), and the range message of the graph
// subcommand checks (GCHKRANGE).
//
// Each request is handed to the GroupPlotDrawer, whose default keeps a record of
// the requests and composes the graphs. By a factor (the rows where neither the
// response nor the factor is missing) or with the levels in separate columns
// (stacked, level i for column i): dotplots on a page with each level's mean as a
// short line (half width k x 0.018 .. 0.010 by the number of levels k), or
// boxplots with the means as solid circles. For descriptive statistics: one
// window per column, by the groups of the BY column, or transposed with the data
// axis horizontal when there is none. Message 29 (severity 4) when the work area
// is short; the scratch columns are deleted on every way out.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Modes: the response by the levels of a factor (list: response, factor), or one
// plot for each listed column.
constexpr INT4 kGroupPlotByFactor = 1;
constexpr INT4 kGroupPlotColumns = 2;
// The columns of descriptive statistics, by the groups of an optional BY column.
constexpr INT4 kGroupPlotDescribe = 3;

enum class GroupPlotKind { Dotplot, Boxplot };

struct GroupPlotRequest {
  GroupPlotKind plot = GroupPlotKind::Dotplot;
  INT4 mode = kGroupPlotByFactor;
  std::vector<INT4> columns;
  INT4 byColumn = 0;  // kGroupPlotDescribe: the BY column, 0 for none
};

void GRPDOTPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea& WORK);
void GRPBOXPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea& WORK);

// The dotplots (kind 1) or boxplots (kind 2) of the listed columns by the groups of
// the BY column (0: none), as descriptive statistics asks for them.
void GDOTBOX(const INT4& kind, const INT4& count, const INT4* columns, const INT4& byColumn, WorkArea& WORK);

// The rows where neither the response nor the factor is missing: when some row
// is incomplete, both are replaced by scratch copies of the complete rows (named
// as the originals, the factor's copy with its display format and value order,
// text for a text factor) and rows is their count.
void AOVSTACK(INT4& response, INT4& factor, INT4& rows, WorkArea& WORK);

// kind 1: "* ERROR * Specify a value between ", other kinds "* ERROR * Specify an
// integer value between " (bounds rounded half away from zero and printed as
// integers); then the lower bound, " and ", the upper bound and " inclusive."
// (flag 1) or "." as one forced line.
void GCHKRANGE(const INT4& kind, const double& lower, const double& upper, const INT4& flag);

// Receives each request.
class GroupPlotDrawer {
 public:
  virtual ~GroupPlotDrawer() = default;
  virtual void draw(const GroupPlotRequest& request);
};
GroupPlotDrawer& mGroupPlotDrawer();
void mSetGroupPlotDrawer(GroupPlotDrawer* drawer);  // nullptr restores the default

// The default drawer's record (the most recent 1000 requests), a state record of the
// graph engine (empty as the program starts).
std::vector<GroupPlotRequest>& mGroupPlotRecord();
