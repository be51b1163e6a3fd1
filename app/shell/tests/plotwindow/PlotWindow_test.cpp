// A PLOT typed at the Session prompt, as a user sees it: the session runs with a
// shown MDI frame as the graph library's host, the command builds its graph window
// through qvxgraf.dll, and the window's pixels on the screen are those of the
// drawing library's own software render of the same tree, before and after the
// window is resized.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qvxdraw.h"
#include "screen_pixels.h"
#include "shell/tests/graph_session_test_support.h"

namespace plot_window_test {

using graphsession::Pump;
using drawtest::BufferRender;
using drawtest::ClientSize;
using drawtest::Differing;
using drawtest::Pixels;
using drawtest::ScreenPixels;

size_t NotWhite(const Pixels& p) {
  size_t n = 0;
  for (uint32_t v : p) n += v != 0xFFFFFF;
  return n;
}

TEST(PlotWindow, APlotTypedAtThePromptShowsTheDrawingLibrarysRenderOfItsTree) {
  graphsession::GraphSession session;
  const char* const lines[] = {"SET C1", "1 2 3 4 5", "END", "SET C2", "2 5 1 4 3", "END", "PLOT C2*C1"};
  ASSERT_TRUE(graphsession::Run(session, "PlotWindowFrame", lines))
      << "the graph library needs the test display\n" << graphsession::Boxes();
  const std::string& text = session.transcript;
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
  EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;

  HWND graph = GetWindow(graphsession::Client(), GW_CHILD);
  ASSERT_NE(graph, nullptr) << "the plot has its window\n" << text << graphsession::Boxes();
  EXPECT_TRUE(IsWindowVisible(graph));
  HWND container = GetDlgItem(graph, 101);
  ASSERT_NE(container, nullptr);
  for (const SIZE& outer : {SIZE{520, 420}, SIZE{700, 380}}) {
    SetWindowPos(graph, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    UpdateWindow(container);
    Pump();
    const SIZE size = ClientSize(container);
    ASSERT_GT(size.cx, 100);
    const Pixels shown = ScreenPixels(container, size);
    // "?Current" names the driver segment of the current graph, the one shown.
    const Pixels rendered = BufferRender("?Current", size);
    EXPECT_GT(NotWhite(rendered), 500u) << "the frame, the points and the labels are drawn";
    EXPECT_EQ(Differing(shown, rendered), 0u) << size.cx << " x " << size.cy;
  }

  graphsession::End(session);
}

}  // namespace plot_window_test
