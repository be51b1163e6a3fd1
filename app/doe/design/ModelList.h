// The fitted model lists: for each response column the model of its last
// analysis (the terms, the covariates, and whether blocks and the centre-point term
// were in it), which the plots of fitted models refit. The worksheet's holder keeps
// one list for factorial designs and one for response-surface designs; their
// stored form is the worksheet layer's DOEStoredModelList, whose entries are read
// here as: responseColumn the response, firstOption the include-blocks choice,
// name the covariates text, termWords the term flags, secondOption the
// include-centre-point choice, texts the term names of a factorial model.
//
// A response without an entry has no model: the lookups answer "none" (flags 0,
// no covariates) rather than another response's model.
#pragma once
#include <string>

#include "qvxtypes.h"
#include "worksheet/DOEHolder.h"

inline constexpr size_t kDOECovariatesLength = 511;  // a stored covariates text

void mDOEModelListInit(DOEStoredModelList& list);
void mDOEModelListFree(DOEStoredModelList& list);
// Appends a complete entry (a worksheet being read); 1 when appended.
inline MBOOL mDOEModelListAppend(DOEStoredModelList& list, const DOEStoredModel& entry) {
  return mDOEAppendStoredModel(list, entry);
}

// The entry of the response, or none.
const DOEStoredModel* mDOEModelListFind(const DOEStoredModelList* list, UINT4 response);

// Records the models of the current analysis (the current records) for every
// response column of the analysis settings: a factorial design keeps its
// main-effect flags and the names of the terms in the model, any other design the
// flags of its whole term table. An analysed response keeps its one entry; after
// the hundredth, a new response takes entry 0. 1, or 0 after "Out of memory.".
MBOOL mDOEModelListRecord(DOEHolder& holder, DOEStoredModelList& list);

MBOOL mDOEModelListHasTwoFactors(const DOEStoredModelList* list, UINT4 response);
// The flag of term number term (from 1) in the response's model; 0 without one.
UINT4 mDOEModelListTermFlag(const DOEStoredModelList* list, UINT4 response, INT4 term);
UINT4 mDOEModelListBlocks(const DOEStoredModelList* list, UINT4 response);
UINT4 mDOEModelListCenterPt(const DOEStoredModelList* list, UINT4 response);
std::string mDOEModelListCovariates(const DOEStoredModelList* list, UINT4 response);
