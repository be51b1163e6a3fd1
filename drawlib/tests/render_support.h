// Rendering a segment into a small RGBA image and reading its pixels back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw_test_support.h"

namespace drawtest {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint32_t At(int x, int y) const {  // 0xRRGGBB
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  int Count(uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += At(x, y) == rgb;
    return n;
  }
  // The pixels of one colour as a picture of '#' and '.', one text per row.
  std::vector<std::string> Mask(uint32_t rgb) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += At(x, y) == rgb ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

inline Image Rendered(const char* path, int width, int height) {
  Image img;
  img.width = width, img.height = height;
  img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  qd_render_to_buffer(path, width, height, img.rgba.data());
  return img;
}

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00,
                   kBlue = 0x0000FF, kYellow = 0xFFFF00;

// A fresh tree inside one test (for a table of cases), as the fixture starts.
inline void FreshTree() {
  qd_reset_system();
  qd_undefine_error_handler(&qd_report_error);
  qd_define_error_handler(&Record);
  Log().clear();
}

// A picture segment as the graph library makes one: white window, no frame.
inline void OpenPicture(const char* path = "/pic") {
  qd_open_segment(path);
  qd_set_window_frame("off");
  qd_set_color("windows=white");
}

// The object coordinate (stretched camera over -1..1) of a pixel centre.
inline double X(double pixel, int width) { return (pixel + 0.5) * 2.0 / width - 1; }
inline double Y(double pixel, int height) { return 1 - (pixel + 0.5) * 2.0 / height; }

}  // namespace drawtest
