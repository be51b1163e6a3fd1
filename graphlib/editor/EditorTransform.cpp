// Rotating, flipping, aligning and the grid (see EditorTransform.h).
#define QVX_MODULE "GETransf"  // the source name the base library's assertions show
#include "editor/EditorTransform.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/EditorBook.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorMove.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorUndo.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// Turns, mirrors and aligns the selected objects and builds the grid mesh. A selection command
// begins an undo record with one entry per selected object, changes each object in turn and ends
// in Finish, which commits the record. Rotate and flip open the object's owner segment first,
// because the object functions read and write the open segment, including its "Angle" option.
// Replacing geometry yields a new key, so the selection and the undo entry must both take the
// returned one. Undo and Redo run the same object functions with the values kept in the entry.
EditorState& E() { return mEditorState(); }

constexpr INT2 kUndoStringRotate = 8048, kUndoStringFlip = 8058;

// The box of an entry's points (ellipses by their box).
bool BoxOf(INT4 key, INT2 kind, float& minX, float& maxX, float& minY, float& maxY) {
  const std::vector<GEPOINT> p = mGetObjectPoints(key, kind);
  if (p.empty()) return false;
  // An ellipse's points are not the corners of its extent, so its box is computed separately; y
  // grows upward, hence bottom is the minimum.
  if (kind == 5 && p.size() >= 3) {
    float left = 0, top = 0, right = 0, bottom = 0;
    mGEEllipseBox(p, left, top, right, bottom);
    minX = left, maxX = right, minY = bottom, maxY = top;
  } else {
    float zmin = 0, zmax = 0;
    mGEBoundingBox(p, minX, maxX, minY, maxY, zmin, zmax);
  }
  return true;
}

// The union of the boxes of all entries that have points. The first box is taken as it is, since
// merging it with the zero start values would stretch the result to the origin. False when no
// entry has a box.
bool SelectionBox(const GEBOOK& book, float& minX, float& maxX, float& minY, float& maxY) {
  bool any = false;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    float a = 0, b = 0, c = 0, d = 0;
    if (!BoxOf(book.pSel[i].kGeom, book.pSel[i].nKind, a, b, c, d)) continue;
    minX = any ? std::min(minX, a) : a;
    maxX = any ? std::max(maxX, b) : b;
    minY = any ? std::min(minY, c) : c;
    maxY = any ? std::max(maxY, d) : d;
    any = true;
  }
  return any;
}

// The option "Angle" after turning by `angle` degrees: whole degrees in 0..359.
INT4 TurnedAngle(float old, float angle) { return (static_cast<INT4>(old + angle) + 360) % 360; }

void SetAngle(INT4 degrees) { mSetUserFloat("Angle", static_cast<float>(degrees)); }

// Handles of text boxes and ellipses can be grabbed only at right angles.
void HandlesGrabbable(bool grabbable) {
  if (mDLShowExistenceOf("handle", "self") != 1) return;
  mDLOpenSegment("handle");
  if (grabbable) mDLUnsetSelectability();
  else mDLSetSelectability("geometry=off");
  mDLCloseSegment();
}

// Steps are five command numbers apart: 8075 is a right turn with (8075 - 8065) / 5 = 2, so 45
// degrees. The asking commands 8060 and 8090 give step 5 and so angle 0, which the dialog's answer
// replaces.
float CommandAngle(INT4 command, bool* ask, bool* right) {
  *right = command >= 8065;
  *ask = command == 8060 || command == 8090;
  static const float kSteps[5] = {15, 30, 45, 60, 90};
  const INT4 step = (command - (*right ? 8065 : 8035)) / 5;
  return step >= 0 && step < 5 ? kSteps[step] : 0;
}

// Rotates, flips or aligns: the shared end of an operation on the selection.
void Finish() {
  mGECommitUndo();
  mIndicateSelection();
  mDLUpdateDisplay();
}
}  // namespace

