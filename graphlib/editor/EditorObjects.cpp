// Objects as records and objects made again from them (see EditorObjects.h).
#define QVX_MODULE "GEObject"  // the source name the base library's assertions show
#include "editor/EditorObjects.h"

#include <cstring>
#include <vector>

#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {

// Copies the attribute struct byte for byte, so the result is tied to its memory layout and
// FromBytes must be given the same type.
template <typename Record>
std::vector<uint8_t> Bytes(const Record& r) {
  std::vector<uint8_t> bytes(sizeof r);
  std::memcpy(bytes.data(), &r, sizeof r);
  return bytes;
}
// Bytes of another length are not copied in part: the caller then gets a zeroed record.
template <typename Record>
Record FromBytes(const std::vector<uint8_t>& bytes) {
  Record r{};
  if (bytes.size() == sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

// Every point of a mesh, row by row; its columns.
std::vector<float> MeshPoints(INT4 key, uint32_t* columns) {
  INT4 rows = 0, cols = 0;
  mDLShowMeshSize(key, &rows, &cols);
  *columns = 0;
  if (rows < 1 || cols < 1) return {};
  // Three floats per point: 2 rows of 3 columns give 18. The factors are widened first so the
  // product is not computed in INT4.
  std::vector<float> points(static_cast<size_t>(rows) * static_cast<size_t>(cols) * 3);
  mDLShowPartialMesh(key, 0, 0, rows, cols, points.data());
  *columns = static_cast<uint32_t>(cols);
  return points;
}

// The text of a plain text item and its position.
std::string ItemText(INT4 key, GEPOINT* at) {
  const INT4 length = mDLShowTextLength(key);
  // One byte more than the length for the closing zero; a length of zero or less still gives a
  // one-byte buffer, read as empty text.
  std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
  mDLShowText(key, &at->x, &at->y, &at->z, buffer.data(), static_cast<INT4>(buffer.size()));
  return buffer.data();
}

// Opens the segment the object goes into; false when there is none.
bool OpenPlace(const EditorObjectPlace& place) {
  // A new child leaves two segments open, the parent and the child, and the other places one;
  // ClosePlace must be given the same place to close as many.
  switch (place.where) {
    case EditorObjectPlace::kOwner:
      mDLOpenSegmentByKey(place.segment);
      break;
    case EditorObjectPlace::kNewChild:
      mDLOpenSegmentByKey(place.segment);
      mDLOpenSegment("");
      break;
    default:
      mGENewAnnotationSegment();
      break;
  }
  // Set on the innermost open segment, the one that receives the geometry; zero values are not
  // written.
  if (place.isData) mSetUserInteger("IsData", place.isData);
  if (place.threeD) mSetUserInteger("3D", place.threeD);
  return true;
}

void ClosePlace(const EditorObjectPlace& place) {
  mDLCloseSegment();
  if (place.where == EditorObjectPlace::kNewChild) mDLCloseSegment();
}

// A text box made from its frame points and raw text in the open segment.
INT4 InsertTextBox(const TEXTATTR& attributes, const std::vector<GEPOINT>& frame, const std::string& text) {
  // The frame polygon is invisible but selectable and the text is not, so a pick on the box finds
  // the frame.
  mDLSetVisibility("polygons=off");
  mDLSetSelectability("polygons=on!,text=off");
  mGEWriteTextAttr(&attributes);
  mDLSetTextAlignment("<v");
  mDLOpenSegment("raw");
  mDLSetVisibility("off");
  // The unwrapped text is kept in a hidden subsegment under local key 1, apart from the lines that
  // are displayed.
  mDLRenumberKey(mDLInsertTextKey(0, 0, 0, text.c_str()), 1, "local");
  mDLCloseSegment();
  const INT4 key = mGEInsertGeometry(3, frame);
  // Runs last, when both the raw text and the frame exist; the key it returns stands for the text
  // box from then on.
  return mGERelayoutTextBox(key, 6, 0);
}

}  // namespace

// Window, attributes and raw text are read from the open segment, not through the entry, so with
// another segment open the record would mix two objects. Points come by kind: meshes and plain
// text have their own readers, the rest use mGetObjectPoints.
EditorObjectRecord mGERecordObject(const SELENTRY& entry) {
  EditorObjectRecord r;
  r.ownerKey = static_cast<uint32_t>(entry.kOwner);
  r.kind = static_cast<uint16_t>(entry.nKind);
  if (entry.nKind == 7) {
    r.points = MeshPoints(entry.kGeom, &r.secondCount);
  } else if (entry.nKind == 9) {
    GEPOINT at{};
    r.text = ItemText(entry.kGeom, &at);
    r.points = {at.x, at.y, at.z};
  } else {
    for (const GEPOINT& p : mGetObjectPoints(entry.kGeom, entry.nKind)) r.points.insert(r.points.end(), {p.x, p.y, p.z});
  }
  // Read only when the segment has a window of its own; otherwise the record keeps its initial
  // values.
  if (mDLShowExistence("window") > 0) mDLShowWindow(&r.window[0], &r.window[1], &r.window[2], &r.window[3]);
  switch (entry.nKind) {
    case 1: {
      MARKERATTR m{};
      mGEReadMarkerAttr(&m);
      r.attributes = Bytes(m);
      break;
    }
    case 3:
    case 5:
    case 7: {
      FILLATTR f{};
      mGEReadFillAttr(&f);
      r.attributes = Bytes(f);
      break;
    }
    case 4: {
      LINEATTR l{};
      mGEReadLineAttr(0, &l);
      r.attributes = Bytes(l);
      break;
    }
    case 6:
    case 9: {
      TEXTATTR t{};
      mGEReadTextAttr(&t);
      r.attributes = Bytes(t);
      if (entry.nKind == 6) r.text = mGEReadRawText();
      break;
    }
    default:
      // Kind 0 marks the record as not restorable, even though points may already have been
      // stored.
      r.kind = 0;
      break;
  }
  return r;
}

// All refusals come before OpenPlace, so an early return leaves no segment open and creates
// nothing. After that, attributes are written to the open segment before the geometry goes in;
// with kOwner they therefore land on the existing owner.
INT4 mGERecreateObject(const EditorObjectRecord& r, float dx, float dy, const EditorObjectPlace& place, INT2* kind) {
  std::vector<GEPOINT> points;
  // Stops before an incomplete triple: 7 floats give 2 points. The offset moves x and y only.
  for (size_t i = 0; i + 2 < r.points.size(); i += 3)
    points.push_back({r.points[i] + dx, r.points[i + 1] + dy, r.points[i + 2]});
  *kind = static_cast<INT2>(r.kind);
  if (points.empty() || mGEAttributeRecordSize(r.kind) == 0) return 0;
  // The points must fill whole rows: 6 points in 3 columns make 2 rows, while 7 are refused. This
  // also keeps the division for the mesh below from having a zero divisor.
  if (r.kind == 7 && (r.secondCount == 0 || points.size() % r.secondCount != 0)) return 0;
  OpenPlace(place);
  // A window without width or height is not applied.
  if (r.window[0] != r.window[1] && r.window[2] != r.window[3])
    mDLSetWindow(r.window[0], r.window[1], r.window[2], r.window[3]);
  INT4 key = 0;
  switch (r.kind) {
    case 1: {
      const MARKERATTR m = FromBytes<MARKERATTR>(r.attributes);
      mGEWriteMarkerAttr(&m);
      key = mGEInsertGeometry(1, points);
      break;
    }
    case 3:
    case 5: {
      const FILLATTR f = FromBytes<FILLATTR>(r.attributes);
      mGEWriteFillAttr(&f);
      key = mGEInsertGeometry(*kind, points);
      break;
    }
    case 7: {
      const FILLATTR f = FromBytes<FILLATTR>(r.attributes);
      mGEWriteFillAttr(&f);
      const auto columns = static_cast<INT4>(r.secondCount);
      // Passes the points as one flat float array, which relies on GEPOINT being exactly three
      // packed floats.
      key = mDLInsertMeshKey(static_cast<INT4>(points.size()) / columns, columns, &points[0].x);
      break;
    }
    case 4: {
      const LINEATTR l = FromBytes<LINEATTR>(r.attributes);
      mGEWriteLineAttr(0, &l);
      key = mGEInsertGeometry(4, points);
      // Arrows are built from the key of the line, so the line has to be inserted first.
      mGEBuildArrows(key, l);
      break;
    }
    case 6:
      key = InsertTextBox(FromBytes<TEXTATTR>(r.attributes), points, r.text);
      break;
    case 9: {
      const TEXTATTR t = FromBytes<TEXTATTR>(r.attributes);
      mGEWriteTextAttr(&t);
      key = mDLInsertTextKey(points[0].x, points[0].y, points[0].z, r.text.c_str());
      break;
    }
    default:
      break;
  }
  ClosePlace(place);
  return key;
}
