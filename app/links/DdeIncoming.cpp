// The link data callback, the poke callback and their cell writers (see
// DdeIncoming.h).
#include "links/DdeIncoming.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/TemporarilyCurrent.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorksheetServices.h"
#include "links/DdeAdvise.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/LinkOwners.h"
#include "qvxconsts.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kMaxColumn = 1000;
constexpr size_t kMaxText = 80;
constexpr const char* kBlankCell = "        ";  // eight blanks: a text column's first row

enum class ColumnKind { Numeric, DateTime, Text };

ColumnKind KindOf(const WorkVariable& v) {
  if (v.cmVarData.mGeteDataType() == DATA_TEXT) return ColumnKind::Text;
  if (v.format && v.format->mGetFormatKind() == 2) return ColumnKind::DateTime;
  return ColumnKind::Numeric;
}

// The text parsed as a date/time by the program's format object; false when it is none.
bool ParseDate(const char* text, double& value) {
  char buffer[sizeof CELLDATA{}.Text] = {};
  memcpy(buffer, text, strnlen(text, sizeof buffer - 1));
  return mTimeParse(mTimeProgramObject(), buffer, &value) == 1;
}

// Gives an empty column its first row: the missing value for a number or a date/time
// text (which makes the column a date/time column of the recognised format when
// `setFormat`), else the blank text, which makes it a text column.
void FirstRow(WorkVariable& v, const CELLDATA& cell, bool setFormat) {
  double date = 0;
  if (cell.Kind == 0) {
    v.cmVarData.mSetNumericValue(1, 1, kMissingValue, MTRUE);
  } else if (ParseDate(cell.Text, date)) {
    v.cmVarData.mSetNumericValue(1, 1, kMissingValue, MTRUE);
    if (setFormat && v.mSetVariableFormatKind(2) && v.format) {
      TimeFormatRecord record{};
      mTimeFormatPack(mTimeProgramObject(), &record);
      v.format->mSetPackedTimeFormat(&record);
    }
  } else {
    v.cmVarData.mSetTextValue(1, 1, kBlankCell, MTRUE);
  }
}

// Stores the cell at the row by the column's kind.
void Store(WorkVariable& v, INT4 row, const CELLDATA& cell) {
  switch (KindOf(v)) {
    case ColumnKind::Text: {
      const std::string text(cell.Text, strnlen(cell.Text, kMaxText));
      v.cmVarData.mSetTextValue(row, 1, text.c_str(), MTRUE);
      break;
    }
    case ColumnKind::DateTime: {
      double value = kMissingValue;
      if (!ParseDate(cell.Text, value)) value = kMissingValue;
      v.cmVarData.mSetNumericValue(row, 1, value, MTRUE);
      break;
    }
    case ColumnKind::Numeric:
      v.cmVarData.mSetNumericValue(row, 1, cell.Kind == 0 ? cell.Value : kMissingValue, MTRUE);
      break;
  }
}

// A destination within the worksheet: columns 1 to 1000, rows up to its capacity.
bool InWorksheet(INT4 column, INT4 row) {
  return column >= 1 && column <= kMaxColumn && row >= 1 && row <= mGetWorksheetSizePreference();
}

// Writes one cell at (row, column) of the worksheet, giving an empty column its first
// row first; false ends the delivery.
bool WriteCell(const CELLDATA& cell, INT4 column, INT4 row, Worksheet* worksheet, bool setFormat) {
  if (!worksheet || !InWorksheet(column, row)) return false;
  TemporarilyCurrent bracket(worksheet);
  WorkVariable* v = worksheet->mGetVariable(column, VT_COL);
  if (!v) return false;
  if (v->cmVarData.mIsDataEmpty()) FirstRow(*v, cell, setFormat);
  if (v->cmVarData.mIsDataEmpty()) return false;
  if (v->cmVarData.mGetRowCt() == 0) FirstRow(*v, cell, false);
  Store(*v, row, cell);
  mDdeNoteClientUpdate(column);
  return true;
}

// A cell whose text is the preference's missing-value text becomes a missing number.
CELLDATA Received(const CELLDATA& cell) {
  CELLDATA out = cell;
  const char* missingText = mGetDdePrefs()->MissingValueFromServers;
  if (*missingText && strcmp(cell.Text, missingText) == 0) {
    out.Kind = 0;
    out.Value = kMissingValue;
  }
  return out;
}

