// The editor books: creation with the editor's segments in the graph's tree,
// activation, the temporary switch, destruction and the active book's mode.
#define QVX_MODULE "GEBook"  // the source name the base library's assertions show
#include "editor/EditorBook.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "GraphLibraryState.h"
#include "GraphStreams.h"
#include "GraphWindowWnd.h"
#include "HostCalls.h"
#include "editor/EditorFigures.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorTools.h"
#include "editor/EditorSelection.h"
#include "editor/EditorUndo.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxbase.h"


EditorState& mEditorState() {
  static EditorState state;
  return state;
}

namespace {
EditorState& E() { return mEditorState(); }

constexpr INT2 kCantUndoString = 8045;  // "Can't &Undo"

// The host's brushing follows the active book.
void TellHost() { mHostGEChangeBook(E().pgeb); }

// The tree work of a new book in "?Current": the pick settings and the editor's
// user options, the "handle" and "ghost" segments and the hidden "grid".
void BuildBookSegments(GEBOOK& book) {
  mDLOpenSegment("?Current");
  mDLSetHeuristics("no related selection limit");
  char proximity[64];
  std::snprintf(proximity, sizeof proximity, "selection proximity = %g",
                static_cast<double>(mGraphLibraryState().selectionProximity));
  mDLSetDriverOptionsOf("?driver", proximity);
  mDLSetSelectability("everything=off,geometry=on");
  mDLSetSelectability("edges=on!,lines=on!");
  mSetUserFloat("Angle", 0);
  mSetUserInteger("ArrowDir", 0);
  mSetUserInteger("ArrowStyle", 0);
  mSetUserInteger("Polygon", 0);
  mSetUserInteger("IsData", 0);
  book.kHandleDefault = mInitializeHandleSegment();
  book.kGhostSeg = mDLOpenSegmentKey("ghost");
  mDLStyleSegmentByKey(E().kGhostStyle);
  mDLCloseSegment();
  mDLOpenSegment("grid");
  mDLSetSelectability("everything=off");
  mDLSetVisibility("off");
  mDLSetColor("marker=black");
  mDLSetMarkerSymbol(".");
  mDLCloseSegment();
  mDLCloseSegment();
}
}  // namespace

void mGEInitBookFields(GEBOOK& book, MHWND window) {
  book.hWnd = window;
  book.nObjectCt = -1;
  book.bToolPalette = mGraphLibraryState().toolPaletteVisible ? 1 : 0;
  book.bAttrPalette = mGraphLibraryState().attributePaletteVisible ? 1 : 0;

  // Black lines of pattern "---", weight 1, with the first arrow style.
  book.lineDefaults = {.fAngle = 0, .nPattern = 1, .bPatternSet = 1, .bColorSet = 0, .nColor = 1, .fWeight = 1.0F,
                       .bWeightSet = 1, .bVisible = 1, .bVisibilitySet = 0, .bMesh = 0, .nArrowDir = 0,
                       .nArrowStyle = 1};
  // Black "o" markers.
  book.markerDefaults = {.fAngle = 0, .nSymbol = 0, .bSymbolSet = 1, .bColorSet = 0, .nColor = 1,
                         .fSize = 0.421875F, .bSizeSet = 1, .bVisible = 1, .bVisibilitySet = 1};
  // White solid faces edged as the lines.
  book.fillDefaults = {.fAngle = 0, .edge = book.lineDefaults, .nFacePattern = 1, .bFacePatternSet = 1,
                       .bFaceColorSet = 0, .nFaceColor = 0, .bFacesVisible = 1, .bVisibilitySet = 0, .nPolygon = 0,
                       .nSolidFill = 1};
  // Black "arial" text.
  book.textDefaults = {.fAngle = 0, .nFont = 1, .bFontSet = 1, .bColorSet = 0, .nColor = 1, .fSize = 0.041175004F,
                       .bSizeSet = 1};

  book.align = {0, 1, 1, 1, 0};  // each other, left, bottom, horizontal on, vertical off
  book.grid.nLines = 8;
  book.grid.nUnits = 0;          // inch
  book.grid.nMarkEvery = 4;

  book.nUndoString = kCantUndoString;
  book.nUndoCode = 0;
  book.bSharedIDs = 1;
  book.bIDRows = 1;
}

void mGEApplySizeScale(GEBOOK& book, float aspect) {
  book.fSizeScale = aspect < 1 ? std::sqrt(aspect) : std::sqrt(1 / aspect);
  book.textDefaults.fSize *= book.fSizeScale;
}

