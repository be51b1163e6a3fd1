// The factorial model terms dialog's lists and commands (see FactorialTermLists.h).
#include "doe/dialogs/FactorialTermLists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"

namespace {

constexpr INT4 kWideLetters = 26;       // from this many factors letters are two wide
constexpr size_t kMostSelected = 127;   // terms a model may hold
constexpr size_t kShortName = 15;       // longer names are cut in the messages
constexpr size_t kTermNameChars = 10;   // characters of an entry of the term-name table

// Both arguments are passed for every message. A format with one %s simply ignores the second, and
// text beyond 511 characters is cut.
std::string Format(UINT4 id, const std::string& a, const std::string& b = {}) {
  char text[512];
  std::snprintf(text, sizeof text, mProgramString(id), a.c_str(), b.c_str());
  return text;
}

std::string Trim(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

DOEFactTermLists::DOEFactTermLists(INT4 k, bool plackettBurman, std::vector<std::string> names)
    : k_(std::clamp<INT4>(k, 0, kDOEMaxFactorEntries)), bPlackettBurman_(plackettBurman), names_(std::move(names)) {
  // One name per factor is guaranteed, so Text can index names_ by any factor number from 1 to k_.
  // Missing names become empty and surplus ones are dropped.
  names_.resize(static_cast<size_t>(k_));
}

INT4 DOEFactTermLists::HighestOrder() const {
  // Seven factors allow every interaction, 2^7 - 1 = 127 terms, which is exactly kMostSelected.
  // From 8 to 10 factors the order stops at 4, from 11 to 15 at 3, and beyond that, or for
  // Plackett-Burman, only main effects remain.
  if (bPlackettBurman_ || k_ > 15) return 1;
  if (k_ <= 7) return k_;
  return k_ <= 10 ? 4 : 3;
}

std::string DOEFactTermLists::Letters(const DOETerm& term) const {
  std::string text;
  for (size_t i = 0; i < term.size(); ++i) {
    // Letters may be two characters wide at this size, so without a separator TermOf could not
    // tell where one factor ends.
    if (k_ >= kWideLetters && i > 0) text += '*';
    text += mDOEFactorLetter(term[i]);
  }
  return text;
}

std::string DOEFactTermLists::Text(const DOETerm& term) const {
  if (term.size() != 1) return Letters(term);
  std::string letter = mDOEFactorLetter(term[0]);
  // A one-character letter is padded to two so that the names line up in the list; TermOf trims
  // the blank again.
  if (k_ >= kWideLetters && letter.size() < 2) letter.insert(letter.begin(), ' ');
  return letter + ":" + names_[static_cast<size_t>(term[0] - 1)];
}

DOETerm DOEFactTermLists::TermOf(const std::string& text) const {
  // A main effect reads as letter, colon and name. Only the part before the colon identifies it,
  // so a name containing any characters cannot disturb the parsing.
  const size_t colon = text.find(':');
  const std::string letters = Trim(colon == std::string::npos ? text : text.substr(0, colon));
  DOETerm term;
  if (k_ >= kWideLetters || letters.find('*') != std::string::npos) {
    size_t from = 0;
    for (;;) {
      const size_t star = letters.find('*', from);
      // For the last piece star is npos, and substr shortens the huge length to what is left of
      // the text.
      term.push_back(mDOEFactorFromLetters(letters.substr(from, star - from)));
      if (star == std::string::npos) break;
      from = star + 1;
    }
  } else {
    for (const char c : letters) term.push_back(mDOEFactorFromLetters(std::string(1, c)));
  }
  // One unknown factor rejects the whole text with an empty term, which callers take as no term.
  for (const INT4 f : term)
    if (f < 1 || f > k_) return {};
  // Terms are compared as vectors, so their factors must ascend: CA and AC have to give the same
  // term. A factor named twice is refused.
  std::sort(term.begin(), term.end());
  if (std::adjacent_find(term.begin(), term.end()) != term.end()) return {};
  return term;
}

bool DOEFactTermLists::Less(const DOETerm& a, const DOETerm& b) const {
  // Sorts by number of factors, then by length of the letters, then alphabetically, so a
  // one-letter factor precedes a two-letter one. Both lists must stay in this order, because
  // Insert searches them by bisection and CheckAccept expects main effects first.
  if (a.size() != b.size()) return a.size() < b.size();
  const std::string la = Letters(a), lb = Letters(b);
  if (la.size() != lb.size()) return la.size() < lb.size();
  return la < lb;
}

std::vector<DOETerm> DOEFactTermLists::TermsUpTo(INT4 order) const {
  std::vector<DOETerm> terms;
  // Every factor in turn is appended to each earlier combination shorter than the order.
  for (INT4 f = 1; f <= k_; ++f) {
    // The count is fixed before the loop so that terms just made with f are not extended by f
    // again. For 3 factors and order 2 the steps add {1}; {1,2}, {2}; {1,3}, {2,3}, {3}, which
    // makes 6 terms.
    const size_t before = terms.size();
    for (size_t i = 0; i < before; ++i)
      if (static_cast<INT4>(terms[i].size()) < order) {
        // The term is copied before the push, since growing the vector can move its elements and
        // invalidate a reference.
        DOETerm t = terms[i];
        t.push_back(f);
        terms.push_back(std::move(t));
      }
    if (order >= 1) terms.push_back({f});
  }
  std::sort(terms.begin(), terms.end(), [this](const DOETerm& a, const DOETerm& b) { return Less(a, b); });
  return terms;
}

bool DOEFactTermLists::Holds(const std::vector<DOETerm>& list, const DOETerm& term) {
  return std::find(list.begin(), list.end(), term) != list.end();
}

size_t DOEFactTermLists::IndexOf(const std::vector<DOETerm>& list, const DOETerm& term) {
  // Gives the size of the list when the term is absent, so callers must know it is present before
  // they erase or mark at this index.
  return static_cast<size_t>(std::find(list.begin(), list.end(), term) - list.begin());
}

void DOEFactTermLists::Insert(std::vector<DOETerm>& list, const DOETerm& term) const {
  const auto at = std::lower_bound(list.begin(), list.end(), term, [this](const DOETerm& a, const DOETerm& b) { return Less(a, b); });
  list.insert(at, term);
}

void DOEFactTermLists::FillSelected(INT4 order) {
  selected = TermsUpTo(order);
  selectedMarks.clear();
}

void DOEFactTermLists::FillAvailable(INT4 order) {
  // Main effects stay available even when selected, because Cross needs them to build
  // interactions; an interaction is in one list only. The result depends on selected, which must
  // therefore be filled first.
  available.clear();
  availableMarks.clear();
  for (DOETerm& t : TermsUpTo(order))
    if (t.size() == 1 || !Holds(selected, t)) available.push_back(std::move(t));
}

std::string DOEFactTermLists::Forward() {
  selectedMarks.clear();
  // A marked main effect that is already in the model refuses the whole move. This runs ahead of
  // any change to the terms, so the message comes back with nothing half moved; an empty string
  // means success.
  for (const size_t i : availableMarks) {
    if (i >= available.size() || available[i].size() != 1 || !Holds(selected, available[i])) continue;
    const std::string text = Text(available[i]);
    return text.size() > kShortName ? Format(IDS_DOE_LONG_TERM_SELECTED, text) : Format(IDS_DOE_TERM_SELECTED, text);
  }
  std::vector<DOETerm> moved;
  // The terms are copied out first, because the marks are indices and go stale as soon as an entry
  // is inserted or erased.
  for (const size_t i : availableMarks)
    if (i < available.size()) moved.push_back(available[i]);
  for (const DOETerm& t : moved)
    if (!Holds(selected, t)) Insert(selected, t);
  // Positions are looked up only after all the inserts, since a later insert would shift an index
  // taken earlier.
  for (const DOETerm& t : moved) {
    selectedMarks.push_back(IndexOf(selected, t));
    if (t.size() > 1) available.erase(available.begin() + static_cast<std::ptrdiff_t>(IndexOf(available, t)));
  }
  std::sort(selectedMarks.begin(), selectedMarks.end());
  availableMarks.clear();
  return {};
}

void DOEFactTermLists::ForwardAll() {
  FillSelected(HighestOrder());
  // Every interaction up to the highest order is now selected, so just the main effects remain on
  // offer.
  available = TermsUpTo(1);
  availableMarks.clear();
}

void DOEFactTermLists::Back() {
  availableMarks.clear();
  std::vector<DOETerm> moved;
  for (const size_t i : selectedMarks)
    if (i < selected.size()) moved.push_back(selected[i]);
  for (const DOETerm& t : moved) {
    selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(IndexOf(selected, t)));
    // Main effects never left the available list. An interaction above the highest order, which
    // Cross can build, is not offered there and simply disappears.
    if (t.size() > 1 && static_cast<INT4>(t.size()) <= HighestOrder() && !Holds(available, t)) Insert(available, t);
  }
  // Marks are taken after all the inserts so that they stay valid; terms that were not put back
  // get none.
  for (const DOETerm& t : moved)
    if (Holds(available, t)) availableMarks.push_back(IndexOf(available, t));
  std::sort(availableMarks.begin(), availableMarks.end());
  selectedMarks.clear();
}

void DOEFactTermLists::BackAll() {
  selected.clear();
  selectedMarks.clear();
  // The selection must be empty by now, or its interactions would be left out of the available
  // list.
  FillAvailable(HighestOrder());
}

bool DOEFactTermLists::CanCross() const {
  // Crossing needs at least two marks, all on main effects. A stale index counts as a refusal.
  if (availableMarks.size() < 2) return false;
  for (const size_t i : availableMarks)
    if (i >= available.size() || available[i].size() != 1) return false;
  return true;
}

std::string DOEFactTermLists::Cross() {
  if (!CanCross()) return {};
  DOETerm term;
  // CanCross has checked that each marked term has a single factor, so element 0 is the whole
  // term.
  for (const size_t i : availableMarks) term.push_back(available[i][0]);
  std::sort(term.begin(), term.end());
  if (Holds(selected, term)) {
    const std::string text = Letters(term);
    return text.size() > kShortName ? Format(IDS_DOE_LONG_TERM_SELECTED, text) : Format(IDS_DOE_TERM_SELECTED, text);
  }
  Insert(selected, term);
  selectedMarks = {IndexOf(selected, term)};
  // The product may have been on offer as an interaction, and must not remain in both lists.
  if (Holds(available, term)) available.erase(available.begin() + static_cast<std::ptrdiff_t>(IndexOf(available, term)));
  availableMarks.clear();
  return {};
}

void DOEFactTermLists::Default(const std::vector<DOETerm>& model) {
  selected.clear();
  // The given model may come in any order and with repeats or empty terms; inserting one by one
  // sorts it and drops those.
  for (const DOETerm& t : model)
    if (!t.empty() && !Holds(selected, t)) Insert(selected, t);
  FillAvailable(HighestOrder());
  selectedMarks.clear();
  if (!selected.empty()) selectedMarks.push_back(0);
}

void DOEFactTermLists::SetOrder(INT4 order) {
  // Interactions above the chosen order stay on offer. With 5 factors and order 2, 15 of the 31
  // terms are selected, and the available list holds the other 16 plus the 5 main effects.
  FillSelected(order);
  FillAvailable(HighestOrder());
}

bool DOEFactTermLists::AllSelected() const {
  // Comparing counts is enough because the selection holds no duplicates: 3 factors have 2^3 - 1 =
  // 7 terms. The bound on k_ keeps the shift within range.
  return k_ < 31 && selected.size() == (size_t{1} << k_) - 1;
}

std::string DOEFactTermLists::CheckAccept() const {
  if (selected.size() < 2) return mProgramString(IDS_DOE_TWO_TERMS);
  if (selected.size() > kMostSelected) return mProgramString(IDS_DOE_TOO_MANY_TERMS);
  std::vector<bool> marked(static_cast<size_t>(k_) + 1, false);
  // One pass is enough because main effects sort before interactions: by the time an interaction
  // is reached, every selected main effect is marked. With A and AB selected but not B, the
  // message names AB and B.
  for (const DOETerm& t : selected) {
    if (t.size() == 1) {
      marked[static_cast<size_t>(t[0])] = true;
      continue;
    }
    for (const INT4 f : t) {
      if (marked[static_cast<size_t>(f)]) continue;
      const std::string text = Letters(t), letter = Trim(mDOEFactorLetter(f));
      return text.size() > kShortName ? Format(IDS_DOE_LONG_TERM_NEEDS_FACTOR, text, letter)
                                      : Format(IDS_DOE_TERM_NEEDS_FACTOR, text, letter);
    }
    // The term-name table keeps 10 characters of a name: a longer one could not be
    // read back as the same term.
    if (Letters(t).size() > kTermNameChars) return Format(IDS_DOE_TERM_TOO_LONG, Letters(t));
  }
  return {};
}

void DOEFactTermLists::Store(DOEHolder& holder) const {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // The means flags of the interactions by their names before the rewrite.
  std::map<std::string, UINT4> means;
  // Slots 0 to k_ - 1 belong to the main effects and the interactions follow, so reading starts at
  // k_. It has to finish before the loops below overwrite the names.
  for (INT4 i = k_; i < std::min<INT4>(d.i4Terms, MAXIMUM_TERMS); ++i)
    means[Trim(mDOETermNameAt(holder, i))] = a.abMeans[i];
  std::vector<bool> marked(static_cast<size_t>(k_) + 1, false);
  for (const DOETerm& t : selected)
    if (t.size() == 1) marked[static_cast<size_t>(t[0])] = true;
  // Every factor keeps its slot and name even outside the model; only its flags change. A factor
  // that leaves the model also loses its means flag.
  for (INT4 f = 1; f <= k_; ++f) {
    a.abInModel[f - 1] = marked[static_cast<size_t>(f)] ? 1 : 0;
    if (!marked[static_cast<size_t>(f)]) a.abMeans[f - 1] = 0;
    mDOESetTermName(holder, f - 1, Trim(mDOEFactorLetter(f)));
  }
  INT4 i = k_;
  for (const DOETerm& t : selected) {
    if (t.size() == 1 || i >= MAXIMUM_TERMS) continue;
    const std::string name = Letters(t);
    mDOESetTermName(holder, i, name);
    a.abInModel[i] = 1;
    const auto old = means.find(name);
    // The flag follows the interaction's name and not its slot, since adding or removing a term
    // moves the ones after it. An interaction new to the model starts without means.
    a.abMeans[i] = old == means.end() ? 0 : old->second;
    ++i;
  }
  // Slots past the last term are cleared so that flags of a longer earlier model do not linger.
  for (INT4 j = i; j < MAXIMUM_TERMS; ++j) a.abInModel[j] = a.abMeans[j] = 0;
  d.i4Terms = i;
  a.u4ModelTerms = static_cast<UINT4>(selected.size());
  a.u4MeansTerms = 0;
  for (INT4 j = 0; j < i; ++j) a.u4MeansTerms += a.abMeans[j] ? 1 : 0;
}

std::vector<DOETerm> mDOEStoredFactorialModel(const DOEFactTermLists& lists, const DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const INT4 k = lists.Factors();
  std::vector<DOETerm> model;
  for (INT4 f = 1; f <= k; ++f)
    if (a.abInModel[f - 1]) model.push_back({f});
  for (INT4 i = k; i < std::min<INT4>(d.i4Terms, MAXIMUM_TERMS); ++i) {
    // Main effects were taken from their flags above, so only names that parse to two or more
    // factors count here; unreadable ones come back empty and are skipped.
    DOETerm t = lists.TermOf(mDOETermNameAt(holder, i));
    if (t.size() > 1) model.push_back(std::move(t));
  }
  return model;
}

std::vector<DOETerm> mDOEDefaultFactorialModel(const DOEFactTermLists& lists) {
  const DOEDesign& d = mDOECurrentDesign();
  const INT4 k = lists.Factors();
  std::vector<DOETerm> model;
  for (INT4 f = 1; f <= k; ++f) model.push_back({f});
  // A general full factorial design's default model is its main effects.
  if (d.u4DesignKind == kDOEGeneralFactorial) return model;
  // The record's codes keep the design's default model after the main effects
  // (the model dialog rewrites the names only); a zero code ends it.
  for (INT4 i = k; i < MAXIMUM_TERMS && d.ai4Term[i] != 0; ++i) {
    DOETerm t = mDOETermFactors(d.ai4Term[i]);
    // Sorting puts the highest factor last, so t.back() <= k checks them all. The size test comes
    // first because back() must not be called on an empty term.
    std::sort(t.begin(), t.end());
    if (t.size() > 1 && t.back() <= k) model.push_back(std::move(t));
  }
  return model;
}

DOEFactTermLists mDOEFactTermListsOfCurrent() {
  const DOEDesign& d = mDOECurrentDesign();
  std::vector<std::string> names;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i)
    names.emplace_back(d.aFactor[i].szName, strnlen(d.aFactor[i].szName, sizeof d.aFactor[i].szName));
  return DOEFactTermLists(d.FactorEntries(), d.u4DesignKind == kDOEPlackettBurman, std::move(names));
}
