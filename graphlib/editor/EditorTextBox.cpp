// Text boxes (see EditorTextBox.h).
#define QVX_MODULE "GETextBx"  // the source name the base library's assertions show
#include "editor/EditorTextBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTools.h"
#include "editor/EditorTracking.h"
#include "editor/EditorTransform.h"
#include "editor/EditorUndo.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

// Line ends are not blanks here: the layout may drop blanks at a wrap, but a line end forces a new
// line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Local window units of the open segment as object units (a length, not a place).
void WindowToObject(float wx, float wy, float* ox, float* oy) {
  // Converting two points and subtracting cancels any offset between the systems. If object = 2 *
  // window + 3, a width of 1 gives 5 - 3 = 2.
  const float origin[3] = {0, 0, 0}, corner[3] = {wx, wy, 0};
  float a[3] = {}, b[3] = {};
  mDLComputeCoordinates(".", "local window", origin, "object", a);
  mDLComputeCoordinates(".", "local window", corner, "object", b);
  if (ox) *ox = b[0] - a[0];
  if (oy) *oy = b[1] - a[1];
}

// A base-library block holding the terminated text; null without memory.
MHANDLE TextBlock(const std::string& text) {
  // The caller owns the block and frees it with mFree.
  MHANDLE h = mAlloc(0, text.size() + 1, MEM_MAY_FAIL);
  if (!h) return nullptr;
  std::memcpy(mLock(h), text.c_str(), text.size() + 1);
  mUnlock(h);
  return h;
}

// Copies the text out and leaves the block to its owner. A null block reads as an empty text.
std::string BlockText(MHANDLE h) {
  if (!h) return "";
  std::string text = static_cast<const char*>(mLock(h));
  mUnlock(h);
  return text;
}

// The text of the object (its owner open): a text box's raw text or a 3-D text.
std::string ObjectText(INT4 key, INT2 kind) {
  // The visible items of a text box are its wrapped lines, so the unbroken text has to come from
  // "raw".
  if (kind == 6) return mGEReadRawText();
  float x = 0, y = 0, z = 0;
  MHANDLE h = mGEReadText(key, &x, &y, &z);
  std::string text = BlockText(h);
  if (h) mFree(h);
  return text;
}

// Gives the object (its owner open) the text; its key afterwards.
INT4 SetObjectText(INT4 key, INT2 kind, const std::string& text) {
  if (kind == 6) return mGESetTextBoxText(key, kind, text);
  float x = 0, y = 0, z = 0;
  // Read only for the position, so that the new text goes where the old one stood; the old string
  // is freed unused.
  MHANDLE h = mGEReadText(key, &x, &y, &z);
  if (h) mFree(h);
  return mGEReplaceText(key, text, x, y, z);
}

// The frame of a text of extent w x h at its anchor (x, y), by its alignment:
// "<" the text starts at the anchor, ">" ends there, otherwise it is centred;
// "v" it stands on the anchor, "^" hangs from it, otherwise it is centred.
void ExtentFrame(const std::string& alignment, float x, float y, float w, float h, float* left, float* top) {
  *left = alignment.find('<') != std::string::npos ? x : alignment.find('>') != std::string::npos ? x - w : x - w / 2;
  *top = alignment.find('v') != std::string::npos ? y + h : alignment.find('^') != std::string::npos ? y : y + h / 2;
}

// Removes the lines and the frame of the open text box.
void FlushBox() {
  mDLFlushContents(".", "text");
  mDLFlushContents(".", "polygons");
}
}  // namespace

void mGEMeasureText(const char* text, float* width, float* height) {
  // The drawing library gives fractions of the window: twice that in window units.
  float w = 0, h = 0;
  mDLComputeTextExtent(".", text, &w, &h);
  // An extent of 0.25 of the window is 0.5 window units. Either result pointer may be null, as
  // WindowToObject skips it.
  WindowToObject(2 * w, 2 * h, width, height);
}

