// Design records in the windowless Session host's scripts (see ScriptDesign.h).
#include "session/testhost/ScriptDesign.h"
#include "session/testhost/ScriptOptimize.h"

#include "session/testhost/ScriptCustomDesign.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "doe/design/ColumnList.h"
#include "doe/design/DesignCheck.h"
#include "doe/design/DesignRuns.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/PlotSettings.h"
#include "doe/design/UnitsConversion.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/DesignSort.h"
#include "doe/dialogs/PlotCommandText.h"
#include "session/testhost/ScriptPlots.h"
#include "compute/WorkArea.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace scriptdesign {
namespace {

// Carries out a script's design line as the matching dialog's accept would. Run splits off the
// action word; Parse turns the FIELD=VALUE words into assignments, and the Assign functions find
// each name in an offset table through which Store writes into the record. The actions share one
// current design state: analyze, units, display and check load it from the worksheet and store it
// back when they get through, create fills it from defaults, and plot changes the holder's plot
// slot. The result says whether commands were queued.
enum class Kind { U2, U4, I4, F8, Text };

// One row of a name table. Store writes as many bytes as the kind's type has, and checks size for
// texts only, so the kind must match the member's real width.
struct Field {
  const char* name;
  size_t offset;
  Kind kind;
  size_t size;  // texts: capacity with the terminator
};

// The name a script uses is the member's own spelling, so renaming a member also changes what
// scripts must write.
#define QVX_FIELD(record, member, kind) {#member, offsetof(record, member), Kind::kind, sizeof(record::member)}
// Only members listed here can be set by name. The total number of runs is left out because Create
// computes it.
constexpr Field kDesignFields[] = {
    QVX_FIELD(DOEDesign, bAliasOrderGiven, U4), QVX_FIELD(DOEDesign, u4DisplayOrder, U4),
    QVX_FIELD(DOEDesign, u4Units, U4),          QVX_FIELD(DOEDesign, u4DesignKind, U4),
    QVX_FIELD(DOEDesign, u4Fold, U4),           QVX_FIELD(DOEDesign, bFraction, U4),
    QVX_FIELD(DOEDesign, u4Results, U4),        QVX_FIELD(DOEDesign, u2Factors, U2),
    QVX_FIELD(DOEDesign, u2Runs, U2),           QVX_FIELD(DOEDesign, u4CenterPts, U4),
    QVX_FIELD(DOEDesign, u4AxialCenterPts, U4), QVX_FIELD(DOEDesign, u2Replicates, U2),
    QVX_FIELD(DOEDesign, u2Blocks, U2),         QVX_FIELD(DOEDesign, u2FoldFactor, U2),
    QVX_FIELD(DOEDesign, u2Fraction, U2),       QVX_FIELD(DOEDesign, u4Seed, U4),
    QVX_FIELD(DOEDesign, u2AliasOrder, U2),     QVX_FIELD(DOEDesign, u2AddFactors, U2),
    QVX_FIELD(DOEDesign, u2BlockGens, U2),      QVX_FIELD(DOEDesign, u2Degree, U2),
    QVX_FIELD(DOEDesign, dAlpha, F8),           QVX_FIELD(DOEDesign, dTotal, F8),
    QVX_FIELD(DOEDesign, bRandomize, U4),       QVX_FIELD(DOEDesign, bStoreDesign, U4),
    QVX_FIELD(DOEDesign, bLevelsGiven, U4),     QVX_FIELD(DOEDesign, bCustomCenterPts, U4),
    QVX_FIELD(DOEDesign, bAlphaGiven, U4),      QVX_FIELD(DOEDesign, bSeedGiven, U4),
    QVX_FIELD(DOEDesign, bHalf, U4),            QVX_FIELD(DOEDesign, bInscribeAugment, U4),
};
// Offsets count from the start of one DOEFactor, so Store must be given the address of the entry
// and not of the design.
constexpr Field kFactorFields[] = {
    QVX_FIELD(DOEFactor, u4LevelType, U4), QVX_FIELD(DOEFactor, szGenerator, Text), QVX_FIELD(DOEFactor, szName, Text),
    QVX_FIELD(DOEFactor, dLow, F8),        QVX_FIELD(DOEFactor, szLow, Text),       QVX_FIELD(DOEFactor, u4Levels, U4),
    QVX_FIELD(DOEFactor, dHigh, F8),       QVX_FIELD(DOEFactor, szHigh, Text),
};
#define QVX_ANALYSIS(member, kind) QVX_FIELD(DOEAnalysisSettings, member, kind)
// The per-term flags are arrays and are handled in AssignAnalysis; the response count and numbers
// are derived from szResponses in Analyze.
constexpr Field kAnalysisFields[] = {
    QVX_ANALYSIS(u4AliasDisplay, U4),   QVX_ANALYSIS(u4ResultsDisplay, U4), QVX_ANALYSIS(bCodedUnits, U4),
    QVX_ANALYSIS(u4ResidualType, U4),   QVX_ANALYSIS(u4MixtureModel, U4),   QVX_ANALYSIS(szResponses, Text),
    QVX_ANALYSIS(szCovariates, Text),   QVX_ANALYSIS(szResidualVars, Text), QVX_ANALYSIS(u2AliasOrderSel, U2),
    QVX_ANALYSIS(u4MeansTerms, U4),     QVX_ANALYSIS(dEffectsAlpha, F8),    QVX_ANALYSIS(bNormalEffects, U4),
    QVX_ANALYSIS(bParetoEffects, U4),   QVX_ANALYSIS(bResidHistogram, U4),  QVX_ANALYSIS(bResidNormal, U4),
    QVX_ANALYSIS(bResidVsFits, U4),     QVX_ANALYSIS(bResidVsOrder, U4),    QVX_ANALYSIS(bResidVsVars, U4),
    QVX_ANALYSIS(bStoreFits, U4),       QVX_ANALYSIS(bStoreResids, U4),     QVX_ANALYSIS(bStoreStdResids, U4),
    QVX_ANALYSIS(bStoreDelResids, U4),  QVX_ANALYSIS(bStoreEffects, U4),    QVX_ANALYSIS(bStoreCoefs, U4),
    QVX_ANALYSIS(bStoreXMatrix, U4),    QVX_ANALYSIS(bStoreHi, U4),         QVX_ANALYSIS(bStoreCook, U4),
    QVX_ANALYSIS(bStoreDfits, U4),      QVX_ANALYSIS(bStoreQuadratic, U4),  QVX_ANALYSIS(bIncludeBlocks, U4),
    QVX_ANALYSIS(bIncludeCenterPt, U4), QVX_ANALYSIS(szSortExclude, Text),
};
#undef QVX_ANALYSIS
#define QVX_RSPLOT(member, kind) QVX_FIELD(DOERSPlotSettings, member, kind)
// The plot kind is missing here because Plot sets it from the word contour or surface; the hold
// values go through AssignRSPlot.
constexpr Field kRSPlotFields[] = {
    QVX_RSPLOT(u4ContourMode, U4),  QVX_RSPLOT(u4HoldAt, U4),       QVX_RSPLOT(bCoded, U4),
    QVX_RSPLOT(u2Response, U2),     QVX_RSPLOT(u2XFactor, U2),      QVX_RSPLOT(u2YFactor, U2),
    QVX_RSPLOT(u2WireColor, U2),    QVX_RSPLOT(u2SurfaceColor, U2), QVX_RSPLOT(dXMin, F8),
    QVX_RSPLOT(dXMax, F8),          QVX_RSPLOT(dYMin, F8),          QVX_RSPLOT(dYMax, F8),
    QVX_RSPLOT(szContourLevels, Text), QVX_RSPLOT(szTitle, Text),   QVX_RSPLOT(bDrawPlot, U4),
    QVX_RSPLOT(bAllPairs, U4),      QVX_RSPLOT(bLineTypes, U4),     QVX_RSPLOT(bBlackLines, U4),
    QVX_RSPLOT(bXMin, U4),          QVX_RSPLOT(bXMax, U4),          QVX_RSPLOT(bYMin, U4),
    QVX_RSPLOT(bYMax, U4),
};
#undef QVX_RSPLOT
#undef QVX_FIELD

}  // namespace

