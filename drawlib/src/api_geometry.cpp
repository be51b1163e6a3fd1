// Exports: geometry inserts, edits and readers.
#include <cstring>

#include "core.h"
#include "point_segment.h"

using namespace qd;

namespace {

// Adds geometry to the open segment, and edits or reads it later by key. Insert and InsertPoints
// create the item with AddGeometry and fill its points as a flat run of x, y, z floats, so a point
// count is the vector size divided by three. Edits and readers go through Item, which also checks
// the kind, and the edits call Touch on the owner before they change the data. Markers are first
// offered to the point segment code and become ordinary geometry only if it declines.
const int kMaxPoints = 1 << 26;  // far beyond any graph; guards the size arithmetic

float F(double v) { return static_cast<float>(v); }

// Returns null when there is no open segment to add to, which the exports turn into key 0. The
// coordinates are narrowed to float here.
Geometry* Insert(GeomType type, std::initializer_list<double> coords) {
  Segment* s = OpenOrReport();
  if (!s) return nullptr;
  Geometry* g = AddGeometry(s, type);
  g->points.reserve(coords.size());
  for (double c : coords) g->points.push_back(F(c));
  return g;
}

Geometry* InsertPoints(GeomType type, int count, const float* points) {
  // Checked before the segment is fetched, so a bad call adds no empty item. At the limit of
  // 67108864 points there are 201326592 floats, which still fits an int.
  if (count < 1 || count > kMaxPoints || !points) {
    ReportError(err::kUsage, err::kBadArgument, "A point count of " + std::to_string(count) + " is not valid.");
    return nullptr;
  }
  Segment* s = OpenOrReport();
  if (!s) return nullptr;
  Geometry* g = AddGeometry(s, type);
  g->points.assign(points, points + 3 * static_cast<size_t>(count));
  return g;
}

// The keyed item, reported when the key is unknown or names another kind.
Geometry* Item(qd_key key, std::initializer_list<GeomType> types) {
  Entity e = FindKey(key);
  if (!e) return nullptr;
  if (e.geom)
    for (GeomType t : types)
      if (e.geom->type == t) return e.geom;
  // The message names the first type of the list, so the list must not be empty.
  ReportError(err::kKey, err::kWrongKeyType, "Key " + std::to_string(key) + " is not a " +
                                                 GeomTypeName(*types.begin()) + ".");
  return nullptr;
}

void Edit(qd_key key, GeomType type, int offset, int deleteCount, int insertCount, const float* points) {
  Geometry* g = Item(key, {type});
  if (!g) return;
  int n = static_cast<int>(g->points.size() / 3);
  if (offset == -1) offset = n;  // after the last point
  // The delete count is compared with n - offset because the sum of offset and count could
  // overflow. The last test keeps at least one point in the item. With 4 points, offset 1, delete
  // 2 and insert 1, points 1 and 2 give way to one new point and 3 remain.
  if (offset < 0 || offset > n || deleteCount < 0 || deleteCount > n - offset || insertCount < 0 ||
      insertCount > kMaxPoints || (insertCount > 0 && !points) || n - deleteCount + insertCount < 1) {
    ReportError(err::kUsage, err::kBadArgument, "The edit of " + std::to_string(n) + " points at " +
                                                     std::to_string(offset) + " is out of range.");
    return;
  }
  Touch(g->owner);
  auto at = g->points.begin() + 3 * offset;
  // The erase makes the old iterator unusable, so the insert must use the one it returns. With an
  // insert count of 0 the inserted range is empty and points may be null.
  at = g->points.erase(at, at + 3 * deleteCount);
  g->points.insert(at, points, points + 3 * static_cast<size_t>(insertCount));
}

// Writes three floats per point with no size check, so the caller must have asked for the count
// first. A null target is allowed and copies nothing.
void CopyPoints(const Geometry* g, float* out) {
  if (out && !g->points.empty()) std::memcpy(out, g->points.data(), g->points.size() * sizeof(float));
}

}  // namespace

extern "C" qd_key qd_insert_line(double x1, double y1, double z1, double x2, double y2, double z2) {
  ApiScope scope("qd_insert_line");
  Geometry* g = Insert(GeomType::Line, {x1, y1, z1, x2, y2, z2});
  return g ? g->key : 0;
}

