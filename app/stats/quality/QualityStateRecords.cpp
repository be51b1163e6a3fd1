// The control charts' and time series' state records.
#include "stats/quality/QualityStateRecords.h"

#include "interp/SessionStart.h"
#include "stats/quality/ControlChartCommands.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DefaultTestK", FreshRecord<DefaultTestK, mDefaultTestK>, QCDEFTRESET},
};

class DefaultTestKBlock final : public SessionDoubleBlock {
 public:
  double* values() override { return mDefaultTestK().K.data(); }
};
DefaultTestKBlock g_testKBlock;
static_assert(std::tuple_size_v<decltype(DefaultTestK::K)> == kSessionDoubleCount);

}  // namespace

DefaultTestK& mDefaultTestK() {
  static DefaultTestK record;
  return record;
}

void mInstallDefaultTestKBlock() { mSetSessionDoubleBlock(&g_testKBlock); }

std::span<const StateRecord> mQualityStateRecords() { return kRecords; }
