// Dotplots and boxplots of data by groups that statistical commands ask for after
// their analysis (GRPDOTPLOT, GRPBOXPLOT), and the range message of the graph
// subcommand checks (GCHKRANGE).
//
// The programmatic graph request that composes and draws the windows is not built
// yet: each request is handed to the GroupPlotDrawer, whose default keeps a record
// of the requests and draws nothing. Tests read that record.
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
