// The optimizer object's construction, destruction and settings (see MROptimizer.h).
#include "doe/optimize/MROptimizer.h"

#include <new>

namespace {
constexpr INT4 kFactorsReserved = 9;  // the most factors one quadratic column names

// The sign is tested before the cast because a negative index turned into size_t would become a
// huge number. An index equal to the list's size also gives null.
template <class T>
T EntryOrNull(const std::vector<T>& list, INT4 i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// The nothrow form turns a failed allocation into null instead of an exception, so callers must
// test the result.
MROptimizer* mMROptInit() { return new (std::nothrow) MROptimizer(); }

void mMROptFree(MROptimizer* optimizer) { delete optimizer; }

// Only capacity is reserved: the lists stay empty and the append operations fill them from entry
// 0. The response count takes m at once, so m entries must still be appended to each per-response
// list before anything indexes them by that count.
void mMROptReserveResponses(MROptimizer& o, INT4 m) {
  const size_t n = m > 0 ? static_cast<size_t>(m) : 0;
  o.pResponseCols.reserve(n);
  o.pQuadCols.reserve(n);
  o.dMinAccept.reserve(n);
  o.dMaxAccept.reserve(n);
  o.dTarget.reserve(n);
  o.i4Goal.reserve(n);
  o.dWeight.reserve(n);
  o.dImportance.reserve(n);
  o.i4FactorCols.reserve(kFactorsReserved);
  o.i4ResponseCt = m;
}

void mMROptReserveStart(MROptimizer& o, INT4 k) {
  o.dStart.reserve(k > 0 ? static_cast<size_t>(k) : 0);
  o.bStart = 1;
}

// Entry i of each per-response list belongs to response i, so values must be appended in the order
// of the responses.
void mMROptAddResponse(MROptimizer& o, WorkVariable* column) { o.pResponseCols.push_back(column); }
void mMROptAddQuadCol(MROptimizer& o, WorkVariable* column) { o.pQuadCols.push_back(column); }
void mMROptAddMinAccept(MROptimizer& o, double value) { o.dMinAccept.push_back(value); }
void mMROptAddMaxAccept(MROptimizer& o, double value) { o.dMaxAccept.push_back(value); }
void mMROptAddTarget(MROptimizer& o, double value) { o.dTarget.push_back(value); }
void mMROptAddGoal(MROptimizer& o, INT4 goal) { o.i4Goal.push_back(goal); }
void mMROptAddWeight(MROptimizer& o, double value) { o.dWeight.push_back(value); }
void mMROptAddImportance(MROptimizer& o, double value) { o.dImportance.push_back(value); }
void mMROptAddStart(MROptimizer& o, double value) { o.dStart.push_back(value); }

void mMROptSetDStore(MROptimizer& o, WorkVariable* column) {
  o.pDStoreCol = column;
  o.bDStore = 1;
}
void mMROptSetOptiPlot(MROptimizer& o, MBOOL flag) { o.bOptiPlot = flag; }
void mMROptSetArithmetic(MROptimizer& o, MBOOL flag) { o.bArithmetic = flag; }

INT4 mMROptGetResponseCt(const MROptimizer& o) { return o.i4ResponseCt; }
INT4 mMROptGetFactorCt(const MROptimizer& o) { return o.i4FactorCt; }
// The bound is the number of columns appended so far, not the response count set when room was
// reserved.
WorkVariable* mMROptGetResponse(const MROptimizer& o, INT4 i) { return EntryOrNull(o.pResponseCols, i); }
WorkVariable* mMROptGetQuadCol(const MROptimizer& o, INT4 i) { return EntryOrNull(o.pQuadCols, i); }
