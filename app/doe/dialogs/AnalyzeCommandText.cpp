// Analysis command text (see AnalyzeCommandText.h).
#include "doe/dialogs/AnalyzeCommandText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "interp/DialogCommandFlag.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Free columns, matrices and names are looked up through this slot, so an object installed with
// mSetDOEColumnSpace changes the numbers and names that the command text is given.
constinit ServiceSlot<DOEColumnSpace> g_space;
constexpr INT4 kGeneratedSlot = 2;
constexpr INT4 kMostColumns = 1000;
constexpr INT4 kMostMatrices = 100;
constexpr UINT4 kBoxExclamation = 0x30;  // OK, exclamation style

std::string Num(long long n) { return std::to_string(n); }

void Refuse(UINT4 id) { mMessageBox(mProgramString(id), mProgramTitle(), kBoxExclamation); }

// Relies on the numeric order of the design kinds: each kind up to kDOEPlackettBurman counts as
// factorial, while the general factorial lies outside that range and is tested by itself.
bool IsFactorialKind(UINT4 kind) { return kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial; }

// The storages made once per response, in the order of the Name line: their
// prefix, subcommand and flag.
struct Storage {
  const char* prefix;
  const char* subcommand;
  // A pointer to member, read as a.*s.flag, so one loop over a table can test a different settings
  // flag for each storage.
  UINT4 DOEAnalysisSettings::*flag;
};
// The storages are split into tables because the design matrix, the quadratic and HI come between
// these and kAfterHi on the Name line.
constexpr Storage kBeforeMatrix[] = {
    {"FITS", "Fits", &DOEAnalysisSettings::bStoreFits},        {"RESI", "Residuals", &DOEAnalysisSettings::bStoreResids},
    {"SRES", "SResiduals", &DOEAnalysisSettings::bStoreStdResids}, {"TRES", "TResiduals", &DOEAnalysisSettings::bStoreDelResids},
    {"EFFE", "Effects", &DOEAnalysisSettings::bStoreEffects},  {"COEF", "Coefficient", &DOEAnalysisSettings::bStoreCoefs},
};
constexpr Storage kQuadratic = {"QUAD", "Quadratic", &DOEAnalysisSettings::bStoreQuadratic};
constexpr Storage kAfterHi[] = {
    {"COOK", "CookD", &DOEAnalysisSettings::bStoreCook},
    {"DFIT", "DFITS", &DOEAnalysisSettings::bStoreDfits},
};

// Clamped to kDOEMaxResponses; counting, naming and the storage subcommands all take the response
// count from here, so they agree on it.
INT4 Responses() { return static_cast<INT4>(std::min<UINT4>(mDOECurrentAnalysis().u4Responses, kDOEMaxResponses)); }

// Items of a list text: cut at blanks and at "-" outside single quotes; a range
// item is marked by a trailing "-".
std::vector<std::string> ListItems(std::string_view list) {
  // "C1-C3 C5" gives "C1-", "C3" and "C5": the dash is attached to the item before it, and a dash
  // with no item before it is dropped.
  std::vector<std::string> items;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    if (i >= list.size()) break;
    if (list[i] == '-') {
      if (!items.empty()) items.back() += '-';
      ++i;
      continue;
    }
    const size_t end = mDOEItemEnd(list, i, '\'', " -");
    items.emplace_back(list.substr(i, end - i));
    i = end;
  }
  return items;
}

void PerResponseSubcommand(DOECommandText& text, const Storage& s, INT4 R) {
  // With three responses and FITS1 already taken, n is 2 and the line reads Fits 'FITS2' -
  // 'FITS4'. The suffix is searched for again here and not passed in; it matches the one in
  // NamePerResponse because the prefix and R are the same and the Name line is still only text at
  // this point.
  const INT4 n = mDOEFirstFreeSuffix(s.prefix, R);
  if (R > 1)
    text.Put(mDOECat("  ", s.subcommand, " '", s.prefix, Num(n), "' - '", s.prefix, Num(n + R - 1), "';\n"));
  else
    text.Put(mDOECat("  ", s.subcommand, " '", s.prefix, Num(n), "';\n"));
}

