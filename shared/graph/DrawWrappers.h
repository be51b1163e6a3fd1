// The wrappers of the drawing library qvxdraw: one small function per qvxdraw
// routine that the graph code uses. Nothing else calls qvxdraw directly (apart
// from the graph window library's error handler).
//
// A wrapper takes the system's own argument forms (single-precision coordinates,
// terminated texts, 32-bit keys and counts), widens floats to the doubles qvxdraw
// takes, calls the routine and returns its result unchanged. The program and
// qvxgraf.dll each link their own copy (shared/CMakeLists.txt); each copy has its own
// update switch.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// A wrapper that writes text into a caller's buffer takes the buffer's size in bytes
// (terminator included); a size of 0 lets the last "C string length = n" system
// option decide (256 when none was given).

// ------------------------------------------------------------------ segment tree
void mDLOpenSegment(const char* path);
INT4 mDLOpenSegmentKey(const char* path);
void mDLOpenSegmentByKey(INT4 key);
void mDLCloseSegment();
void mDLCreateSegment(const char* path);
void mDLDeleteSegment(const char* path);
void mDLDeleteByKey(INT4 key);
void mDLRenameSegment(const char* oldPath, const char* newPath);
void mDLIncludeSegment(const char* path);
void mDLBringToFront(const char* path);
void mDLBringToFrontByKey(INT4 key);
void mDLFlushContents(const char* path, const char* kinds);
INT4 mDLShowOwnerByKey(INT4 key);
void mDLDefineAlias(const char* alias, const char* path);

// ----------------------------------------------------------------------- listing
void mDLBeginSegmentSearch(const char* pattern);
INT4 mDLFindSegment(char* buffer, INT4 size = 0);
void mDLShowSegmentCount(INT4* count);
// The count a search of the pattern lists, without one begun.
INT4 mDLCountSegments(const char* pattern);
// Opens the numbered child a graph adds next under `parent`: "prefixN", N one more
// than the children of `parent` whose names begin with the prefix (counted from the
// counts the owner keeps, not searched), brought in front of its siblings. It
// stays open.
void mDLOpenNextNumbered(const std::string& parent, const std::string& prefix);
void mDLEndSegmentSearch();
// The paths of the segments matching the pattern, in the search's order.
std::vector<std::string> mDLMatchingSegments(const char* pattern);
void mDLBeginContentsSearch(const char* path, const char* kinds);
INT4 mDLFindContents(char* kind, INT4* key, INT4 size = 0);
void mDLEndContentsSearch();
void mDLBeginOpenSegmentSearch();
INT4 mDLFindOpenSegment(char* buffer, INT4 size = 0);
void mDLShowOpenSegmentCount(INT4* count);
void mDLEndOpenSegmentSearch();
INT4 mDLShowExistenceOf(const char* path, const char* kinds);
INT4 mDLShowExistence(const char* kinds);

// ---------------------------------------------------------------------- geometry
void mDLInsertLine(float x1, float y1, float z1, float x2, float y2, float z2);
void mDLInsertMarker(float x, float y, float z);
void mDLInsertText(float x, float y, float z, const char* text);
void mDLInsertPolyline(INT4 count, const float* points);
void mDLInsertPolygon(INT4 count, const float* points);
INT4 mDLInsertPolygonKey(INT4 count, const float* points);
void mDLEditPolygon(INT4 key, INT4 offset, INT4 deleteCount, INT4 insertCount, const float* points);
INT4 mDLInsertInk(float x, float y, float z);
void mDLRestartInk();
void mDLInsertLight(float x, float y, float z);
INT4 mDLInsertMeshKey(INT4 rows, INT4 columns, const float* points);
void mDLEditPolyline(INT4 key, INT4 offset, INT4 deleteCount, INT4 insertCount, const float* points);
INT4 mDLRenumberKey(INT4 key, INT4 newKey, const char* scope);

// ------------------------------------------------------- picking and coordinates
// Selects what the segment `start`, shown by the display, draws at a point (or in
// a rectangle) of its local window (-1..1), with the action "v"; the number of
// hits, the first current. mDLFindRelatedSelection steps to the next (0 at the
// end); mDLShowSelectionElement reads the current one's key and offsets.
INT4 mDLComputeSelection(const char* display, const char* start, const char* action, float x, float y);
INT4 mDLComputeSelectionByArea(const char* display, const char* start, const char* action, float left,
                               float right, float bottom, float top);
