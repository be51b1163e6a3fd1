// Exports: rendering a segment into a caller's pixel buffer.
#include <cstring>

#include "core.h"
#include "raster.h"
#include "render.h"

using namespace qd;

extern "C" int qd_render_to_buffer(const char* path, int width, int height, uint8_t* rgba) {
  ApiScope scope("qd_render_to_buffer");
  // At most 2^26 pixels (256 MB of image): far beyond any picture, and a size
  // the memory of any machine holds.
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768 ||
      static_cast<int64_t>(width) * height > (int64_t{1} << 26) || !rgba) {
    ReportError(err::kUsage, err::kBadArgument,
                "A buffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is not valid.");
    return 0;
  }
  Segment* s = Resolve(View(path), false);
  if (!s) return 0;
  // The buffer is the caller's bytes; the raster writes whole words, so it
  // draws into an aligned copy.
  std::vector<uint32_t> words(static_cast<size_t>(width) * height, 0xFFFFFFFFu);
  Raster raster(words.data(), width, height, false);
  RasterCanvas canvas(raster);
  RenderSettings settings;
  settings.strokeFont = true;
  RenderTree(s, canvas, width, height, settings);
  std::memcpy(rgba, words.data(), words.size() * 4);
  return 1;
}
