// The drawers of the rows of a time scale: each decides where its unit gets a
// tick and which value each tick shows (TimeScaleTicks.h), stores both in the
// scale's runs of the work area, and has the time-axis frame (GTSTFRAME) draw the
// row's ticks, labels, axis and grid. GTSDRAW calls them lowest unit first, after
// loading the unit's item and making its code the current one.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void GTSDRSEC(WorkArea& WORK);
void GTSDRMIN(WorkArea& WORK);
void GTSDRHOUR(WorkArea& WORK);
void GTSDRDAY(WorkArea& WORK);
void GTSDRMON(WorkArea& WORK);
void GTSDRQTR(WorkArea& WORK);
void GTSDRYEAR(WorkArea& WORK);
void GTSDRINDX(WorkArea& WORK);
void GTSDRSTAMP(WorkArea& WORK);

// The drawer of a unit's item code (61 .. 69, 73, 74); false for another code.
bool mDrawTimeUnit(INT4 code, WorkArea& WORK);
