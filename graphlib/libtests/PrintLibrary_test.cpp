// The window printing library bound on demand: loaded for one call and let go
// again, or kept between the host's preload and unload.
#include <windows.h>

#include <gtest/gtest.h>

#include "qvxgraf.h"

namespace {

constexpr UINT2 kNoWindow = 0x14;  // qvxprnt's status for a call without a window

TEST(PrintLibrary, IsLoadedForTheCallAndLetGoAfter) {
  ASSERT_EQ(GetModuleHandleA("qvxprnt.dll"), nullptr);
  EXPECT_EQ(mPrintWindowUsingDIB(nullptr, nullptr, 2, 1, 0, 0, "t"), kNoWindow);
  EXPECT_EQ(GetModuleHandleA("qvxprnt.dll"), nullptr);
}

TEST(PrintLibrary, StaysLoadedFromPreloadToUnload) {
  ASSERT_EQ(mPreloader_Load_QVXPrint(), 1);
  EXPECT_NE(GetModuleHandleA("qvxprnt.dll"), nullptr);
  EXPECT_EQ(mPrintWindowUsingDIB(nullptr, nullptr, 2, 1, 0, 0, "t"), kNoWindow);
  EXPECT_NE(GetModuleHandleA("qvxprnt.dll"), nullptr);
  mPreloader_Unload_QVXPrint();
  EXPECT_EQ(GetModuleHandleA("qvxprnt.dll"), nullptr);
}

}  // namespace