// A marker (kind 1) is not turned; only its position is reported as the centre. An object without
// points keeps its key, and the centre is then left as the caller set it.
INT4 mGERotateObject(INT4 key, INT2 kind, float angle, INT4 centreGiven, INT4 updateHandles, float* cx, float* cy,
                     float* cz) {
  std::vector<GEPOINT> p = mGetObjectPoints(key, kind);
  if (p.empty()) return key;
  if (kind == 6) mDLSetTextPath(1, 0, 0);
  if (kind == 1) {
    *cx = p[0].x, *cy = p[0].y, *cz = p[0].z;
    return key;
  }
  if (!centreGiven) {
    // An ellipse's first point is its centre; other kinds turn about the middle of their box.
    const GEPOINT c = kind == 5 ? p[0] : mGEBoxCentre(p);
    *cx = c.x, *cy = c.y, *cz = c.z;
  }
  float matrix[16];
  mGERotationMatrix(*cx, *cy, *cz, angle, matrix);
  // Transforms in place, reading the vector as consecutive x, y, z floats, so GEPOINT must stay
  // exactly three floats.
  mDLComputeTransformedPoints(static_cast<INT4>(p.size()), &p[0].x, matrix, &p[0].x);
  const INT4 fresh = mGEReplaceGeometry(key, kind, p);
  // An old angle of 350 turned by 30 gives (380 + 360) % 360 = 20; 0 turned by -90 gives 270.
  const INT4 turned = TurnedAngle(mShowUserFloat("Angle"), angle);
  SetAngle(turned);
  if (kind == 6) {
    // The lines turn with the frame.
    mGETransformTextLines(matrix);
    mGESetTextDirection(turned);
  }
  if ((kind == 5 || kind == 6) && updateHandles) HandlesGrabbable(mGEIsRightAngle(static_cast<float>(turned)));
  return fresh;
}

void mGERotateSelection(INT4 command) {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  bool ask = false, right = false;
  float angle = CommandAngle(command, &ask, &right);
  if (ask) {
    GEROTATERECORD record{0, right ? "Rotate Right" : "Rotate Left", right ? 55410 : 55409};
    if (!mGERotateDialog(&record)) return;
    angle = record.fAngle;
  }
  // Positive angles turn left, so a right turn is the negated angle, also for one typed in the
  // dialog.
  if (right) angle = -angle;
  mGESetEdited(1);
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kUndoStringRotate, kUndoRotate);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    SELENTRY& entry = book.pSel[i];
    mDLOpenSegmentByKey(entry.kOwner);
    float cx = 0, cy = 0, cz = 0;
    entry.kGeom = mGERotateObject(entry.kGeom, entry.nKind, angle, 0, 1, &cx, &cy, &cz);
    mDLCloseSegment();
    // Keeps the opposite angle and the centre used. The centre must be stored because the box of a
    // turned shape, a triangle for instance, can have a different middle, and turning back about
    // that would shift the object.
    undo[i] = {entry.kGeom, entry.nKind, {.f = {-angle, cx, cy, cz, 0, 0}}};
  }
  Finish();
}

// Turns about the stored centre, then negates the stored angle so that the next call, Redo after
// Undo, turns the other way.
INT4 mGEUndoRotate(UNDOENTRY& entry) {
  float cx = entry.data.f[1], cy = entry.data.f[2], cz = entry.data.f[3];
  entry.kObject = mGERotateObject(entry.kObject, entry.nKind, entry.data.f[0], 1, 1, &cx, &cy, &cz);
  entry.data.f[0] = -entry.data.f[0];
  return entry.kObject;
}

