// The caret in a window of the Session window's class style, which keeps a device
// context of its own whose origins the editor sets to the text area: whatever the
// window paints, types or appends, no trace of the caret stays behind, so that the
// window's pixels with the caret hidden are those of a fresh paint.
#include <functional>
#include <string>
#include <vector>

#include "session/editor/TerInterface.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

class CaretTest : public EditorTest {
 protected:
  // An editor window shown, of a class with the Session window's style.
  HWND CreateOwnDc() {
    static const bool registered = [] {
      WNDCLASSA c{};
      c.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
      c.lpfnWndProc = TerWndProc;
      c.hInstance = GetModuleHandleA(nullptr);
      c.lpszClassName = "TerClassOwnDc";
      return RegisterClassA(&c) != 0;
    }();
    if (!registered) return nullptr;
    TerCreateParams p = Params();
    HWND window = CreateWindowA("TerClassOwnDc", "editor", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, p.x, p.y,
                                p.width, p.height, nullptr, nullptr, p.hInst, nullptr);
    if (!window) return nullptr;
    owned_.push_back(window);
    p.hTextWnd = window;
    return mTerCreate(p) ? window : nullptr;
  }
  void TearDown() override {
    for (HWND w : owned_) DestroyWindow(w);
    EditorTest::TearDown();
  }
  // The client area's pixels as the screen shows them (read through a common
  // context: the window's own has the editor's origins).
  static std::vector<COLORREF> Pixels(HWND window) {
    GdiFlush();
    RECT r{};
    GetClientRect(window, &r);
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
  }
  static size_t Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
  std::vector<HWND> owned_;
};

TEST_F(CaretTest, NoCaretIsLeftBehindWhereItStood) {
  HWND window = CreateOwnDc();
  ASSERT_TRUE(window);
  SetForegroundWindow(window);
  SetFocus(window);
  ASSERT_EQ(GetFocus(), window);
  SetText({"QVX > abc"}, 0, 9);
  // A screenful of lines with the prompt on the last row, where output is appended
  // without a full paint.
  std::vector<std::string> screenful(40, "output");
  screenful.push_back("QVX > ");
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a paint", [&] {
         InvalidateRect(window, nullptr, FALSE);
         UpdateWindow(window);
       }},
      {"typing", [&] { Type(window, "def"); }},
      {"the focus gone and back", [&] {
         SetFocus(nullptr);
         SetFocus(window);
       }},
      // Output appended on the last row waits for its full paint; a paint meanwhile
      // (the window uncovered, as when a dialog over it closes) clears the window, and
      // the caret then moves with a typed key.
      {"a paint while appended output waits, then a key", [&] {
         SetText(screenful, 40, 6);
         TerAppendText("more\nQVX > ", 0);
         InvalidateRect(window, nullptr, FALSE);
         UpdateWindow(window);
         Type(window, "x");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ASSERT_TRUE(HideCaret(window));
    const std::vector<COLORREF> shown = Pixels(window);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(Differences(shown, Pixels(window)), 0u);
    ShowCaret(window);
  }
}

}  // namespace
}  // namespace editortest
