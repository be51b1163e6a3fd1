// The light option block of the three-dimensional graph code: filled by the item
// loader from a light item, reset before each one.
#pragma once
#include "qvxconsts.h"
#include "qvxtypes.h"

struct LightOptions {
  double direction[3] = {kMissingValue, kMissingValue, kMissingValue};
  INT4 colour = 0;   // option 591
  INT4 system = 1;   // option 592
  INT4 visible = 1;  // option 593
};
LightOptions& mLightOptions();
void G3LRESET();
