// Attribute changes and their undo (see EditorAttrChange.h).
#define QVX_MODULE "GEAttrChg"  // the source name the base library's assertions show
#include "editor/EditorAttrChange.h"

#include <cstdio>
#include <utility>

#include "GraphLibraryState.h"
#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorColors.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "editor/EditorUndo.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// The state is shared by reference and its book pointer may be null. ApplyChange and
// mGEUndoAttributes test it on entry; the helpers they call rely on that test.
EditorState& E() { return mEditorState(); }

constexpr UINT4 kWaitCursor = 32514;
// Indexed directly by undo code, so the order must follow the kUndoAttr constants. The last two
// numbers are not ascending: code 3 (direction) takes 8057 and code 4 (style) takes 8056.
constexpr INT2 kStrings[5] = {8053, 8054, 8055, 8057, 8056};  // size, type, colour, direction, style

// One change: what (an undo code), the index or the value.
struct Change {
  INT2 what;
  // Tells the edge of a fill from its face; ApplyToObject leaves an object alone when the class
  // does not fit its kind.
  INT2 cls;
  // Used by type, colour and both arrow changes; size changes pass 0 here and use value instead.
  INT2 index;
  float value;
};

// Pushes the cursor on construction and pops it on destruction, so early returns restore it too.
struct WaitCursor {
  // Fetched once, so the push and the pop see the same handle; when it is null both are skipped.
  MHANDLE stack = mGraphLibraryState().host.hCursorStack;
  WaitCursor() {
    if (stack) mCursorPush(stack, kWaitCursor);
  }
  ~WaitCursor() {
    if (stack) mCursorPop(stack);
  }
  // A copy would pop the cursor a second time for a single push.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// These three kinds share the FILLATTR record; kind 7 differs in that its visible edges are shown
// as mesh quads only.
bool IsFill(INT2 kind) { return kind == 3 || kind == 5 || kind == 7; }
bool IsText(INT2 kind) { return kind == 6 || kind == 9; }

void TextFontSize(float size) {
  char text[64];
  std::snprintf(text, sizeof text, "size=%g sru", static_cast<double>(size));
  mDLSetTextFont(text);
}

// The record is read back from the open segment, so the arrow option must already be written when
// this runs.
void RebuildArrows(INT4 key) {
  LINEATTR line{};
  mGEReadLineAttr(0, &line);
  mGEBuildArrows(key, line);
}

// The change on one object of the kind, its owner open; the object's key after it.
INT4 ApplyToObject(const Change& c, INT4 key, INT2 kind) {
  const GEBOOK& book = *E().pgeb;
  // Marker, fill, line and text changes are told apart by kind and class together. A pair that
  // matches no branch changes nothing and returns the key as it came.
  if (kind == 1 && c.cls == kClassMarker) {
    if (c.what == kUndoAttrType) {
      if (const char* symbol = mGEMarkerSymbolText(c.index)) mDLSetMarkerSymbol(symbol);
      mGESetVisibilityOption("markers", 1);
    } else if (c.what == kUndoAttrSize) {
      mDLSetMarkerSize(mGEMarkerSizeOf(c.value));
    } else if (c.what == kUndoAttrColor) {
      mDLSetColorByIndex("markers", c.index);
    }
  } else if (IsFill(kind) && (c.cls == kClassLine || c.cls == kClassFace)) {
    const bool edge = c.cls == kClassLine;
    if (c.what == kUndoAttrType && edge) {
      // Index 0 is "none": the edges are hidden and their pattern is left as it was. From 1 on the
      // pattern is written and the edges are shown.
      if (c.index >= 1) {
        if (const char* pattern = mGELinePatternText(c.index)) mDLSetEdgePattern(pattern);
        if (kind == 7) mDLSetVisibility("edges=mesh quads only");
        else mGESetVisibilityOption("edges", 1);
      } else {
        mGESetVisibilityOption("edges", 0);
      }
    } else if (c.what == kUndoAttrType) {
      if (c.index >= 1) {
        if (const char* pattern = mGEFacePatternText(c.index)) mDLSetFacePattern(pattern);
        mGESetVisibilityOption("faces", 1);
        // Only index 1, "solid", sets the option to 1. It is written before the call to
        // mGESolidFillRule, so the rule runs with the new choice in place.
        mSetUserInteger("SolidFill", c.index == 1 ? 1 : 0);
        mGESolidFillRule();
      } else {
        mGESetVisibilityOption("faces", 0);
      }
    } else if (c.what == kUndoAttrSize && edge) {
      mDLSetEdgeWeight(c.value);
    } else if (c.what == kUndoAttrColor) {
      mDLSetColorByIndex(edge ? "edges,face contrast" : "faces", c.index);
      mGESolidFillRule();
    }
  } else if (kind == 4 && (c.what == kUndoAttrArrowDir || c.what == kUndoAttrArrowStyle)) {
    // A line whose "3D" option is nonzero takes no arrow changes; SwapAttribute makes the same
    // test on undo.
    if (mShowUserInteger("3D") == 0) {
      mSetUserInteger(c.what == kUndoAttrArrowDir ? "ArrowDir" : "ArrowStyle", c.index);
      // A new direction may bring the first head, so the look of the segment's polygons is set
      // from the line's colour before the heads are built.
      if (c.what == kUndoAttrArrowDir) mGESetArrowheadLook(static_cast<INT2>(mDLShowOneColorByIndex("lines")));
      RebuildArrows(key);
    }
  } else if (kind == 4 && c.cls == kClassLine) {
    if (c.what == kUndoAttrType) {
      if (c.index >= 1) {
        if (const char* pattern = mGELinePatternText(c.index)) mDLSetLinePattern(pattern);
        mGESetVisibilityOption("lines", 1);
      } else {
        mGESetVisibilityOption("lines", 0);
      }
    } else if (c.what == kUndoAttrSize) {
      mDLSetLineWeight(c.value);
    } else if (c.what == kUndoAttrColor) {
      mDLSetColorByIndex("lines,faces,edges", c.index);  // the heads follow the line
    }
  } else if (IsText(kind) && c.cls == kClassText) {
    if (c.what == kUndoAttrType) {
      char text[160];
      std::snprintf(text, sizeof text, "name=%s-GDI-VECTOR", mGEFontName(c.index));
      mDLSetTextFont(text);
    } else if (c.what == kUndoAttrSize) {
      // The palette size is converted before it reaches the segment, while line and edge weights
      // are written as given.
      TextFontSize(mGETextSizeOf(book.fSizeScale, c.value));
    } else if (c.what == kUndoAttrColor) {
      mDLSetColorByIndex("text", c.index);
    }
    // A text box's lines follow its font and size.
    if (kind == 6 && c.what != kUndoAttrColor) return mGERelayoutTextBox(key, kind, 1);
  }
  // Reached by everything except a relaid text box, which returns the key that the layout gives
  // it.
  return key;
}

// Keeps the object's present value of what the change touches in the entry.
void RecordAttribute(INT2 cls, INT2 what, UNDOENTRY& entry) {
  // The kind comes from the entry, so the caller must have filled in nKind.
  const INT2 kind = entry.nKind;
  // Fixes where an old value is stored: a size in f[0], an index in n[0], a colour as its set flag
  // in n[0] and its index in n[1]. SwapAttribute reads the same slots, so the two must agree.
  auto keep = [&](float size, INT2 index, INT4 colorSet, INT2 color) {
    if (what == kUndoAttrSize) entry.data.f[0] = size;
    else if (what == kUndoAttrType) entry.data.n[0] = index;
    else if (what == kUndoAttrColor) entry.data.n[0] = colorSet, entry.data.n[1] = color;
  };
  if (kind == 1) {
    MARKERATTR m{};
    mGEReadMarkerAttr(&m);
    keep(m.fSize, m.nSymbol, m.bColorSet, m.nColor);
  } else if (IsFill(kind)) {
    FILLATTR f{};
    mGEReadFillAttr(&f);
    if (kind == 7) f.edge.bMesh = 1;
    if (cls == kClassFace) keep(f.edge.fWeight, f.nFacePattern, f.bFaceColorSet, f.nFaceColor);
    else keep(f.edge.fWeight, f.edge.nPattern, f.edge.bColorSet, f.edge.nColor);
  } else if (kind == 4) {
    LINEATTR l{};
    mGEReadLineAttr(0, &l);
    keep(l.fWeight, l.nPattern, l.bColorSet, l.nColor);
    // The keep helper ignores the arrow codes, so their old values are put into n[0] here.
    if (what == kUndoAttrArrowDir) entry.data.n[0] = l.nArrowDir;
    if (what == kUndoAttrArrowStyle) entry.data.n[0] = l.nArrowStyle;
  } else if (IsText(kind)) {
    TEXTATTR t{};
    mGEReadTextAttr(&t);
    keep(t.fSize, t.nFont, t.bColorSet, t.nColor);
  }
}

// The change on the current tool's defaults.
void ApplyToDefaults(GEBOOK& book, const Change& c) {
  const INT4 tool = book.nTool;
  const bool arrow = c.what == kUndoAttrArrowDir || c.what == kUndoAttrArrowStyle;
  // Only the line and polyline tools have arrow defaults; with any other tool the change asserts
  // and is dropped.
  if (arrow && tool != kToolLine && tool != kToolPolyline) {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  if (tool == kToolText) {
    TEXTATTR& t = book.textDefaults;
    if (c.what == kUndoAttrType) t.nFont = c.index, t.bFontSet = 1;
    // Stored already converted, in the same unit that ApplyToObject writes to a segment.
    if (c.what == kUndoAttrSize) t.fSize = mGETextSizeOf(book.fSizeScale, c.value), t.bSizeSet = 1;
    if (c.what == kUndoAttrColor) mGESetColorRecord(c.index, &t.bColorSet, &t.nColor);
  } else if (tool == kToolRectangle || tool == kToolEllipse || tool == kToolPolygon) {
    FILLATTR& f = book.fillDefaults;
    if (c.cls == kClassFace) {
      if (c.what == kUndoAttrType) {
        f.nFacePattern = c.index;
        // Index 0 hides the faces, 1 shows them solid, and 2 or more shows them with a pattern and
        // solid fill off.
        f.bFacesVisible = c.index >= 1 ? 1 : 0;
        f.nSolidFill = c.index == 1 ? 1 : 0;
      }
      if (c.what == kUndoAttrColor) mGESetColorRecord(c.index, &f.bFaceColorSet, &f.nFaceColor);
    } else {
      if (c.what == kUndoAttrType) f.edge.nPattern = c.index, f.edge.bVisible = c.index >= 1 ? 1 : 0;
      if (c.what == kUndoAttrSize) f.edge.fWeight = c.value;
      if (c.what == kUndoAttrColor) mGESetColorRecord(c.index, &f.edge.bColorSet, &f.edge.nColor);
    }
  } else if (tool == kToolLine || tool == kToolPolyline) {
    LINEATTR& l = book.lineDefaults;
    if (c.what == kUndoAttrType) l.nPattern = c.index, l.bVisible = c.index >= 1 ? 1 : 0;
    if (c.what == kUndoAttrSize) l.fWeight = c.value;
    if (c.what == kUndoAttrColor) mGESetColorRecord(c.index, &l.bColorSet, &l.nColor);
    if (c.what == kUndoAttrArrowDir) l.nArrowDir = c.index;
    if (c.what == kUndoAttrArrowStyle) l.nArrowStyle = c.index;
  } else if (tool == kToolMarker) {
    MARKERATTR& m = book.markerDefaults;
    // The marker table has no "none" entry, so choosing a symbol also makes the marker visible.
    if (c.what == kUndoAttrType) m.nSymbol = c.index, m.bVisible = 1;
    if (c.what == kUndoAttrSize) m.fSize = mGEMarkerSizeOf(c.value);
    if (c.what == kUndoAttrColor) mGESetColorRecord(c.index, &m.bColorSet, &m.nColor);
  }
}

void ApplyChange(Change c) {
  mGEResetFocus();
  if (!E().pgeb) return;
  GEBOOK& book = *E().pgeb;
  // Rewritten before the class is used or stored, so defaults, objects and undo all see the edges
  // of fills as lines.
  if (c.cls == kClassFillEdge) c.cls = kClassLine;
  // A colour outside the table is given to mGESetColorRecord with throwaway variables, and neither
  // the book nor an object is changed.
  if (c.what == kUndoAttrColor && (c.index < 0 || c.index >= MAX_COLOR_INDEX)) {
    INT4 set = 0;
    INT2 index = 0;
    mGESetColorRecord(c.index, &set, &index);  // the colour table's assertion
    return;
  }
  // With nothing selected only the tool's defaults change, and no undo record is made.
  if (book.nSelCt == 0) {
    ApplyToDefaults(book, c);
    return;
  }
  WaitCursor wait;
  mGESetEdited(1);
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kStrings[c.what], c.what);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    SELENTRY& entry = book.pSel[i];
    undo[i].nKind = entry.nKind;
    // Recording and applying both work on the open segment, so the object's owner is opened around
    // the two.
    mDLOpenSegmentByKey(entry.kOwner);
    // Must come before ApplyToObject, which overwrites the value that undo needs.
    RecordAttribute(c.cls, c.what, undo[i]);
    entry.kGeom = ApplyToObject(c, entry.kGeom, entry.nKind);
    mDLCloseSegment();
    // Stored after the change because relaying a text box may give it a new key, and undo finds
    // the object by this one.
    undo[i].kObject = entry.kGeom;
  }
  mGECommitUndo();
  // The entries do not carry the class; undo needs it to tell a fill's faces from its edges.
  book.nUndoClass = c.cls;
  mDLUpdateDisplay();
}

