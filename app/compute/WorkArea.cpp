// The work area's state and its stack operations (see WorkArea.h).
#include "compute/WorkArea.h"

#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "compute/WorkAreaMemory.h"
#include "kernels/KernelReports.h"
#include "qvxmessages.h"

namespace {

// Words given back when n of the m items of a block of the type are released;
// -1 for an unknown type. A whole block includes its spare item.
int64_t WordsToRelease(INT4 n, INT4 type, INT4 m) {
  switch (type) {
    case kWorkIntegers:
      return n == m ? (m + 2) / 2 : (m + 2) / 2 + (n - m - 2) / 2;
    case kWorkDoubles:
    case kWorkWords:
      return n == m ? static_cast<int64_t>(n) + 1 : n;
    case kWorkChars:
      return (static_cast<int64_t>(n) + 7) / 8;
    default:
      return -1;
  }
}

// Lowers top by the words unless that would reach into the fixed region.
void GiveBack(WorkArea& WORK, int64_t words, const char* belowBottomLocation) {
  if (WORK.top - words < kWorkBottom) {
    mBookCheck(belowBottomLocation);
    return;
  }
  WORK.top -= static_cast<INT4>(words);
}

}  // namespace

double mWorkGuardValue() { return -kMissingValue; }

MBOOL mWorkGuardIntact(const WorkArea& WORK) {
  return WORK.base && WORK.Word(WORK.size + 1) == mWorkGuardValue() ? MTRUE : MFALSE;
}

// Reported as the utility routines report theirs: the interpreter's receiver turns
// it into the forced assertion line and message 63.
void mBookCheck(const char* location) { mKernelReports().internalError("BOOK", location); }

void WRKGET(const INT4& n, const INT4& type, INT4& index, WorkArea& WORK) {
  if (!mWorkGuardIntact(WORK)) {
    mBookCheck("030800");
    return;
  }
  if (n < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (Failed()) return;
  if (n > kWorkIndexLimit - 2) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  INT4 words;
  if (type == kWorkIntegers) {
    words = (n + 2) / 2;
    index = 2 * WORK.top + 1;
  } else if (type == kWorkDoubles || type == kWorkWords) {
    words = n + 1;
    index = WORK.top + 1;
  } else {
    mBookCheck("036000");
    return;
  }
  if (words > kWorkIndexLimit - WORK.top) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (static_cast<int64_t>(WORK.top) + words > WORK.limit) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  if (!mVirtualAllocWithRetry(WORK.top, words)) {
    REPERR(msg::kNotEnoughMemory, sev::kSevere);
    return;
  }
  WORK.top += words;
}

void WRKREL(const INT4& n, const INT4& type, const INT4& m, WorkArea& WORK) {
  if (Failed()) {
    mBookCheck("044100");
    return;
  }
  if (n < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (m < n) {
    mBookCheck("044900");
    return;
  }
  const int64_t words = WordsToRelease(n, type, m);
  if (words < 0) {
    mBookCheck("047700");
    return;
  }
  GiveBack(WORK, words, "048000");
}

namespace {

// Gives back the last n of the m items of the block whose first item index is
// start; with mustBeTop a block that is not the topmost one is an internal check,
// else it is left as it is.
void ReleaseTail(const INT4& n, const INT4& type, const INT4& m, const INT4& start, bool mustBeTop) {
  WorkArea& WORK = mWorkArea();
  if (m < n) {
    mBookCheck("281400");
    return;
  }
  if (kWorkBottom >= start) {
    mBookCheck("281500");
    return;
  }
  int64_t end;
  if (type == kWorkIntegers) {
    end = (static_cast<int64_t>(start) - 1) / 2 + (m + 2) / 2;
  } else if (type == kWorkDoubles || type == kWorkWords) {
    end = static_cast<int64_t>(start) + m;
  } else {
    mBookCheck("283700");
    return;
  }
  if (WORK.top < end || (mustBeTop && WORK.top != end)) {
    mBookCheck("283900");
    return;
  }
  if (WORK.top != end) return;  // not the topmost block: nothing is given back
  GiveBack(WORK, WordsToRelease(n, type, m), "287000");
}

// A release may go ahead: no error pending (else the internal check) and a count
// that is not negative (else message msg::kWorksheetTooLarge).
bool ReleaseAllowed(INT4 count) {
  if (Failed()) {
    mBookCheck("280600");
    return false;
  }
  if (count < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return false;
  }
  return true;
}

}  // namespace

void WRKRLS(const INT4& n, const INT4& type, const INT4& m, const INT4& start) {
  if (ReleaseAllowed(n)) ReleaseTail(n, type, m, start, false);
}

void WRKTRIM(const INT4& newCount, const INT4& type, const INT4& oldCount, const INT4& index) {
  if (!ReleaseAllowed(newCount)) return;
  if (newCount > oldCount) {
    mBookCheck("281400");
    return;
  }
  ReleaseTail(oldCount - newCount, type, oldCount, index, true);
}

void WRKCHK(const INT4& n, WorkArea& WORK) {
  if (n < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (Failed()) return;
  if (WORK.size - WORK.top < n) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  if (!mVirtualAllocWithRetry(WORK.top, n)) REPERR(msg::kNotEnoughMemory, sev::kSevere);
}

// Negative counts are refused like those of WRKCHK: a negative end count would
// commit words past the end of the array.
void WRKCH2(const INT4& ntop, const INT4& nend, WorkArea& WORK) {
  if (ntop < 0 || nend < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (Failed()) return;
  if (static_cast<int64_t>(WORK.size) - WORK.top < static_cast<int64_t>(ntop) + nend) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  if (!mVirtualAllocWithRetry(WORK.top, ntop)) {
    REPERR(msg::kNotEnoughMemory, sev::kSevere);
    return;
  }
  if (!mVirtualAllocWithRetry(WORK.size - nend, nend)) REPERR(msg::kNotEnoughMemory, sev::kSevere);
}

INT4 WRKTOP(WorkArea& WORK) { return WORK.top; }
void WRKSTP(const INT4& mark, WorkArea& WORK) { WORK.top = mark; }
INT4 WRKFRE(WorkArea& WORK) { return WORK.size - WORK.top; }
INT4 WRKSIZ(WorkArea& WORK) { return WORK.size; }
INT4 WRKLIM(WorkArea& WORK) { return WORK.limit; }
void WRKSSZ(const INT4& size) { mWorkArea().size = size; }
void WRKBOT() { mWorkArea().top = kWorkBottom; }