// Takes the column counter by reference and advances it by R, so the next storage on the Name line
// continues with the following column number.
void NamePerResponse(DOECommandText& text, const Storage& s, INT4 R, INT4& column) {
  const INT4 n = mDOEFirstFreeSuffix(s.prefix, R);
  for (INT4 r = 0; r < R; ++r) text.Piece(mDOECat("C", Num(column++), " '", s.prefix, Num(n + r), "' "));
}

// Maps the dialog's choice to the Brief level: 0 gives 2, 1 gives 0, 3 gives 1, and 2 or a larger
// value gives 3.
INT4 BriefLevel(UINT4 results) { return results == 1 ? 0 : results == 3 ? 1 : results == 0 ? 2 : 3; }

}  // namespace

// The result is indexed by factor number from 1, with entry 0 unused. A factor is selected as soon
// as one flagged term contains it, so a model holding only the interaction of factors 1 and 3
// selects both, even with their main effects out.
std::vector<bool> mDOESelectedFactors(const UINT4* flags, INT4 count) {
  const DOEDesign& d = mDOECurrentDesign();
  std::vector<bool> selected(d.FactorEntries() + 1u, false);
  for (INT4 i = 0; i < std::clamp<INT4>(std::min(count, d.i4Terms), 0, MAXIMUM_TERMS); ++i)
    if (flags[i])
      for (INT4 f : mDOETermFactors(d.ai4Term[i]))
        if (f >= 1 && f <= d.FactorEntries()) selected[static_cast<size_t>(f)] = true;
  return selected;
}

// Writes the low and then the high level of each selected factor, in factor order. Text levels go
// in double quotes; numeric ones are each formatted with both levels of the pair at hand.
void mDOEAnalysisLevelsSubcommand(DOECommandText& text, const std::vector<bool>& selected) {
  const DOEDesign& d = mDOECurrentDesign();
  text.Put("  Levels ");
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    if (i + 1u >= selected.size() || !selected[i + 1u]) continue;
    const DOEFactor& f = d.aFactor[i];
    if (f.u4LevelType == 1) {
      text.Piece(mDOECat("\"", mDOETrimmed(f.szLow, sizeof f.szLow), "\" "));
      text.Piece(mDOECat("\"", mDOETrimmed(f.szHigh, sizeof f.szHigh), "\" "));
    } else {
      text.Piece(mDOECat(mDOEFormatNumber(f.dLow, {f.dLow, f.dHigh}), " "));
      text.Piece(mDOECat(mDOEFormatNumber(f.dHigh, {f.dLow, f.dHigh}), " "));
    }
  }
  text.EndSubcommand();
}

void mDOETwoLevelUnitSubcommands(DOECommandText& text, DOEHolder& holder, const std::vector<bool>& selected) {
  // Any units other than uncoded are written as 0, not only kDOECoded.
  text.Put(mDOECurrentDesign().u4Units != kDOEUncoded ? "  InUnit 0;\n" : "  InUnit 1;\n");
  mDOEAnalysisLevelsSubcommand(text, selected);
  text.Put(mDOECat("  CTPT C", Num(mDOECenterPtColumn(holder)), ";\n"));
}

void mDOEQueueGeneratedText(const std::string& text) {
  // An analysis that stores nothing has an empty Name text; leaving here adds no command and
  // leaves the dialog flag as it was.
  if (text.empty()) return;
  mClgAppendCommandText(kGeneratedSlot, text.c_str());
  mClgSetFromDialog(MTRUE);
}

bool DOEColumnSpace::ColumnInUse(INT4 column) { return mRCExists(VT_COL, column) != 0; }

bool DOEColumnSpace::NameInUse(const std::string& name) {
  INT4 kind = 0, number = 0;
  return mFindVarByName(name.c_str(), kind, number) != 0;
}
INT4 DOEColumnSpace::LastColumnInUse() { return mGetLastUsedVarID(VT_COL); }
INT4 DOEColumnSpace::LastMatrixInUse() { return mGetLastUsedVarID(VT_MAT); }
DOEColumnSpace& mDOEColumnSpace() { return g_space.get(); }
void mSetDOEColumnSpace(DOEColumnSpace* space) { g_space.install(space); }