extern "C" qd_key qd_insert_marker(double x, double y, double z) {
  ApiScope scope("qd_insert_marker");
  Segment* s = OpenAsIs();
  if (!s) return 0;
  qd_key key = 0;
  // A true result means the marker was stored in point form and key has been filled in. Otherwise
  // Insert adds a normal marker to the open segment.
  if (InsertPointMarker(s, x, y, z, &key)) return key;
  Geometry* g = Insert(GeomType::Marker, {x, y, z});
  return g ? g->key : 0;
}

extern "C" int qd_insert_marker_copies(int count, const float* points, const int32_t* values) {
  ApiScope scope("qd_insert_marker_copies");
  if (count < 0 || count > kMaxPoints || (count > 0 && !points)) {
    ReportError(err::kUsage, err::kBadArgument, "A point count of " + std::to_string(count) + " is not valid.");
    return 0;
  }
  Segment* owner = OpenAsIs();
  // A point segment is ruled out before its body is followed to the last child.
  if (!owner || owner->point || count == 0) return 0;
  const Segment* like = owner->body->lastChild;
  // The last child serves as the pattern: it must be a point with a marker, and it must have a
  // value exactly when values are passed. A return of 0 says that nothing was added, and here it
  // comes without a report.
  if (!like || !like->point || !like->hasMarker || (like->hasValue != 0) != (values != nullptr)) return 0;
  AppendPointCopies(owner, count, points, values);
  return count;
}

extern "C" qd_key qd_insert_text(double x, double y, double z, const char* text) {
  ApiScope scope("qd_insert_text");
  Geometry* g = Insert(GeomType::Text, {x, y, z});
  if (!g) return 0;
  g->text = Str(text);
  return g->key;
}

extern "C" qd_key qd_insert_polyline(int count, const float* points) {
  ApiScope scope("qd_insert_polyline");
  Geometry* g = InsertPoints(GeomType::Polyline, count, points);
  return g ? g->key : 0;
}

extern "C" qd_key qd_insert_polygon(int count, const float* points) {
  ApiScope scope("qd_insert_polygon");
  Geometry* g = InsertPoints(GeomType::Polygon, count, points);
  return g ? g->key : 0;
}

extern "C" qd_key qd_insert_ellipse(const float* center, const float* major, const float* minor) {
  ApiScope scope("qd_insert_ellipse");
  // The pointers are read while the coordinate list is built, so they must be checked before
  // Insert is called.
  if (!center || !major || !minor) {
    ReportError(err::kUsage, err::kBadArgument, "An ellipse needs three points.");
    return 0;
  }
  // Nine floats in fixed order: the centre from 0, major from 3 and minor from 6. qd_show_ellipse
  // reads from the same offsets.
  Geometry* g = Insert(GeomType::Ellipse, {center[0], center[1], center[2], major[0], major[1],
                                            major[2], minor[0], minor[1], minor[2]});
  return g ? g->key : 0;
}

extern "C" qd_key qd_insert_mesh(int rows, int columns, const float* points) {
  ApiScope scope("qd_insert_mesh");
  // Dividing avoids forming a product that may overflow: for 70000 by 70000 the limit is 958 rows,
  // so it is refused. Columns are tested first, which rules out a division by zero.
  if (rows < 1 || columns < 1 || rows > kMaxPoints / columns) {
    ReportError(err::kUsage, err::kBadArgument, "A mesh of " + std::to_string(rows) + " by " +
                                                     std::to_string(columns) + " points is not valid.");
    return 0;
  }
  Geometry* g = InsertPoints(GeomType::Mesh, rows * columns, points);
  if (!g) return 0;
  g->rows = rows;
  g->columns = columns;
  return g->key;
}

extern "C" qd_key qd_insert_distant_light(double x, double y, double z) {
  ApiScope scope("qd_insert_distant_light");
  Geometry* g = Insert(GeomType::Light, {x, y, z});
  return g ? g->key : 0;
}

