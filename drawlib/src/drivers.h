// The drivers (driver_win.cpp), as the exports reach them.
#pragma once

#include <string>

#include "core.h"

namespace qd {

void UpdateDriver(Segment* driver, bool force);
void UpdateAllDrivers();
std::string DeviceInfo(const Segment* driver, const std::string& item, bool* found);

}  // namespace qd
