// The graphics bridge's entries for the statistical side (see DrawEntries.h).
#include "graph/elements/DrawEntries.h"

#include "graph/elements/GraphLibraryLink.h"
#include "graph/engine/GraphEngineServices.h"
#include "shared/graph/DrawWrappers.h"

namespace {

// A counted text as a terminated pool string of exactly `count` characters.
class Text {
 public:
  // A negative count is stored as 0, so the allocation is at least one byte, the terminator. A
  // count of 5 allocates 6 bytes.
  Text(FSTRING text, INT4 count) : count_(count > 0 ? count : 0) {
    chars_ = static_cast<char*>(mStringPoolAlloc(static_cast<size_t>(count_) + 1));
    if (count_ > 0) {
      // The capacity passed is one more than the count, which leaves room for the terminator after
      // the last character.
      mFStringGet(text, count_, chars_, count_ + 1, MFALSE);
    } else {
      // With no characters wanted, the caller's text is not read at all and the result is the
      // empty string.
      chars_[0] = 0;
    }
  }
  // Most entries build a Text as a temporary in the argument list. It lives until the end of that
  // full expression, so the pool string is valid throughout the library call and released straight
  // after it.
  ~Text() { mStringPoolFree(chars_); }
  // Each object owns its pool string, so a copy would make two destructors free the same one.
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  // This conversion lets a Text stand directly where a library call takes a const char*. The
  // pointer is valid only as long as the object.
  operator const char*() const { return chars_; }
  char* buffer() { return chars_; }
  // The size includes the terminator, so it is the full capacity of buffer(), as the query calls
  // need it.
  INT4 size() const { return count_ + 1; }

 private:
  INT4 count_;
  char* chars_;
};

// Copies the answer back into the caller's characters, padded with blanks.
void GiveBack(FSTRING text, INT4 count, const Text& answer) {
  // The raw count is tested because the constructor's clamping is not visible here; with 0 or less
  // the caller's text is left untouched.
  if (count > 0) mFStringSet(text, count, answer);
}

// Single precision holds about seven significant digits, so close values can merge: 16777217
// becomes 16777216.
float F(double value) { return static_cast<float>(value); }

// n points of three doubles as a locked block of single-precision floats.
class Points {
 public:
  // Converts every coordinate up front. Two points make 6 values in a block of 7 floats; the spare
  // float keeps the request above zero bytes when n is 0 or negative, in which case points is
  // never read.
  Points(INT4 n, const double* points) {
    const size_t values = static_cast<size_t>(n > 0 ? n : 0) * 3;
    handle_ = mAlloc(0, values * sizeof(float) + sizeof(float), 0);
    // The float pointer comes from locking the handle, so it may be used only until the destructor
    // unlocks it.
    floats_ = static_cast<float*>(mLock(handle_));
    for (size_t i = 0; i < values; ++i) floats_[i] = static_cast<float>(points[i]);
  }
  // The block is unlocked before its handle is freed, the reverse of the order in the constructor.
  ~Points() {
    mUnlock(handle_);
    mFree(handle_);
  }
  // A copy would unlock and free the same handle twice.
  Points(const Points&) = delete;
  Points& operator=(const Points&) = delete;
  const float* get() const { return floats_; }

 private:
  MHANDLE handle_;
  float* floats_;
};

// Turns the cancel check's integer into the yes or no that the mesh drawing polls through a
// function pointer.
bool UserBreak() { return GCANCELCHK() != 0; }

}  // namespace

// ------------------------------------------------------------------ segment tree
void mGWOpenSegment(FSTRING path, const INT4& n) { mDLOpenSegment(Text(path, n)); }
INT4 mGWOpenSegmentKey(FSTRING path, const INT4& n) { return mDLOpenSegmentKey(Text(path, n)); }
void mGWOpenSegmentByKey(const INT4& key) { mDLOpenSegmentByKey(key); }
void mGWCloseSegment() { mDLCloseSegment(); }
void mGWDeleteSegment(FSTRING path, const INT4& n) { mDLDeleteSegment(Text(path, n)); }
// Both temporaries exist together until the call returns, each with its own pool string, so
// neither path can overwrite the other.
void mGWRenameSegment(FSTRING oldPath, const INT4& n1, FSTRING newPath, const INT4& n2) {
  mDLRenameSegment(Text(oldPath, n1), Text(newPath, n2));
}
void mGWIncludeSegment(FSTRING path, const INT4& n) { mDLIncludeSegment(Text(path, n)); }
void mGWBringToFront(FSTRING path, const INT4& n) { mDLBringToFront(Text(path, n)); }
void mGWBringToFrontByKey(const INT4& key) { mDLBringToFrontByKey(key); }
void mGWBeginOpenSegmentSearch() { mDLBeginOpenSegmentSearch(); }
void mGWShowOpenSegmentCount(INT4& count) { mDLShowOpenSegmentCount(&count); }
void mGWEndOpenSegmentSearch() { mDLEndOpenSegmentSearch(); }
INT4 mGWShowExistenceOf(FSTRING path, const INT4& n1, FSTRING kinds, const INT4& n2) {
  return mDLShowExistenceOf(Text(path, n1), Text(kinds, n2));
}

