// Reading a driver segment's own driver options (see driver_options.h).
#include "driver_options.h"

#include <cstdlib>

#include "attrs.h"

namespace qd {
namespace {

// Base 0 accepts the number in decimal or, after 0x, in hex; 0 means no handle.
uint64_t Handle(const OptList& list, const char* name) {
  const Opt* o = FindOption(list, name);
  if (!o || o->form != 2) return 0;
  return std::strtoull(o->value.c_str(), nullptr, 0);
}

}  // namespace

DriverTarget TargetOf(const Segment* driver) {
  DriverTarget t;
  if (!Body(driver).attrs || !Body(driver).attrs->driver) return t;
  const OptList& list = *Body(driver).attrs->driver;
  t.window = Handle(list, "use window id");
  t.dc = Handle(list, "use window id 2");
  if (const Opt* o = FindOption(list, "band output")) t.bandOutput = o->form != 1;
  if (const Opt* o = FindOption(list, "subscreen"); o && o->form == 2) {
    std::string v;
    // With the punctuation blanked, strtof skips to each number in turn.
    for (char c : o->value) v += (c == '(' || c == ')' || c == ',') ? ' ' : c;
    const char* p = v.c_str();
    float a[4];
    bool ok = true;
    for (float& f : a) {
      char* end = nullptr;
      f = std::strtof(p, &end);
      // strtof leaves `end` at `p` when it finds no number, so fewer than four reject the whole
      // option.
      ok = ok && end != p;
      p = end;
    }
    // An empty or reversed range keeps the default area, the whole device.
    if (ok && a[0] < a[1] && a[2] < a[3]) {
      t.subscreen = true;
      for (int i = 0; i < 4; ++i) t.area[i] = a[i];
    }
  }
  return t;
}

// Maps -1..1 to pixels, flipping y because pixel rows count downwards: area {-1, 0, 0, 1} on 800 x
// 600 gives left 0, right 400, top 0, bottom 300.
void SubscreenPixels(const DriverTarget& t, int width, int height, double* left, double* top,
                     double* right, double* bottom) {
  *left = (t.area[0] + 1) / 2.0 * width;
  *right = (t.area[1] + 1) / 2.0 * width;
  *top = (1 - t.area[3]) / 2.0 * height;
  *bottom = (1 - t.area[2]) / 2.0 * height;
}

}  // namespace qd
