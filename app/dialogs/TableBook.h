// The attribute tables of the open dialog (the table book): one record per table box
// of the dialog record, its columns and their cell storage, the list of tables with
// the current attribute table, the one active table and the stack of tables active
// before it, opening and closing with column backups that a Cancel restores, and
// the saved values of the sub-dialog that belongs to a table. No other code touches
// a table record; every other part of the engine goes through these operations.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compute/DistinctValues.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/TextBoxItems.h"
#include "qvxtypes.h"

// The words of a table box record and of its column definitions, the column
// classes and flags, the table styles: ClgRecord.h.

// Storage kinds of a column (also the numbers of the stored table image).
enum ClgStorageKind : int {
  STORE_EMPTY = 0, STORE_CYCLE = 1, STORE_WORKSHEET = 2, STORE_CELLS = 3, STORE_ONE = 4, STORE_HANDLES = 5,
  STORE_ROWNUMBERS = 6, STORE_GROUPLABELS = 7, STORE_GRAPHNUMBERS = 8, STORE_POINTNUMBERS = 9,
};
inline constexpr UINT2 kClgCellSize = 81;  // 80 characters and the terminator
inline constexpr INT4 TBL_MAX_STACK = 10;
inline constexpr UINT2 kNoTableBox = 0xFFFF;

struct ClgTableColumn {
  clg::RecordView record;  // the dialog record holding the definition and its texts
  long def = 0;            // word offset of the column definition in the record
  INT4 i2Class = 0;
  UINT2 u2Flags = 0;
  bool hasFilter = false;
  ClgTextFilter filter;
  UINT2 u2MaxChars = kClgCellSize;
  INT4 i2Storage = STORE_EMPTY;
  UINT2 groupVariables = 1;
  UINT4 u4RowCt = 0;
  // Texts by kind: the cycle's values, the per-row cells, the one value, or the
  // worksheet-column reference as typed (one entry).
  std::vector<std::string> cells;
  UINT2 worksheetColumn = 0;
  std::vector<UINT4> handles;  // sub-table handles
  // Group labels: each grouping column's distinct values as the column shows them.
  std::vector<ColumnDistinctValues> groupLabels;
  bool changed = false;
  std::shared_ptr<ClgTableColumn> backup;
};

struct ClgTable {
  clg::RecordView record;  // the dialog record, which outlives its tables
  long box = 0;            // word offset of the table box record
  UINT2 boxNumber = 0;
  UINT2 columnCount = 0;
  UINT2 emissionEntry = 0;
  std::vector<ClgTableColumn> columns;
  bool growable = true;
  UINT4 rowsShown = 0;
  UINT4 u4RowCt = 0;
  bool bOpen = false;
  UINT2 i2Style = 0;
  UINT4 parentRow = 0;
  // Saved values of the table's sub-dialog: one value per box (for an edit box the
  // offset of its text in statusTexts) and the NUL-ended texts.
  std::vector<UINT2> statusValues;
  std::vector<char> statusTexts;
  UINT2 statusFirstBox = 0, statusDialog = 0;
  UINT2 timeScaleKind = 0, timeScaleSubKind = 0;

  INT2 defWord(long column, long word) const { return record.word(columns[column].def + word); }
  INT2 boxWord(long word) const { return record.word(box + word); }
};

struct ClgTableBook {
  struct Entry {
    UINT4 hTable = 0;
    bool open = false;
    UINT2 box = 0;
  };
  std::map<UINT4, std::unique_ptr<ClgTable>> tables;
  UINT4 nextHandle = 1;
  std::vector<Entry> list;   // in creation order
  UINT4 listCapacity = 0;    // entries the list block has room for (0: no block)
  UINT4 currentAttribute = 0;
  UINT2 currentAttributeBox = kNoTableBox;
  UINT4 hActiveTable = 0;
  std::vector<UINT4> stack;
  UINT4 graphVariables = 0, dataDisplay = 0;
  INT4 graphCount = 0;
  INT4 pointCount = 0;  // -1: the graphs have different numbers of points
  bool cycleByGraph = false;
  bool countBoxesExist = false;
  std::vector<INT4> countBoxes, countBoxCounts;
  bool fillingRows = false;
  bool statusRefreshPending = false;
  UINT4 lastEdited = 0;
  bool revalidating = false;  // the graph variables are being checked after a restore
};
ClgTableBook& mClgTableBook();

// The table behind a handle (nullptr for one that does not exist) and the active one.
ClgTable* mClgTableRecord(UINT4 hTable);
ClgTable* mClgActiveTable();

UINT4 mClgCreateTable(const clg::RecordView& record, long box, UINT2 boxNumber);
// Deletes a table with the attribute tables its rows hold (a data-display table's).
void mClgDeleteTable(UINT4 hTable);
void mClgFreeAllTables();
void mClgResetTables();
// Graph variables and data display: emptied and given their default cells again; a
// fixed attribute table: its attribute defaults; an annotation table: the default
// cells of its rows in use.
void mClgResetTable(UINT4 hTable);
UINT4 mClgFindTable(UINT2 boxNumber);
UINT2 mClgTableBoxNumber(UINT4 hTable);
INT4 mClgOpenTable(UINT4 hTable);
void mClgCloseTable(UINT4 hTable, INT4 bKeep);
void mClgSelectTable(UINT4 hTable, INT4 bPush);
bool mIsTableActive(UINT4 hTable);
void mClgSetActiveTable(UINT4 hTable, INT4 bOn);
UINT4 mClgShownRowCt(UINT4 hTable);
UINT4 mClgColumnRowCt(INT4 column);
UINT2 mClgGroupVariableCt();
// Recounts the rows in use of a table (and its companion) from its columns.
void mClgRecountRows(UINT4 hTable);
// The companion table of a table (0 when it has none or it does not exist).
UINT4 mClgCompanionTable(const ClgTable& table);
// Puts a column back as its backup holds it (false when it has none).
bool mClgRestoreColumn(ClgTableColumn& column);

// Opens (when closed) and activates a table for reading, its companion opened too;
// the destructor pops it and closes what it opened without keeping anything.
class ClgTableReading {
 public:
  explicit ClgTableReading(UINT4 hTable);
  ~ClgTableReading();
  ClgTableReading(const ClgTableReading&) = delete;
  ClgTableReading& operator=(const ClgTableReading&) = delete;

 private:
  UINT4 hTable_ = 0, hCompanion_ = 0;
  bool opened_ = false;
};

// Saved values of the table's sub-dialog: taken from a value block (length, one word
// per box, texts), and read back by box.
void mClgTakeTableStatus(UINT4 hTable, const std::vector<uint8_t>& block, UINT2 firstBox, UINT2 boxCount, UINT2 dialog);
UINT2 mClgStatusValue(INT4 box);
INT4 mClgStatusText(INT4 box, std::string& buffer);
const char* mClgStatusTextAddress(UINT2 offset);
void mClgSetCycleByGraph(bool bOn);