// The running ink line of the open segment grows by one point; after a restart
// (or when its line was deleted) the next point starts a new line.
extern "C" qd_key qd_insert_ink(double x, double y, double z) {
  ApiScope scope("qd_insert_ink");
  Segment* s = OpenOrReport();
  if (!s) return 0;
  // The key is looked up again on each call and no pointer is kept, so a deleted line is noticed.
  // Key 0 means that no line is running.
  Entity e = s->body->inkKey ? LookupKey(s->body->inkKey) : Entity{};
  // The line must also still belong to this segment and be a polyline; otherwise a new one is
  // started.
  Geometry* g = (e.geom && e.geom->owner == s && e.geom->type == GeomType::Polyline) ? e.geom : nullptr;
  if (!g) {
    g = AddGeometry(s, GeomType::Polyline);
    s->body->inkKey = g->key;
  }
  Touch(s);
  g->points.insert(g->points.end(), {F(x), F(y), F(z)});
  return g->key;
}

extern "C" void qd_restart_ink(void) {
  ApiScope scope("qd_restart_ink");
  // Forgets only the key; the line drawn so far stays in the segment.
  if (Segment* s = OpenOrReport()) s->body->inkKey = 0;
}

extern "C" void qd_edit_polygon(qd_key key, int offset, int delete_count, int insert_count,
                                const float* points) {
  ApiScope scope("qd_edit_polygon");
  Edit(key, GeomType::Polygon, offset, delete_count, insert_count, points);
}

extern "C" void qd_edit_polyline(qd_key key, int offset, int delete_count, int insert_count,
                                 const float* points) {
  ApiScope scope("qd_edit_polyline");
  Edit(key, GeomType::Polyline, offset, delete_count, insert_count, points);
}

extern "C" void qd_move_text(qd_key key, double x, double y, double z) {
  ApiScope scope("qd_move_text");
  if (Geometry* g = Item(key, {GeomType::Text})) {
    Touch(g->owner);
    // Replaces the whole point list, keeping the three floats that qd_show_text reads.
    g->points = {F(x), F(y), F(z)};
  }
}

extern "C" void qd_edit_text(qd_key key, const char* text) {
  ApiScope scope("qd_edit_text");
  if (Geometry* g = Item(key, {GeomType::Text})) {
    Touch(g->owner);
    g->text = Str(text);
  }
}

// ---- Readers ---------------------------------------------------------------------------

extern "C" int qd_show_marker(qd_key key, float* x, float* y, float* z) {
  ApiScope scope("qd_show_marker");
  Geometry* g = Item(key, {GeomType::Marker});
  if (!g) return 0;
  if (x) *x = g->points[0];
  if (y) *y = g->points[1];
  if (z) *z = g->points[2];
  return 1;
}

// A non-null points6 receives six floats, the two end points in the order they were inserted.
extern "C" int qd_show_line(qd_key key, float* points6) {
  ApiScope scope("qd_show_line");
  Geometry* g = Item(key, {GeomType::Line});
  if (!g) return 0;
  CopyPoints(g, points6);
  return 1;
}

extern "C" int qd_show_polygon_count(qd_key key) {
  ApiScope scope("qd_show_polygon_count");
  Geometry* g = Item(key, {GeomType::Polygon});
  return g ? static_cast<int>(g->points.size() / 3) : 0;
}

extern "C" int qd_show_polygon(qd_key key, int* count, float* points) {
  ApiScope scope("qd_show_polygon");
  Geometry* g = Item(key, {GeomType::Polygon});
  if (!g) return 0;
  if (count) *count = static_cast<int>(g->points.size() / 3);
  // Passing null for points fetches only the count.
  CopyPoints(g, points);
  return 1;
}

extern "C" int qd_show_polyline_count(qd_key key) {
  ApiScope scope("qd_show_polyline_count");
  Geometry* g = Item(key, {GeomType::Polyline});
  return g ? static_cast<int>(g->points.size() / 3) : 0;
}

extern "C" int qd_show_polyline(qd_key key, int* count, float* points) {
  ApiScope scope("qd_show_polyline");
  Geometry* g = Item(key, {GeomType::Polyline});
  if (!g) return 0;
  if (count) *count = static_cast<int>(g->points.size() / 3);
  CopyPoints(g, points);
  return 1;
}

