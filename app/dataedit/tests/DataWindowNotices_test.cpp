// What the access layer tells the data editor's windows: which notices a cell
// write, a refresh after a command and a settings refresh give, and that without a
// data editor the model's own part of each still happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/DataWindowNotices.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/DataEditorServices.h"
#include "qvxservice.h"

namespace data_window_notices_test {

struct NotedNotices : DataWindowNotices {
  void columnChanged(INT4 c) override { calls.push_back("changed " + std::to_string(c)); }
  void storeDataExtent() override { calls.push_back("extent"); }
  void relayoutGrid() override { calls.push_back("relayout"); }
  void redrawDataWindow(MBOOL relayout) override { calls.push_back("redraw " + std::to_string(relayout)); }
  void applySettings() override { calls.push_back("settings"); }
  std::vector<std::string> calls;
};

class DataWindowNoticesTest : public worktest::WorkAreaTest {};

TEST_F(DataWindowNoticesTest, EachAccessLayerStepGivesItsNotices) {
  MakeColumn(1, {1.0, 2.0});
  NotedNotices noted;
  ServiceOverride installed(mDataWindowNotices, mSetDataWindowNotices, noted);
  struct Case {
    const char* step;
    void (*run)();
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"cell write", [] { mSetColCellValue(1, 2, 5.0); }, {"changed 1"}},
      {"column note", [] { mFNoteColumnChanged(1); }, {"changed 1"}},
      {"full refresh", [] { mFRefreshDataWindow(1); }, {"extent", "relayout", "redraw 1"}},
      {"settings", [] { mFRefreshDataSettings(); }, {"settings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    noted.calls.clear();
    c.run();
    EXPECT_EQ(noted.calls, c.calls);
  }
}

// Without a data editor nobody is told: the grid's stored extent stays empty (the
// data editor would store columns 1 to 1, 2 rows), while the cell is written and
// the refresh clears the column's modified mark.
TEST_F(DataWindowNoticesTest, WithoutADataEditorOnlyTheModelChanges) {
  MakeColumn(1, {1.0, 2.0});
  DataWindowNotices none;
  ServiceOverride installed(mDataWindowNotices, mSetDataWindowNotices, none);
  mDEStoreDataExtent(DEDataExtent{});

  EXPECT_EQ(mSetColCellValue(1, 2, 5.0), MTRUE);
  EXPECT_EQ(Work().Word(mGetRCAddress(VT_COL, 1) + 2), 5.0);
  mSetRCModified(VT_COL, 1, MTRUE);
  mFRefreshDataWindow(1);

  EXPECT_EQ(mGetRCModified(VT_COL, 1), MFALSE);
  const DEDataExtent after = mDEGetStoredExtent();
  EXPECT_EQ(after.firstColumn, 0);
  EXPECT_EQ(after.lastColumn, 0);
  EXPECT_EQ(after.rowCount, 0);
  EXPECT_EQ(after.columnsInUse, 0);
}

}  // namespace data_window_notices_test