// Swaps the stored value of one undo entry with the object's (its owner open).
void SwapAttribute(INT2 code, INT2 cls, UNDOENTRY& entry) {
  // Exchanged by hand because the slot is a wider integer than the index. The displaced value
  // stays in the entry: undoing a change from pattern 2 to 5 writes 2 and keeps 5, and the next
  // call writes 5 again.
  auto swapType = [&](INT2& index) {
    const INT2 old = index;
    index = static_cast<INT2>(entry.data.n[0]);
    entry.data.n[0] = old;
  };
  auto swapColor = [&](INT4& set, INT2& index) {
    std::swap(set, entry.data.n[0]);
    const INT2 old = index;
    index = static_cast<INT2>(entry.data.n[1]);
    entry.data.n[1] = old;
  };
  const INT2 kind = entry.nKind;
  if (kind == 1) {
    MARKERATTR m{};
    mGEReadMarkerAttr(&m);
    if (code == kUndoAttrSize) std::swap(m.fSize, entry.data.f[0]);
    if (code == kUndoAttrType) swapType(m.nSymbol);
    if (code == kUndoAttrColor) swapColor(m.bColorSet, m.nColor);
    mGEWriteMarkerAttr(&m);
  } else if (IsFill(kind)) {
    FILLATTR f{};
    mGEReadFillAttr(&f);
    // mGEReadLineAttr clears bMesh, so it is set again here; otherwise writing the record would
    // turn on all edges instead of the mesh quads only.
    if (kind == 7) f.edge.bMesh = 1;
    const bool face = cls == kClassFace;
    if (code == kUndoAttrSize) std::swap(f.edge.fWeight, entry.data.f[0]);
    // Visibility is derived from the restored index, since a hidden face is recorded as pattern 0;
    // undo then hides it again.
    if (code == kUndoAttrType && face) swapType(f.nFacePattern), f.bFacesVisible = f.nFacePattern >= 1 ? 1 : 0;
    if (code == kUndoAttrType && !face) swapType(f.edge.nPattern), f.edge.bVisible = f.edge.nPattern >= 1 ? 1 : 0;
    if (code == kUndoAttrColor && face) swapColor(f.bFaceColorSet, f.nFaceColor);
    if (code == kUndoAttrColor && !face) swapColor(f.edge.bColorSet, f.edge.nColor);
    mGEWriteFillAttr(&f);
  } else if (kind == 4) {
    LINEATTR l{};
    mGEReadLineAttr(0, &l);
    const bool arrows = code == kUndoAttrArrowDir || code == kUndoAttrArrowStyle;
    if (arrows && mShowUserInteger("3D") != 0) return;
    if (code == kUndoAttrSize) std::swap(l.fWeight, entry.data.f[0]);
    if (code == kUndoAttrType) swapType(l.nPattern), l.bVisible = l.nPattern >= 1 ? 1 : 0;
    if (code == kUndoAttrColor) swapColor(l.bColorSet, l.nColor);
    if (code == kUndoAttrArrowDir) swapType(l.nArrowDir);
    if (code == kUndoAttrArrowStyle) swapType(l.nArrowStyle);
    mGEWriteLineAttr(0, &l);
    // The heads are rebuilt after the record is written, so they are made under the restored look
    // and options. Other line changes leave the polygons in place.
    if (arrows) mGEBuildArrows(entry.kObject, l);
  } else if (IsText(kind)) {
    TEXTATTR t{};
    mGEReadTextAttr(&t);
    if (code == kUndoAttrSize) std::swap(t.fSize, entry.data.f[0]);
    if (code == kUndoAttrType) swapType(t.nFont);
    if (code == kUndoAttrColor) swapColor(t.bColorSet, t.nColor);
    mGEWriteTextAttr(&t);
    // The new key goes into the entry, where mGEUndoAttributes picks it up for the selection and
    // the next undo finds it.
    if (kind == 6) entry.kObject = mGERelayoutTextBox(entry.kObject, kind, 1);
  }
}
}  // namespace

