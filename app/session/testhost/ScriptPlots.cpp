// The design plot dialogs in the windowless Session host's scripts (see
// ScriptPlots.h).
#include "session/testhost/ScriptPlots.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/ModelList.h"
#include "doe/design/NumberText.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/FactorTableEntry.h"
#include "doe/dialogs/PlotAccept.h"
#include "qvxbase.h"
#include "resources/DesignPlotIds.h"
#include "resources/ProgramStrings.h"
#include "dialogs/CommandTextSlots.h"
#include "session/testhost/ScriptDesign.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace scriptplots {
namespace {

// Turns one script line into edited plot records and lets the design entry code build its command
// from them. Run splits the line's fields by prefix and hands mDOEPlotsRun a callback, which
// passes them to Factorial, Surface or Overlaid. Those three work on copies of the worksheet's
// plot records, lay the line's fields over the kept values, take the result through the dialogs'
// accept routines and write the copies back after the last check. A refused check throws Refused,
// which the callback turns into result 0, so a refusal part way leaves the holder's plot records
// unwritten.
constexpr UINT4 kBoxExclamation = 0x30;
constexpr INT4 kGeneratedSlot = 2;  // the slot the design dialogs' text goes to

// The fields of one dialog family: by prefix ("" for none), then by field name.
using Fields = std::map<std::string, std::map<std::string, std::string>>;

struct Refused {};  // a check refused: its message has been shown

// Shows the message before throwing, so callers can chain checks without testing results. It has
// to run inside the callback's try block in Run, which is where Refused is caught.
void Check(const DOEEntryResult& result) {
  if (result.ok) return;
  mMessageBox(result.message.c_str(), mProgramTitle(), kBoxExclamation);
  throw Refused{};
}

// Null means the line does not name the field, while a field given with no text yields a pointer
// to an empty string. Callers rely on the difference: a missing szTitle keeps the record's title,
// an empty one replaces it.
const std::string* Find(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto at = fields.find(name);
  return at == fields.end() ? nullptr : &at->second;
}
bool Has(const std::map<std::string, std::string>& fields, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return fields.count(n) > 0; });
}
// The fallback serves only a missing field. Text that strtol cannot read counts as 0, so an empty
// bDrawPlot clears the box instead of keeping the record's choice.
long Number(const std::map<std::string, std::string>& fields, const std::string& name, long fallback) {
  const std::string* v = Find(fields, name);
  return v ? std::strtol(v->c_str(), nullptr, 10) : fallback;
}
// The fields NAME<i> as index i (from 1) to text.
std::map<size_t, std::string> Indexed(const std::map<std::string, std::string>& fields, const std::string& name) {
  // What follows the name must be digits only: with the name dHold, dHold12 gives index 12, while
  // dHold alone and dHoldX are passed over. Index 0 and indexes beyond the factor count do come
  // through, so callers check the range.
  std::map<size_t, std::string> out;
  for (const auto& [field, value] : fields)
    if (field.size() > name.size() && field.compare(0, name.size(), name) == 0 &&
        field.find_first_not_of("0123456789", name.size()) == std::string::npos)
      out[static_cast<size_t>(std::strtoul(field.c_str() + name.size(), nullptr, 10))] = value;
  return out;
}

// A value whose given flag is zero becomes the empty text of a blank edit, so an accept routine
// does not receive a stale number as if it had been typed.
std::string Shown(UINT4 given, double value) { return given ? mDOEFormatNumber(value, {value}) : std::string(); }

// ----------------------------------------------------------------- factorial