// Appends to out without clearing it and, on failure, leaves the reason in why. For example,
// szTitle="a ""b""" u2Response=2 gives the text a "b" and then the number word 2.
bool Parse(std::string_view line, std::vector<Assignment>& out, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const size_t eq = line.find('=', i);
    // The comma expression sets the reason first and then returns false; the functions below use
    // the same form.
    if (eq == std::string_view::npos) return why = "no '=' after " + std::string(line.substr(i)), false;
    Assignment a;
    a.field = std::string(line.substr(i, eq - i));
    i = eq + 1;
    if (i < line.size() && line[i] == '"') {
      // Quotes alone decide that a value is a text, so "8" in quotes is refused for a numeric
      // field.
      a.text = true;
      for (++i;; ++i) {
        if (i >= line.size()) return why = "unclosed text of " + a.field, false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            a.value += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        a.value += line[i];
      }
    } else {
      // An unquoted value ends at the next blank or at the end of the line. It may be empty, which
      // Store then refuses as not a number.
      const size_t end = std::min(line.find(' ', i), line.size());
      a.value = std::string(line.substr(i, end - i));
      i = end;
    }
    out.push_back(std::move(a));
  }
  return true;
}

namespace {

// Base must be the record that the field's offset was taken from. When false is returned, nothing
// has been written.
bool Store(unsigned char* base, const Field& f, const Assignment& a, std::string& why) {
  if ((f.kind == Kind::Text) != a.text) return why = a.field + " wants " + (a.text ? "a number" : "a text"), false;
  unsigned char* at = base + f.offset;
  if (f.kind == Kind::Text) {
    // The size counts the terminator, so a field of 16 bytes takes at most 15 characters.
    if (a.value.size() >= f.size) return why = a.field + " is too long", false;
    // Clearing the whole field first supplies the terminator and removes the tail of a longer
    // earlier text.
    memset(at, 0, f.size);
    memcpy(at, a.value.data(), a.value.size());
    return true;
  }
  char* end = nullptr;
  const double number = strtod(a.value.c_str(), &end);
  // The whole value must be a number: "1e3" is read as 1000, while "3x" stops at the x and is
  // refused.
  if (end == a.value.c_str() || *end != '\0') return why = a.field + " is not a number", false;
  // Each integer case drops the fraction, so 2.9 is stored as 2, and copies exactly the width of
  // its kind.
  switch (f.kind) {
    case Kind::U2: {
      const UINT2 v = static_cast<UINT2>(number);
      memcpy(at, &v, sizeof v);
      break;
    }
    case Kind::U4: {
      const UINT4 v = static_cast<UINT4>(number);
      memcpy(at, &v, sizeof v);
      break;
    }
    case Kind::I4: {
      const INT4 v = static_cast<INT4>(number);
      memcpy(at, &v, sizeof v);
      break;
    }
    // Only F8 gets here, since texts have returned above.
    default:
      memcpy(at, &number, sizeof number);
      break;
  }
  return true;
}

// "F<i>.member" of factor entry i (1 to 50), "aszBlockGen<j>" of block generator j
// (1 to 6), or a scalar field of the record.
bool Assign(DOEDesign& d, const Assignment& a, bool factorFields, std::string& why) {
  const std::string& name = a.field;
  const bool isFactor = name.size() > 2 && name[0] == 'F' && isdigit(static_cast<unsigned char>(name[1]));
  // Create calls this in two passes over the same list; a field that belongs to the other pass
  // counts as success here and is dealt with there.
  if (isFactor != factorFields) return true;
  if (isFactor) {
    const size_t dot = name.find('.');
    // atoi stops at the dot: "F12.dLow" gives entry 12, stored in aFactor[11].
    const int entry = atoi(name.c_str() + 1);
    if (dot == std::string::npos || entry < 1 || entry > kDOEMaxFactorEntries) return why = "no factor entry " + name, false;
    for (const Field& f : kFactorFields)
      if (name.compare(dot + 1, std::string::npos, f.name) == 0)
        return Store(reinterpret_cast<unsigned char*>(&d.aFactor[entry - 1]), f, a, why);
    return why = "no factor field " + name, false;
  }
  if (name.rfind("aszBlockGen", 0) == 0) {
    // 11 is the length of "aszBlockGen", so the number starts right behind it.
    const int j = atoi(name.c_str() + 11);
    // Each generator has 16 bytes with its terminator. The count u2BlockGens is a field of its own
    // and is not raised here.
    if (j < 1 || j > kDOEMaxBlockGens || !a.text || a.value.size() >= 16) return why = "bad block generator " + name, false;
    memset(d.aszBlockGen[j - 1], 0, 16);
    memcpy(d.aszBlockGen[j - 1], a.value.data(), a.value.size());
    return true;
  }
  for (const Field& f : kDesignFields)
    if (name == f.name) return Store(reinterpret_cast<unsigned char*>(&d), f, a, why);
  return why = "no field " + name, false;
}

bool Create(std::string_view fields) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  std::vector<Assignment> assignments;
  std::string why;
  if (!worksheet || !Parse(fields, assignments, why)) {
    std::cerr << "qvxsession: a design line is not create FIELD=VALUE...: " << why << "\n";
    return false;
  }
  // The create dialogs' remembered records follow the current worksheet, and the
  // family's record takes the accepted design (a script's design itself starts
  // from the defaults of a new design).
  UINT4 kind = kDOEFullFactorial;
  // The kind is read ahead of the other fields because the family must be known before
  // mDOEBeginCreate; if it is given twice, the last one counts, as it does in the record.
  for (const Assignment& a : assignments)
    if (a.field == "u4DesignKind") kind = static_cast<UINT4>(atoi(a.value.c_str()));
  const UINT4 family = kind == kDOEBoxBehnken || kind == kDOECentralComposite ? 1
                       : kind == kDOESimplexCentroid || kind == kDOESimplexLattice ? 2
                                                                                   : 0;
  mDOEBeginCreate(family);
  DOECurrentState& current = mDOECurrent();
  DOEDesign& d = current.design;
  mDOEResetDesign(d);
  // Scalars first: the kind decides the defaults of the factor entries.
  for (const Assignment& a : assignments)
    if (!Assign(d, a, false, why)) return std::cerr << "qvxsession: " << why << "\n", false;
  // Must stand between the two passes: after the scalars, which hold the kind, and before the
  // factor fields, which it would otherwise overwrite. The order of the words in the script
  // therefore does not matter.
  mDOEResetFactorEntries(d);
  for (const Assignment& a : assignments)
    if (!Assign(d, a, true, why)) return std::cerr << "qvxsession: " << why << "\n", false;
  d.bDesignValid = 1;
  // Computed once all fields are in, because the total depends on the finished record.
  d.u2TotalRuns = static_cast<UINT2>(mDOETotalRuns(d));
  strcpy(d.szVersion, kDOEVersion2);
  current.custom = false;
  // The new design takes the worksheet's created-design set over.
  mDOEHolderReset(&worksheet->designHolder);
  const MBOOL queued = mDOEBuildCreateCommands();
  // The design is stored whether or not commands were queued, but the family's remembered record
  // is updated only when they were.
  mDOEStoreCurrent(*worksheet);
  if (queued) mDOEEndCreate(family);
  return queued != 0;
}

