// The embedding server's frame driven by messages, and the server program itself
// started as COM starts it and as a user does.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "GeApp.h"
#include "GeServer.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"

namespace server_frame_test {

std::string ItemText(HMENU menu, UINT id) {
  char text[256] = {};
  GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool Grayed(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND) {
  return (GetMenuState(menu, id, flags) & MF_GRAYED) != 0;
}

TEST(ServerCommandLine, TheEmbeddingSwitchIsFoundInAnyCase) {
  struct Case {
    const char* line;
    bool embedding;
  };
  const Case cases[] = {
      {"-Embedding", true}, {"/EMBEDDING", true}, {"-embedding", true}, {"/eMbEdDiNg", true},
      {"file.qgf -Embedding", true}, {"", false}, {"Embedding", false}, {"-Embed", false},
  };
  for (const Case& c : cases) EXPECT_EQ(QvxGeApp::IsEmbeddingCommandLine(c.line), c.embedding) << c.line;
  EXPECT_FALSE(QvxGeApp::IsEmbeddingCommandLine(nullptr));
}

TEST(ServerErrors, TheFirstReportIsKeptUntilItIsQueried) {
  EXPECT_EQ(mGeQueryError(), 0);
  mGeReportError(24, 3);
  mGeReportError(7, 1);
  EXPECT_EQ(mGeServer().errorNumber, 24);
  EXPECT_EQ(mGeServer().errorSeverity, 3);
  EXPECT_EQ(mGeQueryError(), 1);
  EXPECT_EQ(mGeQueryError(), 0);
  mGeReportError(7, 1);
  EXPECT_EQ(mGeServer().errorNumber, 7);
  EXPECT_EQ(mGeQueryError(), 1);
}

// One frame per program: the window classes register once.
class ServerFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    app_ = new QvxGeApp(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    ASSERT_TRUE(app_->Init());
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void TearDown() override { app_->m_bEmbedding = false; }
  static HMENU Menu() { return GetMenu(app_->m_hWndFrame); }
  static inline QvxGeApp* app_ = nullptr;
};

TEST_F(ServerFrame, AUserStartedFrameIsShownAndTitled) {
  char title[128] = {};
  GetWindowTextA(app_->m_hWndFrame, title, sizeof title);
  EXPECT_STREQ(title, "Quorvex Graph Editor");
  EXPECT_TRUE(IsWindowVisible(app_->m_hWndFrame));
  char cls[64] = {};
  GetClassNameA(app_->m_hWndFrame, cls, sizeof cls);
  EXPECT_STREQ(cls, "FrameClass");
  EXPECT_EQ(app_->m_dwRegister, 0u);  // nothing registered
  EXPECT_NE(app_->m_hAccel, nullptr);
}

TEST_F(ServerFrame, WithNoGraphTheFileItemsAndTheEditAndEditorMenusAreGray) {
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 0)), 0);
  HMENU menu = Menu();
  for (UINT id : {1015u, 101u, 1020u}) EXPECT_TRUE(Grayed(menu, id)) << id;
  EXPECT_FALSE(Grayed(menu, 140));
  EXPECT_FALSE(Grayed(menu, 145));
  for (int sub : {1, 2}) {
    HMENU popup = GetSubMenu(menu, sub);
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) EXPECT_TRUE(Grayed(popup, i, MF_BYPOSITION)) << sub << i;
  }
  // User-started: the window list's graph commands are there.
  EXPECT_FALSE(Grayed(menu, 5050));
  EXPECT_FALSE(Grayed(menu, 5055));
}

TEST_F(ServerFrame, InEmbeddingModeManageAndCloseAllAreGrayAndTheCloseBoxHidesTheFrame) {
  app_->m_bEmbedding = true;
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 3)), 3);
  EXPECT_TRUE(Grayed(Menu(), 5050));
  EXPECT_TRUE(Grayed(Menu(), 5055));
  SendMessageA(app_->m_hWndFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  ASSERT_TRUE(IsWindow(app_->m_hWndFrame));
  EXPECT_FALSE(IsWindowVisible(app_->m_hWndFrame));
  ShowWindow(app_->m_hWndFrame, SW_SHOWNORMAL);
}

TEST_F(ServerFrame, PasteOfTextReachesNoNewWindowAndLeavesTheClipboardClosed) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 3);
  memcpy(GlobalLock(text), "hi", 3);
  GlobalUnlock(text);
  SetClipboardData(CF_TEXT, text);
  CloseClipboard();
  SendMessageA(app_->m_hWndFrame, WM_COMMAND, 4030, 0);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_EQ(GetWindow(app_->m_hWndClient, GW_CHILD), nullptr);
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 1)), 1);
  EXPECT_EQ(ItemText(Menu(), 4030), "&Paste\tCtrl+V");
}

// The server program as COM starts it: hidden, its class object registered, and
// gone once the last object is released.
TEST(ServerProgram, StartedForEmbeddingItServesDocumentsAndEndsWithTheLastOne) {
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  for (const char* sw : {"-embedding", "/Embedding"}) {
    std::string line = std::string("qvxgsrv.exe ") + sw;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA("qvxgsrv.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    WaitForInputIdle(pi.hProcess, 20000);
    HWND frame = nullptr;
    for (int i = 0; i < 200 && !frame; ++i, Sleep(50)) frame = FindWindowA("FrameClass", "Embedded Quorvex Graph Editor");
    ASSERT_NE(frame, nullptr) << sw;
    EXPECT_FALSE(IsWindowVisible(frame));
    IOleObject* object = nullptr;
    HRESULT hr = E_FAIL;
    for (int i = 0; i < 100 && FAILED(hr); ++i, Sleep(50))
      hr = CoCreateInstance(kGraphDocumentClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                            reinterpret_cast<void**>(&object));
    ASSERT_EQ(hr, S_OK) << sw;
    CLSID id{};
    EXPECT_EQ(object->GetUserClassID(&id), S_OK);
    EXPECT_TRUE(IsEqualCLSID(id, kGraphDocumentClass));
    EXPECT_EQ(object->DoVerb(1, nullptr, nullptr, 0, nullptr, nullptr), OLEOBJ_S_INVALIDVERB);
    object->Release();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0) << sw;
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  OleUninitialize();
}

}  // namespace server_frame_test
