// The brushed points of a worksheet (see BrushedRows.h).
#define QVX_MODULE "GBrush"  // the source name the base library's assertions show
#include "graph/elements/BrushedRows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr UINT4 kBrushMemory = 3;  // allocation category of the brushing blocks

// The first count entries of the block, copied out so that no lock outlives a call.
std::vector<BrushHit> ReadBlock(MHANDLE block, INT4 count) {
  std::vector<BrushHit> hits;
  if (!block || count <= 0) return hits;
  // The stored count is not taken beyond what the block can hold: 160 bytes hold 10 entries, so a
  // count of 12 reads 10.
  const size_t fits = mSize(block) / sizeof(BrushHit);
  count = static_cast<INT4>(std::min(static_cast<size_t>(count), fits));
  const auto* entries = static_cast<const BrushHit*>(mLock(block));
  if (!entries) return hits;
  hits.assign(entries, entries + count);
  mUnlock(block);
  return hits;
}

// The brushed rows in ascending order, each once.
std::vector<INT4> SortedRows(MHWND worksheet) {
  std::vector<INT4> rows;
  for (const BrushHit& hit : mBrushHits(worksheet)) rows.push_back(hit.row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Grows the block to hold at least needed entries: old capacity + found + 10.
bool Grow(MHWND worksheet, INT4 needed, INT4 found) {
  const INT4 capacity = mGetWorksheetBrushCapacity(worksheet);
  if (needed <= capacity) return true;
  const size_t entries = static_cast<size_t>(capacity) + static_cast<size_t>(found) + 10;
  const MHANDLE old = mGetWorksheetBrushList(worksheet);
  const MHANDLE block = old ? mReAlloc(kBrushMemory, entries * sizeof(BrushHit), 0, old)
                            : mAlloc(kBrushMemory, entries * sizeof(BrushHit), 0);
  if (!block) {
    mAssert("hNew", QVX_MODULE, __LINE__, MFALSE, 0);
    return false;
  }
  // Growing may give a different handle, so it is stored at once.
  mStoreWorksheetBrushList(worksheet, block);
  // The capacity comes from the block's real size, which may be more than was asked for.
  mSetWorksheetBrushCapacity(worksheet, static_cast<INT4>(mSize(block) / sizeof(BrushHit)));
  return true;
}

// Takes the brushing colour off one row style segment.
void Unhighlight(const std::string& path) {
  mDLOpenSegment(path.c_str());
  mDLUnsetOneRenderingOption("attribute lock");
  mDLUnsetColor();
  mDLCloseSegment();
}

// Replaces the whole list. The copy does not check the capacity, so Grow must have succeeded for
// that many entries first. An empty list writes only the count.
void WriteBlock(MHWND worksheet, const std::vector<BrushHit>& hits) {
  const MHANDLE block = mGetWorksheetBrushList(worksheet);
  if (block && !hits.empty()) {
    if (auto* entries = static_cast<BrushHit*>(mLock(block))) {
      std::memcpy(entries, hits.data(), hits.size() * sizeof(BrushHit));
      mUnlock(block);
    }
  }
  mSetWorksheetBrushCount(worksheet, static_cast<INT4>(hits.size()));
}

}  // namespace

// ------------------------------------------------------------ data editor queries

std::vector<BrushHit> mBrushHits(MHWND worksheet) {
  if (!worksheet) return {};
  return ReadBlock(mGetWorksheetBrushList(worksheet), mGetWorksheetBrushCount(worksheet));
}

MBOOL mGBHasBrushedRows(MHWND worksheet) {
  if (!worksheet || !mGetWorksheetBrushList(worksheet)) return MFALSE;
  return mGetWorksheetBrushCount(worksheet) > 0 ? MTRUE : MFALSE;
}

// With rows 3, 7 and 9 brushed, 7 leads to 9, 5 leads to 7, and 9 wraps around to 3. The row given
// need not be brushed itself.
INT4 mGBNextBrushedRow(INT4 row, MHWND worksheet) {
  const std::vector<INT4> rows = SortedRows(worksheet);
  if (rows.empty()) return row;
  const auto next = std::upper_bound(rows.begin(), rows.end(), row);
  return next != rows.end() ? *next : rows.front();
}

// With rows 3, 7 and 9 brushed, 8 leads to 7, 7 leads to 3, and 3 wraps around to 9.
INT4 mGBPreviousBrushedRow(INT4 row, MHWND worksheet) {
  const std::vector<INT4> rows = SortedRows(worksheet);
  if (rows.empty()) return row;
  const auto below = std::lower_bound(rows.begin(), rows.end(), row);
  return below != rows.begin() ? *(below - 1) : rows.back();
}

// The caller's array must hold last - first + 1 values: for rows 5 to 8 that is 4, and brushed row
// 7 sets flags[2]. Null flags or an empty range write nothing.
void mBrushFlagRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet) {
  if (!flags || last < first) return;
  std::fill(flags, flags + (static_cast<size_t>(last) - static_cast<size_t>(first) + 1), 0);
  for (const BrushHit& hit : mBrushHits(worksheet))
    if (hit.row >= first && hit.row <= last) flags[hit.row - first] = 1;
}