// "abInModel<i>" and "abMeans<i>" (term position i from 1), or a field of the record.
bool AssignAnalysis(DOEAnalysisSettings& a, const Assignment& x, std::string& why) {
  for (const char* flags : {"abInModel", "abMeans"}) {
    const size_t n = strlen(flags);
    // A bare flag name without a number goes on to the table, which does not hold it, and is
    // refused as an unknown field.
    if (x.field.compare(0, n, flags) != 0 || x.field.size() == n) continue;
    const int i = atoi(x.field.c_str() + n);
    if (i < 1 || i > MAXIMUM_TERMS || x.text) return why = "bad term flag " + x.field, false;
    (flags[2] == 'I' ? a.abInModel : a.abMeans)[i - 1] = static_cast<UINT4>(atoi(x.value.c_str()));
    return true;
  }
  for (const Field& f : kAnalysisFields)
    if (x.field == f.name) return Store(reinterpret_cast<unsigned char*>(&a), f, x, why);
  return why = "no field " + x.field, false;
}

// The accept path of the analyse dialogs: the design columns are checked, the
// worksheet's design and its analysis settings take the values, the responses
// are read from their list, and the analysis text is queued.
bool Analyze(std::string_view fields) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  std::vector<Assignment> assignments;
  std::string why;
  if (!worksheet || !Parse(fields, assignments, why)) {
    std::cerr << "qvxsession: a design line is not analyze FIELD=VALUE...: " << why << "\n";
    return false;
  }
  // Loaded first so that settings the line does not name keep the worksheet's values.
  mDOELoadCurrent(*worksheet);
  // The analyse dialogs first check the design columns: the factorial designs
  // without their levels, the response-surface and mixture designs with them.
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  // Relies on the order of the kind constants: a kind added between these two would also be
  // checked with its levels.
  const bool checkLevels = kind >= kDOEBoxBehnken && kind <= kDOESimplexLattice;
  // Stored even when the check fails, because the check may have read values back into the record.
  if (!mDOECheckDesign(worksheet->designHolder, checkLevels)) return mDOEStoreCurrent(*worksheet), false;
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // A bad assignment returns before the store below, so the settings changed so far are not
  // written to the worksheet by this line.
  for (const Assignment& x : assignments)
    if (!AssignAnalysis(a, x, why)) return std::cerr << "qvxsession: " << why << "\n", false;
  // Read from the record and not from the line, so an analysis that names no responses uses the
  // list kept from before. strnlen bounds the read to the field.
  const std::vector<INT4> responses = mDOEReadColumnList(std::string_view(a.szResponses, strnlen(a.szResponses, sizeof a.szResponses)));
  // Responses beyond kDOEMaxResponses are dropped. Count and numbers must be set before the
  // commands are built from the current settings.
  a.u4Responses = static_cast<UINT4>(std::min<size_t>(responses.size(), kDOEMaxResponses));
  for (UINT4 r = 0; r < a.u4Responses; ++r) a.au4Response[r] = static_cast<UINT4>(responses[r]);
  const MBOOL queued = mDOEBuildAnalyzeCommands();
  mDOEStoreCurrent(*worksheet);
  return queued != 0;
}

