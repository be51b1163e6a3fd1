// The call-backs in a host that exports none of them: each returns its table value.
#include <gtest/gtest.h>

#include <string>

#include "GraphFiles.h"
#include "HostCalls.h"

namespace {

TEST(NoHost, EveryCallBackGivesItsTableValue) {
  EXPECT_EQ(mFindHostExport("mQvxError"), nullptr);
  mHostQvxError(5, 3);  // nothing happens
  struct Case {
    const char* name;
    INT4 value, expected;
  } cases[] = {
      {"mQueryQvxError", mHostQueryQvxError(), 0},
      {"mUnitsInUnit", mHostUnitsInUnit(), 0},
      {"mUnitsInTTY", mHostUnitsInTTY(), 0},
      {"mOKToDisplayPopupMenu", mHostOKToDisplayPopupMenu(), 1},
      {"mGEChangeBook", mHostGEChangeBook(nullptr), 0},
      {"mIsBrushingInitialized", mHostIsBrushingInitialized(), 0},
      {"mRestartBrushing", mHostRestartBrushing(), 0},
      {"mProcessModalDlgMsg", mHostProcessModalDlgMsg() ? 1 : 0, 0},
      {"mInYieldLoop", mHostInYieldLoop(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  char text[256];
  EXPECT_EQ(mHostGetLstCmd(text), 0);
  EXPECT_EQ(mHostCGetCurrentWorksheetHandle(), nullptr);
  EXPECT_EQ(mHostGetCurOptiPtr(), nullptr);
  char title[16] = "junk";
  mHostCGetSpecWorksheetTitle(nullptr, title, sizeof title);
  EXPECT_STREQ(title, "");
  EXPECT_EQ(mHostShowEmbeddedGraphs(nullptr, "a.qxj"), 0);
  EXPECT_EQ(mHostOpenEmbeddedGraph("a.qxj"), 1);
  // Without the host's project list a project's name is the dialog's answer.
  EXPECT_FALSE(mGraphOpenFromProject(nullptr, "C:\\data\\survey.qxj"));
}

}  // namespace
