// What the data commands ask of the basic statistics: the classification of a
// column or stored constant by the kind of data it holds (the DTYP function of the
// expression language uses it).
//
// The basic statistics are not built yet. Until they are, CSARGKIND classifies for
// real by the rules below. Tests can replace it by installing a DataKinds of their
// own.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The kind of data of a variable of the current worksheet (kind 2 stored constant,
// 3 column, 4 matrix, and its number):
//   10 an empty column or matrix, an unset constant, or any other kind;
//    4 a text column or a constant holding text;
//    3 a column with the date/time format;
//    2 numbers that are all whole (missing values left out), 1 when not.
INT4 CSARGKIND(const INT4& kind, const INT4& number, WorkArea& WORK);

// The classification behind CSARGKIND; the default follows the rules above (see
// qvxservice.h for replacing it).
class DataKinds {
 public:
  virtual ~DataKinds() = default;
  virtual INT4 argumentKind(INT4 kind, INT4 number, WorkArea& WORK);
};
DataKinds& mDataKinds();
void mSetDataKinds(DataKinds* kinds);  // nullptr restores the default
