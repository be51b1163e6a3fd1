// The drivers (driver_win.cpp), as the exports reach them.
#pragma once

#include <memory>
#include <string>

#include "core.h"
#include "pick.h"

namespace qd {

void UpdateDriver(Segment* driver, bool force);
void UpdateAllDrivers();
// Where a driver's outer window lies on its device and the device's dots per
// inch: a window's whole client area, a device context's subscreen (96 dpi in
// the test mode). False when the driver names no window or device that exists.
bool DeviceViewOf(const Segment* driver, DeviceView* view);
// A canvas that measures texts as the driver's device draws them (only
// TextWidth does anything); null where the device draws texts in the built-in
// font (the test mode) or the driver shows on nothing.
std::unique_ptr<Canvas> TextMeasure(const Segment* driver);
std::string DeviceInfo(const Segment* driver, const std::string& item, bool* found);

}  // namespace qd
