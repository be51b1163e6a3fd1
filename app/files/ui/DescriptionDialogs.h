// The description of a worksheet or of the project (creator, dates and comments):
// edited for the current worksheet or the project, or shown read-only as a file
// holds it. What the dialog shows and what OK stores are the routines here; the
// dialog itself is one replaceable call of the File menu's dialogs
// (FileMenuDialogs::editDescription and showDescription), which the program
// answers with its "DESCRIPTION" dialog.
#pragma once
#include <string>

#include "qvxtypes.h"

struct DESCRIPTIONINFO;

// Help contexts of the description dialog: the project's, a file's shown
// read-only, and a worksheet's from the frame's menu, the Data window and Save As.
inline constexpr UINT4 kHelpProjectDescription = 13930;
inline constexpr UINT4 kHelpFileDescription = 13903;
inline constexpr UINT4 kHelpWorksheetDescription = 10335;
inline constexpr UINT4 kHelpSaveAsDescription = 14102;

// Limits of the three texts (characters).
inline constexpr size_t kDescriptionLineLimit = 255;
inline constexpr size_t kDescriptionCommentsLimit = 1023;

// What the dialog shows: its title, the label before the name, the name, the
// location and the three texts (the ones a user edits come back in them).
struct DescriptionFields {
  std::string title;
  std::string label;
  std::string name;
  std::string location;
  std::string creator;
  std::string dates;
  std::string comments;
  UINT4 helpContext = 0;
  bool readOnly = false;
};

// A name of more than 40 characters as its first 37 and "...".
std::string mShortDescriptionName(const std::string& name);

// The fields of the editing dialog: the project's for kHelpProjectDescription, else
// the current worksheet's.
DescriptionFields mDescriptionFields(UINT4 helpContext);

// Edits the description of the project (help context kHelpProjectDescription) or
// of the current worksheet (any other context); OK stores the three texts (cut to
// their limits), Cancel nothing. Returns 0.
INT4 mDescriptionDialog(UINT4 helpContext);

// Shows a file's description read-only: the worksheet kind, or the project kind
// (4). The name and location are the file's (a name of more than 40 characters is
// shortened). -1 without a record, else the dialog's result (0).
INT4 mShowFileDescription(MHWND window, const DESCRIPTIONINFO* record, INT4 kind, const std::string& name = "",
                          const std::string& location = "");

// Reset Defaults: when any of the three texts holds something, asks "Clear all
// description fields?" (Yes and No) and answers true on Yes; with all three empty
// asks nothing and answers false.
bool mAskClearDescription(const std::string& creator, const std::string& dates, const std::string& comments);
