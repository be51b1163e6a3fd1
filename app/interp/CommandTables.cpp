// The installed command table and the eight tables built from it (see
// CommandTables.h).
#include "interp/CommandTables.h"

#include <array>
#include <vector>

#include "interp/ParsedCommand.h"
#include "interp/cdl/CDLCommandControl.h"

namespace {

struct InstalledTable {
  std::span<const CommandTableRow> rows;
  // Table t's rows, in installation order, at element t - 1. A table searched by
  // binary search needs its rows side by side, so each table is a copy.
  std::array<std::vector<CommandTableRow>, kCommandTableCount> tables;
};

InstalledTable& Installed() {
  static InstalledTable installed;
  return installed;
}

constexpr bool kSorted[kCommandTableCount] = {true, true, false, true, true, false, false, false};

bool IsTable(INT4 t) { return t >= 1 && t <= kCommandTableCount; }

}  // namespace

void mInstallCommandTable(std::span<const CommandTableRow> rows) {
  InstalledTable& installed = Installed();
  if (rows.data() == installed.rows.data() && rows.size() == installed.rows.size()) return;
  installed.rows = rows;
  for (auto& table : installed.tables) table.clear();
  for (const CommandTableRow& row : rows)
    if (IsTable(row.table)) installed.tables[static_cast<size_t>(row.table - 1)].push_back(row);
  mInstallCDLHandlers(rows);
}

std::span<const CommandTableRow> mInstalledCommandTable() { return Installed().rows; }

std::span<const CommandTableRow> mCommandTableRows(INT4 t) {
  if (!IsTable(t)) return {};
  return Installed().tables[static_cast<size_t>(t - 1)];
}

const CommandTableRow* mFindCommandRow(INT4 table, INT4 entry) {
  for (const CommandTableRow& row : Installed().rows)
    if (row.ReportedTable() == table && row.entry == entry) return &row;
  return nullptr;
}

const CommandTableRow* mCurrentCommandRow() {
  const ParsedCommand& pc = mParsedCommand();
  return mFindCommandRow(pc.CommandTable, pc.CommandEntry);
}

BySubcommand mCurrentBySubcommand() {
  const CommandTableRow* row = mCurrentCommandRow();
  return row ? row->by : BySubcommand::kGroups;
}

MBOOL mCommandTableSorted(INT4 t) { return IsTable(t) && kSorted[t - 1] ? MTRUE : MFALSE; }

INT4 mCompareCommandWord(const char* word4, const char* stored) {
  bool storedEnded = false;
  for (int i = 0; i < 4; ++i) {
    if (!storedEnded && stored[i] == '\0') storedEnded = true;
    const unsigned char a = static_cast<unsigned char>(word4[i]);
    const unsigned char b = storedEnded ? ' ' : static_cast<unsigned char>(stored[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}
