// The light option block (see LightOptions.h).
#include "graph/engine/options/LightOptions.h"

LightOptions& mLightOptions() {
  static LightOptions options;
  return options;
}

void G3LRESET() { mLightOptions() = LightOptions{}; }
