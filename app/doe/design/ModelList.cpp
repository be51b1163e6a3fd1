// The fitted model lists (see ModelList.h).
#include "doe/design/ModelList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"

namespace {

// Stores the model of each response's last analysis and answers questions about it. Recording
// finds or makes the response's entry and fills it from the current design and analysis records;
// the lookups share one search by response column. The form of an entry depends on the design
// kind: the factorial test relies on the numeric order of the kinds, taking those up to
// kDOEPlackettBurman and the general factorial. Factorial entries hold flags for main effects only
// and name their terms, while other entries hold flags for the whole term table and no names.
bool IsFactorialKind(UINT4 kind) { return kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial; }

// The entry to record response r in: its own, else a new one while there is room,
// else entry 0.
DOEStoredModel& EntryFor(DOEStoredModelList& list, UINT4 r) {
  for (DOEStoredModel& entry : list.entries)
    if (entry.responseColumn == r) return entry;
  if (list.entries.size() < kDOEMaxStoredModels) {
    // Adding an entry can move the others, so a reference from an earlier call must not be kept
    // across this one.
    list.entries.emplace_back();
    return list.entries.back();
  }
  return list.entries.front();
}

void RecordOne(DOEHolder& holder, DOEStoredModel& entry, UINT4 r) {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // The clamp keeps a negative or too large term count from driving the copies and loops below.
  const INT4 terms = std::clamp<INT4>(d.i4Terms, 0, MAXIMUM_TERMS);
  if (IsFactorialKind(d.u4DesignKind)) {
    // The main effects' flags; the names of the main effects and of the
    // interactions in the model (an interaction left out of the analysis stays
    // out of every refit of it).
    const INT4 mains = std::min<INT4>(d.FactorEntries(), terms);
    entry.termWords.assign(a.abInModel, a.abInModel + mains);
    entry.texts.clear();
    // Main effects are named even when their flag is 0, so the names alone do not tell which are
    // in the model. With 3 mains and one chosen interaction, texts has 4 names and termWords 3
    // flags.
    for (INT4 i = 0; i < terms; ++i)
      if (i < mains || a.abInModel[i]) entry.texts.push_back(mDOETermNameAt(holder, i));
  } else {
    entry.termWords.assign(a.abInModel, a.abInModel + terms);
    entry.texts.clear();
  }
  entry.name.assign(a.szCovariates, strnlen(a.szCovariates, std::min(sizeof a.szCovariates, kDOECovariatesLength)));
  entry.responseColumn = r;
  entry.firstOption = a.bIncludeBlocks;
  entry.secondOption = a.bIncludeCenterPt;
}

}  // namespace

void mDOEModelListInit(DOEStoredModelList& list) { list.entries.clear(); }
void mDOEModelListFree(DOEStoredModelList& list) { list.entries = {}; }

const DOEStoredModel* mDOEModelListFind(const DOEStoredModelList* list, UINT4 response) {
  if (!list) return nullptr;
  for (const DOEStoredModel& entry : list->entries)
    if (entry.responseColumn == response) return &entry;
  return nullptr;
}

MBOOL mDOEModelListRecord(DOEHolder& holder, DOEStoredModelList& list) {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const UINT4 responses = std::min<UINT4>(a.u4Responses, kDOEMaxResponses);
  try {
    // A response listed twice finds the entry made the first time. If memory runs out midway, the
    // responses already recorded keep their new models.
    for (UINT4 i = 0; i < responses; ++i) RecordOne(holder, EntryFor(list, a.au4Response[i]), a.au4Response[i]);
  } catch (const std::bad_alloc&) {
    mDOEOutOfMemory();
    return MFALSE;
  }
  return MTRUE;
}

MBOOL mDOEModelListHasTwoFactors(const DOEStoredModelList* list, UINT4 response) {
  const DOEStoredModel* entry = mDOEModelListFind(list, response);
  if (!entry) return MFALSE;
  // Flags 1 0 1 count as two. For a factorial entry these are main effects alone; for other
  // designs any term of the table counts.
  return std::count_if(entry->termWords.begin(), entry->termWords.end(), [](UINT4 w) { return w != 0; }) >= 2 ? MTRUE
                                                                                                             : MFALSE;
}

UINT4 mDOEModelListTermFlag(const DOEStoredModelList* list, UINT4 response, INT4 term) {
  const DOEStoredModel* entry = mDOEModelListFind(list, response);
  // Terms count from 1 while the flags count from 0. An interaction of a factorial model lies past
  // the stored flags and so gives 0.
  if (!entry || term < 1 || static_cast<size_t>(term) > entry->termWords.size()) return 0;
  return entry->termWords[static_cast<size_t>(term - 1)];
}

UINT4 mDOEModelListBlocks(const DOEStoredModelList* list, UINT4 response) {
  const DOEStoredModel* entry = mDOEModelListFind(list, response);
  return entry ? entry->firstOption : 0;
}

UINT4 mDOEModelListCenterPt(const DOEStoredModelList* list, UINT4 response) {
  const DOEStoredModel* entry = mDOEModelListFind(list, response);
  return entry ? entry->secondOption : 0;
}

std::string mDOEModelListCovariates(const DOEStoredModelList* list, UINT4 response) {
  const DOEStoredModel* entry = mDOEModelListFind(list, response);
  return entry ? entry->name : std::string();
}
