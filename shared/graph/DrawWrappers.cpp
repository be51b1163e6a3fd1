// The wrappers of the drawing library (see DrawWrappers.h).
#include "shared/graph/DrawWrappers.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "qvxdraw.h"

// Gives the program thin C++ calls onto the qd_ drawing library; most wrappers pass their
// arguments straight on, and some share one library call but differ in whether its key is handed
// back. Much of the work acts on whatever segment is open, and searches run as begin, find or
// count, end, so callers must keep those calls paired and in order. The state kept on this side is
// the update switch returned here, which mDLUpdateDisplay reads and mDLToggleUpdateSuspension
// flips. A few functions do more: they list or number segments, move lights after a metafile is
// read, and cut a large mesh into blocks that share their boundary points.
DrawUpdateSwitch& mDrawUpdateSwitch() {
  // Made on the first call and kept until the program ends; handing out a reference lets a change
  // by one caller be seen by the others.
  static DrawUpdateSwitch update;
  return update;
}

// ------------------------------------------------------------------ segment tree
void mDLOpenSegment(const char* path) { qd_open_segment(path); }
// The same library call as mDLOpenSegment, which drops the result; here it is handed back as the
// key. The segment is left open either way, so a mDLCloseSegment is still due.
INT4 mDLOpenSegmentKey(const char* path) { return qd_open_segment(path); }
void mDLOpenSegmentByKey(INT4 key) { qd_open_segment_by_key(key); }
void mDLCloseSegment() { qd_close_segment(); }
void mDLCreateSegment(const char* path) { qd_create_segment(path); }
void mDLDeleteSegment(const char* path) { qd_delete_segment(path); }
void mDLDeleteByKey(INT4 key) { qd_delete_by_key(key); }
void mDLRenameSegment(const char* oldPath, const char* newPath) { qd_rename_segment(oldPath, newPath); }
void mDLIncludeSegment(const char* path) { qd_include_segment(path); }
void mDLBringToFront(const char* path) { qd_bring_to_front(path); }
void mDLBringToFrontByKey(INT4 key) { qd_bring_to_front_by_key(key); }
void mDLFlushContents(const char* path, const char* kinds) { qd_flush_contents(path, kinds); }
INT4 mDLShowOwnerByKey(INT4 key) { return qd_show_owner_by_key(key); }
void mDLDefineAlias(const char* alias, const char* path) { qd_define_alias(alias, path); }

// ----------------------------------------------------------------------- listing
void mDLBeginSegmentSearch(const char* pattern) { qd_begin_segment_search(pattern); }
// Gives a non-zero result for each match and zero when there are no more, which is what ends the
// loop in mDLMatchingSegments. It needs a search begun by mDLBeginSegmentSearch.
INT4 mDLFindSegment(char* buffer, INT4 size) { return qd_find_segment(buffer, size); }
// Runs a whole search and returns the paths as copies, so the caller can open, rename or delete
// segments while going through the list without a search still being under way. No match gives an
// empty vector.
std::vector<std::string> mDLMatchingSegments(const char* pattern) {
  std::vector<std::string> found;
  char path[1024];
  qd_begin_segment_search(pattern);
  while (qd_find_segment(path, sizeof path)) found.emplace_back(path);
  // Ends the search begun above before returning, so the caller has nothing to close.
  qd_end_segment_search();
  return found;
}
// Counts the matches of the search now begun, so it belongs between mDLBeginSegmentSearch and
// mDLEndSegmentSearch, as in mDLTakeLightsFromFile. mDLCountSegments takes a pattern itself and
// needs no such pair.
void mDLShowSegmentCount(INT4* count) { *count = qd_show_segment_count(); }
INT4 mDLCountSegments(const char* pattern) { return qd_count_segments(pattern); }

