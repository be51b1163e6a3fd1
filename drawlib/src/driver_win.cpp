// The drivers: drawing the driver segments ("/driver/<kind>/<name>") into the
// windows and device contexts their driver options name.
//
// A driver with "use window ID = <hwnd>" draws into that window: the library
// subclasses it and keeps a back buffer of its client size; WM_PAINT shows the
// buffer, rendering again first when the size changed. A driver with "use
// window ID 2 = <hdc>" draws into that device context (a metafile, a printer)
// at the size of its "use window ID" window or else of the device, within its
// "subscreen". The environment switch QVXDRAW_TEST_MODE=1 makes every driver
// draw through the software rasteriser at 96 dpi with the built-in font.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>
#include <memory>
#include <optional>

#include "attrs.h"
#include "core.h"
#include "driver_options.h"
#include "drivers.h"
#include "gdi_canvas.h"
#include "render.h"
#include "trace.h"

namespace qd {
namespace {

const char kTestModeVariable[] = "QVXDRAW_TEST_MODE";

bool TestMode() {
  char value[8] = {};
  DWORD n = GetEnvironmentVariableA(kTestModeVariable, value, sizeof value);
  return n > 0 && n < sizeof value && value[0] == '1';
}

// A window's back buffer: a top-down 32-bit DIB section in a memory DC.
struct BackBuffer {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int width = 0, height = 0;
  ~BackBuffer() { Release(); }
  void Release() {
    if (dc) {
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
    dc = nullptr, bitmap = nullptr, bits = nullptr, width = height = 0;
  }
  bool Make(int w, int h) {
    Release();
    BITMAPINFO bi;
    std::memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    if (!bitmap || !dc || !p) {
      Release();
      return false;
    }
    old = SelectObject(dc, bitmap);
    bits = static_cast<uint32_t*>(p);
    width = w, height = h;
    return true;
  }
};

// Renders a driver segment into a buffer (white first) of w x h pixels.
void RenderInto(BackBuffer& buffer, const Segment* driver, double l, double t, double r, double b) {
  std::fill(buffer.bits, buffer.bits + static_cast<size_t>(buffer.width) * buffer.height, 0xFFFFFFFFu);
  Raster raster(buffer.bits, buffer.width, buffer.height, true);
  IRect device{0, 0, buffer.width, buffer.height};
  RenderSettings settings;
  if (TestMode()) {
    settings.strokeFont = true;
    RasterCanvas canvas(raster);
    RenderTreeInto(driver, canvas, l, t, r, b, device, settings);
  } else {
    DibCanvas canvas(raster, buffer.dc);
    RenderTreeInto(driver, canvas, l, t, r, b, device, settings);
    GdiFlush();
  }
}

struct WindowDriver {
  qd_key key = 0;  // the driver segment, looked up again at every use
  WNDPROC previous = nullptr;
  BackBuffer buffer;
  double area[4] = {0, 0, 0, 0};
};

std::map<HWND, std::unique_ptr<WindowDriver>>& Windows() {
  static std::map<HWND, std::unique_ptr<WindowDriver>> windows;
  return windows;
}

void Unsubclass(HWND hwnd) {
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return;
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second->previous));
  Windows().erase(it);
}

// The driver segment of a subclassed window: still there, and still naming
// this window (after a reset of the system a key may name another segment).
Segment* DriverOf(HWND hwnd, const WindowDriver& w) {
  Entity e = LookupKey(w.key);
  if (!e.seg || !IsDriverSegment(e.seg)) return nullptr;
  return TargetOf(e.seg).window == reinterpret_cast<uintptr_t>(hwnd) ? e.seg : nullptr;
}

SIZE ClientSize(HWND hwnd) {
  RECT rc{0, 0, 0, 0};
  GetClientRect(hwnd, &rc);
  return {rc.right - rc.left, rc.bottom - rc.top};
}

// Brings the back buffer up to date; true when it holds a picture.
bool Refresh(HWND hwnd, WindowDriver& w, const Segment* driver, bool force) {
  SIZE size = ClientSize(hwnd);
  if (size.cx <= 0 || size.cy <= 0) return false;
  bool resized = size.cx != w.buffer.width || size.cy != w.buffer.height;
  if (resized && !w.buffer.Make(size.cx, size.cy)) return false;
  if (resized || force) {
    // "subscreen stretching": the picture fills the client area.
    RenderInto(w.buffer, driver, 0, 0, size.cx, size.cy);
    Trace("render window %dx%d", static_cast<int>(size.cx), static_cast<int>(size.cy));
  }
  return true;
}

LRESULT CALLBACK DriverWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return DefWindowProcA(hwnd, msg, wp, lp);
  WindowDriver& w = *it->second;
  WNDPROC previous = w.previous;
  Segment* driver = DriverOf(hwnd, w);
  if (msg == WM_NCDESTROY || !driver) {
    Unsubclass(hwnd);
    return CallWindowProcA(previous, hwnd, msg, wp, lp);
  }
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (Refresh(hwnd, w, driver, false)) {
      BitBlt(dc, 0, 0, w.buffer.width, w.buffer.height, w.buffer.dc, 0, 0, SRCCOPY);
      Trace("blit %dx%d", w.buffer.width, w.buffer.height);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return CallWindowProcA(previous, hwnd, msg, wp, lp);
}

WindowDriver* Subclass(HWND hwnd, const Segment* driver) {
  auto it = Windows().find(hwnd);
  if (it != Windows().end()) {
    it->second->key = driver->key;
    return it->second.get();
  }
  auto w = std::make_unique<WindowDriver>();
  w->key = driver->key;
  w->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DriverWindowProc)));
  if (!w->previous) return nullptr;
  return Windows().emplace(hwnd, std::move(w)).first->second.get();
}

