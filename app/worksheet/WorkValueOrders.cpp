// Legal values and value order of a variable's data: setting and reading them, the
// rank of a text, and the columns' comparison and copy of value orders. Clearing
// and the copy into the undo twin are in WorkValueLists.cpp.
//
// The ranks of an order map are 1 .. (number of keys), each used once: a key takes
// the next rank when it is first inserted, and a repeated key uses up no rank. The
// getters place the key of rank r at element r - 1 and rely on that.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>
#include <cstring>

#include "qvxbase.h"

#include "worksheet/WorkVariableData.h"
#include "worksheet/WorkVariableKinds.h"
#include "qvxconsts.h"

namespace {

// A text with no non-blank character is kept under one blank.
const char* OrderKey(const char* text) {
  return !text || mGetLastNonblank(text) == -1 ? " " : text;
}

INT4 TextLength(const char* text) { return static_cast<INT4>(strlen(text)); }

// Inserts each key not yet in the map with the next rank.
template <typename Map, typename KeyAt>
void InsertRanked(Map& map, INT4 n, KeyAt keyAt) {
  double next = 1;
  for (INT4 i = 0; i < n; ++i)
    if (map.emplace(keyAt(i), next).second) next += 1;
}

// The keys of a map by rank: element r - 1 holds the key of rank r.
template <typename Map, typename Element, typename Convert>
void KeysByRank(const Map* map, Element*& array, INT4& count, Convert convert) {
  array = nullptr;
  count = map ? static_cast<INT4>(map->size()) : 0;
  if (count == 0) return;
  array = new Element[static_cast<size_t>(count)]();
  for (const auto& [key, rank] : *map) {
    const INT4 at = static_cast<INT4>(rank) - 1;
    if (at >= 0 && at < count) array[at] = convert(key);
  }
}

}  // namespace

// ------------------------------------------------------------------ legal values

void WorkVariableData::mSetLegalNumbers(const double* values, INT4 n, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearLegalValues(MTRUE);
  if (n > 0 && values) legalNumbers = std::make_unique<LegalNumberSet>(values, values + n);
  mSetDataChanged(MTRUE);
}

void WorkVariableData::mSetLegalTexts(const char* const* texts, INT4 n, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearLegalValues(MTRUE);
  if (n > 0 && texts) {
    legalTexts = std::make_unique<LegalTextSet>();
    for (INT4 i = 0; i < n; ++i) legalTexts->insert(String(texts[i]));
  }
  mSetDataChanged(MTRUE);
}

void WorkVariableData::mGetLegalNumbers(double*& values, INT4& count) const {
  values = nullptr;
  count = legalNumbers ? static_cast<INT4>(legalNumbers->size()) : 0;
  if (count == 0) return;
  values = new double[static_cast<size_t>(count)];
  std::copy(legalNumbers->begin(), legalNumbers->end(), values);
}

void WorkVariableData::mGetLegalTexts(const char**& texts, INT4& count, INT4& longest) const {
  texts = nullptr;
  longest = 0;
  count = legalTexts ? static_cast<INT4>(legalTexts->size()) : 0;
  if (count == 0) return;
  texts = new const char*[static_cast<size_t>(count)];
  INT4 i = 0;
  for (const String& text : *legalTexts) {
    texts[i++] = text.Text();
    longest = std::max(longest, text.Length());
  }
}

// ------------------------------------------------------------------- value order

void WorkVariableData::mSetNumberOrder(const double* values, INT4 n, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearValueOrder(saveUndo);
  orderKind = 2;
  numberOrder = std::make_unique<NumberOrderMap>();
  if (values) InsertRanked(*numberOrder, n, [&](INT4 i) { return values[i]; });
  if (n > 0) mSetDataChanged(MTRUE);
}

void WorkVariableData::mSetTextOrder(const char* const* texts, INT4 n, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearValueOrder(saveUndo);
  orderKind = 2;
  textOrder = std::make_unique<TextOrderMap>();
  if (texts) InsertRanked(*textOrder, n, [&](INT4 i) { return String(OrderKey(texts[i])); });
  if (n > 0) mSetDataChanged(MTRUE);
}

void WorkVariableData::mSetTextOrderStrings(const String* strings, INT4 n, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearValueOrder(saveUndo);
  orderKind = 2;
  textOrder = std::make_unique<TextOrderMap>();
  if (strings) InsertRanked(*textOrder, n, [&](INT4 i) { return String(OrderKey(strings[i].Text())); });
  if (n > 0) mSetDataChanged(MTRUE);
}

void WorkVariableData::mGetNumberOrder(double*& values, INT4& count) const {
  KeysByRank(numberOrder.get(), values, count, [](double key) { return key; });
}

void WorkVariableData::mGetTextOrder(const char**& texts, INT4& count, INT4& longest) const {
  KeysByRank(textOrder.get(), texts, count, [](const String& key) { return key.Text(); });
  longest = 0;
  for (INT4 i = 0; i < count; ++i)
    if (texts[i]) longest = std::max(longest, TextLength(texts[i]));
}

double WorkVariableData::mGetTextOrderRank(const char* text) const {
  if (!textOrder) return kSystemConstants.BIG;
  const auto found = textOrder->find(String(OrderKey(text)));
  return found == textOrder->end() ? kSystemConstants.BIG : found->second;
}

// ------------------------------------------------------------ columns' value orders

namespace {

bool HasTextOrder(const WorkVariableData& data) { return data.textOrder && !data.textOrder->empty(); }

}  // namespace

MBOOL WorkColumn::mSameValueOrder(const WorkColumn& other) const {
  const WorkVariableData& mine = cmVarData;
  const WorkVariableData& theirs = other.cmVarData;
  const bool mineHas = HasTextOrder(mine), theirsHas = HasTextOrder(theirs);
  if (!mineHas && !theirsHas) return mine.orderKind == theirs.orderKind ? MTRUE : MFALSE;
  if (mineHas != theirsHas) return MFALSE;
  const char** a = nullptr;
  const char** b = nullptr;
  INT4 countA = 0, countB = 0, longestA = 0, longestB = 0;
  mine.mGetTextOrder(a, countA, longestA);
  theirs.mGetTextOrder(b, countB, longestB);
  bool same = countA == countB && longestA == longestB;
  for (INT4 i = 0; same && i < countA; ++i) same = mStrCompare(a[i], b[i]) == 0;
  delete[] a;
  delete[] b;
  return same ? MTRUE : MFALSE;
}

// A number order is not carried over: only a text order, or the kind.
void WorkColumn::mCopyValueOrder(const WorkColumn& source) {
  if (&source == this) return;
  if (!HasTextOrder(source.cmVarData)) {
    cmVarData.mClearValueOrder(MTRUE);
  } else {
    const char** texts = nullptr;
    INT4 count = 0, longest = 0;
    source.cmVarData.mGetTextOrder(texts, count, longest);
    cmVarData.mSetTextOrder(texts, count, MTRUE);
    delete[] texts;
  }
  cmVarData.orderKind = source.cmVarData.orderKind;
}