// Opens a child of parent whose number is one more than the count of children matching the prefix:
// with "part1" and "part2" present, prefix "part" counts 2 and opens "part3". The child is still
// open on return, so the caller must close it.
void mDLOpenNextNumbered(const std::string& parent, const std::string& prefix) {
  mDLOpenSegment(parent.c_str());
  // Counted while parent is open, so that the pattern is taken relative to it and not to whatever
  // the caller had open.
  const INT4 count = mDLCountSegments((prefix + "*").c_str());
  mDLCloseSegment();
  // The name is built at whatever length it needs.
  const std::string child = prefix + std::to_string(count + 1);
  mDLOpenSegment((parent + "/" + child).c_str());
  // The parent is opened again from inside the child because mDLBringToFront is given the bare
  // child name, which has to be resolved from the parent. The close that follows ends only this
  // inner opening and leaves the child open.
  mDLOpenSegment("..");
  mDLBringToFront(child.c_str());
  mDLCloseSegment();
}
void mDLEndSegmentSearch() { qd_end_segment_search(); }
void mDLBeginContentsSearch(const char* path, const char* kinds) { qd_begin_contents_search(path, kinds); }
// The wrapper takes key before size while the library takes size before key, so the two arguments
// change places here.
INT4 mDLFindContents(char* kind, INT4* key, INT4 size) { return qd_find_contents(kind, size, key); }
void mDLEndContentsSearch() { qd_end_contents_search(); }
void mDLBeginOpenSegmentSearch() { qd_begin_open_segment_search(); }
INT4 mDLFindOpenSegment(char* buffer, INT4 size) { return qd_find_open_segment(buffer, size); }
void mDLShowOpenSegmentCount(INT4* count) { *count = qd_show_open_segment_count(); }
void mDLEndOpenSegmentSearch() { qd_end_open_segment_search(); }
INT4 mDLShowExistenceOf(const char* path, const char* kinds) { return qd_show_existence_of(path, kinds); }
INT4 mDLShowExistence(const char* kinds) { return qd_show_existence(kinds); }

// ---------------------------------------------------------------------- geometry
void mDLInsertLine(float x1, float y1, float z1, float x2, float y2, float z2) {
  qd_insert_line(x1, y1, z1, x2, y2, z2);
}
void mDLInsertMarker(float x, float y, float z) { qd_insert_marker(x, y, z); }
void mDLInsertText(float x, float y, float z, const char* text) { qd_insert_text(x, y, z, text); }
void mDLInsertPolyline(INT4 count, const float* points) { qd_insert_polyline(count, points); }
void mDLInsertPolygon(INT4 count, const float* points) { qd_insert_polygon(count, points); }
// Makes the same library call as mDLInsertPolygon but keeps the key, which mDLEditPolygon and
// mDLShowPolygon need to reach the polygon later.
INT4 mDLInsertPolygonKey(INT4 count, const float* points) { return qd_insert_polygon(count, points); }
void mDLEditPolygon(INT4 key, INT4 offset, INT4 deleteCount, INT4 insertCount, const float* points) {
  qd_edit_polygon(key, offset, deleteCount, insertCount, points);
}
INT4 mDLInsertInk(float x, float y, float z) { return qd_insert_ink(x, y, z); }
void mDLRestartInk() { qd_restart_ink(); }
void mDLInsertLight(float x, float y, float z) { qd_insert_distant_light(x, y, z); }
INT4 mDLInsertMeshKey(INT4 rows, INT4 columns, const float* points) { return qd_insert_mesh(rows, columns, points); }
void mDLEditPolyline(INT4 key, INT4 offset, INT4 deleteCount, INT4 insertCount, const float* points) {
  qd_edit_polyline(key, offset, deleteCount, insertCount, points);
}
INT4 mDLRenumberKey(INT4 key, INT4 newKey, const char* scope) { return qd_renumber_key(key, newKey, scope); }