extern "C" int qd_show_partial_polyline(qd_key key, int offset, int count, float* points) {
  ApiScope scope("qd_show_partial_polyline");
  Geometry* g = Item(key, {GeomType::Polyline});
  if (!g) return 0;
  int n = static_cast<int>(g->points.size() / 3);
  // As in Edit, the subtraction avoids an overflow. A count of 0 is accepted, even at offset n.
  if (offset < 0 || count < 0 || offset > n || count > n - offset || !points) {
    ReportError(err::kUsage, err::kBadArgument, "Points " + std::to_string(offset) + " to " +
                                                     std::to_string(offset + count) + " are out of range.");
    return 0;
  }
  // Three floats per point: offset 2 and count 3 copy nine floats starting at float 6.
  std::memcpy(points, g->points.data() + 3 * offset, 3 * sizeof(float) * count);
  return 1;
}

extern "C" int qd_show_ellipse(qd_key key, float* center, float* major, float* minor) {
  ApiScope scope("qd_show_ellipse");
  Geometry* g = Item(key, {GeomType::Ellipse});
  if (!g) return 0;
  if (center) std::memcpy(center, &g->points[0], 3 * sizeof(float));
  if (major) std::memcpy(major, &g->points[3], 3 * sizeof(float));
  if (minor) std::memcpy(minor, &g->points[6], 3 * sizeof(float));
  return 1;
}

extern "C" int qd_show_mesh_size(qd_key key, int* rows, int* columns) {
  ApiScope scope("qd_show_mesh_size");
  Geometry* g = Item(key, {GeomType::Mesh});
  if (!g) return 0;
  if (rows) *rows = g->rows;
  if (columns) *columns = g->columns;
  return 1;
}

extern "C" int qd_show_partial_mesh(qd_key key, int row_offset, int column_offset, int row_count,
                                    int column_count, float* points) {
  ApiScope scope("qd_show_partial_mesh");
  Geometry* g = Item(key, {GeomType::Mesh});
  if (!g) return 0;
  // Offsets are compared with the size less the count, so large arguments cannot overflow a sum.
  if (row_offset < 0 || column_offset < 0 || row_count < 0 || column_count < 0 ||
      row_offset > g->rows - row_count || column_offset > g->columns - column_count || !points) {
    ReportError(err::kUsage, err::kBadArgument, "The part of the mesh is out of range.");
    return 0;
  }
  for (int r = 0; r < row_count; ++r) {
    // Points lie row after row, g->columns to a row. In a mesh 4 columns wide, row 1 and column 2
    // is point 6, which starts at float 18.
    const float* src = g->points.data() + 3 * (static_cast<size_t>(row_offset + r) * g->columns + column_offset);
    // The output is packed with column_count points to a row, not with the width of the mesh.
    std::memcpy(points + 3 * static_cast<size_t>(r) * column_count, src, 3 * sizeof(float) * column_count);
  }
  return 1;
}

extern "C" int qd_show_text_length(qd_key key) {
  ApiScope scope("qd_show_text_length");
  Geometry* g = Item(key, {GeomType::Text});
  // The length in bytes, without a terminating zero.
  return g ? static_cast<int>(g->text.size()) : 0;
}

extern "C" int qd_show_text(qd_key key, float* x, float* y, float* z, char* buffer, int size) {
  ApiScope scope("qd_show_text");
  Geometry* g = Item(key, {GeomType::Text});
  // On failure the buffer gets an empty text, while x, y and z stay as they were.
  if (!g) {
    CopyOut("", buffer, size);
    return 0;
  }
  if (x) *x = g->points[0];
  if (y) *y = g->points[1];
  if (z) *z = g->points[2];
  CopyOut(g->text, buffer, size);
  return 1;
}

extern "C" int qd_show_distant_light(qd_key key, float* x, float* y, float* z) {
  ApiScope scope("qd_show_distant_light");
  Geometry* g = Item(key, {GeomType::Light});
  if (!g) return 0;
  if (x) *x = g->points[0];
  if (y) *y = g->points[1];
  if (z) *z = g->points[2];
  return 1;
}
