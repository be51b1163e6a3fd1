// The status bar's texts (see StatusBarText.h).
#include "shell/StatusBarText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The second "Select Fonts" row (the Session editor's) is never reached: the first
// one answers every "Select Fonts" popup, the Data window's and the Session
// window's alike.
constexpr MenuHelpRow kRows[] = {
    {"File", "Create, open, save, print, or exit Quorvex"},
    {"Other Files", "Import and export text data, and run an Exec"},
    {"Edit", "Copy, delete, or paste a selection"},
    {"Links", "Link with other applications using Dynamic Data Exchange (DDE)"},
    {"Manip", "Manipulate data via sorting, ranking, recoding, and more"},
    {"Stack/Unstack", "Stack columns or unstack columns using subscripts"},
    {"Code", "Recode values or text strings into new values or strings"},
    {"Change Data Type", "Change column type from numeric, text, or date/time to another type"},
    {"Calc", "Calculate statistics or expressions, or generate new data"},
    {"Make Patterned Data", "Generate patterned numeric or date/time data"},
    {"Random Data", "Generate random data from a variety of distributions"},
    {"Probability Distributions", "Calculate probability densities, cumulative and inverse cumulative probabilities"},
    {"Matrices", "Read, calculate, transpose, copy, or erase a matrix"},
    {"Stat", "Statistical, statistical process control, and design of experiment techniques"},
    {"Basic Statistics", "Perform elementary statistics"},
    {"Regression", "Perform linear or logistic regression"},
    {"ANOVA", "Perform analysis of variance"},
    {"DOE", "Generate designs, fit models, and plot data for designed experiments"},
    {"Control Charts", "Control charts for variable and attributes data"},
    {"Quality Tools", "Quality planning and process capability graphs"},
    {"Reliability/Survival", "Perform reliability/survival analysis on life data"},
    {"Multivariate", "Multivariate statistical techniques"},
    {"Time Series", "Analyze and plot time series data"},
    {"Tables", "Tabular data and contingency tables"},
    {"Nonparametrics", "Nonparametric techniques"},
    {"EDA",
     "Explore data, examine residuals, identify extraordinary observations, and note violations of traditional "
     "assumptions"},
    {"Power and Sample Size", "Calculate the power and sample size for a given analysis"},
    {"Graph", "Create graphs"},
    {"Character Graphs", "Create typewriter-style graphs that print in the Session window"},
    {"Editor", "Navigate and edit the contents of the Session, Data, and Graph windows"},
    {"Window", "Rearrange Quorvex windows or activate specified window"},
    {"Help", "Provide on-line Help for Quorvex"},
    {"DataEditor", "Edit the data window"},
    {"Format Column", "Change the format and width of column with the active cell"},
    {"Set Column", "Set descriptions, widths, and value orders for columns"},
    {"Select Fonts", " Change the default fonts used in the current Data window "},
    {"SessionEditor", "Set and perform Session window editing"},
    {"Select Fonts", " Change the default fonts used in the current Data window "},
    {"GraphEditor", "Edit or brush graphs"},
    {"Rotate Left", "Rotate selected graph element to the left"},
    {"Rotate Right", "Rotate selected graph element to the right"},
    {"HistoryEditor", "Editor with History window having focus"},
    {"InfoEditor", "Editor with Info Window having focus"},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(kRows) == 43);

// Works in one pass over the same memory: the write position never gets ahead of the read
// position, so no unread character is overwritten. "&Open...\tCtrl+O" becomes "Open", since the
// first dot ends the text, while "Stack/Unstack" stays whole.
void ReduceMenuText(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    // The character functions are defined only for unsigned char values and EOF, so a character
    // above 127 must not reach them as a negative number.
    const unsigned char c = static_cast<unsigned char>(*in);
    if (c == '&') continue;
    if (!std::isalnum(c) && c != ' ' && c != '/') break;
    *out++ = *in;
  }
  *out = '\0';
}

// The sizes are compared first because std::equal takes the second range's length from the first;
// without that test it could read past the end of b.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The span points at the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const MenuHelpRow> mMenuHelpTable() { return kRows; }

// The menu text is shortened even when no row matches, so the caller must pass a writable copy it
// can afford to lose. The buffer, on the other hand, is touched only on a match. For "&File" with
// size 10, the key "File" matches, 9 characters are copied ("Create, o") and the result is 9.
INT4 mGetMenuHelpText(char* menuText, char* buffer, INT4 size) {
  if (!menuText || !buffer || size <= 0) return 0;
  ReduceMenuText(menuText);
  for (const MenuHelpRow& row : kRows) {
    if (!SameIgnoringCase(row.key, menuText)) continue;
    // Clearing the whole buffer also supplies the terminator, as the copy below stops at size - 1
    // characters at the latest.
    std::memset(buffer, 0, static_cast<size_t>(size));
    const size_t n = std::min(std::strlen(row.help), static_cast<size_t>(size - 1));
    std::memcpy(buffer, row.help, n);
    return static_cast<INT4>(n);
  }
  return 0;
}

// The blanks for -1 and the nullptr for unknown modes are different answers: blanks overwrite the
// word shown before, while nullptr tells the caller to write nothing.
const char* mStatusBarGraphModeText(INT2 mode) {
  switch (mode) {
    case -1: return "     ";
    case 0: return "View";
    case 1: return "Edit";
    case 2: return "Brush";
    case 3: return "Layout";
    default: return nullptr;
  }
}

// The three right panes have fixed widths of 60, 50 and 70, and the first takes what remains. A
// width of 800 gives the edges 620, 680, 730 and 800.
std::array<int, 4> mStatusBarPaneEdges(int width) { return {width - 180, width - 120, width - 70, width}; }