// ------------------------------------------------------- picking and coordinates
INT4 mDLShowSelectionSegment(char* buffer, INT4 size) { return qd_show_selection(buffer, size); }
INT4 mDLShowSegment(INT4 key, char* buffer, INT4 size) { return qd_show_segment(key, buffer, size); }
INT4 mDLShowKeyType(INT4 key, char* buffer, INT4 size) { return qd_show_key_type(key, buffer, size); }
INT4 mDLShowMarker(INT4 key, float* x, float* y, float* z) { return qd_show_marker(key, x, y, z); }
INT4 mDLShowLine(INT4 key, float* points6) { return qd_show_line(key, points6); }
// The library call delivers the text along with its position, so a two-byte scratch buffer is
// passed for the text and then dropped; use mDLShowText when the text itself is wanted.
INT4 mDLShowTextPosition(INT4 key, float* x, float* y, float* z) {
  char text[2];
  return qd_show_text(key, x, y, z, text, sizeof text);
}
// Meant to be called twice: with null points it only fills in count, so that the caller can make
// room, and then with a buffer for the points themselves. For a triangle the first call sets count
// to 3 and returns 1; a count of zero returns 0.
INT4 mDLShowPolygon(INT4 key, INT4* count, float* points) {
  if (!points) {
    *count = qd_show_polygon_count(key);
    return *count > 0 ? 1 : 0;
  }
  return qd_show_polygon(key, count, points);
}
// Works in the same two steps as mDLShowPolygon: null points asks for the count alone, and the
// second call fetches the points.
INT4 mDLShowPolyline(INT4 key, INT4* count, float* points) {
  if (!points) {
    *count = qd_show_polyline_count(key);
    return *count > 0 ? 1 : 0;
  }
  return qd_show_polyline(key, count, points);
}
INT4 mDLShowEllipse(INT4 key, float* centre, float* major, float* minor) {
  return qd_show_ellipse(key, centre, major, minor);
}
INT4 mDLShowMeshSize(INT4 key, INT4* rows, INT4* columns) { return qd_show_mesh_size(key, rows, columns); }
INT4 mDLShowPartialMesh(INT4 key, INT4 row, INT4 column, INT4 rows, INT4 columns, float* points) {
  return qd_show_partial_mesh(key, row, column, rows, columns, points);
}
INT4 mDLInsertEllipseKey(const float* centre, const float* major, const float* minor) {
  return qd_insert_ellipse(centre, major, minor);
}
INT4 mDLInsertMarkerKey(float x, float y, float z) { return qd_insert_marker(x, y, z); }
INT4 mDLInsertMarkerCopies(INT4 count, const float* points, const INT4* values) {
  return qd_insert_marker_copies(count, points, values);
}
INT4 mDLInsertPolylineKey(INT4 count, const float* points) { return qd_insert_polyline(count, points); }

INT4 mDLComputeSelection(const char* display, const char* start, const char* action, float x, float y) {
  return qd_compute_selection(display, start, action, x, y);
}
INT4 mDLComputeSelectionByArea(const char* display, const char* start, const char* action, float left,
                               float right, float bottom, float top) {
  return qd_compute_selection_by_area(display, start, action, left, right, bottom, top);
}
INT4 mDLFindRelatedSelection() { return qd_find_related_selection(); }
void mDLShowSelectionElement(INT4* key, INT4* offset1, INT4* offset2, INT4* offset3) {
  qd_show_selection_element(key, offset1, offset2, offset3);
}
INT4 mDLComputeCoordinates(const char* path, const char* from, const float* in, const char* to, float* out) {
  return qd_compute_coordinates(path, from, in, to, out);
}
void mDLComputeTransformedPoints(INT4 count, const float* points, const float* matrix, float* out) {
  qd_compute_transformed_points(count, points, matrix, out);
}
void mDLComputeOffcenterRotation(float alpha, float beta, float theta, float x, float y, float z, float* matrix) {
  qd_compute_offcenter_rotation(alpha, beta, theta, x, y, z, matrix);
}

