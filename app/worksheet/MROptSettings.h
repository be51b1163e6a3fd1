// MROptSettings: what the response optimizer dialogs remember for one worksheet:
// the responses to optimize with the goal record of each, an optional starting
// point and the output options. The worksheet's design holder owns at most one
// object; the dialogs edit a copy, the command generator turns an accepted copy
// into session command text and the worksheet file keeps it as record 19. The
// object lives with the holder, below the file layer that reads and writes it.
//
// Numbers the user typed stay text (at most 15 characters) and are copied
// unchanged into the generated command; only the setup dialog checks them.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

constexpr size_t kMROptLabelSize = 64;  // szLabel, terminator included
constexpr size_t kMROptValueSize = 16;  // each typed value, terminator included
constexpr size_t kMROptLongestValue = kMROptValueSize - 1;
constexpr size_t kMROptResponseSize = 156;
constexpr size_t kMROptWords = 10;  // the scalar fields of MROptSettings

// The goal record of one response, 156 bytes, kept and stored byte for byte (the
// file form is written field by field, little-endian).
struct MROptResponse {
  UINT4 i4Column = 0;                   // 0-3   response column number
  char szLabel[kMROptLabelSize] = {};   // 4-67  "C%-5lu" and the column's name
  INT4 bSelected = 0;                   // 68-71 selected for optimization
  char szLower[kMROptValueSize] = {};   // 72-87 minimum acceptable value, as typed
  char szUpper[kMROptValueSize] = {};   // 88-103 maximum acceptable value
  char szTarget[kMROptValueSize] = {};  // 104-119
  char szImportance[kMROptValueSize] = {};  // 120-135
  char szWeight[kMROptValueSize] = {};  // 136-151
  INT4 i4Goal = 0;                      // 152-155 1 minimize, 2 target, 3 maximize
};
static_assert(sizeof(MROptResponse) == kMROptResponseSize, "the goal record is 156 bytes");
static_assert(offsetof(MROptResponse, bSelected) == 68 && offsetof(MROptResponse, szLower) == 72 &&
                  offsetof(MROptResponse, szWeight) == 136 && offsetof(MROptResponse, i4Goal) == 152,
              "the goal record's fields sit at their documented offsets");

struct MROptSettings {
  MBOOL bStoreDesirability = 0;  // store the composite desirability in a new named column
  MBOOL bOptimizationPlot = 1;   // show the interactive optimization plot
  MBOOL bContourPlot = 0;        // contour plot of the stored desirability
  MBOOL bSurfacePlot = 0;        // surface plot of the stored desirability
  MBOOL bStartValues = 0;        // a starting point is given
  INT4 i4ContourX = 0;           // factor indices, counted from 0, of the plots' axes
  INT4 i4ContourY = 0;
  INT4 i4SurfaceX = 0;
  INT4 i4SurfaceY = 0;
  INT4 i4ResponseCount = 0;      // selected responses, 2 to 10 once accepted
  std::vector<std::string> startValues;  // the text typed for factor k at position k
  std::vector<MROptResponse> responses;  // at most one record per response column
};

// A new object: both lists empty, then the defaults of mMROptSettingsReset. None
// when memory runs out.
std::unique_ptr<MROptSettings> mMROptSettingsInit();
// A new object with the ten scalar fields, every record and every starting value
// of the source, in order. None when memory runs out.
std::unique_ptr<MROptSettings> mMROptSettingsCopy(const MROptSettings& source);
// The ten scalar fields to their defaults (the plot on, the rest 0) and room for 5
// records and factorCount texts; existing records and texts stay.
void mMROptSettingsReset(MROptSettings& settings, size_t factorCount = 0);
// Removes every record and every starting value.
void mMROptSettingsClear(MROptSettings& settings);
// Clears the object and releases it.
void mMROptSettingsFree(std::unique_ptr<MROptSettings>& settings);
// Index of the record of the column, searching from the front; -1 when none.
INT4 mMROptSettingsFindResponse(const MROptSettings& settings, UINT4 column);
// The record at an index below the record count.
const MROptResponse& mMROptSettingsGetResponse(const MROptSettings& settings, size_t index);
MROptResponse& mMROptSettingsGetResponse(MROptSettings& settings, size_t index);
// Replace or append: removes the record of the same column if there is one (the
// records behind it move up) and appends a copy at the end.
void mMROptSettingsSetResponse(MROptSettings& settings, const MROptResponse& record);

// The record the setup dialog makes for a selected response not set up before:
// the column, its list entry as the label (cut to 63 characters), selected, goal
// 2 (target), empty lower, target and upper, weight "1" and importance "1".
MROptResponse mMROptResponseDefaults(UINT4 column, std::string_view label);
// Stores text in a fixed field: cut to the field's size less one and terminated.
void mMROptSetText(char* field, size_t size, std::string_view text);
template <size_t N>
void mMROptSetText(char (&field)[N], std::string_view text) {
  mMROptSetText(field, N, text);
}
// The text of a fixed field, up to its terminator or its end.
template <size_t N>
std::string_view mMROptText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string_view(field, n);
}
