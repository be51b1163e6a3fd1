// Exports: bringing the displays up to date, update control, device facts.
#include "core.h"
#include "drivers.h"

using namespace qd;

// Passes update requests to the drivers and answers questions about a device, resolving a path to
// a segment and then to the driver that contains it.
extern "C" void qd_update_display(void) {
  ApiScope scope("qd_update_display");
  UpdateAllDrivers();
}

extern "C" void qd_update_one_display(const char* path) {
  ApiScope scope("qd_update_one_display");
  Segment* s = Resolve(View(path), false);
  if (!s) return;
  // A segment outside any driver has no display to update and is passed over without a report.
  if (Segment* d = DriverContaining(s)) UpdateDriver(d, false);
}

extern "C" void qd_control_update(const char* path, const char* options) {
  ApiScope scope("qd_control_update");
  Segment* s = Resolve(View(path), false);
  if (!s) return;
  std::string o = NormName(Str(options));
  if (o == "unset redraw") UnsetRedraw(s);
  else if (o == "redraw everything" || o == "redraw geometry" || o == "redraw") Touch(s);
  else ReportOption(Str(options));
}

extern "C" int qd_show_device_info(const char* path, const char* item, char* buffer, int size) {
  ApiScope scope("qd_show_device_info");
  // Emptied first, so that the failing returns below do not leave old text.
  if (buffer && size > 0) buffer[0] = 0;
  Segment* s = Resolve(View(path), false);
  if (!s) return 0;
  Segment* d = DriverContaining(s);
  bool found = false;
  // Without a containing driver the segment itself is asked.
  std::string value = DeviceInfo(d ? d : s, NormName(Str(item)), &found);
  if (!found) {
    ReportOption(Str(item));
    return 0;
  }
  CopyOut(value, buffer, size);
  return 1;
}
