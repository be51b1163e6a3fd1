// The settings records of the design plot dialogs, as the worksheet's holder keeps
// them byte for byte (little-endian, every offset checked at compile time): one
// DOEFactPlotSettings per factorial plot (main effects, interaction, cube) and one
// DOERSPlotSettings per response-surface plot (contour, surface, overlaid
// contour). The plot command text reads them; the plot dialogs fill them.
#pragma once
#include <cstddef>
#include <vector>

#include "doe/design/DesignRecord.h"

inline constexpr size_t kDOEPlotResponses = 25;
inline constexpr size_t kDOEOverlaidResponses = 10;
inline constexpr size_t kDOEHoldFactors = 7;
// The holder's plot blocks, in the order of their worksheet file records (10 to 15).
inline constexpr size_t kDOEMainPlotSlot = 0, kDOECubePlotSlot = 1, kDOEInteractionPlotSlot = 2;
inline constexpr size_t kDOEContourPlotSlot = 3, kDOESurfacePlotSlot = 4, kDOEOverlaidPlotSlot = 5;

struct DOEFactPlotSettings {
  UINT4 u4PlotKind;  // 0 main effects, 1 interaction, 2 cube
  char szResponses[512];
  char szTitle[512];
  UINT4 u4ResponseCol[kDOEPlotResponses];
  UINT4 u4Responses;
  UINT4 u4FactorsChosen;
  UINT4 bDrawPlot;
  UINT4 bFactorChosen[kDOEMaxFactorEntries];
  UINT4 bFullMatrix;
  UINT4 bYMin;
  UINT4 bYMax;
  UINT4 bFittedMeans;
  UINT4 reserved;
  double dYMin;
  double dYMax;
};
static_assert(sizeof(DOEFactPlotSettings) == 1376);
static_assert(offsetof(DOEFactPlotSettings, szResponses) == 4);
static_assert(offsetof(DOEFactPlotSettings, szTitle) == 516);
static_assert(offsetof(DOEFactPlotSettings, u4ResponseCol) == 1028);
static_assert(offsetof(DOEFactPlotSettings, u4Responses) == 1128);
static_assert(offsetof(DOEFactPlotSettings, u4FactorsChosen) == 1132);
static_assert(offsetof(DOEFactPlotSettings, bDrawPlot) == 1136);
static_assert(offsetof(DOEFactPlotSettings, bFactorChosen) == 1140);
static_assert(offsetof(DOEFactPlotSettings, bFullMatrix) == 1340);
static_assert(offsetof(DOEFactPlotSettings, bYMin) == 1344);
static_assert(offsetof(DOEFactPlotSettings, bYMax) == 1348);
static_assert(offsetof(DOEFactPlotSettings, bFittedMeans) == 1352);
static_assert(offsetof(DOEFactPlotSettings, dYMin) == 1360);
static_assert(offsetof(DOEFactPlotSettings, dYMax) == 1368);

struct DOERSPlotSettings {
  UINT4 u4PlotKind;  // 0 contour, 1 surface, 2 overlaid contour
  UINT4 u4ContourMode;
  UINT4 u4HoldAt;
  UINT4 bCoded;
  UINT2 u2Response;
  UINT2 u2XFactor;
  UINT2 u2YFactor;
  UINT2 u2WireColor;
  UINT2 u2SurfaceColor;
  UINT2 reserved1;
  UINT4 u4Responses;
  UINT4 u4ResponseCol[kDOEOverlaidResponses];
  double dLowContour[kDOEOverlaidResponses];
  double dHighContour[kDOEOverlaidResponses];
  double dHold[kDOEHoldFactors];
  double dXMin;
  double dXMax;
  double dYMin;
  double dYMax;
  char szContourLevels[80];
  unsigned char reserved2[432];
  char szTitle[512];
  UINT4 bDrawPlot;
  UINT4 bDefaultsSet;
  UINT4 bAllPairs;
  UINT4 bLineTypes;
  UINT4 bBlackLines;
  UINT4 bXMin;
  UINT4 bXMax;
  UINT4 bYMin;
  UINT4 bYMax;
  UINT4 reserved3;
};
static_assert(sizeof(DOERSPlotSettings) == 1384);
static_assert(offsetof(DOERSPlotSettings, u4ContourMode) == 4);
static_assert(offsetof(DOERSPlotSettings, u4HoldAt) == 8);
static_assert(offsetof(DOERSPlotSettings, bCoded) == 12);
static_assert(offsetof(DOERSPlotSettings, u2Response) == 16);
static_assert(offsetof(DOERSPlotSettings, u2XFactor) == 18);
static_assert(offsetof(DOERSPlotSettings, u2YFactor) == 20);
static_assert(offsetof(DOERSPlotSettings, u2WireColor) == 22);
static_assert(offsetof(DOERSPlotSettings, u2SurfaceColor) == 24);
static_assert(offsetof(DOERSPlotSettings, u4Responses) == 28);
static_assert(offsetof(DOERSPlotSettings, u4ResponseCol) == 32);
static_assert(offsetof(DOERSPlotSettings, dLowContour) == 72);
static_assert(offsetof(DOERSPlotSettings, dHighContour) == 152);
static_assert(offsetof(DOERSPlotSettings, dHold) == 232);
static_assert(offsetof(DOERSPlotSettings, dXMin) == 288);
static_assert(offsetof(DOERSPlotSettings, dXMax) == 296);
static_assert(offsetof(DOERSPlotSettings, dYMin) == 304);
static_assert(offsetof(DOERSPlotSettings, dYMax) == 312);
static_assert(offsetof(DOERSPlotSettings, szContourLevels) == 320);
static_assert(offsetof(DOERSPlotSettings, szTitle) == 832);
static_assert(offsetof(DOERSPlotSettings, bDrawPlot) == 1344);
static_assert(offsetof(DOERSPlotSettings, bDefaultsSet) == 1348);
static_assert(offsetof(DOERSPlotSettings, bAllPairs) == 1352);
static_assert(offsetof(DOERSPlotSettings, bLineTypes) == 1356);
static_assert(offsetof(DOERSPlotSettings, bBlackLines) == 1360);
static_assert(offsetof(DOERSPlotSettings, bXMin) == 1364);
static_assert(offsetof(DOERSPlotSettings, bXMax) == 1368);
static_assert(offsetof(DOERSPlotSettings, bYMin) == 1372);
static_assert(offsetof(DOERSPlotSettings, bYMax) == 1376);

// The records from the holder's stored blocks (absent or short blocks give zeros
// where they end) and back.
DOEFactPlotSettings mDOEFactPlotFromBytes(const std::vector<unsigned char>& bytes);
DOERSPlotSettings mDOERSPlotFromBytes(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> mDOEFactPlotBytes(const DOEFactPlotSettings& settings);
std::vector<unsigned char> mDOERSPlotBytes(const DOERSPlotSettings& settings);

// A response-surface plot block holds its record and, after it, the hold settings
// of factors 8 and up (the record has room for seven), one double each, so that
// the settings dialog and the command text read them from the same place and the
// worksheet file keeps them with the record.
std::vector<double> mDOERSPlotExtraHold(const std::vector<unsigned char>& block);
// The block of the record and the further hold settings.
std::vector<unsigned char> mDOERSPlotBlock(const DOERSPlotSettings& settings, const std::vector<double>& extraHold);
// The hold setting of factor f (from 1): its place in the record or beside it;
// fallback when the block has none for the factor.
double mDOERSPlotHold(const DOERSPlotSettings& settings, const std::vector<double>& extraHold, size_t f, double fallback);
