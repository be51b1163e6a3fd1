// The one window-system piece of the core: measuring a TrueType face. The text
// is measured through a memory device context at a large em and scaled, so the
// result does not depend on any window or its pixel size.
#include <windows.h>

#include <cstring>
#include <string>

namespace qd {
namespace {

constexpr int kEm = 2048;

// The memory device context with the font of the face measured last, kept for
// the next measure: a graph measures some forty labels, most in one face, and
// making the context and the font costs far more than the measure itself. Kept
// to the end of the process, as the library's other caches are.
struct Measurer {
  HDC dc = nullptr;
  HFONT font = nullptr;  // selected in dc
  std::string face;
};

Measurer& M() {
  static Measurer m;
  return m;
}

// The context with the face's font selected; null when no context or font could
// be made.
HDC ContextFor(const std::string& face) {
  Measurer& m = M();
  if (!m.dc) m.dc = CreateCompatibleDC(nullptr);
  if (!m.dc) return nullptr;
  if (m.font && m.face == face) return m.dc;
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -kEm;  // negative: the em height, not the cell height
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) return nullptr;
  SelectObject(m.dc, font);
  if (m.font) DeleteObject(m.font);  // no longer selected
  m.font = font;
  m.face = face;
  return m.dc;
}

}  // namespace

// Width of `text` in ems of the face; false when no font could be made.
bool MeasureTextEm(const std::string& face, const std::string& text, double* widthEm) {
  *widthEm = 0;
  HDC dc = ContextFor(face);
  if (!dc) return false;
  SIZE size = {0, 0};
  BOOL ok = text.empty() || GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (!ok) return false;
  *widthEm = static_cast<double>(size.cx) / kEm;
  return true;
}

}  // namespace qd
