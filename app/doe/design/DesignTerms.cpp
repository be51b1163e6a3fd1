// Term lists and design column positions (see DesignTerms.h).
#include "doe/design/DesignTerms.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "worksheet/DOEHolder.h"

// Builds the model term list of the current design and works out which worksheet columns its
// factors and terms occupy. A term has the same index in ai4Term, abInModel and the holder's
// term-name table, so the three have to be filled in step. Column lookups read the custom
// description when the current design is custom and otherwise count from the leading columns. Most
// routines combine the current records with the holder passed in, so both must belong to the same
// worksheet.
static_assert(offsetof(DOEDesign, bCenterPtColumn) == kDOEDesignCenterPtAt);

namespace {

// One byte of each entry is kept for the terminating zero.
constexpr size_t kTermNameChars = kDOETermNameSize - 1;

// Relies on the enum order: kinds 0 to 2 are the full factorial, fractional and Plackett-Burman
// designs.
bool IsTwoLevelKind(UINT4 kind) { return kind <= kDOEPlackettBurman; }

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

UINT4 CustomWord(const DOEHolder& holder, size_t word) { return mDOECustomWord(holder, word); }

// Every crossing of the first k factors of order up to m, main effects first, then
// by order, within an order in the order of the factors' letters.
std::vector<std::vector<INT4>> Crossings(INT4 k, INT4 m) {
  std::vector<std::vector<INT4>> all;
  std::vector<std::vector<INT4>> level;
  for (INT4 f = 1; f <= k; ++f) level.push_back({f});
  for (INT4 order = 1; order <= m && !level.empty(); ++order) {
    all.insert(all.end(), level.begin(), level.end());
    std::vector<std::vector<INT4>> next;
    // Each term is extended only by factors after its last one, so a crossing appears once, with
    // its factors ascending. For k = 3 and m = 2 the result is 1, 2, 3, 12, 13, 23.
    for (const auto& term : level)
      for (INT4 f = term.back() + 1; f <= k; ++f) {
        next.push_back(term);
        next.back().push_back(f);
      }
    level = std::move(next);
  }
  return all;
}

void AppendTerm(DOEDesign& design, DOEAnalysisSettings& analysis, INT4 code, bool selected) {
  // A negative count is treated as an empty list, so it cannot index before the arrays.
  if (design.i4Terms < 0) design.i4Terms = 0;
  if (design.i4Terms >= MAXIMUM_TERMS) return;  // the list holds 255 terms
  design.ai4Term[design.i4Terms] = code;
  analysis.abInModel[design.i4Terms] = selected ? 1 : 0;
  ++design.i4Terms;
}

void SingleFactorTerms(DOEDesign& design, DOEAnalysisSettings& analysis, INT4 count) {
  design.i4Terms = 0;
  for (INT4 i = 0; i < count; ++i) AppendTerm(design, analysis, mDOETermCode({i + 1}), true);
}

}  // namespace

UINT4 mDOECustomWord(const DOEHolder& holder, size_t word) {
  UINT4 value = 0;
  // Word n needs 4 * (n + 1) bytes, so word 54 needs 220; a description that ends earlier reads as
  // 0.
  if (holder.customDefinition.size() >= 4 * (word + 1)) memcpy(&value, holder.customDefinition.data() + 4 * word, 4);
  return value;
}

// Most rows do not check that the design exists: k = 2 with N = 32 answers 8, although
// mDOEResolution gives 0 for that pair.
INT2 mDOEMaxBlocks(INT2 k, INT2 N) {
  switch (N) {
    case 4:
      return k == 2 ? 2 : 1;
    case 8:
      return k == 3 || k == 4 ? 4 : k == 5 || k == 6 ? 2 : 1;
    case 16:
      switch (k) {
        case 4: case 6: case 7: case 8:
          return 8;
        case 5: case 9: case 10: case 11: case 12:
          return 4;
        case 13: case 14:
          return 2;
        case 15:
          return 1;
        default:
          return 0;
      }
    case 32:
      return k == 5 || k == 6 ? 16 : 8;
    case 64:
      return k == 6 ? 32 : 16;
    case 128:
      return k == 7 ? 64 : k == 8 ? 32 : 16;
    default:
      return 0;
  }
}

