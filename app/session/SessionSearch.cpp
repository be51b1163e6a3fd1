// Find and replace over the Session text (see SessionSearch.h); the search itself
// and the replacement at the caret are the editor's.
#include "session/SessionSearch.h"

#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerSearch.h"

namespace {

constexpr WORD kTextSize = 256;

struct FindDialog {
  FINDREPLACEA record{};
  HWND window = nullptr;
  char text[kTextSize] = "";
  bool down = true;
  bool matchCase = false;
  bool first = false;  // the next search is the first since the dialog opened
};

struct ReplaceDialog {
  FINDREPLACEA record{};
  HWND window = nullptr;
  char text[kTextSize] = "";
  char replacement[kTextSize] = "";
  bool matchCase = false;
  bool first = false;
  bool found = false;  // the last search of the dialog found a match
};

FindDialog g_find;
ReplaceDialog g_replace;

// A dialog's record, owned by the Session window; custom data 1 for the find
// dialog, 0 for the replace dialog, so that the handler knows which sent a message.
FINDREPLACEA Record(HWND owner, char* findWhat, LPARAM which) {
  FINDREPLACEA record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.lpstrFindWhat = findWhat;
  record.wFindWhatLen = kTextSize;
  record.lCustData = which;
  return record;
}

// A search of the Session text; a failed one gives the information beep.
bool Search(char* text, bool matchCase, char direction, bool first) {
  if (!mSessionSelectEditor()) return false;
  const bool found = TerSearchNext(text, matchCase ? 1 : 0, direction, first ? 1 : 0) != 0;
  if (!found) TerBeep();
  return found;
}

void Replace() {
  if (mSessionSelectEditor())
    TerReplaceFound(g_replace.text, g_replace.replacement, 0, g_replace.first ? 1 : 0, g_replace.matchCase ? 1 : 0);
}

}  // namespace

UINT mSessionFindReplaceMessageId() {
  static const UINT id = RegisterWindowMessageA(FINDMSGSTRINGA);
  return id;
}

HWND mSessionOpenFindReplace(HWND window, UINT command) {
  mSessionFindReplaceMessageId();
  if (command == 6120) {
    if (g_find.window) return nullptr;
    g_find.record = Record(window, g_find.text, 1);
    g_find.record.Flags = FR_HIDEWHOLEWORD | (g_find.down ? FR_DOWN : 0) | (g_find.matchCase ? FR_MATCHCASE : 0);
    g_find.window = FindTextA(&g_find.record);
    g_find.first = true;
    return g_find.window;
  }
  if (command == 6125) {
    if (g_replace.window) return nullptr;
    g_replace.record = Record(window, g_replace.text, 0);
    g_replace.record.lpstrReplaceWith = g_replace.replacement;
    g_replace.record.wReplaceWithLen = kTextSize;
    g_replace.record.Flags = FR_HIDEWHOLEWORD | FR_DOWN | (g_replace.matchCase ? FR_MATCHCASE : 0);
    g_replace.window = ReplaceTextA(&g_replace.record);
    g_replace.first = true;
    return g_replace.window;
  }
  return nullptr;
}

LRESULT mSessionFindReplaceMessage(HWND /*window*/, const FINDREPLACEA* record) {
  if (record == nullptr) return 0;
  const bool findDialog = record->lCustData == 1;
  const DWORD flags = record->Flags;
  if (flags & FR_DIALOGTERM) {
    if (findDialog) {
      g_find.window = nullptr;
      g_find.first = false;
      g_find.matchCase = (flags & FR_MATCHCASE) != 0;
      g_find.down = (flags & FR_DOWN) != 0;
    } else {
      g_replace.window = nullptr;
      g_replace.first = false;
      g_replace.found = false;
      g_replace.matchCase = (flags & FR_MATCHCASE) != 0;
    }
    return 0;
  }
  if (findDialog) {
    if (flags & FR_FINDNEXT) {
      Search(g_find.text, (flags & FR_MATCHCASE) != 0, (flags & FR_DOWN) ? 'F' : 'B', g_find.first);
      g_find.first = false;
    }
    return 0;
  }
  // The replace dialog's record points at its own buffers, which hold its texts.
  const bool matchCase = (flags & FR_MATCHCASE) != 0;
  g_replace.matchCase = matchCase;
  if (flags & FR_FINDNEXT) {
    g_replace.found = Search(g_replace.text, matchCase, 'F', g_replace.first);
  } else if (flags & FR_REPLACE) {
    if (!g_replace.found) {
      TerBeep();
    } else {
      Replace();
      g_replace.found = Search(g_replace.text, matchCase, 'F', false);
    }
  } else if (flags & FR_REPLACEALL) {
    if (!g_replace.found) {
      g_replace.found = Search(g_replace.text, matchCase, 'F', g_replace.first);
      g_replace.first = false;
    }
    while (g_replace.found) {
      Replace();
      if (!mSessionSelectEditor()) break;
      g_replace.found = TerSearchNext(g_replace.text, matchCase ? 1 : 0, 'F', 0) != 0;
    }
  }
  g_replace.first = false;
  return 0;
}

void mSessionFindNext() {
  // While the dialog is open its record holds the current choices.
  const DWORD flags = g_find.window ? g_find.record.Flags
                                    : (g_find.matchCase ? FR_MATCHCASE : 0) | (g_find.down ? FR_DOWN : 0);
  Search(g_find.text, (flags & FR_MATCHCASE) != 0, (flags & FR_DOWN) ? 'F' : 'B', false);
}

INT4 mSessionHasFindText() { return g_find.text[0] != 0; }

HWND mSessionFindReplaceDialog() { return g_find.window ? g_find.window : g_replace.window; }