// Breaks the text greedily into lines and inserts them into the open segment, whose text
// attributes decide the measurements. *right comes in as the wanted edge and may go out further
// right; *bottom is output only. The result is the widest line, which can be less than the box
// width.
float mGELayoutText(const std::string& text, float top, float left, float* bottom, float* right) {
  float boxWidth = *right - left;
  const float limit = boxWidth;
  float xWidth = 0, H = 0;
  mGEMeasureText("X", &xWidth, &H);
  const float gap = H / 2, step = H + gap;
  // The first baseline. With H = 2 and top = 10, gap is 1, step is 3 and y is 7.5, so the letters
  // reach 9.5 and leave half a gap above. After one line *bottom is 7, a box exactly one step
  // high.
  float y = gap / 2 + top - step;
  const float z = E().pgeb ? E().pgeb->fZ : 0.0F;
  auto measure = [&](const std::string& line) {
    float w = 0;
    mGEMeasureText(line.c_str(), &w, nullptr);
    // Half an X is taken off, so a line may run that far past the limit before it wraps: with an X
    // of 1 and a limit of 10, a line of 10.5 still fits.
    return w - xWidth / 2;
  };
  const size_t n = text.size();
  size_t pos = 0;
  INT4 lines = 0;
  float widest = 0;
  while (pos < n) {
    const size_t start = pos;
    size_t lineEnd = start, next = n;
    float lineWidth = 0;
    bool first = true, hardBreak = false;
    size_t i = start;
    // Tries one more word per pass. `lineEnd` and `lineWidth` keep the last state that fitted,
    // which is where the line is cut when the next word is too wide.
    for (;;) {
      size_t j = i;
      while (j < n && !IsBlank(text[j]) && !IsLineEnd(text[j])) ++j;
      // Measured from the start of the line, so the blanks between the words count too.
      const float width = measure(text.substr(start, j - start));
      if (width > limit && !first) {
        next = lineEnd;  // the word begins the next line
        break;
      }
      lineEnd = j;
      lineWidth = width;
      // A single word wider than the limit is not split: it gets its own line and widens the box.
      // Later lines still wrap at the original `limit`.
      if (first && width > limit) {
        boxWidth = std::max(boxWidth, width);
        next = j;
        break;
      }
      first = false;
      size_t k = j;
      while (k < n && IsBlank(text[k])) ++k;
      if (k < n && IsLineEnd(text[k])) {
        next = k + 1;
        // "\r\n" counts as one line end; otherwise it would add an empty line.
        if (text[k] == '\r' && next < n && text[next] == '\n') ++next;
        hardBreak = true;
        break;
      }
      if (k >= n) {
        next = n;
        break;
      }
      i = k;
    }
    std::string line = text.substr(start, lineEnd - start);
    std::replace_if(line.begin(), line.end(), IsBlank, ' ');
    ++lines;
    const INT4 item = mDLInsertTextKey(left, y, z, line.c_str());
    mDLRenumberKey(item, lines, "local");
    widest = std::max(widest, lineWidth);
    y -= step;
    pos = next;
    // Blanks at a wrap are dropped so that the next line starts at the left edge. After a line end
    // in the text they stay, as an indent.
    if (!hardBreak)
      while (pos < n && IsBlank(text[pos])) ++pos;
    if (hardBreak && pos >= n) break;
  }
  mSetUserInteger("Polygon", 3);
  mSetUserLong("LineCt", lines);
  mSetUserLong("CharCt", static_cast<INT4>(text.size()));
  *bottom = y + step - gap / 2;
  *right = left + boxWidth;
  return widest;
}

// The returned block belongs to the caller. It may be null without memory, though the position has
// been read by then.
MHANDLE mGEReadText(INT4 key, float* x, float* y, float* z) {
  const INT4 length = mDLShowTextLength(key);
  std::vector<char> buffer(static_cast<size_t>(std::max(length, 0)) + 1, 0);
  mDLShowText(key, x, y, z, buffer.data(), static_cast<INT4>(buffer.size()));
  return TextBlock(buffer.data());
}

INT4 mGEReplaceText(INT4 key, const std::string& text, float x, float y, float z) {
  mDLDeleteByKey(key);
  return mDLInsertTextKey(x, y, z, text.c_str());
}

