// The layout and printing of TABL tables (see TablePrint.h).
#include "stats/tables/TablePrint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/VariableAccess.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/tables/TableLines.h"
#include "worksheet/VariableRef.h"

namespace {

// Width in characters of one printed value. Level labels and column names are at most this wide as
// well, so values, headings and names line up in the same columns.
constexpr INT4 kCell = 8;
// Upper limit of the line width however wide the output is. Column c is printed as output column c
// + 1, so 131 columns fill 132 output columns.
constexpr INT4 kMostLineWidth = 131;
// Stands for the margin wherever a level index is expected. It must stay negative, since
// mTableLevelLabel gives "All" for k < 0, and it cannot collide with a real level, which counts
// from 0.
constexpr INT4 kAll = -1;

bool IsData(INT4 code) { return code == kItemData || code == kItemDataSorted; }

// Where the variables stand and which have margins.
struct Placement {
  INT4 rows = 1;                // row variables
  INT4 columns = 0;             // column variables (0, 1 or 2)
  // Set for a layoutColumns of 0.5, which the parser stores when the third LAYOUT argument is 1.
  // There are then no column variables and columns stays 0.
  bool form3 = false;
  INT4 inner = -1;              // innermost row variable
  std::vector<INT4> outerRows;  // outer row variables
  // Variable indices, -1 when absent. With one column variable only colInner is set; with two,
  // colInner runs within each step of colOuter.
  INT4 colOuter = -1, colInner = -1;
  // The variables left over after rows and columns; each combination of their steps gets a table
  // of its own.
  std::vector<INT4> controls;
  // True when global margins are still on and no variable carries its own margin flag. Both ALL
  // and NOALL clear the global flag, so either one turns this off.
  bool automatic = false;
  std::vector<bool> margin;
};

// Deals the variables out by position: outer rows, inner row, outer column, inner column, then
// controls. With four variables and LAYOUT 2 1, variable 0 is the outer row, 1 the inner row, 2
// the inner column and 3 a control.
Placement Place(const TableSpec& s) {
  Placement p;
  p.rows = static_cast<INT4>(s.layoutRows + 0.5);
  // A half column (0.5) counts as no column variable here and is picked up by form3 on the next
  // line, so the two cases exclude each other.
  p.columns = s.layoutColumns >= 1.0 ? static_cast<INT4>(s.layoutColumns + 0.5) : 0;
  p.form3 = s.layoutColumns > 0.25 && s.layoutColumns < 0.75;
  for (INT4 v = 0; v < p.rows - 1; ++v) p.outerRows.push_back(v);
  if (p.rows > 0) p.inner = p.rows - 1;
  if (p.columns == 1) p.colInner = p.rows;
  if (p.columns == 2) {
    p.colOuter = p.rows;
    p.colInner = p.rows + 1;
  }
  for (INT4 v = p.rows + p.columns; v < s.variables; ++v) p.controls.push_back(v);
  p.margin.assign(static_cast<size_t>(s.variables), false);
  bool anyFlag = false;
  for (INT4 v = 0; v < s.variables; ++v) anyFlag = anyFlag || s.vars[static_cast<size_t>(v)].margin != 0;
  p.automatic = s.globalMargins != 0 && !anyFlag;
  // Automatic margins mark only what yields one overall total in each direction. With outer row
  // variables no row margin is set, because RowBlocks adds a closing total block instead; with two
  // column variables only the outer one is marked, and ShownColumns reduces its "All" group to a
  // single column.
  if (p.automatic) {
    if (p.inner >= 0 && p.outerRows.empty()) p.margin[static_cast<size_t>(p.inner)] = true;
    if (p.columns == 1) p.margin[static_cast<size_t>(p.colInner)] = true;
    if (p.columns == 2) p.margin[static_cast<size_t>(p.colOuter)] = true;
  } else {
    for (INT4 v = 0; v < s.variables; ++v) p.margin[static_cast<size_t>(v)] = s.vars[static_cast<size_t>(v)].margin != 0;
  }
  // A variable with a single used level would have a margin equal to that level, so it is dropped
  // even when ALL asked for it. This must come after both branches above.
  for (INT4 v = 0; v < s.variables; ++v)
    if (s.vars[static_cast<size_t>(v)].levelsUsed <= 1) p.margin[static_cast<size_t>(v)] = false;
  return p;
}

// The levels a layer variable steps through: its levels, then "All" with a margin.
std::vector<INT4> Steps(const TableSpec& s, const Placement& p, INT4 v, bool withAll) {
  std::vector<INT4> steps;
  for (INT4 k = 0; k < s.vars[static_cast<size_t>(v)].levelsUsed; ++k) steps.push_back(k);
  if (withAll && p.margin[static_cast<size_t>(v)]) steps.push_back(kAll);
  return steps;
}

// Every combination of the steps of the variables, the last one fastest.
std::vector<std::vector<INT4>> Combinations(const std::vector<std::vector<INT4>>& steps) {
  // Starts from one empty combination, so an empty list of variables still gives one result: one
  // table without controls, one row block without outer rows. A variable with no steps gives no
  // combinations at all. Steps {0, 1} and {0, -1} give (0,0), (0,-1), (1,0), (1,-1).
  std::vector<std::vector<INT4>> out{{}};
  for (const auto& list : steps) {
    std::vector<std::vector<INT4>> next;
    for (const auto& head : out)
      for (INT4 k : list) {
        next.push_back(head);
        next.back().push_back(k);
      }
    out = std::move(next);
  }
  return out;
}

// One block of the outer row variables: their levels and which rows show.
struct RowBlock {
  // Runs parallel to Placement::outerRows; an entry is a level index or kAll.
  std::vector<INT4> outer;  // level per outer row variable
  bool levels = true;       // the level rows show
  bool total = false;       // the margin row shows
};

// A shown cell column of form 1.
struct ShownColumn {
  INT4 group = 0;  // index into the groups (the outer column variable's steps)
  // A value equal to the inner variable's levelsUsed means the margin, which lies one past the
  // last level in the grid.
  INT4 j = 0;      // position of the inner column variable (levels, then the margin)
};

// Prints the tables and the legend through one shared line buffer. Run steps through the control
// levels, Table writes the header and picks one of three forms, and each form has its grids filled
// by Accumulate before it prints cells from them. The methods that return bool give false when
// something does not fit the line, and the callers pass that up, so printing stops there. The
// specification and the cells are held by reference and must outlive the printer.
class Printer {
 public:
  Printer(const TableSpec& s, const TableCells& cells, WorkArea& WORK)
      : s_(s), cells_(cells), WORK_(WORK), p_(Place(s)),
        line_(std::min(mOutputLine().OutputWidth, kMostLineWidth)) {
    for (const TableItem& item : s.items) dataItems_ = dataItems_ || IsData(item.code);
    // Data items show each value's frequency in parentheses behind it, so room for the widest one
    // is measured first. With freqDigits_ 3, freqRoom_ is 6: a blank, the opening parenthesis,
    // three digits and the closing one.
    if (dataItems_ && s.frequency != 0) {
      const INT4 n = mFGetRCRowCt(VT_COL, s.frequency, 0);
      const double* f = mGetRCValuePtr(VT_COL, s.frequency);
      double big = 1.0;
      for (INT4 r = 0; r < n; ++r)
        if (f[r] < kMissingValue) big = std::max(big, std::fabs(f[r]));
      // The cap of 1e9 comes before the conversion so that the rounded value fits an INT4; the
      // digit count is then held to 9.
      freqDigits_ = std::min(NDIGIT(static_cast<INT4>(std::lround(std::min(big, 1.0e9)))), 9);
      freqRoom_ = freqDigits_ + 3;
    }
  }

