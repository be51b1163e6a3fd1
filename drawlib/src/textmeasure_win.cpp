// The one window-system piece of the core: measuring a TrueType face. The text
// is measured through a memory device context at a large em and scaled, so the
// result does not depend on any window or its pixel size.
#include <windows.h>

#include <cstring>
#include <string>

namespace qd {

// Width of `text` in ems of the face; false when no font could be made.
bool MeasureTextEm(const std::string& face, const std::string& text, double* widthEm) {
  const int kEm = 2048;
  *widthEm = 0;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -kEm;  // negative: the em height, not the cell height
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {0, 0};
  BOOL ok = text.empty() || GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  if (!ok) return false;
  *widthEm = static_cast<double>(size.cx) / kEm;
  return true;
}

}  // namespace qd