// ---------------------------------------------------------------------- geometry
void mGWInsertLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                   const double& z2) {
  mDLInsertLine(F(x1), F(y1), F(z1), F(x2), F(y2), F(z2));
}
void mGWInsertMarker(const double& x, const double& y, const double& z) { mDLInsertMarker(F(x), F(y), F(z)); }
void mGWInsertText(const double& x, const double& y, const double& z, FSTRING text, const INT4& n) {
  mDLInsertText(F(x), F(y), F(z), Text(text, n));
}
// The converted block is a temporary that is freed once the call returns; the same holds for the
// polygon, edit and mesh entries.
void mGWInsertPolyline(const INT4& n, const double* points) { mDLInsertPolyline(n, Points(n, points).get()); }
void mGWInsertPolygon(const INT4& n, const double* points) { mDLInsertPolygon(n, Points(n, points).get()); }
INT4 mGWInsertPolygonKey(const INT4& n, const double* points) {
  return mDLInsertPolygonKey(n, Points(n, points).get());
}
void mGWEditPolygon(const INT4& key, const INT4& offset, const INT4& deleteCount, const INT4& insertCount,
                    const double* points) {
  // The block is sized by insertCount, not deleteCount. An edit that only deletes, with
  // insertCount 0, therefore reads nothing from points.
  mDLEditPolygon(key, offset, deleteCount, insertCount, Points(insertCount, points).get());
}
INT4 mGWInsertInk(const double& x, const double& y, const double& z) { return mDLInsertInk(F(x), F(y), F(z)); }
void mGWRestartInk() { mDLRestartInk(); }
void mGWInsertMesh(const INT4& rows, const INT4& columns, const double* points) {
  // A mesh needs two points in each direction to have a cell, so a smaller one returns before any
  // point is converted.
  if (rows < 2 || columns < 2) return;
  // All points are converted in one block before drawing starts: 3 rows by 4 columns give 12
  // points, or 36 floats. UserBreak is passed along so that the drawing can be interrupted between
  // pieces.
  mGWDrawMeshBlocks(rows, columns, Points(rows * columns, points).get(), &UserBreak);
}
void mGWInsertLight(const double& x, const double& y, const double& z) { mDLInsertLight(F(x), F(y), F(z)); }
void mGWComputeTextExtent(FSTRING path, const INT4& n1, FSTRING sample, const INT4& n2, double& width,
                          double& height) {
  // The library writes floats, so locals receive them and are widened afterwards. Starting at 0
  // gives the caller a zero extent if the call leaves them unset.
  float w = 0, h = 0;
  mDLComputeTextExtent(Text(path, n1), Text(sample, n2), &w, &h);
  width = w;
  height = h;
}