  bool Run();

 private:
  bool Table(std::vector<INT4> level);
  bool Header(const std::vector<INT4>& level);
  std::vector<RowBlock> RowBlocks() const;
  void Accumulate(std::vector<INT4> level, const RowBlock& block, INT4 group, TableGrid& g) const;
  using Block = std::vector<std::pair<ShownColumn, INT4>>;  // cell columns and their buffer columns
  std::vector<ShownColumn> ShownColumns();
  bool ColumnBlocks(const std::vector<ShownColumn>& shown, std::vector<Block>& blocks) const;
  bool FormOneHeadings(const Block& block, const RowBlock& rb);
  bool FormOneRow(const Block& block, const std::vector<TableGrid>& grids, INT4 i);
  bool Form1(const std::vector<INT4>& level);
  bool Form2(const std::vector<INT4>& level);
  bool Form3(const std::vector<INT4>& level);
  bool ChiSquareLines(const std::vector<INT4>& level);
  bool Legend();
  INT4 Longest() const;
  std::string RowLabel(INT4 i, INT4 mode) const;
  bool OuterLabelLine(const RowBlock& block, INT4 k);
  bool CellText(const TableGrid& g, const TableItem& item, INT4 i, INT4 j, INT4 lineIndex, INT4 column);
  INT4 DataLines(const TableGrid& g, const TableItem& item, INT4 i, const std::vector<INT4>& js) const;