// The owner of the link (for a poke into the program's own server, when no link
// owns it, the worksheet its topic names); without one the message, once for each link.
Worksheet* OwnerOrNote(const char* application, const char* topic, const char* item, MHWND* handle, bool poke) {
  Worksheet* owner = mDdeFindLinkOwner(application, topic, item, handle);
  if (!owner && poke && (owner = mDdeTopicWorksheet(topic)) != nullptr) *handle = owner->handle;
  if (owner) return owner;
  const std::string key = mLinkOwnerKey(application, topic, item);
  if (mDdeIncomingState().ownerMissingShown.insert(key).second)
    mMessageBox(mProgramString(IDS_DDE_WORKSHEET_NOT_OPEN), mProgramString(IDS_PRODUCT_NAME), MB_OK);
  return nullptr;
}

// Brings the owner's Data window up to date after an update.
void RefreshOwner(Worksheet* owner, MHWND handle, bool full) {
  {
    TemporarilyCurrent bracket(owner);
    mRefreshDataWindowColumns(full ? 1 : 0);
  }
  if (handle && !mCIsCurrentWorksheet(handle)) InvalidateRect(static_cast<HWND>(handle), nullptr, TRUE);
}

INT4 MayDeliver(Worksheet* owner) {
  return mDdeIncomingState().bLinkOperationActive || !mDdeMustWait(owner) ? 1 : 0;
}

}  // namespace

DdeIncomingState& mDdeIncomingState() {
  static DdeIncomingState state;
  return state;
}

Worksheet* mDdeFindLinkOwner(const char* application, const char* topic, const char* item, MHWND* handle) {
  if (handle) *handle = nullptr;
  const LINKOWNER* entry = mFindLinkOwner(application, topic, item);
  if (!entry) return nullptr;
  MHWND found = mCFindWorksheetByTitle(entry->ownerTitle.c_str());
  if (!found) return nullptr;
  if (handle) *handle = found;
  return mCFindWorksheet(found);
}

INT4 mDdePlaceCell(const CELLDATA* cell, const INT4* counters, const INT4* pair, Worksheet* worksheet) {
  if (!cell || !counters || !pair) return 0;
  const INT4 column = pair[1] + counters[1];
  if (column < 1) return 0;
  const INT4 row = std::max(1, pair[0] + counters[0]);
  return WriteCell(*cell, column, row, worksheet, true) ? 1 : 0;
}

INT4 mDdeBeginUpdate(INT4 updateMethod, const INT4* dimensions, const INT4* pairA, const INT4*, Worksheet* worksheet) {
  if (updateMethod == 0) return 1;
  if (updateMethod == 1) return mDdePrepareAppend(dimensions, pairA, worksheet);
  return 0;
}

INT4 mDdePrepareAppend(const INT4* dimensions, const INT4* pairA, Worksheet* worksheet) {
  if (!dimensions || !pairA || !worksheet) return 0;
  const INT4 first = pairA[1];
  const INT4 count = dimensions[1];
  if (first < 1) return 0;
  TemporarilyCurrent bracket(worksheet);
  INT4 longest = 0;
  for (INT4 c = first; c < first + count && c <= kMaxColumn; ++c)
    if (const WorkVariable* v = worksheet->mFindVariable(c, VT_COL))
      longest = std::max(longest, v->cmVarData.mGetRowCt());
  DdeIncomingState& in = mDdeIncomingState();
  if (longest == 0) {
    in.AppendRow = 1;
    return 1;
  }
  in.AppendRow = longest + 1;
  for (INT4 c = first; c < first + count && c <= kMaxColumn; ++c) {
    WorkVariable* v = worksheet->mFindVariable(c, VT_COL);
    if (!v) continue;
    const INT4 rows = v->cmVarData.mGetRowCt();
    if (rows == 0 || rows >= longest) continue;
    if (KindOf(*v) == ColumnKind::Text) v->cmVarData.mSetTextValue(longest, 1, kBlankCell, MTRUE);
    else v->cmVarData.mSetNumericValue(longest, 1, kMissingValue, MTRUE);
  }
  return 1;
}

