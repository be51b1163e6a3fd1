// The response optimizer in the host's scripts (see ScriptOptimize.h).
#include "session/testhost/ScriptOptimize.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/ColumnList.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/OptimizerChecks.h"
#include "doe/dialogs/OptimizerRecords.h"
#include "doe/dialogs/VariableListText.h"
#include "qvxbase.h"
#include "resources/OptimizerDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/Worksheet.h"

namespace scriptdesign {
namespace {

constexpr UINT4 kBoxExclamation = 0x30;
constexpr INT4 kGeneratedSlot = 2;  // the slot the design dialogs' text goes to

struct ResponseSpec {
  std::string column;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct OptimizeLine {
  std::vector<ResponseSpec> responses;
  std::vector<std::pair<std::string, std::string>> fields;
  const std::string* Field(std::string_view name) const {
    for (const auto& [field, value] : fields)
      if (field == name) return &value;
    return nullptr;
  }
};

// Splits the line into its COLUMN:FIELD=VALUE,... and FIELD=VALUE arguments.
bool Split(std::string_view line, OptimizeLine& out, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const size_t end = std::min(line.find(' ', i), line.size());
    const std::string word(line.substr(i, end - i));
    i = end;
    const size_t colon = word.find(':'), eq = word.find('=');
    if (colon != std::string::npos && (eq == std::string::npos || colon < eq)) {
      ResponseSpec spec{word.substr(0, colon), {}};
      size_t at = colon + 1;
      while (at < word.size()) {
        const size_t comma = std::min(word.find(',', at), word.size());
        const std::string pair = word.substr(at, comma - at);
        const size_t e = pair.find('=');
        if (e == std::string::npos) return why = "no '=' in " + pair, false;
        spec.fields.emplace_back(pair.substr(0, e), pair.substr(e + 1));
        at = comma + 1;
      }
      out.responses.push_back(std::move(spec));
    } else if (eq != std::string::npos) {
      out.fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    } else {
      return why = "no '=' after " + word, false;
    }
  }
  return true;
}

bool SetResponseField(MROptResponse& r, const std::string& name, const std::string& value, std::string& why) {
  if (name == "i4Goal") return r.i4Goal = atoi(value.c_str()), true;
  struct Text {
    const char* name;
    char* field;
  };
  const Text texts[] = {{"szLower", r.szLower},   {"szTarget", r.szTarget},         {"szUpper", r.szUpper},
                        {"szWeight", r.szWeight}, {"szImportance", r.szImportance}};
  for (const Text& t : texts)
    if (name == t.name) {
      if (value.size() > kMROptLongestValue) return why = name + " is too long", false;
      mMROptSetText(t.field, kMROptValueSize, value);
      return true;
    }
  return why = "no response field " + name, false;
}

// The fields of the Options dialog and of the Graphs dialog; the optimization
// plot, which both show, is taken as the Options dialog's choice.
constexpr std::string_view kOptionsFields[] = {"start", "bOptimizationPlot", "bStoreDesirability"};
constexpr std::string_view kGraphsFields[] = {"bContourPlot", "i4ContourX", "i4ContourY",
                                              "bSurfacePlot", "i4SurfaceX", "i4SurfaceY"};

bool Names(const OptimizeLine& line, std::span<const std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&line](std::string_view n) { return line.Field(n) != nullptr; });
}

INT4* GraphsField(MROptSettings& s, std::string_view name) {
  INT4* words[] = {&s.bContourPlot, &s.i4ContourX, &s.i4ContourY, &s.bSurfacePlot, &s.i4SurfaceX, &s.i4SurfaceY};
  for (size_t i = 0; i < std::size(kGraphsFields); ++i)
    if (name == kGraphsFields[i]) return words[i];
  return nullptr;
}

void Show(UINT4 message) { mMessageBox(mProgramString(message), mProgramTitle(), kBoxExclamation); }

// A refused OK, its message shown as the dialogs show it; 0 so that the line
// ends as the Cancel it is.
INT4 Refuse(const MROptFault& fault) {
  if (fault.message != 0) Show(fault.message);
  return 0;
}

// A fault of the script itself, not of what a dialog would check.
INT4 ScriptFault(const std::string& why) {
  std::cerr << "qvxsession: " << why << "\n";
  return 0;
}

// The Selected list's entries: the line's columns as the Available list shows
// them, or, without any, the selected records the settings keep, as the dialog
// lists them.
bool SelectedEntries(const MROptSettings& s, const OptimizeLine& line, const std::vector<DOEVarListItem>& candidates,
                     std::vector<std::string>& entries, std::string& why) {
  for (const ResponseSpec& spec : line.responses) {
    const std::vector<INT4> columns = mDOEReadColumnList(spec.column);
    if (columns.size() != 1) return why = "not one column: " + spec.column, false;
    entries.push_back(mDOEVarListColumnText(columns[0]));
  }
  if (!line.responses.empty()) return true;
  entries = mMROptSelectedEntries(s, candidates);
  return true;
}

