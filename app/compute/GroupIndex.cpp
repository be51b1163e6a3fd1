// Building the group index (GRPMAK, GRPVAL; see GroupIndex.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/InterpreterSession.h"
#include "compute/LevelLists.h"
#include "kernels/SortKernels.h"
#include "compute/UtilityCheck.h"
#include "compute/MergeSorts.h"
#include "compute/VariableAccess.h"
#include "compute/WorkIntegers.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kCellLimit = 2147000000.0;

// The rows are distinct and lie within every grouping column. A row outside or a
// repeated row would make the group codes and the start table run past their blocks,
// so the check comes before anything is taken.
bool RowsFit(const INT4* rows, INT4 n, INT4 K, const WorkArea& IWORK, INT4 rowcount, INT4 c) {
  INT4 shortest = K;
  for (INT4 j = 1; j <= c; ++j) shortest = std::min(shortest, IWORK.Int(rowcount + j));
  if (n < 0 || n > K) return false;
  std::vector<char> seen(static_cast<size_t>(K) + 1, 0);
  for (INT4 i = 0; i < n; ++i) {
    const INT4 r = rows[i];
    if (r < 1 || r > shortest || seen[static_cast<size_t>(r)]) return false;
    seen[static_cast<size_t>(r)] = 1;
  }
  return true;
}

// Step 3: each column's level list, its levels added into the row codes (the last
// column varying fastest). false when the build must stop.
bool ClassifyColumns(INT4* rows, INT4 n, INT4 address, INT4 number, INT4 rowcount, INT4 c, INT4 keeplists,
                     INT4 width, INT4 K, INT4& N, INT4 B, INT4 C, WorkArea& WORK, WorkArea& IWORK) {
  INT4* codes = mWorkInts(IWORK, B + 1);
  for (INT4 j = c; j >= 1; --j) {
    const INT4 start = IWORK.Int(address + j);
    const INT4 column = IWORK.Int(number + j);
    const INT4 rowsOfColumn = IWORK.Int(rowcount + j);
    const INT4 textWidth = IWORK.Int(width + j);
    const INT4 useRows = 1;
    const INT4 addCodes = 1;
    INT4 L = 0;
    INT4 D = 0;
    GRPNAM(start, column, rowsOfColumn, useRows, rows, n, N, textWidth, addCodes, codes, L, D, WORK);
    if (Failed()) return false;
    if (static_cast<double>(L) >= kCellLimit / N) {
      const char text[] = "Too many groups.";
      mInterpreterSession().errorLine(text, static_cast<INT4>(sizeof text - 1));
      return false;
    }
    N *= L;
    if (L == 0) return false;
    IWORK.SetInt(B + K + 1 + j, L);
    if (keeplists == 1) IWORK.SetInt(C + j, D);
  }
  return true;
}

// Steps 5 and 6: the start table of the cells from the sorted rows.
bool StartTable(const INT4* sorted, INT4 n, INT4 N, INT4 B, INT4 K, INT4 c, WorkArea& WORK, WorkArea& IWORK) {
  INT4 G = 0;
  WRKGET(N + 1, kWorkIntegers, G, WORK);
  if (Failed()) return false;
  IWORK.SetInt(B + K + c + 2, G);
  IWORK.SetInt(G, N);
  INT4 p = 0;
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 k = IWORK.Int(B + sorted[i - 1]);
    if (k == p) continue;
    for (INT4 q = p + 1; q <= k; ++q) IWORK.SetInt(G + q, i);
    p = k;
  }
  for (INT4 q = p + 1; q <= N + 1; ++q) IWORK.SetInt(G + q, n + 1);
  return true;
}

