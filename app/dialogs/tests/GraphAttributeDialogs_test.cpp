// The attribute sub-dialogs of the delivered graph dialogs: a data-display row's
// attribute table, filled as its sub-dialog fills it and kept by its OK, adds the
// row's attribute subcommands after the element's.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/AttributeDialogs.h"
#include "dialogs/DialogResetServices.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"

#include "dialogs/tests/dialog_test_support.h"

namespace graphattributes_test {

// The main dialog's values as given, then the attributes of data-display row 1:
// whole columns of its attribute table (column, text), then OK.
class AttributeShow : public PresetDialogShow {
 public:
  AttributeShow(ClgBoxValues values, std::vector<std::pair<INT4, std::string>> columns)
      : PresetDialogShow(std::move(values)), columns_(std::move(columns)) {}
  INT4 showMainDialog(ClgDialogRun& run) override {
    if (PresetDialogShow::showMainDialog(run) != 0) return 1;
    INT4 subDialog = -1;
    if (!mClgEditRowAttributes(run.record, 1, subDialog)) return 1;
    const UINT4 h = mClgTableBook().currentAttribute;
    mClgOpenTable(h);
    mClgSelectTable(h, 1);
    bool taken = true;
    for (const auto& [column, text] : columns_) taken = mClgSetColumn(column, text, false) != 0 && taken;
    mClgSelectTable(h, 0);
    mClgCloseTable(h, 1);
    return taken ? 0 : 1;
  }

 private:
  std::vector<std::pair<INT4, std::string>> columns_;
};

class GraphAttributeDialogs : public dialogtest::DialogTest {
 protected:
  static INT4 Run(INT2 id, const std::string& values, std::vector<std::pair<INT4, std::string>> columns) {
    ClgBoxValues parsed;
    std::string why;
    EXPECT_TRUE(mClgParseBoxValues(values, parsed, why)) << why;
    AttributeShow show(parsed, std::move(columns));
    mSetDialogShow(&show);
    const INT4 result = mLoadDialogDefinition(id);
    mSetDialogShow(nullptr);
    return result;
  }
};

// An attribute column emits its keyword and its values only when it was changed;
// a value list is a cycle, written value by value; an element that names a
// further subcommand (CI Box) has it before the attributes. Graph variables box 5,
// data display box 6 in each of these dialogs.
TEST_F(GraphAttributeDialogs, ARowsAttributesFollowItsElement) {
  struct Case {
    INT2 id;
    const char* values;
    std::vector<std::pair<INT4, std::string>> columns;
    const char* text;
  };
  const Case cases[] = {
      {157, R"(5[1,1]="C2" 5[1,2]="C1" 6[1,1]="Symbol" 6[1,2]="Graph")", {{1, "2"}, {3, "1.5"}},
       "Plot C2*C1;\n  Symbol;\n    Type 2;\n    Size 1.5.\n"},
      {157, R"(5[1,1]="C2" 5[1,2]="C1" 5[2,1]="C1" 5[2,2]="C2" 6[1,1]="Connect" 6[1,2]="Graph")", {{2, "4 5"}},
       "Plot C2*C1 C1*C2;\n  Connect;\n    Color 4 5.\n"},
      {159, R"(5[1,1]="C1" 6[1,1]="CI Box" 6[1,2]="Graph")", {{1, "3"}, {5, "0.5"}},
       "Boxplot C1;\n  Box;\n    CI;\n    Type 3;\n    ESize 0.5.\n"},
      {158, R"(5[1,1]="C1" 6[1,1]="Bar" 6[1,2]="Graph")", {{2, "7"}}, "Histogram C1;\n  Bar;\n    Color 7.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    mClgDeleteTableTempFiles();
    EXPECT_EQ(Run(c.id, c.values, c.columns), 1);
    EXPECT_EQ(Slots(), c.text);
    EXPECT_TRUE(dialogtest::Boxes().empty());
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  }
}

// A row whose element is given but not its For each (emptied: Plot's first row
// starts for each graph) cannot have its attributes edited: the message, and
// nothing generated.
TEST_F(GraphAttributeDialogs, ARowWithoutForEachHasNoAttributes) {
  mClgDeleteTableTempFiles();
  EXPECT_EQ(Run(157, R"(5[1,1]="C2" 5[1,2]="C1" 6[1,1]="Symbol" 6[1,2]="")", {{1, "2"}}), 0);
  EXPECT_EQ(Slots(), "");
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes().front().find("Complete the current row"), std::string::npos) << dialogtest::Boxes().front();
}

}  // namespace graphattributes_test