// Quotes are needed for a leading digit, for any character that is not a letter or digit, and for
// a name that would read as a column, constant or matrix number: "c12" needs them, "C" and "C12A"
// do not. The casts to unsigned char matter because the ctype functions are undefined for negative
// values.
MBOOL mDOENameNeedsQuotes(std::string_view text) {
  if (text.empty()) return MFALSE;
  if (isdigit(static_cast<unsigned char>(text[0]))) return MTRUE;
  for (char c : text)
    if (!isalnum(static_cast<unsigned char>(c))) return MTRUE;
  const char first = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  const bool digitsAfter = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)) != 0; });
  return (first == 'C' || first == 'K' || first == 'M') && digitsAfter ? MTRUE : MFALSE;
}

// Looks for k consecutive free numbers, not just one: with FITS2 in use and k = 2, n = 1 and n = 2
// both fail and the result is 3.
INT4 mDOEFirstFreeSuffix(std::string_view prefix, INT4 k) {
  for (INT4 n = 1; n <= 9999; ++n) {
    bool free = true;
    for (INT4 j = 0; j < k && free; ++j) free = !mDOEColumnSpace().NameInUse(mDOECat(prefix, Num(n + j)));
    if (free) return n;
  }
  return 9999;
}

// Takes the block after the last column in use, so gaps further left are not filled. With C12 last
// and n = 3 the result is 13; with C998 last the block would end at 1001, past the limit, so a
// message is shown and 0 is returned to mean failure.
INT4 mDOEFindFreeColumns(INT4 n) {
  const INT4 first = mDOEColumnSpace().LastColumnInUse() + 1;
  if (first + n - 1 > kMostColumns) return Refuse(IDS_DOE_NO_FREE_COLUMNS), 0;
  return first;
}

INT4 mDOEFindFreeMatrices(INT4 n) {
  const INT4 first = mDOEColumnSpace().LastMatrixInUse() + 1;
  if (first + n - 1 > kMostMatrices) return Refuse(IDS_DOE_NO_FREE_MATRICES), 0;
  return first;
}

// These counts must match the numbers mDOENameStorageColumns uses up, since the free block is
// sized from them. HI and the design matrix are stored once per analysis, not per response: fits,
// residuals and HI for two responses make 2 + 2 + 1 = 5 columns.
void mDOECountStorage(INT4& columns, INT4& matrices) {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 R = Responses();
  columns = 0;
  for (const Storage& s : kBeforeMatrix) columns += a.*s.flag ? R : 0;
  for (const Storage& s : kAfterHi) columns += a.*s.flag ? R : 0;
  columns += a.bStoreQuadratic ? R : 0;
  columns += a.bStoreHi ? 1 : 0;
  matrices = a.bStoreXMatrix ? 1 : 0;
}

void mDOEAppendColumnList(DOECommandText& text, std::string_view keyword, std::string_view list) {
  text.Put(mDOECat(keyword, " "));
  for (std::string item : ListItems(list)) {
    const bool range = !item.empty() && item.back() == '-';
    if (range) item.pop_back();
    // An item that is an existing name is quoted for the command; one already in quotes is left
    // alone.
    if (item.front() != '\'' && mDOEColumnSpace().NameInUse(item)) item = mDOECat("'", item, "'");
    text.Piece(mDOECat(item, range ? " - " : " "));
  }
  text.EndSubcommand();
}

// Writes only the terms and the closing of the subcommand, so the caller must have put the keyword
// or the "=" first. Stored term names are used for factorial kinds alone; other kinds, or a holder
// without names, build the columns from the term codes.
void mDOEAppendTermList(DOECommandText& text, DOEHolder& holder, const UINT4* flags, INT4 count) {
  const DOEDesign& d = mDOECurrentDesign();
  const bool byName = holder.termNames && IsFactorialKind(d.u4DesignKind);
  for (INT4 i = 0; i < std::min(count, MAXIMUM_TERMS); ++i) {
    if (!flags[i]) continue;
    const std::string columns =
        byName ? mDOETermNameColumns(holder, mDOETermNameAt(holder, i)) : mDOETermColumns(holder, d.ai4Term[i]);
    text.Piece(mDOECat(columns, " "));
  }
  text.EndSubcommand();
}

