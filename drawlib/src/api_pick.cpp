// Exports: computing a selection on a display and walking it.
#include <cstdlib>

#include "attrs.h"
#include "core.h"
#include "drivers.h"
#include "pick.h"

using namespace qd;

namespace {

// Radius used when the driver sets no usable "selection proximity"; Request converts it to pixels.
constexpr double kDefaultProximity = 0.1;  // centimetres
constexpr double kCentimetresPerInch = 2.54;

// The request for a pick on `display` from `start`, false (after a report)
// when it cannot be made.
bool Request(const char* display, const char* start, const char* action, PickRequest* rq,
             std::unique_ptr<Canvas>* measure) {
  // Both paths are resolved without creating anything, so asking for a pick leaves the tree as it
  // was.
  Segment* shown = Resolve(View(display), false);
  if (!shown) return false;
  Segment* from = Resolve(View(start), false);
  if (!from) return false;
  std::string a = Trim(Str(action));
  // Only a single character passes after trimming, so a[0] below is the whole action: " v " is
  // accepted, "vv" is reported.
  if (a != "v" && a != "^" && a != "*") {
    ReportOption(Str(action));
    return false;
  }
  Segment* driver = DriverContaining(shown);
  // The pick runs on the driver found for the display, so the start segment has to be that driver
  // or lie below it.
  if (!driver || !IsAncestorOrSelf(driver, from)) {
    std::string message = "\"";  // built in steps: GCC 12 warns wrongly on "..." + string + "..."
    message.append(PathOf(from)).append("\" is not shown by a display at \"").append(PathOf(shown)).append("\".");
    ReportError(err::kUsage, err::kBadArgument, message);
    return false;
  }
  if (!DeviceViewOf(driver, &rq->view)) {
    ReportError(err::kUsage, err::kBadArgument, "The display \"" + PathOf(driver) + "\" has no device.");
    return false;
  }
  double cm = kDefaultProximity;
  if (const Opt* o = FindOption(NetOf(driver).driver, "selection proximity"); o && o->form == 2) {
    char* end = nullptr;
    double v = std::strtod(o->value.c_str(), &end);
    // strtod leaves end at the start when it reads no number; such a value, or a negative one,
    // keeps the default. Zero is accepted.
    if (end != o->value.c_str() && v >= 0) cm = v;
  }
  rq->display = driver;
  rq->start = from;
  rq->action = a[0];
  // Centimetres become pixels through inches: at 96 dpi the default gives 0.1 / 2.54 * 96, about
  // 3.8 pixels.
  rq->proximity = cm / kCentimetresPerInch * rq->view.dpi;
  *measure = TextMeasure(driver);
  // The request only borrows the canvas. The caller's unique_ptr owns it and must outlive the
  // pick, which is why both exports declare it beside rq.
  rq->measure = measure->get();
  return true;
}

// Replaces the whole selection and makes the first hit current; the result is the number of hits.
int Keep(std::vector<PickHit> hits) {
  Selection& sel = T().selection;
  sel.hits = std::move(hits);
  sel.current = 0;
  return static_cast<int>(sel.hits.size());
}

// Null when the selection is empty or has been walked past its end. The pointer goes into
// sel.hits, so it is good only until the next Keep.
const PickHit* Current() {
  const Selection& sel = T().selection;
  return sel.current < sel.hits.size() ? &sel.hits[sel.current] : nullptr;
}

}  // namespace

extern "C" int qd_compute_selection(const char* display, const char* start, const char* action, double x,
                                    double y) {
  ApiScope scope("qd_compute_selection");
  // Emptied before the request is checked, so a refused pick leaves no hits of an earlier one
  // behind.
  Keep({});
  PickRequest rq;
  std::unique_ptr<Canvas> measure;
  if (!Request(display, start, action, &rq, &measure)) return 0;
  return Keep(PickAtPoint(rq, static_cast<float>(x), static_cast<float>(y)));
}

extern "C" int qd_compute_selection_by_area(const char* display, const char* start, const char* action,
                                            double left, double right, double bottom, double top) {
  ApiScope scope("qd_compute_selection_by_area");
  // As for a point pick, a refused request must leave an empty selection.
  Keep({});
  PickRequest rq;
  std::unique_ptr<Canvas> measure;
  if (!Request(display, start, action, &rq, &measure)) return 0;
  return Keep(PickInArea(rq, static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                         static_cast<float>(top)));
}

extern "C" int qd_find_related_selection(void) {
  Selection& sel = T().selection;
  // The first hit is current right after a pick, so callers read it before the first call here.
  // With 3 hits, current goes 0, 1, 2 and then 3, where the result is 0 and the qd_show_selection
  // calls find no hit. Further calls stay there.
  if (sel.current + 1 >= sel.hits.size()) {
    sel.current = sel.hits.size();
    return 0;
  }
  ++sel.current;
  return 1;
}

// Counts the hits of the last pick, however far the walk has gone.
extern "C" int qd_show_selection_count(void) { return static_cast<int>(T().selection.hits.size()); }

extern "C" int qd_show_selection(char* buffer, int size) {
  ApiScope scope("qd_show_selection");
  // Cleared first so that both failing returns below hand back an empty string.
  if (buffer && size > 0) buffer[0] = 0;
  const PickHit* h = Current();
  if (!h) return 0;
  // A hit holds its owner's key, not a pointer, so a segment deleted since the pick shows up here
  // as a failed lookup.
  Entity e = LookupKey(h->owner);
  if (!e.seg) return 0;
  CopyOut(PathOf(e.seg), buffer, size);
  return 1;
}

extern "C" int qd_show_selection_element(qd_key* key, int* offset1, int* offset2, int* offset3) {
  const PickHit* h = Current();
  // Each output is optional, and without a current hit those given are set to zero.
  if (key) *key = h ? h->key : 0;
  if (offset1) *offset1 = h ? h->offsets[0] : 0;
  if (offset2) *offset2 = h ? h->offsets[1] : 0;
  if (offset3) *offset3 = h ? h->offsets[2] : 0;
  return h ? 1 : 0;
}

extern "C" int qd_show_selection_position(float* window, float* world) {
  const PickHit* h = Current();
  for (int i = 0; i < 3; ++i) {
    if (window) window[i] = h ? h->window[i] : 0;
    if (world) world[i] = h ? h->world[i] : 0;
  }
  return h ? 1 : 0;
}