// A palette size of 8 gives 8 * 0.421875 = 3.375.
float mGEMarkerSizeOf(float value) { return value * 0.421875F; }
// With a scale of 1, a palette size of 20 gives about 0.8235; a scale of 2 doubles that.
float mGETextSizeOf(float sizeScale, float value) { return sizeScale * value * 0.041175004F; }

void mGESetAttributeType(INT2 cls, INT2 index) { ApplyChange({kUndoAttrType, cls, index, 0}); }
void mGESetAttributeSize(INT2 cls, float value) { ApplyChange({kUndoAttrSize, cls, 0, value}); }
void mGESetAttributeColor(INT2 cls, INT2 index) { ApplyChange({kUndoAttrColor, cls, index, 0}); }
// The class is only a filler here: ApplyToObject recognises the arrow codes on a line before it
// looks at the class.
void mGESetArrowDirection(INT2 direction) { ApplyChange({kUndoAttrArrowDir, kClassLine, direction, 0}); }
void mGESetArrowStyle(INT2 style) { ApplyChange({kUndoAttrArrowStyle, kClassLine, style, 0}); }

void mGEUndoAttributes() {
  if (!E().pgeb) return;
  GEBOOK& book = *E().pgeb;
  // Relies on the attribute codes running without a gap from 0 to 4; a record with another code is
  // left untouched.
  if (book.nUndoCode < kUndoAttrSize || book.nUndoCode > kUndoAttrArrowStyle || !book.pUndo) return;
  WaitCursor wait;
  // The selection is emptied and rebuilt from the undo entries, so it ends up holding the objects
  // that were changed back, whatever was selected before.
  mUnselectAll();
  mStartNewSelection(book.nUndoCt);
  for (INT4 i = 0; i < book.nUndoCt; ++i) {
    UNDOENTRY& entry = book.pUndo[i];
    mDLOpenSegmentByKey(mDLShowOwnerByKey(entry.kObject));
    SwapAttribute(book.nUndoCode, book.nUndoClass, entry);
    mDLCloseSegment();
    // Added after the swap, because the swap may have replaced the object's key.
    mAddToSelection(entry.kObject, entry.nKind);
  }
  mEndNewSelection();
  mDLUpdateDisplay();
}
