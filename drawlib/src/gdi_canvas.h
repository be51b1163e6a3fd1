// Canvases over Windows device contexts: GdiCanvas draws everything with GDI
// calls (metafiles and printers record them as vector drawing); DibCanvas draws
// geometry with the software rasteriser straight into a DIB section's bits and
// only text with GDI, so a window's back buffer shows the same pixels as the
// test mode's buffers.
#pragma once

#include <windows.h>

#include <memory>

#include "canvas.h"

namespace qd {

// Text in a GDI face, shared by both canvases.
class GdiText {
 public:
  explicit GdiText(HDC dc) : dc_(dc) {}
  ~GdiText();
  GdiText(const GdiText&) = delete;
  GdiText& operator=(const GdiText&) = delete;
  bool Draw(const TextRun& run);
  bool Width(const TextRun& run, float* width);
  // Puts the context's own font back and deletes ours; the next text selects it anew.
  void Release();

 private:
  bool Select(const TextRun& run, bool rotated);
  HDC dc_;
  // A Windows metafile records text but cannot measure it: its texts are measured
  // in a memory context of the screen, in the same face and size.
  HDC measureDc_ = nullptr;
  std::unique_ptr<GdiText> measure_;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::string face_;
  int height_ = 0, escapement_ = 0;
};

class GdiCanvas : public Canvas {
 public:
  GdiCanvas(HDC dc, double dpi);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  void SetClip(const IRect& clip) override;
  void FillPolygon(const PointF* p, size_t n, Rgb c) override;
  void Line(PointF a, PointF b, float width, Rgb c) override;
  bool Text(const TextRun& run) override { return text_.Draw(run); }
  bool TextWidth(const TextRun& run, float* w) override { return text_.Width(run, w); }
  double Dpi() const override { return dpi_; }
  void Image(IRect at, const uint32_t* words, int width) override;

 private:
  void Brush(Rgb c);
  void Pen(Rgb c);
  // Puts the context's own brush, pen and font back and deletes ours.
  void ReleaseObjects();
  HDC dc_;
  double dpi_;
  int saved_;
  HRGN band_ = nullptr;  // the clip the caller set (a printer's band), kept under ours
  // A Windows metafile records no clip taken away (a null region is dropped), so
  // each clip there lives in a saved state of its own that the next one restores.
  bool metafile_ = false, clipSaved_ = false;
  GdiText text_;
  HBRUSH brush_ = nullptr;
  HPEN pen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr, oldPen_ = nullptr;
  Rgb brushColor_{0, 0, 0}, penColor_{0, 0, 0};
  std::vector<POINT> points_;
};

class DibCanvas : public RasterCanvas {
 public:
  DibCanvas(Raster& raster, HDC dc) : RasterCanvas(raster), dc_(dc), text_(dc) {}
  void SetClip(const IRect& clip) override;
  bool Text(const TextRun& run) override;
  bool TextWidth(const TextRun& run, float* w) override { return text_.Width(run, w); }

 private:
  HDC dc_;
  GdiText text_;
};

}  // namespace qd
