// The drawing-library calls of the engine's tools, through the graphics bridge.
// The bridge lives with the graph elements, which build on the engine, so the
// engine reaches it through this interface, which the elements install at
// start-up. Until they do, the default object draws nothing and reads every user
// option as 0 (see qvxservice.h for replacing it; tests install their own).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "qvxtypes.h"

class GraphDrawing {
 public:
  virtual ~GraphDrawing() = default;
  // The integer user option of the open segment ("name = " and nine columns).
  virtual INT4 userOption(std::string_view name) {
    (void)name;
    return 0;
  }
  virtual void unsetWindow() {}
  virtual void setWindow(double left, double right, double bottom, double top) {
    (void)left, (void)right, (void)bottom, (void)top;
  }
  virtual void setWindowPattern(std::string_view pattern) { (void)pattern; }
  virtual void closeSegment() {}
  // Attributes of the open segment.
  virtual void setColorByIndex(std::string_view kinds, INT4 index) { (void)kinds, (void)index; }
  virtual void setVisibility(std::string_view visibility) { (void)visibility; }
  virtual void setLinePattern(std::string_view pattern) { (void)pattern; }
  virtual void setEdgePattern(std::string_view pattern) { (void)pattern; }
  virtual void setLineWeight(double weight) { (void)weight; }
  virtual void setEdgeWeight(double weight) { (void)weight; }
  virtual void setMarkerSize(double size) { (void)size; }
  virtual void setMarkerSymbol(std::string_view symbol) { (void)symbol; }
  virtual void setFacePattern(std::string_view pattern) { (void)pattern; }
  // A user option text ("name = value") on the open segment.
  virtual void setUserOption(std::string_view option) { (void)option; }
  virtual void setTextFont(std::string_view options) { (void)options; }
  virtual void setTextPath(double x, double y, double z) { (void)x, (void)y, (void)z; }
  virtual void setTextAlignment(std::string_view alignment) { (void)alignment; }
  // The segment tree and geometry, in window coordinates.
  virtual void openSegment(std::string_view path) { (void)path; }
  virtual INT4 insertInk(double x, double y, double z) {
    (void)x, (void)y, (void)z;
    return 0;
  }
  virtual void restartInk() {}
  // A new ink line through the points (x, y, z triples) in the open segment, which
  // has none running, as insertInk of each point and restartInk leave it; its key.
  // The drawing library takes the whole line in one call.
  virtual INT4 insertInkLine(std::span<const double> points) {
    INT4 key = 0;
    for (size_t i = 0; i + 2 < points.size(); i += 3) key = insertInk(points[i], points[i + 1], points[i + 2]);
    restartInk();
    return key;
  }
  virtual void bringToFrontByKey(INT4 key) { (void)key; }
  virtual INT4 insertPolygon(double x, double y, double z) {  // one point; its key
    (void)x, (void)y, (void)z;
    return 0;
  }
  virtual void appendToPolygon(INT4 key, double x, double y, double z) { (void)key, (void)x, (void)y, (void)z; }
  virtual void insertMarker(double x, double y, double z) { (void)x, (void)y, (void)z; }
  // More segments like the open segment's last child, a point segment with a
  // marker: each with its attributes, a marker at the next x, y, z triple of
  // `points` and, when `values` is not null, the user value of the same index, as
  // opening " ", setting them, inserting the marker and closing would make. The
  // number made; 0 (nothing made) where the library cannot, and the caller then
  // makes each in full.
  virtual INT4 insertMarkerCopies(std::span<const double> points, const INT4* values) {
    (void)points, (void)values;
    return 0;
  }
  virtual void insertText(double x, double y, double z, std::string_view text) { (void)x, (void)y, (void)z, (void)text; }
  // The extent of a text in the open segment.
  virtual void textExtent(std::string_view text, double& width, double& height) {
    (void)text;
    width = height = 0.0;
  }
  // The face pattern in force in the open segment.
  virtual std::string facePattern() { return {}; }
  // The graph's segment tree: bringing a segment to the front of its siblings,
  // whether a segment exists (1) or not (0), how many segments are open.
  virtual void bringToFront(std::string_view path) { (void)path; }
  virtual INT4 segmentExists(std::string_view path) {
    (void)path;
    return 0;
  }
  virtual INT4 openSegmentCount() { return 0; }
  // Opens the numbered child a graph adds next under `parent`, "prefixN", as the
  // graph window library numbers it: N one more than the children of `parent` whose
  // names begin with the prefix, the child in front of its siblings.
  virtual void openNextNumbered(std::string_view parent, std::string_view prefix) {
    (void)parent;
    (void)prefix;
  }
  // Opens a segment and returns its key; opens a segment by its key; the user
  // value of the open segment; deletes a segment.
  virtual INT4 openSegmentKey(std::string_view path) {
    openSegment(path);
    return 0;
  }
  virtual void openSegmentByKey(INT4 key) { (void)key; }
  virtual void setUserValue(INT4 value) { (void)value; }
  virtual void deleteSegment(std::string_view path) { (void)path; }
  virtual void unsetWindowPattern() {}
  virtual void setWindowFrame(std::string_view onOff) { (void)onOff; }
  virtual void setDriverOptions(std::string_view options) { (void)options; }
  virtual void setHeuristics(std::string_view options) { (void)options; }
  virtual void setRenderingOptions(std::string_view options) { (void)options; }
  // The camera of the open segment.
  virtual void setCameraPosition(double x, double y, double z) { (void)x, (void)y, (void)z; }
  virtual void setCameraTarget(double x, double y, double z) { (void)x, (void)y, (void)z; }
  virtual void setCameraUpVector(double x, double y, double z) { (void)x, (void)y, (void)z; }
  virtual void setCameraField(double width, double height) { (void)width, (void)height; }
  virtual void setCameraProjection(std::string_view projection) { (void)projection; }
  virtual void setCameraByVolume(std::string_view projection, double xMin, double xMax, double yMin, double yMax) {
    (void)projection, (void)xMin, (void)xMax, (void)yMin, (void)yMax;
  }
  // A distant light shining from the direction.
  virtual void insertLight(double x, double y, double z) { (void)x, (void)y, (void)z; }
  virtual void updateDisplay() {}
  // Removes the user option from the segment.
  virtual void unsetUserOption(std::string_view path, std::string_view name) { (void)path, (void)name; }
  // Writes "?Picture" to the graph file, leaving out the editor's selection handles
  // and drag outline and keeping the picture's lights; 1 when the file was written
  // whole, else 0 with the old file left as it was.
  virtual INT4 writeGraphFile(std::string_view file) {
    (void)file;
    return 0;
  }
  // Reads the graph file into the segment; it may place segments elsewhere only
  // in the include and style libraries. With lights, a lights segment that came
  // with it becomes the segment's own ("SEGMENT/Include/Lights"), whichever window
  // is current. 1 when it was read; else 0 and nothing changed.
  virtual INT4 readGraphFile(std::string_view file, std::string_view segment, bool lights) {
    (void)file, (void)segment, (void)lights;
    return 0;
  }
  // Reads no more than the graph file's top segment's own attributes into the
  // segment (what kind of graph the file holds): 1 when they were read; else 0 and
  // nothing changed. The rest of the file is checked only when it is read whole.
  virtual INT4 readGraphFileHeader(std::string_view file, std::string_view segment) {
    return readGraphFile(file, segment, false);
  }
};
GraphDrawing& mGraphDrawing();
void mSetGraphDrawing(GraphDrawing* drawing);  // nullptr restores the default

// The tools' attribute caches: the values last sent to the drawing library; the
// unset values (-1) make the next request reach it whatever its value.
struct AttributeCaches {
  INT4 lineColour = -1, lineType = -1;
  double lineWidth = -1.0;
  INT4 markerColour = -1, markerType = -1;
  double markerSize = -1.0;
  INT4 fill[3] = {-1, -1, -1};  // fill type, pattern, colour
  INT4 textFont = -1, textColour = -1;
  double textSize = -1.0;
  INT4 alignmentSent[2] = {-100, -100};  // the text alignment last sent
  bool alignmentPending = true;          // re-apply the alignment before the next text
};
AttributeCaches& mAttributeCaches();
void mMarkAttributeCachesUnset();
void mMarkTextCacheUnset();  // font, colour, size and alignment
