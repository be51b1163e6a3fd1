// The dialog loader and the dialog run (see DialogRun.h).
#include "dialogs/DialogRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dataedit/NumberText.h"
#include "dialogs/AttributeDialogs.h"
#include "dialogs/ClgRecord.h"
#include "dialogs/CommandGenerator.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogSettings.h"
#include "dialogs/DialogTables.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/TimeScale.h"
#include "files/ui/ProgramFolder.h"
#include "qvxbase.h"
#include "qvxservice.h"

using namespace clg;

namespace {

// Loads a dialog's record, shows the dialog and generates its commands. The load finds the record
// through the index, checks it, fills the boxes from saved settings or from the record's defaults,
// and then repeats show and generation until a command is accepted or the user cancels. The steps
// share one ClgDialogRun, and the helpers that count or classify boxes read its record, so the
// record has to be loaded before they are of use. Every return of the load passes through EndRun,
// which empties that state again.
constinit ServiceSlot<DialogShow> g_show;
constexpr INT2 kLastDialogId = 153;
constexpr INT2 kWindowlessLastId = 140;

std::string PathOf(const std::string& given, const char* name) { return given.empty() ? mMakeProgramDirPath(name) : given; }

std::vector<uint8_t> ReadFile(const std::string& path, bool& opened) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  opened = f != nullptr;
  if (!f) return bytes;
  uint8_t buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before its shift, because a byte of 128 or more shifted by
  // 24 does not fit a signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The byte offset of a dialog's record from the index: 0 with its message when the
// index cannot be opened, the id is past its count or has no record.
bool FindRecord(INT4 id, uint32_t& offset) {
  const std::string path = PathOf(mClgDefinitionFiles().index, "QXS12.INX");
  bool opened = false;
  const std::vector<uint8_t> index = ReadFile(path, opened);
  if (!opened) return mClgFileNotFoundBox(path.c_str()), false;
  // The index is a 4-byte count followed by one 4-byte offset per id, so the entry of id 3 starts
  // at byte 16.
  const size_t entry = 4 + 4 * static_cast<size_t>(id);
  // The tests run from left to right: the size is known to cover the count and the entry before
  // either is read.
  if (index.size() < 4 || static_cast<uint32_t>(id) >= U32(index, 0) || entry + 4 > index.size() || U32(index, entry) == kNoRecord)
    return mClgDialogNotAvailableBox(), false;
  offset = U32(index, entry);
  return true;
}

// The record at a byte offset of the data file, checked whole before use. Only the
// record is read: the file holds every dialog's record, and a dialog opens often.
bool ReadRecord(uint32_t offset, std::vector<uint8_t>& record) {
  const std::string path = PathOf(mClgDefinitionFiles().data, "QXS12.DLG");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return mClgFileNotFoundBox(path.c_str()), false;
  // The record's first word is its length in bytes, that word included.
  uint8_t head[2] = {};
  // The offset is an unsigned 32-bit number, which a 32-bit long could not hold in full, hence the
  // 64-bit seek.
  bool whole = _fseeki64(f, static_cast<int64_t>(offset), SEEK_SET) == 0 && std::fread(head, 1, 2, f) == 2;
  const size_t length = head[0] | head[1] << 8;
  if (whole) {
    // A stated length of 0 or 1 gives a record that short, which is then left to CheckRecord to
    // judge.
    record.assign(head, head + std::min<size_t>(length, 2));
    if (length > 2) {
      record.resize(length);
      whole = std::fread(record.data() + 2, 1, length - 2, f) == length - 2;
    }
  }
  std::fclose(f);
  if (!whole) return mClgDialogNotAvailableBox(), false;
  // An empty answer from CheckRecord means that it found nothing to object to.
  if (!CheckRecord(RecordView(record)).empty()) return mClgDialogNotAvailableBox(), false;
  return true;
}

std::vector<INT4> EditBoxes(const RecordView& r) {
  std::vector<INT4> edits;
  const long table = r.word(kHdrBoxTable);
  for (INT4 b = 0; b < r.word(table); ++b)
    if (r.word(r.word(table + 1 + b)) == CLG_EDIT) edits.push_back(b);
  return edits;
}

}  // namespace