// ------------------------------------------------------ attributes of the open segment
void mDLSetColor(const char* spec) { qd_set_color(spec); }
void mDLSetColorByIndex(const char* kinds, INT4 index) { qd_set_color_by_index(kinds, index); }
void mDLSetEdgePattern(const char* pattern) { qd_set_edge_pattern(pattern); }
void mDLSetEdgeWeight(float weight) { qd_set_edge_weight(weight); }
void mDLSetFacePattern(const char* pattern) { qd_set_face_pattern(pattern); }
void mDLSetLinePattern(const char* pattern) { qd_set_line_pattern(pattern); }
void mDLSetLineWeight(float weight) { qd_set_line_weight(weight); }
void mDLSetMarkerSize(float size) { qd_set_marker_size(size); }
void mDLSetMarkerSymbol(const char* symbol) { qd_set_marker_symbol(symbol); }
void mDLSetTextAlignment(const char* alignment) { qd_set_text_alignment(alignment); }
void mDLSetTextFont(const char* options) { qd_set_text_font(options); }
void mDLSetTextPath(float x, float y, float z) { qd_set_text_path(x, y, z); }
void mDLSetVisibility(const char* options) { qd_set_visibility(options); }
void mDLSetVisibilityOf(const char* path, const char* options) { qd_set_visibility_of(path, options); }
void mDLSetSelectability(const char* options) { qd_set_selectability(options); }
void mDLUnsetSelectability() { qd_unset_selectability(); }
void mDLSetHeuristics(const char* options) { qd_set_heuristics(options); }
void mDLSetRenderingOptions(const char* options) { qd_set_rendering_options(options); }
void mDLUnsetOneRenderingOption(const char* name) { qd_unset_one_rendering_option(name); }
void mDLUnsetColor() { qd_unset_color(); }
void mDLSetDriverOptions(const char* options) { qd_set_driver_options(options); }
void mDLSetDriverOptionsOf(const char* path, const char* options) { qd_set_driver_options_of(path, options); }
void mDLSetUserOptions(const char* options) { qd_set_user_options(options); }
INT4 mDLShowOneUserOption(const char* name, char* buffer, INT4 size) {
  return qd_show_one_user_option(name, buffer, size);
}
INT4 mDLShowUserOptionOf(const char* path, const char* name, char* buffer, INT4 size) {
  return qd_show_one_user_option_of(path, name, buffer, size);
}
void mDLUnsetUserOptionOf(const char* path, const char* name) { qd_unset_one_user_option_of(path, name); }
void mDLSetUserValue(INT4 value) { qd_set_user_value(value); }
// The library's result is cast to INT4, the type in which mDLSetUserValue takes the value.
void mDLShowUserValue(INT4* value) { *value = static_cast<INT4>(qd_show_user_value()); }
INT4 mDLShowFacePattern(char* buffer, INT4 size) { return qd_show_face_pattern(buffer, size); }
INT4 mDLShowOneColorByIndex(const char* kind) { return qd_show_one_color_by_index(kind); }
void mDLShowTextPath(float* x, float* y, float* z) { qd_show_text_path(x, y, z); }
INT4 mDLShowTextAlignment(char* buffer, INT4 size) { return qd_show_text_alignment(buffer, size); }
INT4 mDLShowMarkerSymbol(char* buffer, INT4 size) { return qd_show_marker_symbol(buffer, size); }
// Cast to float so that the result can be passed back to mDLSetMarkerSize unchanged in type; the
// two weight getters below do the same for their setters.
float mDLShowMarkerSize() { return static_cast<float>(qd_show_marker_size()); }
INT4 mDLShowLinePattern(char* buffer, INT4 size) { return qd_show_line_pattern(buffer, size); }
INT4 mDLShowEdgePattern(char* buffer, INT4 size) { return qd_show_edge_pattern(buffer, size); }
float mDLShowLineWeight() { return static_cast<float>(qd_show_line_weight()); }
float mDLShowEdgeWeight() { return static_cast<float>(qd_show_edge_weight()); }
INT4 mDLShowOneVisibility(const char* kind, char* buffer, INT4 size) {
  return qd_show_one_visibility(kind, buffer, size);
}
INT4 mDLShowOneTextFont(const char* option, char* buffer, INT4 size) {
  return qd_show_one_text_font(option, buffer, size);
}
void mDLUnsetOneColor(const char* kinds) { qd_unset_one_color(kinds); }
void mDLUnsetOneUserOption(const char* name) { qd_unset_one_user_option(name); }
void mDLSetColorMapByValue(const char* space, INT4 count, const float* triples) {
  qd_set_color_map_by_value(space, count, triples);
}
INT4 mDLShowText(INT4 key, float* x, float* y, float* z, char* buffer, INT4 size) {
  return qd_show_text(key, x, y, z, buffer, size);
}
INT4 mDLShowTextLength(INT4 key) { return qd_show_text_length(key); }
void mDLMoveText(INT4 key, float x, float y, float z) { qd_move_text(key, x, y, z); }
void mDLEditText(INT4 key, const char* text) { qd_edit_text(key, text); }
INT4 mDLInsertTextKey(float x, float y, float z, const char* text) { return qd_insert_text(x, y, z, text); }
void mDLSetWindow(float left, float right, float bottom, float top) { qd_set_window(left, right, bottom, top); }
void mDLUnsetWindow() { qd_unset_window(); }
void mDLShowWindow(float* left, float* right, float* bottom, float* top) { qd_show_window(left, right, bottom, top); }
void mDLSetWindowFrame(const char* onOff) { qd_set_window_frame(onOff); }
void mDLSetWindowPattern(const char* pattern) { qd_set_window_pattern(pattern); }
void mDLUnsetWindowPattern() { qd_unset_window_pattern(); }
void mDLStyleSegmentByKey(INT4 key) { qd_style_segment_by_key(key); }
void mDLSetCameraPosition(float x, float y, float z) { qd_set_camera_position(x, y, z); }
void mDLSetCameraTarget(float x, float y, float z) { qd_set_camera_target(x, y, z); }
void mDLSetCameraUpVector(float x, float y, float z) { qd_set_camera_up_vector(x, y, z); }
void mDLSetCameraField(float width, float height) { qd_set_camera_field(width, height); }
void mDLSetCameraProjection(const char* projection) { qd_set_camera_projection(projection); }
void mDLSetCameraByVolume(const char* projection, float xMin, float xMax, float yMin, float yMax) {
  qd_set_camera_by_volume(projection, xMin, xMax, yMin, yMax);
}

