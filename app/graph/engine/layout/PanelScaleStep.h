// The panel scale step of the graph begin: the scales of the current panel's axes.
#pragma once
#include "compute/WorkArea.h"

// The mapping range of each axis of the current panel that shows a variable: the
// range of its values with the user MIN and MAX imposed (mAxisMapping, View3D.h).
void mPanelScaleStep(WorkArea& WORK);
