// The graph editor's books: one per graph window, exactly one of them active at a
// time. Every editor operation works on the active book through pgeb and on the
// window's segment tree through "?Current".
#pragma once
#include <windows.h>

#include <map>
#include <vector>

#include "editor/EditorColors.h"
#include "editor/EditorObjects.h"
#include "qvxgebook.h"
#include "qvxgraf.h"

// The editor's state beside the books (one per loaded library).
struct EditorState {
  GEBOOK* pgeb = nullptr;        // the active book, locked; null when none
  MHANDLE hActive = nullptr;     // its handle
  bool bWasSet = false;          // a book is switched in by mGEUseBook
  MHANDLE hWasActive = nullptr;  // the book that was active before it
  bool bFirstUse = true;         // no book has been created yet
  INT4 kHandleStyle = 0;         // "?Style Library/quorvex/handle"
  INT4 kGhostStyle = 0;          // "?Style Library/quorvex/ghost"
  float fMovementThreshold2 = 0; // the square of the preference "MovementThreshold"
  bool bRetainTool = false;      // the preference "RetainToolAfterDrawing"
  // The keys of the last pick, taken from the front.
  std::vector<INT4> selectionQueue;
  size_t queueRead = 0;
  bool bHandlesRemoved = false;  // the editor's segments are out of the graph
  bool bGridRemoved = false;     // the grid waits in the include library
  // The drag in progress: its start tick and whether the hold timer runs.
  DWORD dragStart = 0;
  bool holdTimer = false;
  MHWND captured = nullptr;      // the window that has the mouse during a drag
  // The undo record being built by an operation (mGEBeginUndo to mGECommitUndo).
  MHANDLE hNewUndo = nullptr;
  UNDOENTRY* pNewUndo = nullptr;
  INT4 nNewUndoCt = 0;
  INT2 nNewUndoCode = 0;
  INT2 nNewUndoString = 8045;    // "Can't &Undo"
  GEColorTable colors;           // the 32 colours of the editor
  // Where the objects of the last Delete go back on its undo: by the key of the
  // owner each came from (the book they belong to alongside).
  MHANDLE hDeletedBook = nullptr;
  std::map<INT4, EditorObjectPlace> deletedPlaces;
};
EditorState& mEditorState();

// Fills a zeroed book with the initial values of a new one.
void mGEInitBookFields(GEBOOK& book, MHWND window);
// Multiplies the size of the book's text defaults by its fSizeScale, which the
// graph's aspect sets when the graph is finished.
void mGEApplySizeScale(GEBOOK& book, float aspect);
// The tool palette's choice: edit mode with that drawing tool (0 the selection
// arrow) and nothing selected.
void mGEChooseTool(INT2 tool);
