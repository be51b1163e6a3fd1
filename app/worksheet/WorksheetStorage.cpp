// Saving a worksheet into, and loading it from, OLE compound storage: which records
// are written in which order, and how each record type is handled when reading.
#define QVX_MODULE "WorksheetStorage"

#include "worksheet/WorksheetStorage.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "worksheet/WorkAreaWords.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetWorkArea.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorksheetLinks.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"
#include "qvxlateload.h"

namespace {

const GUID kWorksheetClassId = {0xDE9268E2, 0x30F8, 0x11D0, {0x9A, 0x73, 0x00, 0xA0, 0x24, 0xC9, 0x2F, 0xF4}};

constexpr INT4 kLastColumn = 1000;  // columns numbered above it are not read
constexpr char kHighColumnsText[] =
    "This worksheet contains columns with column numbers greater than %d.\n\n These columns will be ignored.";


// The stream's name in wide characters.
struct StreamName {
  StreamName() { mCharToWChar(WORKSHEET_STREAM_NAME, text, sizeof text); }
  wchar_t text[63];
};

// Compacts the work area, when there is one.
// While loads are deferred the work area holds no worksheet's values: nothing to compact.
void CompactWorkArea() {
  if (mWorkArea().base && !mCAreWorksheetLoadsDeferred()) mWorksheetWorkArea().compact(0);
}

void NoteUnknownObject() {
  mWorkBookNotices().noteNow(static_cast<INT4>(IDS_UNKNOWN_WORKSHEET_OBJECT));
}

// ------------------------------------------------------------------------ saving

INT4 WriteBound(WorkRecord& record, Worksheet& worksheet, IStream* stream, void* context) {
  record.SetWorksheet(&worksheet);
  return record.Write(stream, context);
}

// Creates the stream, or opens the one the storage already has. An opened stream
// is emptied first: a shorter save must not leave records of an earlier, longer one
// behind its end, where a later load would read them as variables.
INT4 OpenEmptyStream(IStorage* storage, IStream*& stream) {
  StreamName name;
  HRESULT status = storage->CreateStream(name.text, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (SUCCEEDED(status)) return 0;
  status = storage->OpenStream(name.text, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(status)) return status;
  ULARGE_INTEGER empty = {};
  status = stream->SetSize(empty);
  if (FAILED(status)) {
    stream->Release();
    stream = nullptr;
    return status;
  }
  return 0;
}

// The design holder's records, only when it holds a standard or a custom design:
// the design and its analysis settings (8 and 9, or 16 and 17 for a custom design
// alone), then each plot settings block it has (10 to 15) and the optimizer
// settings (19).
INT4 WriteDesignRecords(Worksheet& worksheet, IStream* stream, void* context) {
  const DOEHolder& holder = worksheet.designHolder;
  WorkDesignRecord design;
  WorkAnalysisRecord analysis;
  WorkCustomDesignRecord customDesign;
  WorkCustomAnalysisRecord customAnalysis;
  std::vector<WorkRecord*> records;
  if (holder.HasDesign()) {
    records.push_back(&design);
    if (!holder.analysis.empty()) records.push_back(&analysis);
  } else if (holder.HasCustomDesign()) {
    records.push_back(&customDesign);
    if (!holder.customAnalysis.empty()) records.push_back(&customAnalysis);
  } else {
    return 0;
  }
  for (WorkRecord* record : records)
    if (INT4 status = WriteBound(*record, worksheet, stream, context)) return status;
  for (size_t i = 0; i < kDOEPlotBlocks; ++i) {
    if (holder.plots[i].empty()) continue;
    WorkPlotSettingsRecord plot(WORK_RECORD_DESIGN_ANALYSIS + static_cast<INT4>(i));
    if (INT4 status = WriteBound(plot, worksheet, stream, context)) return status;
  }
  if (!holder.optimizer) return 0;
  WorkOptimizerRecord optimizer;
  return WriteBound(optimizer, worksheet, stream, context);
}

// The link layer's links that belong to this worksheet (titles compared without
// regard to case), one record each.
INT4 WriteLinkRecords(Worksheet& worksheet, IStream* stream, void* context) {
  const INT4 links = mWorksheetLinks().beginSavingLinks(XDATA_SIZE);
  WorkLinkRecord record;
  for (INT4 i = 0; i < links; ++i) {
    if (!mWorksheetLinks().popSavedLink(record.link, XDATA_SIZE)) continue;
    const char* title = record.link + XDATA_WORKSHEET_TITLE;
    const std::string linkTitle(title, strnlen(title, XDATA_SIZE - XDATA_WORKSHEET_TITLE));
    if (mStrCompareIgnore(linkTitle.c_str(), worksheet.title) != 0) continue;
    if (INT4 status = WriteBound(record, worksheet, stream, context)) return status;
  }
  return 0;
}

INT4 WriteVariables(Worksheet& worksheet, IStream* stream, void* context) {
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT})
    for (WorkVariable* variable : *worksheet.mGetVariableTable(kind))
      if (variable)
        if (INT4 status = variable->mWriteRecord(stream, context)) return status;
  return 0;
}

