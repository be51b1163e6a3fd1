// The editor's colour table (see EditorColors.h).
#define QVX_MODULE "GEColor"  // the source name the base library's assertions show
#include "editor/EditorColors.h"

#include <cmath>
#include <cstdio>

#include "GraphLibraryState.h"
#include "GraphPalette.h"
#include "GraphPreferences.h"
#include "editor/EditorBook.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GEColorTable& T() { return mEditorState().colors; }

constexpr UINT4 kGraphicsSection = 8000;
constexpr UINT4 kFirstColorKey = 8029;  // "Color16"; "Color31" is 8044
constexpr UINT4 kDefaultCustom = 0x808080;

// The assertion only reports; the false result is what makes callers return before they index the
// table.
bool CheckIndex(INT2 index) {
  if (index >= 0 && index < MAX_COLOR_INDEX) return true;
  mAssert("(0 <= i2Index) && (i2Index < MAX_COLOR_INDEX )", QVX_MODULE, __LINE__, MFALSE, 0);
  return false;
}
}  // namespace

void mGEGetColorRGB(INT2 index, float* r, float* g, float* b) {
  *r = *g = *b = 0;
  if (!CheckIndex(index)) return;
  *r = T().rgb[index][0];
  *g = T().rgb[index][1];
  *b = T().rgb[index][2];
}

INT2 mGEGetColorIndexFromRGB(float r, float g, float b) {
  // The comparison is strict and per channel, so rounding of byte colours still matches: 128/255
  // is 0.502, within 0.0039 of the table's 0.5, and dark red (128, 0, 0) finds entry 8.
  constexpr float kNear = 0.003921569F;  // 1/255
  const float want[3] = {r, g, b};
  for (INT2 i = 0; i < MAX_COLOR_INDEX; ++i) {
    bool same = true;
    for (int c = 0; c < 3; ++c) same = same && std::fabs(T().rgb[i][c] - want[c]) < kNear;
    if (same) return i;
  }
  INT2 best = 1;
  // 3.0 is the largest sum three channels in 0..1 can differ by. With the initial table, (0.9,
  // 0.9, 0.9) gives entry 15 at a distance of about 0.44, although white is only 0.3 away.
  float bestDistance = 3.0F;
  for (INT2 i = 1; i < MAX_COLOR_INDEX; ++i) {
    float d = 0;
    for (int c = 0; c < 3; ++c) d += std::fabs(T().rgb[i][c] - want[c]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void mGEInstallColorMap() {
  // Without a driver segment only the table holds the colours, so this has to be called again once
  // the driver exists.
  if (mDLShowExistenceOf("?driver", "self") != 1) return;
  mDLOpenSegment("?driver");
  mDLSetColorMapByValue("RGB", MAX_COLOR_INDEX, &T().rgb[0][0]);
  mDLCloseSegment();
}

// Only the float triples change here. The Windows values in custom, which mGESaveCustomColors
// writes, have to be set separately.
void mGEUpdateCustomColors(const float (*triples)[3], INT4 apply) {
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) T().rgb[kFirstCustomColor + i][c] = triples[i][c];
  if (!apply) return;
  mGEInstallColorMap();
  mGraphSetPaletteEntries(kFirstCustomColor, 16, triples);
}

// Red is the low byte: 0x00FF8000 gives red 0, green 128/255 = 0.502 and blue 1.
void mGEColorValueToRGB(UINT4 value, float rgb[3]) {
  rgb[0] = static_cast<float>(value & 0xFF) / 255.0F;
  rgb[1] = static_cast<float>((value >> 8) & 0xFF) / 255.0F;
  rgb[2] = static_cast<float>((value >> 16) & 0xFF) / 255.0F;
}

void mGELoadCustomColors() {
  float triples[16][3];
  for (UINT4 i = 0; i < 16; ++i) {
    const UINT4 value = mGetProfileColor(kGraphicsSection, kFirstColorKey + i, kDefaultCustom);
    T().custom[i] = value;
    mGEColorValueToRGB(value, triples[i]);
  }
  // With apply 0 just the table is filled; the driver sees these colours at the next
  // mGEInstallColorMap.
  mGEUpdateCustomColors(triples, 0);
}

void mGESaveCustomColors() {
  for (UINT4 i = 0; i < 16; ++i) mSetProfileColor(kGraphicsSection, kFirstColorKey + i, T().custom[i]);
}

void mGESetColorRecord(INT2 index, INT4* colorSet, INT2* color) {
  if (!CheckIndex(index)) return;
  *colorSet = 1;
  *color = index;
}