// ------------------------------------------------------- display, files and system
void mDLUpdateDisplay() {
  // A call made during suspension is dropped and not remembered; the picture catches up through
  // the update that mDLToggleUpdateSuspension makes when it lifts the suspension.
  if (!mDrawUpdateSwitch().suspended) qd_update_display();
}
// Goes to the library without looking at the update switch, so a suspension does not hold it back.
void mDLUpdateOneDisplay(const char* path) { qd_update_one_display(path); }
void mDLControlUpdate(const char* path, const char* options) { qd_control_update(path, options); }
// Flips the switch and returns the new state: from running, the first call suspends and returns 1,
// the next resumes, updates once and returns 0. Suspensions do not nest, so a second caller that
// means to suspend would resume instead.
INT4 mDLToggleUpdateSuspension() {
  // A reference, so that the flip below changes the shared switch and not a copy of it.
  bool& suspended = mDrawUpdateSwitch().suspended;
  suspended = !suspended;
  // Must come after the flip: when updates have just been resumed this draws what was held back,
  // and when they have just been suspended the switch turns it into nothing.
  mDLUpdateDisplay();
  return suspended ? 1 : 0;
}
void mDLDefineSystemOptions(const char* options) { qd_define_system_options(options); }
void mDLShowMemoryUsage(int64_t* allocated, int64_t* inUse) { qd_show_memory_usage(allocated, inUse); }
void mDLResetSystem() { qd_reset_system(); }