INT4 WriteRecords(Worksheet& worksheet, IStream* stream, void* context) {
  WorkHeaderRecord header;
  WorkSizeRecord size;
  WorkDescriptionRecord description;
  WorkEditorRecord editor;
  for (WorkRecord* record : {static_cast<WorkRecord*>(&header), static_cast<WorkRecord*>(&size),
                             static_cast<WorkRecord*>(&description), static_cast<WorkRecord*>(&editor)})
    if (INT4 status = WriteBound(*record, worksheet, stream, context)) return status;
  if (INT4 status = WriteDesignRecords(worksheet, stream, context)) return status;
  if (INT4 status = WriteLinkRecords(worksheet, stream, context)) return status;
  return WriteVariables(worksheet, stream, context);
}

// ----------------------------------------------------------------------- loading

struct LoadState {
  Worksheet& worksheet;
  IStream* stream;
  void* context;
  bool intoWorkArea = false;      // numeric columns are read into the work area
  bool highColumnsShown = false;  // the size record warned of columns above 1000
};

// The type of the next record, the stream left where it was. At the end of the
// stream end is set. A read error is a failure, not an end; a stream that ends
// inside a record's first word is damaged.
INT4 PeekRecordType(IStream* stream, INT4& type, bool& end) {
  unsigned char bytes[workrecord::kInt4Size];
  ULONG got = 0;
  HRESULT status = stream->Read(bytes, sizeof bytes, &got);
  if (FAILED(status)) return status;
  end = got == 0;
  if (end) return 0;
  if (got != sizeof bytes) return WORK_STATUS_DAMAGED;
  type = workrecord::GetInt4(bytes);
  LARGE_INTEGER back = {};
  back.QuadPart = -static_cast<LONGLONG>(sizeof bytes);
  return stream->Seek(back, STREAM_SEEK_CUR, nullptr);
}

// A number outside the legal range is not placed: the record is passed over with
// the unknown-object note (columns above 1000 quietly when the size record warned).
INT4 ReadColumn(LoadState& state) {
  WorkColumn* column = new WorkColumn(0, state.worksheet.handle);
  WorkColumnRecordReader reader(column);
  INT4 status = reader.ReadHeader(state.stream);
  const INT4 number = reader.number();
  if (status == 0 && mIsValidVariableNumber(VT_COL, number) && state.intoWorkArea) {
    // The column takes its place first, so that a numeric column's values are read
    // straight into its work-area storage; a column that is not read whole goes
    // again (its words are given up at the next compaction).
    state.worksheet.mSetVariableSlot(number, column, VT_COL);
    status = reader.ReadRest(state.stream);
    if (status != 0) state.worksheet.mDeleteVariable(VT_COL, number);
    return status;
  }
  // Otherwise the rest is read before the column is placed, so that the values go
  // into the column's own store and nothing of a file's contents is saved for undo.
  if (status == 0 && mIsValidVariableNumber(VT_COL, number)) {
    status = reader.ReadRest(state.stream);
    if (status == 0) {
      state.worksheet.mSetVariableSlot(number, column, VT_COL);
      return 0;
    }
  } else if (status == 0) {
    status = reader.Skip(state.stream);
    if (status == 0 && !(number > kLastColumn && state.highColumnsShown)) NoteUnknownObject();
  }
  delete column;
  return status;
}

