// The editor's colour table: 32 RGB entries, 0 to 15 fixed and 16 to 31 the
// user's custom colours, which "?driver" gets as its colour map and which the
// preferences keep as Windows colour values (0x00BBGGRR).
#pragma once
#include "qvxgebook.h"
#include "qvxgraf.h"

inline constexpr INT2 MAX_COLOR_INDEX = 32;
inline constexpr INT2 kFirstCustomColor = 16;

struct GEColorTable {
  float rgb[MAX_COLOR_INDEX][3] = {
      {1, 1, 1},       {0, 0, 0},       {1, 0, 0},       {0, 1, 0},         {0, 0, 1},       {0, 1, 1},
      {1, 0, 1},       {1, 1, 0},       {0.5F, 0, 0},    {0, 0.5F, 0},      {0, 0, 0.5F},    {0, 0.5F, 0.5F},
      {0.5F, 0, 0.5F}, {0.5F, 0.5F, 0}, {0.5F, 0.5F, 0.5F}, {0.753F, 0.753F, 0.753F},
      {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F},
      {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F},
      {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F},
      {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.5F}};
  // The custom colours as Windows colour values (the system colour chooser's too).
  UINT4 custom[16] = {0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080,
                      0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080};
};

// The entry's triple; an index outside 0..31 fires the assertion and gives black.
// This and the next two are exported for the host's brushing colour.
QVXGRAF_API void mGEGetColorRGB(INT2 index, float* r, float* g, float* b);
// The first entry within 1/255 in every channel, else the nearest of 1..31 by the
// sum of the absolute differences (ties keep the lower index; white never wins).
QVXGRAF_API INT2 mGEGetColorIndexFromRGB(float r, float g, float b);
// Entries 16..31 = the 16 triples; with `apply`, "?driver" gets the whole map
// again and the window code's palette the custom entries.
QVXGRAF_API void mGEUpdateCustomColors(const float (*triples)[3], INT4 apply);
// Gives "?driver" the 32 entries as its colour map.
void mGEInstallColorMap();
// The custom colours from the preferences "Color16" to "Color31" (default
// 0x808080), and back to them.
void mGELoadCustomColors();
void mGESaveCustomColors();
// A Windows colour value as a triple (each byte / 255).
void mGEColorValueToRGB(UINT4 value, float rgb[3]);
// Sets the colour of the record's pair (set flag 1 and the index) after the check.
void mGESetColorRecord(INT2 index, INT4* colorSet, INT2* color);
