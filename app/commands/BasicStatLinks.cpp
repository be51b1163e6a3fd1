// The basic statistics' links to the data commands (see BasicStatLinks.h).
#include "commands/BasicStatLinks.h"

#include "datacmd/MatrixCommands.h"
#include "stats/basic/columns/MatrixArithmeticLink.h"

namespace {

// ADD, SUBT and MULT with a matrix argument run as the data commands' matrix
// arithmetic.
class DataCommandMatrixArithmetic final : public MatrixArithmeticLink {
 public:
  void run(WorkArea& WORK) override { MATARITH(WORK); }
};
DataCommandMatrixArithmetic g_matrixArithmetic;

}  // namespace

void mInstallBasicStatLinks() { mSetMatrixArithmeticLink(&g_matrixArithmetic); }
