// Taking one worksheet out of a project file: the worksheet item chosen in the
// project's item list (the workspace's chosen item) is read into a worksheet of its
// own, as the Open Worksheet dialog does when given a project file.
#pragma once
#include <string>

#include "qvxtypes.h"

// Reads the chosen worksheet item of the project into the worksheet of the title it
// was saved under (after the reopen question), the current worksheet when it is
// fresh and alone, or a new one, and reports it in the Session window. A worksheet
// saved from a file takes that file's name in the current folder: the project can
// never name a file elsewhere. 1 when an item was read (whatever the outcome of the
// load), 0 when nothing was done.
INT4 mRetrieveProjectWorksheetItem(MHWND owner, const char* project);

// The Session line of a project worksheet that loaded: the plain line with the
// project's path when the worksheet has no saving time, else the title, the path
// and the weekday, month, day and year of the saving time.
std::string mProjectWorksheetLine(const std::string& title, const std::string& project, INT4 saved);
