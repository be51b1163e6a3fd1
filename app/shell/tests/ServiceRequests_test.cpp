// The frame's service request (message 10024) from another program on the desktop:
// a second process, servicepeer, posts it to the frame with the address of a table
// of this program, while the frame's thread waits in its own loop, in a modal
// dialog box or in a popup menu; no loop hands it to the frame, and the table keeps
// what it held. A request sent from the program's own thread is still answered.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "shell/BackDoorMenu.h"
#include "shell/ShellFrame.h"
#include "shell/tests/frame_test_support.h"

namespace servicerequests_test {

constexpr UINT kMarker = WM_APP + 77;
constexpr DWORD kDeadlineMs = 30000;

// The table a request names: every slot (and one beyond) holds its own address
// until something writes it.
struct Table {
  void* slots[kBackDoorServiceCount + 1];
  Table() { Reset(); }
  void Reset() {
    for (void*& slot : slots) slot = &slot;
  }
  int Written() const {
    int n = 0;
    for (void* const& slot : slots) n += slot != &slot;
    return n;
  }
};

// The window the peer posts its marker to, after the request: the marker's arrival
// says that the request has gone through the loop that took it.
bool g_markerCame = false;
LRESULT CALLBACK MarkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMarker) {
    g_markerCame = true;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string Hex(const void* value) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value)));
  return text;
}

// The peer, started to post the request for the table to the frame; its process.
HANDLE g_peer = nullptr;
void StartPeer(HWND frame, const Table& table, HWND marker) {
  std::string line = "\"" + mProgramFolderPath("servicepeer.exe") + "\" " + Hex(frame) + " " + Hex(table.slots) +
                     " " + Hex(marker) + " " + std::to_string(kMarker);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return;
  CloseHandle(process.hThread);
  g_peer = process.hProcess;
}

// The peer's exit status once it has ended, -1 when it did not start or end.
int PeerStatus() {
  if (!g_peer) return -1;
  DWORD status = STILL_ACTIVE;
  if (WaitForSingleObject(g_peer, kDeadlineMs) == WAIT_OBJECT_0) GetExitCodeProcess(g_peer, &status);
  CloseHandle(g_peer);
  g_peer = nullptr;
  return status == STILL_ACTIVE ? -1 : static_cast<int>(status);
}

// The loop the frame's thread runs while the peer posts.
enum class Loop { kOwn, kDialogBox, kPopupMenu };

class ServiceRequests : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MarkerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvxTestMarker";
    RegisterClassA(&wc);
    marker_ = CreateWindowA("QvxTestMarker", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(marker_, nullptr);
  }
  void TearDown() override {
    if (marker_) DestroyWindow(marker_);
    UnregisterClassA("QvxTestMarker", GetModuleHandleA(nullptr));
    FrameTest::TearDown();
  }

  // The peer's post of a request for the table while the thread runs the loop: the
  // peer's exit status; false in `came` when the marker did not come in time.
  int PostWhileIn(Loop loop, const Table& table, bool& came);

  HWND marker_ = nullptr;
};

// The thread's own loop: the frame's wait for input takes and dispatches each message.
void RunOwnLoop() {
  frametest::PumpUntil([] { return g_markerCame; }, kDeadlineMs);
}

// A modal loop of the system's, which ends once the marker has come (or at the
// deadline): the start of the loop starts the peer, so that the peer posts while it runs.
struct ModalRun {
  HWND frame, marker;
  const Table* table;
  Loop loop;
  ULONGLONG deadline;
  HWND box = nullptr;
};
ModalRun* g_modal = nullptr;

void CALLBACK ModalTick(HWND, UINT, UINT_PTR, DWORD) {
  ModalRun& run = *g_modal;
  if (!g_peer && run.deadline == 0) {
    run.deadline = GetTickCount64() + kDeadlineMs;
    StartPeer(run.frame, *run.table, run.marker);
    return;
  }
  if (!g_markerCame && GetTickCount64() < run.deadline) return;
  if (run.loop == Loop::kDialogBox && run.box) EndDialog(run.box, IDOK);
  if (run.loop == Loop::kPopupMenu) EndMenu();
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    g_modal->box = dialog;
    return TRUE;
  }
  return FALSE;
}

// An empty dialog box made from a template in memory.
struct alignas(4) BoxTemplate {
  DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 10, 10, 120, 40};
  WORD menu = 0, windowClass = 0, title = 0;
};

int ServiceRequests::PostWhileIn(Loop loop, const Table& table, bool& came) {
  g_markerCame = false;
  if (loop == Loop::kOwn) {
    StartPeer(frame_, table, marker_);
    RunOwnLoop();
  } else {
    ModalRun run{frame_, marker_, &table, loop, 0};
    g_modal = &run;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &ModalTick);
    if (loop == Loop::kDialogBox) {
      BoxTemplate box;
      DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &box.dialog, frame_, &BoxProc, 0);
    } else {
      const HMENU menu = CreatePopupMenu();
      AppendMenuA(menu, MF_STRING, 1, "Item");
      SetForegroundWindow(frame_);
      TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, frame_, nullptr);
      DestroyMenu(menu);
    }
    KillTimer(nullptr, timer);
    g_modal = nullptr;
  }
  came = g_markerCame;
  return PeerStatus();
}

// The request posted from the other process reaches no procedure, in whatever loop
// the frame's thread runs, and writes nothing into the table.
TEST_F(ServiceRequests, ARequestPostedFromAnotherProgramWritesNothing) {
  const struct {
    const char* name;
    Loop loop;
  } loops[] = {{"the frame's own loop", Loop::kOwn},
               {"a modal dialog box", Loop::kDialogBox},
               {"a popup menu", Loop::kPopupMenu}};
  for (const auto& c : loops) {
    Table table;
    bool came = false;
    EXPECT_EQ(PostWhileIn(c.loop, table, came), 0) << c.name;
    EXPECT_TRUE(came) << c.name << ": the marker did not come";
    EXPECT_EQ(table.Written(), 0) << c.name;
  }
}

// What the guard stands between: without it the same posted request fills the
// table, as a posted message reaches the procedure like a call of its own thread.
TEST_F(ServiceRequests, WithoutTheGuardThePostedRequestWouldFillTheTable) {
  mGuardPostedServiceRequests(false);
  Table table;
  bool came = false;
  const int status = PostWhileIn(Loop::kOwn, table, came);
  mGuardPostedServiceRequests(true);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(came);
  EXPECT_EQ(table.Written(), kBackDoorServiceCount);
}

// A plug-in of the program's own thread sends the request: the frame answers it
// with the 23 services while the guard stands, and writes nothing beyond them.
TEST_F(ServiceRequests, ARequestSentFromTheProgramsThreadIsAnswered) {
  Table table;
  EXPECT_EQ(SendMessageA(frame_, kBackDoorServicesMessage, 0, reinterpret_cast<LPARAM>(table.slots)),
            kBackDoorServiceCount);
  void* expected[kBackDoorServiceCount] = {};
  mGetBackDoorServices(expected);
  for (int slot = 0; slot < kBackDoorServiceCount; ++slot) EXPECT_EQ(table.slots[slot], expected[slot]) << slot;
  EXPECT_EQ(table.slots[kBackDoorServiceCount], &table.slots[kBackDoorServiceCount]);
}

}  // namespace servicerequests_test
