// The table of the program's texts.
#include "resources/ProgramStrings.h"

#include "resources/OutputTitles.h"
#include "resources/ShellStrings.h"

namespace {

struct ProgramString {
  UINT4 id;
  const char* text;
};

constexpr ProgramString kStrings[] = {
    {IDS_UNKNOWN_WORKSHEET_OBJECT, "Unknown object encountered in worksheet."},
    {IDS_MAX_WORKSHEETS,
     "Maximum number of worksheets is 5; command cannot be completed.\n"
     "* Close one or more worksheets and try again."},
    {IDS_TEXT_FILE_FILTER,
     "Text Files (*.TXT)|*.txt|List Files (*.LIS)|*.lis|Macro Files (*.MAC)|*.mac|Exec Files (*.QVX)|*.qvx|"
     "History Files (*.QXN)|*.qxn|All Files (*.*)|*.*|"},
    {IDS_SESSION_FILE_FILTER,
     "Quorvex Session (*.TXT)|*.txt|Rich Text Format (*.RTF)|*.rtf|List Files (*.LIS)|*.lis|All Files (*.*)|*.*|"},
    {IDS_INFO_INCOMPLETE, "* Cannot display full information *"},
    {IDS_CURRENT_WORKSHEET_CAPTION, "Current worksheet: "},
    {IDS_DATA_WINDOW_NOTE, "NOTE *** Data window was used to change the worksheet"},
    {IDS_SAVE_WORKSHEETS_BEFORE_CLOSING, "Save worksheets before closing?"},
    {IDS_REPLACE_EXISTING_FILE, "%s\nThis file already exists.\n\nReplace existing file?"},
    {IDS_SAVE_WORKSHEET_AS, "Save Worksheet As"},
};

}  // namespace

const char* mProgramString(UINT4 id) {
  if (const char* title = mOutputTitleString(id)) return title;
  if (const char* text = mShellString(id)) return text;
  for (const ProgramString& s : kStrings)
    if (s.id == id) return s.text;
  return "";
}
