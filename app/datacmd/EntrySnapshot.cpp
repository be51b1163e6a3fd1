// Copies of the variables a READ refills (see EntrySnapshot.h).
#include "datacmd/EntrySnapshot.h"

#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/RowEntry.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

// For a matrix only the number matters, and TakeMatrix passes a width of 0. A column of 5 rows
// whose width takes 2 words a row gives 10.
INT4 WordsOf(INT4 kind, INT4 number, INT4 rows, INT4 width) {
  return kind == VT_MAT ? mGetRCLength(VT_MAT, number) : rows * mRowWords(width);
}

}  // namespace

EntrySnapshot::~EntrySnapshot() {
  if (formats_ != 0) mFFreeRCFormat(formats_, static_cast<INT4>(formatColumns_.size()));
}

// Copies no column data: each entry keeps the address of the words, so Restore works only while
// those words still lie untouched in the work area.
void EntrySnapshot::TakeColumns(const INT4* columns, INT4 n) {
  for (INT4 i = 0; i < n; ++i) {
    Saved s;
    s.kind = VT_COL;
    s.number = columns[i];
    s.width = mGetRCTextWidth(VT_COL, s.number);
    s.rows = mGetRCRowCt(VT_COL, s.number);
    s.name = mGetRCName(VT_COL, s.number);
    if (WordsOf(VT_COL, s.number, s.rows, s.width) > 0) s.start = mGetRCAddress(VT_COL, s.number);
    saved_.push_back(std::move(s));
    formatColumns_.push_back(columns[i]);
  }
  if (n > 0) formats_ = mFGetRCFormat(n, formatColumns_.data());
}

// Unlike a column, a matrix has its values copied out of the work area, so they survive whatever
// happens there later.
void EntrySnapshot::TakeMatrix(INT4 m, const WorkArea& WORK) {
  Saved s;
  s.kind = VT_MAT;
  s.number = m;
  s.rows = mGetRCRowCt(VT_MAT, m);
  s.columns = mGetRCColCt(VT_MAT, m);
  const INT4 words = WordsOf(VT_MAT, m, s.rows, 0);
  const INT4 start = mGetRCAddress(VT_MAT, m);
  // The address is one before the first value: with start 100 and 6 words, words 101 to 106 are
  // copied.
  if (words > 0 && start > 0) s.words.assign(WORK.Words(start + 1), WORK.Words(start + 1) + words);
  saved_.push_back(std::move(s));
}

void EntrySnapshot::RestoreColumn(Saved& s, WorkArea& WORK) {
  const INT4 worksheet = 0;
  // The old words are still in place, so the column is pointed back at them and nothing is copied.
  if (s.start > 0) {
    mFSetRCTextWidth(VT_COL, s.number, worksheet, s.width);
    COLSET(s.rows, s.number, s.start);
    mFSetRCMissingCt(VT_COL, s.number, worksheet, -1);
  } else {
    const INT4 fresh = 1, keep = 3;
    // Reached when no address was kept, as for a column of 0 rows, which has no words to point
    // back to.
    if (s.width > 0 && s.rows > 0) TXTALC(s.rows, s.width, s.number, WORK);
    else COLALC(s.rows, s.number, keep, fresh, WORK);
    COLSET(s.rows, s.number, 0);
  }
  const INT4 quiet = 1;
  if (s.name.empty()) {
    NAMCLR(VT_COL, s.number, worksheet, quiet);
  } else {
    const INT4 length = static_cast<INT4>(s.name.size());
    mFSetRCName(VT_COL, s.number, worksheet, FSTRING{s.name.data(), length}, 0, length, 1);
  }
}

void EntrySnapshot::RestoreMatrix(const Saved& s, WorkArea& WORK) {
  const INT4 zero = 0, fresh = 1;
  MATALC(s.rows, s.columns, s.number, zero, fresh, WORK);
  const INT4 start = mGetRCAddress(VT_MAT, s.number);
  // The values go back only if the new allocation has an address and raised no error.
  if (!s.words.empty() && start > 0 && mErrorCount() == 0)
    std::memcpy(WORK.Words(start + 1), s.words.data(), s.words.size() * sizeof(double));
}

void EntrySnapshot::Restore(WorkArea& WORK) {
  // The errors of the failed entry stay recorded; the restoring itself must run.
  ErrorState& errors = mErrorState();
  const INT4 ierror = errors.IERROR, nostor = errors.NOSTOR;
  errors.IERROR = errors.NOSTOR = 0;
  // The columns get their old words back before anything may compact the work area.
  int64_t needed = 0;
  // This pass clears every variable and reattaches the columns, but only adds up what the matrices
  // need.
  for (Saved& s : saved_) {
    const INT4 worksheet = 0;
    VARCLR(s.kind, s.number, worksheet, WORK);
    if (s.kind == VT_COL) RestoreColumn(s, WORK);
    else needed += static_cast<int64_t>(s.words.size()) + 1;
  }
  if (needed > WRKFRE(WORK)) WRKPK0(WORK);
  // Packing may move words, which is harmless here because matrices refill from their own copies.
  for (const Saved& s : saved_)
    if (s.kind == VT_MAT) RestoreMatrix(s, WORK);
  if (formats_ != 0) {
    mFSetRCFormat(formats_, static_cast<INT4>(formatColumns_.size()), formatColumns_.data());
    mFFreeRCFormat(formats_, static_cast<INT4>(formatColumns_.size()));
  }
  // The larger count wins, not the sum: 2 before and 1 while restoring leaves 2.
  errors.IERROR = std::max(errors.IERROR, ierror);
  errors.NOSTOR = std::max(errors.NOSTOR, nostor);
}
