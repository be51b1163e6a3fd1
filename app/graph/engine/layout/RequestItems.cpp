// The items of one code in a graph request (see RequestItems.h).
#include "graph/engine/layout/RequestItems.h"

#include "graph/engine/request/RequestLookup.h"

std::vector<INT4> mRequestItems(INT4 code, WorkArea& WORK) {
  const INT4 mark = WRKTOP(WORK);
  INT4 count = 0, start = 0;
  GRQFIND(&code, 1, count, start, WORK);
  std::vector<INT4> items;
  for (INT4 i = 0; i < count; ++i) items.push_back(WORK.Int(start + 2 * i + 1));
  WRKSTP(mark, WORK);
  return items;
}

const double* mRequestWords(WorkArea& WORK) { return WORK.Words(1) - 1; }