// ------------------------------------------------------------------ exports
MHANDLE mGECreateBook(MHWND window) {
  if (E().bFirstUse) {
    E().bFirstUse = false;
    mGENotePrefsChanged();
    mGEInitEditorStyles();
    mGERegisterClipboardFormats();
    mHostInitializeBrushing();
    // The two palettes, hidden until a graph is edited.
    mGECreateToolPalette();
    mGECreateAttributePalette();
  }
  MHANDLE handle = mAlloc(0, sizeof(GEBOOK), MEM_MAY_FAIL);  // zero-filled
  if (!handle) return nullptr;
  mGEUseBook(handle, 1);
  mGEInitBookFields(*E().pgeb, window);
  // The selection list starts empty; it grows with the editor's selection.
  BuildBookSegments(*E().pgeb);
  mGEUseBook(handle, 0);
  return handle;
}

void mGEUseBook(MHANDLE book, INT4 set) {
  if (set) {
    if (E().bWasSet) {
      mAssert("!bWasSet", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    E().bWasSet = true;
    E().hWasActive = E().hActive;
    if (E().hActive) mUnlock(E().hActive);
    E().hActive = book;
    E().pgeb = book ? static_cast<GEBOOK*>(mLock(book)) : nullptr;
  } else {
    if (!E().bWasSet) {
      mAssert("bWasSet", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    E().bWasSet = false;
    if (book) mUnlock(book);
    E().hActive = E().hWasActive;
    E().hWasActive = nullptr;
    E().pgeb = E().hActive ? static_cast<GEBOOK*>(mLock(E().hActive)) : nullptr;
  }
}

void mGEActivateBook(MHANDLE book, INT4 activate) {
  if (activate) {
    if (E().pgeb) {
      mAssert("!pgeb", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    if (!book) return;
    E().hActive = book;
    E().pgeb = static_cast<GEBOOK*>(mLock(book));
    TellHost();
    mEndNewSelection();
    mSetTool(static_cast<INT2>(E().pgeb->nTool));
    if (E().pgeb->nTool) mGEEnableToolAttributes(static_cast<INT2>(E().pgeb->nTool));
    mGEResetFocus();
    mHostGBDisplayIDs();
  } else {
    mGEGrayAttributeGroups();
    if (E().hActive) mUnlock(E().hActive);
    E().hActive = nullptr;
    E().pgeb = nullptr;
    TellHost();
  }
}

void mGEDestroyBook(MHANDLE book) {
  if (!book) return;
  // Whichever book is active is put aside; it comes back afterwards unless it is
  // the one going.
  MHANDLE other = E().hActive;
  if (other) mGEActivateBook(other, 0);
  if (other == book) other = nullptr;
  E().hActive = book;
  E().pgeb = static_cast<GEBOOK*>(mLock(book));
  TellHost();
  GEBOOK& b = *E().pgeb;
  if (b.nMode == 2) mHostEndBrushing(0);
  // The selection goes with its handles, so that no handle segment of the book
  // is left behind in the tree.
  mEndModalAction();
  mUnselectAll();
  mGEFreeUndo(b.nUndoCode, b.hUndo, b.pUndo, b.nUndoCt);
  if (b.hUndoPicture) GlobalFree(static_cast<HGLOBAL>(b.hUndoPicture));
  if (b.hSel) mFree(b.hSel);
  if (b.hIDVars) mFree(b.hIDVars);
  mUnlock(book);
  mFree(book);
  E().hActive = nullptr;
  E().pgeb = nullptr;
  TellHost();
  if (other) mGEActivateBook(other, 1);
}

MHANDLE mGetActiveBook(void) { return E().hActive; }

INT2 mGEGetMode(void) { return E().pgeb ? E().pgeb->nMode : static_cast<INT2>(-1); }

void mGEResetFocus(void) {
  if (E().pgeb && mGraphFrameIsActive()) SetFocus(static_cast<HWND>(E().pgeb->hWnd));
}

void mGENotePrefsChanged(void) {
  const GraphLibraryState& s = mGraphLibraryState();
  E().fMovementThreshold2 = s.movementThreshold * s.movementThreshold;
  E().bRetainTool = s.retainToolAfterDrawing;
  if (s.graphicsStarted) {
    char proximity[64];
    std::snprintf(proximity, sizeof proximity, "selection proximity = %g", static_cast<double>(s.selectionProximity));
    mDLSetDriverOptionsOf("?driver", proximity);
  }
}
