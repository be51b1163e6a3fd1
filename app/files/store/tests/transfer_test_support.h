// What the tests of the cell transfer share: a worksheet with fresh preview, open
// and save option records and a fresh import callback state, all freed after the
// test.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ImportDriver.h"
#include "files/store/TransferNames.h"

namespace transfertest {

class TransferRecordsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mEFileRecords() = EFileRecords{};
    mEFileRecords().preview = std::make_unique<_PREVIEWINFO>();
    mEFileRecords().open = std::make_unique<_EFILEOPTIONS>();
    mEFileRecords().save = std::make_unique<_EFILEOPTIONS>();
    mImportCallbackState() = ImportCallbackState{};
  }
  void TearDown() override {
    mFreeTransferState();
    mEFileRecords() = EFileRecords{};
    worktest::WorkAreaTest::TearDown();
  }
};

}  // namespace transfertest
