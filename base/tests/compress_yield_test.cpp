// The yield step: window messages waiting when a long compression starts are
// dispatched during the call, and a window procedure reached that way may itself
// compress and expand.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvxbase.h"

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so no system message can be
// mistaken for a ping.
constexpr UINT kPing = WM_APP + 17;
// The window procedure has no access to the fixture and reports through these two globals, which
// SetUp resets for each test.
int g_pings = 0;
bool g_nestedOk = false;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kPing) return DefWindowProcA(hwnd, message, wParam, lParam);
  g_pings++;
  // A nested round trip from inside the outer call uses streams of its own.
  const char text[] = "nested nested nested nested";
  void* packed = nullptr;
  size_t packedLength = 0;
  void* back = nullptr;
  size_t backLength = 0;
  // The chain stops at the first failure and leaves the later pointers null, which mvtDeAlloc
  // accepts, so both releases below hold in every case.
  g_nestedOk = mCompress(text, sizeof text, &packed, &packedLength, 4) == 1 &&
               mUncompress(packed, packedLength, &back, &backLength, 4) == 1 &&
               backLength == sizeof text && memcmp(back, text, sizeof text) == 0;
  mvtDeAlloc(packed);
  mvtDeAlloc(back);
  return 0;
}

class CompressYield : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvxCompressYieldTest";
    // The class is never unregistered, so a second test in the same process finds it already
    // there. That registration fails harmlessly and the window is still created.
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hwnd_);
    g_pings = 0;
    g_nestedOk = false;
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there may be no window.
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HWND hwnd_ = nullptr;
};

TEST_F(CompressYield, PendingMessagesAreDispatchedDuringTheCall) {
  std::vector<uint8_t> data(1 << 20);
  for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i * 7 / 5);
  for (auto fn : {mCompress, mUncompress}) {
    g_pings = 0;
    // Posting only queues the message. The test has no message loop, so the ping can be counted
    // only if the call dispatches it.
    ASSERT_TRUE(PostMessageA(hwnd_, kPing, 0, 0));
    void* out = nullptr;
    size_t length = 0;
    // The store level lets mUncompress take the same arbitrary bytes as mCompress.
    ASSERT_EQ(1, fn(data.data(), data.size(), &out, &length, COMPRESS_STORE));
    mvtDeAlloc(out);
    EXPECT_EQ(1, g_pings);
    EXPECT_TRUE(g_nestedOk);
  }
  // The same during a real compression.
  g_pings = 0;
  ASSERT_TRUE(PostMessageA(hwnd_, kPing, 0, 0));
  void* out = nullptr;
  size_t length = 0;
  ASSERT_EQ(1, mCompress(data.data(), data.size(), &out, &length, 4));
  mvtDeAlloc(out);
  EXPECT_EQ(1, g_pings);
}

TEST_F(CompressYield, AQuitRequestIsLeftForTheMessageLoop) {
  PostQuitMessage(3);
  std::vector<uint8_t> data(100000, 'q');
  void* out = nullptr;
  size_t length = 0;
  ASSERT_EQ(1, mCompress(data.data(), data.size(), &out, &length, 4));
  mvtDeAlloc(out);
  MSG msg;
  // WM_QUIT with exit code 3 must still be waiting after the call. Removing it here also keeps it
  // from reaching later tests on this thread.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
  EXPECT_EQ(3u, msg.wParam);
}

}  // namespace
