// Worksheet: one open worksheet in memory. It holds its stored constants, columns
// and matrices (each a WorkVariable) in one numbered entry table per kind, the
// worksheet's own attributes (data-window handle, file name, title, description
// texts, change flags, the per-variable flags of changes made in the work area,
// brushing state) and its undo snapshot, itself a Worksheet. The row mask, the data
// editor's state and the design holder of other subsystems live inside it.
//
// Entry n - 1 of a table holds number n. A variable exists when its table holds at
// least n entries and entry n - 1 is not null. Numbers are 1..1000 for columns and
// stored constants and 1..100 for matrices; a number outside that range is refused
// (a lookup gives null, a store does nothing).
#pragma once
#include <cstdint>
#include <vector>

#include "worksheet/RowMask.h"
#include "worksheet/DataEditorState.h"
#include "worksheet/DOEHolder.h"
#include "qvxtypes.h"
#include "worksheet/VariableRef.h"

class WorkVariable;
struct IStorage;  // the compound storage a worksheet is saved into

// The number range in use of one kind, as the objects and as the work area see it.
// An empty range is lowest 100000000 and highest -1.
struct VariableRange {
  INT4 lowest;
  INT4 workLowest;
  INT4 highest;
  INT4 workHighest;
};

#define WS_EMPTY_RANGE_LOW 100000000
#define WS_EMPTY_RANGE_HIGH (-1)
#define WS_FILE_NAME_SIZE 146  // file name: at most 145 characters and a terminator
#define WS_TITLE_SIZE 78       // title: at most 77 characters and a terminator

// One entry table: its size is its capacity, every entry null or an owned variable.
typedef std::vector<WorkVariable*> VariableTable;

class Worksheet {
 public:
  Worksheet(MHWND handle, const char* fileName);
  Worksheet();  // handle 0, file name "Worksheet", empty title: undo snapshots
  // A listed worksheet made from the workbook's prototype: copies the header fields,
  // no variables and no undo snapshot.
  Worksheet(const Worksheet& source);
  Worksheet& operator=(const Worksheet&) = delete;
  ~Worksheet();

  // ------------------------------------------------------------------ variables
  // The variable of that number and kind, created on first use; widens the kind's
  // range. Null for a kind other than 2, 3, 4 or a number outside the kind's range.
  WorkVariable* mGetVariable(INT4 number, INT4 kind);
  // The existing variable of that number and kind, or null; creates nothing.
  WorkVariable* mFindVariable(INT4 number, INT4 kind) const;
  // Puts a variable object (or null) into an entry; the worksheet then owns it and
  // destroys the object the entry held before (a null new variable leaves the old
  // one to the caller). Result 1 when stored, 0 when the kind or number was refused
  // (the caller keeps the object). Storing an entry's own variable again only
  // widens the range.
  MBOOL mSetVariableSlot(INT4 number, WorkVariable* variable, INT4 kind);
  // Destroys the variable when it exists and empties its entry; ranges stay.
  void mDeleteVariable(INT4 kind, INT4 number);
  // Grows the kind's table to exactly n entries when it has fewer.
  void mGrowVariableSlots(INT4 n, INT4 kind);
  // Destroys every variable (tables keep their capacity), empties the ranges, frees
  // the description texts; leaves the worksheet modified and needing a load.
  void mClearWorksheet();
  // Recounts the three ranges from the tables (and unknown missing counts).
  void mRecountVariableRanges();
  // The same for the one kind.
  void mRecountVariableRange(INT4 kind);
  // Every look into a kind's table (and so every lookup of one of its variables, the
  // only way to reach one to change it) takes a new stamp from a clock that all
  // worksheets share; a worksheet starts with stamps of its own. Two equal stamps of
  // a kind thus mean that nothing has reached the kind's variables in between.
  VariableTable* mGetVariableTable(INT4 kind);          // null for another kind
  const VariableTable* mGetVariableTable(INT4 kind) const;
  std::uint64_t mGetLookupStamp(INT4 kind) const;       // 0 for another kind
  VariableRange* mGetVariableRange(INT4 kind);          // null for another kind

  // ---------------------------------------------------------- description texts
  // The text; an unset text is first set to an empty text.
  const char* mGetWorksheetCreator();
  const char* mGetWorksheetDates();
  const char* mGetWorksheetComments();
  // A null text changes nothing and gives 0; else stores a copy, returns its length.
  INT4 mSetWorksheetCreator(const char* text);
  INT4 mSetWorksheetDates(const char* text);
  INT4 mSetWorksheetComments(const char* text);
  // A null text gives 0; else the stored text + text, returns the new length.
  INT4 mAppendWorksheetCreator(const char* text);
  INT4 mAppendWorksheetDates(const char* text);
  INT4 mAppendWorksheetComments(const char* text);
  void mFreeWorksheetDescription();

  // ----------------------------------------------------- name, title and type
  void mSetWorksheetFileName(const char* text);  // cut to 145 characters
  // Cut to 75 characters; a title another open worksheet already has gets
  // "[W" n "]" appended (n = worksheet counter - 1), at most 77 characters in all.
  void mSetWorksheetTitle(const char* text);
  UINT2 mGetWorksheetFileType() const;
  UINT2 mSetWorksheetFileType(UINT2 code);

  // --------------------------------------------------------------- change state
  MBOOL mIsWorksheetModified();
  MBOOL mClearWorksheetModified();
  MBOOL mSetWorksheetModified(MBOOL flag);
  MBOOL mIsWorksheetChanged();
  MBOOL mClearWorksheetChanged();

