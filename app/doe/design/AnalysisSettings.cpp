// The analysis settings record (see AnalysisSettings.h).
#include "doe/design/AnalysisSettings.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// Turns the analysis settings record into raw bytes and back, and fills it with its starting
// values. The byte functions copy the record as it lies in memory, which C++ allows only for a
// trivially copyable type, hence this assertion.
static_assert(std::is_trivially_copyable_v<DOEAnalysisSettings>);

std::vector<unsigned char> mDOEAnalysisBytes(const DOEAnalysisSettings& settings) {
  std::vector<unsigned char> bytes(sizeof settings);
  memcpy(bytes.data(), &settings, sizeof settings);
  return bytes;
}

DOEAnalysisSettings mDOEAnalysisFromBytes(const std::vector<unsigned char>& bytes) {
  DOEAnalysisSettings settings;
  memset(&settings, 0, sizeof settings);
  // A shorter input leaves the remaining fields at the zeros set above, and a longer one is cut at
  // the record's size.
  memcpy(&settings, bytes.data(), std::min(bytes.size(), sizeof settings));
  return settings;
}

void mDOEResetAnalysisSettings(DOEAnalysisSettings& settings, INT4 terms) {
  memset(&settings, 0, sizeof settings);
  // A negative count marks no term, and a count above MAXIMUM_TERMS stops at the end of abInModel.
  const INT4 n = std::clamp(terms, 0, MAXIMUM_TERMS);
  for (INT4 i = 0; i < n; ++i) settings.abInModel[i] = 1;
}

void mDOEFreshAnalysisSettings(DOEAnalysisSettings& settings, INT4 terms) {
  mDOEResetAnalysisSettings(settings, terms);
  settings.bCodedUnits = 1;
  settings.dEffectsAlpha = 0.1;
  // Set only here: after a plain reset this count stays 0 although terms are marked in abInModel.
  settings.u4ModelTerms = static_cast<UINT4>(std::clamp(terms, 0, MAXIMUM_TERMS));
}
