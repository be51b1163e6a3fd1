// The graph engine's state records (see qvxstate.h): the graph options, the request
// being built and its items, the scales, views and styles, and the drawing caches.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mGraphEngineStateRecords();
