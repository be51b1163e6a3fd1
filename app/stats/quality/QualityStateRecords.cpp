// The control charts' and time series' state records.
#include "stats/quality/QualityStateRecords.h"

#include "stats/quality/ControlChartCommands.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DefaultTestK", FreshRecord<DefaultTestK, mDefaultTestK>, QCDEFTRESET},
};

}  // namespace

DefaultTestK& mDefaultTestK() {
  static DefaultTestK record;
  return record;
}

std::span<const StateRecord> mQualityStateRecords() { return kRecords; }
