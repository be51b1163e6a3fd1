// The optimizer dialogs' stores (see OptimizerRecords.h).
#include "doe/dialogs/OptimizerRecords.h"

#include <algorithm>
#include <cstdlib>

#include "interp/InterpreterAccess.h"
#include "resources/OptimizerDialogIds.h"
#include "worksheet/DOEHolder.h"

namespace {

// Whether one of the entries names the column: a column renamed since its entry
// was made is still that response.
bool Names(const std::vector<std::string>& entries, UINT4 column) {
  // Only the number is compared: an entry starting with C5 names column 5, whatever name follows.
  return std::any_of(entries.begin(), entries.end(), [column](const std::string& e) { return mMROptEntryColumn(e) == column; });
}

void RemoveRecord(MROptSettings& settings, UINT4 column) {
  const INT4 at = mMROptSettingsFindResponse(settings, column);
  // Erasing shifts the records behind it, so an index found earlier must be looked up again. A
  // column without a record is no error.
  if (at >= 0) settings.responses.erase(settings.responses.begin() + at);
}

}  // namespace

std::vector<DOEVarListItem> mMROptCandidates(const DOEHolder& holder) {
  std::vector<DOEVarListItem> items;
  // A design without stored surface models has no list to walk, and so no candidates.
  if (!holder.surfaceModels) return items;
  for (const DOEStoredModel& model : holder.surfaceModels->entries) {
    const INT4 column = static_cast<INT4>(model.responseColumn);
    // A response can have several models in the list; only its first one makes an item, which
    // keeps the order of first appearance.
    const bool seen = std::any_of(items.begin(), items.end(), [&](const DOEVarListItem& i) { return i.column == column; });
    if (column > 0 && !seen) items.push_back({column, mDOEVarListColumnText(column)});
  }
  return items;
}

std::vector<DOEVarListItem> mMROptCandidatesByColumn(const DOEHolder& holder) {
  std::vector<DOEVarListItem> items = mMROptCandidates(holder);
  // Columns are unique after mMROptCandidates, so no two items compare equal and the order is
  // fully determined.
  std::sort(items.begin(), items.end(), [](const DOEVarListItem& a, const DOEVarListItem& b) { return a.column < b.column; });
  return items;
}

UINT4 mMROptEntryColumn(const std::string& entry) {
  if (entry.size() < 2) return 0;
  // Skips the leading letter and reads digits up to the first other character, so "C12" followed
  // by blanks and a name gives 12. Text without digits there gives 0, which is no candidate's
  // column.
  return static_cast<UINT4>(std::strtoul(entry.c_str() + 1, nullptr, 10));
}

std::vector<std::string> mMROptSelectedEntries(const MROptSettings& settings, const std::vector<DOEVarListItem>& candidates) {
  std::vector<std::string> entries;
  // Bounded by the stored count as well as by the real size, so a count larger than the list
  // cannot read past its end.
  for (INT4 i = 0; i < settings.i4ResponseCount && i < static_cast<INT4>(settings.responses.size()); ++i) {
    const MROptResponse& r = settings.responses[static_cast<size_t>(i)];
    if (r.bSelected != 1) continue;
    const auto c = std::find_if(candidates.begin(), candidates.end(),
                                [&r](const DOEVarListItem& item) { return static_cast<UINT4>(item.column) == r.i4Column; });
    entries.push_back(c != candidates.end() ? c->text : std::string(mMROptText(r.szLabel)));
  }
  return entries;
}

MROptFault mMROptAcceptResponses(MROptSettings& settings, const std::vector<DOEVarListItem>& candidates,
                                 const std::vector<std::string>& selected) {
  // Records of columns that are no longer candidates would sit among the selected
  // ones and be taken for them when the command is built.
  settings.responses.erase(std::remove_if(settings.responses.begin(), settings.responses.end(),
                                          [&](const MROptResponse& r) {
                                            return std::none_of(candidates.begin(), candidates.end(), [&](const DOEVarListItem& c) {
                                              return static_cast<UINT4>(c.column) == r.i4Column;
                                            });
                                          }),
                           settings.responses.end());
  // Counts the chosen candidates that have a record. The walk goes over the candidates and not the
  // records, so removing a record inside the loop does not disturb it.
  INT4 count = 0;
  for (const DOEVarListItem& candidate : candidates) {
    const UINT4 column = static_cast<UINT4>(candidate.column);
    const bool chosen = Names(selected, column);
    // Looked up afresh for each candidate, because an earlier removal may have moved the records.
    const INT4 at = mMROptSettingsFindResponse(settings, column);
    if (at >= 0) {
      if (!chosen) {
        RemoveRecord(settings, column);
        continue;
      }
      MROptResponse& record = mMROptSettingsGetResponse(settings, static_cast<size_t>(at));
      record.bSelected = 1;
      mMROptSetText(record.szLabel, candidate.text);  // the column's name as it is now
      ++count;
    } else if (chosen) {
      // Ends at the first chosen response without a record; the stored count is not updated, and
      // candidates further on are left as they were.
      return {false, IDS_MROPT_COMPLETE_SETUP, -1, -1};
    }
  }
  // Checked only after the loop, when the count is complete. With one response or eleven the old
  // i4ResponseCount stays in place.
  if (const MROptFault fault = mMROptCheckResponseCount(count); !fault.ok) return fault;
  settings.i4ResponseCount = count;
  return {};
}

