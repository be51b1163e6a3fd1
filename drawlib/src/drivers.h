// The drivers (driver_win.cpp), as the exports reach them.
#pragma once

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
std::string DeviceInfo(const Segment* driver, const std::string& item, bool* found);

}  // namespace qd