// Draws a driver into a device context at its device or window size.
void DrawIntoDC(Segment* driver, const DriverTarget& t) {
  HDC dc = reinterpret_cast<HDC>(static_cast<uintptr_t>(t.dc));
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(t.window));
  DWORD type = GetObjectType(dc);
  if (type != OBJ_DC && type != OBJ_MEMDC && type != OBJ_METADC && type != OBJ_ENHMETADC) {
    ReportError(err::kUsage, err::kBadArgument,
                "The device context of driver \"" + PathOf(driver) + "\" does not exist.");
    return;
  }
  int width, height;
  if (window && IsWindow(window)) {
    SIZE s = ClientSize(window);
    width = s.cx, height = s.cy;
  } else {
    width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  }
  if (width <= 0 || height <= 0) return;
  if (type == OBJ_METADC) {
    // A Windows metafile has no size of its own: record the mapping so that a
    // picture header (MM_ANISOTROPIC with this extent) plays it back whole.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, width, height, nullptr);
  }
  double l, tp, r, b;
  SubscreenPixels(t, width, height, &l, &tp, &r, &b);
  Trace("render dc %dx%d", width, height);
  if (TestMode()) {
    BackBuffer buffer;
    if (!buffer.Make(width, height)) return;
    RenderInto(buffer, driver, l, tp, r, b);
    if (type == OBJ_DC || type == OBJ_MEMDC) {
      BitBlt(dc, 0, 0, width, height, buffer.dc, 0, 0, SRCCOPY);
      return;
    }
    // A metafile records the rows themselves: bottom up, with their size
    // given, as every player reads them.
    std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::copy_n(buffer.bits + static_cast<size_t>(height - 1 - y) * width, width, rows.begin() + static_cast<size_t>(y) * width);
    BITMAPINFO bi;
    std::memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biSizeImage = static_cast<DWORD>(rows.size() * 4);
    StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, rows.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  double dpi = type == OBJ_METADC ? 96 : GetDeviceCaps(dc, LOGPIXELSY);
  GdiCanvas canvas(dc, dpi > 0 ? dpi : 96);
  RenderTreeInto(driver, canvas, l, tp, r, b, IRect{0, 0, width, height});
}

}  // namespace

// Brings one driver up to date: `force` draws even when it is not marked.
void UpdateDriver(Segment* driver, bool force) {
  DriverTarget t = TargetOf(driver);
  if (t.dc) {
    if (driver->redraw || force) DrawIntoDC(driver, t);
    ClearRedraw(driver);
    return;
  }
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(t.window));
  if (!hwnd) {  // a picture without a window draws nothing
    ClearRedraw(driver);
    return;
  }
  if (!IsWindow(hwnd)) {
    if (driver->redraw || force)
      ReportError(err::kUsage, err::kBadArgument,
                  "The window of driver \"" + PathOf(driver) + "\" does not exist.");
    ClearRedraw(driver);
    return;
  }
  if (!IsWindowVisible(hwnd)) return;  // stays marked until it is shown
  WindowDriver* w = Subclass(hwnd, driver);
  if (!w) return;
  if (!Refresh(hwnd, *w, driver, driver->redraw || force)) return;  // no client area yet: stays marked
  HDC dc = GetDC(hwnd);
  BitBlt(dc, 0, 0, w->buffer.width, w->buffer.height, w->buffer.dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  ValidateRect(hwnd, nullptr);
  ClearRedraw(driver);
}