// The block holds its length in 2 bytes, one 2-byte word per box, then the zero-ended texts. An
// edit box's word is the offset of its text within the texts. With 3 boxes the texts start at byte
// 8, so a word of 5 points to byte 13. The record must already be loaded, since it gives the box
// count and kinds.
void mClgTakeValueBlock(ClgDialogRun& run, const uint8_t* block) {
  const INT4 n = mClgRunBoxCount();
  run.values.assign(static_cast<size_t>(n), 0);
  run.texts.assign(static_cast<size_t>(n), std::string());
  const size_t texts = 2 + 2 * static_cast<size_t>(n);
  for (INT4 b = 0; b < n; ++b) {
    run.values[static_cast<size_t>(b)] = static_cast<UINT2>(block[2 + 2 * b] | block[3 + 2 * b] << 8);
    if (mClgRunIsEditBox(b)) {
      run.texts[static_cast<size_t>(b)] = reinterpret_cast<const char*>(block + texts + run.values[static_cast<size_t>(b)]);
      mClgLocaliseNumber(run.texts[static_cast<size_t>(b)]);
    }
  }
}

void mClgTakeDefaults(ClgDialogRun& run) {
  const RecordView r(run.record);
  // Header offsets count 2-byte words, so they are doubled to reach a byte position.
  mClgTakeValueBlock(run, run.record.data() + 2L * r.word(kHdrDefaults));
}

namespace {

// The room estimate of the filler rule: for every edit box of the record, its
// columns times lines plus one, in the edit font's scale (8 by 13 design pixels).
INT4 RoomEstimate() {
  const RecordView r(mClgDialogRun().record);
  const long table = r.word(kHdrBoxTable);
  INT4 sum = 0;
  for (INT4 b : EditBoxes(r)) {
    const long at = r.word(table + 1 + b);
    // Both divisions drop the remainder: a box 80 wide and 27 high counts 10 columns by 2 lines
    // plus 1, which is 21.
    sum += (r.word(at + kBoxW) / 8) * (r.word(at + kBoxH) / 13) + 1;
  }
  return mClgSettingsFile().growth * sum;
}

// Runs the window-less generation, or the dialog until OK generates or Cancel.
void RunDialog(ClgDialogRun& run, bool windowless) {
  for (;;) {
    const INT4 r = windowless ? 0 : mDialogShow().showMainDialog(run);
    // After a show every entry is 1, the same mark that the load sets when saved settings were
    // read.
    if (!windowless) run.showsCurrent.assign(run.showsCurrent.size(), 1);
    if (r == 1) {
      // The main dialog's tables go back to what they held when it opened.
      mClgFinishDialogTables(0);
      mClgCloseDialogTables();
      run.cancelled = true;
      return;
    }
    ClgGenerateResult out;
    const std::vector<uint8_t> block = windowless ? std::vector<uint8_t>() : mClgBuildValueBlock(run);
    std::vector<uint8_t> defaults;
    if (windowless) {
      // A time-series dialog's scale table is shaped for its scale before generation.
      bool stamp = false;
      if (RecordView(run.record).word(kHdrFlags) & kFlagTimeScale) mClgSetTimeScale(kTsWindowlessButton, stamp);
      const RecordView rv(run.record);
      const uint8_t* at = run.record.data() + 2L * rv.word(kHdrDefaults);
      // The default block begins with its own length in bytes, so exactly that block is copied.
      defaults.assign(at, at + (at[0] | at[1] << 8));
    }
    const INT4 status = mClgGenerateCommand(run.record, windowless ? defaults : block, out);
    // A windowless dialog gets one pass whatever the status, as there is no window in which to
    // correct a value.
    if (windowless) return;
    if (status == 0 && !out.cancelled) {
      run.errorBox = 0xFFFF;
      return;
    }
    if (out.cancelled) {
      run.cancelled = true;
      return;
    }
    // A refused fixed attribute table shows again at the size its rows need.
    mClgRelayoutRefusedTable(run.record, out.box);
    run.errorDialog = out.dialog;
    run.errorBox = out.box;
    run.errorStart = out.start;
    run.errorLength = out.length;
    run.errorColumn = out.tableColumn;
    run.errorRow = out.tableRow;
    // The texts of a refused attempt are dropped, so that neither the next pass nor the final test
    // for text meets them.
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  }
}

// When this is false after a run, the load returns 0 and leaves the settings unwritten.
bool SlotsHoldText() {
  for (INT4 slot = 0; slot < kCommandTextSlots; ++slot)
    if (!mClgCommandText(slot).empty()) return true;
  return false;
}

// A cancelled run gives 0 whatever result was passed in, and its flag is reset so that the next
// run does not start as cancelled. The last dialog's id is kept, because a later request for 153
// needs it. The context is told of the final result, after the override.
INT4 EndRun(INT4 id, INT4 result) {
  ClgDialogRun& run = mClgDialogRun();
  if (run.cancelled) {
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
    result = 0;
    run.cancelled = false;
  }
  run.record.clear();
  run.values.clear();
  run.texts.clear();
  run.showsCurrent.clear();
  mClgEndContext(id, result != 0);
  return result;
}

}  // namespace