INT4 mGEFlipObject(INT4 horizontal, float centre, INT4 key, INT2 kind) {
  std::vector<GEPOINT> p = mGetObjectPoints(key, kind);
  if (p.empty()) return key;
  for (GEPOINT& q : p) {
    // Mirroring keeps the distance to the axis: with centre 5, x = 3 becomes 7.
    if (horizontal) q.x = 2 * centre - q.x;
    else q.y = 2 * centre - q.y;
  }
  const INT4 fresh = mGEReplaceGeometry(key, kind, p);
  // The mirrored direction is the negative angle: 30 becomes 330, and the final modulo keeps 0 at
  // 0.
  const INT4 turned = (360 - static_cast<INT4>(mShowUserFloat("Angle"))) % 360;
  SetAngle(turned);
  if (kind == 6) {
    // The mirrored frame is laid out again, its lines the right way round.
    mGESetTextDirection(turned);
    // The new layout replaces the frame once more, so its key is returned and not `fresh`.
    return mGERelayoutTextBox(fresh, 6, 1);
  }
  return fresh;
}

void mGEFlipSelection(INT4 horizontal) {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!SelectionBox(book, minX, maxX, minY, maxY)) return;
  // One axis through the middle of the whole selection, so the objects also trade sides instead of
  // each flipping in place.
  const float centre = horizontal ? (minX + maxX) / 2 : (minY + maxY) / 2;
  mGESetEdited(1);
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kUndoStringFlip, horizontal ? kUndoFlipHorizontal : kUndoFlipVertical);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    SELENTRY& entry = book.pSel[i];
    mDLOpenSegmentByKey(entry.kOwner);
    entry.kGeom = mGEFlipObject(horizontal, centre, entry.kGeom, entry.nKind);
    mDLCloseSegment();
    undo[i] = {entry.kGeom, entry.nKind, {.f = {centre, 0, 0, 0, 0, 0}}};
  }
  Finish();
}

// A flip about the same axis is its own inverse, so Undo and Redo are the same call and the
// entry's centre stays unchanged.
INT4 mGEUndoFlip(INT2 code, UNDOENTRY& entry) {
  entry.kObject = mGEFlipObject(code == kUndoFlipHorizontal, entry.data.f[0], entry.kObject, entry.nKind);
  return entry.kObject;
}

void mGEAlignCommand() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  ALIGNSETTINGS settings = book.align;
  // Cancelling, or confirming with neither direction ticked, leaves the book's settings and the
  // objects alone.
  if (!mGEAlignDialog(&settings) || (!settings.bHorizontal && !settings.bVertical)) return;
  mGESetEdited(1);
  book.align = settings;
  mGEAlignSelection(settings.nPage, settings.bHorizontal ? settings.nHorizontal : 0,
                    settings.bVertical ? settings.nVertical : 0);
}

void mGEAlignSelection(INT4 page, INT4 horizontal, INT4 vertical) {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!SelectionBox(book, minX, maxX, minY, maxY)) return;
  float tx = 0, ty = 0;
  if (page) {
    // The drawing window's top-left corner in the graph's object coordinates.
    const float corner[3] = {-1, 1, 0};
    float object[3] = {-1, 1, 0};
    mDLComputeCoordinates("?Current", "local window", corner, "object", object);
    const float px = object[0], py = object[1];
    // The right and bottom edges are the negated left and top ones, which takes the object
    // coordinates as centred on 0.
    tx = horizontal == 1 ? px : horizontal == 2 ? 0 : -px;
    ty = vertical == 1 ? -py : vertical == 2 ? 0 : py;
  } else {
    tx = horizontal == 1 ? minX : horizontal == 2 ? (minX + maxX) / 2 : maxX;
    ty = vertical == 1 ? minY : vertical == 2 ? (minY + maxY) / 2 : maxY;
  }
  // The reference of a box in a direction: its low side, its centre or its high side.
  auto side = [](INT4 choice, float lo, float hi) { return choice == 1 ? lo : choice == 2 ? (lo + hi) / 2 : hi; };
  // Recorded as a move, since aligning only shifts objects.
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kUndoStringMove, kUndoMove);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    // With the page, every entry uses the box of the whole selection, so all shift alike and keep
    // their arrangement. Otherwise each uses its own box: a left side at -0.2 with the target -0.5
    // moves by -0.3. An entry without a box keeps the selection's values, which makes its shift 0.
    float a = minX, b = maxX, c = minY, d = maxY;
    if (!page) BoxOf(book.pSel[i].kGeom, book.pSel[i].nKind, a, b, c, d);
    const float dx = horizontal ? tx - side(horizontal, a, b) : 0;
    const float dy = vertical ? ty - side(vertical, c, d) : 0;
    mGEMoveEntry(book, i, dx, dy, undo[i]);
  }
  Finish();
}