std::vector<MROptResponse> mMROptSetupRecords(const MROptSettings& settings, const std::vector<std::string>& selected) {
  std::vector<MROptResponse> records;
  for (const std::string& entry : selected) {
    const UINT4 column = mMROptEntryColumn(entry);
    const INT4 at = mMROptSettingsFindResponse(settings, column);
    // A copy is taken, so edits in the Setup dialog leave the settings alone until
    // mMROptStoreSetup is called.
    MROptResponse record = at >= 0 ? mMROptSettingsGetResponse(settings, static_cast<size_t>(at))
                                   : mMROptResponseDefaults(column, entry);
    record.bSelected = 1;
    // The label follows the list entry, so a record made before the column was renamed gets the
    // text now shown.
    mMROptSetText(record.szLabel, entry);
    records.push_back(record);
  }
  return records;
}

// Row i belongs to record i; mMROptStoreGoalRows writes back by the same position, so neither list
// may be reordered in between.
std::vector<MROptGoalRow> mMROptGoalRows(const std::vector<MROptResponse>& records) {
  std::vector<MROptGoalRow> rows;
  for (const MROptResponse& r : records)
    rows.push_back({mMROptGoalName(r.i4Goal), std::string(mMROptText(r.szLower)), std::string(mMROptText(r.szTarget)),
                    std::string(mMROptText(r.szUpper)), std::string(mMROptText(r.szWeight)),
                    std::string(mMROptText(r.szImportance))});
  return rows;
}

void mMROptStoreGoalRows(std::vector<MROptResponse>& records, const std::vector<MROptGoalRow>& rows) {
  // Stops at the shorter list, so surplus records keep their values and surplus rows are ignored.
  for (size_t i = 0; i < records.size() && i < rows.size(); ++i) {
    MROptResponse& r = records[i];
    const MROptGoalRow& row = rows[i];
    const INT4 goal = mMROptGoalOfName(row.goal);
    // Matches CheckGoal, which also treats an unknown name as the target goal, so the stored goal
    // is the one whose values were checked.
    r.i4Goal = goal ? goal : kMROptGoalTarget;
    mMROptSetText(r.szLower, row.lower);
    mMROptSetText(r.szTarget, row.target);
    mMROptSetText(r.szUpper, row.upper);
    mMROptSetText(r.szWeight, row.weight);
    mMROptSetText(r.szImportance, row.importance);
  }
}

void mMROptStoreSetup(MROptSettings& settings, const std::vector<MROptResponse>& records) {
  // Clears the old records first, so that the edited ones take their order from the second loop.
  // With columns 2, 5 and 7 stored and 7 and 2 edited, 5 is left and the list becomes 5, 7, 2.
  for (const MROptResponse& r : records) RemoveRecord(settings, r.i4Column);
  for (const MROptResponse& r : records) mMROptSettingsSetResponse(settings, r);
}

void mMROptPrepareStartValues(MROptSettings& settings, size_t factors) {
  // A list that already has texts is kept as it is, even when its length differs from factors.
  if (settings.startValues.empty()) settings.startValues.assign(factors, std::string());
}

void mMROptStoreStartValues(MROptSettings& settings, const std::vector<std::string>& values) {
  settings.startValues = values;
  // The first text can stand for all of them because mMROptCheckStartValues refuses a mix of empty
  // and given values. The test for an empty list must come first, as front() needs an element.
  settings.bStartValues = !values.empty() && !values.front().empty() ? 1 : 0;
}

bool mMROptPlotChoiceOpen() { return GETGOPN() == 0; }

void mMROptStoreOptions(MROptSettings& settings, const std::vector<std::string>& values, bool optimizationPlot,
                        bool storeDesirability) {
  settings.startValues = values;
  // The state is asked again when storing, so a choice still ticked while it is not offered is
  // saved as 0.
  settings.bOptimizationPlot = optimizationPlot && mMROptPlotChoiceOpen() ? 1 : 0;
  settings.bStoreDesirability = storeDesirability ? 1 : 0;
}