void FactorialSetup(DOEHolder& holder, DOEFactPlotSettings& plot, const std::map<std::string, std::string>& f,
                    bool fitted) {
  // The options step runs only when the line has one of its fields. The accept routine takes the
  // whole dialog at once, so fields the line leaves out are filled in from the record.
  if (Has(f, {"dYMin", "dYMax", "bFullMatrix", "szTitle"})) {
    const std::string* low = Find(f, "dYMin");
    const std::string* high = Find(f, "dYMax");
    const std::string* title = Find(f, "szTitle");
    Check(mDOEFactPlotOptionsAccept(plot, low ? *low : Shown(plot.bYMin, plot.dYMin),
                                    high ? *high : Shown(plot.bYMax, plot.dYMax),
                                    plot.u4PlotKind == 1 && Number(f, "bFullMatrix", plot.bFullMatrix) != 0,
                                    title ? *title : std::string(plot.szTitle, strnlen(plot.szTitle, sizeof plot.szTitle))));
  }
  const std::string* text = Find(f, "szResponses");
  // The record keeps its texts in fixed-size arrays. strnlen stops at the array's end, so a text
  // that fills the array without a terminating zero is still read within bounds.
  const std::string responses = text ? *text : std::string(plot.szResponses, strnlen(plot.szResponses, sizeof plot.szResponses));
  const DOEColumnListResult read = mDOEValidateColumnList(responses, mDOEFactPlotResponseFilter(holder, fitted));
  Check({read.ok, read.message});
  const size_t entries = mDOECurrentDesign().FactorEntries();
  std::vector<bool> chosen(entries, false);
  std::vector<std::string> items;
  for (size_t i = 0; i < entries; ++i) {
    // The kept choices come first and the line's flags are laid over them below, so factors the
    // line does not mention stay as they were.
    chosen[i] = plot.bFactorChosen[i] != 0;
    const DOEFactor& factor = mDOECurrentDesign().aFactor[i];
    items.push_back(mDOEFactorLetter(static_cast<INT4>(i + 1)).substr(0, 1) + ":" +
                    std::string(factor.szName, strnlen(factor.szName, sizeof factor.szName)));
  }
  // Field numbers start at 1 and the vector at 0: bFactorChosen3=0 clears chosen[2]. Numbers
  // outside 1 to entries are ignored without a message.
  for (const auto& [i, value] : Indexed(f, "bFactorChosen"))
    if (i >= 1 && i <= entries) chosen[i - 1] = std::atoi(value.c_str()) != 0;
  Check(mDOEFactPlotSetupAccept(plot, read.columns, responses, chosen, fitted, holder.factorialModels.get(), items));
}

void Factorial(DOEHolder& holder, Fields& fields) {
  // The order matters: the position in this table becomes u4PlotKind below, and FactorialSetup
  // lets bFullMatrix through only for kind 1, the "int" plot.
  static constexpr std::pair<const char*, size_t> kPlots[] = {
      {"main", kDOEMainPlotSlot}, {"int", kDOEInteractionPlotSlot}, {"cube", kDOECubePlotSlot}};
  const bool general = mDOECurrentDesign().u4DesignKind == kDOEGeneralFactorial;
  std::array<DOEFactPlotSettings, 3> plots;
  for (size_t i = 0; i < 3; ++i) {
    plots[i] = mDOEFactPlotFromBytes(holder.plots[kPlots[i].second]);
    plots[i].u4PlotKind = static_cast<UINT4>(i);
  }
  // The means radio as the main dialog shows it, unless the line sets it.
  const bool models = holder.factorialModels && !holder.factorialModels->entries.empty();
  // The first record in table order that is marked for drawing decides. With main off and int
  // drawn with fitted means, the default is fitted; with no plot drawn it is false.
  bool fitted = false;
  for (const DOEFactPlotSettings& p : plots)
    if (p.bDrawPlot) {
      fitted = p.bFittedMeans != 0;
      break;
    }
  // Without stored factorial models the result is false whatever the line asks. Setup depends on
  // this value for its response filter, so it has to be settled before the loop below.
  fitted = models && Number(fields[""], "bFittedMeans", fitted) != 0;
  std::array<bool, 3> checked{};
  for (size_t i = 0; i < 3; ++i) {
    const auto& f = fields[kPlots[i].first];
    checked[i] = Number(f, "bDrawPlot", plots[i].bDrawPlot) != 0;
    // Setup is entered only for fields that belong to it or to its options. A line that merely
    // ticks bDrawPlot goes straight to the main dialog's check. An unticked plot with such fields
    // still has them checked.
    if (Has(f, {"szResponses", "dYMin", "dYMax", "bFullMatrix", "szTitle"}) || !Indexed(f, "bFactorChosen").empty())
      FactorialSetup(holder, plots[i], f, fitted);
  }
  Check(mDOEFactPlotMainAccept({&plots[0], &plots[1], &plots[2]}, checked, general, fitted, holder.factorialModels.get()));
  // The three records are stored together, after the main check. A refusal for the cube plot
  // therefore also drops what the line changed for the main plot.
  for (size_t i = 0; i < 3; ++i) holder.plots[kPlots[i].second] = mDOEFactPlotBytes(plots[i]);
}

// ---------------------------------------------------------- response surface

