// The default TrueType font table: the screen's TrueType families (see TrueTypeFonts.h).
#include "graph/engine/tools/TrueTypeFonts.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "qvxservice.h"

namespace {

// Font names are looked up by name or by position in one sorted list. Table builds the list from
// the screen's fonts on first use and keeps it for the rest of the run, so a position stays valid
// but a font installed later does not appear. Callers reach the lookups through the service slot,
// which can hold a replacement object.
constinit ServiceSlot<TrueTypeFonts> g_fonts;

int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM list) {
  if (type & TRUETYPE_FONTTYPE) reinterpret_cast<std::vector<std::string>*>(list)->emplace_back(font->lfFaceName);
  // A non-zero return keeps the enumeration going, also after a font that was passed over.
  return 1;
}

const std::vector<std::string>& Table() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> names;
    HDC dc = GetDC(nullptr);
    LOGFONTA any{};
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &any, AddFont, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, dc);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    // Enumerating with DEFAULT_CHARSET can report a family once for each character set. The
    // removal compares neighbours only, so it needs the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }();
  return table;
}

}  // namespace

TrueTypeFonts& mTrueTypeFonts() { return g_fonts.get(); }
void mSetTrueTypeFonts(TrueTypeFonts* fonts) { g_fonts.install(fonts); }

INT4 TrueTypeFonts::mGetTrueTypePosition(std::string_view name) {
  const auto& table = Table();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == name) return static_cast<INT4>(i);
  return -1;
}

std::string TrueTypeFonts::mGetTrueTypeName(INT4 position) {
  const auto& table = Table();
  return position >= 0 && static_cast<size_t>(position) < table.size() ? table[static_cast<size_t>(position)]
                                                                       : std::string();
}