bool mGEMakeTextBox(INT4* key, INT2* kind) {
  // Only a text alone in its segment becomes a box: laying a box out again
  // clears the segment's texts and polygons, which would take its neighbours.
  INT4 items = 0;
  mDLBeginContentsSearch(".", "geometry");
  char type[32];
  INT4 found = 0;
  while (mDLFindContents(type, &found, sizeof type)) ++items;
  mDLEndContentsSearch();
  if (items != 1 || mDLShowExistenceOf("raw", "self") == 1) return false;
  float px = 1, py = 0, pz = 0;
  mDLShowTextPath(&px, &py, &pz);
  // Only a direction in the x-y plane can be expressed as the single angle a box is turned by.
  if (pz != 0.0F) {
    mAssert("fZPath == 0.0F", QVX_MODULE, __LINE__, MFALSE, 0);
    return false;
  }
  GEPOINT at{};
  MHANDLE h = mGEReadText(*key, &at.x, &at.y, &at.z);
  const std::string text = BlockText(h);
  if (h) mFree(h);
  char alignment[16] = {};
  mDLShowTextAlignment(alignment, sizeof alignment);
  mDLOpenSegment("raw");
  mDLSetVisibility("off");
  mDLRenumberKey(mDLInsertTextKey(0, 0, 0, text.c_str()), 1, "local");
  mDLCloseSegment();
  mDLSetVisibility("polygons=off");
  // Picks hit the undrawn frame and not the letters, so the box is selected as one object.
  mDLSetSelectability("polygons=on!,text=off");
  mSetUserInteger("Polygon", 3);
  mSetUserLong("LineCt", 1);
  mSetUserLong("CharCt", static_cast<INT4>(text.size()));
  mDLRenumberKey(*key, 1, "local");
  // The frame is the text's extent measured upright, placed by its alignment,
  // then turned about the text's anchor to the text's direction.
  mDLSetTextPath(1, 0, 0);
  float w = 0, hgt = 0;
  mGEMeasureText(text.c_str(), &w, &hgt);
  float left = 0, top = 0;
  // For alignment "<v", anchor (2, 5) and extent 4 x 1, left is 2 and top is 6.
  ExtentFrame(alignment, at.x, at.y, w, hgt, &left, &top);
  const std::vector<GEPOINT> frame = {
      {left, top, at.z}, {left + w, top, at.z}, {left + w, top - hgt, at.z}, {left, top - hgt, at.z}};
  *key = mGEInsertGeometry(3, frame);
  *kind = 6;
  // Rounded to whole degrees and brought into 0 to 359: a path of (0, -1) gives -90, then 270.
  const INT4 angle = (static_cast<INT4>(std::lround(std::atan2(py, px) * 180 / 3.14159265358979)) + 360) % 360;
  if (angle != 0) {
    float cx = at.x, cy = at.y, cz = at.z;
    *key = mGERotateObject(*key, 6, static_cast<float>(angle), 1, 0, &cx, &cy, &cz);
  } else {
    // A slope that rounds to 0 degrees gets its exact direction back, which the upright measuring
    // had replaced.
    mDLSetTextPath(px, py, 0);
  }
  return true;
}

std::string mGEReadRawText() {
  // Checked first because opening a segment that does not exist creates it, and the text would
  // then pass for a box.
  if (mDLShowExistenceOf("raw", "self") != 1) return "";
  mDLOpenSegment("raw");
  const INT4 length = mDLShowTextLength(1);
  std::vector<char> buffer(static_cast<size_t>(std::max(length, 0)) + 1, 0);
  float x = 0, y = 0, z = 0;
  mDLShowText(1, &x, &y, &z, buffer.data(), static_cast<INT4>(buffer.size()));
  mDLCloseSegment();
  return buffer.data();
}

void mGEOffsetTextLines(float dx, float dy) {
  const INT4 lines = mShowUserLong("LineCt");
  for (INT4 i = 1; i <= lines; ++i) {
    float x = 0, y = 0, z = 0;
    if (!mDLShowTextPosition(i, &x, &y, &z)) continue;
    mDLMoveText(i, x + dx, y + dy, z);
  }
}

// Moves only the anchors of the lines. The direction of the letters is separate, so a rotation
// also needs mGESetTextDirection.
void mGETransformTextLines(const float matrix[16]) {
  const INT4 lines = mShowUserLong("LineCt");
  for (INT4 i = 1; i <= lines; ++i) {
    GEPOINT p{};
    if (!mDLShowTextPosition(i, &p.x, &p.y, &p.z)) continue;
    mDLComputeTransformedPoints(1, &p.x, matrix, &p.x);
    mDLMoveText(i, p.x, p.y, p.z);
  }
}

// Any whole angle is accepted: -90 becomes 270, path (0, -1), alignment "<^". Right angles come
// from the table because the sine and cosine of a rounded pi are not exactly 0 or 1.
void mGESetTextDirection(INT4 degrees) {
  const INT4 a = ((degrees % 360) + 360) % 360;
  static const float kRightAngles[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  if (a % 90 == 0) {
    mDLSetTextPath(kRightAngles[a / 90][0], kRightAngles[a / 90][1], 0);
  } else {
    const double radians = a * 3.14159 / 180;
    mDLSetTextPath(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)), 0);
  }
  mDLSetTextAlignment(a < 90 ? "<v" : a < 180 ? ">v" : a < 270 ? ">^" : "<^");
}