// The width is passed on as the library gives it, while the height is divided by 1.22, so a
// library height of 12.2 comes back as about 10. Height is read again after the call and therefore
// must not be null.
void mDLComputeTextExtent(const char* path, const char* text, float* width, float* height) {
  qd_compute_text_extent(path, text, width, height);
  *height = *height / 1.22F;
}

void mDLReadMetafile(const char* file, const char* segment, const char* options) {
  qd_read_metafile(file, segment, options);
}

// The read has to come first, since the lights are looked for in the include library afterwards;
// checking earlier would see only what was there before this file. The picture handed on is
// "?Current", not the segment argument.
void mDLReadMetafileWithLights(const char* file, const char* segment, const char* options) {
  qd_read_metafile(file, segment, options);
  mDLTakeLightsFromFile("?Current");
}

// Moves the lights segment out of the include library to Include/Lights below picture, so
// "?Current" gives "?Current/Include/Lights". As it is a rename, the old path is gone afterwards,
// and a second call finds nothing and leaves the picture alone until lights appear there again.
void mDLTakeLightsFromFile(const char* picture) {
  INT4 count = 0;
  // The search serves only to test whether the segment exists, so no path is fetched; it is ended
  // before the rename changes the tree.
  mDLBeginSegmentSearch("?Include Library/quorvex/lights");
  mDLShowSegmentCount(&count);
  mDLEndSegmentSearch();
  if (count != 0) {
    mDLOpenSegment(picture);
    // The joined string is a temporary that lives until the end of this statement, so its pointer
    // holds for the whole call.
    mDLRenameSegment("?Include Library/quorvex/lights", (std::string(picture) + "/Include/Lights").c_str());
    mDLCloseSegment();
  }
}

INT4 mDLWriteMetafile(const char* segment, const char* file, const char* options) {
  return qd_write_metafile(segment, file, options);
}

INT4 mDLReadMetafileWithin(const char* file, const char* segment, const char* options, const char* roots) {
  return qd_read_metafile_within(file, segment, options, roots);
}

INT4 mDLShowDeviceInfo(const char* path, const char* item, char* buffer, INT4 size) {
  return qd_show_device_info(path, item, buffer, size);
}
void mDLSetSettingsSource(const char* keyName, const char* source) { qd_define_settings_source(keyName, source); }

void mDLDefineErrorHandler(DLErrorHandler handler) { qd_define_error_handler(handler); }
void mDLUndefineErrorHandler(DLErrorHandler handler) { qd_undefine_error_handler(handler); }
void mDLReportError(int category, int specific, int severity, int messageCount, const char* const* messages,
                    int stackCount, const char* const* stack) {
  qd_report_error(category, specific, severity, messageCount, messages, stackCount, stack);
}

// ------------------------------------------------------------------ mesh blocks
namespace {
// Block sizes of one dimension of n points: q = (n + 18) / 20 blocks, the first r of
// base + 2 points and the rest of base + 1, neighbours sharing a boundary point.
std::vector<INT4> MeshBlockSizes(INT4 n) {
  // Counts intervals, not points: n points have n - 1 intervals, and this is (n - 1) / 20 rounded
  // up, so no block has more than 21 points. 21 points give 1 block, 22 give 2. n must be at least
  // 2, because 1 would give zero blocks and a division by zero on the next line.
  const INT4 q = (n + 18) / 20;
  const INT4 base = (n - 1) / q;
  // The intervals left over after each block has its base share; they go one each to the first r
  // blocks. For n = 45 there are 3 blocks, base is 14 and r is 2.
  const INT4 r = (n - 1) - base * q;
  std::vector<INT4> sizes;
  // A block has one point more than its intervals, hence base + 1, or base + 2 with an extra
  // interval. For n = 45 the sizes are 16, 16 and 15, which add up to 47, two more than n because
  // two boundary points are counted twice. The larger blocks come first, and mGWDrawMeshBlocks
  // relies on that to size its buffer.
  for (INT4 i = 0; i < q; ++i) sizes.push_back(i < r ? base + 2 : base + 1);
  return sizes;
}
}  // namespace

