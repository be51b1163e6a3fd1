// A worksheet in OLE compound storage: the storage carries the worksheet class
// identifier and holds one stream "Worksheet" of typed records
// (WorkRecords.h). Saving and loading are members of Worksheet (mSaveWorksheet,
// mLoadWorksheet); a worksheet file is a compound file whose root storage is such
// a storage, and a project file holds one such storage per worksheet.
#pragma once
#include "qvxtypes.h"

struct _GUID;
struct IStorage;

// {DE9268E2-30F8-11D0-9A73-00A024C92FF4}, the class identifier of a worksheet's storage.
const _GUID& mWorksheetClassId();

// The name of the worksheet's stream.
#define WORKSHEET_STREAM_NAME "Worksheet"

// 1 when the storage holds a stream "Worksheet" (opened read, exclusive) whose first
// record is the program's worksheet header; else 0. The stream is released again.
// (mIsWorksheetFile, the same for a file, opens the file with the file layer.)
MBOOL mIsWorksheetStorage(IStorage* storage);
