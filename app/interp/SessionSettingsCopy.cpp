// The save and restore of the interpreter's session settings for project files
// (see SessionStart.h).
#include <algorithm>

#include "interp/RandomNumbers.h"
#include "interp/SessionStart.h"

namespace {
constexpr INT4 kSetting5 = 5;
constexpr INT4 kOutputWidth = 6;
// Entries 18 to 20 of the block hold the random-number generator's three seeds.
constexpr INT4 kFirstSeed = 17;
constexpr INT4 kSeedCount = 3;
// The largest seed of each generator (its modulus less one): a seed outside 1 to
// it, as a project saved before the seeds were kept holds (zeros), would stop
// the generator for good, so such a block leaves the seeds as they are.
constexpr INT4 kLargestSeed[kSeedCount] = {32362, 31726, 31656};

bool ValidSeeds(const INT4* seeds) {
  for (INT4 i = 0; i < kSeedCount; ++i)
    if (seeds[i] < 1 || seeds[i] > kLargestSeed[i]) return false;
  return true;
}

INT4 DoubleCount(INT4& n) {
  n = std::min(n, kSessionDoubleCount);
  return std::max(n, 0);
}
}  // namespace

void SESSAV(INT4* block) {
  const SessionSettings& settings = mSessionSettings();
  std::copy(settings.settings, settings.settings + kSessionSettingCount, block);
  const INT4* seeds = mRandomState().RandomSeeds;
  std::copy(seeds, seeds + kSeedCount, block + kFirstSeed);
}

void SESRST(const INT4* block) {
  SessionSettings& settings = mSessionSettings();
  std::copy(block, block + kSessionSettingCount, settings.settings);
  settings.setting5Mirror = block[kSetting5 - 1];
  settings.outputWidthMirror = block[kOutputWidth - 1];
  if (ValidSeeds(block + kFirstSeed)) std::copy(block + kFirstSeed, block + kFirstSeed + kSeedCount, mRandomState().RandomSeeds);
}

void SESDSV(double* values, INT4& n) {
  const INT4 count = DoubleCount(n);
  const double* block = mSessionDoubleBlock().values();
  std::copy(block, block + count, values);
}

void SESDRS(const double* values, INT4& n) {
  const INT4 count = DoubleCount(n);
  std::copy(values, values + count, mSessionDoubleBlock().values());
}
