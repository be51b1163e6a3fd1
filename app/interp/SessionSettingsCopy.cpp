// The save and restore of the interpreter's session settings for project files
// (see SessionStart.h).
#include <algorithm>

#include "interp/SessionStart.h"

namespace {
constexpr INT4 kSetting5 = 5;
constexpr INT4 kOutputWidth = 6;

INT4 DoubleCount(INT4& n) {
  n = std::min(n, kSessionDoubleCount);
  return std::max(n, 0);
}
}  // namespace

void SESSAV(INT4* block) {
  const SessionSettings& settings = mSessionSettings();
  std::copy(settings.settings, settings.settings + kSessionSettingCount, block);
}

void SESRST(const INT4* block) {
  SessionSettings& settings = mSessionSettings();
  std::copy(block, block + kSessionSettingCount, settings.settings);
  settings.setting5Mirror = block[kSetting5 - 1];
  settings.outputWidthMirror = block[kOutputWidth - 1];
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