  // ---------------------------------------------------------- variables in use
  INT4 mCountColumnsInUse() const;
  INT4 mCountConstantsInUse() const;
  INT4 mCountMatricesInUse() const;
  INT4 mGetLastColumnInUse() const;
  INT4 mGetLastConstantInUse() const;
  INT4 mGetLastMatrixInUse() const;
  MBOOL mIsWorksheetEmpty() const;

  // ---------------------------------------------------------------- undo snapshot
  // Copies this worksheet's header fields into its undo snapshot.
  void mCopyWorksheetHeaderToSnapshot();
  // Copies the snapshot back; 0 when there is none. The snapshot remains.
  MBOOL mUndoWorksheet();
  void mDiscardUndoSnapshot();
  MBOOL mCanUndoWorksheet() const;

  // ------------------------------------------ values in the work area (WorksheetData.cpp)
  MBOOL mCanMoveWorksheetData();
  MBOOL mLoadWorksheetData(MBOOL force);
  MBOOL mWriteBackWorksheetData();
  // The same before the worksheet is saved, but a numeric column whose values are in
  // the work area keeps them there, changed, with its own missing count as a
  // write-back gives it: the file takes the values straight from the work area.
  MBOOL mWriteBackBeforeSave();
  MBOOL mSyncWorksheetData();
  // A column's values changed in its object.
  void mNoteObjectColumnChanged(INT4 number);
  MBOOL mAnyConstantChanged() const;
  // longestLength / workLongestLength := the largest of n and the row counts of the
  // existing columns and matrices in the range.
  void mRecountLongestObjectLength(INT4 n);
  void mRecountLongestWorkAreaLength(INT4 n);
  INT4 mGetWorksheetLongestLength() const;
  // The largest row count of the worksheet's column and matrix objects, counted now.
  INT4 mGetWorksheetRowCount() const;

  // ---------------------------------------------- compound storage (WorksheetStorage.cpp)
  // Writes the worksheet as the stream "Worksheet" of the storage (replacing what the
  // stream held); the worksheet must be current, at least temporarily. flag is handed
  // to every variable's record writer. Result 0, else the failing operation's status.
  INT4 mSaveWorksheet(IStorage* storage, INT4 flag);
  // Reads the stream "Worksheet" of the storage into the worksheet, which the caller
  // has cleared. Result 0, else the failing operation's status.
  INT4 mLoadWorksheet(IStorage* storage);

  // ----------------------------------------------------------------------- fields
  RowMask rowMask;         // row selection of the current subset
  DE editorState;          // the data editor's state of this worksheet's window
  DOEHolder designHolder;  // the worksheet's design records
  MBOOL modified;          // cached by mIsWorksheetModified
  MBOOL changed;           // cached by mIsWorksheetChanged
  char* creator;           // description texts, owned; null when unset
  char* dates;
  char* comments;
  UINT2 fileType;          // 1 for the worksheet's own format
  INT4 timeSaved;          // time of saving from the file's header; 0 when none
  MBOOL needsLoad;         // values must be copied into the work area at the next load
  MHWND handle;            // handle of the data window: the worksheet's identity
  MBOOL columnChanged[MAX_WS_COLUMNS];      // changed in the work area since loaded
  MBOOL matrixChanged[MAX_WS_MATRICES];
  MBOOL constantChanged[MAX_WS_CONSTANTS];
  MBOOL workAreaChanged;   // some variable changed in the work area
  MBOOL writtenBack;       // work-area changes written back since the snapshot reset
  char fileName[WS_FILE_NAME_SIZE];
  char title[WS_TITLE_SIZE];
  MBOOL editedInDataWindow;
  MBOOL pristine;
  MBOOL changeMark;
  MBOOL holdUpdates;       // 1 while values are loaded; DDE change notices held
  INT4 longestLength;      // longest row count as the objects hold them; -1 unknown
  INT4 workLongestLength;  // the same as the work area holds them
  MHANDLE brushList;       // brushed points of the graphs, 16-byte entries
  INT4 brushCapacity;
  MHANDLE brushSelection;  // the graph selection being brushed
  INT4 brushCount;
  INT2 savedBrushCount;
  MHANDLE savedBrushList;
  VariableRange numberRanges[3];  // index kind - 2: constants, columns, matrices
  VariableTable columns;
  VariableTable constants;
  VariableTable matrices;
  mutable std::uint64_t lookupStamps[3];  // index kind - 2, as numberRanges
  Worksheet* undoSnapshot;  // owned; null when none
  // 1 for a worksheet that is another's undo snapshot: its variables carry that
  // worksheet's handle but are not in its tables, so their values always stay in
  // their own stores and never count as the work area's.
  MBOOL isUndoSnapshot;

 private:
  void mInitWorksheetFields();  // the common initialisation of every constructor
  void mWidenRange(INT4 kind, INT4 number);
  char** mDescriptionField(INT4 which);
  INT4 mSetDescription(INT4 which, const char* text);
  INT4 mAppendDescription(INT4 which, const char* text);
  const char* mGetDescription(INT4 which);
  INT4 mCountInUse(INT4 kind) const;
  INT4 mGetLastInUse(INT4 kind) const;
};

// 1 when the two worksheets' handles differ.
MBOOL mWorksheetHandlesDiffer(const Worksheet* a, const Worksheet* b);

// When undo is on: creates the worksheet's undo snapshot if it has none, then copies
// the worksheet's variable of that number and kind into the snapshot's (attributes,
// and values unless noValues is 1), each part at most once per snapshot.
void mSaveVariableForUndo(Worksheet* worksheet, INT4 number, INT4 kind, MBOOL noValues);

// The undo save of every variable, format and data setter: when undo is on and the
// VariableRef has a handle and a number > 0, mSaveVariableForUndo on the worksheet
// of that handle (nothing when no worksheet has it).
void mSaveVariableRefForUndo(const VariableRef* ref, MBOOL noValues);
