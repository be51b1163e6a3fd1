// Makes a worksheet temporarily current for the life of the object (the values of
// another open worksheet are read and written through its data objects meanwhile).
#pragma once
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

class TemporarilyCurrent {
 public:
  explicit TemporarilyCurrent(Worksheet* worksheet) : handle_(worksheet ? worksheet->handle : nullptr) {
    if (handle_) mCSetTempCurrentWorksheet(handle_, MTRUE);
  }
  ~TemporarilyCurrent() {
    if (handle_) mCSetTempCurrentWorksheet(handle_, MFALSE);
  }
  TemporarilyCurrent(const TemporarilyCurrent&) = delete;
  TemporarilyCurrent& operator=(const TemporarilyCurrent&) = delete;

 private:
  MHWND handle_;
};