INT2 mDOEResolution(INT2 k, INT2 N) {
  if (k < 1 || k > 15) return 0;
  // Full and half designs are settled before the table: k = 5 gives 999 for 32 runs and 5 for 16.
  // The switch holds only the smaller fractions, such as resolution 3 for k = 5 in 8 runs.
  const INT4 full = INT4{1} << k;
  if (full == N) return 999;
  if (full / 2 == N) return k;
  switch (N) {
    case 8:
      return k >= 5 && k <= 7 ? 3 : 0;
    case 16:
      return k >= 6 && k <= 8 ? 4 : k >= 9 ? 3 : 0;
    case 32:
      return k >= 7 ? 4 : 0;
    case 64:
      return k == 8 ? 5 : k >= 9 ? 4 : 0;
    case 128:
      return k == 9 ? 6 : k == 10 || k == 11 ? 5 : k >= 12 ? 4 : 0;
    default:
      return 0;
  }
}

MBOOL mDOECanAnalyzeAsRS(DOEHolder& holder) {
  // Only a yes is remembered; a no is worked out again on the next call. The flag must be reset
  // when the holder gets another design, or the old yes stands.
  if (holder.twoLevelRS) return MTRUE;
  // The answer comes from the stored bytes, so changes in the current record count only once they
  // are stored.
  const DOEBlock& bytes = holder.HasDesign() ? holder.design : holder.customDesign;
  if (bytes.empty()) return MFALSE;
  const DOEDesign design = mDOEDesignFromBytes(bytes);
  if (!IsTwoLevelKind(design.u4DesignKind) || design.u2Factors + design.u2AddFactors > 9) return MFALSE;
  for (UINT2 i = 0; i < design.FactorEntries(); ++i)
    if (design.aFactor[i].u4LevelType == 1) return MFALSE;
  holder.twoLevelRS = true;
  return MTRUE;
}

bool mDOEHasCenterPtColumn(const DOEDesign& design, DOEHolder& holder) {
  if (strncmp(design.szVersion, kDOEVersion2, sizeof design.szVersion) != 0) return false;
  // The order matters beyond speed: mDOECanAnalyzeAsRS can set twoLevelRS in the holder, and it is
  // not called for the two-level kinds.
  return IsTwoLevelKind(design.u4DesignKind) || mDOECanAnalyzeAsRS(holder) || holder.rsAnalyzed || holder.bCenterPtColumn;
}

INT4 mDOEGetStdOrderCol(DOEHolder& holder) { return mDOECurrent().custom ? static_cast<INT4>(CustomWord(holder, 54)) : 1; }
INT4 mDOEGetRunOrderCol(DOEHolder& holder) { return mDOECurrent().custom ? static_cast<INT4>(CustomWord(holder, 55)) : 2; }
INT4 mDOEGetCenterPtCol() { return 3; }
INT4 mDOECenterPtColumn(DOEHolder& holder) {
  return mDOECurrent().custom ? static_cast<INT4>(CustomWord(holder, 53)) : mDOEGetCenterPtCol();
}
// The count includes Blocks, so it is also the Blocks column. With a CenterPt column Blocks is C4
// and the first factor C5; without one they are C3 and C4.
INT4 mDOEGetLeadingColCount(DOEHolder& holder) { return mDOEHasCenterPtColumn(mDOECurrentDesign(), holder) ? 4 : 3; }
INT4 mDOEGetBlocksCol(DOEHolder& holder) { return mDOEGetLeadingColCount(holder); }
INT4 mDOEBlocksColumn(DOEHolder& holder) {
  return mDOECurrent().custom ? static_cast<INT4>(CustomWord(holder, 52)) : mDOEGetBlocksCol(holder);
}
INT4 mDOEGetFirstFactorCol(DOEHolder& holder) { return mDOEGetLeadingColCount(holder) + 1; }

INT4 mDOEFactorColumn(DOEHolder& holder, INT4 f) {
  // Factor 1 is in word 2 and factor 50 in word 51, just before the Blocks column in word 52.
  if (mDOECurrent().custom) return static_cast<INT4>(CustomWord(holder, static_cast<size_t>(1 + f)));
  return mDOEGetLeadingColCount(holder) + f;
}

