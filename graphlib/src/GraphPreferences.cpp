// The graph preferences (see GraphPreferences.h).
#include "GraphPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GraphLibraryState.h"
#include "qvxgraf.h"

namespace {
// Moves the graph preferences between the host's preference set, the live record and the library
// state. One table describes the fields, and loading, clamping and saving all walk it, passing
// each value as a double. Loading and saving work on one page of the live record at a time; values
// take effect in the library when mGraphApplyPreferences copies them to its state, so it has to
// follow a change of the live record. Colours are kept apart from the record, as "red,green,blue"
// text under keys the caller names.
constexpr UINT4 kGraphicsSection = 8000;

enum class Kind { kInt2, kInt4, kBool, kReal };

// One field of the record: its key, type, place, page, whether the pages write it
// back, and the range it is clamped to when loaded (a choice out of range gives
// its default instead).
struct Field {
  UINT4 key;
  Kind kind;
  size_t offset;
  GraphPrefPage page;
  bool written;
  // Bounds are inclusive, and are doubles so that one pair serves the integer, flag and float
  // fields alike.
  double low, high;
  bool choice;
};

constexpr GraphPrefPage G = GraphPrefPage::kGraphics;
constexpr GraphPrefPage E = GraphPrefPage::kEditing;
constexpr double kPlace = 32767;  // palette places and sizes stay within 16-bit screen coordinates

// The kind must match the member's C type, because Get and Put copy as many bytes as the kind
// implies at that offset: an INT2, a float, or an INT4 for both kInt4 and kBool.
#define QVX_FIELD(key, kind, name, page, written, low, high, choice) \
  Field { key, Kind::kind, offsetof(GRAPHPREFS, name), page, written, low, high, choice }
// A row is enough to have a field loaded and clamped, and saved if marked as written;
// mGraphApplyPreferences needs its own line for any value the library state uses.
constexpr Field kFields[] = {
    QVX_FIELD(8003, kInt4, XAttributePalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8004, kInt4, YAttributePalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8005, kInt4, XToolPalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8006, kInt4, YToolPalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8007, kInt4, XBrushingPalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8008, kInt4, YBrushingPalette, E, true, -kPlace, kPlace, false),
    QVX_FIELD(8009, kInt4, WidthBrushingPalette, E, true, 1, kPlace, false),
    QVX_FIELD(8010, kInt4, HeightBrushingPalette, E, true, 1, kPlace, false),
    QVX_FIELD(8013, kBool, AttributePaletteVisible, E, true, 0, 1, false),
    QVX_FIELD(8014, kBool, ToolPaletteVisible, E, true, 0, 1, false),
    QVX_FIELD(8015, kBool, BrushingPaletteVisible, E, true, 0, 1, false),
    QVX_FIELD(8001, kReal, MovementThreshold, E, true, 0, 0.05, false),
    QVX_FIELD(8002, kReal, SelectionProximity, E, true, 0.05, 1, false),
    QVX_FIELD(8011, kBool, RetainToolAfterDrawing, E, true, 0, 1, false),
    QVX_FIELD(8012, kBool, GammaCorrection, G, true, 0, 1, false),
    QVX_FIELD(8028, kBool, ConfirmCloseAll, G, true, 0, 1, false),
    QVX_FIELD(8016, kInt2, PromptBeforeClose, G, true, 0, 2, true),
    QVX_FIELD(8017, kInt2, WhenTooManyGraphs, G, true, 0, 2, true),
    QVX_FIELD(8025, kInt2, MaxGraphCt, G, true, 1, 100, false),
    QVX_FIELD(8026, kInt2, CtBetweenResets, G, false, 1, 32767, false),
    QVX_FIELD(8018, kInt4, GDIRequired, G, false, 0, 100, false),
    QVX_FIELD(8027, kReal, MinRealMemoryRequired, G, false, 0, 4096, false),
    QVX_FIELD(8021, kBool, PrintTextBlack, G, true, 0, 1, false),
    QVX_FIELD(8022, kBool, PrintFillsBlackOnWhite, G, true, 0, 1, false),
    QVX_FIELD(8023, kBool, PrintLinesBlack, G, true, 0, 1, false),
    QVX_FIELD(8024, kBool, PrintMarkersBlack, G, true, 0, 1, false),
    QVX_FIELD(8061, kBool, PrintUsingMetafiles, G, true, 0, 1, false),
};
#undef QVX_FIELD
// Kept out of the table because its sense is reversed: the stored flag suppresses what
// MetafileFormat turns on.
constexpr UINT4 kSuppressMetafileFormat = 8062;

unsigned char* At(GRAPHPREFS& prefs, const Field& f) { return reinterpret_cast<unsigned char*>(&prefs) + f.offset; }

// A double holds INT2, INT4 and float values exactly, so Get followed by Put does not alter a
// number.
double Get(GRAPHPREFS& prefs, const Field& f) {
  unsigned char* p = At(prefs, f);
  switch (f.kind) {
    case Kind::kInt2: { INT2 v; std::memcpy(&v, p, sizeof v); return v; }
    case Kind::kReal: { float v; std::memcpy(&v, p, sizeof v); return v; }
    default: { INT4 v; std::memcpy(&v, p, sizeof v); return v; }
  }
}

// The casts need a value that fits the member's type; the callers pass it through Clamped first,
// and the table's ranges stay within those types.
void Put(GRAPHPREFS& prefs, const Field& f, double value) {
  unsigned char* p = At(prefs, f);
  switch (f.kind) {
    case Kind::kInt2: { const INT2 v = static_cast<INT2>(value); std::memcpy(p, &v, sizeof v); break; }
    case Kind::kReal: { const float v = static_cast<float>(value); std::memcpy(p, &v, sizeof v); break; }
    case Kind::kBool: { const INT4 v = value != 0 ? 1 : 0; std::memcpy(p, &v, sizeof v); break; }
    default: { const INT4 v = static_cast<INT4>(value); std::memcpy(p, &v, sizeof v); break; }
  }
}

// The stored value, clamped; the default when it cannot be read or is no number.
double Clamped(const Field& f, double value, double fallback) {
  // Tested first because NaN compares false with both bounds and would pass the range test below.
  if (!std::isfinite(value)) return fallback;
  // A quantity goes to the nearest bound, so a MaxGraphCt of 250 becomes 100; a choice such as
  // PromptBeforeClose has no meaningful nearest value, so 5 gives the default.
  if (value < f.low || value > f.high) return f.choice ? fallback : std::clamp(value, f.low, f.high);
  return value;
}

bool ReadItem(MHANDLE preferences, UINT4 key, INT4 type, PREFDATA& data) {
  data.type = type;
  // A null preference set counts as a failed read, which makes the callers fall back to the
  // default.
  return preferences && mPREF_GetItemValue(preferences, kGraphicsSection, key, &data) == PREF_OK;
}

// The preference set gives the record's value back when the key is missing: the
// record carries the default in.
double ReadField(MHANDLE preferences, const Field& f, double fallback) {
  PREFDATA data{};
  switch (f.kind) {
    case Kind::kBool:
      data.value.b = fallback != 0 ? 1 : 0;
      // Any nonzero stored flag is read as 1.
      return ReadItem(preferences, f.key, PREF_BOOL, data) ? (data.value.b != 0 ? 1 : 0) : fallback;
    case Kind::kReal:
      data.value.d = fallback;
      return ReadItem(preferences, f.key, PREF_DOUBLE, data) ? data.value.d : fallback;
    default:
      data.value.l = static_cast<INT4>(fallback);
      // INT2 fields are read as longs as well, so a stored value too large for 16 bits reaches
      // Clamped whole instead of being cut off first.
      return ReadItem(preferences, f.key, PREF_LONG, data) ? data.value.l : fallback;
  }
}

// Uses the same item type for each kind as ReadField, so a saved value can be read back; the two
// must change together.
void WriteField(MHANDLE preferences, const Field& f, double value) {
  PREFDATA data{};
  switch (f.kind) {
    case Kind::kBool: data.type = PREF_BOOL; data.value.b = value != 0 ? 1 : 0; break;
    case Kind::kReal: data.type = PREF_DOUBLE; data.value.d = value; break;
    default: data.type = PREF_LONG; data.value.l = static_cast<INT4>(value); break;
  }
  mPREF_SetItemValue(preferences, kGraphicsSection, f.key, &data);
}
}  // namespace