// The settings dialog: the hold choice fills every factor's setting, then the
// settings typed over it.
void Settings(DOERSPlotSettings& plot, std::vector<double>& extra, const std::map<std::string, std::string>& f) {
  // Values are layered in three steps: the record's hold values, then those of u4HoldAt if given,
  // then single dHold fields. With u4HoldAt and dHold2=5 on one line, factor 2 gets 5 and the
  // others follow the hold choice, wherever the fields stand on the line.
  std::vector<double> values = mDOERSPlotHoldValues(plot, extra);
  if (const std::string* hold = Find(f, "u4HoldAt")) {
    plot.u4HoldAt = static_cast<UINT4>(std::atoi(hold->c_str()));
    values = mDOEHoldSettings(mDOECurrentDesign(), plot.u4HoldAt);
  }
  std::vector<std::string> cells;
  // The numbers become text because the table check reads cells as typed; kept values and the
  // line's own entries then pass the same check.
  for (double v : values) cells.push_back(mDOEFormatNumber(v, {v}));
  for (const auto& [i, value] : Indexed(f, "dHold"))
    if (i >= 1 && i <= cells.size()) cells[i - 1] = value;
  const DOEFactorTableCheck read = mDOEFactorTableReadSettings(cells, values);
  Check({read.ok, read.message});
  // Hold values live partly in plot and partly in extra. The two are read from one block and
  // packed into one again, so they must be updated together.
  mDOERSPlotSetHoldValues(plot, extra, values);
}

void Options(DOERSPlotSettings& plot, const std::map<std::string, std::string>& f) {
  if (!Has(f, {"dXMin", "dXMax", "dYMin", "dYMax", "szTitle"})) return;
  auto text = [&](const char* name, UINT4 given, double value) {
    const std::string* v = Find(f, name);
    return v ? *v : Shown(given, value);
  };
  // One end is enough to define an axis: dXMin=0 on a record without an X scale passes "0" and an
  // empty maximum. A scale already in the record keeps its axis defined when the line changes only
  // the title.
  const bool defineX = Has(f, {"dXMin", "dXMax"}) || plot.bXMin || plot.bXMax;
  const bool defineY = Has(f, {"dYMin", "dYMax"}) || plot.bYMin || plot.bYMax;
  const std::string* title = Find(f, "szTitle");
  Check(mDOERSOptionsAccept(plot, defineX, text("dXMin", plot.bXMin, plot.dXMin), text("dXMax", plot.bXMax, plot.dXMax),
                            defineY, text("dYMin", plot.bYMin, plot.dYMin), text("dYMax", plot.bYMax, plot.dYMax),
                            title ? *title : std::string(plot.szTitle, strnlen(plot.szTitle, sizeof plot.szTitle))));
}

void SurfaceSetup(DOEHolder& holder, DOERSPlotSettings& plot, std::vector<double>& extra,
                  const std::map<std::string, std::string>& f) {
  // Defaults must go in before any field is read, since the steps below use the record's values as
  // fallbacks and would otherwise have their own changes overwritten.
  if (!plot.bDefaultsSet) mDOERSPlotSetDefaults(plot, extra);
  if (Has(f, {"u4ContourMode", "szContourLevels", "bLineTypes", "bBlackLines"})) {
    const UINT4 mode = static_cast<UINT4>(Number(f, "u4ContourMode", plot.u4ContourMode));
    const std::string* levels = Find(f, "szContourLevels");
    const std::string typed = levels ? *levels : std::string(plot.szContourLevels, strnlen(plot.szContourLevels, sizeof plot.szContourLevels));
    Check(mDOEContourLevelsAccept(plot, mode, typed, typed, Number(f, "bLineTypes", plot.bLineTypes) != 0,
                                  Number(f, "bBlackLines", plot.bBlackLines) != 0));
  }
  // The clamp works on the long value before it is narrowed, so 20 becomes 15 and -1 becomes 0
  // instead of wrapping round.
  plot.u2WireColor = static_cast<UINT2>(std::clamp<long>(Number(f, "u2WireColor", plot.u2WireColor), 0, 15));
  plot.u2SurfaceColor = static_cast<UINT2>(std::clamp<long>(Number(f, "u2SurfaceColor", plot.u2SurfaceColor), 0, 15));
  if (Has(f, {"u4HoldAt"}) || !Indexed(f, "dHold").empty()) Settings(plot, extra, f);
  Options(plot, f);
  // The setup's own OK: the response list starts at the record's response, else
  // the first analysed one.
  const DOEStoredModelList* models = holder.surfaceModels.get();
  UINT4 response = plot.u2Response;
  if (!response && models && !models->entries.empty()) response = models->entries.front().responseColumn;
  response = static_cast<UINT4>(Number(f, "u2Response", response));
  // Records and fields count factors from 1, with 0 in the record meaning none chosen yet; the
  // accept routine takes them from 0. An unset pair becomes 0 and 1, and u2XFactor=3 becomes 2.
  const INT4 x = static_cast<INT4>(Number(f, "u2XFactor", plot.u2XFactor ? plot.u2XFactor : 1)) - 1;
  const INT4 y = static_cast<INT4>(Number(f, "u2YFactor", plot.u2YFactor ? plot.u2YFactor : 2)) - 1;
  Check(mDOERSPlotSetupAccept(plot, response, Number(f, "bAllPairs", plot.bAllPairs) != 0, x, y,
                              Number(f, "bCoded", plot.bCoded) != 0, models));
}