INT4 mDdeAppendCell(const CELLDATA* cell, const INT4* counters, const INT4* pairA, Worksheet* worksheet) {
  if (!cell || !counters || !pairA) return 0;
  const INT4 column = pairA[1] + counters[1];
  if (column < 1) return 0;
  const INT4 row = std::max(1, counters[0] + mDdeIncomingState().AppendRow);
  return WriteCell(*cell, column, row, worksheet, true) ? 1 : 0;
}

INT4 mDdeLinkDataCallback(INT4 event, const char* application, const char* topic, const char* item, INT4* counters,
                          INT4* dimensions, INT4* pairA, INT4* pairB, INT4 updateMethod, CELLDATA* cell, INT4 format) {
  if (!application || !topic || !item) return 0;
  MHWND handle = nullptr;
  Worksheet* owner = OwnerOrNote(application, topic, item, &handle, false);
  if (!owner) {
    // The change of a link whose worksheet is not open is taken and dropped, so that
    // it does not hold up every other link's changes.
    return event == LINK_EVENT_OFFER ? 1 : 0;
  }
  const bool current = mCIsCurrentWorksheet(handle) != MFALSE;
  if (mGetDdePrefs()->ExternalDataDDELinkOpt == 1) return 1;
  DdeIncomingState& in = mDdeIncomingState();
  switch (event) {
    case LINK_EVENT_OFFER:
      return MayDeliver(owner);
    case LINK_EVENT_START:
      if (!MayDeliver(owner)) return 0;
      in.missing = kMissingValue;
      in.skipLink = pairA && pairA[1] == 0;
      if (in.skipLink) return 1;
      return mDdeBeginUpdate(updateMethod, dimensions, pairA, pairB, owner);
    case LINK_EVENT_CELL: {
      in.bCellsWritten = true;
      if (!cell || cell->Kind == 2 || in.skipLink) return 1;
      const CELLDATA received = Received(*cell);
      mDdeAdviseState().notedColumn = pairA ? pairA[1] : 0;
      if (updateMethod == 0) return mDdePlaceCell(&received, counters, pairA, owner);
      if (updateMethod == 1) return mDdeAppendCell(&received, counters, pairA, owner);
      return 1;
    }
    case LINK_EVENT_COMMANDS:
      return mDdeRunLinkCommands(cell ? cell->Text : nullptr);
    case LINK_EVENT_END:
      if (current) in.bCellsWritten = false;
      if (!in.skipLink) RefreshOwner(owner, handle, false);
      in.skipLink = false;
      return 1;
    case LINK_EVENT_FORMAT:
      return format == 1 ? 1 : 0;
    default:
      return 1;
  }
}

INT4 mDdeExternalDataCallback(INT4 event, const char* service, const char* topic, const char* item, INT4* counters,
                              INT4*, INT4* firstCell, INT4*, CELLDATA* cell, INT4 format) {
  if (!service || !topic || !item) return 0;
  if (mGetDdePrefs()->ExternalDataDDELinkOpt == 1) return 1;
  MHWND handle = nullptr;
  Worksheet* owner = OwnerOrNote(service, topic, item, &handle, true);
  if (!owner) return 0;
  DdeIncomingState& in = mDdeIncomingState();
  switch (event) {
    case SERVER_EVENT_CONNECT:
      return MayDeliver(owner);
    case SERVER_EVENT_POKE_START:
      if (!MayDeliver(owner)) return 0;
      in.missing = kMissingValue;
      in.skipPoke = firstCell && firstCell[1] == 0;
      return 1;
    case SERVER_EVENT_POKE_CELL: {
      in.bCellsWritten = true;
      if (!cell || cell->Kind == 2 || in.skipPoke) return 1;
      const CELLDATA received = Received(*cell);
      return mDdePlaceCell(&received, counters, firstCell, owner);
    }
    case SERVER_EVENT_POKE_END:
      in.bCellsWritten = false;
      if (!in.skipPoke) RefreshOwner(owner, handle, true);
      in.skipPoke = false;
      return 1;
    case SERVER_EVENT_POKE_OFFER:
      return format == 1 ? 1 : 0;
    default:
      return 1;
  }
}