// Rebuilds lines and frame from the raw text within the current frame. The old frame is deleted on
// the way, so callers must go on with the returned key; a key of another kind comes back
// unchanged.
INT4 mGERelayoutTextBox(INT4 key, INT2 kind, INT4) {
  if (kind != 6) return key;
  std::vector<GEPOINT> frame = mGetObjectPoints(key, 3);
  if (frame.size() < 3) return key;
  // A turned box is laid out upright: turned back about its centre, laid out,
  // and turned again about the same centre, which brings the corner that is its
  // top-left upright back to where it was whatever the new size.
  const INT4 angle = ((static_cast<INT4>(mShowUserFloat("Angle")) % 360) + 360) % 360;
  const GEPOINT c = mGEBoxCentre(frame);
  float matrix[16];
  if (angle != 0) {
    mGERotationMatrix(c.x, c.y, c.z, static_cast<float>(-angle), matrix);
    mDLComputeTransformedPoints(static_cast<INT4>(frame.size()), &frame[0].x, matrix, &frame[0].x);
    // The lines are measured and placed as upright text, so the turned path and alignment must go
    // before the layout runs.
    mDLSetTextPath(1, 0, 0);
    mDLSetTextAlignment("<v");
  }
  float l = frame[0].x, r = frame[0].x, t = frame[0].y, b = frame[0].y;
  for (const GEPOINT& p : frame) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    b = std::min(b, p.y), t = std::max(t, p.y);
  }
  const std::string text = mGEReadRawText();
  FlushBox();
  // The top-left corner stays and the bottom follows from the number of lines, so the frame's old
  // height has no effect. The width can only grow, for a word that is too long.
  mGELayoutText(text, t, l, &b, &r);
  GEPOINT p1{l, t, frame[0].z}, p2{r, b, frame[0].z};
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  INT4 fresh = mDrawRectangle(false, sx, sy, p1, p2, false);
  if (angle != 0) {
    mGERotationMatrix(c.x, c.y, c.z, static_cast<float>(angle), matrix);
    std::vector<GEPOINT> turned = mGetObjectPoints(fresh, 3);
    mDLComputeTransformedPoints(static_cast<INT4>(turned.size()), &turned[0].x, matrix, &turned[0].x);
    fresh = mGEReplaceGeometry(fresh, 3, turned);
    // The lines get the same matrix as the frame, which keeps them in place inside it.
    mGETransformTextLines(matrix);
    mGESetTextDirection(angle);
  }
  return fresh;
}

// The raw text must be replaced first, as the new layout reads it from there. The item is numbered
// 1 again because that is the key mGEReadRawText asks for.
INT4 mGESetTextBoxText(INT4 key, INT2 kind, const std::string& text) {
  mDLOpenSegment("raw");
  mDLFlushContents(".", "text");
  const INT4 item = mDLInsertTextKey(0, 0, 0, text.c_str());
  mDLRenumberKey(item, 1, "local");
  mDLCloseSegment();
  mSetUserLong("CharCt", static_cast<INT4>(text.size()));
  return mGERelayoutTextBox(key, kind, 1);
}

void mGETextTool(POINT at, INT4* key, INT2* kind) {
  GEBOOK& book = *E().pgeb;
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(1, at, &shift, &start);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  GEPOINT end = start;
  bool moved = false, going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (escape) break;
    // Until the pointer has moved far enough the press counts as a click and no outline is drawn.
    // Once passed, the threshold is not tested again.
    if (!moved && !mGEMovedBeyondThreshold(start, now, sx, sy, E().fMovementThreshold2)) continue;
    moved = true;
    end = now;
    if (shift) mGEConstrainSquare(sx, sy, start, end);
    mDLFlushContents(".", "geometry");
    GEPOINT a = start, b = end;
    mDrawRectangle(false, sx, sy, a, b, true);
  }
  mGEEndDrag();
  if (escape) return;
  float left = std::min(start.x, end.x), right = std::max(start.x, end.x);
  float top = std::max(start.y, end.y), bottom = std::min(start.y, end.y);
  // A click at (3, 2) gives a box from (3, 2) to (4, 1.8). A drag that is flat in one direction
  // gets the default size in that direction only.
  if (!moved || right == left) right = left + 1.0F;
  if (!moved || top == bottom) bottom = top - 0.2F;
  // The box stays on show while the text is asked for.
  mDLOpenSegment("?Current/temp");
  mDLSetEdgePattern("-- --");
  mDLSetVisibility("faces=off");
  mDLSetHeuristics("quick moves");
  GEPOINT a{left, top, book.fZ}, b{right, bottom, book.fZ};
  mDrawRectangle(false, sx, sy, a, b, true);
  mDLCloseSegment();
  MHANDLE handle = nullptr;
  const INT4 confirmed = mGETextDialog(&handle);
  mDLDeleteSegment("?Current/temp");
  std::string text;
  // The block is freed before the answer is looked at, so a cancelled dialog leaves none behind.
  if (handle) {
    text = static_cast<const char*>(mLock(handle));
    mUnlock(handle);
    mFree(handle);
  }
  // key and kind stay as the caller set them when no box is made.
  if (!confirmed || text.empty()) {
    mDLUpdateDisplay();
    return;
  }
  if (text.size() > kTextBoxLimit) text.resize(kTextBoxLimit);
  *key = mGENewTextBox(text, left, top, right - left, !moved, nullptr, nullptr);
  *kind = 6;
}

