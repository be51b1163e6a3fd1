// The graph editor's record of one graph window (its book) and the attribute
// records the book keeps for the drawing tools.
//
// The host's brushing works on the active book through the address qvxgraf hands
// it (the host's mGEChangeBook), so the order and the widths of the fields are
// shared by the library and the host. Every field keeps its documented order and
// width (32-bit unless noted), except that a handle, a window or an address, a
// 32-bit word in the documented record, is pointer-sized here. The assertions at
// the end pin the layout both sides compile against.
#pragma once
#include <cstddef>

#include "qvxtypes.h"

// Each attribute pairs a value with a flag that the segment sets it itself
// rather than inheriting it.
struct MARKERATTR {
  float fAngle;        // "Angle"
  INT2 nSymbol;        // index into the marker symbols (0 "o")
  INT4 bSymbolSet;
  INT4 bColorSet;
  INT2 nColor;         // index into the editor's colour table
  float fSize;
  INT4 bSizeSet;
  INT4 bVisible;       // "markers"
  INT4 bVisibilitySet;
};

struct LINEATTR {
  float fAngle;
  INT2 nPattern;       // index into the line patterns (1 "---")
  INT4 bPatternSet;
  INT4 bColorSet;
  INT2 nColor;
  float fWeight;
  INT4 bWeightSet;
  INT4 bVisible;
  INT4 bVisibilitySet;
  INT4 bMesh;          // the edges of a mesh
  INT2 nArrowDir;      // "ArrowDir": 0 none, 1 forward, 2 backward, 3 both
  INT2 nArrowStyle;    // "ArrowStyle": 0, 1, 2
};

struct FILLATTR {
  float fAngle;
  LINEATTR edge;
  INT2 nFacePattern;   // index into the face patterns (1 "solid")
  INT4 bFacePatternSet;
  INT4 bFaceColorSet;
  INT2 nFaceColor;
  INT4 bFacesVisible;
  INT4 bVisibilitySet;
  INT2 nPolygon;       // "Polygon": 0 not classified, 1 free polygon, 2 rectangle, 3 text box
  INT2 nSolidFill;     // "SolidFill"
};

struct TEXTATTR {
  float fAngle;
  INT2 nFont;          // index into the fonts (1 "arial")
  INT4 bFontSet;
  INT4 bColorSet;
  INT2 nColor;
  float fSize;         // in "sru"
  INT4 bSizeSet;
};

// The last settings of the Align dialog.
struct ALIGNSETTINGS {
  INT2 nPage;          // 0 align with each other, 1 with the page
  INT2 nHorizontal;    // 1 left, 2 centre, 3 right
  INT4 nVertical;      // 1 bottom, 2 centre, 3 top
  INT4 bHorizontal;
  INT4 bVertical;
};

// The editor grid and its snapping.
struct GRIDSETTINGS {
  INT4 bShow;
  INT4 bSnapX;
  INT4 bSnapY;
  INT4 nLines;         // grid lines per division, 1 to 16
  INT4 nUnits;         // 0 one inch is one division, 1 one centimetre
  INT4 nMarkEvery;     // 1 to 16
  float fNx;           // cells across
  float fNy;           // cells down
};

// An entry of the selection list.
struct SELENTRY {
  INT4 kGeom;    // the selected geometry
  INT4 kOwner;   // the segment that holds it
  INT4 kHandle;  // the owner's "handle" segment, which shows the entry's handles
  INT2 nKind;    // the editor's object kind (1 marker ... 9 text of a 3-D object)
};
// An entry of the undo record: the object and its kind, and six data words whose
// use depends on the undo code (offsets, corners, a point and its index, angles).
// A text change keeps the previous text's memory handle in the first data word,
// which is pointer-sized here and so covers the first two words.
struct UNDOENTRY {
  INT4 kObject;
  INT2 nKind;
  union {
    float f[6];
    INT4 n[6];
    MHANDLE h;
  } data;
};
static_assert(sizeof(UNDOENTRY) == 32);

