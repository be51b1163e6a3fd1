// The host call-backs of qvxgraf: functions of the program that loaded the library,
// looked up by name in the running program at every call (no cache). A missing
// export never fails a call: the member returns the value the host would give when
// it has nothing to say (0, or 1 where noted) and does nothing.
#pragma once
#include <cstdint>

#include "qvxtypes.h"

// The address of the host's export, nullptr when the host lacks it.
void* mFindHostExport(const char* name);

void mHostQvxError(INT4 number, INT4 severity);
INT4 mHostQueryQvxError();
void mHostResetIERROR();
INT4 mHostUnitsInUnit();
INT4 mHostUnitsInTTY();
// Fills the 256-character blank-padded text with the last command typed; 0 when
// the host does not export it.
INT4 mHostGetLstCmd(char* text256);
void mHostRedrawStatusBar();
void mHostStatusBarSetGraphMode(INT4 mode);
void mHostResetMenuBar(MHWND graph);
INT4 mHostOKToDisplayPopupMenu();  // 1 when missing: menus may open
void mHostToolbarCustomize(MHWND graph);
// Pumps one message of the host's modal loop; false when the host has no such loop.
bool mHostProcessModalDlgMsg();
void mHostSetCTRLDtoCurrent();
MHWND mHostCGetCurrentWorksheetHandle();
void mHostCGetSpecWorksheetTitle(MHWND worksheet, char* buffer, INT4 size);
// F1 in the next common dialog opens the help of the dialog of that title; cleared again after.
void mHostSetDialogHelp(const char* title);
void mHostClearDialogHelp();
void mHostGetHelpFileName(char* buffer);
// The host's help (mWHelp) with the library's help file.
void mHostWHelp(INT4 command, INT4 context);
// The project branch of the open-graph dialog: the host shows the graphs kept in
// a project file (1 when it exports that, else 0) and opens the chosen one (1
// whether or not it exports that).
INT4 mHostShowEmbeddedGraphs(MHWND dialog, const char* file);
INT4 mHostOpenEmbeddedGraph(const char* file);
// The host platform's free-memory figure (mGetFreeSpace), 0 without it.
uint64_t mHostGetFreeSpace();
// Nonzero while the host's message pump (its yield loop) runs; 0 without it.
INT4 mHostInYieldLoop();
void mHostSetCurOptiPtr(void* plot);
void* mHostGetCurOptiPtr();
void mHostOptiPlotDestroy();
// The optimization plot's factor line of the column at x: a fresh plot's
// (mSetOptiXVal) and one the user dragged (mUpdateOptiX).
void mHostSetOptiXVal(INT4 column, float x);
void mHostUpdateOptiX(INT4 column, float x);
// The visible and total counts of factors and responses (f, F, r, R); false when
// the host does not export mGetOptiPlotInfo.
bool mHostGetOptiPlotInfo(INT4& visibleFactors, INT4& factors, INT4& visibleResponses, INT4& responses);
INT4 mHostGEChangeBook(void* book);
INT4 mHostIsBrushingInitialized();
void mHostInitializeBrushing();
void mHostEndBrushing(INT4 intoEditMode);
void mHostGBDisplayIDs();
INT4 mHostRestartBrushing();
void mHostTerminateBrushing();
void mHostGESetIndexBrush(INT4 index);
// The host's brushing marks out of the graph (1) and back (0) around a graph write:
// the selection handles of the palette's rows, and the brushing colour.
void mHostTempRemoveBrushingHandles(INT4 flag);
void mHostTempRemoveBrushingPoints(INT4 flag);
// Shows (1) or hides (0) the host's brush palette.
void mHostShowBrushPalette(INT4 show);
// A test host's hook: the finished graph, "?Picture" being its tree, is handed
// over before the editor's data is prepared (the session test host dumps it).
// The program exports nothing of the name.
void mHostTestGraphHandedOver();
// The host platform's TrueType font table: the name at a position (null past the
// end or without the export) and the position of a name (negative when absent).
const char* mHostGetTrueTypeName(INT2 position);
INT2 mHostGetTrueTypePosition(const char* name);
