// The display formats, legal values and value orders of a list of columns, copied
// when a command locates its inputs and given to its outputs position by position
// once they are written; the copies are freed however the command ends.
#pragma once
#include <vector>

#include "compute/ColumnValueLists.h"
#include "qvxbase.h"
#include "worksheet/FormatAccess.h"

class ColumnAttributes {
 public:
  explicit ColumnAttributes(const std::vector<INT4>& inputs)
      : n_(static_cast<INT4>(inputs.size())),
        format_(mFGetRCFormat(n_, inputs.data())),
        legal_(mFGetRCLegalValues(n_, inputs.data())),
        order_(mFGetRCValueOrder(n_, inputs.data())) {}
  ~ColumnAttributes() {
    if (format_) mFFreeRCFormat(format_, n_);
    if (legal_) mFFreeRCLegalValues(legal_, n_);
    if (order_) mFFreeRCValueOrder(order_, n_);
  }
  ColumnAttributes(const ColumnAttributes&) = delete;
  ColumnAttributes& operator=(const ColumnAttributes&) = delete;

  void GiveTo(const std::vector<INT4>& outputs) const {
    if (format_) mFSetRCFormat(format_, n_, outputs.data());
    if (legal_) mFSetRCLegalValues(legal_, n_, outputs.data());
    if (order_) mFSetRCValueOrder(order_, n_, outputs.data());
  }

 private:
  INT4 n_;
  MHANDLE format_;
  MHANDLE legal_;
  MHANDLE order_;
};
