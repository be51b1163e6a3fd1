// The response optimizer dialogs' settings (see MROptSettings.h).
#include "worksheet/MROptSettings.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Creates, copies, fills and releases the settings object, and keeps its response list to one
// record per column. Init allocates and then applies Reset; Init and Copy both report exhausted
// memory as a null pointer, which callers must test. SetResponse relies on FindResponse to locate
// the record it replaces, and ResponseDefaults builds a record that can be passed to it.
constexpr size_t kReservedResponses = 5;
constexpr INT4 kTargetGoal = 2;  // a new record aims at a target
}  // namespace

std::unique_ptr<MROptSettings> mMROptSettingsInit() {
  std::unique_ptr<MROptSettings> settings(new (std::nothrow) MROptSettings);
  if (settings) mMROptSettingsReset(*settings);
  return settings;
}

std::unique_ptr<MROptSettings> mMROptSettingsCopy(const MROptSettings& source) {
  try {
    return std::make_unique<MROptSettings>(source);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void mMROptSettingsReset(MROptSettings& settings, size_t factorCount) {
  settings.bStoreDesirability = 0;
  settings.bOptimizationPlot = 1;
  settings.bContourPlot = 0;
  settings.bSurfacePlot = 0;
  settings.bStartValues = 0;
  settings.i4ContourX = settings.i4ContourY = 0;
  settings.i4SurfaceX = settings.i4SurfaceY = 0;
  // The count goes to 0 although the records stay, so it can differ from responses.size() after a
  // reset.
  settings.i4ResponseCount = 0;
  try {
    settings.responses.reserve(kReservedResponses);
    settings.startValues.reserve(factorCount);
  } catch (const std::bad_alloc&) {
    // Room is only reserved; the lists grow when they must.
  }
}

void mMROptSettingsClear(MROptSettings& settings) {
  settings.responses.clear();
  settings.startValues.clear();
}

void mMROptSettingsFree(std::unique_ptr<MROptSettings>& settings) { settings.reset(); }

INT4 mMROptSettingsFindResponse(const MROptSettings& settings, UINT4 column) {
  for (size_t i = 0; i < settings.responses.size(); ++i)
    if (settings.responses[i].i4Column == column) return static_cast<INT4>(i);
  return -1;
}

const MROptResponse& mMROptSettingsGetResponse(const MROptSettings& settings, size_t index) {
  return settings.responses[index];
}

MROptResponse& mMROptSettingsGetResponse(MROptSettings& settings, size_t index) { return settings.responses[index]; }

void mMROptSettingsSetResponse(MROptSettings& settings, const MROptResponse& record) {
  const MROptResponse copy = record;  // the record may be one of the list's own
  const INT4 at = mMROptSettingsFindResponse(settings, copy.i4Column);
  // Replacing moves a record to the end: with columns 3, 5, 7, setting 5 gives 3, 7, 5, and column
  // 7 drops from index 2 to 1. Indices and references obtained earlier must be looked up again.
  if (at >= 0) settings.responses.erase(settings.responses.begin() + at);
  settings.responses.push_back(copy);
}

void mMROptSetText(char* field, size_t size, std::string_view text) {
  if (size == 0) return;
  // One byte is kept for the terminator, so a 70-character label in a 64-byte field keeps 63. The
  // zero-size return above prevents size - 1 from wrapping.
  const size_t n = std::min(text.size(), size - 1);
  // Clearing the whole field leaves no remains of a longer earlier text behind the terminator. The
  // text must therefore not lie in the field itself.
  memset(field, 0, size);
  memcpy(field, text.data(), n);
}

MROptResponse mMROptResponseDefaults(UINT4 column, std::string_view label) {
  MROptResponse record;
  record.i4Column = column;
  mMROptSetText(record.szLabel, label);
  record.bSelected = 1;
  record.i4Goal = kTargetGoal;
  mMROptSetText(record.szWeight, "1");
  mMROptSetText(record.szImportance, "1");
  return record;
}
