// The live values of the running dialog (see LiveBoxValues.h).
#include "dialogs/LiveBoxValues.h"

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/TextBoxItems.h"

using namespace clg;

namespace {

bool HasValue(INT4 box) { return box >= 0 && static_cast<size_t>(box) < mClgDialogRun().values.size(); }
bool HasText(INT4 box) { return box >= 0 && static_cast<size_t>(box) < mClgDialogRun().texts.size(); }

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
  const INT4 value = mClgLiveValue(box), count = r.word(at + kBoxExtra);
  if (value >= count) return "";
  return mClgRecordPoolText(r, r.word(at + kBoxExtra + 2 + value));
}
