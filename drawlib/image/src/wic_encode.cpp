// WIC encoders (see wic_encode.h).
#include "wic_encode.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>

#include "qvximg.h"
#include "qvxlateload.h"

namespace qi {
namespace {

// Releases a COM interface at the end of the scope.
template <typename T>
struct Com {
  // Writes a reduced image through WIC: start COM, open a stream on the path, attach the
  // container's encoder, then configure, fill and commit a single frame. Interfaces sit in scope
  // holders, so an early return releases what was obtained so far. The stream is released on
  // return as well, which lets the caller rename or delete the file straight afterwards.
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  // Gives the inner pointer's address for out parameters. It does not release a pointer already
  // held, so pass an empty holder.
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// A failed start is not balanced with CoUninitialize. That covers a thread already running in
// another COM mode, where the work can still go on.
struct ComScope {
  HRESULT hr;
  ComScope() : hr(qvxlate::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr)) qvxlate::CoUninitialize();
  }
};

// Reduce's rows already have these layouts, so no conversion is needed. The caller's depth check
// admits no 16 or 32 bit image here.
WICPixelFormatGUID PixelFormat(int bits) {
  switch (bits) {
    case 1: return GUID_WICPixelFormat1bppIndexed;
    case 4: return GUID_WICPixelFormat4bppIndexed;
    case 8: return GUID_WICPixelFormat8bppIndexed;
    default: return GUID_WICPixelFormat24bppBGR;
  }
}

}  // namespace

int EncodeWithWic(const Reduced& img, int format, int qualityFactor, const std::wstring& path) {
  // Declared first so that it is destroyed last: the interfaces below must be released before COM
  // is shut down.
  ComScope com;
  Com<IWICImagingFactory> factory;
  if (FAILED(qvxlate::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return QI_ERR_ENCODER;
  const GUID& container = format == QI_FORMAT_JPEG  ? GUID_ContainerFormatJpeg
                          : format == QI_FORMAT_PNG ? GUID_ContainerFormatPng
                                                    : GUID_ContainerFormatTiff;
  Com<IWICStream> stream;
  if (FAILED(factory->CreateStream(&stream))) return QI_ERR_ENCODER;
  if (FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) return QI_ERR_WRITE;
  Com<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(container, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)))
    return QI_ERR_ENCODER;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> props;
  if (FAILED(encoder->CreateNewFrame(&frame, &props))) return QI_ERR_ENCODER;
  if (format == QI_FORMAT_JPEG && props.p) {
    // The quality factor runs from 2 (best) to 255 (smallest file).
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    qvxlate::VariantInit(&value);
    value.vt = VT_R4;
    // Maps 2 to 1.0, 50 to about 0.81, and 255 to 0, which the clamp lifts to 0.01. Factors under
    // 2 are held at 1.0. The option has to be in the bag before the frame's Initialize takes it.
    value.fltVal = std::clamp(1.0f - (static_cast<float>(qualityFactor) - 2) / 253, 0.01f, 1.0f);
    props->Write(1, &option, &value);
  }
  if (FAILED(frame->Initialize(props.p)) ||
      FAILED(frame->SetSize(static_cast<UINT>(img.width), static_cast<UINT>(img.height))))
    return QI_ERR_ENCODER;
  WICPixelFormatGUID want = PixelFormat(img.bits), got = want;
  // The encoder may replace the requested format with one it supports; the rows would then be
  // misread, so a substitute counts as failure.
  if (FAILED(frame->SetPixelFormat(&got)) || got != want) return QI_ERR_FORMAT;
  if (!img.palette.empty()) {
    std::vector<WICColor> colors;
    // WIC colours are 0xAARRGGBB with opaque alpha: (128, 0, 0) becomes 0xFF800000.
    for (const Rgb8& c : img.palette) colors.push_back(0xFF000000u | (c.r << 16) | (c.g << 8) | c.b);
    Com<IWICPalette> palette;
    if (FAILED(factory->CreatePalette(&palette)) ||
        FAILED(palette->InitializeCustom(colors.data(), static_cast<UINT>(colors.size()))) ||
        FAILED(frame->SetPalette(palette.p)))
      return QI_ERR_ENCODER;
  }
  std::vector<uint8_t> data = img.data;  // WritePixels takes a non-const buffer
  // The frame must be committed before the encoder, whose commit completes the file.
  if (FAILED(frame->WritePixels(static_cast<UINT>(img.height), static_cast<UINT>(img.stride),
                                static_cast<UINT>(data.size()), data.data())) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit()))
    return QI_ERR_ENCODER;
  return 0;
}

}  // namespace qi