std::string mDOETermColumns(DOEHolder& holder, INT4 code) {
  std::string text;
  for (INT4 f : mDOETermFactors(code)) {
    if (!text.empty()) text += '*';
    text += 'C';
    text += std::to_string(mDOEFactorColumn(holder, f));
  }
  return text;
}

std::string mDOETermNameColumns(DOEHolder& holder, std::string_view name) {
  const DOEDesign& design = mDOECurrentDesign();
  std::vector<INT4> factors;
  if (design.u2Factors + design.u2AddFactors > 25) {
    size_t start = 0;
    while (start <= name.size()) {
      // Without a further star the piece runs to the end of the name, and start then passes the
      // end and stops the loop.
      const size_t star = std::min(name.find('*', start), name.size());
      factors.push_back(mDOEFactorFromLetters(name.substr(start, star - start)));
      start = star + 1;
    }
  } else {
    for (char c : name)
      if (c != ' ') factors.push_back(mDOEFactorFromLetters(std::string_view(&c, 1)));
  }
  std::string text;
  for (INT4 f : factors) {
    if (!text.empty()) text += '*';
    text += 'C';
    text += std::to_string(mDOEFactorColumn(holder, f));
  }
  return text;
}

void mDOESetTermName(DOEHolder& holder, INT4 i, std::string_view name) {
  if (i < 0 || i >= MAXIMUM_TERMS) return;
  DOETermNames* table = mDOEGetTermNames(holder);
  if (!table) return;  // no table could be made: the term stays unnamed
  auto& entry = (*table)[static_cast<size_t>(i)];
  // Clearing first removes the tail of a longer old name and leaves the copied text terminated.
  entry.fill('\0');
  memcpy(entry.data(), name.data(), std::min(name.size(), kTermNameChars));
}

std::string mDOETermNameAt(const DOEHolder& holder, INT4 i) {
  if (!holder.termNames || i < 0 || i >= MAXIMUM_TERMS) return {};
  const auto& entry = (*holder.termNames)[static_cast<size_t>(i)];
  return std::string(entry.data(), strnlen(entry.data(), entry.size()));
}

void mDOEInitTermList(DOEHolder& holder, bool selectSquares) {
  DOEDesign& design = mDOECurrentDesign();
  DOEAnalysisSettings& analysis = mDOECurrentAnalysis();
  const INT4 k = design.u2Factors;
  if (design.u4DesignKind != kDOEFullFactorial) {
    SingleFactorTerms(design, analysis, design.FactorEntries());
    // Codes for the added factors were written too, but the count is cut back to the design
    // factors. Squares appended later overwrite those extra entries.
    design.i4Terms = std::min<INT4>(k, design.FactorEntries());
  } else {
    // The highest order falls as k grows, to keep the list within 255 terms: k = 7 gives 127
    // terms, k = 8 up to order 3 gives 92, and k = 15 up to order 2 gives 120.
    const INT4 m = k < 8 ? k : k == 8 ? 3 : k <= 15 ? 2 : 1;
    holder.termNames.reset();
    // Without the table the terms stay unnamed.
    if (!mDOEGetTermNames(holder)) mDOEOutOfMemory();
    design.i4Terms = 0;
    for (const auto& term : Crossings(std::min<INT4>(k, kDOEMaxFactorEntries), m)) {
      std::string name;
      for (INT4 f : term) name += mDOEFactorLetter(f);
      // The name goes in before AppendTerm, which moves i4Terms on to the next entry.
      mDOESetTermName(holder, design.i4Terms, name);
      AppendTerm(design, analysis, mDOETermCode(term), true);
    }
  }
  if (design.u4DesignKind == kDOEBoxBehnken || design.u4DesignKind == kDOECentralComposite) {
    // Squares start unselected only when the caller did not ask for them and the holder's design
    // can be analysed as a response surface. For k = 3 the list becomes 1, 2, 3, 11, 22, 33, 12,
    // 13, 23.
    const bool squaresSelected = selectSquares || !mDOECanAnalyzeAsRS(holder);
    for (INT4 i = 1; i <= k; ++i) AppendTerm(design, analysis, mDOETermCode({i, i}), squaresSelected);
    for (INT4 i = 1; i <= k; ++i)
      for (INT4 j = i + 1; j <= k; ++j) AppendTerm(design, analysis, mDOETermCode({i, j}), true);
  }
  analysis.u4ModelTerms = static_cast<UINT4>(design.i4Terms);
  if (design.u4DesignKind == kDOEPlackettBurman)
    for (INT4 i = 0; i < design.i4Terms; ++i) mDOESetTermName(holder, i, mDOETermName(design.ai4Term[i]));
}

