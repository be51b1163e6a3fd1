// The export: play the metafile onto a white 32-bit DIB section, reduce the
// depth, write the file beside the destination and move it into place.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>

#include "pixels.h"
#include "qvximg.h"
#include "wic_encode.h"
#include "wmf.h"

namespace {

// Turns a metafile into an image file in one pass: check the arguments, read and parse the source,
// settle the size, play the records into a 32-bit DIB, reduce the pixels to the asked depth, then
// write and rename. Each stage hands a plain buffer to the next, and the first failure ends the
// run with its code. BMP bytes are written here, while the other formats go to the WIC encoder.
// Both paths fill the same partial file, which replaces the destination once it is complete and
// closed.
bool DepthFits(int format, int bits) {
  switch (format) {
    case QI_FORMAT_JPEG: return bits == 24;
    case QI_FORMAT_PNG: return bits == 1 || bits == 4 || bits == 8 || bits == 24;
    case QI_FORMAT_TIFF: return bits == 1 || bits == 24;
    case QI_FORMAT_BMP: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    default: return false;
  }
}

// The length counts the terminating zero, which the resize drops again; a failed conversion gives
// an empty string.
std::wstring Wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(n > 0 ? n : 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
  w.resize(n > 0 ? n - 1 : 0);
  return w;
}

// Plays the metafile onto a white picture of width x height; false without one.
bool Play(const qi::Wmf& wmf, int width, int height, std::vector<uint32_t>* pixels) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the DIB top down, the row order Reduce expects.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(wmf.bits.size()), wmf.bits.data());
  bool ok = dib && dc && bits && mf;
  if (ok) {
    HGDIOBJ old = SelectObject(dc, dib);
    uint32_t* p = static_cast<uint32_t*>(bits);
    std::fill(p, p + static_cast<size_t>(width) * height, 0x00FFFFFFu);
    // The window extent can be set in this mode, so a metafile that sets its own is scaled to the
    // viewport: an extent of 2000 on a 500 pixel width draws 4 units per pixel. Without one, a
    // unit is a pixel.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, width, height, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, mf);
    // GDI may batch drawing calls, so they must be finished before the DIB's memory is read
    // directly.
    GdiFlush();
    pixels->assign(p, p + static_cast<size_t>(width) * height);
    for (uint32_t& w : *pixels) w &= 0x00FFFFFFu;
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(dc, old);
  }
  if (mf) DeleteMetaFile(mf);
  if (dc) DeleteDC(dc);
  if (dib) DeleteObject(dib);
  return ok;
}

}  // namespace

namespace {

int Convert(const char* source, const char* destination, int format, int width, int height, int bitsPerPixel,
            int qualityFactor) {
  if (!source || !destination || !*destination) return QI_ERR_NO_SOURCE;
  if (!DepthFits(format, bitsPerPixel)) return QI_ERR_FORMAT;
  std::ifstream in(source, std::ios::binary);
  if (!in) return QI_ERR_NO_SOURCE;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  qi::Wmf wmf;
  if (!qi::ParseWmf(bytes, &wmf)) return QI_ERR_BAD_METAFILE;
  // One missing side replaces both: 800 x 0 with an extent of 1000 x 500 gives 1000 x 500.
  if (width <= 0 || height <= 0) {
    bool extent = wmf.extentX > 0 && wmf.extentY > 0;
    width = extent ? wmf.extentX : 640;
    height = extent ? wmf.extentY : 480;
  }
  // Checked after the defaults, so a metafile's own extent is bounded too. The product is taken in
  // 64 bits; 16384 x 4096 is exactly 2^26 and passes.
  if (width > 16384 || height > 16384 || static_cast<int64_t>(width) * height > (int64_t{1} << 26)) return QI_ERR_SIZE;
  std::vector<uint32_t> pixels;
  if (!Play(wmf, width, height, &pixels)) return QI_ERR_SIZE;
  qi::Reduced image = qi::Reduce(pixels.data(), width, height, bitsPerPixel);

  std::string partial = std::string(destination) + ".part";
  int result = 0;
  if (format == QI_FORMAT_BMP) {
    std::vector<uint8_t> file = qi::BmpFile(image);
    std::ofstream out(partial, std::ios::binary);
    if (!out) return QI_ERR_WRITE;
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) result = QI_ERR_WRITE;
  } else {
    result = qi::EncodeWithWic(image, format, qualityFactor, Wide(partial));
  }
  if (result == 0 && !MoveFileExA(partial.c_str(), destination, MOVEFILE_REPLACE_EXISTING)) result = QI_ERR_WRITE;
  if (result != 0) {
    DeleteFileA(partial.c_str());
    return result;
  }
  return 1;
}

}  // namespace

extern "C" int qi_convert_metafile(const char* source, const char* destination, int format, int width,
                                   int height, int bitsPerPixel, int qualityFactor) {
  // Exceptions must not cross the C interface; a failed buffer allocation becomes the size code.
  try {
    return Convert(source, destination, format, width, height, bitsPerPixel, qualityFactor);
  } catch (const std::bad_alloc&) {
    return QI_ERR_SIZE;
  }
}
