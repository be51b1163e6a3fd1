// Finding and reading the File menu's dialogs in window tests: the dialog of the
// test's thread that holds a control (a common dialog's child dialog included), and
// the text of a dialog item.
#pragma once
#include <windows.h>

#include <string>

namespace filedialogtest {

// The dialog of this thread (or the child dialog of a common dialog) that holds the
// control `id`, and also the control `alsoId` when it is not 0; null when none does.
inline HWND DialogWith(int id, int alsoId = 0) {
  struct Search {
    int id, alsoId;
    HWND found;
  } search{id, alsoId, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // A common dialog holds the program's controls in a child dialog.
        for (HWND candidate = window; candidate;
             candidate = FindWindowExA(window, candidate == window ? nullptr : candidate, "#32770", nullptr)) {
          if (!GetDlgItem(candidate, s->id) || (s->alsoId && !GetDlgItem(candidate, s->alsoId))) continue;
          s->found = candidate;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::string ItemText(HWND dialog, int id) {
  char text[1100] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace filedialogtest
