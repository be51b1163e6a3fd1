// The engine's drawing interface through the drawing-library wrappers (see
// GraphDrawingBridge.h).
#include "graph/elements/GraphDrawingBridge.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "graph/elements/GraphFileWrite.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "shared/graph/DrawWrappers.h"

namespace {

// A text handed to the library as a C string, copied into a buffer kept for the
// next call: a graph hands it hundreds of paths and option texts. A call made
// while another is still in the library (an error handler may make one), or a
// second text of the same call, takes the buffer of the next depth.
class Text {
 public:
  // The buffer is picked by the depth before it is raised: the first live Text takes buffers_[0],
  // a second one buffers_[1], and a ninth falls back on its own_ string. The copy also supplies
  // the terminating zero that a string_view need not have. The shared buffers keep their capacity,
  // so repeated calls seldom allocate.
  explicit Text(std::string_view text) : kept_(depth_ < kDepths ? &buffers_[depth_] : &own_) {
    ++depth_;
    kept_->assign(text);
  }
  // A temporary Text lives to the end of the full expression, so its pointer holds for the whole
  // library call. Temporaries die in reverse order of their making, which lets a plain counter
  // free the depths correctly. A pointer from c_str must not be kept beyond that statement.
  ~Text() { --depth_; }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  const char* c_str() const { return kept_->c_str(); }

