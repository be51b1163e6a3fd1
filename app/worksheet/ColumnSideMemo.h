// What the passes at the start of every command last saw of the current worksheet's
// columns and matrices.
//
// Each command starts with passes over every column (the update marks, the counts of
// missing values, the number ranges, the Data window's modified columns and data
// extent). Once they have run, running them again changes nothing until a column or
// matrix is reached again: every change to one goes through a lookup in its
// worksheet's table, which takes a new lookup stamp (Worksheet.h). A command that
// reads and writes only stored constants (a macro's LET K1 = K1 + 1) leaves the
// stamps as the passes left them, and the next command's passes may pass over the
// columns at once, however many the worksheet holds.
//
// The passes are not passed over after a switch of the current worksheet, when the
// Data window's stored extent is no longer the one the passes left, or when a local
// macro's own columns (hidden from the passes) are not those of the last passes: a
// local macro started, called another or returned since, or the passes ran outside
// one and now one runs, or the other way round.
#pragma once
#include <array>
#include <cstdint>

#include "qvxbase.h"
#include "worksheet/WorkAreaWords.h"

class Worksheet;

struct ColumnSideMemo {
  // What the last passes left: the worksheet, its column and matrix stamps and the
  // Data window's stored extent (first and last column, last row, columns in use).
  const Worksheet* worksheet = nullptr;
  std::uint64_t columnStamp = 0;
  std::uint64_t matrixStamp = 0;
  INT4 extent[4] = {};
  bool noted = false;  // false until passes have run (and after a reset)
  bool local = false;  // a local macro ran then
  std::array<char, MAXCOL> localColumns{};  // its flags of the columns C1 to C1000
  // While the passes of one command start run: they may pass over the columns.
  bool unchanged = false;
  bool countsOnly = false;  // the passes that run are the missing counts and the pack
  std::uint64_t startColumnStamp = 0;
  std::uint64_t startMatrixStamp = 0;
};
ColumnSideMemo& mColumnSideMemo();

// Held by the start of a command around its passes: decides whether they may pass
// over the columns, and notes what they leave when it ends. Held around the counts
// of missing values and the pack alone (a macro's CALL runs them before the called
// routine starts), `countsOnly`, it notes only when they passed over the columns:
// the other passes have not seen a column that changed since.
class ColumnPassesScope {
 public:
  explicit ColumnPassesScope(bool countsOnly = false);
  ~ColumnPassesScope();
  ColumnPassesScope(const ColumnPassesScope&) = delete;
  ColumnPassesScope& operator=(const ColumnPassesScope&) = delete;
  // Something that may reach the columns ran in the middle of the passes (an error
  // box): the rest of them go over every column.
  void cancel();
};

// True while a command start's passes run and may pass over the columns: nothing has
// reached a column or matrix since the passes of the command before, nor since this
// command's passes began. Once false it stays false for the rest of the passes.
bool mColumnPassesMaySkip();
// The passes' own look at the columns (the work area's pack, which only moves their
// values) does not count as reaching them.
void mColumnPassesLookedAgain();