void UpdateAllDrivers() {
  Segment* drivers = FindChild(&T().root, "driver");
  if (!drivers) return;
  for (Segment* kind = FirstChild(drivers); kind; kind = kind->next)
    for (Segment* d = FirstChild(kind); d; d = d->next) UpdateDriver(d, false);
}

bool DeviceViewOf(const Segment* driver, DeviceView* view) {
  DriverTarget t = TargetOf(driver);
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(t.window));
  if (hwnd && !IsWindow(hwnd)) hwnd = nullptr;
  HDC dc = reinterpret_cast<HDC>(static_cast<uintptr_t>(t.dc));
  if (dc && GetObjectType(dc) == 0) dc = nullptr;
  if (!hwnd && !dc) return false;
  int width, height;
  if (hwnd) {
    SIZE s = ClientSize(hwnd);
    width = s.cx, height = s.cy;
  } else {
    width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  }
  if (width <= 0 || height <= 0) return false;
  if (dc) {
    SubscreenPixels(t, width, height, &view->left, &view->top, &view->right, &view->bottom);
  } else {  // a window's picture fills its client area
    view->left = 0, view->top = 0, view->right = width, view->bottom = height;
  }
  HDC info = dc ? dc : GetDC(hwnd);
  int dpi = GetDeviceCaps(info, LOGPIXELSY);
  if (!dc) ReleaseDC(hwnd, info);
  view->dpi = TestMode() || dpi <= 0 ? 96 : dpi;
  return true;
}

namespace {

// Measures texts on a device context: the driver's own, or for a window one
// like its back buffer's.
class MeasureCanvas : public Canvas {
 public:
  MeasureCanvas(HDC dc, bool owned) : dc_(dc), owned_(owned) { text_.emplace(dc); }
  ~MeasureCanvas() override {
    text_.reset();  // deselects its font while the context lives
    if (owned_) DeleteDC(dc_);
  }
  MeasureCanvas(const MeasureCanvas&) = delete;
  MeasureCanvas& operator=(const MeasureCanvas&) = delete;
  void SetClip(const IRect&) override {}
  void FillPolygon(const PointF*, size_t, Rgb) override {}
  void Line(PointF, PointF, float, Rgb) override {}
  bool TextWidth(const TextRun& run, float* w) override { return text_->Width(run, w); }

 private:
  HDC dc_;
  bool owned_;
  std::optional<GdiText> text_;
};

}  // namespace

std::unique_ptr<Canvas> TextMeasure(const Segment* driver) {
  if (TestMode()) return nullptr;
  DriverTarget t = TargetOf(driver);
  HDC dc = reinterpret_cast<HDC>(static_cast<uintptr_t>(t.dc));
  if (dc && GetObjectType(dc) != 0) return std::make_unique<MeasureCanvas>(dc, false);
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(t.window));
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  HDC own = CreateCompatibleDC(nullptr);
  if (!own) return nullptr;
  return std::make_unique<MeasureCanvas>(own, true);
}

// The device the driver shows on: its window's, else the screen's.
std::string DeviceInfo(const Segment* driver, const std::string& item, bool* found) {
  *found = true;
  DriverTarget t = TargetOf(driver);
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(t.window));
  if (hwnd && !IsWindow(hwnd)) hwnd = nullptr;
  HDC dc = GetDC(hwnd);
  int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(hwnd, dc);
  if (TestMode()) bits = 32, dpi = 96;
  char text[64];
  if (item == "colors") {
    double colors = bits >= 24 ? 16777216.0 : static_cast<double>(1u << bits);
    std::snprintf(text, sizeof text, "%.0f", colors);
  } else if (item == "driver version") {
    std::snprintf(text, sizeof text, "2.0");
  } else if (item == "resolution") {
    std::snprintf(text, sizeof text, "%d", dpi);
  } else if (item == "pixels") {
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (hwnd) {
      SIZE s = ClientSize(hwnd);
      w = s.cx, h = s.cy;
    }
    std::snprintf(text, sizeof text, "%d %d", w, h);
  } else {
    *found = false;
    return "";
  }
  return text;
}

}  // namespace qd
