// The live values of the running dialog (see LiveBoxValues.h).
#include "dialogs/LiveBoxValues.h"

#include <algorithm>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/TextBoxItems.h"

using namespace clg;

namespace {

bool HasValue(INT4 box) { return box >= 0 && static_cast<size_t>(box) < mClgDialogRun().values.size(); }
bool HasText(INT4 box) { return box >= 0 && static_cast<size_t>(box) < mClgDialogRun().texts.size(); }

// Whether the running dialog is generated without a window (its values are then its
// record's defaults).
bool Windowless() {
  const ClgDialogRun& run = mClgDialogRun();
  return !run.record.empty() && (RecordView(run.record).word(kHdrFlags) & kFlagNoWindow) != 0;
}

// Word offset of box b's default value in the record (-1 for no such box).
long DefaultAt(INT4 box) {
  if (box < 0 || box >= mClgRunBoxCount()) return -1;
  return RecordView(mClgDialogRun().record).word(kHdrDefaults) + 1 + box;
}

}  // namespace

UINT2 mClgLiveValue(INT4 box) { return HasValue(box) ? mClgDialogRun().values[static_cast<size_t>(box)] : 0; }

void mClgSetLiveValue(INT4 box, UINT2 value) {
  if (HasValue(box)) mClgDialogRun().values[static_cast<size_t>(box)] = value;
}

std::string mClgLiveText(INT4 box) { return HasText(box) ? mClgDialogRun().texts[static_cast<size_t>(box)] : ""; }

bool mClgSetLiveText(INT4 box, const std::string& text) {
  if (!HasText(box)) return false;
  std::string& current = mClgDialogRun().texts[static_cast<size_t>(box)];
  if (text.size() > current.size()) return false;
  current = text;
  return true;
}

std::string mClgBoxItemText(INT4 box) {
  const ClgDialogRun& run = mClgDialogRun();
  if (run.record.empty() || box < 0 || box >= mClgRunBoxCount()) return "";
  const RecordView r(run.record);
  const long at = r.word(r.word(kHdrBoxTable) + 1 + box);
  if (r.word(at + kBoxKind) != CLG_COMBO) return "";
  // Word 7 the item count, words 9 on the items' text offsets.
  const INT4 value = mClgGetBoxValue(box), count = r.word(at + kBoxExtra);
  if (value >= count) return "";
  return mClgRecordPoolText(r, r.word(at + kBoxExtra + 2 + value));
}

UINT2 mClgGetBoxValue(INT4 box) {
  if (!Windowless()) return mClgLiveValue(box);
  const long at = DefaultAt(box);
  return at < 0 ? 0 : RecordView(mClgDialogRun().record).uword(at);
}

void mClgSetBoxValue(INT4 box, UINT2 value) {
  if (!Windowless()) return mClgSetLiveValue(box, value);
  const long at = DefaultAt(box);
  if (at >= 0 && !mClgRunIsEditBox(box)) SetRecordWord(mClgDialogRun().record, at, value);
}

bool mClgSetBoxText(INT4 box, const std::string& text) {
  if (!Windowless()) return mClgSetLiveText(box, text);
  const long at = DefaultAt(box);
  if (at < 0 || !mClgRunIsEditBox(box)) return false;
  // The text lies in the defaults block after one value per box; it ends at its NUL,
  // which the record's check has found inside the block.
  std::vector<uint8_t>& record = mClgDialogRun().record;
  const RecordView r(record);
  const size_t start = 2 * static_cast<size_t>(r.word(kHdrDefaults)) + 2 + 2 * static_cast<size_t>(mClgRunBoxCount()) + r.uword(at);
  const size_t pool = 2 * static_cast<size_t>(r.word(kHdrPool));
  size_t end = start;
  while (end < pool && record[end] != 0) ++end;
  if (end >= pool || text.size() > end - start) return false;
  std::copy(text.begin(), text.end(), record.begin() + static_cast<long>(start));
  record[start + text.size()] = 0;
  return true;
}