ClgDefinitionFiles& mClgDefinitionFiles() {
  static ClgDefinitionFiles files;
  return files;
}

ClgDialogRun& mClgDialogRun() {
  static ClgDialogRun run;
  return run;
}

DialogShow& mDialogShow() { return g_show.get(); }
void mSetDialogShow(DialogShow* show) { g_show.install(show); }

// Makes the same tests as FindRecord but shows no message, so it can be asked about any id. The
// entry is read only after the id and the index size have passed.
bool mClgHasDialogRecord(INT4 id) {
  bool opened = false;
  const std::vector<uint8_t> index = ReadFile(PathOf(mClgDefinitionFiles().index, "QXS12.INX"), opened);
  const size_t entry = 4 + 4 * static_cast<size_t>(id);
  return opened && id >= 0 && index.size() >= entry + 4 && static_cast<uint32_t>(id) < U32(index, 0) && U32(index, entry) != kNoRecord;
}

INT4 mClgRunBoxCount() {
  const RecordView r(mClgDialogRun().record);
  // A record no longer than its header, such as the empty one left by EndRun, counts as having no
  // boxes.
  return r.words() > kHeaderWords ? r.word(r.word(kHdrBoxTable)) : 0;
}

bool mClgRunIsEditBox(INT4 box) {
  const RecordView r(mClgDialogRun().record);
  const long table = r.word(kHdrBoxTable);
  return box >= 0 && box < mClgRunBoxCount() && r.word(r.word(table + 1 + box)) == CLG_EDIT;
}

// The reverse of mClgTakeValueBlock. Two edit boxes holding ab and c get the offsets 0 and 3, and
// the block is 2 + 4 + 5 = 11 bytes long. The length is filled in last, once the texts are
// appended.
std::vector<uint8_t> mClgBuildValueBlock(const ClgDialogRun& run) {
  std::vector<uint8_t> texts;
  std::vector<uint8_t> block(2 + 2 * run.values.size(), 0);
  for (size_t b = 0; b < run.values.size(); ++b) {
    UINT2 v = run.values[b];
    if (mClgRunIsEditBox(static_cast<INT4>(b))) {
      v = static_cast<UINT2>(texts.size());
      texts.insert(texts.end(), run.texts[b].begin(), run.texts[b].end());
      texts.push_back(0);
    }
    block[2 + 2 * b] = static_cast<uint8_t>(v & 0xFF);
    block[3 + 2 * b] = static_cast<uint8_t>(v >> 8);
  }
  block.insert(block.end(), texts.begin(), texts.end());
  block[0] = static_cast<uint8_t>(block.size() & 0xFF);
  block[1] = static_cast<uint8_t>(block.size() >> 8);
  return block;
}

