// qvxdraw: a plot of 100,000 points as the layout engine builds it (one
// anonymous segment per point with its marker attributes and worksheet row),
// then the brushing search over it, the graph file of it and its rendering:
// into a buffer, and into an 800 x 600 window (goal: under 0.2 s; a repaint
// without changes is a blit), a pick at a point among the markers, beside 100,000 plain GDI Ellipse calls into a
// buffer of the same size. Each step should take well under a second.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "point_segment.h"
#include "qvxdraw.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// 100,000 filled circles of the markers' size with plain GDI into an 800 x 600
// DIB section, in seconds.
double GdiEllipses(int points) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 800;
  bi.bmiHeader.biHeight = -600;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  auto start = std::chrono::steady_clock::now();
  for (int row = 1; row <= points; ++row) {
    int x = static_cast<int>((row * 1e-5 + 1) / 2 * 800), y = static_cast<int>((1 - (row % 997) * 1e-3) / 2 * 600);
    Ellipse(dc, x - 4, y - 4, x + 4, y + 4);
  }
  GdiFlush();
  double t = Seconds(start);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
  return t;
}

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The plot in an 800 x 600 window through the window driver: the first update
// renders, a repaint without changes blits; then one point is picked among the
// markers (goal: under 10 ms; `hits` of the last pick). False without a display.
bool WindowRender(double* render, double* blit, double* pick, int* hits) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QvxdrawBench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowA("QvxdrawBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            wc.hInstance, nullptr);
  if (!hwnd) return false;
  char opts[96];
  std::snprintf(opts, sizeof opts, "use window ID = %llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  qd_set_driver_options_of("?Picture", opts);
  auto start = std::chrono::steady_clock::now();
  qd_update_display();
  *render = Seconds(start);
  start = std::chrono::steady_clock::now();
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  qd_update_display();
  *blit = Seconds(start);
  const int kPicks = 20;
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPicks; ++i) *hits = qd_compute_selection("?Picture", "?Picture", "v", 0.5, 0.5 - i * 1e-3);
  *pick = Seconds(start) / kPicks;
  DestroyWindow(hwnd);
  return true;
}

}  // namespace

int main() {
  const int kPoints = 100000;
  qd_undefine_error_handler(&qd_report_error);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  qd_define_alias("?Current", "?Picture");

  auto start = std::chrono::steady_clock::now();
  qd_open_segment("?Picture/Figure1/Object/Data/Symbol1/Points");
  for (int row = 1; row <= kPoints; ++row) bench::AddPointSegment(row, row * 1e-5, (row % 997) * 1e-3);
  qd_set_user_options("CanBrush =         1");
  qd_close_segment();
  double build = Seconds(start);

  start = std::chrono::steady_clock::now();
  qd_begin_segment_search("?Current/Figure*/Object/Data/Symbol*/Points");
  int found = qd_show_segment_count();
  qd_end_segment_search();
  qd_begin_contents_search("?Current/Figure*/Object/Data/Symbol*/Points", "segment");
  int points = qd_show_contents_count();
  qd_end_contents_search();
  double search = Seconds(start);

  start = std::chrono::steady_clock::now();
  int written = qd_write_metafile("?Picture", "qvxdraw_bench.qxg", "overwrite, follow cross-references");
  double write = Seconds(start);

  start = std::chrono::steady_clock::now();
  int read = qd_read_metafile("qvxdraw_bench.qxg", "/copy", "");
  double readTime = Seconds(start);
  std::remove("qvxdraw_bench.qxg");

  // The plot rendered into an 800 x 600 image by the software rasteriser.
  std::vector<uint8_t> image(800 * 600 * 4);
  start = std::chrono::steady_clock::now();
  int rendered = qd_render_to_buffer("?Picture", 800, 600, image.data());
  double render = Seconds(start);

  std::printf("qvxdraw: %d point segments built in %.3f s\n", kPoints, build);
  std::printf("qvxdraw: rendered into 800 x 600 (%s) in %.3f s\n", rendered ? "ok" : "failed", render);
  // The area under a smooth curve of 100,000 points as one filled polygon.
  std::vector<float> area;
  for (int i = 0; i < kPoints; ++i)
    area.insert(area.end(), {i * 2.0f / kPoints - 1, 0.5f * std::sin(i * 6.2831853f * 5 / kPoints), 0});
  area.insert(area.end(), {1, -1, 0, -1, -1, 0});
  qd_open_segment("/area");
  qd_insert_polygon(kPoints + 2, area.data());
  qd_close_segment();
  start = std::chrono::steady_clock::now();
  qd_render_to_buffer("/area", 800, 600, image.data());
  std::printf("qvxdraw: a filled polygon of %d points rendered into 800 x 600 in %.3f s\n", kPoints, Seconds(start));
  // A lit 200 x 200 mesh (a bump seen at an angle) with Gouraud shading and
  // the z-buffer (goal: under 0.3 s).
  const int kSide = 200;
  std::vector<float> mesh;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      float x = c * 2.0f / (kSide - 1) - 1, y = r * 2.0f / (kSide - 1) - 1;
      mesh.insert(mesh.end(), {x, y, 0.5f * std::exp(-4 * (x * x + y * y))});
    }
  qd_open_segment("/surface");
  qd_set_heuristics("hidden surfaces=on");
  qd_set_rendering_options("hsr algorithm=software z-buffer,lighting interpolation=(faces=Gouraud)");
  qd_set_driver_options("light scaling = 1.5");
  qd_set_camera_position(0, -3, -3);
  qd_set_camera_up_vector(0, 0, -1);
  qd_set_camera_field(3, 3);
  qd_set_camera_projection("perspective");
  qd_set_color("faces=white");
  qd_set_visibility("edges=off");
  qd_insert_distant_light(1, -1, -1);
  qd_insert_mesh(kSide, kSide, mesh.data());
  qd_close_segment();
  start = std::chrono::steady_clock::now();
  qd_render_to_buffer("/surface", 800, 600, image.data());
  std::printf("qvxdraw: a lit %d x %d mesh, Gouraud and z-buffer, rendered into 800 x 600 in %.3f s\n", kSide, kSide,
              Seconds(start));
  double gdi = GdiEllipses(kPoints);
  double window = 0, blit = 0, pick = 0;
  int hits = 0;
  if (WindowRender(&window, &blit, &pick, &hits)) {
    std::printf("qvxdraw: rendered into an 800 x 600 window in %.3f s, repainted unchanged in %.3f s;\n"
                "         %d GDI Ellipse calls into the same size in %.3f s (ratio %.2f)\n",
                window, blit, kPoints, gdi, gdi > 0 ? window / gdi : 0.0);
    std::printf("qvxdraw: a point picked among %d markers in %.4f s (%d hits)\n", kPoints, pick, hits);
  } else {
    std::printf("qvxdraw: no display for the window render; %d GDI Ellipse calls in %.3f s\n", kPoints, gdi);
  }
  std::printf("qvxdraw: search found %d points segment(s), %d points, in %.3f s\n", found, points, search);
  std::printf("qvxdraw: graph file written (%s) in %.3f s, read back (%s) in %.3f s\n",
              written ? "ok" : "failed", write, read ? "ok" : "failed", readTime);
  return (written && read && found == 1 && points == kPoints) ? 0 : 1;
}