// ------------------------------------------------------------------ grid
void mGEGridCells(GRIDSETTINGS& settings, float widthCm, float heightCm) {
  // Lines are counted per centimetre for unit 1, else per inch: 25.4 cm with 4 lines per inch
  // gives 40 cells.
  const float unit = settings.nUnits == 1 ? 1.0F : 2.54F;
  settings.fNx = widthCm / unit * static_cast<float>(settings.nLines);
  settings.fNy = heightCm / unit * static_cast<float>(settings.nLines);
}

void mGEBuildGrid(GRIDSETTINGS& settings) {
  if (!E().pgeb) return;
  // The drawing window's size in centimetres from its pixels and the screen's
  // pixels per inch.
  HWND window = static_cast<HWND>(E().pgeb->hWnd);
  RECT client{};
  HDC dc = window ? GetDC(window) : nullptr;
  const int dpiX = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0, dpiY = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc) ReleaseDC(window, dc);
  if (!window || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0 || dpiX <= 0 ||
      dpiY <= 0) {
    // Returns before the cell counts are computed and leaves the existing grid segment as it was.
    settings.bSnapX = settings.bSnapY = 0;
    return;
  }
  mGEGridCells(settings, static_cast<float>(client.right) / static_cast<float>(dpiX) * 2.54F,
               static_cast<float>(client.bottom) / static_cast<float>(dpiY) * 2.54F);
  mDLOpenSegment("?Current/grid");
  // The old mesh goes even when the grid is not shown.
  mDLFlushContents(".", "geometry");
  // The lower bound also keeps the divisions below from dividing by zero.
  const INT4 m = std::clamp(settings.nMarkEvery, 1, 16);
  if (settings.bShow) {
    // Only whole marked cells count: 41.5 cells marked every 4 give nx = 10, so 11 columns at i =
    // 0 to 40.
    const INT4 nx = static_cast<INT4>(settings.fNx) / m, ny = static_cast<INT4>(settings.fNy) / m;
    std::vector<GEPOINT> mesh;
    mesh.reserve(static_cast<size_t>((nx + 1) * (ny + 1)));
    for (INT4 j = 0; j <= ny * m; j += m)
      for (INT4 i = 0; i <= nx * m; i += m)
        mesh.push_back({2.0F * static_cast<float>(i) / settings.fNx - 1,
                        1 - 2.0F * static_cast<float>(j) / settings.fNy, 0});
    // A mesh needs a cell in both directions. Rows come first, matching the loops that fill it row
    // by row from the top.
    if (nx >= 1 && ny >= 1) mDLInsertMeshKey(ny + 1, nx + 1, &mesh[0].x);
  }
  mDLCloseSegment();
  mDLUpdateDisplay();
}

void mGEShowGrid(INT4 hide) { mDLSetVisibilityOf("?Current/grid", hide ? "off" : "on,faces=off,edges=off"); }

void mGEGridsCommand() {
  if (!E().pgeb) return;
  GRIDSETTINGS settings = E().pgeb->grid;
  if (!mGEGridsDialog(&settings)) return;
  // Building comes before storing because it writes the cell counts, and perhaps cleared snap
  // flags, into the settings.
  mGEBuildGrid(settings);
  E().pgeb->grid = settings;
}
