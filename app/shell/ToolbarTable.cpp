// The toolbar's buttons as data (see ToolbarTable.h).
#include "shell/ToolbarTable.h"

#include "shell/MenuText.h"

namespace {

constexpr UINT4 B = kToolbarButton;
constexpr UINT4 S = kToolbarSeparator;
constexpr UINT4 G = kToolbarCheckGroup;

constexpr ToolbarRow kRows[] = {
    {-1, 0, S, 0},          // 0
    {0, 1069, B, 0},        // Open Project
    {1, 1070, B, 0},        // Save Project
    {-1, 0, S, 0},          //
    {2, 1020, B, 0},        // Print Window
    {-1, 0, S, 0},          // 5
    {3, 4025, B, 0},        // Cut
    {4, 4020, B, 0},        // Copy
    {5, 4030, B, 0},        // Paste
    {-1, 0, S, 0},          //
    {6, 4005, B, 0},        // 10 Undo
    {-1, 0, S, 0},          //
    {7, 153, B, 0},         // Edit Last Dialog
    {-1, 0, S, 0},          //
    {8, 5065, B, 11006},    // the Session window
    {9, 5555, B, 11007},    // 15 the current worksheet's Data window
    {-1, 0, S, 0},          //
    {10, 5062, B, 0},       // Manage Worksheets
    {11, 5050, B, 0},       // Manage Graphs
    {12, 5055, B, 0},       // Close All Graphs
    {-1, 0, S, 0},          // 20
    {13, 11031, B, 11010},  // interrupt the running command or macro
    {-1, 0, S, 0},          //
    {14, 3005, B, 11011},   // help contents
    {15, 6105, B, 0},       // Previous Command
    {16, 6100, B, 0},       // 25 Next Command
    {17, 6120, B, 0},       // Find
    {18, 6073, B, 11015},   // Find Next
    {19, 2060, B, 0},       // Insert Cells
    {20, 2065, B, 0},       // Insert Rows
    {21, 2070, B, 0},       // 30 Insert Columns
    {22, 2075, B, 0},       // Move Columns
    {23, 4010, B, 0},       // Clear
    {24, 2025, B, 0},       // Previous Brushed Row
    {25, 2020, B, 0},       // Next Brushed Row
    {26, 8000, G, 0},       // 35 graph View mode
    {27, 8005, G, 0},       // graph Edit mode
    {28, 8010, G, 0},       // graph Brush mode
};
static_assert(std::size(kRows) == 38);

constexpr INT4 kSessionGroup[] = {0, 24, 25, 26, 27};
constexpr INT4 kDataGroup[] = {0, 28, 29, 30, 31, 32, 0, 33, 34};
constexpr INT4 kGraphGroup[] = {0, 35, 36, 37};

constexpr UINT4 kFileButtons[] = {1069, 1070};
constexpr UINT4 kEditButtons[] = {4010, 4025, 4020, 4030, 4005, 153};
constexpr UINT4 kEditorButtons[] = {6100, 6105, 2060, 2065, 2070, 2075, 2020, 2025, 8000, 8005, 8010};
constexpr UINT4 kWindowButtons[] = {5062, 5050, 5055};
constexpr ToolbarMenuButtons kMenuButtons[] = {
    {0, kFileButtons}, {1, kEditButtons}, {6, kEditorButtons}, {7, kWindowButtons}};

struct LongHelp {
  UINT4 tip;
  UINT4 help;
};
constexpr LongHelp kLongHelp[] = {{11006, 11024}, {11007, 11025}, {11010, 11026}, {11011, 11027}, {11015, 11028}};

}  // namespace

std::span<const ToolbarRow> mToolbarRows() { return kRows; }

std::span<const INT4> mToolbarGroupRows(ToolbarGroup group) {
  switch (group) {
    case ToolbarGroup::kSession: return kSessionGroup;
    case ToolbarGroup::kData: return kDataGroup;
    case ToolbarGroup::kGraph: return kGraphGroup;
    default: return {};
  }
}

const ToolbarRow* mToolbarRowOf(UINT4 command) {
  for (const ToolbarRow& row : kRows)
    if (row.command == command && row.style != kToolbarSeparator) return &row;
  return nullptr;
}

std::string mToolbarTipFromMenuText(std::string_view menuText) {
  std::string tip = mStripMenuText(menuText);
  while (!tip.empty() && tip.back() == '.') tip.pop_back();
  return tip;
}

UINT4 mToolbarButtonHelpString(UINT4 command) {
  const ToolbarRow* row = mToolbarRowOf(command);
  if (!row) return 0;
  if (row->tip == 0) return 20000 + command;
  for (const LongHelp& h : kLongHelp)
    if (h.tip == row->tip) return h.help;
  return 0;
}

std::span<const ToolbarMenuButtons> mToolbarMenuButtons() { return kMenuButtons; }
