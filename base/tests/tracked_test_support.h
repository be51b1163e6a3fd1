// A test fixture for code that takes memory handles and may show boxes: every
// block taken must be given back by the end of the test, and every box is
// recorded instead of shown.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace qvxtest {

// Requests the tracked allocator still serves (-1: all).
inline int& g_allowed = AllocTracker::allowed;

class TrackedTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(AllocTracker::LiveBlocks(), 0u) << "blocks left allocated"; }
  // Whether the last box shown contains the text.
  bool BoxSays(const char* text) const {
    return boxes_.count() > 0 && boxes_.last().text.find(text) != std::string::npos;
  }
  AllocTracker alloc_;
  PromptRecorder boxes_;
};

}  // namespace qvxtest
