// An image file decoded by the imaging component: its size, its depth and its
// pixels as 0xRRGGBB, rows top down; and the box of a band's dark pixels, for
// the tests that find a drawing's texts in an exported picture.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace imagetest {

struct Decoded {
  bool ok = false;
  UINT width = 0, height = 0, bits = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

// COM must be started on the calling thread.
inline Decoded Decode(const std::string& path) {
  Decoded d;
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return d;
  std::wstring wide(path.begin(), path.end());
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICBitmapSource* bgra = nullptr;
  IWICComponentInfo* info = nullptr;
  IWICPixelFormatInfo* format = nullptr;
  WICPixelFormatGUID guid;
  if (SUCCEEDED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&d.width, &d.height)) &&
      SUCCEEDED(frame->GetPixelFormat(&guid)) && SUCCEEDED(factory->CreateComponentInfo(guid, &info)) &&
      SUCCEEDED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&format))) &&
      SUCCEEDED(format->GetBitsPerPixel(&d.bits)) &&
      SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &bgra))) {
    d.pixels.resize(d.width * d.height);
    d.ok = SUCCEEDED(bgra->CopyPixels(nullptr, d.width * 4, d.width * d.height * 4,
                                      reinterpret_cast<BYTE*>(d.pixels.data())));
    for (uint32_t& p : d.pixels) p &= 0xFFFFFF;
  }
  for (IUnknown* u : std::initializer_list<IUnknown*>{format, info, bgra, frame, decoder, factory})
    if (u) u->Release();
  return d;
}

// The box of the dark pixels (below half the full brightness) in rows y0..y1 of
// a picture `width` pixels wide and `height` high whose pixel at (x, y) `at`
// gives; empty (right < left) when there are none.
template <typename At>
RECT InkBox(int width, int height, int y0, int y1, At at) {
  RECT box{width, y1, -1, y0};
  for (int y = std::max(y0, 0); y <= y1 && y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t v = at(x, y);
      if (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) >= 3 * 128) continue;
      box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x);
      box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y);
    }
  return box;
}

// Whether two boxes agree to `slack` pixels at each edge.
inline bool BoxesAgree(const RECT& a, const RECT& b, LONG slack) {
  return std::abs(a.left - b.left) <= slack && std::abs(a.right - b.right) <= slack &&
         std::abs(a.top - b.top) <= slack && std::abs(a.bottom - b.bottom) <= slack;
}

}  // namespace imagetest