// "dHold<i>" (factor i from 1), or a field of the response-surface plot record.
bool AssignRSPlot(DOERSPlotSettings& plot, const Assignment& x, std::string& why) {
  if (x.field.rfind("dHold", 0) == 0 && x.field.size() > 5) {
    const int i = atoi(x.field.c_str() + 5);
    if (i < 1 || i > static_cast<int>(kDOEHoldFactors) || x.text) return why = "bad hold value " + x.field, false;
    // A field made on the spot lets Store apply its usual number checks to one array element:
    // dHold3 lies 2 x 8 = 16 bytes after the start of dHold.
    const Field f{"dHold", offsetof(DOERSPlotSettings, dHold) + (i - 1) * sizeof(double), Kind::F8, sizeof(double)};
    return Store(reinterpret_cast<unsigned char*>(&plot), f, x, why);
  }
  for (const Field& f : kRSPlotFields)
    if (x.field == f.name) return Store(reinterpret_cast<unsigned char*>(&plot), f, x, why);
  return why = "no field " + x.field, false;
}

// The accept path of the response-surface plot dialog: the worksheet's contour
// (or surface) plot settings take the values over what the holder keeps, go back
// into the holder, and the text of every plot that is switched on is queued.
bool Plot(std::string_view text) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const size_t blank = std::min(text.find(' '), text.size());
  const std::string_view which = text.substr(0, blank);
  std::vector<Assignment> assignments;
  std::string why;
  if (!worksheet || (which != "contour" && which != "surface") || !Parse(text.substr(blank), assignments, why)) {
    std::cerr << "qvxsession: a design line is not plot contour|surface FIELD=VALUE...: " << why << "\n";
    return false;
  }
  mDOELoadCurrent(*worksheet);
  DOEHolder& holder = worksheet->designHolder;
  // A reference into the holder, so the assignment further down changes the worksheet's own
  // settings.
  DOEBlock& slot = holder.plots[which == "contour" ? kDOEContourPlotSlot : kDOESurfacePlotSlot];
  // The values go into a copy, so a bad field leaves the slot as it was.
  DOERSPlotSettings plot = mDOERSPlotFromBytes(slot);
  plot.u4PlotKind = which == "contour" ? 0 : 1;
  for (const Assignment& x : assignments)
    if (!AssignRSPlot(plot, x, why)) return std::cerr << "qvxsession: " << why << "\n", false;
  // The extra hold data is taken from the old slot before the assignment replaces it. The slot
  // must be written before mDOEBuildPlotCommands, which is given only the holder.
  slot = mDOERSPlotBlock(plot, mDOERSPlotExtraHold(slot));
  return mDOEBuildPlotCommands(holder) != 0;
}