INT4 mDLFindRelatedSelection();
void mDLShowSelectionElement(INT4* key, INT4* offset1, INT4* offset2, INT4* offset3);
// The path of the segment that holds the current hit; 0 when there is none.
INT4 mDLShowSelectionSegment(char* buffer, INT4 size);
// The path of a segment's key (lower case); 0 for an unknown key.
INT4 mDLShowSegment(INT4 key, char* buffer, INT4 size);
// The type of a key ("marker", "polygon", "segment", ...); 0 for an unknown key.
INT4 mDLShowKeyType(INT4 key, char* buffer, INT4 size);
// The points of a geometry item (x, y, z each): a marker's position, a polygon's
// or polyline's points (`points` may be null to learn the count), an ellipse's
// centre and axis points, a mesh's size and its points. 0 for another item.
INT4 mDLShowMarker(INT4 key, float* x, float* y, float* z);
INT4 mDLShowLine(INT4 key, float* points6);
INT4 mDLShowTextPosition(INT4 key, float* x, float* y, float* z);
INT4 mDLShowPolygon(INT4 key, INT4* count, float* points);
INT4 mDLShowPolyline(INT4 key, INT4* count, float* points);
INT4 mDLShowEllipse(INT4 key, float* centre, float* major, float* minor);
INT4 mDLShowMeshSize(INT4 key, INT4* rows, INT4* columns);
INT4 mDLShowPartialMesh(INT4 key, INT4 row, INT4 column, INT4 rows, INT4 columns, float* points);
INT4 mDLInsertEllipseKey(const float* centre, const float* major, const float* minor);
INT4 mDLInsertMarkerKey(float x, float y, float z);
INT4 mDLInsertMarkerCopies(INT4 count, const float* points, const INT4* values);
INT4 mDLInsertPolylineKey(INT4 count, const float* points);
// A point from one coordinate system of a segment to another ("object", "world",
// "local window", "outer window", "local pixels", "outer pixels"); 1 when done.
INT4 mDLComputeCoordinates(const char* path, const char* from, const float* in, const char* to, float* out);
// Points through a 4 x 4 matrix (row by row, points as row vectors).
void mDLComputeTransformedPoints(INT4 count, const float* points, const float* matrix, float* out);
// The rotation by alpha, beta, theta degrees about x, y, z in turn, about the point (x, y, z).
void mDLComputeOffcenterRotation(float alpha, float beta, float theta, float x, float y, float z, float* matrix);

// ------------------------------------------------------ attributes of the open segment
void mDLSetColor(const char* spec);
void mDLSetColorByIndex(const char* kinds, INT4 index);
void mDLSetEdgePattern(const char* pattern);
void mDLSetEdgeWeight(float weight);
void mDLSetFacePattern(const char* pattern);
void mDLSetLinePattern(const char* pattern);
void mDLSetLineWeight(float weight);
void mDLSetMarkerSize(float size);
void mDLSetMarkerSymbol(const char* symbol);
void mDLSetTextAlignment(const char* alignment);
void mDLSetTextFont(const char* options);
void mDLSetTextPath(float x, float y, float z);
void mDLSetVisibility(const char* options);
void mDLSetVisibilityOf(const char* path, const char* options);
void mDLSetSelectability(const char* options);
void mDLUnsetSelectability();
void mDLSetHeuristics(const char* options);
void mDLSetRenderingOptions(const char* options);
void mDLUnsetOneRenderingOption(const char* name);
void mDLUnsetColor();
void mDLSetDriverOptions(const char* options);
void mDLSetDriverOptionsOf(const char* path, const char* options);
void mDLSetUserOptions(const char* options);
INT4 mDLShowOneUserOption(const char* name, char* buffer, INT4 size = 0);
INT4 mDLShowUserOptionOf(const char* path, const char* name, char* buffer, INT4 size = 0);
void mDLUnsetUserOptionOf(const char* path, const char* name);
void mDLSetUserValue(INT4 value);
void mDLShowUserValue(INT4* value);
INT4 mDLShowFacePattern(char* buffer, INT4 size = 0);
// The colour map index of one colour kind of the open segment ("edge", "face").
INT4 mDLShowOneColorByIndex(const char* kind);
void mDLShowTextPath(float* x, float* y, float* z);
INT4 mDLShowTextAlignment(char* buffer, INT4 size);
// The open segment's marker, line and edge settings, its own or inherited.
INT4 mDLShowMarkerSymbol(char* buffer, INT4 size = 0);
float mDLShowMarkerSize();
INT4 mDLShowLinePattern(char* buffer, INT4 size = 0);
INT4 mDLShowEdgePattern(char* buffer, INT4 size = 0);
float mDLShowLineWeight();
float mDLShowEdgeWeight();
// One visibility ("markers") or one text font option ("name", "size") as text.
INT4 mDLShowOneVisibility(const char* kind, char* buffer, INT4 size = 0);
INT4 mDLShowOneTextFont(const char* option, char* buffer, INT4 size = 0);
void mDLUnsetOneColor(const char* kinds);
void mDLUnsetOneUserOption(const char* name);
// The colour map of the open segment: `count` RGB triples.
void mDLSetColorMapByValue(const char* space, INT4 count, const float* triples);
// A text item: its position and text (1 when the key is a text).
INT4 mDLShowText(INT4 key, float* x, float* y, float* z, char* buffer, INT4 size);
INT4 mDLShowTextLength(INT4 key);
void mDLMoveText(INT4 key, float x, float y, float z);
void mDLEditText(INT4 key, const char* text);
INT4 mDLInsertTextKey(float x, float y, float z, const char* text);
void mDLSetWindow(float left, float right, float bottom, float top);
// The open segment's window, its own or the one it inherits.
void mDLShowWindow(float* left, float* right, float* bottom, float* top);
void mDLUnsetWindow();
void mDLSetWindowFrame(const char* onOff);
void mDLSetWindowPattern(const char* pattern);
void mDLUnsetWindowPattern();
void mDLStyleSegmentByKey(INT4 key);
void mDLSetCameraPosition(float x, float y, float z);
void mDLSetCameraTarget(float x, float y, float z);
void mDLSetCameraUpVector(float x, float y, float z);
void mDLSetCameraField(float width, float height);
void mDLSetCameraProjection(const char* projection);
void mDLSetCameraByVolume(const char* projection, float xMin, float xMax, float yMin, float yMax);

