// The create dialogs' remembered records: each family starts from its last
// settings while the worksheet stays current, and from the defaults of a new
// design in another worksheet.
#include <gtest/gtest.h>

#include "compute/tests/work_area_test_support.h"
#include "doe/design/DesignState.h"

namespace rememberedcopies_test {

class RememberedCopies : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mDOECurrent() = DOECurrentState{};
  }
};

TEST_F(RememberedCopies, FamiliesKeepTheirLastSettingsInOneWorksheet) {
  mDOEBeginCreate(0);
  DOEDesign& d = mDOECurrentDesign();
  EXPECT_EQ(d.u2Factors, 2);  // defaults of a new design
  EXPECT_EQ(d.u2Runs, 4);
  d.u2Factors = 5;
  d.u2Runs = 16;
  mDOEEndCreate(0);

  mDOEBeginCreate(1);  // another family: the defaults its copy was given
  EXPECT_EQ(mDOECurrentDesign().u2Factors, 2);
  mDOECurrentDesign().u2Factors = 3;
  mDOECurrentDesign().u4DesignKind = kDOEBoxBehnken;
  mDOEEndCreate(1);

  mDOEBeginCreate(0);
  EXPECT_EQ(mDOECurrentDesign().u2Factors, 5);
  EXPECT_EQ(mDOECurrentDesign().u2Runs, 16);
  mDOEBeginCreate(1);
  EXPECT_EQ(mDOECurrentDesign().u4DesignKind, kDOEBoxBehnken);
}

TEST_F(RememberedCopies, AnotherWorksheetStartsFromTheDefaults) {
  mDOEBeginCreate(0);
  mDOECurrentDesign().u2Factors = 7;
  mDOEEndCreate(0);
  const MHWND before = worksheet_->handle;
  worksheet_->handle = reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x4242));  // another worksheet is current
  mDOEBeginCreate(0);
  EXPECT_EQ(mDOECurrentDesign().u2Factors, 2);
  EXPECT_FALSE(mDOECurrent().remembered.valid);
  worksheet_->handle = before;
}

}  // namespace rememberedcopies_test
