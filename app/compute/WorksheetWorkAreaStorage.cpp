// The access layer's answers to the worksheet model's storage requests (see
// WorksheetWorkAreaStorage.h).
#include "compute/WorksheetWorkAreaStorage.h"

#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetWorkArea.h"

namespace {

// Passes the worksheet model's storage requests on to the routines that work on the shared work
// area, and brackets stretches of work with an error state of their own. A scope opens with
// holdErrors, is queried with errorsFailed and ends with releaseErrors; scopes may nest, the
// innermost ending first.
class AccessLayerStorage final : public WorksheetWorkArea {
 public:
  MBOOL allocColumn(INT4 c, INT4 n, INT4 flags) override { return mAllocColumn(c, n, flags); }
  MBOOL allocMatrix(INT4 m, INT4 r, INT4 c, INT4 flags) override { return mAllocMatrix(m, r, c, flags); }
  MBOOL allocTextColumn(INT4 c, INT4 n, INT4 w, INT4 flags) override { return mAllocTextColumn(c, n, w, flags); }
  void release(INT4 kind, INT4 number) override {
    const INT4 zero = 0;
    WorkArea& WORK = mWorkArea();
    // Giving up storage is a request for zero size; a kind other than matrix or column is ignored.
    if (kind == VT_MAT) MATALC(zero, zero, number, zero, zero, WORK);
    else if (kind == VT_COL) COLALC(zero, number, 3, zero, WORK);
  }
  void compact(INT4 option) override { WRKPAK(mWorkArea(), option); }
  MBOOL setColCellValue(INT4 c, INT4 row, double value) override { return mSetColCellValue(c, row, value); }
  MBOOL setMatElement(INT4 m, INT4 row, INT4 col, double value) override {
    return mSetMatElement(m, row, col, value);
  }
  MBOOL setColCellText(INT4 c, INT4 row, const char* text) override { return mSetColCellText(c, row, text); }

  void holdErrors() override {
    // The copy must be taken before the clearing, so that errorsFailed sees only errors raised
    // since the scope opened.
    held_.push_back(mErrorState());
    mErrorState().IERROR = 0;
    mErrorState().NOSTOR = 0;
  }
  MBOOL errorsFailed() override { return mErrorState().IERROR > 0 ? MTRUE : MFALSE; }
  void releaseErrors() override {
    if (held_.empty()) return;
    // Errors raised inside the scope are dropped: an IERROR of 0 before and 29 inside reads 0
    // again.
    mErrorState() = held_.back();
    held_.pop_back();
  }

 private:
  std::vector<ErrorState> held_;  // the error states the open scopes put back
};

AccessLayerStorage g_storage;

}  // namespace

void mInstallWorksheetWorkArea() { mSetWorksheetWorkArea(&g_storage); }