// A stored constant (type 2) or matrix (type 4), placed at the number it read.
INT4 ReadStoredVariable(LoadState& state, INT4 kind) {
  WorkVariable* variable = mNewWorkVariable(kind, 0, state.worksheet.handle);
  const INT4 status = variable->mReadRecord(state.stream, state.context);
  if (status == 0 && mIsValidVariableNumber(kind, variable->ref.number)) {
    state.worksheet.mSetVariableSlot(variable->ref.number, variable, kind);
    return 0;
  }
  if (status == 0) NoteUnknownObject();
  delete variable;
  return status;
}

INT4 ReadSize(LoadState& state) {
  WorkSizeRecord size;
  size.SetWorksheet(&state.worksheet);
  const INT4 status = size.Read(state.stream, state.context);
  if (status == 0 && size.highestColumn > kLastColumn) {
    char text[sizeof kHighColumnsText + 16];
    snprintf(text, sizeof text, kHighColumnsText, kLastColumn);
    mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONINFORMATION);
    state.highColumnsShown = true;
  }
  return status;
}

INT4 ReadLink(LoadState& state) {
  WorkLinkRecord link;
  const INT4 status = link.Read(state.stream, state.context);
  if (status == 0) mWorksheetLinks().pushPendingLink(link.link, XDATA_SIZE);
  return status;
}

INT4 ReadUnknown(LoadState& state) {
  const INT4 status = mReadAnyWorkRecord(state.stream);
  if (status == 0) NoteUnknownObject();
  return status;
}

INT4 ReadBound(WorkRecord& record, LoadState& state) {
  record.SetWorksheet(&state.worksheet);
  return record.Read(state.stream, state.context);
}

// A record of the class, bound to the worksheet, reads itself.
template <typename Record>
INT4 ReadAs(LoadState& state) {
  Record record;
  return ReadBound(record, state);
}

INT4 ReadRecord(LoadState& state, INT4 type) {
  switch (type) {
    case WORK_RECORD_HEADER:
      return mReadAnyWorkRecord(state.stream);
    case WORK_RECORD_CONSTANT:
      return ReadStoredVariable(state, VT_CONST);
    case WORK_RECORD_COLUMN:
      return ReadColumn(state);
    case WORK_RECORD_MATRIX:
      return ReadStoredVariable(state, VT_MAT);
    case WORK_RECORD_SIZE:
      return ReadSize(state);
    case WORK_RECORD_DESCRIPTION:
      return ReadAs<WorkDescriptionRecord>(state);
    case WORK_RECORD_DATA_WINDOW:
      return ReadAs<WorkEditorRecord>(state);
    case WORK_RECORD_DESIGN:
      return ReadAs<WorkDesignRecord>(state);
    case WORK_RECORD_DESIGN_COMPANION:
      return ReadAs<WorkAnalysisRecord>(state);
    case WORK_RECORD_DESIGN_SECOND:
      return ReadAs<WorkCustomDesignRecord>(state);
    case WORK_RECORD_DESIGN_SECOND_COMPANION:
      return ReadAs<WorkCustomAnalysisRecord>(state);
    case WORK_RECORD_OPTIMIZER:
      return ReadAs<WorkOptimizerRecord>(state);
    case WORK_RECORD_LINK:
      return ReadLink(state);
    case WORK_RECORD_EMPTY:
      return ReadAs<WorkEmptyRecord>(state);
    default:
      break;
  }
  if (type >= WORK_RECORD_DESIGN_ANALYSIS && type < WORK_RECORD_DESIGN_SECOND) {
    WorkPlotSettingsRecord plot(type);
    return ReadBound(plot, state);
  }
  return ReadUnknown(state);
}

