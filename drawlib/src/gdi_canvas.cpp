// Canvases over Windows device contexts (see gdi_canvas.h).
#include "gdi_canvas.h"

#include <cmath>
#include <cstring>

namespace qd {
namespace {

COLORREF Ref(Rgb c) { return RGB(c.r, c.g, c.b); }

LONG Round(float v) {
  if (!(v > -1e8f)) return -100000000;  // NaN and far outside: any device clips it
  if (v > 1e8f) return 100000000;
  return static_cast<LONG>(std::lround(v));
}

// Pixel centres sit at integer + 0.5 in the renderer; GDI draws the pixel whose
// top left corner is the integer coordinate.
POINT ToPoint(PointF p) { return {Round(p.x - 0.5f), Round(p.y - 0.5f)}; }

}  // namespace

GdiText::~GdiText() {
  Release();
  measure_.reset();
  if (measureDc_) DeleteDC(measureDc_);
}

void GdiText::Release() {
  if (!font_) return;
  SelectObject(dc_, old_);
  DeleteObject(font_);
  font_ = nullptr;
  old_ = nullptr;
}

bool GdiText::Select(const TextRun& run, bool rotated) {
  int height = -std::max(1, static_cast<int>(std::lround(run.em)));
  int escapement = rotated ? static_cast<int>(std::lround(run.angle * 1800 / 3.14159265358979323846)) : 0;
  if (font_ && face_ == run.face && height == height_ && escapement == escapement_) return true;
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfEscapement = lf.lfOrientation = escapement;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  std::string face = run.face;
  const std::string suffix = "-gdi-vector";
  if (face.size() > suffix.size() && face.compare(face.size() - suffix.size(), suffix.size(), suffix) == 0)
    face.resize(face.size() - suffix.size());
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) return false;
  HGDIOBJ old = SelectObject(dc_, font);
  if (font_) DeleteObject(font_);
  else old_ = old;
  font_ = font;
  face_ = run.face, height_ = height, escapement_ = escapement;
  return true;
}

bool GdiText::Width(const TextRun& run, float* width) {
  if (GetObjectType(dc_) == OBJ_METADC) {
    if (!measure_) {
      measureDc_ = CreateCompatibleDC(nullptr);
      if (!measureDc_) return false;
      measure_ = std::make_unique<GdiText>(measureDc_);
    }
    return measure_->Width(run, width);
  }
  if (!Select(run, false)) return false;
  SIZE size{0, 0};
  if (!run.text.empty() && !GetTextExtentPoint32A(dc_, run.text.c_str(), static_cast<int>(run.text.size()), &size))
    return false;
  *width = static_cast<float>(size.cx);
  return true;
}

bool GdiText::Draw(const TextRun& run) {
  if (!Select(run, true)) return false;
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, Ref(run.color));
  POINT at = ToPoint(run.origin);
  return TextOutA(dc_, at.x, at.y, run.text.c_str(), static_cast<int>(run.text.size())) != 0;
}

GdiCanvas::GdiCanvas(HDC dc, double dpi) : dc_(dc), dpi_(dpi), saved_(SaveDC(dc)), text_(dc) {
  SetPolyFillMode(dc_, WINDING);
  metafile_ = GetObjectType(dc_) == OBJ_METADC;
  band_ = CreateRectRgn(0, 0, 0, 0);
  if (band_ && GetClipRgn(dc_, band_) != 1) {
    DeleteObject(band_);
    band_ = nullptr;
  }
}

GdiCanvas::~GdiCanvas() {
  ReleaseObjects();
  if (clipSaved_) RestoreDC(dc_, -1);
  if (saved_) RestoreDC(dc_, saved_);
  if (band_) DeleteObject(band_);
}

void GdiCanvas::ReleaseObjects() {
  if (brush_) SelectObject(dc_, oldBrush_), DeleteObject(brush_);
  if (pen_) SelectObject(dc_, oldPen_), DeleteObject(pen_);
  brush_ = nullptr, pen_ = nullptr;
  oldBrush_ = oldPen_ = nullptr;
  text_.Release();
}

// Row by row, each run of drawn pixels as one small DIB: what the image leaves
// undrawn stays as it was.
void GdiCanvas::Image(IRect at, const uint32_t* words, int width) {
  BITMAPINFO bi;
  std::memset(&bi, 0, sizeof bi);
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biHeight = -1;  // one row, top down
  for (int y = 0; y < at.bottom - at.top; ++y) {
    const uint32_t* row = words + static_cast<size_t>(y) * width;
    for (int x = 0; x < at.right - at.left;) {
      if (!(row[x] >> 24)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < at.right - at.left && (row[end] >> 24)) ++end;
      bi.bmiHeader.biWidth = end - x;
      StretchDIBits(dc_, at.left + x, at.top + y, end - x, 1, 0, 0, end - x, 1, row + x, &bi, DIB_RGB_COLORS,
                    SRCCOPY);
      x = end;
    }
  }
}

void GdiCanvas::SetClip(const IRect& clip) {
  if (metafile_) {
    // Restoring the state saved before the last clip takes that clip away; our
    // objects are put back first, so that the state restored holds none of them
    // (one deleted since would be selected again).
    ReleaseObjects();
    if (clipSaved_) RestoreDC(dc_, -1);
    clipSaved_ = SaveDC(dc_) != 0;
  } else {
    SelectClipRgn(dc_, band_);
  }
  IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
}

void GdiCanvas::Brush(Rgb c) {
  if (brush_ && c == brushColor_) return;
  HBRUSH b = CreateSolidBrush(Ref(c));
  HGDIOBJ old = SelectObject(dc_, b);
  if (brush_) DeleteObject(brush_);
  else oldBrush_ = old;
  brush_ = b, brushColor_ = c;
}

void GdiCanvas::Pen(Rgb c) {
  if (pen_ && c == penColor_) return;
  HPEN p = CreatePen(PS_SOLID, 1, Ref(c));
  HGDIOBJ old = SelectObject(dc_, p);
  if (pen_) DeleteObject(pen_);
  else oldPen_ = old;
  pen_ = p, penColor_ = c;
}

void GdiCanvas::FillPolygon(const PointF* p, size_t n, Rgb c) {
  if (n < 3) return;
  // A polygon filled without an outline covers its inside only; the pen of the
  // same colour would widen it by a pixel.
  Brush(c);
  HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN));
  points_.resize(n);
  for (size_t i = 0; i < n; ++i) points_[i] = {Round(p[i].x), Round(p[i].y)};
  Polygon(dc_, points_.data(), static_cast<int>(n));
  SelectObject(dc_, pen);
}

void GdiCanvas::Line(PointF a, PointF b, float width, Rgb c) {
  if (width > 1.5f) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0)) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    PointF quad[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    return FillPolygon(quad, 4, c);
  }
  Pen(c);
  POINT from = ToPoint(a), to = ToPoint(b);
  MoveToEx(dc_, from.x, from.y, nullptr);
  LineTo(dc_, to.x, to.y);
}

void DibCanvas::SetClip(const IRect& clip) {
  RasterCanvas::SetClip(clip);
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
}

bool DibCanvas::Text(const TextRun& run) {
  GdiFlush();  // the rasteriser and GDI take turns on the same bits
  bool ok = text_.Draw(run);
  GdiFlush();
  return ok;
}

}  // namespace qd
