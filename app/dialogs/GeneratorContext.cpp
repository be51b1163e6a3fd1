// The generator context (see GeneratorContext.h).
#include "dialogs/GeneratorContext.h"

#include <algorithm>
#include <cctype>

#include "compute/VariableAccess.h"
#include "dialogs/DialogRun.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableFiles.h"

namespace {
// Indexed by kind from 1, so entry 0 is only a filler: a column (1) becomes worksheet kind 3, a
// matrix (3) becomes 4.
constexpr INT4 kWorksheetKind[4] = {0, 3, 2, 4};  // column, constant, matrix -> worksheet kinds
constexpr INT4 kHighest[4] = {0, 1000, 1000, 100};
}  // namespace

ClgContext& mClgContext() {
  static ClgContext context;
  return context;
}

std::string mClgUpperCopy(const std::string& text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The arguments are positions in names, not variable numbers, so names must be filled before
// anything is sorted with this.
bool mClgCompareNames(UINT2 a, UINT2 b) {
  const ClgContext& c = mClgContext();
  return mClgUpperCopy(c.names[a].name) < mClgUpperCopy(c.names[b].name);
}

namespace {
// Every kind other than 1 and 2 falls through to the matrices, so callers check the range 1 to 3
// first.
std::vector<char>& Used(INT4 kind) {
  ClgContext& c = mClgContext();
  return kind == 1 ? c.usedColumns : kind == 2 ? c.usedConstants : c.usedMatrices;
}
}  // namespace

void mClgMarkUsed(INT4 kind, INT4 number) {
  if (kind < 1 || kind > 3) return;
  std::vector<char>& used = Used(kind);
  // The vector has one entry more than the highest number: column 1000 is marked and 1001 is
  // ignored. Before a context is begun the vector is empty and nothing is marked.
  if (number >= 1 && static_cast<size_t>(number) < used.size()) used[static_cast<size_t>(number)] = 1;
}

bool mClgIsUsed(INT4 kind, INT4 number) {
  if (kind < 1 || kind > 3) return false;
  const std::vector<char>& used = Used(kind);
  return number >= 1 && static_cast<size_t>(number) < used.size() && used[static_cast<size_t>(number)];
}

INT4 mClgBeginContext(INT4 dialogId) {
  ClgContext& c = mClgContext();
  c = ClgContext{};
  ClgTableBook& book = mClgTableBook();
  book.graphCount = 0;
  book.pointCount = -1;
  book.countBoxes.clear();
  book.countBoxCounts.clear();
  book.countBoxesExist = false;
  for (INT4 kind = 1; kind <= 3; ++kind) {
    std::vector<char>& used = Used(kind);
    used.assign(static_cast<size_t>(kHighest[kind]) + 1, 0);
    INT4 last = mGetLastVarID(kWorksheetKind[kind]);
    // Constants 998 to 1000 are then not marked by the loop below, though the naming pass further
    // down still visits them.
    if (kind == 2 && last == 1000) last = 997;
    // Both ends are clamped so that n stays a valid index of used whatever range the worksheet
    // reports.
    for (INT4 n = std::max(1, mGetFirstVarID(kWorksheetKind[kind])); n <= std::min(last, kHighest[kind]); ++n)
      if (mIsRCInUse(kWorksheetKind[kind], n)) used[static_cast<size_t>(n)] = 1;
  }
  c.items.reserve(kMaxItems);
  INT4* counts[4] = {nullptr, &c.namedColumns, &c.namedConstants, &c.namedMatrices};
  // Names are appended kind by kind, so the counts tell the kind of a position: with 3 named
  // columns and 2 named constants, positions 0 to 2 are columns, 3 and 4 constants, and the rest
  // matrices.
  for (INT4 kind = 1; kind <= 3; ++kind) {
    for (INT4 n = 1; n <= kHighest[kind]; ++n) {
      if (!mIsRCNamed(kWorksheetKind[kind], n)) continue;
      c.names.push_back({static_cast<UINT2>(n), mGetRCName(kWorksheetKind[kind], n)});
      ++*counts[kind];
    }
  }
  for (size_t i = 0; i < c.names.size(); ++i) c.index.push_back(static_cast<UINT2>(i));
  // Stable sorting keeps equal upper-cased names in column, constant, matrix order.
  std::stable_sort(c.index.begin(), c.index.end(), mClgCompareNames);
  c.open = true;
  if (dialogId >= 0) mClgLoadDialogTables(dialogId, clg::RecordView(mClgDialogRun().record));
  return 1;
}

void mClgFreeContext() { mClgContext() = ClgContext{}; }

// Storing has to come before mClgFreeAllTables, which runs whether or not the tables were stored.
void mClgEndContext(INT4 dialogId, bool saveTables) {
  mClgFreeContext();
  if (dialogId >= 0 && saveTables) mClgStoreDialogTables(dialogId);
  mClgFreeAllTables();
}