// The accept path of the display-design dialog's units: the factor columns are
// converted to units U (0 uncoded, 1 coded, 2 amounts, 3 proportions, 4
// pseudo-components), which the record then keeps.
bool Units(std::string_view text) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  char* end = nullptr;
  const std::string number(text);
  const long units = strtol(number.c_str(), &end, 10);
  // At least one digit is required; end still at the start means strtol found no number.
  if (!worksheet || end == number.c_str() || units < 0 || units > static_cast<long>(kDOEPseudo)) {
    std::cerr << "qvxsession: a design line is not units U: " << number << "\n";
    return false;
  }
  mDOELoadCurrent(*worksheet);
  // The units are recorded only after a successful conversion, so the record does not claim units
  // the columns were not converted to.
  if (mDOEConvertUnits(worksheet->designHolder, static_cast<UINT4>(units), false)) {
    mDOECurrentDesign().u4Units = static_cast<UINT4>(units);
    mDOECurrentAnalysis().u4DisplayUnitsSel = static_cast<UINT4>(units);
    mDOEStoreCurrent(*worksheet);
  }
  return false;  // nothing is queued
}

// The accept path of the display-design dialog: the check, the factor columns to
// units U, the rows sorted into standard order (ORDER 1) or run order (ORDER 0)
// except the columns of szSortExclude, and the record keeps both.
bool Display(std::string_view text) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  const std::string numbers(text);
  long order = -1, units = -1;
  char extra = 0;
  // The third conversion catches anything after the two numbers: "1 0 x" converts three items and
  // is refused, while trailing blanks still give two.
  if (!worksheet || sscanf(numbers.c_str(), "%ld %ld %c", &order, &units, &extra) != 2 || order < 0 || order > 1 || units < 0 ||
      units > static_cast<long>(kDOEPseudo)) {
    std::cerr << "qvxsession: a design line is not display ORDER UNITS: " << numbers << "\n";
    return false;
  }
  mDOELoadCurrent(*worksheet);
  DOEHolder& holder = worksheet->designHolder;
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // Levels are checked for mixture designs only, whereas Analyze also checks them for
  // response-surface designs.
  const bool mixture = d.u4DesignKind == kDOESimplexCentroid || d.u4DesignKind == kDOESimplexLattice;
  if (!mDOECheckDesign(holder, mixture)) return mDOEStoreCurrent(*worksheet), false;
  // The choices go into the current settings before mDOEApplyDisplay, which is passed only the
  // holder.
  a.u4DisplayOrderSel = static_cast<UINT4>(order);
  a.u4DisplayUnitsSel = static_cast<UINT4>(units);
  mDOEApplyDisplay(holder);
  mDOEStoreCurrent(*worksheet);
  return false;  // nothing is queued
}