struct GEBOOK {
  MHWND hWnd;                // the window the graph is drawn in (its container)
  INT4 bEdited;              // edited since last saved
  INT4 bEditable;
  INT2 nMode;                // 0 view, 1 edit, 2 brush, 3 layout
  INT4 nTool;                // 0 the selection arrow, 1 to 7 the drawing tools
  float fZ;                  // z of every point of new geometry
  INT4 bDataUnlocked;        // data display elements may be moved
  INT4 nObjectCt;            // annotation objects, -1 not yet counted
  float fSizeScale;
  INT4 bToolPalette;         // show the tool palette in edit mode
  INT4 bAttrPalette;         // show the attribute palette in edit mode
  INT4 kDragSeg;             // drag feedback goes here
  INT4 kHandleSeg;           // handle segment of the next selection entry
  INT4 kGhostSeg;            // the book's "ghost" segment
  INT4 kHandleDefault;       // the book's own "handle" segment
  // The selection list.
  INT4 nSelCt;
  INT4 nSelCapacity;
  MHANDLE hSel;
  SELENTRY* pSel;
  // Kind counters of the selection.
  INT4 nSelMarkers;
  INT4 nSelTexts;
  INT4 nSelLines;
  INT4 nSelFills;
  INT4 nSelData;             // owners with "IsData"
  INT4 nSel3D;               // owners with "3D"
  INT4 nSelTopLayer;         // owners with "TopLayer"
  // What the drawing tools give new objects.
  MARKERATTR markerDefaults;
  FILLATTR fillDefaults;
  LINEATTR lineDefaults;
  TEXTATTR textDefaults;
  // The clipboard's paste state: the selection is a fresh paste, and its reference point.
  INT4 bPasted;
  float ptPaste[3];
  // A polyline or polygon being drawn point by point.
  INT4 bPolylineOpen;
  INT4 bPolygonOpen;
  INT4 bStartNew;
  INT4 kBuildGeom;
  INT4 kBuildSeg;
  float ptFirst[3];
  float ptPrev[3];
  ALIGNSETTINGS align;
  GRIDSETTINGS grid;
  // The undo record.
  INT4 nUndoCt;
  MHANDLE hUndo;
  UNDOENTRY* pUndo;
  INT2 nUndoString;          // string id of the Edit menu's undo text
  INT4 bUndoState;           // 1 undo, 0 redo
  INT2 nUndoCode;
  INT2 nUndoClass;           // attribute class of an attribute undo
  void* hUndoPicture;        // the clipboard's own undo (a Windows global block)
  // Brushing.
  INT4 bSharedIDs;           // the program-wide ID settings apply
  INT4 bBrushable;
  INT4 bIDRows;
  INT4 bIDVars;
  INT2 nIDVarCt;
  MHANDLE hIDVars;           // the ID variables' column numbers (i16 each)
  INT2 nIDLineWidth;
  MHWND hDEwnd;              // the worksheet the graph belongs to
};

static_assert(sizeof(MARKERATTR) == 36 && sizeof(LINEATTR) == 44 && sizeof(FILLATTR) == 76 &&
              sizeof(TEXTATTR) == 28, "the attribute records keep their documented sizes");
static_assert(sizeof(ALIGNSETTINGS) == 16 && sizeof(GRIDSETTINGS) == 32);
static_assert(sizeof(void*) == 8, "the offsets below are those of the 64-bit program");
static_assert(offsetof(GEBOOK, bEdited) == 8 && offsetof(GEBOOK, nMode) == 16 && offsetof(GEBOOK, nTool) == 20 &&
              offsetof(GEBOOK, fSizeScale) == 36 && offsetof(GEBOOK, kDragSeg) == 48 &&
              offsetof(GEBOOK, kGhostSeg) == 56 && offsetof(GEBOOK, nSelCt) == 64 && offsetof(GEBOOK, hSel) == 72 &&
              offsetof(GEBOOK, nSelMarkers) == 88 && offsetof(GEBOOK, markerDefaults) == 116 &&
              offsetof(GEBOOK, fillDefaults) == 152 && offsetof(GEBOOK, lineDefaults) == 228 &&
              offsetof(GEBOOK, textDefaults) == 272 && offsetof(GEBOOK, bPasted) == 300 &&
              offsetof(GEBOOK, ptFirst) == 336 && offsetof(GEBOOK, align) == 360 && offsetof(GEBOOK, grid) == 376 &&
              offsetof(GEBOOK, nUndoCt) == 408 && offsetof(GEBOOK, hUndo) == 416 &&
              offsetof(GEBOOK, nUndoString) == 432 && offsetof(GEBOOK, nUndoCode) == 440 &&
              offsetof(GEBOOK, hUndoPicture) == 448 && offsetof(GEBOOK, bSharedIDs) == 456 &&
              offsetof(GEBOOK, nIDVarCt) == 472 && offsetof(GEBOOK, hIDVars) == 480 &&
              offsetof(GEBOOK, nIDLineWidth) == 488 && offsetof(GEBOOK, hDEwnd) == 496 && sizeof(GEBOOK) == 504,
              "the host's brushing reads the book at these offsets");