// ------------------------------------------------------- display, files and system
void mDLUpdateDisplay();
void mDLUpdateOneDisplay(const char* path);
void mDLControlUpdate(const char* path, const char* options);
// This copy's update switch: while on, mDLUpdateDisplay does nothing.
struct DrawUpdateSwitch {
  bool suspended = false;
};
DrawUpdateSwitch& mDrawUpdateSwitch();
// Flips this copy's update switch, brings the displays up to date (nothing happens
// while the switch is on) and returns the switch (1 on, 0 off).
INT4 mDLToggleUpdateSuspension();
void mDLDefineSystemOptions(const char* options);
// The bytes the drawing library holds for its trees, and the bytes of those in use.
void mDLShowMemoryUsage(int64_t* allocated, int64_t* inUse);
void mDLResetSystem();
// Width and height of a text in a segment's coordinates; the height divided by 1.22.
void mDLComputeTextExtent(const char* path, const char* text, float* width, float* height);
void mDLReadMetafile(const char* file, const char* segment, const char* options);
// Reads a graph file, then moves a lights segment that came with it from
// "?Include Library/quorvex/lights" to "?Current/Include/Lights".
void mDLReadMetafileWithLights(const char* file, const char* segment, const char* options);
// Moves a lights segment that a graph file brought from
// "?Include Library/quorvex/lights" to "PICTURE/Include/Lights", under the picture
// the file was read into.
void mDLTakeLightsFromFile(const char* picture);
// 1 when the file was written whole (the old file is replaced only then), else 0.
INT4 mDLWriteMetafile(const char* segment, const char* file, const char* options);
// Reads a graph file that came from outside the program: it may place segments
// outside the one read into only below the roots (absolute segments separated by
// ";"); 1 when it was read, else 0 and nothing changed.
INT4 mDLReadMetafileWithin(const char* file, const char* segment, const char* options, const char* roots);
// One item of the device the segment is drawn on ("driver version", "colors");
// 1 when the item is known, else 0.
INT4 mDLShowDeviceInfo(const char* path, const char* item, char* buffer, INT4 size = 0);
// Tells the drawing library where its settings come from ("REGISTRY": the key
// HKEY_CURRENT_USER\keyName, whose "HOOPS_PICTURE" names the picture's driver).
void mDLSetSettingsSource(const char* keyName, const char* source);

typedef void (*DLErrorHandler)(int category, int specific, int severity, int messageCount,
                               const char* const* messages, int stackCount, const char* const* stack);
void mDLDefineErrorHandler(DLErrorHandler handler);
void mDLUndefineErrorHandler(DLErrorHandler handler);
// The drawing library's own reporter, to hand on what an installed handler keeps.
void mDLReportError(int category, int specific, int severity, int messageCount,
                    const char* const* messages, int stackCount, const char* const* stack);
// The address of that reporter as qvxdraw knows it (the one to remove and to put
// back among its handlers).
DLErrorHandler mDLDefaultErrorReporter();

// Draws a mesh of rows × columns points (row after row) as meshes of at most 21 by
// 21 points, each in a new unnamed segment; neighbouring blocks share their
// boundary row or column. userBreak, when given, is asked before each block and
// stops the drawing when it answers true. Fewer than 2 rows or columns draw nothing.
void mGWDrawMeshBlocks(INT4 rows, INT4 columns, const float* points, bool (*userBreak)() = nullptr);