// The local copy of column runs through the whole line: starting at 13 with two responses, fits
// and HI take C13 'FITS1' C14 'FITS2' C15 'HI1' when those names are free. A storage added here
// must also be added to mDOECountStorage and mDOEStorageSubcommands.
void mDOENameStorageColumns(DOECommandText& text, INT4 column, INT4 matrix) {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 R = Responses();
  text.Put("Name ");
  for (const Storage& s : kBeforeMatrix)
    if (a.*s.flag) NamePerResponse(text, s, R, column);
  if (a.bStoreXMatrix) text.Piece(mDOECat("M", Num(matrix), " 'XMAT", Num(mDOEFirstFreeSuffix("XMAT", 1)), "' "));
  if (a.bStoreQuadratic) NamePerResponse(text, kQuadratic, R, column);
  if (a.bStoreHi) text.Piece(mDOECat("C", Num(column++), " 'HI", Num(mDOEFirstFreeSuffix("HI", 1)), "' "));
  for (const Storage& s : kAfterHi)
    if (a.*s.flag) NamePerResponse(text, s, R, column);
  text.TrimTrailingBlanks();
  text.Put("\n");
}

void mDOEStorageSubcommands(DOECommandText& text) {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 R = Responses();
  for (const Storage& s : kBeforeMatrix)
    if (a.*s.flag) PerResponseSubcommand(text, s, R);
  if (a.bStoreXMatrix) text.Put(mDOECat("  XMatrix 'XMAT", Num(mDOEFirstFreeSuffix("XMAT", 1)), "';\n"));
  if (a.bStoreQuadratic) PerResponseSubcommand(text, kQuadratic, R);
  if (a.bStoreHi) text.Put(mDOECat("  Hi 'HI", Num(mDOEFirstFreeSuffix("HI", 1)), "';\n"));
  for (const Storage& s : kAfterHi)
    if (a.*s.flag) PerResponseSubcommand(text, s, R);
}

