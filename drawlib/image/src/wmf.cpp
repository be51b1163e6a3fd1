// Windows metafile checks (see wmf.h). All fields are little-endian.
#include "wmf.h"

namespace qi {
namespace {

uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | (uint32_t{U16(b, at + 2)} << 16); }

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;  // 9 words
constexpr uint16_t kSetWindowExt = 0x020C;

// The records a picture of ours may hold, with the parameter words each needs
// (the platform's player reads them without checking the record's length).
// Records with variable parts are checked on their own below.
struct Fixed {
  uint16_t function;
  uint16_t words;
};
const Fixed kFixed[] = {
    {0x001E, 0},                                                  // SaveDC
    {0x0127, 1},                                                  // RestoreDC
    {0x0102, 1}, {0x0103, 1}, {0x0104, 1}, {0x0106, 1}, {0x0107, 1},  // modes
    {0x012E, 1},                                                  // SetTextAlign
    {0x0201, 2}, {0x0209, 2},                                     // background, text colour
    {0x020B, 2}, {0x020C, 2}, {0x020D, 2}, {0x020E, 2},           // window, viewport
    {0x0213, 2}, {0x0214, 2},                                     // LineTo, MoveTo
    {0x0415, 4}, {0x0416, 4},                                     // clip rectangles
    {0x041B, 4}, {0x0418, 4},                                     // Rectangle, Ellipse
    {0x061D, 6},                                                  // PatBlt
    {0x012C, 1},                                                  // SelectClipRgn
};
constexpr uint16_t kSelectObject = 0x012D, kDeleteObject = 0x01F0;
constexpr uint16_t kCreateBrush = 0x02FC, kCreatePen = 0x02FA, kCreateFont = 0x02FB;
constexpr uint16_t kPolygon = 0x0324, kPolyline = 0x0325, kPolyPolygon = 0x0538;
constexpr uint16_t kTextOut = 0x0521, kExtTextOut = 0x0A32;
constexpr uint16_t kStretchDib = 0x0F43, kDibStretchBlt = 0x0B41, kDibBitBlt = 0x0940, kSetDibits = 0x0D33;

// A device-independent bitmap at the end of a record: a plain header, a
// depth the platform knows, and its palette and rows inside the record.
bool SoundDib(std::span<const uint8_t> dib) {
  if (dib.size() < 40) return false;
  uint32_t header = U32(dib, 0);
  int32_t width = static_cast<int32_t>(U32(dib, 4)), height = static_cast<int32_t>(U32(dib, 8));
  uint16_t bits = U16(dib, 14);
  uint32_t compression = U32(dib, 16), used = U32(dib, 32);
  if (header < 40 || header > dib.size()) return false;
  if (width < 1 || width > 16384 || height == 0 || height < -16384 || height > 16384) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) return false;
  uint64_t colors = bits <= 8 ? (used ? used : (1u << bits)) : used;
  if (colors > 256) return false;
  uint64_t masks = compression == 3 ? 12 : 0;
  uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  return header + masks + colors * 4 + stride * rows <= dib.size();
}

// Object slots as the player keeps them: a creation takes the lowest free
// one; a selection or deletion must name a live one.
class Objects {
 public:
  explicit Objects(uint16_t count) : live_(count, false) {}
  bool Create() {
    for (size_t i = 0; i < live_.size(); ++i)
      if (!live_[i]) return live_[i] = true;
    return false;
  }
  bool Use(uint16_t index, bool remove) {
    if (index >= live_.size() || !live_[index]) return false;
    if (remove) live_[index] = false;
    return true;
  }

 private:
  std::vector<bool> live_;
};

// Whether one record's parameters (`p`, in words) are sound.
bool SoundRecord(uint16_t function, std::span<const uint8_t> p, Objects& objects) {
  size_t words = p.size() / 2;
  for (const Fixed& f : kFixed)
    if (f.function == function) return words >= f.words;
  auto word = [&](size_t i) { return U16(p, 2 * i); };
  switch (function) {
    case kCreateBrush: return words >= 4 && objects.Create();
    case kCreatePen: return words >= 5 && objects.Create();
    case kCreateFont: return words >= 25 && objects.Create();  // the whole 50-byte font record
    case kSelectObject: return words >= 1 && objects.Use(word(0), false);
    case kDeleteObject: return words >= 1 && objects.Use(word(0), true);
    case kPolygon:
    case kPolyline: return words >= 1 && 1 + 2 * static_cast<size_t>(word(0)) <= words;
    case kPolyPolygon: {
      if (words < 1) return false;
      size_t n = word(0), points = 0;
      if (1 + n > words) return false;
      for (size_t i = 0; i < n; ++i) points += word(1 + i);
      return 1 + n + 2 * points <= words;
    }
    case kTextOut: return words >= 1 && 1 + (static_cast<size_t>(word(0)) + 1) / 2 + 2 <= words;
    case kExtTextOut: {
      if (words < 4) return false;
      size_t rect = (word(3) & 0x0006) ? 4 : 0;  // ETO_OPAQUE or ETO_CLIPPED
      return 4 + rect + (static_cast<size_t>(word(2)) + 1) / 2 <= words;
    }
    case kStretchDib: return words > 11 && SoundDib(p.subspan(22));
    case kDibStretchBlt: return words > 10 && SoundDib(p.subspan(20));
    case kDibBitBlt: return words > 8 && SoundDib(p.subspan(16));
    case kSetDibits: return words > 9 && SoundDib(p.subspan(18));
    default: return false;
  }
}

}  // namespace

bool ParseWmf(std::span<const uint8_t> file, Wmf* out) {
  if (file.size() >= 4 && U32(file, 0) == kPlaceableKey) {
    if (file.size() < kPlaceableSize) return false;
    file = file.subspan(kPlaceableSize);
  }
  if (file.size() < kHeaderSize) return false;
  uint16_t type = U16(file, 0), headerWords = U16(file, 2), version = U16(file, 4);
  uint32_t sizeWords = U32(file, 6);
  if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0300 && version != 0x0100)) return false;
  if (sizeWords < kHeaderSize / 2 || sizeWords > file.size() / 2) return false;
  std::span<const uint8_t> body = file.first(static_cast<size_t>(sizeWords) * 2);
  // Records: a 32-bit size in words (3 at least), a 16-bit function, then the
  // parameters; the record of function 0 ends the metafile.
  size_t at = kHeaderSize;
  out->extentX = out->extentY = 0;
  Objects objects(U16(file, 10));
  bool ended = false;
  while (at + 6 <= body.size()) {
    uint32_t words = U32(body, at);
    uint16_t function = U16(body, at + 4);
    if (words < 3 || words > (body.size() - at) / 2) return false;
    if (function == 0) {
      ended = true;
      break;
    }
    if (!SoundRecord(function, body.subspan(at + 6, static_cast<size_t>(words) * 2 - 6), objects)) return false;
    if (function == kSetWindowExt && out->extentX == 0) {
      out->extentY = static_cast<int16_t>(U16(body, at + 6));  // parameters in reverse: y, x
      out->extentX = static_cast<int16_t>(U16(body, at + 8));
    }
    at += static_cast<size_t>(words) * 2;
  }
  if (!ended) return false;
  out->bits.assign(body.begin(), body.end());
  return true;
}

}  // namespace qi