// Changes a decimal point to the input decimal, and only in a text that parses as a number; other
// texts keep their points. With a decimal comma, 1.5 becomes 1,5. A comma is never turned into a
// point.
void mClgLocaliseNumber(std::string& text) {
  const char decimal = mGetInputDecimal();
  const bool point = text.find('.') != std::string::npos, comma = text.find(',') != std::string::npos;
  if (!point && !comma) return;
  if (point && decimal == '.') return;
  if (comma && decimal == ',') return;
  double value = 0;
  if (!mDEParseNumber(text.c_str(), value)) return;
  const size_t at = text.find('.');
  if (at != std::string::npos) text[at] = decimal;
}

void mClgLocaliseTexts(uint8_t* from, uint8_t* to) {
  // Zero bytes separate the texts and are skipped; a last text without one ends at the limit.
  for (uint8_t* p = from; p < to;) {
    if (*p == 0) {
      ++p;
      continue;
    }
    uint8_t* end = p;
    while (end < to && *end) ++end;
    std::string text(reinterpret_cast<char*>(p), static_cast<size_t>(end - p));
    mClgLocaliseNumber(text);
    std::memcpy(p, text.data(), text.size());  // same length: only a character changes
    p = end;
  }
}

INT4 mLoadDialogDefinition(INT2 requested) {
  ClgDialogRun& run = mClgDialogRun();
  INT4 id = requested;
  if (id <= 0) return EndRun(id, 0);
  if (mClgSettingsFile().path.empty() && !mClgCreateSettingsFile()) return EndRun(id, 0);
  // Slots are emptied first, so that text found in them after the run comes from this run.
  for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  if (id == kLastDialogId) {
    // The last dialog shown stands in for 153, and its own entry is the one checked.
    if (run.lastDialog < 0) return run.cancelled = true, EndRun(id, 0);
    id = run.lastDialog;
  }
  uint32_t offset = 0;
  if (!FindRecord(id, offset) || !ReadRecord(offset, run.record)) return EndRun(id, 0);
  run.id = id;
  const RecordView r(run.record);
  // The record's default texts and text pool, localised in place.
  mClgLocaliseTexts(run.record.data() + 2L * r.word(kHdrDefaults) + 2 + 2L * mClgRunBoxCount(), run.record.data() + 2L * r.word(kHdrPool));
  // The pool's start counts words but its length counts bytes, so only the start is doubled.
  mClgLocaliseTexts(run.record.data() + 2L * r.word(kHdrPool), run.record.data() + 2L * r.word(kHdrPool) + r.word(kHdrPoolLength));
  std::vector<uint8_t> saved;
  UINT4 settingsOffset = 0;
  // A negative answer ends the load, 1 means that saved values were read, and any other answer
  // leads to the record's defaults.
  const INT4 read = mClgReadSettings(id, mClgRunBoxCount(), EditBoxes(RecordView(run.record)), saved, settingsOffset);
  if (read < 0) return EndRun(id, 0);
  run.showsCurrent.assign(static_cast<size_t>(r.word(kHdrDialogCount)), read == 1 ? 1 : 0);
  if (read == 1) mClgTakeValueBlock(run, saved.data());
  else mClgTakeDefaults(run);
  if (!mClgBeginContext(id)) return EndRun(id, 0);
  const bool windowless = (r.word(kHdrFlags) & kFlagNoWindow) != 0;
  if (windowless) {
    // Of the windowless dialogs only 140 is remembered as the last one; the others leave the
    // earlier id in place.
    if (id == kWindowlessLastId) run.lastDialog = id;
    RunDialog(run, true);
    return EndRun(id, 1);
  }
  run.lastDialog = id;
  run.errorBox = 0xFFFF;
  run.errorDialog = 0;
  RunDialog(run, false);
  if (run.cancelled || !SlotsHoldText()) return EndRun(id, 0);
  // Settings are written before EndRun, which clears the values and the record that the block and
  // the room estimate are built from.
  mClgWriteSettings(id, settingsOffset, mClgBuildValueBlock(run), mClgRunBoxCount(), RoomEstimate());
  return EndRun(id, 1);
}
