// The exploratory-analysis commands' link to the character graphs (see TablesLinks.h).
#include "commands/TablesLinks.h"

#include "graph/chargraph/CharPlotHelpers.h"
#include "stats/tables/Eda.h"

namespace {

// The grid width and the box statistics of the character graphs.
class CharacterGraphHelpers final : public EdaCharGraphs {
 public:
  void gridWidth(INT4 start, INT4& width) override { OGRIDW(start, width); }
  void boxStatistics(double* X, INT4 N, double& median, double& lowerHinge, double& upperHinge,
                     double& lowerAdjacent, double& upperAdjacent, double& step) override {
    INT4 lowerRank = 0, upperRank = 0;
    OBOXSTAT(X, N, median, lowerHinge, upperHinge, lowerAdjacent, upperAdjacent, lowerRank, upperRank, step);
  }
};
CharacterGraphHelpers g_charGraphs;

}  // namespace

void mInstallTablesLinks() { mSetEdaCharGraphs(&g_charGraphs); }