// The check every design dialog makes before it opens: its messages show, and
// what it reads back from the columns goes into the record.
bool Check() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return false;
  mDOELoadCurrent(*worksheet);
  // The result is not used: the messages and the values read back are what counts, and the store
  // follows either way.
  mDOECheckDesign(worksheet->designHolder, true);
  mDOEStoreCurrent(*worksheet);
  return false;  // nothing is queued
}

}  // namespace

// True means that commands were queued. The rest keeps its leading blank, which Parse skips, and
// an action without fields passes an empty rest, which Parse accepts as no assignments. An unknown
// action prints a message and gives false.
bool Run(const std::string& spec) {
  std::string_view line(spec);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const size_t blank = std::min(line.find(' '), line.size());
  const std::string_view action = line.substr(0, blank);
  const std::string_view rest = line.substr(blank);
  if (action == "create") return Create(rest);
  if (action == "analyze") return Analyze(rest);
  if (action == "units") return Units(rest);
  if (action == "check") return Check();
  if (action == "display") return Display(rest);
  if (action == "plot") return Plot(rest);
  if (action == "optimize") return Optimize(rest);
  if (action == "modify") return Modify(rest);
  if (action == "custom") return Custom(rest);
  if (action == "plots") return scriptplots::Run(rest);
  std::cerr << "qvxsession: no design action " << std::string(action) << "\n";
  return false;
}

}  // namespace scriptdesign
