// Taking one worksheet or graph out of a project file: the item chosen in the
// project's item list (the workspace's chosen item) is read into a worksheet or a
// graph window of its own, as the Open Worksheet dialog does when given a project
// file, and the graph window library's Open Graph dialog through the two host
// call-backs below. Each reports in the Session window and then acts as Enter on
// its input line, so that the waiting interpreter goes on.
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

// The graph window library's host call-backs.
// Reads the chosen graph or optimization plot item of the project into a new graph
// window, after the add-graph notice (while "ShowAddGraphMsg" is not 0; cancelled:
// "* NOTE * Command cancelled."), and reports it. 1 when an item was read (whatever
// the outcome), 0 when nothing was done.
extern "C" __declspec(dllexport) INT4 mOpenEmbeddedGraph(const char* project);
// Lists the project's graphs (no worksheets) for a choice: the list's answer, or 0
// when the file is no project.
extern "C" __declspec(dllexport) INT4 mShowEmbeddedGraphs(MHWND owner, const char* project);

// The Session line of a graph item: the item's text from its eighth character on
// (empty for a shorter text) and the project's path.
std::string mProjectGraphLine(const std::string& item, const std::string& project);
