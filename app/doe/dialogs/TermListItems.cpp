// The term-list dialogs' items (see TermListItems.h).
#include "doe/dialogs/TermListItems.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"

namespace {

// Turns the design's term table into dialog rows and writes the chosen rows back to the current
// analysis settings. Each row carries its index in the term table, which also addresses abInModel
// and abMeans, so a row finds its term whatever its place in the list. Indexes below the number of
// factors are main effects. The store functions do not check the selection, so a caller must run
// mDOECheckSurfaceTerms before mDOEStoreSurfaceTerms.
constexpr INT4 kWideLetters = 26;

INT4 Factors() { return mDOECurrentDesign().FactorEntries(); }

std::string Trim(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// f counts from 1, and a number outside the design's factors gives an empty text.
std::string mDOEMainEffectText(INT4 f) {
  const DOEDesign& d = mDOECurrentDesign();
  if (f < 1 || f > Factors()) return {};
  std::string letter = mDOEFactorLetter(f);
  // Pads a single letter with a space so that it lines up with the two-letter ones.
  if (Factors() >= kWideLetters && letter.size() < 2) letter.insert(letter.begin(), ' ');
  const DOEFactor& factor = d.aFactor[f - 1];
  // The name may fill its array without a terminating zero, so the length is bounded by the array
  // size.
  return letter + ":" + std::string(factor.szName, strnlen(factor.szName, sizeof factor.szName));
}

std::vector<DOETermItem> mDOESurfaceTermItems(bool restore, INT4 entry) {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 k = Factors();
  std::vector<DOETermItem> items;
  for (INT4 i = 0; i < std::clamp<INT4>(d.i4Terms, 0, MAXIMUM_TERMS); ++i) {
    DOETermItem item;
    item.position = i;
    item.text = i < k ? mDOEMainEffectText(i + 1) : mDOETermName(d.ai4Term[i]);
    // The choice relies on the table's order. With 3 factors, indexes 0 to 2 are main effects, 3
    // to 5 squares and 6 onwards interactions, so entry 2 flags 0 to 5 and entry 3 flags 0 to 2
    // and 6 onwards.
    if (restore)
      item.flag = a.abInModel[i] ? 1 : 0;
    else if (i < k)
      item.flag = 1;
    else if (i < 2 * k)
      item.flag = entry == 2 || entry == 4 ? 1 : 0;
    else
      item.flag = entry == 3 || entry == 4 ? 1 : 0;
    items.push_back(std::move(item));
  }
  return items;
}

std::string mDOECheckSurfaceTerms(const std::vector<DOETermItem>& items) {
  const INT4 k = Factors();
  std::string letters;
  bool any = false;
  for (const DOETermItem& item : items) {
    if (!item.flag) continue;
    any = true;
    // Collects the letters of the selected main effects, "A" from "A:Temperature", for the second
    // pass to look up. If A and AB are selected without B, that pass stops at AB and reports B.
    if (item.position < k && !item.text.empty()) letters += item.text.front();
  }
  if (!any) return mProgramString(IDS_DOE_ONE_TERM);
  for (const DOETermItem& item : items) {
    if (!item.flag || item.position < k) continue;
    for (const char c : item.text) {
      if (letters.find(c) != std::string::npos) continue;
      char text[256];
      // The resource text must take a string and then a character, in this order; a longer result
      // is cut to fit the buffer.
      std::snprintf(text, sizeof text, mProgramString(IDS_DOE_RS_TERM_NEEDS_FACTOR), item.text.c_str(), c);
      return text;
    }
  }
  return {};
}

void mDOEStoreSurfaceTerms(const std::vector<DOETermItem>& items, INT4 comboIndex) {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // Counted from the items and not from the table, so the items should hold each term exactly
  // once.
  a.u4ModelTerms = 0;
  for (const DOETermItem& item : items) {
    if (item.position < 0 || item.position >= MAXIMUM_TERMS) continue;
    a.abInModel[item.position] = item.flag ? 1 : 0;
    a.u4ModelTerms += item.flag ? 1 : 0;
  }
  a.u4MeansTerms = 0;
  // Walks the whole table, because a term outside the model may not keep a means flag.
  for (INT4 i = 0; i < MAXIMUM_TERMS; ++i) {
    if (!a.abInModel[i]) a.abMeans[i] = 0;
    a.u4MeansTerms += a.abMeans[i] ? 1 : 0;
  }
  // Makes the stored order match the `entry` coding of mDOESurfaceTermItems: index 3 is stored as
  // 4, the full quadratic.
  a.u2TermsOrder = static_cast<UINT2>(comboIndex + 1);
}

std::vector<DOETermItem> mDOEMeansItems(const DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 k = Factors();
  std::vector<DOETermItem> items;
  for (INT4 i = 0; i < std::clamp<INT4>(d.i4Terms, 0, MAXIMUM_TERMS); ++i) {
    if (!a.abInModel[i]) continue;
    DOETermItem item;
    item.position = i;
    item.flag = a.abMeans[i] ? 1 : 0;
    item.text = i < k ? mDOEMainEffectText(i + 1) : Trim(mDOETermNameAt(holder, i));
    // Falls back to the design's own term name when the holder's entry is blank.
    if (item.text.empty()) item.text = mDOETermName(d.ai4Term[i]);
    items.push_back(std::move(item));
  }
  return items;
}

void mDOEStoreMeans(const std::vector<DOETermItem>& items) {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  for (const DOETermItem& item : items)
    if (item.position >= 0 && item.position < MAXIMUM_TERMS) a.abMeans[item.position] = item.flag ? 1 : 0;
  // Recounts over the whole table, since terms not among the items keep their flags.
  a.u4MeansTerms = 0;
  for (INT4 i = 0; i < MAXIMUM_TERMS; ++i) a.u4MeansTerms += a.abMeans[i] ? 1 : 0;
}

INT4 mDOEAliasHighestOrder(const DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  const INT4 terms = std::clamp<INT4>(d.i4Terms, 0, MAXIMUM_TERMS);
  if (terms <= Factors()) return 1;
  // Takes the last term as the highest, which holds while the table is sorted by rising order.
  const std::string last = Trim(mDOETermNameAt(holder, terms - 1));
  // Names with two-letter factors cannot be measured by length, so the separators are counted:
  // "A*B*C" has two, giving 3.
  if (Factors() >= kWideLetters) return static_cast<INT4>(std::count(last.begin(), last.end(), '*')) + 1;
  // "ABC" gives 3, and a blank name still gives 1.
  return std::max<INT4>(static_cast<INT4>(last.size()), 1);
}
