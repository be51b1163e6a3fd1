// The response optimizer in the host's scripts (see ScriptOptimize.h).
#include "session/testhost/ScriptOptimize.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "doe/design/ColumnList.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/MROptCommandText.h"
#include "doe/dialogs/OptimizerChecks.h"
#include "doe/dialogs/VariableListText.h"
#include "compute/VariableLabels.h"
#include "resources/OptimizerDialogIds.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/Worksheet.h"

namespace scriptdesign {
namespace {

constexpr UINT4 kBoxExclamation = 0x30;
constexpr INT4 kColumnKind = 3;  // the column kind of the variable queries

// The main dialog's list entry of a column: "C%-5lu" and the column's name.
std::string ListEntry(INT4 column) {
  char name[40] = {};
  mGetRCNameBufC(kColumnKind, column, 31, name, 2, FMT_LEFT);
  std::string text(name);
  text.erase(text.find_last_not_of(' ') + 1);
  return mDOEVarListItemText(column, text);
}

struct ResponseSpec {
  std::string column;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct OptimizeLine {
  std::vector<ResponseSpec> responses;
  std::vector<std::pair<std::string, std::string>> fields;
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

bool SetField(MROptSettings& s, const std::string& name, const std::string& value, std::string& why) {
  struct Word {
    const char* name;
    INT4* field;
  };
  const Word words[] = {{"bStoreDesirability", &s.bStoreDesirability},
                        {"bOptimizationPlot", &s.bOptimizationPlot},
                        {"bContourPlot", &s.bContourPlot},
                        {"bSurfacePlot", &s.bSurfacePlot},
                        {"i4ContourX", &s.i4ContourX},
                        {"i4ContourY", &s.i4ContourY},
                        {"i4SurfaceX", &s.i4SurfaceX},
                        {"i4SurfaceY", &s.i4SurfaceY}};
  for (const Word& w : words)
    if (name == w.name) return *w.field = atoi(value.c_str()), true;
  return why = "no settings field " + name, false;
}

// The dialogs' messages, shown as they show them; false so that a refusal reads
// as the Cancel it is.
bool Refuse(UINT4 message) {
  if (message != 0) mMessageBox(mProgramString(message), mProgramTitle(), kBoxExclamation);
  return false;
}

// The starting values in factor order, when the line gives them: the Options
// dialog's list (one text per factor) takes them and its checks apply.
bool ApplyStart(DOEHolder& holder, MROptSettings& s, const OptimizeLine& line, std::string& why) {
  const auto given = std::find_if(line.fields.begin(), line.fields.end(), [](const auto& f) { return f.first == "start"; });
  if (given == line.fields.end()) return true;
  const size_t factors = mDOECurrentDesign().u2Factors;
  if (s.startValues.empty()) s.startValues.assign(factors, std::string());
  std::vector<std::string> values(s.startValues.size());
  size_t k = 0;
  for (size_t at = 0; at < given->second.size() && k <= values.size();) {
    const size_t comma = std::min(given->second.find(',', at), given->second.size());
    if (k < values.size()) values[k] = given->second.substr(at, comma - at);
    ++k;
    at = comma + 1;
  }
  if (k > values.size()) return why = "more starting values than factors", false;
  const MROptFault fault = mMROptCheckStartValues(values, [&holder](INT4 factor, double& low, double& high) {
    return mMROptColumnRange(mDOEFactorColumn(holder, factor + 1), low, high);
  });
  if (!fault.ok) return Refuse(fault.message);
  s.startValues = values;
  s.bStartValues = !values.empty() && !values[0].empty() ? MTRUE : MFALSE;
  return true;
}

// The Setup dialog's OK for the responses the line selects: their records (kept
// or new), the line's fields, the goal table's checks, then the records at the
// end of the list in the order selected.
bool ApplySetup(MROptSettings& s, const OptimizeLine& line, std::vector<UINT4>& selected,
                std::string& why) {
  std::vector<MROptResponse> records;
  for (const ResponseSpec& spec : line.responses) {
    const std::vector<INT4> columns = mDOEReadColumnList(spec.column);
    if (columns.size() != 1) return why = "not one column: " + spec.column, false;
    const UINT4 column = static_cast<UINT4>(columns[0]);
    const INT4 at = mMROptSettingsFindResponse(s, column);
    MROptResponse r = at >= 0 ? s.responses[static_cast<size_t>(at)] : mMROptResponseDefaults(column, ListEntry(columns[0]));
    r.bSelected = MTRUE;
    for (const auto& [name, value] : spec.fields)
      if (!SetResponseField(r, name, value, why)) return false;
    records.push_back(r);
    selected.push_back(column);
  }
  if (const MROptFault count = mMROptCheckResponseCount(static_cast<INT4>(selected.size())); !count.ok)
    return Refuse(count.message);
  std::vector<MROptGoalRow> rows;
  for (const MROptResponse& r : records)
    rows.push_back({mMROptGoalName(r.i4Goal), std::string(mMROptText(r.szLower)), std::string(mMROptText(r.szTarget)),
                    std::string(mMROptText(r.szUpper)), std::string(mMROptText(r.szWeight)),
                    std::string(mMROptText(r.szImportance))});
  if (const MROptFault fault = mMROptCheckGoalRows(rows); !fault.ok) return Refuse(fault.message);
  for (MROptResponse& r : records) {
    const INT4 goal = mMROptGoalOfName(mMROptGoalName(r.i4Goal));
    r.i4Goal = goal != 0 ? goal : kMROptGoalTarget;
    const INT4 at = mMROptSettingsFindResponse(s, r.i4Column);
    if (at >= 0) s.responses.erase(s.responses.begin() + at);
  }
  for (const MROptResponse& r : records) mMROptSettingsSetResponse(s, r);
  return true;
}

// The main dialog's OK: the candidates in the model list's order, each selected
// or not; a record of one not selected goes, a selected one without a record
// needs the setup, and 2 to 10 must be selected.
bool AcceptMain(DOEHolder& holder, MROptSettings& s, const std::vector<UINT4>& selected) {
  INT4 count = 0;
  if (!holder.surfaceModels) return Refuse(IDS_MROPT_RESPONSE_COUNT);
  for (const DOEStoredModel& model : holder.surfaceModels->entries) {
    const bool chosen = std::find(selected.begin(), selected.end(), model.responseColumn) != selected.end();
    const INT4 at = mMROptSettingsFindResponse(s, model.responseColumn);
    if (at >= 0) {
      s.responses[static_cast<size_t>(at)].bSelected = chosen ? MTRUE : MFALSE;
      if (!chosen)
        s.responses.erase(s.responses.begin() + at);
      else
        ++count;
    } else if (chosen) {
      return Refuse(IDS_MROPT_COMPLETE_SETUP);
    }
  }
  if (const MROptFault fault = mMROptCheckResponseCount(count); !fault.ok) return Refuse(fault.message);
  s.i4ResponseCount = count;
  return true;
}

}  // namespace

bool Optimize(std::string_view fields) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  OptimizeLine line;
  std::string why;
  if (!worksheet || !Split(fields, line, why)) {
    std::cerr << "qvxsession: a design line is not optimize [COLUMN:FIELD=VALUE,...]... [FIELD=VALUE]...: " << why << "\n";
    return false;
  }
  DOEHolder& holder = worksheet->designHolder;
  if (!holder.HasDesign() && !holder.HasCustomDesign()) return Refuse(IDS_DOE_NO_DESIGN);
  mDOELoadCurrent(*worksheet);
  const bool custom = mDOECurrent().custom;
  std::unique_ptr<MROptSettings> settings = holder.optimizer ? mMROptSettingsCopy(*holder.optimizer) : mMROptSettingsInit();
  if (!settings) return false;
  MROptSettings& s = *settings;
  // The selection the main dialog opens with, unless the line names its own.
  std::vector<UINT4> selected;
  for (size_t i = 0; i < std::min(s.responses.size(), static_cast<size_t>(std::max(s.i4ResponseCount, 0))); ++i)
    if (s.responses[i].bSelected) selected.push_back(s.responses[i].i4Column);
  if (!line.responses.empty()) {
    selected.clear();
    if (!ApplySetup(s, line, selected, why)) {
      if (!why.empty()) std::cerr << "qvxsession: " << why << "\n";
      return false;
    }
  }
  for (const auto& [name, value] : line.fields)
    if (name != "start" && !SetField(s, name, value, why)) return std::cerr << "qvxsession: " << why << "\n", false;
  if (!ApplyStart(holder, s, line, why)) {
    if (!why.empty()) std::cerr << "qvxsession: " << why << "\n";
    return false;
  }
  if (const MROptFault axes = mMROptCheckPlotAxes(s.bContourPlot, s.i4ContourX, s.i4ContourY, s.bSurfacePlot,
                                                  s.i4SurfaceX, s.i4SurfaceY);
      !axes.ok)
    return Refuse(axes.message);
  if (!AcceptMain(holder, s, selected)) return false;
  mMROptBuildCommands(s, custom ? MTRUE : MFALSE);
  holder.optimizer = mMROptSettingsCopy(s);
  return true;
}

}  // namespace scriptdesign
