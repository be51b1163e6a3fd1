// What brushing asks the user through modal dialogs: which ID values the Brushing
// Palette lists ("GESetIDVar"), how the indicator column is made ("CreateIndVar")
// and which colour marks brushed points (the system colour dialog); the parsers of
// their column fields; the runner under which F1 presses a dialog's Help button;
// and storing the indicator column (1 for brushed rows, 0 for the others).
#pragma once
#include <string>
#include <vector>

#include "graph/elements/HostExports.h"
#include "qvxtypes.h"
#include "shared/graph/EditorDialogRunner.h"

// The ID settings a dialog edits.
struct BrushIdRecord {
  MBOOL defaultForAll = MTRUE;  // use as default for all graphs, else this graph only
  std::vector<INT2> columns;    // the ID columns, by number
  MBOOL showRows = MTRUE;
  MBOOL showIds = MFALSE;
};

// The indicator settings a dialog edits.
constexpr INT4 kBrushIndicatorColumnChars = 33;
struct BrushIndicatorRecord {
  MBOOL create = MTRUE;
  std::string column;          // the column as typed (at most 33 characters)
  INT4 resolved = 0;           // its number; negative: an unused column that takes newName
  INT4 rowCount = 0;           // the indicator's length (the graph's "BrushRows")
  MBOOL autoUpdate = MTRUE;    // store again when the brushed set changes
  MBOOL codeReversed = MFALSE; // brushed rows 0, the others 1
  std::string commands;        // session commands run after the column changed ("" none)
  std::string newName;         // the name for a new column
};

// Help topics and the Help button's identifier.
constexpr INT4 kBrushHelpButton = 8060;
constexpr INT4 kBrushIdHelpTopic = 55419;
constexpr INT4 kBrushIndicatorHelpTopic = 4280;

// Runs "GESetIDVar" / "CreateIndVar" owned by the active graph window: 1 for OK
// (the record takes the choice), 0 for Cancel.
INT4 mBrushRunIDVarDialog(BrushIdRecord& record);
INT4 mBrushRunIndicatorDialog(BrushIndicatorRecord& record);
// The system colour dialog on the brushing colour: 1 when a new colour was taken
// (it becomes the brushing colour and index takes its palette index), else 0.
// Cancelling leaves the program's custom colours as they were.
INT4 mBrushChooseColor(INT2& index);
// The program's 16 custom colours of the colour dialog (Windows colour values).
UINT4* mBrushCustomColours();
// Runs a dialog template of the owner's module modally with the thread's other
// windows disabled and F1 in any of its controls acting as its Help button
// (8060); the focus then goes to the active MDI child. The dialog's result.
using BrushDialogProc = GEDialogProc;
intptr_t mRunDialogWithHelpHook(const char* templateName, MHWND owner, BrushDialogProc procedure, intptr_t parameter);

// Reads the text as a list of one or more existing columns ("ID variables"): 1 with
// the record's columns replaced, else 0 with the wrong part of the text (start,
// length) and the record unchanged.
QVX_HOST_EXPORT INT4 mGEVerifyVariableList(const char* text, BrushIdRecord* record, INT4 flag, INT4* start,
                                           INT4* length);
// Reads the text as one storage column: 1 with record->resolved set (a column that
// does not exist yet takes the first unused column, negated, and its name goes to
// record->newName), else 0 with the wrong part of the text. No unused column left:
// "No unused column available." and the whole text is the wrong part.
QVX_HOST_EXPORT INT4 mGEVerifyIndiColumn(const char* text, BrushIndicatorRecord* record, INT4* start,
                                         INT4* length);

// The active graph's editor book as the graph window library keeps it (null when
// there is none), and the window the brushing dialogs are owned by (its graph window).
struct GEBOOK;
GEBOOK* mBrushActiveBook();
MHWND mBrushDialogOwner();
// The ID settings the graph uses (the program's when it shares them or when there is
// no graph), and storing a choice: the book records whether it shares them; the
// values go into the program's settings or into the book's own.
BrushIdRecord mBrushIdsInUse(const GEBOOK* book);
void mBrushApplyIdChoice(const BrushIdRecord& record, GEBOOK* book);

// The graph menus' commands: Set ID Variables, the brushing colour, Create
// Indicator Variable.
QVX_HOST_EXPORT void mGESetBrushIDVars(void);
QVX_HOST_EXPORT void mGESetBrushingColor(void);
QVX_HOST_EXPORT void mGBCreateIndicatorVariable(void);

// Ties these exports into the program (see mKeepGraphHostExports). Returns 1.
INT4 mKeepBrushDialogExports();

// Stores the brushing worksheet's indicator column from its brushed rows and its
// indicator settings (column, row count, coding, commands to run after a change).
// Brushing calls it after a brush when the indicator is on with auto update.
void mBrushStoreIndicatorColumn(void);