  const TableSpec& s_;
  const TableCells& cells_;
  WorkArea& WORK_;
  Placement p_;
  TableLine line_;
  TablePage page_;
  bool dataItems_ = false;
  INT4 freqDigits_ = 0;
  INT4 freqRoom_ = 0;
  // Filled by ShownColumns and read by Form1 and FormOneHeadings, so ShownColumns has to run
  // first. Entries are levels, whereas ShownColumn::group is an index into this vector.
  std::vector<INT4> groups_;  // steps of the outer column variable (one group without it)
};

// Width of the widest inner row label, which the three forms use to place their first cell. It is
// at least 3 with a row variable, as the margin row is labelled "All", and 1 without one.
INT4 Printer::Longest() const {
  INT4 longest = 3;  // "All"
  if (p_.inner < 0) return 1;
  const TableClassVar& v = s_.vars[static_cast<size_t>(p_.inner)];
  for (INT4 k = 0; k < v.levelsUsed; ++k) longest = std::max(longest, mTableLabelLength(RowLabel(k, 1)));
  return std::max(longest, 1);
}

// Accepts kAll for the margin row. Without a row variable it gives eight blanks, so callers get a
// label of the usual width.
std::string Printer::RowLabel(INT4 i, INT4 mode) const {
  if (p_.inner < 0) return std::string(8, ' ');
  return mTableLevelLabel(s_.vars[static_cast<size_t>(p_.inner)], i, mode);
}

// Without automatic margins each combination of outer steps, "All" included, becomes a block with
// its level rows and, if marked, the inner margin row. With automatic margins and outer rows, the
// level blocks have no total and one extra block carries the grand total row. An outer variable of
// 2 levels and an inner one of 3 then give 3 + 3 + 1 rows.
std::vector<RowBlock> Printer::RowBlocks() const {
  std::vector<std::vector<INT4>> steps;
  for (INT4 v : p_.outerRows) steps.push_back(Steps(s_, p_, v, !p_.automatic));
  const bool innerMargin = p_.inner >= 0 && p_.margin[static_cast<size_t>(p_.inner)];
  std::vector<RowBlock> blocks;
  for (auto& outer : Combinations(steps)) blocks.push_back({outer, true, innerMargin});
  if (p_.automatic && !p_.outerRows.empty() && s_.globalMargins != 0 && p_.inner >= 0 &&
      s_.vars[static_cast<size_t>(p_.inner)].levelsUsed > 1)
    blocks.push_back({std::vector<INT4>(p_.outerRows.size(), kAll), false, true});
  return blocks;
}

// Fills grid g for one fixed choice of levels. The level vector arrives with the control levels
// set; this copy gets the outer row levels of the block and the outer column level, while the
// inner row and column variables are passed as the two directions of the grid. The group argument
// is a level or kAll, not an index into groups_, and is ignored without an outer column variable.
void Printer::Accumulate(std::vector<INT4> level, const RowBlock& block, INT4 group, TableGrid& g) const {
  for (size_t k = 0; k < p_.outerRows.size(); ++k) level[static_cast<size_t>(p_.outerRows[k])] = block.outer[k];
  if (p_.colOuter >= 0) level[static_cast<size_t>(p_.colOuter)] = group;
  TableLayer layer;
  layer.level = std::move(level);
  layer.rowVar = p_.inner;
  layer.colVar = p_.colInner;
  mTableAccumulate(s_, cells_, layer, g);
}

// Indents by 4 columns per depth: variable 0 at column 1, variable 1 at 5, variable 2 at 9. It
// only places the label and leaves the writing to the caller, because FormOneHeadings puts other
// headings on the same line.
bool Printer::OuterLabelLine(const RowBlock& block, INT4 k) {
  const INT4 v = p_.outerRows[static_cast<size_t>(k)];
  const std::string label = mTableLevelLabel(s_.vars[static_cast<size_t>(v)], block.outer[static_cast<size_t>(k)], 1);
  return line_.Place(4 * k + 1, label);
}

bool Printer::Header(const std::vector<INT4>& level) {
  for (INT4 v : p_.controls) {
    const TableClassVar& var = s_.vars[static_cast<size_t>(v)];
    if (!line_.Place(1, "Control:")) return false;
    const std::string text = mTableVarName(var.column, WORK_) + " = " +
                             mTableLevelLabel(var, level[static_cast<size_t>(v)], 1);
    // "Control:" takes columns 1 to 8, so the text starts at 10 after one blank. Level labels are
    // padded to 8 characters, hence the trimming.
    if (!line_.Place(10, text.substr(0, text.find_last_not_of(' ') + 1))) return false;
    line_.Write();
  }
  std::string text;
  if (p_.rows > 0) {
    text = "Rows: ";
    for (INT4 v = 0; v < p_.rows; ++v) {
      text += mTableVarName(s_.vars[static_cast<size_t>(v)].column, WORK_);
      text += v + 1 < p_.rows ? " / " : " ";
    }
    // Removes the blank added after the last row name, so the gap before "Columns:" is exactly the
    // four blanks added below.
    text.pop_back();
  }
  if (p_.columns > 0) {
    if (!text.empty()) text += std::string(4, ' ');
    text += "Columns: ";
    if (p_.colOuter >= 0)
      text += mTableVarName(s_.vars[static_cast<size_t>(p_.colOuter)].column, WORK_) + " / ";
    text += mTableVarName(s_.vars[static_cast<size_t>(p_.colInner)].column, WORK_);
  }
  // Long variable lists are cut at the line width instead of failing, so this line alone does not
  // stop the table.
  if (!line_.Place(1, text.substr(0, static_cast<size_t>(std::min<INT4>(static_cast<INT4>(text.size()), line_.Width())))))
    return false;
  line_.Write();
  OUTLINE();
  return true;
}

bool Printer::CellText(const TableGrid& g, const TableItem& item, INT4 i, INT4 j, INT4 lineIndex, INT4 column) {
  bool blank = false;
  const double v = mTableItemValue(s_, cells_, g, item, i, j, blank);
  if (IsData(item.code)) {
    const INT4 k = cells_.PlanIndex(item.column);
    // A copy, because the sort below must not reorder the values held in the grid.
    auto list = g.lists[static_cast<size_t>(g.Pos(i, j))][static_cast<size_t>(k)];
    if (item.code == kItemDataSorted)
      std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Offset 5 puts the two dashes on the sixth and seventh of the cell's 8 columns. On later
    // lines an empty cell stays blank.
    if (list.empty()) return lineIndex == 0 ? line_.Place(column + 5, "--") : true;
    if (lineIndex >= static_cast<INT4>(list.size())) return true;
    const auto& [x, w] = list[static_cast<size_t>(lineIndex)];
    if (!line_.Place(column, mTableField(x, kCell, item.decimals))) return false;
    if (s_.frequency == 0) return true;
    // The value takes 8 columns and one blank follows, so the parenthesis opens at offset 9. With
    // three digits it closes at offset 13, the last column of a cell of 8 + 6.
    return line_.Place(column + kCell + 1, "(" + mTableField(std::round(w), freqDigits_, 0) + ")");
  }
  if (lineIndex > 0) return true;
  if (blank) return line_.Place(column + 5, "--");
  // The parser gives means, sums and similar items -1 decimals; an item that still has a negative
  // count here is printed with none.
  return line_.Place(column, mTableField(v, kCell, std::max(item.decimals, 0)));
}

// Number of printed lines an item needs in row i over the grid columns js. The minimum of 1 keeps
// a line for the "--" of empty cells: lists of 0 and 3 values need 3 lines, two empty lists need
// 1.
INT4 Printer::DataLines(const TableGrid& g, const TableItem& item, INT4 i, const std::vector<INT4>& js) const {
  if (!IsData(item.code)) return 1;
  const INT4 k = cells_.PlanIndex(item.column);
  size_t most = 1;
  for (INT4 j : js) most = std::max(most, g.lists[static_cast<size_t>(g.Pos(i, j))][static_cast<size_t>(k)].size());
  return static_cast<INT4>(most);
}

// Lists the cell columns from left to right and fills groups_ on the way. It needs an inner column
// variable, so it serves Form1 only. With outer levels 2 and inner levels 3, automatic margins
// give 3 + 3 + 1 = 7 columns, while ALL on both variables gives 3 groups of 4, or 12.
std::vector<ShownColumn> Printer::ShownColumns() {
  groups_.clear();
  if (p_.colOuter >= 0)
    groups_ = Steps(s_, p_, p_.colOuter, true);
  else
    groups_.push_back(0);
  // Without an outer column variable groups_ holds one dummy entry, so the loops over groups still
  // run once.
  const TableClassVar& inner = s_.vars[static_cast<size_t>(p_.colInner)];
  const bool innerMargin = p_.margin[static_cast<size_t>(p_.colInner)];
  std::vector<ShownColumn> shown;
  for (INT4 gi = 0; gi < static_cast<INT4>(groups_.size()); ++gi) {
    const bool allGroup = p_.colOuter >= 0 && groups_[static_cast<size_t>(gi)] == kAll;
    if (allGroup && p_.automatic) {
      shown.push_back({gi, inner.levelsUsed});  // the grand total only
      continue;
    }
    for (INT4 j = 0; j < inner.levelsUsed; ++j) shown.push_back({gi, j});
    if (innerMargin) shown.push_back({gi, inner.levelsUsed});
  }
  return shown;
}

// Gives every shown column a place on the line and starts a new block when the next cell would
// pass the line width. With width 79, first cell at 6 and no frequencies, cells start at 6, 15, 24
// and so on up to 69; a ninth at 78 would end at 85 and opens the next block.
bool Printer::ColumnBlocks(const std::vector<ShownColumn>& shown, std::vector<Block>& blocks) const {
  const INT4 width = kCell + freqRoom_;
  // Row labels start at column 4 * outer count + 1 and take up to Longest() columns. With outer
  // rows this leaves three blanks before the first cell: one outer variable and labels of 5 end at
  // column 9, and the cells start at 13.
  const INT4 first = Longest() + (p_.outerRows.empty() ? 1 : 4 * static_cast<INT4>(p_.outerRows.size()) + 4);
  // If not even one cell fits beside the labels, no split into blocks can help.
  if (first + width - 1 > line_.Width()) {
    mTableSystemError("PR1", 130);
    return false;
  }
  INT4 x = first;
  for (size_t k = 0; k < shown.size(); ++k) {
    // Widens the gap between two outer column groups. When the new group also opens a block, x is
    // reset to first below and the gap disappears.
    if (k > 0 && shown[k].group != shown[k - 1].group) x += 4;
    if (blocks.empty() || x + width - 1 > line_.Width()) {
      blocks.emplace_back();
      x = first;
    }
    blocks.back().push_back({shown[k], x});
    x += width + 1;
  }
  return true;
}

// Writes the headings of one column block for one row block. With two or more outer row variables
// their labels share the left side of the heading lines to save lines; a single outer label gets a
// line of its own below. A shared label ends by column 4 * outer count + 4 at the latest, which is
// left of the first cell.
bool Printer::FormOneHeadings(const Block& block, const RowBlock& rb) {
  const size_t outerCount = p_.outerRows.size();
  size_t outerPlaced = 0;
  const auto placeOuter = [&]() {
    if (outerCount >= 2 && outerPlaced < outerCount) return OuterLabelLine(rb, static_cast<INT4>(outerPlaced++));
    return true;
  };
  // The groups of the block: runs of cell columns with one outer level.
  std::vector<std::pair<size_t, size_t>> runs;
  // Each run keeps its first and last position, both inclusive. A group split over two blocks
  // forms a run in each and so is headed in both.
  for (size_t k = 0; k < block.size();) {
    size_t e = k;
    while (e + 1 < block.size() && block[e + 1].first.group == block[k].first.group) ++e;
    runs.push_back({k, e});
    k = e + 1;
  }
  if (p_.colOuter >= 0) {
    const TableClassVar& outer = s_.vars[static_cast<size_t>(p_.colOuter)];
    for (const auto& [k, e] : runs) {
      const INT4 f = block[k].second;
      const INT4 l = block[e].second + freqRoom_;
      const std::string label = mTableLevelLabel(outer, groups_[static_cast<size_t>(block[k].first.group)], 2);
      // Centres the 8-character label over the run: cells at 6, 15 and 24 span columns 6 to 31,
      // and the label goes to 16. The minimum pulls it back when it would pass the line end, as
      // for a lone cell in the last 8 columns.
      if (!line_.Place(std::min((f + l) / 2 + 1, line_.Width() - kCell + 1), label)) return false;
    }
    if (!placeOuter()) return false;
    line_.Write();
    for (const auto& [k, e] : runs) {
      // The rule starts three columns into the first cell, where right-aligned values are often
      // blank, and ends on the last column of the run's last cell.
      const INT4 from = block[k].second + 3;
      const INT4 to = block[e].second + kCell + freqRoom_ - 1;
      if (!line_.Fill(from, to - from + 1, '-')) return false;
    }
    if (!placeOuter()) return false;
    line_.Write();
  }
  const TableClassVar& inner = s_.vars[static_cast<size_t>(p_.colInner)];
  for (const auto& [col, at] : block)
    if (!line_.Place(at, mTableLevelLabel(inner, col.j >= inner.levelsUsed ? kAll : col.j, 3))) return false;
  if (!placeOuter()) return false;
  line_.Write();
  for (; outerPlaced < outerCount; ++outerPlaced) {
    if (!OuterLabelLine(rb, static_cast<INT4>(outerPlaced))) return false;
    line_.Write();
  }
  // With several items FormOneRow puts a blank line before each row, the first included; with one
  // item the headings need their own blank line here.
  if (s_.items.size() == 1) OUTLINE();
  return true;
}

// Prints one table row for one column block: the items below each other, each taking as many lines
// as its longest data list in this block. Row index i equal to the number of inner levels is the
// margin row.
bool Printer::FormOneRow(const Block& block, const std::vector<TableGrid>& grids, INT4 i) {
  const INT4 innerRows = p_.inner >= 0 ? s_.vars[static_cast<size_t>(p_.inner)].levelsUsed : 1;
  if (s_.items.size() > 1) OUTLINE();
  bool labelled = false;
  for (const TableItem& item : s_.items) {
    INT4 lines = 1;
    for (const auto& [col, at] : block)
      lines = std::max(lines, DataLines(grids[static_cast<size_t>(col.group)], item, i, {col.j}));
    for (INT4 li = 0; li < lines; ++li) {
      // The row label stands on the first line of the first item only. Column 4 * rows - 3
      // continues the indentation of the outer labels: 1 for one row variable, 9 for three.
      if (!labelled && p_.inner >= 0) {
        if (!line_.Place(4 * p_.rows - 3, RowLabel(i < innerRows ? i : kAll, 1))) return false;
        labelled = true;
      }
      for (const auto& [col, at] : block)
        if (!CellText(grids[static_cast<size_t>(col.group)], item, i, col.j, li, at)) return false;
      line_.Write();
    }
  }
  return true;
}

// Tables with column variables. All rows of all row blocks are printed for one block of columns
// before the next block of columns starts, so the grids are computed once beforehand and reused by
// every block.
bool Printer::Form1(const std::vector<INT4>& level) {
  std::vector<Block> blocks;
  // This call also fills groups_, so it has to stay ahead of the code below that sizes the grids
  // by it.
  if (!ColumnBlocks(ShownColumns(), blocks)) return false;
  // The grids of every row block and column group.
  const std::vector<RowBlock> rowBlocks = RowBlocks();
  std::vector<std::vector<TableGrid>> grids(rowBlocks.size(), std::vector<TableGrid>(groups_.size()));
  for (size_t b = 0; b < rowBlocks.size(); ++b)
    for (size_t gi = 0; gi < groups_.size(); ++gi) Accumulate(level, rowBlocks[b], groups_[gi], grids[b][gi]);

  // Without a row variable the table still has one unlabelled row.
  const INT4 innerRows = p_.inner >= 0 ? s_.vars[static_cast<size_t>(p_.inner)].levelsUsed : 1;
  const INT4 rowLines = static_cast<INT4>(s_.items.size()) + (s_.items.size() > 1 ? 1 : 0);
  for (const Block& block : blocks) {
    for (size_t b = 0; b < rowBlocks.size(); ++b) {
      const RowBlock& rb = rowBlocks[b];
      if (!FormOneHeadings(block, rb)) return false;
      std::vector<INT4> rows;
      if (rb.levels)
        for (INT4 i = 0; i < innerRows; ++i) rows.push_back(i);
      if (rb.total) rows.push_back(innerRows);
      for (INT4 i : rows) {
        // A new page repeats the headings.
        if (!page_.Lines(rowLines, 0) && !FormOneHeadings(block, rb)) return false;
        if (!FormOneRow(block, grids[b], i)) return false;
      }
      if (b + 1 < rowBlocks.size()) OUTLINE();
    }
    if (&block != &blocks.back()) OUTLINE();
  }
  if (!s_.chiSquare) return true;
  OUTLINE();
  return ChiSquareLines(level);
}

bool Printer::ChiSquareLines(const std::vector<INT4>& level) {
  TableGrid g;
  // An empty row block is enough because the parser accepts chi-square only with one row and one
  // column variable, so there are no outer levels to fill in.
  Accumulate(level, RowBlock{}, 0, g);
  const TableChiSquare chi = mTableChiSquare(cells_, g);
  // A negative statistic marks a table for which none could be computed. That is reported as text
  // and counts as success, so later tables are still printed.
  if (chi.statistic < 0.0) {
    if (!line_.Place(1, "***** Cannot compute Chi-Square")) return false;
    line_.Write();
    return true;
  }
  const std::string separator(1, static_cast<char>(mFGetOutputListSeparator()));
  std::string text = "Chi-Square = " + mTableNumber(chi.statistic, 3) + separator + " DF = " + std::to_string(chi.df);
  // The P-value is left out as soon as one expected count is below 1; the warning lines further
  // down take its place.
  if (chi.below1 == 0) text += separator + " P-Value = " + mTableNumber(chi.p, 3);
  if (!line_.Place(1, text)) return false;
  line_.Write();
  if (chi.below1 > 0) {
    if (!line_.Place(1, "* WARNING * " + std::to_string(chi.below1) + " cells with expected counts less than 1.0"))
      return false;
    line_.Write();
    if (!line_.Place(1, "          * Chi-Square approximation probably invalid")) return false;
    line_.Write();
  }
  if (chi.below5 > 0) {
    if (!line_.Place(1, std::to_string(chi.below5) + " cells with expected counts less than 5.0")) return false;
    line_.Write();
  }
  OUTLINE();
  return true;
}

// The column name of an item (for "Nmiss" the column that MISS named), 0 when none.
INT4 ItemColumn(const TableItem& item) { return item.code == kItemNmiss ? item.named : item.column; }

// Elements 2 and 3 are the bounds as the user gave them; 0 and 1 are the slightly widened ones
// used for counting and would look odd in print. PROP 1.5 3 shows the first with two decimals and
// the second with none.
std::string RangeText(const std::array<double, 4>& bounds) {
  const auto bound = [](double v) { return mTableNumber(v, v != std::floor(v) ? 2 : 0); };
  std::string text = "in range ";
  text.append(bound(bounds[2])).append(" to ").append(bound(bounds[3]));
  return text;
}

// Tables without column variables: the items stand side by side, 9 columns apart, and those that
// do not fit go to further blocks that repeat all rows.
bool Printer::Form2(const std::vector<INT4>& level) {
  std::vector<const TableItem*> items;
  // These three items relate a cell to its row or to a table with columns, so they are left out
  // here. If nothing else remains, only the header is printed.
  for (const TableItem& item : s_.items)
    if (item.code != kItemRowPercent && item.code != kItemExpected && item.code != kItemResidual) items.push_back(&item);
  const INT4 stub = Longest() + (p_.outerRows.empty() ? 1 : 4 * static_cast<INT4>(p_.outerRows.size()) + 4) + freqRoom_;
  // The last of n items ends at column stub + 9n - 2, so n is the largest count for which that
  // stays within the width. Width 79 and stub 6 give 8 items ending at column 76.
  const INT4 fit = (line_.Width() - stub + 2) / 9;
  if (fit < 1) {
    mTableSystemError("PR2", 40);
    return false;
  }
  const std::vector<RowBlock> rowBlocks = RowBlocks();
  std::vector<TableGrid> grids(rowBlocks.size());
  for (size_t b = 0; b < rowBlocks.size(); ++b) Accumulate(level, rowBlocks[b], 0, grids[b]);
  const INT4 innerRows = p_.inner >= 0 ? s_.vars[static_cast<size_t>(p_.inner)].levelsUsed : 1;
  const INT4 labelColumn = std::max(4 * p_.rows - 3, 1);

  for (size_t start = 0; start < items.size();) {
    size_t end = std::min(items.size(), start + static_cast<size_t>(fit));
    // A data item closes its block, because its frequency is printed in the columns where the next
    // item would stand.
    for (size_t k = start; k < end; ++k)
      if (IsData(items[k]->code)) {
        end = k + 1;
        break;
      }
    // Keep a run of one column's items together when the block holds a column change.
    if (end < items.size() && ItemColumn(*items[end]) == ItemColumn(*items[end - 1])) {
      // Moves the break back to the last change of column. With room for 8 and three items of one
      // column followed by six of another, the block ends after 3 and the six stay together. The
      // loop stops above start, so a block holds at least one item; a run with no change in it is
      // split at the limit.
      for (size_t k = end - 1; k > start; --k)
        if (ItemColumn(*items[k]) != ItemColumn(*items[k - 1])) {
          end = k;
          break;
        }
    }
    bool anyProportion = false;
    for (size_t k = start; k < end; ++k) {
      // Negative codes are proportions. Their heading has room only for a reference such as " See
      // (1)", so the ranges are written out above the block.
      if (items[k]->code >= 0) continue;
      anyProportion = true;
      // Proportion numbers count from 1, hence p - 1 as index. The parser codes them -1, -3, -5
      // and so on.
      const INT4 p = mTableProportion(items[k]->code);
      std::string text = "(";
      text.append(std::to_string(p)).append(") Proportion ").append(RangeText(s_.proportions[static_cast<size_t>(p - 1)]));
      if (!line_.Place(1, text)) return false;
      line_.Write();
    }
    if (anyProportion) OUTLINE();
    for (size_t b = 0; b < rowBlocks.size(); ++b) {
      const RowBlock& rb = rowBlocks[b];
      for (size_t k = 0; k < p_.outerRows.size(); ++k) {
        if (!OuterLabelLine(rb, static_cast<INT4>(k))) return false;
        line_.Write();
      }
      for (size_t k = start; k < end; ++k) {
        const INT4 c = ItemColumn(*items[k]);
        if (c == 0) continue;
        std::string name = mTableVarName(c, WORK_);
        name = std::string(static_cast<size_t>(kCell) - std::min<size_t>(name.size(), kCell), ' ') + name;
        if (!line_.Place(stub + 9 * static_cast<INT4>(k - start), name)) return false;
      }
      // When no item of the block belongs to a column, as with counts and percents, the line is
      // still blank and is not printed.
      if (!line_.Blank()) line_.Write();
      for (size_t k = start; k < end; ++k) {
        std::string label;
        if (items[k]->code < 0) {
          const INT4 p = mTableProportion(items[k]->code);
          // The reference must stay 8 characters wide, which leaves one for the number; from 10 on
          // it shows an asterisk.
          label = std::string(" See (") + (p <= 9 ? static_cast<char>('0' + p) : '*') + ")";
        } else {
          label = mTableItemLabel(items[k]->code);
          // The padding is an unsigned subtraction, so item labels have to be at most 8 characters
          // long.
          label = std::string(static_cast<size_t>(kCell) - label.size(), ' ') + label;
        }
        if (!line_.Place(stub + 9 * static_cast<INT4>(k - start), label)) return false;
      }
      line_.Write();
      OUTLINE();
      std::vector<INT4> rows;
      if (rb.levels)
        for (INT4 i = 0; i < innerRows; ++i) rows.push_back(i);
      if (rb.total) rows.push_back(innerRows);
      for (INT4 i : rows) {
        // All items of the block share the printed lines of a row, so the longest data list sets
        // their number. Without column variables grid column 0 is the only one.
        INT4 lines = 1;
        for (size_t k = start; k < end; ++k) lines = std::max(lines, DataLines(grids[b], *items[k], i, {0}));
        for (INT4 li = 0; li < lines; ++li) {
          if (li == 0 && p_.inner >= 0 && !line_.Place(labelColumn, RowLabel(i < innerRows ? i : kAll, 1)))
            return false;
          for (size_t k = start; k < end; ++k)
            if (!CellText(grids[b], *items[k], i, 0, li, stub + 9 * static_cast<INT4>(k - start))) return false;
          line_.Write();
        }
      }
      if (b + 1 < rowBlocks.size()) OUTLINE();
    }
    start = end;
    if (start < items.size()) OUTLINE();
  }
  return true;
}

// Two items show the same thing for their columns: the same code and, for
// proportions, the same bounds.
bool SameKind(const TableSpec& s, const TableItem& a, const TableItem& b) {
  if (a.code != b.code) return false;
  if (a.code >= 0) return true;
  const auto& pa = s.proportions[static_cast<size_t>(mTableProportion(a.code) - 1)];
  const auto& pb = s.proportions[static_cast<size_t>(mTableProportion(b.code) - 1)];
  return pa[0] == pb[0] && pa[1] == pb[1];
}

// Prints the associated columns below each other within each table row, with the statistics
// across. STAT on two columns works: three items for the first, the same three for the second, so
// length is 3 and runs is 2. MEAN and then STDEV on the same two columns fails with 132, as the
// columns alternate and length is 1. At least one item is required.
bool Printer::Form3(const std::vector<INT4>& level) {
  // The items repeat one pattern, one run of it per associated column.
  const std::vector<TableItem>& items = s_.items;
  size_t length = 1;
  while (length < items.size() && ItemColumn(items[length]) == ItemColumn(items[0])) ++length;
  // Each line here holds one value per item, so data lists are refused. Checking the first run is
  // enough, since the test below demands the same codes in the others.
  for (size_t k = 0; k < length; ++k)
    if (IsData(items[k].code)) {
      mTableSystemError("PR3", 133);
      return false;
    }
  // Besides equal kinds, the column must change exactly at the start of each run and nowhere
  // inside it. An incomplete last run is refused by the remainder test.
  bool repeats = items.size() % length == 0;
  for (size_t k = length; repeats && k < items.size(); ++k) {
    repeats = SameKind(s_, items[k], items[k % length]) &&
              (k % length == 0 ? ItemColumn(items[k]) != ItemColumn(items[k - 1])
                               : ItemColumn(items[k]) == ItemColumn(items[k - 1]));
  }
  if (!repeats) {
    mTableSystemError("PR3", 132);
    return false;
  }
  const INT4 stub = Longest() + (p_.outerRows.empty() ? 1 : 4 * static_cast<INT4>(p_.outerRows.size()) + 4);
  const INT4 firstItem = stub + 9;  // the name stands in the 9 columns before, after a blank
  if (firstItem + kCell - 1 > line_.Width()) {
    mTableSystemError("PR3", 10);
    return false;
  }
  // This form does not split its items into blocks, so the whole pattern has to fit on one line.
  if (firstItem + 9 * static_cast<INT4>(length) - 2 > line_.Width()) {
    mTableSystemError("PR3", 131);
    return false;
  }
  const std::vector<RowBlock> rowBlocks = RowBlocks();
  const INT4 innerRows = p_.inner >= 0 ? s_.vars[static_cast<size_t>(p_.inner)].levelsUsed : 1;
  const INT4 labelColumn = std::max(4 * p_.rows - 3, 1);
  const size_t runs = items.size() / length;
  for (size_t b = 0; b < rowBlocks.size(); ++b) {
    const RowBlock& rb = rowBlocks[b];
    TableGrid g;
    Accumulate(level, rb, 0, g);
    for (size_t k = 0; k < p_.outerRows.size(); ++k) {
      if (!OuterLabelLine(rb, static_cast<INT4>(k))) return false;
      line_.Write();
    }
    for (size_t k = 0; k < length; ++k) {
      std::string label;
      if (items[k].code < 0) {
        const INT4 p = mTableProportion(items[k].code);
        label = std::string(" See (") + (p <= 9 ? static_cast<char>('0' + p) : '*') + ")";
      } else {
        label = mTableItemLabel(items[k].code);
        label = std::string(static_cast<size_t>(kCell) - label.size(), ' ') + label;
      }
      if (!line_.Place(firstItem + 9 * static_cast<INT4>(k), label)) return false;
    }
    line_.Write();
    // One run per row leaves the rows single-spaced, so the headings get a blank line; with
    // several runs the blank line comes before each row instead.
    if (runs == 1) OUTLINE();
    std::vector<INT4> rows;
    if (rb.levels)
      for (INT4 i = 0; i < innerRows; ++i) rows.push_back(i);
    if (rb.total) rows.push_back(innerRows);
    for (INT4 i : rows) {
      if (runs > 1) OUTLINE();
      for (size_t run = 0; run < runs; ++run) {
        if (run == 0 && p_.inner >= 0 && !line_.Place(labelColumn, RowLabel(i < innerRows ? i : kAll, 1)))
          return false;
        // Items such as counts belong to no column and leave the name field blank.
        const INT4 c = ItemColumn(items[run * length]);
        if (c != 0 && !line_.Place(stub + 1, mTableVarName(c, WORK_))) return false;
        for (size_t k = 0; k < length; ++k)
          if (!CellText(g, items[run * length + k], i, 0, 0, firstItem + 9 * static_cast<INT4>(k))) return false;
        line_.Write();
      }
    }
    if (b + 1 < rowBlocks.size()) OUTLINE();
  }
  return true;
}

// The page check comes before the header so that a table does not begin at the foot of a page.
// Column variables always lead to Form1; form3 matters only without them.
bool Printer::Table(std::vector<INT4> level) {
  page_.TableStart();
  if (!Header(level)) return false;
  if (p_.columns > 0) return Form1(level);
  return p_.form3 ? Form3(level) : Form2(level);
}

bool Printer::Legend() {
  page_.Lines(static_cast<INT4>(s_.items.size()) + 1, 0);
  OUTLINE();
  if (!line_.Place(2, "Cell Contents --")) return false;
  line_.Write();
  // The column name is printed only when it differs from the item before. An item without a column
  // resets this to 0, so the same column is named again after it.
  INT4 previous = 0;
  for (const TableItem& item : s_.items) {
    const INT4 c = ItemColumn(item);
    if (c != 0 && c != previous) {
      // Name and colon take at most columns 9 to 17, and the label follows at 18.
      const std::string name = (mTableVarName(c, WORK_) + ":").substr(0, 9);
      if (!line_.Place(9, name)) return false;
    }
    previous = c;
    std::string label = mTableItemLabel(item.code);
    if (item.code < 0) label.append(" ").append(RangeText(s_.proportions[static_cast<size_t>(mTableProportion(item.code) - 1)]));
    // Cut to the columns left from 18 to the line end, since proportion labels with their range
    // can be long.
    if (!line_.Place(18, label.substr(0, static_cast<size_t>(std::max(line_.Width() - 17, 0))))) return false;
    line_.Write();
  }
  return true;
}

// Prints one table per combination of control steps, the last control changing fastest and "All"
// included for controls with a margin, then one legend for all of them. Without controls there is
// one table. A table that fails ends the run without a legend.
bool Printer::Run() {
  std::vector<std::vector<INT4>> steps;
  for (INT4 v : p_.controls) steps.push_back(Steps(s_, p_, v, true));
  for (const auto& combination : Combinations(steps)) {
    // Levels of row and column variables stay 0 here; Accumulate sets the outer ones in its own
    // copy.
    std::vector<INT4> level(static_cast<size_t>(s_.variables), 0);
    for (size_t k = 0; k < p_.controls.size(); ++k) level[static_cast<size_t>(p_.controls[k])] = combination[k];
    if (!Table(level)) return false;
  }
  return Legend();
}

}  // namespace

// The printer lives only for this call, so holding s and cells by reference is enough. The result
// is false when a line or layout did not fit, and lines written before that stay printed.
bool mTablePrint(const TableSpec& s, const TableCells& cells, WorkArea& WORK) {
  Printer printer(s, cells, WORK);
  return printer.Run();
}
