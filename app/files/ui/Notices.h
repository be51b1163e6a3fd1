// Notices that can be switched off: the warnings before saving a worksheet in the
// Release 10 or Release 11 format and before adding a data file's or a graph
// file's content to the project. Each has OK, Cancel, Help and a check box that
// switches it off; OK keeps the box's choice under the notice's key of section
// "General" of the initialisation file, Cancel keeps nothing. One dialog procedure
// serves all four, told which by its creation argument, the notice's name.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

inline constexpr char kQvx10Notice[] = "QVX10_FILTERMSG";
inline constexpr char kQvx11Notice[] = "QVX11_FILTERMSG";
inline constexpr char kAddDataNotice[] = "ADDDATATOFILE";
inline constexpr char kAddGraphNotice[] = "ADDGRAPHTOFILE";

// Controls of the notices.
inline constexpr int kNoticeHelpButton = 9999;
inline constexpr int kNoticeCheckBox = 10038;

struct NoticeInfo {
  const char* name;       // creation argument
  const char* dialog;     // template
  const char* key;        // key of section "General"
  const char* checked;    // written by OK with the box checked
  const char* unchecked;  // written by OK with the box unchecked
  INT4 helpContext;
  const char* text;       // what the notice says
};

// The notice of that name; null for an unknown name.
const NoticeInfo* mFindNotice(const char* name);

// The end of a notice: OK writes the key's value for the box's state and gives 1;
// Cancel writes nothing and gives 2.
INT4 mNoticeAnswer(const NoticeInfo& notice, bool ok, bool boxChecked);

// Shows the notice of that name through the program's windows
// (TextFileWindows::showNotice): 1 for OK, 2 for Cancel; 1 for an unknown name.
INT4 mShowNotice(const char* name);

// The dialog procedure of the notices (creation argument: the notice's name; an
// unknown name keeps the notice of the previous dialog).
INT_PTR CALLBACK mNoticeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
