// The basic statistics' links to the data commands (see BasicStatLinks.h).
#include "commands/BasicStatLinks.h"

#include "datacmd/Groups.h"
#include "datacmd/MatrixCommands.h"
#include "stats/basic/columns/MatrixArithmeticLink.h"
#include "stats/basic/objects/RowGroupsLink.h"

namespace {

// ADD, SUBT and MULT with a matrix argument run as the data commands' matrix
// arithmetic.
class DataCommandMatrixArithmetic final : public MatrixArithmeticLink {
 public:
  void run(WorkArea& WORK) override { MATARITH(WORK); }
};
DataCommandMatrixArithmetic g_matrixArithmetic;

// The proportion tests' and the tally's groups of rows are the data commands'
// Groups.
class DataCommandRowGroups final : public RowGroups {
 public:
  bool build(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows) override {
    return groups_.mBuild(columns, rows) == 1;
  }
  INT4 groupCount() const override { return groups_.mGetGroupCt(); }
  INT4 valueCount(INT4 column) const override { return groups_.mGetValueCt(column); }
  INT4 groupRowCount(INT4 group) const override { return groups_.mGetGroupRowCt(group); }
  double numericValue(INT4 column, INT4 group) const override { return groups_.mGetNumericValue(column, group); }
  std::string textValue(INT4 column, INT4 group) const override {
    return groups_.mGetTextValue(column, group).Text();
  }
  std::string valueText(INT4 column, INT4 group, INT4 width, UINT4 alignment) override {
    return groups_.mGetValueText(column, group, width, alignment).Text();
  }

 private:
  Groups groups_;
};
class DataCommandRowGroupsLink final : public RowGroupsLink {
 public:
  std::unique_ptr<RowGroups> make() override { return std::make_unique<DataCommandRowGroups>(); }
};
DataCommandRowGroupsLink g_rowGroups;

}  // namespace

void mInstallBasicStatLinks() {
  mSetMatrixArithmeticLink(&g_matrixArithmetic);
  mSetRowGroupsLink(&g_rowGroups);
}
