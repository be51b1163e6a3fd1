// REFLEVEL: the checks and the effect of REFE's pairs (see ReferenceValues.h).
#include "stats/reliablogistic/ReferenceValues.h"

#include <algorithm>
#include <cstring>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/glm/ModelReader.h"

namespace {

// The response order with `first` in front and the other values after it in
// reverse listed order.
std::vector<INT4> OrderWithFirst(INT4 first, INT4 k) {
  // With first = 1 and k = 3 the result is 1, 3, 2.
  std::vector<INT4> order{first};
  for (INT4 v = k; v >= 1; --v)
    if (v != first) order.push_back(v);
  return order;
}

}  // namespace

INT4 ModelReferenceContext::FactorOf(INT4 column) const {
  const std::vector<INT4>& f = model_.factors;
  const auto at = std::find(f.begin(), f.end(), column);
  return at == f.end() ? 0 : static_cast<INT4>(at - f.begin()) + 1;
}

// Factor k of nf has the bit 2^(nf - k).
bool ModelReferenceContext::Nested(INT4 factor) const {
  // The first factor holds the highest bit: of three factors, factor 1 has 4 and factor 3 has 1.
  // The factor number must lie in 1..n, so callers rule out 0 beforehand.
  const INT4 bit = 1 << (static_cast<INT4>(model_.factors.size()) - factor);
  // Removing the crossed bits from all leaves the factors the term is nested within. For C(B),
  // with crossed 1 and all 3, that leaves 2, so C is nested; a plain A*B leaves 0.
  for (const ModelTerm& t : model_.terms)
    if ((t.crossed & bit) != 0 && (t.all & ~t.crossed) != 0) return true;
  return false;
}

bool REFLEVEL(const std::vector<ReferencePair>& pairs, INT4 commandKind, INT4 factorCount,
              const ReferenceContext& context, ReferenceResult& result) {
  // Clears whatever an earlier call left. Pairs are applied as they pass, so after a false return
  // the result may still hold the effects of earlier pairs and should not be used.
  result = ReferenceResult{};
  result.factorLevel.assign(static_cast<size_t>(factorCount), 0);
  for (const ReferencePair& pair : pairs) {
    if (!context.FormAllows(pair.column)) return false;
    const bool response = context.IsResponse(pair.column);
    // Factor 0 stands for the response from here on, which is also how LevelOf tells the two
    // apart. The next checks depend on this order: a column that is neither is refused before
    // Nested or the factorLevel index could see a 0.
    const INT4 factor = response ? 0 : context.FactorOf(pair.column);
    if (response && !context.ResponseAllowed()) return false;
    if (!response && factor == 0)
      return mPutError(commandKind == 2 ? "A reference column must be a factor column."
                                        : "A reference column must be a response or factor column."),
             false;
    if (factor != 0 && context.Nested(factor))
      return mPutError("The REFERENCE subcommand cannot be used on nested factors."), false;
    if (!context.KindMatches(pair.column, pair.isText)) return false;
    if (!pair.isText && pair.value == kMissingValue)
      return mPutError("The reference value cannot be a missing value."), false;
    const INT4 level = context.LevelOf(factor, pair);
    if (level <= 0) return mPutError("The reference value does not appear in the reference column."), false;
    if (response) {
      result.responseSet = true;
      // The order is rebuilt whole, so a later response pair replaces an earlier one instead of
      // adding to it.
      result.order = OrderWithFirst(level, context.ResponseLevels());
    } else {
      result.factorLevel[static_cast<size_t>(factor - 1)] = level;
    }
  }
  return true;
}