void Surface(DOEHolder& holder, Fields& fields) {
  // These are references into the holder, so the assignments at the end of the function change the
  // worksheet's own records. Until then the work is done on plots and extra.
  DOEBlock& contourBlock = holder.plots[kDOEContourPlotSlot];
  DOEBlock& surfaceBlock = holder.plots[kDOESurfacePlotSlot];
  DOERSPlotSettings plots[2] = {mDOERSPlotFromBytes(contourBlock), mDOERSPlotFromBytes(surfaceBlock)};
  std::vector<double> extra[2] = {mDOERSPlotExtraHold(contourBlock), mDOERSPlotExtraHold(surfaceBlock)};
  const char* prefixes[2] = {"contour", "surface"};
  bool checked[2];
  for (size_t i = 0; i < 2; ++i) {
    plots[i].u4PlotKind = static_cast<UINT4>(i);
    const auto& f = fields[prefixes[i]];
    checked[i] = Number(f, "bDrawPlot", plots[i].bDrawPlot) != 0;
    // Setup runs when the prefix has any field besides bDrawPlot: bDrawPlot alone gives 1 > 1 and
    // skips it, bCoded alone gives 1 > 0 and enters it.
    if (f.size() > (f.count("bDrawPlot") ? 1u : 0u)) SurfaceSetup(holder, plots[i], extra[i], f);
  }
  Check(mDOERSPlotMainAccept(plots[0], plots[1], checked[0], checked[1], holder.surfaceModels.get()));
  contourBlock = mDOERSPlotBlock(plots[0], extra[0]);
  surfaceBlock = mDOERSPlotBlock(plots[1], extra[1]);
}

// ----------------------------------------------------------- overlaid contour

void Overlaid(DOEHolder& holder, Fields& fields) {
  const auto& f = fields[""];
  DOEBlock& block = holder.plots[kDOEOverlaidPlotSlot];
  DOERSPlotSettings plot = mDOERSPlotFromBytes(block);
  std::vector<double> extra = mDOERSPlotExtraHold(block);
  plot.u4PlotKind = 2;
  if (!plot.bDefaultsSet) mDOERSPlotSetDefaults(plot, extra);
  // set[i] tells whether row i has contour limits. It starts from the responses the record already
  // holds and is passed on to the selection reading.
  std::array<bool, kDOEOverlaidResponses> set{};
  for (size_t i = 0; i < std::min<size_t>(plot.u4Responses, kDOEOverlaidResponses); ++i) set[i] = true;
  // The candidates in the order of the worksheet's response-surface models.
  std::vector<UINT4> chosen;
  const std::map<size_t, std::string> picked = Indexed(f, "u4ResponseCol");
  const DOEStoredModelList* models = holder.surfaceModels.get();
  if (models)
    for (const DOEStoredModel& m : models->entries) {
      const bool was = std::find(plot.u4ResponseCol, plot.u4ResponseCol + std::min<size_t>(plot.u4Responses, kDOEOverlaidResponses),
                                 m.responseColumn) != plot.u4ResponseCol + std::min<size_t>(plot.u4Responses, kDOEOverlaidResponses);
      // One u4ResponseCol field on the line replaces the whole kept selection. The field's number
      // carries no order: with models for columns 5 and 7, u4ResponseCol1=7 and u4ResponseCol2=5
      // still give 5, 7. A column without a model is dropped silently.
      bool now = picked.empty() && was;
      for (const auto& [i, value] : picked) now = now || static_cast<UINT4>(std::atoi(value.c_str())) == m.responseColumn;
      if (now) chosen.push_back(m.responseColumn);
    }
  const INT4 x = static_cast<INT4>(Number(f, "u2XFactor", plot.u2XFactor ? plot.u2XFactor : 1)) - 1;
  const INT4 y = static_cast<INT4>(Number(f, "u2YFactor", plot.u2YFactor ? plot.u2YFactor : 2)) - 1;
  bool needed = false;
  const std::map<size_t, std::string> lows = Indexed(f, "dLowContour"), highs = Indexed(f, "dHighContour");
  if (!lows.empty() || !highs.empty()) {
    // The Contours button reads the selection first; its OK sets every row.
    Check(mDOEOverlaidReadSelection(plot, chosen, x, y, set, needed, models));
    std::vector<std::string> low, high;
    // Rows are those of the selection just read into plot, so dLowContour1 belongs to the first
    // chosen response, not to the first one in the old record.
    for (size_t i = 0; i < plot.u4Responses; ++i) {
      const auto l = lows.find(i + 1), h = highs.find(i + 1);
      // The line's text wins, then the limit kept for a row that is set; otherwise the cell stays
      // empty for the accept routine to judge.
      low.push_back(l != lows.end() ? l->second : set[i] ? Shown(1, plot.dLowContour[i]) : "");
      high.push_back(h != highs.end() ? h->second : set[i] ? Shown(1, plot.dHighContour[i]) : "");
    }
    Check(mDOEOverlaidContoursAccept(plot, low, high).result);
    for (size_t i = 0; i < plot.u4Responses && i < kDOEOverlaidResponses; ++i) set[i] = true;
  }
  if (Has(f, {"u4HoldAt"}) || !Indexed(f, "dHold").empty()) Settings(plot, extra, f);
  Options(plot, f);
  // The selection is read here whether or not the contours step ran. After that step every row
  // counts as set; without it, needed can report that limits are still missing, and the line is
  // refused.
  Check(mDOEOverlaidReadSelection(plot, chosen, x, y, set, needed, models));
  if (needed) Check({false, mProgramString(IDS_DOEPLOT_CONTOURS_NEEDED)});
  block = mDOERSPlotBlock(plot, extra);
}

}  // namespace

