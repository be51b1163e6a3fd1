// REFE in a logistic run: the command's answers to the reference-value routine
// (its own checks of a pair, the response's values, the factors' levels) and the
// factor levels the pairs make the reference.
#include <algorithm>
#include <string>

#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/reliablogistic/ReferenceValues.h"
#include "worksheet/VariableRef.h"

namespace {

std::string Trimmed(std::string t) {
  // For a text of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// Answers the questions REFLEVEL asks while it works through the pairs, using the logistic state,
// the response values and the design. It keeps references and a plain pointer, so it must not
// outlive what it was built from; mLogisticReferences keeps it as a local.
class LogisticReferenceContext : public ModelReferenceContext {
 public:
  LogisticReferenceContext(const LogisticState& s, const ResponseValues* values, const LinearDesign& design,
                           WorkArea& WORK)
      : ModelReferenceContext(design.model), s_(s), values_(values), design_(design), WORK_(WORK) {}

  bool FormAllows(INT4 column) const override { return REFRESPF(s_, column); }
  bool ResponseAllowed() const override { return REFRESPO(s_.commandKind); }
  bool KindMatches(INT4 column, bool isText) const override {
    return REFVTYPE(mGetRCTextWidth(VT_COL, column), isText);
  }
  // With a two-column form no column counts as the response. Without one, responses must hold at
  // least one entry, because the first is read directly.
  bool IsResponse(INT4 column) const override { return s_.responseForm == 0 && s_.responses[0] == column; }
  INT4 ResponseLevels() const override { return values_ == nullptr ? 0 : values_->m; }
  // Factor 0 stands for the response and is looked up in its level list, which needs values_ to be
  // set; factors from 1 up are looked up in the design. Both ways give a level from 1, or 0 when
  // there is none.
  INT4 LevelOf(INT4 factor, const ReferencePair& pair) const override {
    if (factor == 0) {
      std::string text = Trimmed(pair.text);
      // Keeps at least one character, so that an empty text is passed as one blank with length 1
      // and not with length 0.
      if (text.empty()) text.push_back(' ');
      INT4 level = -1;
      const INT4 identical = 1;
      FACLEV(identical, FSTRING{text.data(), static_cast<INT4>(text.size())}, static_cast<INT4>(text.size()),
             pair.value, level, values_->list, WORK_);
      // Turns the -1 that level starts with into the 0 that means not found here.
      return std::max<INT4>(level, 0);
    }
    return mReferenceLevelOf(design_, factor, pair);
  }

 private:
  const LogisticState& s_;
  const ResponseValues* values_;
  const LinearDesign& design_;
  WorkArea& WORK_;
};

}  // namespace

// Makes level r of an unnested factor its first, the reference coding's level
// without a coefficient; the other levels keep their order.
void mMakeReferenceFirst(FactorLevels& f, INT4 r) {
  // r counts from 1. With levels A B C D and r = 3, the rotation gives C A B D.
  const size_t at = static_cast<size_t>(r - 1);
  std::rotate(f.values.begin(), f.values.begin() + static_cast<std::ptrdiff_t>(at),
              f.values.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  // The texts can be shorter than the values, so they are rotated only when they reach level r.
  if (at < f.texts.size())
    std::rotate(f.texts.begin(), f.texts.begin() + static_cast<std::ptrdiff_t>(at),
                f.texts.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  // The rows' level numbers must follow the rotation or they would point at other values. For r =
  // 3, 3 becomes 1, 1 becomes 2, 2 becomes 3, and 4 stays; numbers below 1 are left alone.
  for (INT4& level : f.rowLevels) {
    if (level == r)
      level = 1;
    else if (level >= 1 && level < r)
      ++level;
  }
}

// Returns the first match, counted from 1, or 0. Numbers must be exactly equal; for texts only the
// pair's trailing blanks are dropped, the stored text being compared as it stands. The factor
// number must be at least 1.
INT4 mReferenceLevelOf(const LinearDesign& design, INT4 factor, const ReferencePair& pair) {
  const FactorLevels& f = design.run.levels[static_cast<size_t>(factor - 1)];
  const std::string text = Trimmed(pair.text);
  for (size_t l = 0; l < f.values.size(); ++l)
    if (pair.isText ? l < f.texts.size() && f.texts[l] == text : f.values[l] == pair.value)
      return static_cast<INT4>(l) + 1;
  return 0;
}

bool mLogisticReferences(const LogisticState& s, const ResponseValues* values, LinearDesign& design,
                         std::vector<INT4>& order, bool& responseSet, WorkArea& WORK) {
  // Cleared before the early return, so the caller can read it even when there are no references.
  responseSet = false;
  if (s.references.empty()) return true;
  const LogisticReferenceContext context(s, values, design, WORK);
  ReferenceResult result;
  // The design is changed only after REFLEVEL has accepted the pairs, so they are matched against
  // the original level numbers and a failure here leaves the levels untouched.
  if (!REFLEVEL(s.references, s.commandKind, static_cast<INT4>(design.model.factors.size()), context, result))
    return false;
  // Level 1 is already first and 0 asks for no change, so only higher levels are moved.
  for (size_t f = 0; f < result.factorLevel.size(); ++f)
    if (result.factorLevel[f] > 1) mMakeReferenceFirst(design.run.levels[f], result.factorLevel[f]);
  if (result.responseSet) order = result.order;
  responseSet = result.responseSet;
  return true;
}
