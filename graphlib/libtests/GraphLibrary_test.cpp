// qvxgraf's exports, set-up rules and the table rules that need no window.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "GraphWindowWnd.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {

TEST(GraphLibrary, EveryExportIsFoundByName) {
  std::ifstream def(QVXGRAF_DEF_FILE);
  ASSERT_TRUE(def.good()) << QVXGRAF_DEF_FILE;
  HMODULE dll = LoadLibraryA("qvxgraf.dll");
  ASSERT_NE(dll, nullptr) << "qvxgraf.dll must be built beside the test program";
  std::string line;
  while (std::getline(def, line)) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name) || name[0] == ';' || name == "LIBRARY" || name == "EXPORTS") continue;
    EXPECT_NE(GetProcAddress(dll, name.c_str()), nullptr) << name;
  }
  EXPECT_NE(GetProcAddress(dll, "_HM_INITIALIZE_HOOPS@4"), nullptr);
  FreeLibrary(dll);
}

TEST(GraphLibrary, TheCursorOverAGraphFollowsTheEditorsMode) {
  struct Case {
    INT2 mode;
    bool onHandle, acting;
    UINT4 cursor;  // 0: the arrow
  } cases[] = {
      {0, false, false, 0}, {0, true, true, 0},                         // view mode: always the arrow
      {1, false, false, 0}, {1, true, false, 202}, {1, false, true, 203}, // edit mode
      {1, true, true, 202},                                               // a handle wins over a figure
      {3, true, false, 202}, {3, false, true, 203}, {3, false, false, 0}, // layout mode as edit mode
  };
  for (const Case& c : cases)
    EXPECT_EQ(mGEClientCursor(c.mode, c.onHandle, c.acting), c.cursor)
        << c.mode << " " << c.onHandle << " " << c.acting;
}

TEST(GraphLibrary, IndicatorFlagsByPosition) {
  struct Case {
    INT4 n;
    bool on;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {10, false}};
  for (const Case& c : cases) EXPECT_EQ(mIndicatorFlagOf("0010", c.n), c.on) << c.n;
  EXPECT_FALSE(mIndicatorFlagOf(std::string(512, '1'), 2));  // a text of 512 or more turns all off
}

TEST(GraphLibrary, DebugOffClearsItsBitsFromEveryDriverValue) {
  GraphLibraryState& s = mGraphLibraryState();
  s.debugOn = 0;
  s.debugOff = 1024;
  for (UINT4 context : {0u, 0x2000u, 0x80050u, 0x40060u, 0x160060u})
    EXPECT_EQ(mGraphDebugValue(context), (0x8400u | context) & ~0x400u) << context;
  s.debugOff = 0;
  EXPECT_EQ(mGraphDebugValue(0x2000), 0xA400u);
}

TEST(GraphLibrary, AspectFitsInsideTheClientArea) {
  struct Case {
    float aspect;
    INT4 width, height;
  } cases[] = {{0.75F, 600, 450}, {2.0F, 300, 600}, {1.0F, 600, 600}};
  for (const Case& c : cases) {
    INT4 width = 600, height = 600;
    mGraphFitAspect(c.aspect, 1, 1, width, height);
    EXPECT_EQ(width, c.width) << c.aspect;
    EXPECT_EQ(height, c.height) << c.aspect;
  }
}

TEST(GraphLibrary, NeverAPauseAfterAGraph) {
  EXPECT_EQ(L_SHOULD_PAUSE_FOR_GRAPH(), 0);
  INT4 flag = 0;
  NOTE_GRAPHICS_PAUSE(&flag);
  EXPECT_EQ(L_SHOULD_PAUSE_FOR_GRAPH(), 0);
}

TEST(GraphLibrary, StartingGraphicsSetsUpTheDrawingSystem) {
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  EXPECT_EQ(flag, 1);
  // qvxdraw's window driver reports version "2.0", kept times 1.000001.
  EXPECT_NEAR(mGraphLibraryState().driverVersion, 2.000002, 1e-12);
  EXPECT_EQ(mGraphLibraryState().currentGraph, -1);
}

// The solid-fill rule reached through its export: a solid face in its edge's colour
// becomes a hatch, one in another colour stays solid, and nothing changes while
// "SolidFill" is off or absent.
TEST(GraphLibrary, SolidFillRule) {
  using Rule = void (*)();
  HMODULE dll = LoadLibraryA("qvxgraf.dll");
  ASSERT_NE(dll, nullptr);
  ASSERT_NE(GetProcAddress(dll, "_HM_SOLID_FILL_KLUDGE@0"), nullptr);
  FreeLibrary(dll);
  struct Case {
    const char* option;  // nullptr: none set
    INT4 edge, face;
    const char* pattern;
  } cases[] = {
      {"SolidFill =         1", 3, 3, "/"},
      {"SolidFill =         1", 3, 4, "solid"},
      {"SolidFill =         0", 3, 3, "#"},
      {nullptr, 3, 3, "#"},
  };
  const Rule rule = &HM_SOLID_FILL_KLUDGE;
  for (const Case& c : cases) {
    qd_reset_system();
    mDLOpenSegment("/solid");
    if (c.option) mDLSetUserOptions(c.option);
    mDLSetColorByIndex("edge", c.edge);
    mDLSetColorByIndex("face", c.face);
    mDLSetFacePattern("#");
    rule();
    char pattern[32] = {};
    mDLShowFacePattern(pattern, sizeof pattern);
    EXPECT_STREQ(pattern, c.pattern) << (c.option ? c.option : "(none)") << " " << c.edge << " " << c.face;
    mDLCloseSegment();
  }
  qd_reset_system();
}

}  // namespace