INT4 mGENewTextBox(const std::string& text, float left, float top, float width, bool fit, float* outRight,
                   float* outBottom) {
  GEBOOK& book = *E().pgeb;
  mGENewAnnotationSegment();
  mDLSetVisibility("polygons=off");
  mDLSetSelectability("polygons=on!,text=off");
  mGEWriteTextAttr(&book.textDefaults);
  // Set after the default attributes so that it wins: the layout gives each line's left end and
  // baseline as its position.
  mDLSetTextAlignment("<v");
  mDLOpenSegment("raw");
  mDLSetVisibility("off");
  mDLRenumberKey(mDLInsertTextKey(0, 0, 0, text.c_str()), 1, "local");
  mDLCloseSegment();
  float right = left + width, bottom = top;
  const float widest = mGELayoutText(text, top, left, &bottom, &right);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  // With `fit` the frame shrinks to the widest line: for a width of 1 and a widest line of 0.6 it
  // ends at left + 0.6. Otherwise it keeps the wanted width, or more if a long word widened it.
  GEPOINT p1{left, top, book.fZ}, p2{fit ? left + widest : right, bottom, book.fZ};
  const INT4 key = mDrawRectangle(false, sx, sy, p1, p2, false);
  mDLCloseSegment();
  if (outRight) *outRight = p2.x;
  if (outBottom) *outBottom = p2.y;
  return key;
}

void mGEEditSelectedTexts() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  // One undo step covers the whole selection, with an entry for each object. Those left unchanged
  // keep a null text, which mGEUndoTextChange skips.
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, 8052, kUndoTextChange);
  if (!undo) return;
  bool changed = false;
  mGEHideHandles();
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    SELENTRY& entry = book.pSel[i];
    undo[i].kObject = entry.kGeom;
    undo[i].nKind = entry.nKind;
    undo[i].data.h = nullptr;
    if (entry.nKind != 6 && entry.nKind != 9) continue;
    mDLOpenSegmentByKey(entry.kOwner);
    const std::string old = ObjectText(entry.kGeom, entry.nKind);
    MHANDLE text = TextBlock(old);
    // The dialog works on a copy passed by address, so whatever block `text` names afterwards is
    // freed below, confirmed or not.
    if (mGETextDialog(&text)) {
      std::string fresh = BlockText(text);
      if (fresh.empty()) fresh.push_back(' ');  // no text at all would leave nothing to pick
      if (fresh != old) {
        entry.kGeom = SetObjectText(entry.kGeom, entry.nKind, fresh);
        // Setting the text makes new geometry, so selection and undo entry both take the new key.
        undo[i].kObject = entry.kGeom;
        undo[i].data.h = TextBlock(old);
        changed = true;
      }
    }
    if (text) mFree(text);
    mDLCloseSegment();
  }
  mGERestoreHandles();
  // When no text differs from before, the prepared step is dropped and the book is not marked as
  // edited.
  if (!changed) {
    mGEDiscardUndo();
    return;
  }
  mGESetEdited(1);
  mGECommitUndo();
  mIndicateSelection();
  mDLUpdateDisplay();
}

INT4 mGEUndoTextChange(UNDOENTRY& entry) {
  if ((entry.nKind != 6 && entry.nKind != 9) || !entry.data.h) return entry.kObject;
  const std::string kept = BlockText(entry.data.h);
  const std::string current = ObjectText(entry.kObject, entry.nKind);
  MHANDLE swapped = TextBlock(current);
  // The block for the current text is made before the kept one is freed, so lack of memory leaves
  // object and entry as they were. After the exchange the same call does the Redo.
  if (!swapped) return entry.kObject;
  mFree(entry.data.h);
  entry.data.h = swapped;
  entry.kObject = SetObjectText(entry.kObject, entry.nKind, kept);
  return entry.kObject;
}
