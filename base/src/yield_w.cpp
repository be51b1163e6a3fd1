// The yield step of the compression streams: lets the user interface handle the
// window messages waiting in the calling thread's queue.
#include <windows.h>

#include "alstream.h"

namespace qvxbase {

void YieldToMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A quit request belongs to the thread's own message loop: put it back and
    // stop, so that the program still ends when it was asked to during a call.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void YieldToMessagesWhenDue(uint64_t& lastYield) {
  const uint64_t now = GetTickCount64();
  if (lastYield != 0 && now - lastYield < kYieldInterval) return;
  lastYield = now == 0 ? 1 : now;
  YieldToMessages();
}

}  // namespace qvxbase