// The Setup dialog's OK for the line's responses: their records (kept or new)
// with the line's fields, the goal table's checks, then their store.
INT4 Setup(MROptSettings& s, const OptimizeLine& line, const std::vector<std::string>& entries) {
  if (const MROptFault count = mMROptCheckResponseCount(static_cast<INT4>(entries.size())); !count.ok)
    return Refuse(count);
  std::vector<MROptResponse> records = mMROptSetupRecords(s, entries);
  std::string why;
  for (size_t i = 0; i < records.size(); ++i)
    for (const auto& [name, value] : line.responses[i].fields)
      if (!SetResponseField(records[i], name, value, why)) return ScriptFault(why);
  const std::vector<MROptGoalRow> rows = mMROptGoalRows(records);
  if (const MROptFault fault = mMROptCheckGoalRows(rows); !fault.ok) return Refuse(fault);
  mMROptStoreGoalRows(records, rows);
  mMROptStoreSetup(s, records);
  return 1;
}

// The Options dialog's OK: the starting point in factor order (start= alone
// clears it) and the two choices, the others as the settings hold them.
INT4 Options(DOEHolder& holder, MROptSettings& s, const OptimizeLine& line) {
  mMROptPrepareStartValues(s, std::min<size_t>(mDOECurrentDesign().u2Factors, kDOEMaxFactorEntries));
  if (!mMROptPlotChoiceOpen()) Show(IDS_MROPT_LAYOUT_MODE);
  std::vector<std::string> values = s.startValues;
  if (const std::string* given = line.Field("start")) {
    std::fill(values.begin(), values.end(), std::string());
    size_t k = 0;
    for (size_t at = 0; at < given->size(); ++k) {
      const size_t comma = std::min(given->find(',', at), given->size());
      if (k >= values.size()) return ScriptFault("more starting values than factors");
      values[k] = given->substr(at, comma - at);
      at = comma + 1;
    }
  }
  const MROptFault fault = mMROptCheckStartValues(values, [&holder](INT4 factor, double& low, double& high) {
    const INT4 column = mDOEFactorColumn(holder, factor + 1);
    return column > 0 && mMROptColumnRange(column, low, high);
  });
  if (!fault.ok) return Refuse(fault);
  const std::string* plot = line.Field("bOptimizationPlot");
  const std::string* store = line.Field("bStoreDesirability");
  mMROptStoreOptions(s, values, plot ? atoi(plot->c_str()) != 0 : s.bOptimizationPlot != 0,
                     store ? atoi(store->c_str()) != 0 : s.bStoreDesirability != 0);
  mMROptStoreStartValues(s, s.startValues);
  return 1;
}

// The Graphs dialog's OK: the plots of the stored desirability and their axes.
INT4 Graphs(MROptSettings& s, const OptimizeLine& line) {
  for (const std::string_view name : kGraphsFields)
    if (const std::string* value = line.Field(name)) *GraphsField(s, name) = atoi(value->c_str());
  const MROptFault fault =
      mMROptCheckPlotAxes(s.bContourPlot, s.i4ContourX, s.i4ContourY, s.bSurfacePlot, s.i4SurfaceX, s.i4SurfaceY);
  return fault.ok ? 1 : Refuse(fault);
}

// The four dialogs' OKs in the order a user reaches them.
INT4 Accept(MROptSettings& s, const OptimizeLine& line) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  const std::vector<DOEVarListItem> candidates = mMROptCandidates(holder);
  std::vector<std::string> entries;
  std::string why;
  if (!SelectedEntries(s, line, candidates, entries, why)) return ScriptFault(why);
  if (!line.responses.empty() && !Setup(s, line, entries)) return 0;
  if (Names(line, kOptionsFields) && !Options(holder, s, line)) return 0;
  if (Names(line, kGraphsFields) && !Graphs(s, line)) return 0;
  const MROptFault fault = mMROptAcceptResponses(s, candidates, entries);
  return fault.ok ? 1 : Refuse(fault);
}

}  // namespace

bool Optimize(std::string_view fields) {
  OptimizeLine line;
  std::string why;
  bool known = Split(fields, line, why);
  for (const auto& [name, value] : line.fields)
    if (known && std::find(std::begin(kOptionsFields), std::end(kOptionsFields), name) == std::end(kOptionsFields) &&
        std::find(std::begin(kGraphsFields), std::end(kGraphsFields), name) == std::end(kGraphsFields))
      known = false, why = "no settings field " + name;
  if (!mGetCurrentWorksheet() || !known) {
    std::cerr << "qvxsession: a design line is not optimize [COLUMN:FIELD=VALUE,...]... [FIELD=VALUE]...: " << why << "\n";
    return false;
  }
  const size_t queuedBefore = mClgCommandText(kGeneratedSlot).size();
  const INT4 result = mDOEOptimizeRun([&line](MROptSettings& settings) { return Accept(settings, line); });
  return result == 1 && mClgCommandText(kGeneratedSlot).size() > queuedBefore;
}

}  // namespace scriptdesign