bool Run(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // find gives npos when the word stands alone; min turns that into the line's length, so
  // substr(blank) below yields an empty rest instead of throwing.
  const size_t blank = std::min(line.find(' '), line.size());
  const std::string_view which = line.substr(0, blank);
  std::vector<scriptdesign::Assignment> assignments;
  std::string why;
  const UINT4 command = which == "factorial" ? kDOEFactorialPlots
                        : which == "rs"      ? kDOESurfacePlots
                        : which == "overlaid" ? kDOEOverlaidContour
                                              : 0;
  // An unknown plot word stops the test before Parse is called, so why is then empty in the
  // message.
  if (command == 0 || !scriptdesign::Parse(line.substr(blank), assignments, why)) {
    std::cerr << "qvxsession: a design line is not plots factorial|rs|overlaid FIELD=VALUE...: " << why << "\n";
    return false;
  }
  Fields fields;
  for (const scriptdesign::Assignment& a : assignments) {
    // Only the first dot of the field name splits: main.szTitle goes to fields["main"]["szTitle"],
    // and bFittedMeans to the empty prefix. A field given twice keeps its last value.
    const size_t dot = a.field.find('.');
    const std::string prefix = dot == std::string::npos ? "" : a.field.substr(0, dot);
    fields[prefix][dot == std::string::npos ? a.field : a.field.substr(dot + 1)] = a.value;
  }
  // The queue may already hold text from earlier, so its length beforehand is what shows whether
  // this line added anything.
  const size_t queuedBefore = mClgCommandText(kGeneratedSlot).size();
  const INT4 result = mDOEPlotsRun(command, [command, &fields]() -> INT4 {
    Worksheet* worksheet = mGetCurrentWorksheet();
    if (!worksheet) return 0;
    // Refused is caught inside the callback, so it does not unwind through mDOEPlotsRun, which
    // gets an ordinary result instead.
    try {
      if (command == kDOEFactorialPlots) Factorial(worksheet->designHolder, fields);
      if (command == kDOESurfacePlots) Surface(worksheet->designHolder, fields);
      if (command == kDOEOverlaidContour) Overlaid(worksheet->designHolder, fields);
    } catch (const Refused&) {
      return 0;  // the dialog stays open; the script ends it with Cancel
    }
    return 1;
  });
  // Acceptance alone is not enough: when the dialogs are accepted but no text is added, the result
  // is false.
  return result == 1 && mClgCommandText(kGeneratedSlot).size() > queuedBefore;
}

}  // namespace scriptplots