// Draws a grid of points, stored row by row with three floats each, as a set of smaller meshes,
// each inserted between its own segment open and close. A null userBreak means the drawing cannot
// be interrupted.
void mGWDrawMeshBlocks(INT4 rows, INT4 columns, const float* points, bool (*userBreak)()) {
  if (rows < 2 || columns < 2) return;  // no block to draw (and no division by zero)
  const std::vector<INT4> rowBlocks = MeshBlockSizes(rows);
  const std::vector<INT4> columnBlocks = MeshBlockSizes(columns);
  // The first size in each list is the largest, so one buffer of this size holds any block. A grid
  // of 22 by 22 has first blocks of 12 by 12, which takes 12 * 12 * 3 floats, or 1728 bytes.
  const size_t largest =
      static_cast<size_t>(rowBlocks.front()) * static_cast<size_t>(columnBlocks.front()) * 3 * sizeof(float);
  MHANDLE block = mAlloc(0, largest, 0);
  auto* buffer = static_cast<float*>(mLock(block));
  INT4 rowStart = 0;
  for (INT4 blockRows : rowBlocks) {
    INT4 columnStart = 0;
    for (INT4 blockColumns : columnBlocks) {
      // Asked before each block, so a break takes effect between blocks: those already inserted
      // stay in the picture, and the buffer is unlocked and freed here because the code at the end
      // is skipped.
      if (userBreak && userBreak()) {
        mUnlock(block);
        mFree(block);
        return;
      }
      float* out = buffer;
      for (INT4 r = 0; r < blockRows; ++r) {
        // Steps over whole rows of the full grid, then to the block's first column. With 22
        // columns, rowStart 11, r 2 and columnStart 11, the offset is (13 * 22 + 11) * 3 = 891
        // floats. The cast comes before the multiplication so that a large grid is not computed in
        // 32 bits on a 64-bit build.
        const float* row = points + (static_cast<size_t>(rowStart + r) * columns + columnStart) * 3;
        // A block's rows lie apart in points but have to be adjacent for the mesh call; std::copy
        // returns the end of what it wrote, so the next row follows without a gap.
        out = std::copy(row, row + static_cast<size_t>(blockColumns) * 3, out);
      }
      mDLOpenSegment("");
      // The same buffer is refilled for the next block, so this relies on the library having
      // finished with the points when the call returns.
      qd_insert_mesh(blockRows, blockColumns, buffer);
      mDLCloseSegment();
      // Moves on one less than the block's width, so that the next block begins on this one's last
      // column; a full step would leave a strip undrawn between them. With sizes 12 and 11, the
      // blocks cover columns 0 to 11 and 11 to 21.
      columnStart += blockColumns - 1;
    }
    // Rows overlap by one in the same way, while columnStart begins again at 0 for each band of
    // blocks.
    rowStart += blockRows - 1;
  }
  mUnlock(block);
  mFree(block);
}

// Returns the library's own reporting routine as a handler pointer. GetModuleHandleA only looks
// for a module already loaded and takes no reference, so there is nothing to release.
DLErrorHandler mDLDefaultErrorReporter() {
  // A routine taken from an import library is the library's entry itself only when
  // asked of the loaded module; linked statically (tests), the local one is it.
  if (HMODULE draw = GetModuleHandleA("qvxdraw.dll")) {
    // If the loaded module does not export the name, control falls through to the linked routine
    // below, so the result is never null.
    if (FARPROC reporter = GetProcAddress(draw, "qd_report_error"))
      return reinterpret_cast<DLErrorHandler>(reinterpret_cast<void*>(reporter));
  }
  return &qd_report_error;
}