// ---------------------------------------------------------------- the hit list

MBOOL mBrushCollectHits(MHWND worksheet, const std::vector<BrushHit>& found, MBOOL add, INT4 rowCount) {
  if (!mCWorksheetExists(worksheet)) return MFALSE;
  // This must come before the list is read: it sets the count to 0, so that hits starts out empty.
  if (!add) mBrushClearHighlighting(worksheet);
  std::vector<BrushHit> hits = mBrushHits(worksheet);
  const INT4 newCount = static_cast<INT4>(found.size());
  // Room is made for all points found, including those the loop then skips, so the list written
  // below always fits.
  if (!Grow(worksheet, static_cast<INT4>(hits.size()) + newCount, newCount)) return MFALSE;
  // The items listed so far, so that a long list with Shift is searched at once.
  std::unordered_set<INT4> listed;
  for (const BrushHit& hit : hits) listed.insert(hit.item);
  for (const BrushHit& hit : found) {
    if (hit.row < 1 || (rowCount > 0 && hit.row > rowCount)) continue;
    // Points are told apart by item, not by row, so two points of one row can both be listed. With
    // add, an item that occurs twice in found is also taken once.
    if (add && !listed.insert(hit.item).second) continue;
    hits.push_back(BrushHit{hit.item, hit.owner, hit.row, 0});
  }
  WriteBlock(worksheet, hits);
  return MTRUE;
}

void mBrushClearHighlighting(MHWND worksheet) {
  // The rows to uncolour are known only from the list, so this has to happen before the count
  // becomes 0.
  for (const BrushHit& hit : mBrushHits(worksheet)) Unhighlight(mBrushRowStylePath(worksheet, hit.row));
  if (mCWorksheetExists(worksheet)) mSetWorksheetBrushCount(worksheet, 0);
}

// The row colours are not touched. Once the list is gone mBrushClearHighlighting finds no rows, so
// call it first if the colours are to go too.
void mBrushFreeHitList(MHWND worksheet) {
  if (!mCWorksheetExists(worksheet)) return;
  if (const MHANDLE block = mGetWorksheetBrushList(worksheet)) mFree(block);
  mStoreWorksheetBrushList(worksheet, nullptr);
  mSetWorksheetBrushCapacity(worksheet, 0);
  mSetWorksheetBrushCount(worksheet, 0);
}

// ------------------------------------------------------------------ row styles

std::string mBrushStylePrefix(MHWND worksheet) {
  char number[16];
  std::snprintf(number, sizeof number, "%8ld", static_cast<long>(reinterpret_cast<std::intptr_t>(worksheet)));
  // Handle 1234 prints as four blanks and the digits, and one blank goes. A handle that fills all
  // 8 places has no blank to lose and stays whole.
  const char* digits = number[0] == ' ' ? number + 1 : number;
  return std::string("?Style Library/quorvex/brush/") + digits + "/";
}

// Row 42 gives "    42". The blanks are part of the segment's name, so every use of a row style
// has to build its path here.
std::string mBrushRowStylePath(MHWND worksheet, INT4 row) {
  char number[16];
  std::snprintf(number, sizeof number, "%6ld", static_cast<long>(row));
  return mBrushStylePrefix(worksheet) + number;
}

void mBrushHighlightRows(MHWND worksheet, INT4 colourIndex) {
  for (const BrushHit& hit : mBrushHits(worksheet)) {
    mDLOpenSegment(mBrushRowStylePath(worksheet, hit.row).c_str());
    mDLSetRenderingOptions("attribute lock=(color=markers)");
    mDLSetColorByIndex("markers", colourIndex);
    mDLCloseSegment();
  }
}

// Works from the segments that exist and not from the hit lists, so it needs no worksheet handle.
// The first * matches the worksheet, the second the row.
void mBrushUnhighlightAllRows() {
  for (const std::string& path : mDLMatchingSegments("?Style Library/quorvex/brush/*/*")) Unhighlight(path);
}

// ------------------------------------------------------------------- indicator

std::vector<double> mBrushIndicatorValues(MHWND worksheet, INT4 rowCount, MBOOL reversed) {
  if (rowCount <= 0) return {};
  const double brushed = reversed ? 0.0 : 1.0;
  std::vector<double> values(static_cast<size_t>(rowCount), 1.0 - brushed);
  // Listed rows can lie beyond rowCount, since points may be collected without an upper bound.
  // Such rows are passed over.
  for (const BrushHit& hit : mBrushHits(worksheet))
    if (hit.row >= 1 && hit.row <= rowCount) values[static_cast<size_t>(hit.row - 1)] = brushed;
  return values;
}