INT4 mDOESetFactorialTerms(DOEHolder& holder, const std::vector<double>& codes) {
  DOEDesign& design = mDOECurrentDesign();
  DOEAnalysisSettings& analysis = mDOECurrentAnalysis();
  holder.termNames.reset();
  if (!mDOEGetTermNames(holder)) mDOEOutOfMemory();
  const INT4 factors = design.FactorEntries();
  if (factors + static_cast<INT4>(codes.size()) > MAXIMUM_TERMS)
    mAssert("pDesign->u2Factors + pDesign->u2AddFactors + *pi4Count <= MAXIMUM_TERMS", __FILE__, __LINE__, MFALSE, 0);
  // This restarts the list, so interactions must be appended after it. Added factors stay in the
  // count here, unlike in mDOEInitTermList.
  SingleFactorTerms(design, analysis, factors);
  for (INT4 i = 0; i < factors; ++i) mDOESetTermName(holder, i, Trimmed(mDOEFactorLetter(i + 1)));
  // Terms beyond the 255th are dropped: the list, its flags and the names hold 255.
  for (double c : codes) {
    const INT4 code = static_cast<INT4>(c);
    mDOESetTermName(holder, design.i4Terms, mDOETermName(code));
    AppendTerm(design, analysis, code, true);
  }
  // Seven factors in 128 runs are a full factorial, and the seven-way term is added here. No
  // duplicate check is made, so codes should not contain it as well.
  if (factors == 7 && design.u2Runs == 128) {
    mDOESetTermName(holder, design.i4Terms, "ABCDEFG");
    AppendTerm(design, analysis, 1234567, true);
  }
  mDOECurrent().marks.factorialStore = false;
  analysis.u4ModelTerms = static_cast<UINT4>(design.i4Terms);
  // For these designs the field carries the term count; mDOETotalRuns reads it as centre points
  // only for a central composite design.
  design.u4AxialCenterPts = static_cast<UINT4>(design.i4Terms);
  return design.i4Terms;
}

void mDOESetDefaultTerms(DOEHolder& holder) {
  DOEDesign& design = mDOECurrentDesign();
  DOEAnalysisSettings& analysis = mDOECurrentAnalysis();
  // With at most 9 factors each one is a single digit, so the length of a code is its order.
  const INT4 k = std::min<INT4>(design.u2Factors, 9);
  const size_t H = k <= 7 ? static_cast<size_t>(k) : k == 8 ? 3 : 2;
  std::vector<INT4> terms;
  for (INT4 f = 1; f <= k; ++f) {
    const size_t before = terms.size();
    terms.push_back(f);
    // Only terms made before factor f are extended, so digits ascend and nothing repeats. For k =
    // 3 the terms arise as 1, 2, 12, 3, 13, 23, 123.
    if (H > 1)
      for (size_t t = 0; t < before; ++t)
        if (std::to_string(terms[t]).size() < H) terms.push_back(std::stoi(std::to_string(terms[t]) + std::to_string(f)));
  }
  // The flags, names and count below take the first k entries as the main effects, so the sort has
  // to put those first.
  std::sort(terms.begin(), terms.end(), [](INT4 a, INT4 b) { return mDOECompareTerms(a, b) < 0; });
  if (terms.size() > static_cast<size_t>(MAXIMUM_TERMS)) terms.resize(MAXIMUM_TERMS);
  for (size_t i = 0; i < terms.size(); ++i) {
    design.ai4Term[i] = terms[i];
    analysis.abInModel[i] = i < static_cast<size_t>(k) ? 1 : 0;
  }
  // The interactions stay in the array beyond the count, with their model flags at 0.
  design.i4Terms = k;
  analysis.u4ModelTerms = static_cast<UINT4>(k);
  for (INT4 i = 0; i < k; ++i) mDOESetTermName(holder, i, Trimmed(mDOETermName(terms[static_cast<size_t>(i)])));
}