// The current worksheet, while the work area is in force, first has the work area
// hold its values (those of any other worksheet are written back), so that its
// numeric columns can be read straight into their work-area storage.
bool ValuesIntoWorkArea(Worksheet& worksheet) {
  if (!mWorkArea().base || mGetCurrentWorksheet() != &worksheet || mCIsTempCurrentWorksheet() || mInYieldLoop() ||
      mCAreWorksheetLoadsDeferred())
    return false;
  return worksheet.mLoadWorksheetData(MTRUE) && !worksheet.needsLoad;
}

INT4 ReadRecords(LoadState& state) {
  WorkHeaderRecord header;
  header.SetWorksheet(&state.worksheet);
  INT4 status = header.Read(state.stream, state.context);
  while (status == 0) {
    INT4 type = 0;
    bool end = false;
    status = PeekRecordType(state.stream, type, end);
    if (status != 0 || end) break;
    status = ReadRecord(state, type);
  }
  return status;
}

}  // namespace

const _GUID& mWorksheetClassId() { return kWorksheetClassId; }

// The flag reaches the record writers as the context: a pointer to it.
INT4 Worksheet::mSaveWorksheet(IStorage* storage, INT4 flag) {
  if (!storage) return WORK_STATUS_NOTHING_BOUND;
  WaitCursor wait;
  mWriteBackBeforeSave();
  INT4 status = qvxlate::WriteClassStg(storage, kWorksheetClassId);
  if (FAILED(status)) return status;
  IStream* stream = nullptr;
  status = OpenEmptyStream(storage, stream);
  if (status != 0) return status;
  status = WriteRecords(*this, stream, &flag);
  stream->Release();
  return status;
}

// The record readers receive the worksheet as the context.
INT4 Worksheet::mLoadWorksheet(IStorage* storage) {
  if (!storage) return WORK_STATUS_NOTHING_BOUND;
  WaitCursor wait;
  mWorksheetLinks().makePendingLinkStack();
  // Taking work-area storage for the values read is not a change the user made, and
  // tells no link of a change.
  const MBOOL keepChangeMark = changeMark;
  const MBOOL keepPristine = pristine;
  const MBOOL keepHold = holdUpdates;
  const bool intoWorkArea = ValuesIntoWorkArea(*this);
  CompactWorkArea();
  StreamName name;
  IStream* stream = nullptr;
  INT4 status = storage->OpenStream(name.text, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (SUCCEEDED(status)) {
    if (intoWorkArea) holdUpdates = MTRUE;
    LoadState state{*this, stream, this, intoWorkArea};
    status = ReadRecords(state);
    stream->Release();
  }
  if (intoWorkArea) {
    changeMark = keepChangeMark;
    pristine = keepPristine;
    holdUpdates = keepHold;
    // The longest length counts the columns read into the work area too: the load
    // of the values kept in their own stores takes it as the work area's.
    mRecountLongestObjectLength(0);
  } else if (mCAreWorksheetLoadsDeferred()) {
    // The load at the close of the bracket takes it as the work area's.
    mRecountLongestObjectLength(0);
  }
  CompactWorkArea();
  return status;
}

MBOOL mIsWorksheetStorage(IStorage* storage) {
  if (!storage) return MFALSE;
  StreamName name;
  IStream* stream = nullptr;
  MBOOL valid = MFALSE;
  if (SUCCEEDED(storage->OpenStream(name.text, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
    valid = mIsValidWorksheetHeader(stream);
    stream->Release();
  }
  return valid;
}
