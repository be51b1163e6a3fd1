// Questions asked of a worksheet storage without loading it into a worksheet: its
// description, its size, and its columns delivered cell by cell in the form the data
// file library delivers foreign files, so that the merge and preview flows treat
// every file alike.
#pragma once
#include "filelib/include/qvxfile.h"

struct IStorage;
struct IStream;

// Finds a record of the worksheet stream from the stream's current position.
class WorkRecordFinder {
 public:
  virtual ~WorkRecordFinder() = default;
  // 0 when a record of the type was found (with number > 0: whose first payload
  // word is the number), the stream then at its first byte; 1 at the end of the
  // stream; else the status of a record that could not be passed over.
  virtual INT4 Find(IStream* stream, INT4 type, INT4 number);
};

// The creator, dates and comments of the description record as new texts (new[])
// in the description, which the caller frees; its other fields are left alone.
// 0 on success, 1 when the storage holds no description, else a stream status.
INT4 mReadWorksheetDescription(WorkRecordFinder& finder, IStorage* storage, DESCRIPTIONINFO* description);

// The size record's highest column, row count, highest stored constant and highest
// matrix. 0 on success, else as Find or the stream.
INT4 mReadWorksheetSize(WorkRecordFinder& finder, IStorage* storage, INT4& highestColumn, INT4& rowCount,
                        INT4& highestConstant, INT4& highestMatrix);

// Delivers the worksheet's columns to the callback: a dimensions cell, then for each
// column its name in row 0 and its values from row 1 (type 4, 9 for a date/time
// column, 5 for text). Unless the transfer merges, at most 100 rows a column. Sets
// the options' names and first row and the declared lengths of the column entries
// that exist. With showMessages, one box says that stored constants or matrices were
// left out. 1 when every cell was delivered, else 0.
INT4 mReadWorksheetCells(WorkRecordFinder& finder, IStorage* storage, EFCELLPROC callback, MCALLERWORD user,
                         _EFILEOPTIONS* options, INT4 showMessages);