 private:
  static constexpr int kDepths = 8;
  static inline std::string buffers_[kDepths];
  static inline int depth_ = 0;
  std::string own_;
  std::string* kept_;
};

// Where a graph file may place segments outside the picture: the include library
// (the lights) and the style library (the brushing styles).
constexpr const char* kGraphFileRoots = "/include library/quorvex;/style library/quorvex";
// The engine works in double and the wrappers take float, so each coordinate and size is narrowed
// here and loses digits beyond single precision.
float F(double v) { return static_cast<float>(v); }

// Each override turns the engine's views and doubles into C strings and floats and passes them to
// one or a few wrapper calls. The calls act on whatever segment the library has open, so the
// engine's order of opening, setting and closing is kept exactly as it comes.
class BridgeDrawing final : public GraphDrawing {
 public:
  // The value of "name = value" read as an integer field of nine characters.
  INT4 userOption(std::string_view name) override {
    char buffer[256] = {};
    mDLShowOneUserOption(Text(name).c_str(), buffer, sizeof buffer);
    // Cutting at nine characters bounds the number at 999999999, which fits a 32-bit integer. The
    // text "1234567890" gives 123456789, "12" followed by blanks gives 12, and a text without a
    // leading number gives 0.
    buffer[9] = '\0';
    return static_cast<INT4>(std::strtol(buffer, nullptr, 10));
  }
  void unsetWindow() override { mDLUnsetWindow(); }
  void setWindow(double left, double right, double bottom, double top) override {
    mDLSetWindow(F(left), F(right), F(bottom), F(top));
  }
  void setWindowPattern(std::string_view pattern) override { mDLSetWindowPattern(Text(pattern).c_str()); }
  void closeSegment() override { mDLCloseSegment(); }
  void setColorByIndex(std::string_view kinds, INT4 index) override {
    mDLSetColorByIndex(Text(kinds).c_str(), index);
  }
  void setVisibility(std::string_view visibility) override { mDLSetVisibility(Text(visibility).c_str()); }
  void setLinePattern(std::string_view pattern) override { mDLSetLinePattern(Text(pattern).c_str()); }
  void setEdgePattern(std::string_view pattern) override { mDLSetEdgePattern(Text(pattern).c_str()); }
  void setLineWeight(double weight) override { mDLSetLineWeight(F(weight)); }
  void setEdgeWeight(double weight) override { mDLSetEdgeWeight(F(weight)); }
  void setMarkerSize(double size) override { mDLSetMarkerSize(F(size)); }
  void setMarkerSymbol(std::string_view symbol) override { mDLSetMarkerSymbol(Text(symbol).c_str()); }
  void setFacePattern(std::string_view pattern) override { mDLSetFacePattern(Text(pattern).c_str()); }
  void setUserOption(std::string_view option) override { mDLSetUserOptions(Text(option).c_str()); }
  void setTextFont(std::string_view options) override { mDLSetTextFont(Text(options).c_str()); }
  void setTextPath(double x, double y, double z) override { mDLSetTextPath(F(x), F(y), F(z)); }
  void setTextAlignment(std::string_view alignment) override { mDLSetTextAlignment(Text(alignment).c_str()); }
  void openSegment(std::string_view path) override { mDLOpenSegment(Text(path).c_str()); }
  INT4 insertInk(double x, double y, double z) override { return mDLInsertInk(F(x), F(y), F(z)); }
  void restartInk() override { mDLRestartInk(); }
  INT4 insertInkLine(std::span<const double> points) override {
    // The points come as x, y, z triples in one flat array, so six doubles make two points.
    // Resizing the member instead of making a local vector reuses its memory from line to line.
    line_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) line_[i] = F(points[i]);
    return mDLInsertPolylineKey(static_cast<INT4>(points.size() / 3), line_.data());
  }
  void bringToFrontByKey(INT4 key) override { mDLBringToFrontByKey(key); }
  INT4 insertPolygon(double x, double y, double z) override {
    const float point[3] = {F(x), F(y), F(z)};
    // The polygon starts with a single point. The returned key is what appendToPolygon needs to
    // add the others, one per call.
    return mDLInsertPolygonKey(1, point);
  }
  void appendToPolygon(INT4 key, double x, double y, double z) override {
    const float point[3] = {F(x), F(y), F(z)};
    mDLEditPolygon(key, -1, 0, 1, point);
  }
  void insertMarker(double x, double y, double z) override { mDLInsertMarker(F(x), F(y), F(z)); }
  INT4 insertMarkerCopies(std::span<const double> points, const INT4* values) override {
    // This uses the same scratch buffer as insertInkLine, which is possible because each method
    // refills it completely before its own library call. The values array is passed on as it is.
    line_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) line_[i] = F(points[i]);
    return mDLInsertMarkerCopies(static_cast<INT4>(points.size() / 3), line_.data(), values);
  }
  void insertText(double x, double y, double z, std::string_view text) override {
    mDLInsertText(F(x), F(y), F(z), Text(text).c_str());
  }
  void textExtent(std::string_view text, double& width, double& height) override {
    // The library writes floats, so locals receive them and are then widened into the caller's
    // doubles. Starting from zero gives a defined size even if nothing is written.
    float w = 0.0F, h = 0.0F;
    mDLComputeTextExtent(".", Text(text).c_str(), &w, &h);
    width = w;
    height = h;
  }
  std::string facePattern() override {
    // The array is zeroed and its size passed along, leaving room for 80 characters and the
    // terminator.
    char buffer[81] = {};
    mDLShowFacePattern(buffer, sizeof buffer);
    return buffer;
  }
  void bringToFront(std::string_view path) override { mDLBringToFront(Text(path).c_str()); }
  INT4 segmentExists(std::string_view path) override { return mDLShowExistenceOf(Text(path).c_str(), "self"); }
  INT4 openSegmentCount() override {
    INT4 count = 0;
    // The count is asked for between the begin and the end of a search, and the search is closed
    // before returning so that none stays open in the library.
    mDLBeginOpenSegmentSearch();
    mDLShowOpenSegmentCount(&count);
    mDLEndOpenSegmentSearch();
    return count;
  }
  void openNextNumbered(std::string_view parent, std::string_view prefix) override {
    // This wrapper is given std::string objects, so the two names are copied directly and take no
    // Text buffer.
    mDLOpenNextNumbered(std::string(parent), std::string(prefix));
  }
  INT4 openSegmentKey(std::string_view path) override { return mDLOpenSegmentKey(Text(path).c_str()); }
  void openSegmentByKey(INT4 key) override { mDLOpenSegmentByKey(key); }
  void setUserValue(INT4 value) override { mDLSetUserValue(value); }
  void deleteSegment(std::string_view path) override { mDLDeleteSegment(Text(path).c_str()); }
  void unsetUserOption(std::string_view path, std::string_view name) override {
    // Two Text objects live during this call and hold different depths, so neither overwrites the
    // other, whichever is built first.
    mDLUnsetUserOptionOf(Text(path).c_str(), Text(name).c_str());
  }
  INT4 writeGraphFile(std::string_view file) override { return mWriteGraphFile(Text(file).c_str()); }
  INT4 readGraphFile(std::string_view file, std::string_view segment, bool lights) override {
    // The segment name serves two library calls, and a temporary Text would be gone after the
    // first. A string of its own keeps the name valid for both.
    const std::string picture(segment);
    const INT4 read = mDLReadMetafileWithin(Text(file).c_str(), picture.c_str(), " ", kGraphFileRoots);
    // Lights are taken over only after a read that returned 1. Any other result goes back to the
    // caller unchanged, with the lights left alone.
    if (read == 1 && lights) mDLTakeLightsFromFile(picture.c_str());
    return read;
  }
  INT4 readGraphFileHeader(std::string_view file, std::string_view segment) override {
    return mDLReadMetafileWithin(Text(file).c_str(), Text(segment).c_str(), "header only", kGraphFileRoots);
  }
  void unsetWindowPattern() override { mDLUnsetWindowPattern(); }
  void setWindowFrame(std::string_view onOff) override { mDLSetWindowFrame(Text(onOff).c_str()); }
  void setDriverOptions(std::string_view options) override { mDLSetDriverOptions(Text(options).c_str()); }
  void setHeuristics(std::string_view options) override { mDLSetHeuristics(Text(options).c_str()); }
  void setRenderingOptions(std::string_view options) override { mDLSetRenderingOptions(Text(options).c_str()); }
  void setCameraPosition(double x, double y, double z) override { mDLSetCameraPosition(F(x), F(y), F(z)); }
  void setCameraTarget(double x, double y, double z) override { mDLSetCameraTarget(F(x), F(y), F(z)); }
  void setCameraUpVector(double x, double y, double z) override { mDLSetCameraUpVector(F(x), F(y), F(z)); }
  void setCameraField(double width, double height) override { mDLSetCameraField(F(width), F(height)); }
  void setCameraProjection(std::string_view projection) override {
    mDLSetCameraProjection(Text(projection).c_str());
  }
  void setCameraByVolume(std::string_view projection, double xMin, double xMax, double yMin, double yMax) override {
    mDLSetCameraByVolume(Text(projection).c_str(), F(xMin), F(xMax), F(yMin), F(yMax));
  }
  void insertLight(double x, double y, double z) override { mDLInsertLight(F(x), F(y), F(z)); }
  void updateDisplay() override { mDLUpdateDisplay(); }

 private:
  // Scratch space for insertMarkerCopies as well; its content means nothing between calls.
  std::vector<float> line_;  // the points of insertInkLine as the library takes them
};

// The one instance has static storage, so the pointer handed to the engine stays valid while the
// program runs.
BridgeDrawing g_bridge;

}  // namespace

// Passes only the address, so calling it again merely installs the same object once more.
void mInstallGraphDrawingBridge() { mSetGraphDrawing(&g_bridge); }