// ------------------------------------------------------ attributes of the open segment
void mGWSetColorByIndex(FSTRING kinds, const INT4& n, const INT4& index) {
  mDLSetColorByIndex(Text(kinds, n), index);
}
void mGWSetEdgePattern(FSTRING pattern, const INT4& n) { mDLSetEdgePattern(Text(pattern, n)); }
void mGWSetEdgeWeight(const double& weight) { mDLSetEdgeWeight(F(weight)); }
void mGWSetFacePattern(FSTRING pattern, const INT4& n) { mDLSetFacePattern(Text(pattern, n)); }
void mGWSetLinePattern(FSTRING pattern, const INT4& n) { mDLSetLinePattern(Text(pattern, n)); }
void mGWSetLineWeight(const double& weight) { mDLSetLineWeight(F(weight)); }
void mGWSetMarkerSize(const double& size) { mDLSetMarkerSize(F(size)); }
void mGWSetMarkerSymbol(FSTRING symbol, const INT4& n) { mDLSetMarkerSymbol(Text(symbol, n)); }
void mGWSetTextAlignment(FSTRING alignment, const INT4& n) { mDLSetTextAlignment(Text(alignment, n)); }
void mGWSetTextFont(FSTRING options, const INT4& n) { mDLSetTextFont(Text(options, n)); }
void mGWSetTextPath(const double& x, const double& y, const double& z) { mDLSetTextPath(F(x), F(y), F(z)); }
void mGWSetVisibility(FSTRING options, const INT4& n) { mDLSetVisibility(Text(options, n)); }
void mGWSetVisibilityOf(FSTRING path, const INT4& n1, FSTRING options, const INT4& n2) {
  mDLSetVisibilityOf(Text(path, n1), Text(options, n2));
}
void mGWSetHeuristics(FSTRING options, const INT4& n) { mDLSetHeuristics(Text(options, n)); }
void mGWSetRenderingOptions(FSTRING options, const INT4& n) { mDLSetRenderingOptions(Text(options, n)); }
void mGWSetDriverOptions(FSTRING options, const INT4& n) { mDLSetDriverOptions(Text(options, n)); }
void mGWSetUserOptions(FSTRING options, const INT4& n) { mDLSetUserOptions(Text(options, n)); }
void mGWShowOneUserOption(FSTRING name, const INT4& n1, FSTRING value, const INT4& n2) {
  // The answer is a named object because it must outlive the query and be copied back. It starts
  // with the caller's own characters, so these return if the library writes nothing. With n2 of 8
  // the library is offered 9 bytes, terminator included.
  Text answer(value, n2);
  mDLShowOneUserOption(Text(name, n1), answer.buffer(), answer.size());
  GiveBack(value, n2, answer);
}
void mGWUnsetUserOptionOf(FSTRING path, const INT4& n1, FSTRING name, const INT4& n2) {
  mDLUnsetUserOptionOf(Text(path, n1), Text(name, n2));
}
void mGWSetUserValue(const INT4& value) { mDLSetUserValue(value); }
void mGWShowFacePattern(FSTRING pattern, const INT4& n) {
  // One argument serves as input and output: its old content fills the buffer, then the answer
  // replaces it.
  Text answer(pattern, n);
  mDLShowFacePattern(answer.buffer(), answer.size());
  GiveBack(pattern, n, answer);
}
void mGWSetWindow(const double& left, const double& right, const double& bottom, const double& top) {
  mDLSetWindow(F(left), F(right), F(bottom), F(top));
}
void mGWUnsetWindow() { mDLUnsetWindow(); }
void mGWSetWindowFrame(FSTRING onOff, const INT4& n) { mDLSetWindowFrame(Text(onOff, n)); }
void mGWSetWindowPattern(FSTRING pattern, const INT4& n) { mDLSetWindowPattern(Text(pattern, n)); }
void mGWUnsetWindowPattern() { mDLUnsetWindowPattern(); }
void mGWSetCameraPosition(const double& x, const double& y, const double& z) {
  mDLSetCameraPosition(F(x), F(y), F(z));
}
void mGWSetCameraTarget(const double& x, const double& y, const double& z) { mDLSetCameraTarget(F(x), F(y), F(z)); }
void mGWSetCameraUpVector(const double& x, const double& y, const double& z) {
  mDLSetCameraUpVector(F(x), F(y), F(z));
}
void mGWSetCameraField(const double& width, const double& height) { mDLSetCameraField(F(width), F(height)); }
void mGWSetCameraProjection(FSTRING projection, const INT4& n) { mDLSetCameraProjection(Text(projection, n)); }
// Only x and y bounds are passed, each as minimum then maximum; no depth range is given.
void mGWSetCameraByVolume(FSTRING projection, const INT4& n, const double& xMin, const double& xMax,
                          const double& yMin, const double& yMax) {
  mDLSetCameraByVolume(Text(projection, n), F(xMin), F(xMax), F(yMin), F(yMax));
}

// ------------------------------------------------------------- display and files
void mGWUpdateDisplay() { mDLUpdateDisplay(); }
void mGWReadMetafile(FSTRING file, const INT4& n1, FSTRING segment, const INT4& n2, FSTRING options,
                     const INT4& n3) {
  mDLReadMetafileWithLights(Text(file, n1), Text(segment, n2), Text(options, n3));
}
void mGWReadMetafileOnly(FSTRING file, const INT4& n1, FSTRING segment, const INT4& n2, FSTRING options,
                         const INT4& n3) {
  mDLReadMetafile(Text(file, n1), Text(segment, n2), Text(options, n3));
}
// The segment comes before the file here, whereas both read entries take the file first. As the
// types are the same, swapped arguments would compile.
void mGWWriteMetafile(FSTRING segment, const INT4& n1, FSTRING file, const INT4& n2, FSTRING options,
                      const INT4& n3) {
  mDLWriteMetafile(Text(segment, n1), Text(file, n2), Text(options, n3));
}
void mGWTempRenameLightSegment(const INT4& flag, INT4& result) {
  // This call goes through the graph library link rather than the drawing wrappers. Only a flag of
  // exactly 1 is passed as 1; a flag of 2 or -1 becomes 0.
  result = mGraphLibrary().tempRenameLightSegment(flag == 1 ? 1 : 0);
}
