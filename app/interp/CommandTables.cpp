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
  // The first row of each reported table and entry, at element entry of the table's
  // list (null where no row has it): the dispatcher finds a command's row once a
  // command without going through the whole table.
  std::array<std::vector<const CommandTableRow*>, kCommandTableCount> byEntry;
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
  for (auto& entries : installed.byEntry) entries.clear();
  for (const CommandTableRow& row : rows) {
    if (IsTable(row.table)) installed.tables[static_cast<size_t>(row.table - 1)].push_back(row);
    const INT4 reported = row.ReportedTable();
    if (!IsTable(reported) || row.entry < 0) continue;
    std::vector<const CommandTableRow*>& entries = installed.byEntry[static_cast<size_t>(reported - 1)];
    if (entries.size() <= static_cast<size_t>(row.entry)) entries.resize(static_cast<size_t>(row.entry) + 1, nullptr);
    if (!entries[static_cast<size_t>(row.entry)]) entries[static_cast<size_t>(row.entry)] = &row;
  }
  mInstallCDLHandlers(rows);
}

std::span<const CommandTableRow> mInstalledCommandTable() { return Installed().rows; }

std::span<const CommandTableRow> mCommandTableRows(INT4 t) {
  if (!IsTable(t)) return {};
  return Installed().tables[static_cast<size_t>(t - 1)];
}

const CommandTableRow* mFindCommandRow(INT4 table, INT4 entry) {
  const InstalledTable& installed = Installed();
  if (IsTable(table) && entry >= 0) {
    const std::vector<const CommandTableRow*>& entries = installed.byEntry[static_cast<size_t>(table - 1)];
    return static_cast<size_t>(entry) < entries.size() ? entries[static_cast<size_t>(entry)] : nullptr;
  }
  for (const CommandTableRow& row : installed.rows)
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