bool mDOEAnalyzeCommandText(DOEHolder& holder, std::string& name, std::string& command) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const UINT4 kind = d.u4DesignKind;
  INT4 columns = 0, matrices = 0, column = 0, matrix = 0;
  mDOECountStorage(columns, matrices);
  // Room is checked before anything else, so a refusal leaves both output texts, the stored models
  // and the fit mark untouched.
  if (columns > 0 && (column = mDOEFindFreeColumns(columns)) == 0) return false;
  if (matrices > 0 && (matrix = mDOEFindFreeMatrices(matrices)) == 0) return false;
  DOECommandText text;
  if (columns + matrices > 0) mDOENameStorageColumns(text, column, matrix);
  name = text.Text();
  text.Clear();
  // The keyword is chosen by ranges of the kind's value, so the order of the design kinds matters
  // here too.
  const char* keyword = kind <= kDOEPlackettBurman ? "FFactorial"
                        : kind <= kDOECentralComposite ? "RSRegress"
                        : kind <= kDOESimplexLattice ? "MixRegress"
                                                     : "GLM";
  mDOEAppendColumnList(text, keyword, mDOETrimmed(a.szResponses, sizeof a.szResponses));
  std::string head = text.Text();
  // The response list was closed as a complete subcommand; cutting at its last ';' lets the model
  // terms follow on the same command. Searching from the end skips a ';' inside a quoted name.
  head.resize(head.rfind(';'));
  text.Clear();
  text.Put(head);
  text.Put(" = ");
  // GLM gets the blocks column as the first model term; the other kinds name it in the Blocks
  // subcommand below.
  if (kind == kDOEGeneralFactorial && a.bIncludeBlocks) text.Piece(mDOECat("C", Num(mDOEGetBlocksCol(holder)), " "));
  mDOEAppendTermList(text, holder, a.abInModel, d.i4Terms);
  if (kind == kDOESimplexCentroid || kind == kDOESimplexLattice) {
    static constexpr const char* kMixture[] = {"", "  Quadratic;\n", "  SpecialCubic;\n", "  FullCubic;\n"};
    // Mixture model 0 adds no subcommand.
    if (a.u4MixtureModel >= 1 && a.u4MixtureModel <= 3) text.Put(kMixture[a.u4MixtureModel]);
  }
  if (kind <= kDOEPlackettBurman) mDOETwoLevelUnitSubcommands(text, holder, mDOESelectedFactors(a.abInModel, d.i4Terms));
  if (a.bIncludeBlocks && kind != kDOEGeneralFactorial) text.Put(mDOECat("  Blocks C", Num(mDOEGetBlocksCol(holder)), ";\n"));
  if (a.bIncludeCenterPt) text.Put("  FitC;\n");
  const std::string covariates = mDOETrimmed(a.szCovariates, sizeof a.szCovariates);
  if (!covariates.empty()) mDOEAppendColumnList(text, "  Covariates", covariates);
  if (a.bNormalEffects) text.Put(mDOECat("  GEffects ", mDOEFormatNumber(a.dEffectsAlpha, {a.dEffectsAlpha}), ";\n"));
  if (a.bParetoEffects) text.Put(mDOECat("  GPareto ", mDOEFormatNumber(a.dEffectsAlpha, {a.dEffectsAlpha}), ";\n"));
  // The residual type is stored from 0 but written from 1, so 0 to 2 become 1 to 3; a larger value
  // writes nothing.
  if (a.u4ResidualType <= 2) text.SubcommandInt("  RType", a.u4ResidualType + 1);
  if (a.bResidHistogram) text.Put("  GHistogram;\n");
  if (a.bResidNormal) text.Put("  GNormal;\n");
  if (a.bResidVsFits) text.Put("  GFits;\n");
  if (a.bResidVsOrder) text.Put(mDOECat("  GOrder C", Num(mDOEGetRunOrderCol(holder)), ";\n"));
  const std::string residualVars = mDOETrimmed(a.szResidualVars, sizeof a.szResidualVars);
  if (a.bResidVsVars && !residualVars.empty()) mDOEAppendColumnList(text, "  GVar", residualVars);
  if (kind != kDOEPlackettBurman) text.SubcommandInt("  Brief", BriefLevel(a.u4ResultsDisplay));
  if (kind == kDOEFullFactorial || kind == kDOEFractional) {
    // 0 asks for the default alias table and 2 for one up to the chosen order; with any other
    // value no Alias line is written.
    if (a.u4AliasDisplay == 0) text.Put("  Alias;\n");
    if (a.u4AliasDisplay == 2) text.SubcommandInt("  Alias", a.u2AliasOrderSel);
  }
  if (a.u4MeansTerms != 0) {
    text.Put("  Means ");
    mDOEAppendTermList(text, holder, a.abMeans, d.i4Terms);
  }
  mDOEStorageSubcommands(text);
  text.Finish();
  command = text.Text();
  // The fitted model of each response is remembered for the plots that refit it.
  const bool surface = kind == kDOEBoxBehnken || kind == kDOECentralComposite;
  // Mixture designs match neither test, so no model is recorded for them. The list is created at
  // the first analysis and later ones add to it.
  if (surface || IsFactorialKind(kind)) {
    auto& list = surface ? holder.surfaceModels : holder.factorialModels;
    if (!list) list = std::make_unique<DOEStoredModelList>();
    mDOEModelListRecord(holder, *list);
  }
  if (surface) mDOECurrent().marks.rsFit = true;
  return true;
}

MBOOL mDOEBuildAnalyzeCommands() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return MFALSE;
  return mDOEBuildGuarded([worksheet] {
    std::string name, command;
    if (!mDOEAnalyzeCommandText(worksheet->designHolder, name, command)) return MFALSE;
    // The Name command goes first because the storage subcommands of the analysis refer to the
    // columns by the names it gives. Both texts are complete before either is queued, so a refused
    // analysis queues nothing.
    mDOEQueueGeneratedText(name);
    mDOEQueueGeneratedText(command);
    return MTRUE;
  });
}
