// The analysis settings record DOEAnalysisSettings: the choices of the analyse and
// display-design dialogs kept beside each design record (responses, model terms,
// covariates, graphs, results, storage). 4320 bytes, little-endian, stored by the
// worksheet file byte for byte; every offset is checked at compile time.
#pragma once
#include <cstddef>
#include <vector>

#include "doe/design/DesignRecord.h"

// Fixes the memory layout of the settings record and declares the functions that fill it and turn
// it to and from bytes. A record is first filled whole by mDOEFreshAnalysisSettings or
// mDOEResetAnalysisSettings, then passes through mDOEAnalysisBytes on its way out and
// mDOEAnalysisFromBytes on its way in. Since those two copy memory without converting any field,
// the layout is itself the storage format. Inserting, resizing or moving a field therefore breaks
// the assertions below and the reading of bytes already stored.
inline constexpr UINT4 kDOEMaxResponses = 25;

struct DOEAnalysisSettings {
  UINT4 u4AliasDisplay;
  UINT4 u4ResultsDisplay;
  UINT4 u4DisplayUnitsSel;
  UINT4 bCodedUnits;
  UINT4 u4DisplayOrderSel;
  UINT4 u4ResidualType;
  UINT4 u4MixtureModel;
  // The four texts are fixed arrays inside the record, not pointers, so that a byte copy carries
  // their contents along.
  char szResponses[512];
  char szCovariates[512];
  char szResidualVars[512];
  char szSortExclude[512];
  // The two 16-bit fields stand together and fill four bytes, which keeps u4Responses aligned at
  // 2080 without padding.
  UINT2 u2TermsOrder;
  UINT2 u2AliasOrderSel;
  UINT4 u4Responses;
  // The array has its full 25 places whatever the number of responses, 100 bytes from 2084 to
  // 2184, so the fields after it never move.
  UINT4 au4Response[kDOEMaxResponses];
  UINT4 u4ModelTerms;
  UINT4 u4MeansTerms;
  // This double needs an offset divisible by 8 where doubles are aligned so; 2192 is 8 * 274, so
  // no gap opens before it.
  double dEffectsAlpha;
  // One 4-byte flag for each term position, 1 when the term is in the model. The offsets 2200 and
  // 3220 leave 1020 bytes, so MAXIMUM_TERMS has to be 255; another value fails the assertions.
  UINT4 abInModel[MAXIMUM_TERMS];
  UINT4 abMeans[MAXIMUM_TERMS];
  UINT4 bNormalEffects;
  UINT4 bParetoEffects;
  UINT4 bResidHistogram;
  UINT4 bResidNormal;
  UINT4 bResidVsFits;
  UINT4 bResidVsOrder;
  UINT4 bResidVsVars;
  UINT4 bStoreFits;
  UINT4 bStoreResids;
  UINT4 bStoreStdResids;
  UINT4 bStoreDelResids;
  UINT4 bStoreEffects;
  UINT4 bStoreCoefs;
  UINT4 bStoreXMatrix;
  UINT4 bStoreHi;
  UINT4 bStoreCook;
  UINT4 bStoreDfits;
  UINT4 bStoreQuadratic;
  UINT4 bIncludeBlocks;
  UINT4 bIncludeCenterPt;
};

// The last flag starts at 4316 and ends at 4320, a multiple of 8, so the record has no tail
// padding whose bytes could vary between equal records.
static_assert(sizeof(DOEAnalysisSettings) == 4320);
static_assert(offsetof(DOEAnalysisSettings, u4AliasDisplay) == 0);
static_assert(offsetof(DOEAnalysisSettings, u4ResultsDisplay) == 4);
static_assert(offsetof(DOEAnalysisSettings, u4DisplayUnitsSel) == 8);
static_assert(offsetof(DOEAnalysisSettings, bCodedUnits) == 12);
static_assert(offsetof(DOEAnalysisSettings, u4DisplayOrderSel) == 16);
static_assert(offsetof(DOEAnalysisSettings, u4ResidualType) == 20);
static_assert(offsetof(DOEAnalysisSettings, u4MixtureModel) == 24);
static_assert(offsetof(DOEAnalysisSettings, szResponses) == 28);
static_assert(offsetof(DOEAnalysisSettings, szCovariates) == 540);
static_assert(offsetof(DOEAnalysisSettings, szResidualVars) == 1052);
static_assert(offsetof(DOEAnalysisSettings, szSortExclude) == 1564);
static_assert(offsetof(DOEAnalysisSettings, u2TermsOrder) == 2076);
static_assert(offsetof(DOEAnalysisSettings, u2AliasOrderSel) == 2078);
static_assert(offsetof(DOEAnalysisSettings, u4Responses) == 2080);
static_assert(offsetof(DOEAnalysisSettings, au4Response) == 2084);
static_assert(offsetof(DOEAnalysisSettings, u4ModelTerms) == 2184);
static_assert(offsetof(DOEAnalysisSettings, u4MeansTerms) == 2188);
static_assert(offsetof(DOEAnalysisSettings, dEffectsAlpha) == 2192);
static_assert(offsetof(DOEAnalysisSettings, abInModel) == 2200);
static_assert(offsetof(DOEAnalysisSettings, abMeans) == 3220);
static_assert(offsetof(DOEAnalysisSettings, bNormalEffects) == 4240);
static_assert(offsetof(DOEAnalysisSettings, bParetoEffects) == 4244);
static_assert(offsetof(DOEAnalysisSettings, bResidHistogram) == 4248);
static_assert(offsetof(DOEAnalysisSettings, bResidNormal) == 4252);
static_assert(offsetof(DOEAnalysisSettings, bResidVsFits) == 4256);
static_assert(offsetof(DOEAnalysisSettings, bResidVsOrder) == 4260);
static_assert(offsetof(DOEAnalysisSettings, bResidVsVars) == 4264);
static_assert(offsetof(DOEAnalysisSettings, bStoreFits) == 4268);
static_assert(offsetof(DOEAnalysisSettings, bStoreResids) == 4272);
static_assert(offsetof(DOEAnalysisSettings, bStoreStdResids) == 4276);
static_assert(offsetof(DOEAnalysisSettings, bStoreDelResids) == 4280);
static_assert(offsetof(DOEAnalysisSettings, bStoreEffects) == 4284);
static_assert(offsetof(DOEAnalysisSettings, bStoreCoefs) == 4288);
static_assert(offsetof(DOEAnalysisSettings, bStoreXMatrix) == 4292);
static_assert(offsetof(DOEAnalysisSettings, bStoreHi) == 4296);
static_assert(offsetof(DOEAnalysisSettings, bStoreCook) == 4300);
static_assert(offsetof(DOEAnalysisSettings, bStoreDfits) == 4304);
static_assert(offsetof(DOEAnalysisSettings, bStoreQuadratic) == 4308);
static_assert(offsetof(DOEAnalysisSettings, bIncludeBlocks) == 4312);
static_assert(offsetof(DOEAnalysisSettings, bIncludeCenterPt) == 4316);

std::vector<unsigned char> mDOEAnalysisBytes(const DOEAnalysisSettings& settings);
DOEAnalysisSettings mDOEAnalysisFromBytes(const std::vector<unsigned char>& bytes);

// The record a created or read design starts with: all zero except coded units,
// effects alpha 0.1, and the first `terms` term positions in the model.
void mDOEFreshAnalysisSettings(DOEAnalysisSettings& settings, INT4 terms);
// The analyse dialogs' reset: all zero, the first `terms` positions in the model.
void mDOEResetAnalysisSettings(DOEAnalysisSettings& settings, INT4 terms);
