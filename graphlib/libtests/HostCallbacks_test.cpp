// The call-backs in a host that exports them (this test program), and the error
// filter that records through them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GraphFiles.h"
#include "HostCalls.h"
#include "qvxgraf.h"

namespace {
// Test doubles for the host side of the call-backs. The exported functions below either append
// what they were called with to the two shared vectors or return fixed values, and the tests drive
// the mHost wrappers, the project opener and the error filter, then compare the vectors. Both
// vectors outlive a single test, so each test clears the one it reads before it starts.
std::vector<std::pair<INT4, INT4>> g_recorded;
std::vector<std::string> g_projectCalls;
}  // namespace

extern "C" __declspec(dllexport) INT4 mInYieldLoop(void) { return 1; }
extern "C" __declspec(dllexport) void mShowEmbeddedGraphs(MHWND, const char* file) {
  g_projectCalls.push_back(std::string("show ") + file);
}
extern "C" __declspec(dllexport) INT4 mOpenEmbeddedGraph(const char* file) {
  g_projectCalls.push_back(std::string("open ") + file);
  return 1;
}

extern "C" __declspec(dllexport) void mQvxError(const INT4* number, const INT4* severity) {
  g_recorded.emplace_back(*number, *severity);
}
// The count follows g_recorded, so one recorded error makes the query return 1 until the vector is
// cleared.
extern "C" __declspec(dllexport) INT4 mQueryQvxError(void) { return static_cast<INT4>(g_recorded.size()); }
extern "C" __declspec(dllexport) INT4 mOKToDisplayPopupMenu(void) { return 0; }
extern "C" __declspec(dllexport) INT4 mUnitsInUnit(void) { return 6; }
extern "C" __declspec(dllexport) INT4 mUnitsInTTY(void) { return 6; }
extern "C" __declspec(dllexport) INT4 mGetLstCmd(char* buffer, INT4 length) {
  // The rest of the buffer is filled with blanks and no terminator is written; the text's 10
  // characters are given by the return value. The buffer must hold at least those 10.
  std::memset(buffer, ' ', static_cast<size_t>(length));
  std::memcpy(buffer, "PLOT C1*C2", 10);
  return 10;
}

namespace {

TEST(HostCallbacks, AProjectChosenInTheOpenDialogOpensTheGraphTheHostOffers) {
  struct Case {
    const char* name;
    bool project;
  } cases[] = {
      {"C:\\data\\survey.qxj", true},
      {"C:\\data\\SURVEY.QXJ", true},
      {"C:\\data\\old.QxJ.bak", true},  // the name contains ".QXJ"
      {"C:\\data\\plot.qxg", false},
      {"C:\\qxj\\plot.qxg", false},
  };
  for (const Case& c : cases) {
    g_projectCalls.clear();
    EXPECT_EQ(mGraphOpenFromProject(nullptr, c.name), c.project) << c.name;
    // The order matters: the project's graphs are shown first and the graph is opened second, both
    // with the unchanged name. A name that is no project must reach neither export.
    const std::vector<std::string> expected =
        c.project ? std::vector<std::string>{std::string("show ") + c.name, std::string("open ") + c.name}
                  : std::vector<std::string>{};
    EXPECT_EQ(g_projectCalls, expected) << c.name;
  }
}

TEST(HostCallbacks, ExportedCallBacksAreCalled) {
  g_recorded.clear();
  mHostQvxError(49, 3);
  ASSERT_EQ(g_recorded.size(), 1u);
  EXPECT_EQ(g_recorded[0], std::make_pair(49, 3));
  EXPECT_EQ(mHostQueryQvxError(), 1);
  EXPECT_EQ(mHostOKToDisplayPopupMenu(), 0);
  EXPECT_EQ(mHostInYieldLoop(), 1);
  EXPECT_EQ(mHostUnitsInUnit(), 6);
  char text[256];
  EXPECT_EQ(mHostGetLstCmd(text), 10);
  // Two characters past the returned length are compared too, which shows that the blank padding
  // arrives in the caller's buffer.
  EXPECT_EQ(std::string(text, 12), "PLOT C1*C2  ");
  EXPECT_EQ(mHostGEChangeBook(nullptr), 0);  // not exported here: its table value
}

TEST(ErrorFilter, RecordsAndReportsByCode) {
  const char* fontA[] = {"warning", "If a font is scaleable, 'vspace' should be the vspace-to-Aheight ratio"};
  const char* fontB[] = {"warning", "A scaleable font (Aheight=0) should not have a 'specific' name"};
  const char* other[] = {"Segment not found."};
  struct Case {
    const char* what;
    int specific, severity, count;
    const char* const* messages;
    bool recorded;
  } cases[] = {
      {"information", 7, 0, 1, other, false},
      {"font warning A", 2, 1, 2, fontA, false},
      {"font warning B", 2, 1, 2, fontB, false},
      {"code 2, one text", 2, 1, 1, other, true},
      {"code 143", 143, 2, 1, other, true},
      {"other error", 40, 2, 1, other, true},
  };
  for (const Case& c : cases) {
    g_recorded.clear();
    // The arguments after the category are the code, the severity and the message count; severity
    // 0 alone is enough to leave nothing recorded.
    mGEErrorFilter(1, c.specific, c.severity, c.count, c.messages, 0, nullptr);
    if (c.recorded) {
      ASSERT_EQ(g_recorded.size(), 1u) << c.what;
      // The recorder gets the fixed pair 0 and 3, whatever code and severity the error came with.
      EXPECT_EQ(g_recorded[0], std::make_pair(0, 3)) << c.what;
    } else {
      EXPECT_TRUE(g_recorded.empty()) << c.what;
    }
  }
}

}  // namespace
