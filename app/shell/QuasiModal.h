// The quasi-modal window: a small captioned window that tells the user a long
// operation is running and, when asked, offers a Cancel button, while the
// operation goes on in the same thread and pumps the messages itself. Its owner
// is disabled while it is up; the operation polls mIsQuasiModalCancelled. Its
// class is registered while one of these windows exists (the "Yielding." notice
// and a printing cancel box may be up together).
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Flags: show a Cancel button.
inline constexpr UINT4 kQuasiModalCancel = 1;

// The new window, shown and focused over its disabled owner; null on failure.
HWND mCreateQuasiModal(HWND owner, const char* text, const char* caption, UINT4 flags);
// 1 once the user cancelled.
INT4 mIsQuasiModalCancelled(HWND window);
// Enables and focuses the owner again and destroys the window.
void mDestroyQuasiModal(HWND window);
