// The graph preferences: the GRAPHPREFS record with the key, type and default of
// every field, kept live (what the library uses) and as a working copy (what the
// preference dialogs edit), read from and written to section "Graphics" of the
// host's preference set, and colours stored as "red,green,blue" texts.
#pragma once
#include <cstddef>
#include <string>

#include "qvxbase.h"

// The documented record: palette places and sizes, editor settings, closing and
// printing settings. PromptBeforeClose to CtBetweenResets are 16-bit words at byte
// 64 (the embedding server hands over its PromptBeforeClose there).
struct GRAPHPREFS {
  INT4 XAttributePalette = 570, YAttributePalette = 175, XToolPalette = 570, YToolPalette = 45;
  INT4 XBrushingPalette = 3, YBrushingPalette = 43, WidthBrushingPalette = 100, HeightBrushingPalette = 82;
  INT4 AttributePaletteVisible = 1, ToolPaletteVisible = 1, BrushingPaletteVisible = 1;
  float MovementThreshold = 0.0125F, SelectionProximity = 0.1F;
  INT4 RetainToolAfterDrawing = 0, GammaCorrection = 1, ConfirmCloseAll = 1;
  INT2 PromptBeforeClose = 1, WhenTooManyGraphs = 0, MaxGraphCt = 15, CtBetweenResets = 30;
  INT4 GDIRequired = 10;
  float MinRealMemoryRequired = 2.0F;
  INT4 PrintTextBlack = 0, PrintFillsBlackOnWhite = 0, PrintLinesBlack = 0, PrintMarkersBlack = 0;
  INT4 PrintUsingMetafiles = 0;
  INT4 MetafileFormat = 1;  // not SuppressMetafileFormat: derived when loading, never written
};
static_assert(sizeof(GRAPHPREFS) == 104 && offsetof(GRAPHPREFS, PromptBeforeClose) == 64 &&
              offsetof(GRAPHPREFS, GDIRequired) == 72 && offsetof(GRAPHPREFS, MetafileFormat) == 100);

// The two pages of the record: the Graphics page and the graph editing page.
enum class GraphPrefPage { kGraphics, kEditing };

// The live record and the working copy, with each page's state.
struct GraphPreferenceState {
  GRAPHPREFS live;
  GRAPHPREFS working;
  bool pageChanged[2] = {};  // the page's dialog ended with OK
  bool pageToSave[2] = {};   // committed, not yet saved
  bool paletteLayoutRequest = false;
};
GraphPreferenceState& mGraphPreferenceState();

// Reads the page's fields from the preference set into the live record (each
// clamped to its range, a value outside a choice's range giving its default).
void mGraphLoadPreferencePage(MHANDLE preferences, GraphPrefPage page);
// Takes every field of the record into its range (a choice out of range, or a
// value that is not a number, becomes its default).
void mGraphClampPreferences(GRAPHPREFS& prefs);
// Writes the page's fields that are written back (Graphics: not CtBetweenResets,
// GDIRequired, MinRealMemoryRequired, SuppressMetafileFormat).
void mGraphSavePreferencePage(MHANDLE preferences, GraphPrefPage page);
// Hands the live record to the library's working values (window table, editor,
// drivers, printing).
void mGraphApplyPreferences();

// The colour of a "%u,%u,%u" text (red, green, blue, each 0 to 255) as red + green
// × 256 + blue × 65536; the fallback when the text does not hold three such numbers.
UINT4 mGraphParseColor(const char* text, UINT4 fallback);
std::string mGraphFormatColor(UINT4 color);

// The "GraphicsPrefDlg" maximum number of graphs, as typed: the message that
// refuses it ("" when it is taken), the number in `value`.
std::string mGraphCheckMaxGraphCt(const char* text, INT4 openGraphs, INT4& value);
