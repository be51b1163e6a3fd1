// The program's start of qvxgraf.dll: the library is loaded by name and handed the
// program's handles; a missing handle shows the assertion box and the start goes
// on; the graph window classes are registered from the library.
#include "graph/elements/GraphLibraryInit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphlib/GraphLibraryServices.h"
#include "qvxbase.h"

namespace {

std::vector<std::string> g_boxes;
INT4 RecordBox(MHWND, const char* text, const char* caption, UINT4) {
  g_boxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return IDOK;
}

class GraphLibraryInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = qvxSetPromptHook(&RecordBox);
    g_boxes.clear();
    window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    cursors_ = mCursorInit(GetModuleHandleA(nullptr));
  }
  void TearDown() override {
    mCursorTerminate(cursors_);
    DestroyWindow(window_);
    qvxSetPromptHook(previous_);
  }
  GraphHostHandles Handles() const {
    GraphHostHandles h;
    h.cursorStack = cursors_;
    h.client = window_;
    h.frame = window_;
    h.instance = GetModuleHandleA(nullptr);
    return h;
  }
  QVXPROMPTHOOK previous_ = nullptr;
  HWND window_ = nullptr;
  MHANDLE cursors_ = nullptr;
};

TEST_F(GraphLibraryInitTest, LoadsTheLibraryAndHandsItTheHandles) {
  EXPECT_EQ(mGraphLibraryInit(Handles()), 1);
  EXPECT_TRUE(g_boxes.empty());
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  ASSERT_NE(library, nullptr);
  // The library now answers the engine's entries.
  EXPECT_NE(GetProcAddress(library, "_HM_GET_ASPECT_RATIO@8"), nullptr);
}

TEST_F(GraphLibraryInitTest, EachMissingHandleShowsTheAssertionBox) {
  struct Case {
    void (*clear)(GraphHostHandles&);
    const char* expression;
  } cases[] = {
      {[](GraphHostHandles& h) { h.cursorStack = nullptr; }, "mCursor"},
      {[](GraphHostHandles& h) { h.client = nullptr; }, "hWndClient"},
      {[](GraphHostHandles& h) { h.frame = nullptr; }, "hWndFrame"},
      {[](GraphHostHandles& h) { h.instance = nullptr; }, "hInst"},
  };
  for (const Case& c : cases) {
    g_boxes.clear();
    GraphHostHandles h = Handles();
    c.clear(h);
    EXPECT_EQ(mGraphLibraryInit(h), 1) << c.expression;
    ASSERT_EQ(g_boxes.size(), 1u) << c.expression;
    EXPECT_NE(g_boxes[0].find("GraphWrap"), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find(c.expression), std::string::npos) << g_boxes[0];
  }
  // A preference set is not among the checked handles.
  g_boxes.clear();
  GraphHostHandles h = Handles();
  h.prefs = nullptr;
  mGraphLibraryInit(h);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(GraphLibraryInitTest, GraphWindowClassesComeFromTheLibrary) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  ASSERT_EQ(mRegisterGraphClasses(self, 1), 1);
  WNDCLASSA c{};
  EXPECT_TRUE(GetClassInfoA(self, "GraphChild", &c));
  ASSERT_TRUE(GetClassInfoA(self, "GraphContainer", &c));
  EXPECT_EQ(reinterpret_cast<void*>(c.lpfnWndProc),
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("qvxgraf.dll"), "_ContainerWndProc@16")));
}

// Once the library is loaded the program's placement of new graph windows is the
// library's own, and its close-all answer and the editor's mode come from the
// library (no graphs: yes, and no mode).
TEST_F(GraphLibraryInitTest, ProgramEntriesBindToTheLoadedLibrary) {
  ASSERT_EQ(mGraphLibraryInit(Handles()), 1);
  mSetGraphWindowPlacement(10, 20, 300, 200);
  using Get = void(INT4*, INT4*, INT4*, INT4*);
  auto* get = reinterpret_cast<Get*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("qvxgraf.dll"), "mGetGraphWindowPlacement")));
  ASSERT_NE(get, nullptr);
  INT4 x = 0, y = 0, w = 0, h = 0;
  get(&x, &y, &w, &h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(L_OK_TO_CLOSE_ALL_GRAPHS(), 1);
  NOTE_GRAPHICS_PAUSE(0);
  EXPECT_EQ(mGraphicsPauseNoted(), 0);
  EXPECT_EQ(mGEGetMode(), -1) << "no editor book is active";
}

}  // namespace