GraphPreferenceState& mGraphPreferenceState() {
  static GraphPreferenceState state;
  // Created on first use and shared by the pages, the dialogs and the functions here.
  return state;
}

void mGraphClampPreferences(GRAPHPREFS& prefs) {
  GRAPHPREFS defaults{};
  // Goes over both pages' fields, also those that are not saved; a typed "nan" is replaced by the
  // record's default.
  for (const Field& f : kFields) Put(prefs, f, Clamped(f, Get(prefs, f), Get(defaults, f)));
}

void mGraphLoadPreferencePage(MHANDLE preferences, GraphPrefPage page) {
  GRAPHPREFS& live = mGraphPreferenceState().live;
  GRAPHPREFS defaults{};
  for (const Field& f : kFields) {
    // Fields of the other page keep their live values, so each page can be loaded on its own.
    if (f.page != page) continue;
    const double fallback = Get(defaults, f);
    // The default serves twice: for a key that cannot be read, and for a stored value that Clamped
    // rejects.
    Put(live, f, Clamped(f, ReadField(preferences, f, fallback), fallback));
  }
  if (page == GraphPrefPage::kGraphics) {
    PREFDATA data{};
    // An unreadable flag counts as not suppressed, so MetafileFormat is then 1.
    const bool suppress = ReadItem(preferences, kSuppressMetafileFormat, PREF_BOOL, data) && data.value.b != 0;
    live.MetafileFormat = suppress ? 0 : 1;
  }
}

void mGraphSavePreferencePage(MHANDLE preferences, GraphPrefPage page) {
  if (!preferences) return;
  GRAPHPREFS& live = mGraphPreferenceState().live;
  // Fields not marked as written, such as GDIRequired, are read from the preference set but not
  // put back by this loop.
  for (const Field& f : kFields)
    if (f.page == page && f.written) WriteField(preferences, f, Get(live, f));
}

