// The table of installed TrueType font names (see TrueTypeTable.h).
#include "shell/TrueTypeTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "graph/engine/tools/TrueTypeFonts.h"

namespace {

using TrueTypeName = std::array<char, kTrueTypeNameSize>;

// Filled and sorted by mBuildTrueTypeFontTable. A position is an index into it and, like a name
// pointer, holds only until the table is rebuilt or freed.
std::vector<TrueTypeName> g_table;

bool Listed(const ENUMLOGFONTA* font, const TEXTMETRICA* metrics, DWORD type) {
  return (type & TRUETYPE_FONTTYPE) && metrics->tmAscent > metrics->tmInternalLeading && font;
}

// The first pass only counts, through the pointer passed as the enumeration's parameter. It uses
// the same Listed test as CopyFamily, so that the count fits the entries copied. Returning 1 goes
// on to the next family.
int CALLBACK CountFamily(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM count) {
  if (Listed(reinterpret_cast<const ENUMLOGFONTA*>(font), metrics, type)) ++*reinterpret_cast<size_t*>(count);
  return 1;
}

// Copies the family's name into the next entry; a full table or a full name too
// long for an entry ends the enumeration.
int CALLBACK CopyFamily(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM limit) {
  const auto* family = reinterpret_cast<const ENUMLOGFONTA*>(font);
  if (!Listed(family, metrics, type)) return 1;
  // The limit is the first pass's count, reached early only if the second pass meets more families
  // than the first did.
  if (g_table.size() >= static_cast<size_t>(limit)) {
    mAssert("igTrueTypeTableEntriesUsedCt < igTrueTypeTableCt", "TrueTypeTable", __LINE__, MFALSE, 0);
    return 0;
  }
  // The full name is what is measured, but the face name is what is stored. strnlen keeps the
  // search inside the field when it has no terminator.
  if (strnlen(reinterpret_cast<const char*>(family->elfFullName), sizeof family->elfFullName) >= kTrueTypeNameSize) {
    mAssert("mStrLen( (char*)lplf->elfFullName ) < sizeof ( TTNAME )", "TrueTypeTable", __LINE__, MFALSE, 0);
    return 0;
  }
  TrueTypeName entry{};
  lstrcpynA(entry.data(), font->lfFaceName, static_cast<int>(entry.size()));
  g_table.push_back(entry);
  return 1;
}

// The graph engine's view of the table.
class ProgramTrueTypeFonts final : public TrueTypeFonts {
 public:
  INT4 mGetTrueTypePosition(std::string_view name) override {
    // The view need not end in a zero, so it is copied into a string first. The leading :: picks
    // the table's function; without it the name would mean this method.
    return ::mGetTrueTypePosition(std::string(name).c_str());
  }
  std::string mGetTrueTypeName(INT4 position) override {
    // The range is checked before narrowing to INT2; otherwise 65536 would turn into 0 and name
    // the first font.
    const char* name = position >= 0 && position <= 0x7FFF ? ::mGetTrueTypeName(static_cast<INT2>(position)) : nullptr;
    return name ? name : "";
  }
};
ProgramTrueTypeFonts g_engineFonts;

}  // namespace

// Swapping with an empty vector gives the memory back, which clear() would not do.
void mFreeTrueTypeFontTable() { std::vector<TrueTypeName>().swap(g_table); }

void mBuildTrueTypeFontTable(HWND window) {
  // The old table goes first, so a window without a display context leaves an empty table, not an
  // outdated one.
  mFreeTrueTypeFontTable();
  const HDC dc = GetDC(window);
  if (!dc) return;
  size_t count = 0;
  // A null family name enumerates one font of each installed family.
  EnumFontFamiliesA(dc, nullptr, reinterpret_cast<FONTENUMPROCA>(&CountFamily), reinterpret_cast<LPARAM>(&count));
  if (count > 0) {
    g_table.reserve(count);
    EnumFontFamiliesA(dc, nullptr, reinterpret_cast<FONTENUMPROCA>(&CopyFamily), static_cast<LPARAM>(count));
  }
  ReleaseDC(window, dc);
  if (g_table.size() > 1)
    std::sort(g_table.begin(), g_table.end(),
              [](const TrueTypeName& a, const TrueTypeName& b) { return lstrcmpA(a.data(), b.data()) < 0; });
}

INT4 mGetTrueTypeCount() { return static_cast<INT4>(g_table.size()); }

const char* mGetTrueTypeName(INT2 index) {
  if (index < 0 || static_cast<size_t>(index) >= g_table.size()) return nullptr;
  return g_table[static_cast<size_t>(index)].data();
}

INT2 mGetTrueTypePosition(const char* name) {
  if (g_table.empty() || !name || !*name) return -1;
  // A plain search from the start: the table is sorted by lstrcmpA, whose order differs from that
  // of strcmp, so a binary search with strcmp could miss names. The bound keeps the result within
  // INT2.
  for (size_t i = 0; i < g_table.size() && i <= 0x7FFF; ++i)
    if (std::strcmp(g_table[i].data(), name) == 0) return static_cast<INT2>(i);
  return -1;
}

void mFGetTrueTypeName(const INT4& index, FSTRING text, INT4& length) {
  const char* name = index >= 0 && index <= 0x7FFF ? mGetTrueTypeName(static_cast<INT2>(index)) : nullptr;
  mFStringSet(text, text.lLength, name ? name : "");
  // The length is that of the name itself, whatever the size of text.
  length = name ? static_cast<INT4>(std::strlen(name)) : 0;
}

void mFGetTrueTypePosition(FSTRING name, INT4& position) {
  // Room for the 512 characters taken at most and the terminator.
  char buffer[513] = "";
  mFStringGet(name, std::min<INT4>(name.lLength, 512), buffer, sizeof buffer, MTRUE);
  position = mGetTrueTypePosition(buffer);
}

void mInstallTrueTypeFonts() { mSetTrueTypeFonts(&g_engineFonts); }