// Step 8: the caller's rows in ascending order.
void AscendingRows(INT4* rows, INT4 n, INT4 K) {
  std::vector<char> marked(static_cast<size_t>(K) + 1, 0);
  for (INT4 i = 0; i < n; ++i)
    if (rows[i] >= 1 && rows[i] <= K) marked[static_cast<size_t>(rows[i])] = 1;
  INT4 count = 0;
  for (INT4 r = 1; r <= K; ++r)
    if (marked[static_cast<size_t>(r)]) rows[count++] = r;
  if (K - count != K - n) UtilityInternalError("291700");
}

}  // namespace

void GRPMAK(INT4* rows, const INT4& n, const INT4& address, const INT4& number, const INT4& rowcount,
            const INT4& c, const INT4& keeplists, const INT4& width, const INT4& stable, INT4& N, INT4& B, INT4& C,
            WorkArea& WORK, WorkArea& IWORK) {
  N = 0;
  const INT4 K = IWORK.Int(rowcount + 1);
  if (!RowsFit(rows, n, K, IWORK, rowcount, c)) {
    UtilityInternalError("291700");
    return;
  }
  WRKGET(K + c + 3, kWorkIntegers, B, WORK);
  if (Failed()) return;
  IWORK.SetInt(B, n);
  IWORK.SetInt(B + K + 1, c);
  if (keeplists == 1) {
    WRKGET(c, kWorkIntegers, C, WORK);
    if (Failed()) return;
    IWORK.SetInt(C, c);
  }
  for (INT4 r = 1; r <= K; ++r) IWORK.SetInt(B + r, 1);
  N = 1;
  if (!ClassifyColumns(rows, n, address, number, rowcount, c, keeplists, width, K, N, B, C, WORK, IWORK)) return;

  // Step 4: the rows sorted by their cell codes, on a copy of the row list.
  INT4 S = 0;
  WRKGET(n, kWorkIntegers, S, WORK);
  if (Failed()) return;
  INT4* sorted = mWorkInts(IWORK, S);
  std::copy(rows, rows + n, sorted);
  if (stable == 0) {
    QSORTIX2(mWorkInts(IWORK, B + 1), K, sorted, n);
  } else {
    const INT4 ascending = 0;
    MSORTIX(B, n, sorted, ascending, WORK, IWORK);
    if (Failed()) return;
  }
  if (!StartTable(sorted, n, N, B, K, c, WORK, IWORK)) return;

  // Steps 7 to 10: the sorted rows replace the codes, the tables move down behind
  // them, and the integers no longer needed go back when the block is on top.
  std::memmove(mWorkInts(IWORK, B + 1), sorted, static_cast<size_t>(n) * sizeof(INT4));
  AscendingRows(rows, n, K);
  std::memmove(mWorkInts(IWORK, B + n + 1), mWorkInts(IWORK, B + K + 1), static_cast<size_t>(c + 2) * sizeof(INT4));
  if (!Failed()) WRKRLS(K - n, kWorkIntegers, K + c + 3, B);
}

void GRPVAL(INT4* rows, const INT4& n, const INT4* columns, const INT4& c, const INT4& keeplists, const INT4& stable,
            INT4& N, INT4& B, INT4& C, WorkArea& WORK, WorkArea& IWORK) {
  INT4 tables[4] = {0, 0, 0, 0};  // addresses, numbers, row counts, widths
  for (INT4& table : tables) {
    WRKGET(c, kWorkIntegers, table, WORK);
    if (Failed()) return;
  }
  const INT4 here = 0;
  const INT4 kind = VT_COL;
  for (INT4 j = 1; j <= c; ++j) {
    const INT4 column = columns[j - 1];
    IWORK.SetInt(tables[0] + j, mFGetRCAddress(kind, column, here));
    IWORK.SetInt(tables[1] + j, column);
    IWORK.SetInt(tables[2] + j, mFGetRCRowCt(kind, column, here));
    IWORK.SetInt(tables[3] + j, mFGetRCTextWidth(kind, column, here));
  }
  GRPMAK(rows, n, tables[0], tables[1], tables[2], c, keeplists, tables[3], stable, N, B, C, WORK, IWORK);
}