void mGraphApplyPreferences() {
  // Reads the live record, not the working copy, so dialog edits have no effect before they are
  // committed. Both pages' values are copied whichever page changed.
  const GRAPHPREFS& p = mGraphPreferenceState().live;
  GraphLibraryState& s = mGraphLibraryState();
  s.maxGraphCt = p.MaxGraphCt;
  s.ctBetweenResets = p.CtBetweenResets;
  s.whenTooManyGraphs = p.WhenTooManyGraphs;
  s.promptBeforeClose = p.PromptBeforeClose;
  s.confirmCloseAll = p.ConfirmCloseAll != 0;
  s.minRealMemoryRequired = p.MinRealMemoryRequired;
  s.attributePaletteVisible = p.AttributePaletteVisible != 0;
  s.toolPaletteVisible = p.ToolPaletteVisible != 0;
  s.retainToolAfterDrawing = p.RetainToolAfterDrawing != 0;
  s.movementThreshold = p.MovementThreshold;
  s.selectionProximity = p.SelectionProximity;
  s.gammaCorrection = p.GammaCorrection != 0;
  s.writeMetafileFormat = p.MetafileFormat != 0;
}

UINT4 mGraphParseColor(const char* text, UINT4 fallback) {
  unsigned red = 0, green = 0, blue = 0;
  char rest = 0;
  // The final %c catches trailing text: "1,2,3x" converts four items and is refused, while
  // trailing blanks are skipped and accepted.
  if (!text || std::sscanf(text, " %u , %u , %u %c", &red, &green, &blue, &rest) != 3) return fallback;
  // This also refuses negative channels, since %u turns -1 into a very large number.
  if (red > 255 || green > 255 || blue > 255) return fallback;
  // Red is the lowest byte, as in a Windows COLORREF: "255,128,0" gives 255 + 32768 + 0 = 33023.
  return red + green * 256U + blue * 65536U;
}

std::string mGraphFormatColor(UINT4 color) {
  char text[32];
  // The inverse of mGraphParseColor: 33023 gives "255,128,0". The top byte is dropped.
  std::snprintf(text, sizeof text, "%u,%u,%u", color & 0xFFU, (color >> 8) & 0xFFU, (color >> 16) & 0xFFU);
  return text;
}

std::string mGraphCheckMaxGraphCt(const char* text, INT4 openGraphs, INT4& value) {
  char buffer[255] = {};
  // Null text is treated as empty, and longer text is cut to fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
  value = 0;
  // The value may already be set when the text is refused, so a caller must look at the returned
  // message before using it; an empty message means accepted.
  if (!mStringToNum(buffer, &value) || value < 1 || value > 100)
    return "The maximum number of graphs must be an integer between 1 and 100 inclusive.";
  // The limit may equal the number of open graphs but not go below it: with 12 open, 12 passes and
  // 10 is refused.
  if (openGraphs > value) return "The number of open graphs is already > " + std::to_string(value);
  return "";
}

// ------------------------------------------------------------------ exports
UINT4 mGetProfileColor(UINT4 sectionId, UINT4 keyId, UINT4 fallback) {
  PREFDATA data{};
  data.type = PREF_STRING;
  // The record carries the default in, as in ReadField, here in the text form the set stores.
  std::snprintf(data.value.sz, sizeof data.value.sz, "%s", mGraphFormatColor(fallback).c_str());
  const MHANDLE preferences = mGraphLibraryState().host.hPref;
  if (!preferences || mPREF_GetItemValue(preferences, sectionId, keyId, &data) != PREF_OK) return fallback;
  // Ends the text within the array before it is parsed, whatever the call left in the last byte.
  data.value.sz[sizeof data.value.sz - 1] = 0;
  return mGraphParseColor(data.value.sz, fallback);
}

void mSetProfileColor(UINT4 sectionId, UINT4 keyId, UINT4 color) {
  const MHANDLE preferences = mGraphLibraryState().host.hPref;
  // Without a preference set the colour is not kept, and a later mGetProfileColor gives its
  // caller's fallback.
  if (!preferences) return;
  PREFDATA data{};
  data.type = PREF_STRING;
  std::snprintf(data.value.sz, sizeof data.value.sz, "%s", mGraphFormatColor(color).c_str());
  mPREF_SetItemValue(preferences, sectionId, keyId, &data);
}

// These four read the live record, so a place or size still in the working copy is not seen;
// loading keeps the width and height at 1 or more.
INT4 mGetBrushPaletteX(void) { return mGraphPreferenceState().live.XBrushingPalette; }
INT4 mGetBrushPaletteY(void) { return mGraphPreferenceState().live.YBrushingPalette; }
INT4 mGetBrushPaletteWidth(void) { return mGraphPreferenceState().live.WidthBrushingPalette; }
INT4 mGetBrushPaletteHeight(void) { return mGraphPreferenceState().live.HeightBrushingPalette; }
