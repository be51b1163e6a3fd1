// The frame's own texts (see ShellStrings.h).
#include "resources/ShellStrings.h"

namespace {

// Maps a string number to a fixed English text through a table built at compile time and searched
// from top to bottom. Menu help entries get their numbers from H, which adds the menu help base to
// a command; the welcome and toolbar entries carry their full numbers directly. A lookup therefore
// takes the finished string number and does no arithmetic of its own. Nothing changes the table at
// run time, so lookups need no set-up, lock or particular order of calls.
struct ShellString {
  // The full string number, with the base already added for menu help: the entry for command 145
  // holds 20145, so a search for plain 145 does not find it.
  UINT4 id;
  // Points to a string literal, which lasts as long as the program. No entry holds a null pointer,
  // so a null result from the lookup can only mean that the number is absent.
  const char* text;
};

// Menu help: the identifier of the item plus 20000.
constexpr UINT4 H(UINT4 command) { return IDS_MENU_HELP_BASE + command; }

// The order follows the menus for the reader's sake; the search does not rely on sorting, so an
// entry can go anywhere. Numbers must stay unique, because a second entry with the same number
// would never be reached. Toolbar tooltips and their longer helps are separate entries with no
// constant distance between them: 11006 goes with 11024, 18 higher, but 11010 goes with 11026,
// only 16 higher.
constexpr ShellString kStrings[] = {
    {IDS_STATUS_WELCOME, "Welcome to Quorvex, press F1 for help."},
    // Toolbar tooltips and the longer help shown while the pointer rests on them.
    {11006, "Session Window"},
    {11007, "Current Data window"},
    {11010, "Cancel"},
    {11011, "Help"},
    {11015, "Find Next"},
    {11024, "Make the Session Window active"},
    {11025, "Make the Data window for the current worksheet active"},
    {11026, "Interrupt the display of data from a command or the execution of a macro"},
    {11027, "Start Quorvex Help"},
    {11028, "Find the next occurrance of the search string in the Session Window"},
    // File
    {H(1068), "Create a new, empty worksheet or project"},
    {H(1069), "Open a saved project"},
    {H(1070), "Save the project under its present name"},
    {H(1071), "Save the project under a new name"},
    {H(1072), "Describe the project"},
    {H(139), "Open a worksheet file into a new worksheet"},
    {H(154), "Save the current worksheet under its present name"},
    {H(141), "Save the current worksheet under a new name"},
    {H(1073), "Describe the current worksheet"},
    {H(1003), "Close the current worksheet"},
    {H(140), "Open a saved graph"},
    {H(1015), "Save the contents of the active window in a file"},
    {H(91), "Read data from a text file laid out by a format"},
    {H(92), "Write data to a text file laid out by a format"},
    {H(94), "Run the commands of an Exec file"},
    {H(1020), "Print the contents of the active window"},
    {H(1025), "Choose the printer and its settings"},
    {H(145), "Leave Quorvex"},
    // Edit
    {H(4005), "Undo the last change"},
    {H(4010), "Clear the selection"},
    {H(4015), "Delete the selection"},
    {H(4020), "Copy the selection to the clipboard"},
    {H(4025), "Move the selection to the clipboard"},
    {H(4030), "Insert the contents of the clipboard"},
    {H(4035), "Replace the selection with the contents of the clipboard"},
    {H(4040), "Select the whole contents of the active window"},
    {H(153), "Open the last dialog again with its settings"},
    {H(4045), "Edit a command line and run it"},
    {H(4050), "Change the settings that Quorvex keeps"},
    // Manip, Calc, Stat and Graph
    {H(7000), "Copy chosen rows of the current worksheet into a new worksheet"},
    {H(7501), "Calculate an expression and store the result"},
    // Window
    {H(5010), "Arrange the windows so that they overlap"},
    {H(5015), "Arrange the windows side by side"},
    {H(5020), "Minimize every window"},
    {H(5025), "Restore every minimized window"},
    {H(5030), "Arrange the icons of minimized windows"},
    {H(5035), "Draw the active window again"},
    {H(5040), "Show or hide the toolbar"},
    {H(5045), "Show or hide the status bar"},
    {H(5050), "List, arrange and close graph windows"},
    {H(5055), "Close every graph window"},
    {H(5060), "Use the active graph's size and location for new graphs"},
    {H(5062), "List, arrange and close worksheets"},
    {H(5065), "Make the Session window active"},
    {H(5066), "Make the History window active"},
    {H(5067), "Make the Info window active"},
    // Help
    {H(3005), "Show the contents of Help"},
    {H(3010), "Show the introduction to Quorvex"},
    {H(3025), "Search Help for a topic"},
    {H(3026), "Show the help on session commands"},
    {H(3030), "Show how to use Help"},
    {H(3040), "Open the Quorvex web page"},
    {H(3035), "Show the version of Quorvex"},
    // Session window editor
    {H(6100), "Copy the next command line to the prompt"},
    {H(6105), "Copy the previous command line to the prompt"},
    {H(6110), "Allow or stop typing commands in the Session window"},
    {H(6115), "Allow or stop changing the output in the Session window"},
    {H(6120), "Find text in the Session window"},
    {H(6125), "Find and replace text in the Session window"},
    {H(6130), "Choose the font of input and output"},
    {H(6135), "Choose the font of titles"},
    {H(6140), "Choose the font of comments"},
    {H(6145), "Give the selection the input and output font"},
    {H(6150), "Give the selection the title font"},
    {H(6155), "Give the selection the comment font"},
    // History and Info editors
    {H(23456), "This window cannot be edited"},
};

}  // namespace

// The caller gets a pointer to the literal itself, not a copy, so it must neither free nor modify
// it.
const char* mShellString(UINT4 id) {
  // The first match ends the search. For 25020 the loop passes the entries before H(5020), since
  // 20000 + 5020 = 25020, and returns "Minimize every window".
  for (const ShellString& s : kStrings)
    if (s.id == id) return s.text;
  // An unknown number gives a null pointer, unlike mProgramString, which gives an empty text, so
  // the result must be checked before it is used as a string.
  return nullptr;
}
